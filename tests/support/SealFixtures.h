#pragma once

#include "Fixtures.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Helpers for the tests of the seal register: journal pages, their records as stored, and the
// register's lines.
namespace SealFixtures {

// A journal page of `date` whose annotations are `note`.
Fixtures::Fields page(const QString &date, const QString &note);
// The SHA-256 of `bytes`, in hexadecimal.
QByteArray sha(const QByteArray &bytes);
// The record at `position` of the archive, as its bytes stand on disk.
QByteArray storedRecord(const QString &archive, qint64 position);
// Overwrites one record behind the program's back, as another program would.
void writeBehind(const QString &archive, qint64 position, const QString &note);
// Saves `note` over `position` the way the page editor does once the question was answered Yes.
void saveThroughTheRegister(const QString &archive, qint64 position, const QString &note);
// The lines of the register of `archive`.
QList<QByteArray> registerLines(const QString &archive);
// Replaces the register of `archive` with `lines`.
void writeLines(const QString &archive, const QList<QByteArray> &lines);
// The text of `pdf` as pdftotext lays it out; empty when it cannot be read.
QString pdfText(const QString &pdf);

} // namespace SealFixtures

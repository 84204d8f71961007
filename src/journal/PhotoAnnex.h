#pragma once

#include "archive/Record.h"
#include "report/Report.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The photo annex printed after a journal page: the pictures attached to the page, two to an A4
// portrait sheet, each under the page's number and date, with its description and file name. A
// picture that cannot be printed (a name that is not a plain file name, a missing or unreadable
// file) prints as a framed note naming it.
namespace PhotoAnnex {

inline constexpr double kDpi = 200; // the most a picture keeps at its printed size

// One attachment slot that goes in the annex: a picture, or a name that is not valid.
struct Item {
    int slot = 0; // 1..3
    QString name; // as the record holds it, blanks removed
    QString description;
};
QList<Item> items(const Record &page);

// What a page's seal records of its annex: "SLOT:SHA-256" of each picture file read, joined by
// commas; empty when the page has no picture to print.
QByteArray sealText(const Record &page);

// The annex sheets of `page` (none when it has no item), filled with its position text, its date
// and the journal's name. The pictures are read and decoded one at a time.
Report::PreparedReport sheets(const Record &page, const QString &position, const QString &journalName);

// The caption of the annex of the page at `position` dated `date`.
QString title(const QString &position, const QString &date);

} // namespace PhotoAnnex

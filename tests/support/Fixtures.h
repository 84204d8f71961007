#pragma once

#include "archive/RecordLayout.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// Small helpers shared by the tests.
namespace Fixtures {

// (record field, text) pairs; the other fields stay empty.
using Fields = QList<QPair<QString, QString>>;

QByteArray record(const RecordLayout &layout, const Fields &fields);
// Replaces the archive at `path` with one record per entry; false on any failure.
bool writeArchive(const QString &path, const RecordLayout &layout, const QList<Fields> &records);

// The layout of the archive named "journal", "equipment" or "workers"; nullptr for another name.
const RecordLayout *layoutNamed(const QString &archiveName);

QByteArray readFile(const QString &path);

// A JPEG file of `image` whose EXIF orientation tag (1..8) says how to turn it upright, as a
// camera held sideways writes it.
QByteArray jpegWithOrientation(const QImage &image, int orientation);
// A picture file of `image` in `format` ("png", "jpeg").
QByteArray pictureFile(const QImage &image, const char *format);
int countPdfPages(const QByteArray &pdf);

} // namespace Fixtures

#pragma once

#include "archive/RecordLayout.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

class ArchiveFile;
class Record;

// Small helpers shared by the tests.
namespace Fixtures {

// (record field, text) pairs; the other fields stay empty.
using Fields = QList<QPair<QString, QString>>;

QByteArray record(const RecordLayout &layout, const Fields &fields);
// A record of `layout` whose field number `field` holds `text`; the other fields stay empty.
QByteArray recordWith(const RecordLayout &layout, int field, const QString &text);
// Sets the field named `field` of `r`, looked up in its layout.
// The index of the field named `name` (a name held as data, as in a data table); -1 when the
// layout has none.
int fieldIndex(const RecordLayout &layout, QAnyStringView name);
void setField(Record &r, QAnyStringView field, const QString &text);
// Rewrites the record at `position` of an open archive as the program does; false on failure.
bool rewrite(ArchiveFile &file, qint64 position, const QByteArray &record);
// Replaces the archive at `path` with one record per entry; false on any failure.
bool writeArchive(const QString &path, const RecordLayout &layout, const QList<Fields> &records);

// A journal page holding `values` by field name; the other fields stay empty.
Record journalPage(const QHash<QString, QString> &values);
// Appends `pages` to the journal at `path` as the page editor appends them.
void appendPages(const QString &path, const QList<Record> &pages);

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

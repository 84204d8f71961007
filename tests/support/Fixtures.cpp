/*
 * Builds and writes archive records for tests: fields are found by name in a layout, set on a
 * Record and encoded, then appended through ArchiveFile. It also reads files, counts PDF pages and
 * makes picture files, one of them a JPEG with an added orientation tag.
 */
#include "Fixtures.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace Fixtures {

int fieldIndex(const RecordLayout &layout, QAnyStringView name)
{
    // Linear search; the first field with the name wins.
    for (int i = 0; i < layout.fieldCount(); ++i)
        if (QAnyStringView::equal(name, QLatin1String(layout.field(i).name)))
            return i;
    return -1;
}

void setField(Record &r, QAnyStringView field, const QString &text)
{
    const int i = fieldIndex(r.layout(), field);
    // On an unknown name the test fails and this helper returns, leaving the record unchanged.
    QVERIFY2(i >= 0, "no such record field");
    r.setValue(i, text);
}

bool rewrite(ArchiveFile &file, qint64 position, const QByteArray &record)
{
    // The old bytes are ignored; the whole record becomes `record`.
    return file.modify(position, [&](const QByteArray &) { return record; });
}

QByteArray record(const RecordLayout &layout, const Fields &fields)
{
    Record r(layout);
    for (const auto &[name, text] : fields)
        Fixtures::setField(r, name, text);
    return r.encode();
}

QByteArray recordWith(const RecordLayout &layout, int field, const QString &text)
{
    Record r(layout);
    r.setValue(field, text);
    return r.encode();
}

bool writeArchive(const QString &path, const RecordLayout &layout, const QList<Fields> &records)
{
    // The file is removed first so the records are not appended to an older archive.
    QFile::remove(path);
    ArchiveFile file(path, layout.recordSize());
    if (!file.open())
        return false;
    for (const Fields &fields : records)
        if (file.append(record(layout, fields)) == 0)
            return false;
    return file.sync();
}

Record journalPage(const QHash<QString, QString> &values)
{
    Record r(Layouts::journal());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        Fixtures::setField(r, it.key(), it.value());
    return r;
}

void appendPages(const QString &path, const QList<Record> &pages)
{
    ArchiveFile file(path, Layouts::journal().recordSize());
    QVERIFY(file.open());
    for (const Record &r : pages)
        QVERIFY(file.append(r.encode()) > 0);
}

const RecordLayout *layoutNamed(const QString &archiveName)
{
    for (const RecordLayout *l : {&Layouts::journal(), &Layouts::equipment(), &Layouts::workers()})
        if (archiveName == QLatin1String(l->archiveName()))
            return l;
    return nullptr;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int countPdfPages(const QByteArray &pdf)
{
    // The character after "Page" must not be 's', so "/Type /Pages" tree nodes are skipped while
    // "/Type /Page>>" counts. Latin-1 keeps every byte as one character.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace Fixtures

namespace Fixtures {

QByteArray pictureFile(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray jpegWithOrientation(const QImage &image, int orientation)
{
    const QByteArray jpeg = pictureFile(image, "jpeg");
    // APP1 "Exif": a big-endian TIFF header and one IFD entry, Orientation (0x0112), SHORT.
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    exif += char(0);
    exif += char(orientation);
    exif += QByteArray(2, '\0') + QByteArray(4, '\0');
    QByteArray segment("\xFF\xE1", 2);
    // The length counts its own two bytes: exif is 24+1+1+2+4 = 32 bytes, so the field is 34,
    // written as bytes 0 and 34.
    segment += char((exif.size() + 2) >> 8);
    segment += char((exif.size() + 2) & 0xFF);
    segment += exif;
    // The segment goes right after the two-byte start-of-image marker, which makes it the first
    // segment.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace Fixtures

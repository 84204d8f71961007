/*
 * Converts between a record's field texts and its fixed bytes, in both text forms, and loads one
 * record by position from an archive. encode writes every field into a zeroed buffer, and
 * encodeKeeping then puts back the stored bytes of fields whose text is unchanged. decode and
 * decodeField go the other way, using the layout's offsets and capacities.
 */
#include "archive/Record.h"

#include "archive/ArchiveFile.h"
#include "foundation/Text.h"

#include <cstring>

Record::Record(const RecordLayout &layout) : m_layout(&layout) { m_values.resize(layout.fieldCount()); }

QByteArray Record::encode() const
{
    // Because the buffer starts as zeros, a CharArray field shorter than its capacity is ended by
    // a zero byte, and every unused byte is zero.
    QByteArray out(m_layout->recordSize(), '\0');
    char *base = out.data();
    for (int i = 0; i < m_layout->fieldCount(); ++i) {
        const int capacity = m_layout->field(i).capacity;
        const QString text = m_layout->trimsBlanks() ? Text::trimBlanks(m_values.at(i)) : m_values.at(i);
        // The text is cut to capacity in bytes, one per character in Windows-1252, so a
        // 300-character text in a 250 field keeps its first 250.
        const QByteArray bytes = Text::toCp1252(text).left(capacity);
        char *field = base + m_layout->offset(i);
        if (m_layout->form() == TextForm::LengthPrefixed) {
            // The length fits in one byte because the largest capacity in the LengthPrefixed
            // tables is 250.
            field[0] = char(bytes.size());
            std::memcpy(field + 1, bytes.constData(), bytes.size());
        } else {
            std::memcpy(field, bytes.constData(), bytes.size());
        }
    }
    return out;
}

QByteArray Record::encodeKeeping(const QByteArray &original) const
{
    QByteArray out = encode();
    // A buffer of another size cannot be compared field by field, so the plain encoding is
    // returned.
    if (original.size() != out.size())
        return out;
    for (int i = 0; i < m_layout->fieldCount(); ++i) {
        // The comparison is with the raw stored text. A value that was loaded trimmed from a field
        // stored with blanks therefore differs, and it is encoded anew.
        if (m_values.at(i) != decodeField(*m_layout, original.constData(), i, /*raw=*/true))
            continue;
        const int offset = m_layout->offset(i);
        // Each field spans capacity + 1 bytes from its offset, so the whole field is copied back,
        // including its length byte or terminator.
        out.replace(offset, m_layout->field(i).capacity + 1, original.mid(offset, m_layout->field(i).capacity + 1));
    }
    return out;
}

QString Record::decodeField(const RecordLayout &layout, const char *bytes, int i, bool raw)
{
    const int capacity = layout.field(i).capacity;
    const char *field = bytes + layout.offset(i);
    QString text;
    if (layout.form() == TextForm::LengthPrefixed) {
        // A length byte above the capacity is clamped, so a damaged record never reads into the
        // next field.
        const int length = qMin(int(static_cast<unsigned char>(field[0])), capacity);
        text = Text::fromCp1252(field + 1, length);
    } else {
        // In the CharArray form, the zero is searched for in capacity + 1 bytes; when there is
        // none, all of those bytes are text.
        const void *zero = std::memchr(field, 0, capacity + 1);
        const qsizetype length = zero ? static_cast<const char *>(zero) - field : capacity + 1;
        text = Text::fromCp1252(field, length);
    }
    return (layout.trimsBlanks() && !raw) ? Text::trimBlanks(text) : text;
}

Record Record::decode(const RecordLayout &layout, const char *bytes, bool raw)
{
    Record r(layout);
    for (int i = 0; i < layout.fieldCount(); ++i)
        r.m_values[i] = decodeField(layout, bytes, i, raw);
    return r;
}

std::optional<Record> Record::read(const QString &archivePath, const RecordLayout &layout, qint64 position,
                                   bool *pastEnd)
{
    ArchiveFile file(archivePath, layout.recordSize());
    QByteArray bytes;
    qint64 records = 0;
    if (pastEnd)
        *pastEnd = false;
    // Positions start at 1. Counting the records first lets pastEnd tell a short archive apart
    // from a read error.
    if (position < 1 || !file.open())
        return std::nullopt;
    if (!file.count(&records))
        return std::nullopt;
    if (records < position) {
        if (pastEnd)
            *pastEnd = true;
        return std::nullopt;
    }
    if (!file.read(position, &bytes))
        return std::nullopt;
    file.close();
    return decode(layout, bytes.constData());
}

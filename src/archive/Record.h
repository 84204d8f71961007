#pragma once

#include "archive/LayoutFields.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// The field texts of one record, in layout order, as the screens see them.
class Record {
public:
    explicit Record(const RecordLayout &layout);

    const RecordLayout &layout() const { return *m_layout; }
    const QStringList &values() const { return m_values; }
    QString value(int i) const { return m_values.at(i); }
    QString value(RecordField field) const { return m_values.at(field.index); }
    void setValue(int i, const QString &text) { m_values[i] = text; }
    void setValue(RecordField field, const QString &text) { m_values[field.index] = text; }

    // Store conversion: blanks removed where the layout wants it, Windows-1252, cut to capacity.
    QByteArray encode() const;
    // As encode(), but each field whose text is the one `original` decodes to (raw) keeps the
    // bytes of `original`: a field left unchanged is stored back byte for byte.
    QByteArray encodeKeeping(const QByteArray &original) const;
    // Load conversion; `raw` keeps the text exactly as stored (no blank removal).
    static Record decode(const RecordLayout &layout, const char *bytes, bool raw = false);
    static QString decodeField(const RecordLayout &layout, const char *bytes, int field, bool raw = false);
    // The record stored at `position` (1-based) of the archive, as loaded into a screen;
    // nothing when the archive cannot be opened or has no record there.
    // Nothing when the archive cannot be read or holds no record at `position`; `*pastEnd`, when
    // given, tells the second case (a position beyond the last record) from the first.
    static std::optional<Record> read(const QString &archivePath, const RecordLayout &layout, qint64 position,
                                      bool *pastEnd = nullptr);

private:
    const RecordLayout *m_layout;
    QStringList m_values;
};

/*
 * Builds one text line per stored record for search and summary lists, sorts those lines, and
 * finds rows by typed text. collect scans an archive through a caller's Pick and keeps each line
 * together with its record position. reread later checks that the record at that position still
 * gives the same line before the caller acts on it.
 */
#include "archive/ListLines.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "foundation/Text.h"

#include <algorithm>

LineFormat::LineFormat(const RecordLayout &layout, std::span<const LineColumn> columns) : m_layout(&layout)
{
    for (const LineColumn &c : columns) {
        // Every column must name a field of this layout; joined may be -1, which is below
        // fieldCount and so passes.
        Q_ASSERT(c.field && c.field.index < layout.fieldCount() && c.joined.index < layout.fieldCount());
        // The before text is converted from UTF-8 once here, not again for each line built.
        m_parts.append({QString::fromUtf8(c.before), c.field.index, c.joined.index, c.width});
    }
}

QString LineFormat::build(const char *record) const
{
    QString line;
    line.reserve(128);
    for (const Part &p : m_parts) {
        line += p.before;
        // Decoded raw and then trimmed here, so fields of both text forms show without surrounding
        // blanks.
        QString text = Text::trimBlanks(Record::decodeField(*m_layout, record, p.field, true));
        if (p.joined >= 0)
            text += QLatin1Char(' ') + Text::trimBlanks(Record::decodeField(*m_layout, record, p.joined, true));
        // A list item is one line: an inner line break or tab shows as a blank.
        text = Text::blankControls(text);
        // Width 0 keeps the full text; with width 5, "ab" becomes "ab   " and "abcdefg" becomes
        // "abcde".
        line += p.width > 0 ? ListLines::padCut(text, p.width) : text;
    }
    return line;
}

namespace ListLines {

QString padCut(const QString &text, int width)
{
    return text.size() >= width ? text.left(width) : text + QString(width - text.size(), QLatin1Char(' '));
}

void sort(QList<ListLine> &lines)
{
    // stable_sort keeps records with equal text in the archive order that scan delivered them in.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ListLine &a, const ListLine &b) { return Text::compareFolded(a.text, b.text) < 0; });
}

bool sameLine(const QString &a, const QString &b) { return Text::trimBlanks(a) == Text::trimBlanks(b); }

QString initialCountText() { return QStringLiteral("Il presente elenco contiene 0 schede."); }

QString countText(qsizetype items)
{
    return QStringLiteral("Il presente riepilogo contiene ") + QString::number(items) + QStringLiteral(" schede.");
}

QString lowerAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

int find(int count, const std::function<QString(int)> &itemText, int selected, const QString &typed,
         QString *remembered)
{
    if (count <= 0)
        return -1;
    // A selection outside the list counts as row 0.
    if (selected < 0 || selected >= count)
        selected = 0;
    const QString t = lowerAscii(typed);
    // An empty search text matches no row, so the selection is kept.
    const auto matches = [&](int row) { return !t.isEmpty() && lowerAscii(itemText(row)).contains(t); };
    // Typing the same text again moves on from the current selection to the next match. New text
    // starts over from the top, testing row 0 first.
    const bool repeated = (t == *remembered);
    *remembered = t;
    int start = selected;
    if (!repeated) {
        if (matches(0))
            return 0;
        start = 0;
    }
    // Visits every row once, wrapping around and ending on start itself; with 4 rows and start 2,
    // the order is 3, 0, 1, 2.
    for (int step = 1; step <= count; ++step) {
        const int row = (start + step) % count;
        if (matches(row))
            return row;
    }
    // With no match, the selection is kept, after any reset to row 0.
    return selected;
}

Collected collect(const QString &archivePath, const RecordLayout &layout, const Pick &pick)
{
    Collected collected;
    ArchiveFile file(archivePath, layout.recordSize());
    if (!file.open())
        return collected;
    // The result of scan becomes ok. The visitor always returns true, so a record that pick leaves
    // out never ends the scan.
    collected.ok = file.scan([&](qint64 position, const char *record) {
        if (std::optional<QString> line = pick(position, record))
            collected.lines.append({std::move(*line), position});
        return true;
    });
    file.close();
    // A failed scan keeps no partial lines.
    if (!collected.ok)
        collected.lines.clear();
    else
        sort(collected.lines);
    return collected;
}

bool reread(const QString &archivePath, const RecordLayout &layout, const ListLine &line,
            const std::function<QString(const char *record)> &build, QByteArray *record)
{
    ArchiveFile file(archivePath, layout.recordSize());
    // Positions are 1-based, so 0, the default of ListLine, is never read.
    if (line.position < 1 || !file.open() || !file.read(line.position, record))
        return false;
    file.close();
    // The lines are compared with blanks trimmed, so a difference in padding alone never counts as
    // a change.
    return sameLine(build(record->constData()), line.text);
}

} // namespace ListLines

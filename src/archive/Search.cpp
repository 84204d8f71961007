/*
 * Runs one of the search screens over an archive. run keeps the filled filters, then hands
 * ListLines::collect a callback. The callback drops any record whose field misses one of those
 * filters and builds the result line for the rest with the LineFormat made in the constructor.
 * reread rebuilds a line with that same LineFormat, so a result that no longer matches the archive
 * is noticed.
 */
#include "archive/Search.h"

#include "archive/Record.h"
#include "foundation/Text.h"

Search::Search(const SearchDesign &design) : m_design(&design), m_line(*design.layout, design.line)
{
    // Each filter must name a field of the design's layout; the check runs only in debug builds.
    for (const SearchFilter &f : design.filters)
        Q_ASSERT(f.field && f.field.index < design.layout->fieldCount());
}

bool Search::isFilled(const QString &text) { return !Text::trimBlanks(text).isEmpty(); }

Search::Outcome Search::run(const QString &archivePath, const QStringList &texts) const
{
    struct Active {
        int field;
        QString text;
    };
    QList<Active> active;
    // value() reads a missing text as empty, so filters beyond the end of `texts` are not filled.
    for (int i = 0; i < int(m_design->filters.size()); ++i)
        if (isFilled(texts.value(i)))
            active.append({m_design->filters[i].field.index, texts.at(i)});

    Outcome outcome;
    outcome.filled = int(active.size());
    const RecordLayout &layout = *m_design->layout;
    ListLines::Collected collected =
        ListLines::collect(archivePath, layout, [&](qint64, const char *record) -> std::optional<QString> {
            // The filter text is matched as typed, blanks included; trimming only decides whether
            // the filter is filled.
            for (const Active &a : active)
                if (!Text::containsFolded(Record::decodeField(layout, record, a.field, true), a.text))
                    return std::nullopt;
            return m_line.build(record);
        });
    outcome.ok = collected.ok;
    outcome.lines = std::move(collected.lines);
    return outcome;
}

bool Search::reread(const QString &archivePath, const ListLine &line, QByteArray *record) const
{
    return ListLines::reread(
        archivePath, *m_design->layout, line, [this](const char *r) { return m_line.build(r); }, record);
}

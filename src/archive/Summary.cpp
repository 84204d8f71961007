/*
 * Rebuilds a listed record's line through the design's line format, so ListLines::reread can tell
 * whether the archive record still matches it.
 */
#include "archive/Summary.h"

Summary::Summary(const SummaryDesign &design) : m_design(&design), m_line(*design.layout, design.line) {}

bool Summary::reread(const QString &archivePath, const ListLine &line, QByteArray *record) const
{
    return ListLines::reread(
        archivePath, *m_design->layout, line, [this](const char *r) { return m_line.build(r); }, record);
}

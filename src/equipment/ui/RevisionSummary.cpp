/*
 * Collects the revision lines from the equipment archive under the stored rule, checked against
 * today's date on each collection.
 */
#include "equipment/ui/RevisionSummary.h"

#include "foundation/Formats.h"

RevisionSummary::RevisionSummary(QWidget *owner, Revisions::Summary summary)
    : EquipmentSummary(owner, Revisions::variant(summary).caption, Revisions::listDesign(summary)), m_summary(summary)
{}

ListLines::Collected RevisionSummary::collectLines()
{
    return Revisions::collect(archivePath(), m_summary, Formats::today());
}

#pragma once

#include "equipment/Revisions.h"
#include "equipment/ui/EquipmentSummary.h"

// The revision summaries, told apart by their rule.
class RevisionSummary : public EquipmentSummary {
    Q_OBJECT
protected:
    RevisionSummary(QWidget *owner, Revisions::Summary summary);
    ListLines::Collected collectLines() override;

private:
    Revisions::Summary m_summary;
};

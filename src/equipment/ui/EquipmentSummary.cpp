/*
 * Points the shared summary screen at the equipment archive, which subclasses read through
 * archivePath().
 */
#include "equipment/ui/EquipmentSummary.h"

#include "archive/Archives.h"

EquipmentSummary::EquipmentSummary(QWidget *owner, const char *caption, const SummaryDesign &design, int extraHeight)
    : SummaryScreen(owner, caption, design, extraHeight)
{}

QString EquipmentSummary::archivePath() const { return Archives::equipmentPath(); }

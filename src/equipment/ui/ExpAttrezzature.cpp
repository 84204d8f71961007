/*
 * Builds the inventory's export screen from one shared design that holds the equipment sheet
 * layout, the archive path function, and the help title and text.
 */
#include "equipment/ui/ExpAttrezzature.h"

#include "archive/Archives.h"
#include "equipment/EquipmentHelp.h"
#include "equipment/EquipmentSheet.h"
#include "foundation/ui/Dialogs.h"

#include <memory>

TfrmExpAttrezzature *frmExpAttrezzature = nullptr;

namespace {
const ExportDesign &design()
{
    // Built once, on the first call, and shared by every export screen.
    static const ExportDesign d{&EquipmentSheet::design(), &Archives::equipmentPath, EquipmentHelp::kExportTitle,
                                &EquipmentHelp::exportText};
    return d;
}
} // namespace

TfrmExpAttrezzature::TfrmExpAttrezzature(QWidget *owner) : ExportScreen(owner, kCaption, design()) {}

void TfrmExpAttrezzature::open(QWidget *owner)
{
    std::unique_ptr<TfrmExpAttrezzature> screen(new TfrmExpAttrezzature(owner));
    // The screen lives only for this call: unique_ptr deletes it once the modal run returns.
    Modal::execModal(screen.get());
}

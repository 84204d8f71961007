/*
 * Opens the export of the workers archive to a spreadsheet. ExportScreen gets one design that ties
 * together the sheet layout, the archive path function and the help title and text.
 */
#include "workers/ui/ExpIstruttori.h"

#include "archive/Archives.h"
#include "foundation/ui/Dialogs.h"
#include "workers/WorkerHelp.h"
#include "workers/WorkerSheet.h"

#include <memory>

TfrmExpIstruttori *frmExpIstruttori = nullptr;

namespace {
// Static, so the design handed to each screen outlives that screen.
const ExportDesign &design()
{
    static const ExportDesign d{&WorkerSheet::design(), &Archives::workersPath, WorkerHelp::kExportTitle,
                                &WorkerHelp::exportText};
    return d;
}
} // namespace

TfrmExpIstruttori::TfrmExpIstruttori(QWidget *owner) : ExportScreen(owner, kCaption, design()) {}

void TfrmExpIstruttori::open(QWidget *owner)
{
    // Owned here and destroyed when the modal run ends.
    std::unique_ptr<TfrmExpIstruttori> screen(new TfrmExpIstruttori(owner));
    Modal::execModal(screen.get());
}

/*
 * Shows the due-contracts summary. The screen is built on ContractSummary's design, and its lines
 * are collected from the workers archive path and today's date each time collectLines runs. open
 * links the screen to the worker editor before showing it modally.
 */
#include "workers/ui/DaRinnovare.h"

#include "archive/Archives.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/Formats.h"
#include "foundation/ui/Dialogs.h"
#include "workers/ContractSummary.h"

#include <memory>

TfrmDaRinnovare *frmDaRinnovare = nullptr;

TfrmDaRinnovare::TfrmDaRinnovare(QWidget *owner) : SummaryScreen(owner, kCaption, ContractSummary::design()) {}

void TfrmDaRinnovare::open(QWidget *owner, BrowseEdit *editor)
{
    std::unique_ptr<TfrmDaRinnovare> screen(new TfrmDaRinnovare(owner));
    // Must come before execModal, because the screen is used only inside that call.
    screen->setEditor(editor);
    Modal::execModal(screen.get());
}

QString TfrmDaRinnovare::archivePath() const { return Archives::workersPath(); }

// Today is read on each collection, so the list follows the current date.
ListLines::Collected TfrmDaRinnovare::collectLines() { return ContractSummary::build(archivePath(), Formats::today()); }

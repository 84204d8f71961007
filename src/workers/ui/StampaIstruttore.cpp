/*
 * Print screen for the worker card: it passes its caption, size, icon, help text and button label
 * to WorkerCardScreen with print output, and open shows one modally.
 */
#include "workers/ui/StampaIstruttore.h"

#include "foundation/ui/Dialogs.h"

#include <memory>

TfrmStampaIstruttore *frmStampaIstruttore = nullptr;

TfrmStampaIstruttore::TfrmStampaIstruttore(QWidget *owner)
    : WorkerCardScreen(owner, kCaption, QSize(364, 287), QStringLiteral("stampa"),
                       QStringLiteral("Stampa scheda. Premere il pulsante \"Stampa\" per stampare la scheda "
                                      "corrente con i dati inseriti nella schermata, anche se non ancora salvati."),
                       QStringLiteral("Stampa"), Output::Print)
{}

void TfrmStampaIstruttore::open(QWidget *owner)
{
    // The screen is owned here, so it is deleted as soon as execModal returns, whatever the
    // dialog's result.
    std::unique_ptr<TfrmStampaIstruttore> screen(new TfrmStampaIstruttore(owner));
    Modal::execModal(screen.get());
}

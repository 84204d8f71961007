/*
 * Shows the print preview of the worker card. The screen is a WorkerCardScreen given its caption,
 * size, icon name, help text and button label, and Output::Preview selects the preview rather than
 * printing. open builds a new screen for each call and runs it modally.
 */
#include "workers/ui/AnteprimaIstruttore.h"

#include "foundation/ui/Dialogs.h"

#include <memory>

TfrmAnteprimaIstruttore *frmAnteprimaIstruttore = nullptr;

TfrmAnteprimaIstruttore::TfrmAnteprimaIstruttore(QWidget *owner)
    : WorkerCardScreen(owner, kCaption, QSize(348, 287), QStringLiteral("anteprima"),
                       QStringLiteral("Anteprima di stampa. Premere il pulsante \"Mostra anteprima\" per "
                                      "visualizzare la scheda del lavoratore così come apparirà sulla carta, con i "
                                      "dati presenti nella schermata anche se non ancora salvati."),
                       QStringLiteral("Mostra anteprima"), Output::Preview)
{}

void TfrmAnteprimaIstruttore::open(QWidget *owner)
{
    // The screen is owned here and destroyed when execModal returns, so each preview starts fresh.
    std::unique_ptr<TfrmAnteprimaIstruttore> screen(new TfrmAnteprimaIstruttore(owner));
    Modal::execModal(screen.get());
}

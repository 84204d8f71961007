/*
 * Sets up the VAT number check: a CheckTool for the shared CheckScreen with an 11-character
 * digits-only entry, judged by Checks::vatNumber.
 */
#include "checks/ui/PartitaIva.h"
#include "foundation/ui/FieldInput.h"

TfrmPartitaIva *frmPartitaIva = nullptr;

namespace {
const CheckTool kTool = {
    TfrmPartitaIva::kCaption,
    QSize(480, 254),
    "emblema",
    "Controllo partita IVA",
    "Immettere il numero di partita IVA e premere il pulsante di controllo.",
    "txtPartitaIva",
    11,
    Input::Digits,
    &Checks::vatNumber,
};
} // namespace

TfrmPartitaIva::TfrmPartitaIva(QWidget *owner) : CheckScreen(owner, kTool), txtPartitaIva(entry()) {}

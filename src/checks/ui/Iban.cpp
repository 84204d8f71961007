/*
 * Sets up the IBAN check: a CheckTool for the shared CheckScreen with a 27-character upper-case
 * entry, judged by Checks::iban.
 */
#include "checks/ui/Iban.h"
#include "foundation/ui/FieldInput.h"

TfrmIban *frmIban = nullptr;

namespace {
const CheckTool kTool = {
    TfrmIban::kCaption,
    QSize(608, 270),
    "banca",
    "Controllo IBAN",
    "Immettere l'IBAN e premere il pulsante di controllo.",
    "txtIban",
    27,
    Input::UpperCase,
    &Checks::iban,
};
} // namespace

TfrmIban::TfrmIban(QWidget *owner) : CheckScreen(owner, kTool), txtIban(entry()) {}

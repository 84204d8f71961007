/*
 * Sets up the fiscal code check: a CheckTool for the shared CheckScreen with a 16-character
 * upper-case entry, judged by Checks::fiscalCode.
 */
#include "checks/ui/CodFisc.h"
#include "foundation/ui/FieldInput.h"

TfrmCodFisc *frmCodFisc = nullptr;

namespace {
const CheckTool kTool = {
    TfrmCodFisc::kCaption,
    QSize(478, 254),
    "tesserino",
    "Controllo codice fiscale",
    "Immettere il codice fiscale e premere il pulsante di controllo.",
    "txtCodFisc",
    16,
    Input::UpperCase,
    &Checks::fiscalCode,
};
} // namespace

TfrmCodFisc::TfrmCodFisc(QWidget *owner) : CheckScreen(owner, kTool), txtCodFisc(entry()) {}

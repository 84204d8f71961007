/*
 * Sets up the payment card check: a CheckTool that fills the shared CheckScreen with a
 * 30-character entry taking digits and upper case, judged by Checks::paymentCard.
 */
#include "checks/ui/Carta.h"
#include "foundation/ui/FieldInput.h"

TfrmCarta *frmCarta = nullptr;

namespace {
const CheckTool kTool = {
    TfrmCarta::kCaption,
    QSize(519, 254),
    "carte",
    "Controllo carta di credito",
    "Immettere il numero di carta di credito e premere il pulsante di controllo.",
    "txtNumero",
    30,
    Input::Digits | Input::UpperCase,
    &Checks::paymentCard,
};
} // namespace

TfrmCarta::TfrmCarta(QWidget *owner) : CheckScreen(owner, kTool), txtNumero(entry()) {}

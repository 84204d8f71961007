#pragma once

#include "foundation/ui/Screen.h"
#include "signing/SigningToken.h"

class QLineEdit;
class QPushButton;

// The PIN of the smart card, typed in a masked field. The PIN leaves the screen once, into the
// caller's buffer; the field's own copy is wiped as it is read.
class TfrmInserimentoPin : public SecondaryScreen {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Firma digitale: PIN della smart card";
    TfrmInserimentoPin(QWidget *owner, const TokenCertificate &certificate);
    ~TfrmInserimentoPin() override;

    QLineEdit *txtPin = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnFirma = nullptr;

    void btnFirmaClick();

    // True with the PIN in `pin` when the user confirmed it; false when cancelled.
    static bool ask(QWidget *owner, const TokenCertificate &certificate, QByteArray *pin);

private:
    void wipeField();
    QByteArray m_pin;
};

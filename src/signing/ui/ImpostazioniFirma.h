#pragma once

#include "foundation/ui/Screen.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// The signature settings of this computer's user: the smart card's PKCS#11 module, the
// time-stamp service and the kind of signed file.
class TfrmImpostazioniFirma : public SecondaryScreen {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Impostazioni della firma digitale";
    explicit TfrmImpostazioniFirma(QWidget *owner);

    QLineEdit *txtModulo = nullptr;
    QPushButton *btnSfoglia = nullptr;
    QLineEdit *txtMarca = nullptr;
    QRadioButton *optPades = nullptr;
    QRadioButton *optCades = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnSalva = nullptr;

    void btnSfogliaClick();
    void btnSalvaClick();

    static void open(QWidget *owner);
};

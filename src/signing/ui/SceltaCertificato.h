#pragma once

#include "foundation/ui/Screen.h"
#include "signing/SigningToken.h"

class QPushButton;
class QTreeWidget;

// The choice of the certificate to sign with, among those of the smart card: holder, fiscal
// code, issuer and validity of each.
class TfrmSceltaCertificato : public SecondaryScreen {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Firma digitale: scelta del certificato";
    TfrmSceltaCertificato(QWidget *owner, const QList<TokenCertificate> &certificates);

    QTreeWidget *lstCertificati = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnAvanti = nullptr;

    void btnAvantiClick();
    int chosen() const { return m_chosen; }

    // The index of the chosen certificate, -1 when the user cancelled.
    static int choose(QWidget *owner, const QList<TokenCertificate> &certificates);

private:
    QList<TokenCertificate> m_certificates;
    int m_chosen = -1;
};

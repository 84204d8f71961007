/*
 * Lets the user pick one of the token's certificates. The constructor lists them in the given
 * order, greys out those not valid at this moment, and selects the first. Avanti, or activating a
 * row, refuses expired or not-yet-valid certificates and records the row. choose() runs the dialog
 * and returns that row as an index into the same list, or -1 when cancelled.
 */
#include "signing/ui/SceltaCertificato.h"

#include "foundation/Formats.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Widgets.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Validity times are kept in UTC but shown as a local calendar date, so near midnight UTC the day
// shown can differ from the UTC date.
QString day(const QDateTime &utc) { return Formats::dateText(utc.toLocalTime().date()); }

} // namespace

TfrmSceltaCertificato::TfrmSceltaCertificato(QWidget *owner, const QList<TokenCertificate> &certificates)
    : SecondaryScreen(owner, kCaption, QSize(640, 300)), m_certificates(certificates)
{
    QWidget *c = canvas();
    Widgets::label(c, "lblScelta",
                   QStringLiteral("Scegliere il certificato della smart card con cui firmare la pagina:"),
                   QRect(16, 12, 608, 24), 10, true);
    lstCertificati = new QTreeWidget(c);
    lstCertificati->setObjectName(QStringLiteral("lstCertificati"));
    lstCertificati->setGeometry(16, 42, 608, 190);
    lstCertificati->setFont(Widgets::font(Widgets::kVerdana, 9));
    lstCertificati->setRootIsDecorated(false);
    lstCertificati->setAllColumnsShowFocus(true);
    lstCertificati->setHeaderLabels({QStringLiteral("Titolare"), QStringLiteral("Codice fiscale"),
                                     QStringLiteral("Emesso da"), QStringLiteral("Valido dal"),
                                     QStringLiteral("Valido fino al")});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Rows are added in list order and the tree is not sorted, so row n is m_certificates[n].
    // btnAvantiClick relies on this.
    for (const TokenCertificate &cert : certificates) {
        auto *item = new QTreeWidgetItem(
            lstCertificati, {cert.holder, cert.fiscalCode, cert.issuer, day(cert.validFrom), day(cert.validUntil)});
        // Greyed rows stay selectable; Avanti explains why they are refused.
        if (now < cert.validFrom || now > cert.validUntil) {
            for (int col = 0; col < item->columnCount(); ++col)
                item->setForeground(col, Qt::gray);
            item->setToolTip(0, QStringLiteral("Certificato non valido oggi"));
        }
    }
    for (int col = 0; col < lstCertificati->columnCount(); ++col)
        lstCertificati->resizeColumnToContents(col);
    if (!certificates.isEmpty())
        lstCertificati->setCurrentItem(lstCertificati->topLevelItem(0));
    btnAnnulla = Widgets::button(c, "btnAnnulla", QStringLiteral("Annulla"), QRect(16, 248, 140, 34));
    btnAvanti = Widgets::button(c, "btnAvanti", QStringLiteral("Avanti"), QRect(484, 248, 140, 34));
    btnAvanti->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAvanti, &QPushButton::clicked, this, &TfrmSceltaCertificato::btnAvantiClick);
    // A double-click or Enter on a row goes through the same checks as Avanti.
    connect(lstCertificati, &QTreeWidget::itemActivated, this, &TfrmSceltaCertificato::btnAvantiClick);
    Widgets::setTabOrder(this,
                         {QStringLiteral("lstCertificati"), QStringLiteral("btnAvanti"), QStringLiteral("btnAnnulla")});
}

// A certificate that is not valid today would make a signature nobody accepts.
void TfrmSceltaCertificato::btnAvantiClick()
{
    // With no current item, indexOfTopLevelItem gives -1, which leads to the warning.
    const int row = lstCertificati->indexOfTopLevelItem(lstCertificati->currentItem());
    if (row < 0 || row >= m_certificates.size()) {
        Modal::warning(this, QStringLiteral("Scegliere un certificato dall'elenco."));
        return;
    }
    const TokenCertificate &cert = m_certificates.at(row);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The bounds are inclusive: a certificate is accepted at exactly its validUntil or validFrom
    // instant, and refused one moment outside them.
    if (now > cert.validUntil) {
        Modal::warning(this,
                       QStringLiteral("Il certificato di %1 è scaduto il %2: una firma fatta con esso non è "
                                      "valida.\r\n\r\nScegliere un altro certificato.")
                           .arg(cert.holder, day(cert.validUntil)));
        return;
    }
    if (now < cert.validFrom) {
        Modal::warning(this,
                       QStringLiteral("Il certificato di %1 è valido solo dal %2.\r\n\r\nScegliere un altro "
                                      "certificato.")
                           .arg(cert.holder, day(cert.validFrom)));
        return;
    }
    m_chosen = row;
    accept();
}

int TfrmSceltaCertificato::choose(QWidget *owner, const QList<TokenCertificate> &certificates)
{
    std::unique_ptr<TfrmSceltaCertificato> screen(new TfrmSceltaCertificato(owner, certificates));
    // Returns -1 on cancel; otherwise whatever chosen() reports after btnAvantiClick set the row.
    return Modal::execModal(screen.get()) == QDialog::Accepted ? screen->chosen() : -1;
}

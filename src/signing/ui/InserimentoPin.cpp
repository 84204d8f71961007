/*
 * Modal PIN prompt for one certificate. btnFirmaClick copies the typed PIN into m_pin as UTF-8,
 * wipes the field and accepts. ask() then swaps m_pin into the caller's buffer. The destructor
 * wipes the field and any PIN still held, so a cancelled or abandoned screen leaves no copy in its
 * own buffers.
 */
#include "signing/ui/InserimentoPin.h"

#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Widgets.h"

#include <QLineEdit>
#include <QPushButton>

#include <openssl/crypto.h>

#include <memory>

TfrmInserimentoPin::TfrmInserimentoPin(QWidget *owner, const TokenCertificate &certificate)
    : SecondaryScreen(owner, kCaption, QSize(420, 220))
{
    QWidget *c = canvas();
    Widgets::image(c, "imgFirma", QStringLiteral("lucchetto"), QRect(16, 16, 56, 56));
    // Shows "holder (fiscal code)", or the holder alone when the certificate gives no fiscal code.
    const QString holder = certificate.fiscalCode.isEmpty()
        ? certificate.holder
        : certificate.holder + QStringLiteral(" (") + certificate.fiscalCode + QLatin1Char(')');
    QLabel *who =
        Widgets::label(c, "lblTitolare", QStringLiteral("Firma di ") + holder, QRect(88, 14, 316, 40), 10, true);
    who->setWordWrap(true);
    Widgets::label(c, "lblPin", QStringLiteral("Inserire il PIN della smart card:"), QRect(88, 62, 316, 22), 10);
    txtPin = Widgets::lineEdit(c, "txtPin", QRect(88, 90, 200, 30), 64, 12, true);
    txtPin->setEchoMode(QLineEdit::Password);
    // With no context menu and the hidden-text hints, the PIN stays out of copy menus and
    // predictive input.
    txtPin->setContextMenuPolicy(Qt::NoContextMenu);
    txtPin->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    Widgets::label(c, "lblNota", QStringLiteral("Il PIN non viene conservato né scritto in alcun file."),
                   QRect(88, 126, 316, 20), 8);
    btnAnnulla = Widgets::button(c, "btnAnnulla", QStringLiteral("Annulla"), QRect(16, 168, 140, 34));
    btnFirma = Widgets::button(c, "btnFirma", QStringLiteral("Firma"), QRect(264, 168, 140, 34));
    btnFirma->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFirma, &QPushButton::clicked, this, &TfrmInserimentoPin::btnFirmaClick);
    Widgets::setTabOrder(this, {QStringLiteral("txtPin"), QStringLiteral("btnFirma"), QStringLiteral("btnAnnulla")});
    txtPin->setFocus();
}

TfrmInserimentoPin::~TfrmInserimentoPin()
{
    wipeField();
    // m_pin is already empty after ask() has taken it. The wipe covers a screen that is destroyed
    // while still holding a PIN.
    if (!m_pin.isEmpty())
        OPENSSL_cleanse(m_pin.data(), size_t(m_pin.size()));
}

// The field's text shares its characters with the string it gives: they are overwritten where
// they are before the field lets go of them.
void TfrmInserimentoPin::wipeField()
{
    const QString text = txtPin->text();
    if (!text.isEmpty())
        OPENSSL_cleanse(const_cast<QChar *>(text.constData()), size_t(text.size()) * sizeof(QChar));
    txtPin->clear();
}

void TfrmInserimentoPin::btnFirmaClick()
{
    // An empty PIN is refused here rather than sent to the token.
    if (txtPin->text().isEmpty()) {
        Modal::warning(this, QStringLiteral("Inserire il PIN della smart card."));
        txtPin->setFocus();
        return;
    }
    m_pin = txtPin->text().toUtf8();
    wipeField();
    accept();
}

bool TfrmInserimentoPin::ask(QWidget *owner, const TokenCertificate &certificate, QByteArray *pin)
{
    std::unique_ptr<TfrmInserimentoPin> screen(new TfrmInserimentoPin(owner, certificate));
    // On cancel the caller's buffer is left as it was.
    if (Modal::execModal(screen.get()) != QDialog::Accepted)
        return false;
    // Handed over, not copied: the screen's buffer is left empty.
    pin->swap(screen->m_pin);
    return true;
}

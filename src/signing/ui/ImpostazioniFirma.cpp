/*
 * Dialog for the current user's signing settings. The constructor loads SignatureSettings into a
 * module field, a time-stamp address field and a PAdES/CAdES choice, and btnSalvaClick checks the
 * fields and writes them back. Nothing is written until every check passes and save() succeeds.
 * Annulla closes the dialog without touching the file.
 */
#include "signing/ui/ImpostazioniFirma.h"

#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Widgets.h"
#include "signing/SignatureSettings.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

TfrmImpostazioniFirma::TfrmImpostazioniFirma(QWidget *owner) : SecondaryScreen(owner, kCaption, QSize(520, 330))
{
    SignatureSettings settings;
    // load() resets to the defaults before reading, so after this warning the fields still show
    // usable defaults.
    if (!SignatureSettings::load(&settings))
        Modal::warning(this,
                       QStringLiteral("Impossibile leggere le impostazioni della firma digitale in \"%1\": "
                                      "si mostrano quelle predefinite.")
                           .arg(SignatureSettings::path()));
    QWidget *c = canvas();
    Widgets::label(c, "lblSpiegazione",
                   QStringLiteral("Impostazioni di questo computer, conservate nella configurazione dell'utente "
                                  "(non nella cartella del programma condivisa)."),
                   QRect(16, 10, 488, 40), 9)
        ->setWordWrap(true);
    Widgets::label(c, "lblModulo", QStringLiteral("Modulo PKCS#11 della smart card (libreria del lettore):"),
                   QRect(16, 58, 488, 20), 9, true);
    txtModulo = Widgets::lineEdit(c, "txtModulo", QRect(16, 80, 380, 28), 0, 9, false);
    txtModulo->setText(settings.module);
    btnSfoglia = Widgets::button(c, "btnSfoglia", QStringLiteral("Sfoglia..."), QRect(404, 79, 100, 30), 9);
    Widgets::label(c, "lblMarca",
                   QStringLiteral("Indirizzo del servizio di marca temporale (vuoto: firma senza marca):"),
                   QRect(16, 120, 488, 20), 9, true);
    txtMarca = Widgets::lineEdit(c, "txtMarca", QRect(16, 142, 488, 28), 0, 9, false);
    txtMarca->setText(settings.timeStampUrl);
    Widgets::label(c, "lblFormato", QStringLiteral("File firmato:"), QRect(16, 184, 488, 20), 9, true);
    optPades = new QRadioButton(QStringLiteral("PDF firmato (PAdES)"), c);
    optPades->setObjectName(QStringLiteral("optPades"));
    optPades->setGeometry(16, 206, 488, 24);
    optCades = new QRadioButton(QStringLiteral("Busta \".p7m\" con il PDF (CAdES)"), c);
    optCades->setObjectName(QStringLiteral("optCades"));
    optCades->setGeometry(16, 232, 488, 24);
    for (QRadioButton *o : {optPades, optCades})
        o->setFont(Widgets::font(Widgets::kVerdana, 9));
    (settings.format == SignatureSettings::Format::Cades ? optCades : optPades)->setChecked(true);
    btnAnnulla = Widgets::button(c, "btnAnnulla", QStringLiteral("Annulla"), QRect(16, 280, 140, 34));
    btnSalva = Widgets::button(c, "btnSalva", QStringLiteral("Salva"), QRect(364, 280, 140, 34));
    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmImpostazioniFirma::btnSfogliaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmImpostazioniFirma::btnSalvaClick);
    // The tab order is given by object name, so these names must stay in step with those set
    // above.
    Widgets::setTabOrder(this,
                         {QStringLiteral("txtModulo"), QStringLiteral("btnSfoglia"), QStringLiteral("txtMarca"),
                          QStringLiteral("optPades"), QStringLiteral("optCades"), QStringLiteral("btnSalva"),
                          QStringLiteral("btnAnnulla")});
}

// A cancelled file dialog returns an empty name and leaves the field as it was.
void TfrmImpostazioniFirma::btnSfogliaClick()
{
    const QString file = Dialogs::instance().openFileName(this, QStringLiteral("Modulo PKCS#11 della smart card"),
                                                          QStringLiteral("Moduli PKCS#11 (*.so *.so.*)"));
    if (!file.isEmpty())
        txtModulo->setText(file);
}

void TfrmImpostazioniFirma::btnSalvaClick()
{
    // The settings are built from the fields alone, not from the loaded values, so each saved
    // value is exactly what the screen shows, trimmed.
    SignatureSettings settings;
    settings.module = txtModulo->text().trimmed();
    settings.timeStampUrl = txtMarca->text().trimmed();
    settings.format = optCades->isChecked() ? SignatureSettings::Format::Cades : SignatureSettings::Format::Pades;
    // This is stricter than load(), which accepts any non-empty path. Saving requires an existing
    // file, so a mistyped path keeps the dialog open with focus on the field.
    if (settings.module.isEmpty() || !QFileInfo(settings.module).isFile()) {
        Modal::warning(this,
                       QStringLiteral("Il modulo PKCS#11 \"%1\" non esiste.\r\n\r\nIndicare la libreria del "
                                      "lettore di smart card (per le carte CNS e CIE, quella di OpenSC: "
                                      "opensc-pkcs11.so).")
                           .arg(settings.module));
        txtModulo->setFocus();
        return;
    }
    // This is the same rule load() applies, so an address saved here is never dropped on the next
    // load.
    if (!SignatureSettings::validTimeStampUrl(settings.timeStampUrl)) {
        Modal::warning(this,
                       QStringLiteral("L'indirizzo del servizio di marca temporale non è valido: deve "
                                      "cominciare con \"http://\" o \"https://\" (oppure restare vuoto)."));
        txtMarca->setFocus();
        return;
    }
    // On a failed write the dialog stays open, so the user can try again or cancel.
    if (!settings.save()) {
        Modal::error(this,
                     QStringLiteral("Impossibile salvare le impostazioni della firma digitale in \"%1\".")
                         .arg(SignatureSettings::path()));
        return;
    }
    accept();
}

void TfrmImpostazioniFirma::open(QWidget *owner)
{
    // The screen is owned here and deleted when the modal run returns. Its result is not needed,
    // because saving happens inside the dialog.
    std::unique_ptr<TfrmImpostazioniFirma> screen(new TfrmImpostazioniFirma(owner));
    Modal::execModal(screen.get());
}

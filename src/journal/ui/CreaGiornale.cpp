/*
 * Screen where the user types the name of a new journal. FormShow empties the name field and gives
 * it the focus. Applica passes the typed text to Journals::create and shows the returned message
 * by its outcome. The screen stays open for a correction after a warning or an error and closes
 * after success. FormClose always returns to the start area. The hidden lblFile keeps the path
 * that create reported.
 */
#include "journal/ui/CreaGiornale.h"

#include "archive/ui/FieldAccess.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/FocusHighlights.h"
#include "foundation/ui/Help.h"
#include "foundation/ui/ScreenLink.h"
#include "foundation/ui/Widgets.h"
#include "journal/HelpText.h"
#include "journal/Journals.h"

#include <QLineEdit>

TfrmCreaGiornale *frmCreaGiornale = nullptr;

TfrmCreaGiornale::TfrmCreaGiornale() : AreaScreen(kCaption, QSize(1016, 713), QColor(0x5D, 0x85, 0xA6), Qt::white)
{
    QWidget *area = canvas();
    QWidget *panel =
        Widgets::shape(area, "panContenitore", QRect(158, 170, 700, 360), Qt::white, QColor(0x5D, 0x85, 0xA6));
    Widgets::image(panel, "imgTitolo", QStringLiteral("crea"), QRect(20, 20, 64, 64));
    imgIstruzioni = Widgets::label(panel, "imgIstruzioni",
                                   QStringLiteral("Digitare il nome del nuovo Cantilog, quindi premere "
                                                  "Applica e chiudi."),
                                   QRect(100, 20, 580, 64), 12, true);
    imgIstruzioni->setWordWrap(true);
    txtFile = Widgets::lineEdit(panel, "txtFile", QRect(40, 120, 620, 40), 250, 16, false);
    // Focus backgrounds are installed by object name, so this list must match the name given to
    // txtFile.
    FocusBackgrounds::install(this, {QStringLiteral("txtFile")});
    // The characters that cannot be part of a file name are discarded as they are typed.
    FieldInput::install(txtFile, &Journals::isDiscardedKey);

    btnApplica = Widgets::picture(panel, "btnApplica", QStringLiteral("salva"), QStringLiteral("Applica e chiudi"),
                                  QRect(200, 200, 140, 80));
    btnAnnulla = Widgets::picture(panel, "btnAnnulla", QStringLiteral("esci"), QStringLiteral("Annulla"),
                                  QRect(360, 200, 140, 80));
    imgGuida = Widgets::picture(panel, "imgGuida", QStringLiteral("guida"), QString(), QRect(636, 296, 48, 48));
    lblFile = Widgets::hiddenLabel(area, "lblFile");

    connect(btnApplica, &QToolButton::clicked, this, &TfrmCreaGiornale::btnApplicaClick);
    connect(btnAnnulla, &QToolButton::clicked, this, &TfrmCreaGiornale::btnAnnullaClick);
    connect(imgGuida, &QToolButton::clicked, this, &TfrmCreaGiornale::imgGuidaClick);
}

void TfrmCreaGiornale::FormShow()
{
    txtFile->clear();
    txtFile->setFocus(Qt::OtherFocusReason);
}

void TfrmCreaGiornale::btnApplicaClick()
{
    lblFile->clear();
    const Journals::Result r = Journals::create(FieldAccess::text(txtFile));
    // The path reported by create is stored for every outcome, not only on success.
    lblFile->setText(r.path);
    // Warning and Error differ only in how the message is shown. Both put the focus back on the
    // name so the user can fix it, and only Done closes the screen.
    switch (r.outcome) {
    case Journals::Outcome::Warning:
        Modal::warning(this, r.message);
        txtFile->setFocus(Qt::OtherFocusReason);
        return;
    case Journals::Outcome::Error:
        Modal::error(this, r.message);
        txtFile->setFocus(Qt::OtherFocusReason);
        return;
    case Journals::Outcome::Done:
        Modal::information(this, r.message);
        close();
        return;
    }
}

void TfrmCreaGiornale::btnAnnullaClick() { close(); }

void TfrmCreaGiornale::imgGuidaClick() { Help::show(this, JournalHelp::title(), JournalHelp::text()); }

// The screen returns to the start area whether a journal was created or the user cancelled.
void TfrmCreaGiornale::FormClose() { switchTo(Areas::start.get(), this); }

/*
 * Sheet screen that exports the journal page shown in the editor to an RTF document. open sets the
 * mode word "giornale", and btnStampaClick exports only under that word. exportPage reads the page
 * from the editor, asks for confirmation, writes the file and then offers to open the written
 * document.
 */
#include "journal/ui/CreaRTF.h"

#include "foundation/ui/Dialogs.h"
#include "foundation/ui/ShellOpen.h"
#include "journal/JournalRtf.h"

#include <memory>

TfrmCreaRTF *frmCreaRTF = nullptr;

TfrmCreaRTF::TfrmCreaRTF(QWidget *owner)
    : SheetScreen(owner, kCaption, QSize(377, 292), QStringLiteral("esporta"),
                  QStringLiteral("Premere il pulsante \"Esporta e stampa\" per creare il documento "
                                 "Cantilog.rtf con la scheda corrente, così come appare nella "
                                 "schermata di compilazione. Il documento può essere aperto, "
                                 "modificato e stampato con un programma di videoscrittura."),
                  QStringLiteral("Esporta e stampa"))
{}

void TfrmCreaRTF::btnStampaClick()
{
    // Under any other mode word the button does nothing and the dialog stays open.
    if (modeWord() != QLatin1String("giornale"))
        return;
    exportPage();
    // The dialog is accepted even when exportPage stopped at a refusal, a cancelled confirmation
    // or a write failure.
    accept();
}

void TfrmCreaRTF::exportPage()
{
    Record page(Layouts::journal());
    QString position;
    // editorPage fills the record and position from the editor. When it returns false, nothing is
    // asked or written.
    if (!JournalSheets::editorPage(this, &page, &position))
        return;
    if (!Modal::confirm(this, JournalRtf::confirmMessage()))
        return;
    QString path;
    if (!JournalRtf::write(page, &path)) {
        Modal::plain(this, JournalRtf::failureMessage());
        return;
    }
    if (Modal::confirm(this, JournalRtf::doneMessage()))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void TfrmCreaRTF::open(QWidget *owner)
{
    std::unique_ptr<TfrmCreaRTF> screen(new TfrmCreaRTF(owner));
    screen->setModeWord(QStringLiteral("giornale"));
    Modal::execModal(screen.get());
}

// The journal area as the user walks it: a typical day from the menu to a saved page with an
// attachment, the menu, the creation of a journal, and the help of the four screens.
#include "archive/ui/AllegaCartella.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/PictureButton.h"
#include "journal/ui/ApriGiornale.h"
#include "journal/ui/CreaGiornale.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/MenuGiornale.h"

#include "Fixtures.h"
#include "JournalScreensTest.h"
#include "ScreenFixtures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using Fixtures::click;

namespace {

// Information message expected after a journal archive is created; it is compared whole, so its
// "\r\n\r\n" break must match the screen's text exactly.
const QString kCreated =
    QStringLiteral("Il file di archivio relativo al nuovo Cantilog è stato creato con successo.\r\n\r\n"
                   "E' ora possibile visualizzarlo nell'elenco dei Cantilog esistenti.");

} // namespace

// Uses the screens, the journal folder and the recording dialogs inherited from
// JournalScreensTest; each slot below starts from what that fixture prepares, and typicalDay
// depends on the order of its own steps.
class TestJournalAreaScreens : public JournalScreensTest {
    Q_OBJECT

private slots:
    void typicalDay();
    void menuLeadsByItsModeWord_data();
    void menuLeadsByItsModeWord();
    void creationWarnsAndStaysOpen_data();
    void creationWarnsAndStaysOpen();
    void creationDiscardsReservedKeys();
    void creationCancel();
    void helpOfTheFourScreens();
};

// Create a journal, open it from the chooser, compile and save a page, "Nuovo", save a second
// page, browse, attach a file and open it.
void TestJournalAreaScreens::typicalDay()
{
    // The editor is checked before any screen is shown, so the ready message is its state on
    // construction, not something a later step leaves behind.
    QCOMPARE(m_editor->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    m_start->show();
    // Reached from the start screen, the menu's memory label holds "avvio", the mode word it will
    // go back to.
    AreaScreen::switchTo(m_menu, m_start);
    QCOMPARE(m_menu->lblMemory->text(), QStringLiteral("avvio"));
    click(m_menu->btnCrea);
    QVERIFY(m_create->isVisible());
    QVERIFY(!m_menu->isVisible());

    QVERIFY(m_create->txtFile->text().isEmpty());
    // The typed name has blanks on both sides, yet the archive found below is "Via Roma 12.cnt",
    // so creation trims the name and appends ".cnt".
    QTest::keyClicks(m_create->txtFile, QStringLiteral("  Via Roma 12 "));
    click(m_create->btnApplica);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    QCOMPARE(m_dialogs->lastMessage(), kCreated);
    // After success, creation closes and returns to the start screen, not to the menu.
    QVERIFY(!m_create->isVisible());
    QVERIFY(m_start->isVisible());
    const QString archive = m_folder->file(QStringLiteral("Via Roma 12.cnt"));
    QVERIFY(QFileInfo(archive).isFile());
    // A new archive holds no pages, so its size is 0.
    QCOMPARE(QFileInfo(archive).size(), 0);

    AreaScreen::switchTo(m_menu, m_start);
    click(m_menu->btnCompila);
    QVERIFY(m_chooser->isVisible());
    QCOMPARE(m_chooser->lstFiles->count(), 1);
    // The count label reads the number of listed archives, here 1 for the single file just
    // created.
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 1 Cantilog."));
    m_chooser->lstFiles->setCurrentRow(0);
    click(m_chooser->btnApri);
    QVERIFY(m_editor->isVisible());
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral("Via Roma 12"));
    QCOMPARE(m_editor->lblFile->text(), archive);
    // The date field starts at today and the position label is empty, which marks a page not yet
    // stored.
    QCOMPARE(m_editor->txtData->text(), kToday);
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QCOMPARE(m_editor->focusWidget(), m_editor->txtMeteo);

    // The values it sets outlive "Nuovo" below, as the number "7" and the responsible name kept
    // after it show; the remaining fields are the page's own and are cleared.
    fillJournalLevel();
    QTest::keyClicks(m_editor->txtMeteo, QStringLiteral("Sereno"));
    m_editor->txtNatura->setText(QStringLiteral("Argilla"));
    m_editor->txtTotale->setText(QStringLiteral("4"));
    // The newline typed as "\n" is stored as "\r\n" (checked just below) and comes back as "\n"
    // when the page is loaded again further down.
    m_editor->txtAnnotazioni->setPlainText(QStringLiteral("Getto del solaio.\nControllo armature."));
    m_editor->txtOperai->setPlainText(QStringLiteral("Muratore Rossi Mario"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    // The archive grows from 0 to 12179 bytes with its first page; pages after that are counted
    // with pagesIn instead.
    QCOMPARE(QFileInfo(archive).size(), 12179);
    QCOMPARE(storedPage(archive, 1).value(journalField("Annotazioni")),
             QStringLiteral("Getto del solaio.\r\nControllo armature."));

    // "Nuovo" clears only the page fields, keeps the date and the journal-level values, empties
    // the position and puts focus back on the weather field.
    click(m_editor->cmdNuovo);
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QCOMPARE(m_editor->txtData->text(), kToday);
    QCOMPARE(m_editor->txtNumero->text(), QStringLiteral("7"));
    QCOMPARE(m_editor->txtResponsabile->text(), QStringLiteral("Arch. Conti"));
    QVERIFY(m_editor->txtMeteo->text().isEmpty());
    QVERIFY(m_editor->txtNatura->text().isEmpty());
    QVERIFY(m_editor->txtTotale->text().isEmpty());
    QVERIFY(m_editor->txtAnnotazioni->toPlainText().isEmpty());
    QVERIFY(m_editor->txtOperai->toPlainText().isEmpty());
    QCOMPARE(m_editor->focusWidget(), m_editor->txtMeteo);
    m_editor->txtMeteo->setText(QStringLiteral("Pioggia"));
    // A page with no position is appended again, taking position 2, and the archive now counts two
    // pages.
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(pagesIn(archive), 2);

    // First, forward, back and last move one page at a time and reload the fields from the
    // archive, as the weather and notes of page 1 show.
    click(m_editor->cmdPrimo);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Sereno"));
    QCOMPARE(m_editor->txtAnnotazioni->toPlainText(), QStringLiteral("Getto del solaio.\nControllo armature."));
    click(m_editor->cmdAvanti);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Pioggia"));
    click(m_editor->cmdIndietro);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    click(m_editor->cmdUltimo);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));

    // The source lives in its own temporary folder outside the journal folder, so a file found
    // later under Documenti_Allegati can only be a copy.
    QTemporaryDir documents;
    const QString source = makeFile(documents.path(), QStringLiteral("Verbale di consegna.pdf"), "%PDF-1.4 verbale");
    // Both queues are filled before the click: the file dialog takes its answer from fileNames,
    // and the modal attachment screen is handed to the first driver in modalDrivers.
    m_dialogs->fileNames.enqueue(source);
    QString openedUrl;
    // A QVERIFY or QCOMPARE that fails inside the lambda returns from the lambda only; the failure
    // is still recorded, and the steps after the click then check what came out.
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->modeWord(), QStringLiteral("giornale"));
        // Open stays disabled while the slot has no file name and is enabled once browsing fills
        // it.
        QVERIFY(!screen->btnApri01->isEnabled());
        click(screen->btnSfoglia01);
        // The slot shows only the file name of the chosen source, not its folder.
        QCOMPARE(screen->txtFile01->text(), QStringLiteral("Verbale di consegna.pdf"));
        QVERIFY(screen->btnApri01->isEnabled());
        click(screen->btnApri01);
        // The open request is recorded as a URL; it is compared below with the encoded URL of the
        // copy in the attachments folder.
        openedUrl = m_dialogs->texts(QStringLiteral("open")).value(0);
        // The blanks around the description are trimmed on apply, as the editor's slot shows
        // afterwards.
        screen->txtDesc01->setText(QStringLiteral(" Verbale firmato "));
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    // The modal record holds the class name of the screen that was opened.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{"TfrmAllegaCartella"});
    QCOMPARE(m_dialogs->texts(QStringLiteral("file")), QStringList{"Selezionare il file da allegare:"});
    // The copy sits under Documenti_Allegati inside the journal folder, with the content of the
    // source byte for byte.
    const QString attached = m_folder->file(QStringLiteral("Documenti_Allegati/Verbale di consegna.pdf"));
    QCOMPARE(m_folder->read(QStringLiteral("Documenti_Allegati/Verbale di consegna.pdf")),
             QByteArray("%PDF-1.4 verbale"));
    QCOMPARE(openedUrl, QUrl::fromLocalFile(attached).toString(QUrl::FullyEncoded));
    // After "Applica e chiudi" the editor's slot 1 holds the name and the trimmed description, but
    // nothing reaches the archive until the page is saved.
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("Verbale di consegna.pdf"));
    QCOMPARE(m_editor->browse->attachments().desc(1)->text(), QStringLiteral("Verbale firmato"));

    // The page now has position 2, so saving overwrites it in place (kOverwritten) and the page
    // count stays 2.
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    QCOMPARE(pagesIn(archive), 2);
    const Record second = storedPage(archive, 2);
    QCOMPARE(second.value(journalField("File01")), QStringLiteral("Verbale di consegna.pdf"));
    QCOMPARE(second.value(journalField("Desc01")), QStringLiteral("Verbale firmato"));
    QCOMPARE(second.value(journalField("Meteo")), QStringLiteral("Pioggia"));
    // Only page 2 takes the attachment; page 1's file slot stays empty.
    QVERIFY(storedPage(archive, 1).value(journalField("File01")).isEmpty());

    // Leaving the editor goes back to the start screen.
    click(m_editor->cmdEsci);
    QVERIFY(!m_editor->isVisible());
    QVERIFY(m_start->isVisible());
}

// Each row pairs the object name of a menu button with the objectName of the top-level screen
// expected next; an empty name stands for closing the menu window.
void TestJournalAreaScreens::menuLeadsByItsModeWord_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next");
    QTest::newRow("crea") << "btnCrea"
                          << "frmCreaGiornale";
    QTest::newRow("compila") << "btnCompila"
                             << "frmApriGiornale";
    QTest::newRow("exit") << "imgEsci"
                          << "frmAvvio";
    QTest::newRow("window closed") << ""
                                   << "frmAvvio";
}

void TestJournalAreaScreens::menuLeadsByItsModeWord()
{
    QFETCH(QString, button);
    QFETCH(QString, next);
    AreaScreen::switchTo(m_menu, m_start);
    // Closing the window leads to the start screen just as the exit picture does.
    if (button.isEmpty())
        m_menu->close();
    else
        click(m_menu->findChild<QAbstractButton *>(button));
    QVERIFY(!m_menu->isVisible());
    // The next screen is found among all top-level widgets by objectName and visibility, so this
    // works for every row without naming the screen's class.
    const QList<QWidget *> screens = QApplication::topLevelWidgets();
    const auto shown = std::find_if(screens.begin(), screens.end(),
                                    [&](QWidget *w) { return w->objectName() == next && w->isVisible(); });
    QVERIFY(shown != screens.end());
}

// Each row gives an archive to put in the folder first, the name to type and the start of the
// warning that must appear.
void TestJournalAreaScreens::creationWarnsAndStaysOpen_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("blank name")
        << ""
        << "   "
        << "Attenzione: per creare il nuovo archivio è necessario indicare il nome del nuovo Cantilog.";
    // "SCUOLA" clashes with "Scuola.cnt", so the duplicate check ignores case.
    QTest::newRow("used in other capitals")
        << "Scuola.cnt"
        << "SCUOLA"
        << "Attenzione: il nome del Cantilog indicato è già stato utilizzato in precedenza.\r\n\r\nInserire un "
           "nome diverso oppure, se si desidera visualizzare un Cantilog già creato, premere il pulsante Compila "
           "Cantilog esistente.";
    // A name with a path separator, or one made only of dots, is refused as invalid rather than
    // producing a file elsewhere or without a name.
    QTest::newRow("pasted separator") << ""
                                      << "../Scuola"
                                      << "Attenzione: il nome del Cantilog indicato non è valido.";
    QTest::newRow("only dots") << ""
                               << "..."
                               << "Attenzione: il nome del Cantilog indicato non è valido.";
}

void TestJournalAreaScreens::creationWarnsAndStaysOpen()
{
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    if (!existing.isEmpty())
        m_folder->write(existing, "x");
    // The listing is taken before the attempt, so the last check proves that no file or folder was
    // created.
    const QStringList before = QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    AreaScreen::switchTo(m_create, m_start);
    FieldInput::show(m_create->txtFile, typed); // past the field's rule: the name check still holds
    click(m_create->btnApplica);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    // Only the start is compared because the message may go on; QVERIFY2 prints the real message
    // if it fails.
    QVERIFY2(m_dialogs->lastMessage().startsWith(warning), qPrintable(m_dialogs->lastMessage()));
    QVERIFY(m_create->isVisible());
    // The refused name stays in the field and focus returns to it, so the user can correct it.
    QCOMPARE(m_create->txtFile->text(), typed);
    QCOMPARE(m_create->focusWidget(), m_create->txtFile);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestJournalAreaScreens::creationDiscardsReservedKeys()
{
    AreaScreen::switchTo(m_create, m_start);
    QTest::keyClicks(m_create->txtFile, QStringLiteral("A?b:c|d*e/f\\g<h>\"i"));
    // Of the six non-ASCII characters only "è" gets through the field's key filter.
    for (const QChar c : QStringLiteral("°çÇñÑè"))
        QTest::sendKeyEvent(QTest::Click, m_create->txtFile, Qt::Key_unknown, c, Qt::NoModifier);
    QCOMPARE(m_create->txtFile->text(), QStringLiteral("Abc|defghiè"));

    // Dead keys and input methods deliver the composed character as a commit string.
    for (const QString &composed : {QStringLiteral("ñ"), QStringLiteral("Ç"), QStringLiteral("ò°?")}) {
        QInputMethodEvent commit;
        commit.setCommitString(composed);
        QApplication::sendEvent(m_create->txtFile, &commit);
    }
    // Commit strings follow the same rule: "ñ" and "Ç" are dropped, and of "ò°?" only "ò" remains.
    QCOMPARE(m_create->txtFile->text(), QStringLiteral("Abc|defghièò"));
}

void TestJournalAreaScreens::creationCancel()
{
    AreaScreen::switchTo(m_create, m_start);
    m_create->txtFile->setText(QStringLiteral("Ponte"));
    // Cancelling closes creation even with a name typed, goes back to the start screen and leaves
    // the folder empty.
    click(m_create->btnAnnulla);
    QVERIFY(!m_create->isVisible());
    QVERIFY(m_start->isVisible());
    QVERIFY(QDir(m_folder->path()).isEmpty());
}

void TestJournalAreaScreens::helpOfTheFourScreens()
{
    // One driver is queued for each help screen; they are used in the order of the four clicks and
    // append to the captured lists.
    QStringList titles, starts;
    for (int i = 0; i < 4; ++i)
        m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
            auto *help = qobject_cast<TfrmGuida *>(dialog);
            QVERIFY(help);
            titles << help->lblTitolo->text();
            // section(u'\n', 0, 0) keeps the first line of the help text only.
            starts << help->txtGuida->toPlainText().section(u'\n', 0, 0);
        });
    click(m_menu->imgGuida);
    click(m_create->imgGuida);
    click(m_chooser->imgGuida);
    click(m_editor->cmdGuida);
    // All four screens show the same help: one title and one first line, four times.
    QCOMPARE(titles, QStringList(4, QStringLiteral("Gestione Cantilog.")));
    QCOMPARE(starts,
             QStringList(4,
                         QStringLiteral(
                             "L'ambiente per la gestione dei Cantilog si compone di due applicazioni: la prima "
                             "consente di creare un "
                             "nuovo Cantilog, mentre la seconda è progettata per compilare un Cantilog esistente.")));
}

// QTEST_MAIN builds the QApplication and runs the private slots; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestJournalAreaScreens)
#include "test_journal_area_screens.moc"

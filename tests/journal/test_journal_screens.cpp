// The journal screens as the user drives them: the area menu, creation, the chooser, the page
// editor and the attachment screen.
#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/ui/AllegaCartella.h"
#include "archive/ui/BrowseEdit.h"
#include "archive/ui/ResultList.h"
#include "foundation/Formats.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"
#include "foundation/ui/ButtonKeys.h"
#include "foundation/ui/Calendario.h"
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/Guida.h"
#include "journal/JournalPrint.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"
#include "journal/ui/ApriGiornale.h"
#include "journal/ui/CreaGiornale.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/MenuGiornale.h"
#include "journal/ui/VerificaGiornale.h"
#include "shell/ui/Screens.h"

#include "Fixtures.h"
#include "ScreenFixtures.h"
#include "ScriptedDialogs.h"
#include "StandInEditor.h"
#include "TestFolder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Drives the four journal screens (menu, creation, chooser and page editor) and the attachment
// screen with real clicks and key presses. It checks what each step leaves on screen, in the
// recorded dialogs and in the files of a temporary folder. The screens are created once in
// initTestCase and assigned to the global screen pointers, so their field values carry from one
// test to the next. m_folder and m_dialogs are remade for every test. ScriptedDialogs stands in
// for message boxes, the file chooser and modal dialogs: a test queues answers, file names and
// driver functions before the click, then reads back the texts shown. Pages are built with page()
// and written or read through ArchiveFile, bypassing the screens.
const QString kToday = QStringLiteral("15/03/2024");
// Shown after Save on a page with no position: the page has been appended.
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// Shown after Save on a page loaded from the archive, which is rewritten at its position.
const QString kOverwritten =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// Shown as information when the creation screen has made the new, empty archive file.
const QString kCreated =
    QStringLiteral("Il file di archivio relativo al nuovo Cantilog è stato creato con successo.\r\n\r\n"
                   "E' ora possibile visualizzarlo nell'elenco dei Cantilog esistenti.");
// Given by both Apri and Elimina when the chooser lists no journal.
const QString kListEmpty = QStringLiteral("Attenzione: l'elenco non contiene nessun Cantilog.");
// Expected when the archive file cannot be reached: a plain message on Save, an error when
// browsing.
const QString kAccess =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
// The confirmation asked when a file of the chosen attachment's name is already in
// Documenti_Allegati.
const QString kOverwriteQuestion =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
                   "Si vuole sovrascrivere il file esistente?");

// Fails the test if the button is missing or disabled, so a press on a disabled button cannot pass
// unnoticed. Otherwise it sends a real left-button click, which fires the button's clicked
// handlers.
void click(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Writes bytes to dir/name and returns the path. If the file cannot be opened, the path is still
// returned, and its absence shows up in later checks.
QString makeFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir + u'/' + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// A journal record with Numero, Data, Committente, Impresa, Oggetto, Direttore and Meteo set,
// enough for the editor's mandatory checks; every other field stays empty.
Record page(const QString &numero, const QString &data, const QString &meteo)
{
    Record r(Layouts::journal());
    Fixtures::setField(r, u"Numero", numero);
    Fixtures::setField(r, u"Data", data);
    Fixtures::setField(r, u"Committente", QStringLiteral("Comune di Lucca"));
    Fixtures::setField(r, u"Impresa", QStringLiteral("Edil Toscana srl"));
    Fixtures::setField(r, u"Oggetto", QStringLiteral("Scuola media"));
    Fixtures::setField(r, u"Direttore", QStringLiteral("Ing. Neri"));
    Fixtures::setField(r, u"Meteo", meteo);
    return r;
}

// Appends each encoded page through ArchiveFile, using the journal layout's record size. Each
// append must return a positive value, or the test fails.
void appendPages(const QString &path, const QList<Record> &pages)
{
    ArchiveFile file(path, Layouts::journal().recordSize());
    QVERIFY(file.open());
    for (const Record &r : pages)
        QVERIFY(file.append(r.encode()) > 0);
}

// Reads the page at a 1-based position, as the tests use it, and decodes it. If the file cannot be
// opened or read, an empty journal record comes back, so the caller's check fails on the value
// rather than on a crash.
Record storedPage(const QString &path, qint64 position)
{
    ArchiveFile file(path, Layouts::journal().recordSize());
    QByteArray bytes;
    if (!file.open() || !file.read(position, &bytes))
        return Record(Layouts::journal());
    return Record::decode(Layouts::journal(), bytes.constData());
}

// Counts whole records: one page gives the 12179 bytes typicalDay expects, hence 1, and a partial
// tail is not counted.
qint64 pagesIn(const QString &path) { return QFileInfo(path).size() / Layouts::journal().recordSize(); }

} // namespace

// The slots follow the screens in turn: menu and creation, chooser, page editor, then the
// attachment screen.
class TestJournalScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void typicalDay();

    void menuLeadsByItsModeWord_data();
    void menuLeadsByItsModeWord();
    void creationWarnsAndStaysOpen_data();
    void creationWarnsAndStaysOpen();
    void creationDiscardsReservedKeys();
    void creationCancel();

    void chooserWithNoJournalWarns();
    void chooserWithoutSelectionWarns();
    void chooserShowsNothingSelectedOnFocus_data();
    void chooserShowsNothingSelectedOnFocus();
    void chooserCountKeptWhenNothingListedOnOpening();
    void chooserDeleteAsksAndRefreshes();
    void chooserDeleteFailureIsAnError();
    void chooserNameWithDots();
    void chooserCancelReturnsToStart();
    void chooserOpensTheListedFileItself();
    void chooserRowOpensByEnter();

    void editorOpensOnTheLastPage();
    void editorOpensAnEmptyJournalOnANewPage();
    void editorOpensSilentlyOnANewPageWhenTheArchiveFails();
    void saveChecksMandatoryFieldsInOrder();
    void saveWithOnlyTheManagerEmpty();
    void saveFailureIsAPlainMessage();
    void saveCutsAnnotationsAt3000Bytes();
    void aPastedNulInAMemoIsStoredAsABlank();
    void saveTellsWhenThePageNeedsAContinuationSheet();
    void saveOverwritesALoadedPage();
    void saveOverASealedPageAsksFirst_data();
    void saveOverASealedPageAsksFirst();
    void chooserVerifiesTheSelectedJournal();
    void unchangedMemosSaveTheSameBytes_data();
    void unchangedMemosSaveTheSameBytes();
    void duplicate();
    void enterOrder_data();
    void enterOrder();
    void dateField();
    void hints_data();
    void hints();
    void helpOfTheFourScreens();
    void maxLengths();

    void attachmentsShowTheEditorSlots();
    void attachmentsOverwriteQuestion_data();
    void attachmentsOverwriteQuestion();
    void attachmentsSameFileInTwoSlots();
    void attachmentsCopyFailureKeepsTheOldName();
    void attachmentsNameTheRecordCannotKeepIsRefused();
    void attachmentsFreeAndApply();
    void attachmentsCancelLeavesTheEditor();
    void attachmentsLostWhenMovingBeforeSaving();
    void attachmentsWriteBackByCallerKey_data();
    void attachmentsWriteBackByCallerKey();
    void attachmentsTabOrder();
    // Last: it installs the program's application-wide button keys.
    void chooserPicturesByKeyboard();

private:
    // Opens a journal the way a user does. It shows the chooser, selects the one row whose text
    // matches, and presses Apri. The file must already be in m_folder so that the chooser lists
    // it.
    void openJournal(const QString &item);
    // Fills the journal-level fields except the date, which the editor sets to today on a new
    // page. Meteo and the other page fields are left as they are.
    void fillJournalLevel();

    // Made in init and dropped in cleanup, so each test starts with its own empty folder.
    std::unique_ptr<TestFolder> m_folder;
    // Also remade per test, so queued answers and recorded messages never carry over from one test
    // to the next.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QWidget *m_start = nullptr;
    // These screens are created once and kept across tests, so field values left by one test are
    // still there in the next; editorOpensAnEmptyJournalOnANewPage relies on this.
    TfrmMenuGiornale *m_menu = nullptr;
    TfrmCreaGiornale *m_create = nullptr;
    TfrmApriGiornale *m_chooser = nullptr;
    TfrmGiornale *m_editor = nullptr;
};

void TestJournalScreens::initTestCase()
{
    // Fixes the program's today at 15/03/2024, the kToday the editor puts into the date field of a
    // new page.
    Formats::setToday(QDate(2024, 3, 15));
    // The start screen is only where the journal area returns to.
    m_start = new QWidget;
    m_start->setObjectName(QStringLiteral("frmAvvio"));
    Areas::start.set(m_start);
    // Each screen is also assigned to its global pointer, so code that goes through those globals
    // reaches the same instances the tests drive.
    frmMenuGiornale = m_menu = new TfrmMenuGiornale;
    frmCreaGiornale = m_create = new TfrmCreaGiornale;
    frmApriGiornale = m_chooser = new TfrmApriGiornale;
    frmGiornale = m_editor = new TfrmGiornale;
    // Object names let menuLeadsByItsModeWord find the shown screen among the top-level widgets.
    const std::pair<QWidget *, const char *> screens[] = {{m_menu, "frmMenuGiornale"},
                                                          {m_create, "frmCreaGiornale"},
                                                          {m_chooser, "frmApriGiornale"},
                                                          {m_editor, "frmGiornale"}};
    for (const auto &[screen, name] : screens)
        screen->setObjectName(QLatin1String(name));
}

void TestJournalScreens::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestJournalScreens::cleanup()
{
    // Every window is hidden before the dialogs and folder are dropped, so no screen stays open
    // into the next test.
    QVERIFY(Fixtures::hideAllWindows());
    m_dialogs.reset();
    m_folder.reset();
}

void TestJournalScreens::cleanupTestCase()
{
    // Deletes the five widgets made in initTestCase.
    for (QWidget *w : {static_cast<QWidget *>(m_editor), static_cast<QWidget *>(m_chooser),
                       static_cast<QWidget *>(m_create), static_cast<QWidget *>(m_menu), m_start}) {
        delete w;
    }
}

void TestJournalScreens::openJournal(const QString &item)
{
    AreaScreen::switchTo(m_chooser, m_start);
    const auto found = m_chooser->lstFiles->findItems(item, Qt::MatchExactly);
    // Exactly one listed row must match the item text.
    QCOMPARE(found.size(), 1);
    m_chooser->lstFiles->setCurrentItem(found.first());
    click(m_chooser->btnApri);
    // Apri hands over to the editor: the editor is shown and the chooser is hidden.
    QVERIFY(m_editor->isVisible());
    QVERIFY(!m_chooser->isVisible());
}

void TestJournalScreens::fillJournalLevel()
{
    m_editor->txtNumero->setText(QStringLiteral("7"));
    m_editor->txtCommittente->setText(QStringLiteral("Comune di Lucca"));
    m_editor->txtImpresa->setText(QStringLiteral("Edil Toscana srl"));
    m_editor->txtOggetto->setText(QStringLiteral("Ampliamento scuola media"));
    m_editor->txtDirettore->setText(QStringLiteral("Ing. Neri"));
    m_editor->txtResponsabile->setText(QStringLiteral("Arch. Conti"));
}

// Create a journal, open it from the chooser, compile and save a page, "Nuovo", save a second
// page, browse, attach a file and open it.
void TestJournalScreens::typicalDay()
{
    // Before any screen has been shown, the status line already holds the new-page text.
    QCOMPARE(m_editor->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    m_start->show();
    AreaScreen::switchTo(m_menu, m_start);
    // After coming from the start screen, the menu's memory label reads "avvio".
    QCOMPARE(m_menu->lblMemory->text(), QStringLiteral("avvio"));
    click(m_menu->btnCrea);
    QVERIFY(m_create->isVisible());
    QVERIFY(!m_menu->isVisible());

    QVERIFY(m_create->txtFile->text().isEmpty());
    // Typed with real key presses. The blanks around the name are dropped, so the archive is
    // created as "Via Roma 12.cnt" and is empty.
    QTest::keyClicks(m_create->txtFile, QStringLiteral("  Via Roma 12 "));
    click(m_create->btnApplica);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    QCOMPARE(m_dialogs->lastMessage(), kCreated);
    QVERIFY(!m_create->isVisible());
    // After creation the area goes back to the start screen, not to the menu.
    QVERIFY(m_start->isVisible());
    const QString archive = m_folder->file(QStringLiteral("Via Roma 12.cnt"));
    QVERIFY(QFileInfo(archive).isFile());
    QCOMPARE(QFileInfo(archive).size(), 0);

    AreaScreen::switchTo(m_menu, m_start);
    click(m_menu->btnCompila);
    QVERIFY(m_chooser->isVisible());
    QCOMPARE(m_chooser->lstFiles->count(), 1);
    // The chooser lists the one new journal and counts it in its label.
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 1 Cantilog."));
    m_chooser->lstFiles->setCurrentRow(0);
    click(m_chooser->btnApri);
    QVERIFY(m_editor->isVisible());
    // The name label drops the .cnt extension, and the file label holds the full path.
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral("Via Roma 12"));
    QCOMPARE(m_editor->lblFile->text(), archive);
    // A new page gets today's date and no position, and the focus goes to txtMeteo.
    QCOMPARE(m_editor->txtData->text(), kToday);
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QCOMPARE(m_editor->focusWidget(), m_editor->txtMeteo);

    fillJournalLevel();
    QTest::keyClicks(m_editor->txtMeteo, QStringLiteral("Sereno"));
    m_editor->txtNatura->setText(QStringLiteral("Argilla"));
    m_editor->txtTotale->setText(QStringLiteral("4"));
    m_editor->txtAnnotazioni->setPlainText(QStringLiteral("Getto del solaio.\nControllo armature."));
    m_editor->txtOperai->setPlainText(QStringLiteral("Muratore Rossi Mario"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    // One page makes the file 12179 bytes, and the LF typed in the annotations is stored as CR LF.
    QCOMPARE(QFileInfo(archive).size(), 12179);
    QCOMPARE(storedPage(archive, 1).value(journalField("Annotazioni")),
             QStringLiteral("Getto del solaio.\r\nControllo armature."));

    // Nuovo keeps the journal-level fields such as Numero and Responsabile, resets the date to
    // today, and clears every page field.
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
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    // The second save appends again, since a page made by Nuovo has no position.
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(pagesIn(archive), 2);

    // Primo, Avanti, Indietro and Ultimo move by position, and the annotations come back with LF.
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

    QTemporaryDir documents;
    const QString source = makeFile(documents.path(), QStringLiteral("Verbale di consegna.pdf"), "%PDF-1.4 verbale");
    // The queued file name answers Sfoglia's file chooser. The queued driver runs inside the
    // attachment screen while cmdFile holds it open as a modal dialog.
    m_dialogs->fileNames.enqueue(source);
    QString openedUrl;
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->modeWord(), QStringLiteral("giornale"));
        // Apri stays disabled until the slot has a file name. Sfoglia copies the file into
        // Documenti_Allegati and shows only its name.
        QVERIFY(!screen->btnApri01->isEnabled());
        click(screen->btnSfoglia01);
        QCOMPARE(screen->txtFile01->text(), QStringLiteral("Verbale di consegna.pdf"));
        QVERIFY(screen->btnApri01->isEnabled());
        click(screen->btnApri01);
        openedUrl = m_dialogs->texts(QStringLiteral("open")).value(0);
        // The blanks around the description are trimmed when the screen is applied.
        screen->txtDesc01->setText(QStringLiteral(" Verbale firmato "));
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    // One modal (the attachment screen) and one file question, with this prompt, were shown.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{"TfrmAllegaCartella"});
    QCOMPARE(m_dialogs->texts(QStringLiteral("file")), QStringList{"Selezionare il file da allegare:"});
    const QString attached = m_folder->file(QStringLiteral("Documenti_Allegati/Verbale di consegna.pdf"));
    QCOMPARE(m_folder->read(QStringLiteral("Documenti_Allegati/Verbale di consegna.pdf")),
             QByteArray("%PDF-1.4 verbale"));
    QCOMPARE(openedUrl, QUrl::fromLocalFile(attached).toString(QUrl::FullyEncoded));
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("Verbale di consegna.pdf"));
    QCOMPARE(m_editor->browse->attachments().desc(1)->text(), QStringLiteral("Verbale firmato"));

    // Attachments reach the archive only through Save. Page 2 gets File01 and Desc01 and keeps its
    // weather, and page 1 stays without an attachment.
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    QCOMPARE(pagesIn(archive), 2);
    const Record second = storedPage(archive, 2);
    QCOMPARE(second.value(journalField("File01")), QStringLiteral("Verbale di consegna.pdf"));
    QCOMPARE(second.value(journalField("Desc01")), QStringLiteral("Verbale firmato"));
    QCOMPARE(second.value(journalField("Meteo")), QStringLiteral("Pioggia"));
    QVERIFY(storedPage(archive, 1).value(journalField("File01")).isEmpty());

    // Esci hides the editor and goes back to the start screen.
    click(m_editor->cmdEsci);
    QVERIFY(!m_editor->isVisible());
    QVERIFY(m_start->isVisible());
}

void TestJournalScreens::menuLeadsByItsModeWord_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next");
    // Each row names the control pressed on the menu and the object name of the screen that must
    // be shown next.
    QTest::newRow("crea") << "btnCrea"
                          << "frmCreaGiornale";
    QTest::newRow("compila") << "btnCompila"
                             << "frmApriGiornale";
    QTest::newRow("exit") << "imgEsci"
                          << "frmAvvio";
    // An empty button name means the menu window is closed instead, which also leads back to the
    // start screen.
    QTest::newRow("window closed") << ""
                                   << "frmAvvio";
}

void TestJournalScreens::menuLeadsByItsModeWord()
{
    QFETCH(QString, button);
    QFETCH(QString, next);
    AreaScreen::switchTo(m_menu, m_start);
    if (button.isEmpty())
        m_menu->close();
    else
        click(m_menu->findChild<QAbstractButton *>(button));
    QVERIFY(!m_menu->isVisible());
    const QList<QWidget *> screens = QApplication::topLevelWidgets();
    // The test looks for a visible top-level widget with the expected object name; the menu itself
    // must already be hidden.
    const auto shown = std::find_if(screens.begin(), screens.end(),
                                    [&](QWidget *w) { return w->objectName() == next && w->isVisible(); });
    QVERIFY(shown != screens.end());
}

void TestJournalScreens::creationWarnsAndStaysOpen_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("blank name")
        << ""
        << "   "
        << "Attenzione: per creare il nuovo archivio è necessario indicare il nome del nuovo Cantilog.";
    // An existing Scuola.cnt blocks "SCUOLA": names are compared without regard to capitals.
    QTest::newRow("used in other capitals")
        << "Scuola.cnt"
        << "SCUOLA"
        << "Attenzione: il nome del Cantilog indicato è già stato utilizzato in precedenza.\r\n\r\nInserire un "
           "nome diverso oppure, se si desidera visualizzare un Cantilog già creato, premere il pulsante Compila "
           "Cantilog esistente.";
    // A name with a path separator, or made only of dots, is refused as invalid.
    QTest::newRow("pasted separator") << ""
                                      << "../Scuola"
                                      << "Attenzione: il nome del Cantilog indicato non è valido.";
    QTest::newRow("only dots") << ""
                               << "..."
                               << "Attenzione: il nome del Cantilog indicato non è valido.";
}

void TestJournalScreens::creationWarnsAndStaysOpen()
{
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    if (!existing.isEmpty())
        m_folder->write(existing, "x");
    // The folder listing is taken first to prove that a refused name creates nothing.
    const QStringList before = QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    AreaScreen::switchTo(m_create, m_start);
    FieldInput::show(m_create->txtFile, typed); // past the field's rule: the name check still holds
    click(m_create->btnApplica);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QVERIFY2(m_dialogs->lastMessage().startsWith(warning), qPrintable(m_dialogs->lastMessage()));
    QVERIFY(m_create->isVisible());
    // After the warning, the screen stays open with the typed text kept and the focus back on the
    // name.
    QCOMPARE(m_create->txtFile->text(), typed);
    QCOMPARE(m_create->focusWidget(), m_create->txtFile);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestJournalScreens::creationDiscardsReservedKeys()
{
    AreaScreen::switchTo(m_create, m_start);
    // Typed key by key, "A?b:c|d*e/f\\g<h>\"i" leaves "Abc|defghi" in the field.
    QTest::keyClicks(m_create->txtFile, QStringLiteral("A?b:c|d*e/f\\g<h>\"i"));
    // These key events carry a character but no key code. Of °çÇñÑè only è is kept.
    for (const QChar c : QStringLiteral("°çÇñÑè"))
        QTest::sendKeyEvent(QTest::Click, m_create->txtFile, Qt::Key_unknown, c, Qt::NoModifier);
    QCOMPARE(m_create->txtFile->text(), QStringLiteral("Abc|defghiè"));

    // Dead keys and input methods deliver the composed character as a commit string.
    for (const QString &composed : {QStringLiteral("ñ"), QStringLiteral("Ç"), QStringLiteral("ò°?")}) {
        QInputMethodEvent commit;
        commit.setCommitString(composed);
        QApplication::sendEvent(m_create->txtFile, &commit);
    }
    // Commit strings are filtered character by character as well: ñ and Ç are dropped, and of
    // "ò°?" only ò is kept.
    QCOMPARE(m_create->txtFile->text(), QStringLiteral("Abc|defghièò"));
}

void TestJournalScreens::creationCancel()
{
    AreaScreen::switchTo(m_create, m_start);
    m_create->txtFile->setText(QStringLiteral("Ponte"));
    // Annulla leaves without creating anything: the start screen is back and the folder is still
    // empty.
    click(m_create->btnAnnulla);
    QVERIFY(!m_create->isVisible());
    QVERIFY(m_start->isVisible());
    QVERIFY(QDir(m_folder->path()).isEmpty());
}

void TestJournalScreens::chooserWithNoJournalWarns()
{
    AreaScreen::switchTo(m_chooser, m_start);
    QCOMPARE(m_chooser->lstFiles->count(), 0);
    // With no .cnt file listed, Apri and Elimina both warn with kListEmpty, and the chooser stays
    // open.
    click(m_chooser->btnApri);
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->messages(), (QStringList{kListEmpty, kListEmpty}));
    QCOMPARE(m_dialogs->texts(QStringLiteral("warning")).size(), 2);
    QVERIFY(m_chooser->isVisible());
}

void TestJournalScreens::chooserWithoutSelectionWarns()
{
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    // A journal is listed but no row is chosen. Each button gives its own warning, the delete
    // question is never asked, and the file stays.
    click(m_chooser->btnApri);
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->messages(),
             (QStringList{"Attenzione: selezionare dall'elenco il Cantilog prima di premere il pulsante Apri archivio.",
                          "Attenzione: selezionare dall'elenco il Cantilog da eliminare prima di premere il pulsante "
                          "del cestino."}));
    QVERIFY(m_dialogs->texts(QStringLiteral("confirmation")).isEmpty());
    QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("Uno.cnt"))));
}

void TestJournalScreens::chooserShowsNothingSelectedOnFocus_data()
{
    // The reasons cover the Tab key forward and backward, window activation, and focus set by
    // code.
    QTest::addColumn<int>("reason");
    QTest::newRow("Tab") << int(Qt::TabFocusReason);
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason);
    QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason);
    QTest::newRow("by the program") << int(Qt::OtherFocusReason);
}

// The view draws its current row like a selected one: the focus alone must not make one.
void TestJournalScreens::chooserShowsNothingSelectedOnFocus()
{
    QFETCH(int, reason);
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    m_folder->write(QStringLiteral("Due.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    QListWidget *list = m_chooser->lstFiles;
    QFocusEvent focusIn(QEvent::FocusIn, Qt::FocusReason(reason));
    QApplication::sendEvent(list, &focusIn);
    // Whatever the reason, focus makes no current row and selects nothing.
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    // The first arrow key selects the first row.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->selectedItems().size(), 1);
}

void TestJournalScreens::chooserCountKeptWhenNothingListedOnOpening()
{
    // Only .cnt files are listed, whatever the capitals of their extension; c.txt is left out.
    m_folder->write(QStringLiteral("b.cnt"), QByteArray());
    m_folder->write(QStringLiteral("A.CNT"), QByteArray());
    m_folder->write(QStringLiteral("c.txt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    QCOMPARE(m_chooser->lstFiles->count(), 2);
    QCOMPARE(m_chooser->lstFiles->item(0)->text(), QStringLiteral("A.CNT"));
    QCOMPARE(m_chooser->lstFiles->item(1)->text(), QStringLiteral("b.cnt"));
    // The rows are shown in the Courier New font.
    QCOMPARE(m_chooser->lstFiles->item(0)->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 2 Cantilog."));
    m_chooser->hide();

    // With both journals removed, reopening lists nothing, yet the count label keeps the 2 from
    // the last listing.
    QFile::remove(m_folder->file(QStringLiteral("b.cnt")));
    QFile::remove(m_folder->file(QStringLiteral("A.CNT")));
    AreaScreen::switchTo(m_chooser, m_start);
    QCOMPARE(m_chooser->lstFiles->count(), 0);
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 2 Cantilog."));
}

void TestJournalScreens::chooserDeleteAsksAndRefreshes()
{
    // A file the size of one page, filled with 'x'.
    m_folder->write(QStringLiteral("Solo.cnt"), QByteArray(12179, 'x'));
    AreaScreen::switchTo(m_chooser, m_start);
    m_chooser->lstFiles->setCurrentRow(0);

    // No leaves both the file and the list as they were.
    m_dialogs->confirmations.enqueue(false);
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("confirmation"));
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Si sta per eliminare il Cantilog selezionato. Si ricorda che il file eliminato non potrà "
                            "essere recuperato.\r\n\r\nSi conferma l'eliminazione dell'archivio?"));
    QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("Solo.cnt"))));
    QCOMPARE(m_chooser->lstFiles->count(), 1);

    // Yes deletes the file, reports success, reloads the list, and sets the count label to 0.
    m_dialogs->confirmations.enqueue(true);
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Il Cantilog è stato eliminato con successo."));
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("Solo.cnt"))));
    QCOMPARE(m_chooser->lstFiles->count(), 0);
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 0 Cantilog."));
    // The memory and folder labels keep their values after the deletion.
    QCOMPARE(m_chooser->lblMemory->text(), QStringLiteral("avvio"));
    QVERIFY(m_chooser->lblFile->text() == m_folder->path());
}

void TestJournalScreens::chooserDeleteFailureIsAnError()
{
    m_folder->write(QStringLiteral("Bloccato.cnt"), QByteArray());
    m_folder->write(QStringLiteral("Altro.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    m_chooser->lstFiles->setCurrentItem(
        m_chooser->lstFiles->findItems(QStringLiteral("Bloccato.cnt"), Qt::MatchExactly).first());
    // The entry turns into something a file deletion cannot remove.
    QVERIFY(QFile::remove(m_folder->file(QStringLiteral("Bloccato.cnt"))));
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Bloccato.cnt")));
    // One file inside makes the folder non-empty.
    m_folder->write(QStringLiteral("Bloccato.cnt/pagina"), "x");

    // The deletion fails with an error and no success message. The list is reloaded and shows only
    // Altro.cnt, since a folder named Bloccato.cnt is not listed.
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("error"));
    QVERIFY(m_dialogs->lastMessage().startsWith(QStringLiteral("Attenzione: il sistema non permette di eliminare")));
    QVERIFY(!m_dialogs->messages().contains(QStringLiteral("Il Cantilog è stato eliminato con successo.")));
    QCOMPARE(m_chooser->lstFiles->count(), 1);
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 1 Cantilog."));
}

void TestJournalScreens::chooserNameWithDots()
{
    m_folder->write(QStringLiteral("Via Roma v1.2.Cnt"), QByteArray());
    // Only the last extension is removed for the name label, and ".Cnt" counts whatever its
    // capitals.
    openJournal(QStringLiteral("Via Roma v1.2.Cnt"));
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral("Via Roma v1.2"));
    QCOMPARE(m_editor->lblFile->text(), m_folder->file(QStringLiteral("Via Roma v1.2.Cnt")));
}

void TestJournalScreens::chooserCancelReturnsToStart()
{
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    m_chooser->lstFiles->setCurrentRow(0);
    // Annulla returns to the start screen even with a row chosen, and the editor is not opened.
    click(m_chooser->btnAnnulla);
    QVERIFY(!m_chooser->isVisible());
    QVERIFY(m_start->isVisible());
    QVERIFY(!m_editor->isVisible());
}

// Enter on a row opens that journal (a double-click activates the row the same way).
void TestJournalScreens::chooserRowOpensByEnter()
{
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    m_folder->write(QStringLiteral("Due.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    QListWidget *list = m_chooser->lstFiles;
    // Focus given by Tab leaves no current row, so the first Down lands on row 0. Rows are in name
    // order, Due before Uno.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down); // the first row, "Due.cnt"
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // QTRY_VERIFY keeps running the event loop until the editor is visible or its timeout ends.
    QTRY_VERIFY(m_editor->isVisible());
    QVERIFY(!m_chooser->isVisible());
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral("Uno"));
    QVERIFY(m_dialogs->messages().isEmpty());
}

// Tab goes from the list through every picture in reading order; Enter presses the focused one;
// each picture says what it does.
void TestJournalScreens::chooserPicturesByKeyboard()
{
    // ButtonKeys::install acts on the whole application, and the test does not undo it.
    ButtonKeys::install(*qApp);
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    // Tab moves the focus only inside an active window, so the test waits until the chooser is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(m_chooser));
    m_chooser->lstFiles->setFocus(Qt::TabFocusReason);
    const QList<QWidget *> order = {m_chooser->btnApri,     m_chooser->btnFrontespizio, m_chooser->btnElimina,
                                    m_chooser->btnVerifica, m_chooser->btnAnnulla,      m_chooser->imgGuida};
    for (QWidget *expected : order) {
        // Each Tab press must land on the next picture of the list, and each picture must have a
        // tooltip.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
        QVERIFY2(!expected->toolTip().isEmpty(), qPrintable(expected->objectName()));
    }
    QCOMPARE(m_chooser->btnElimina->toolTip(), QStringLiteral("Elimina il Cantilog selezionato."));
    m_chooser->btnElimina->setFocus(Qt::TabFocusReason);
    // With nothing selected, Return on the focused Elimina gives its no-selection warning.
    QTest::keyClick(m_chooser->btnElimina, Qt::Key_Return); // nothing selected: its warning
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Attenzione: selezionare dall'elenco il Cantilog da eliminare prima di premere il "
                            "pulsante del cestino."));
    m_chooser->btnAnnulla->setFocus(Qt::TabFocusReason);
    // Keypad Enter presses Annulla as well, and the chooser closes back to the start screen.
    QTest::keyClick(m_chooser->btnAnnulla, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!m_chooser->isVisible());
    QVERIFY(m_start->isVisible());
}

void TestJournalScreens::chooserOpensTheListedFileItself()
{
    // A journal copied in from elsewhere whose name starts with a blank: opening it must not
    // create (and show) an empty journal of the name without the blank.
    appendPages(m_folder->file(QStringLiteral(" Spazio.cnt")), {page("4", "05/03/2024", "Grandine")});
    // The journal is opened by its listed name, with the leading blank.
    openJournal(QStringLiteral(" Spazio.cnt"));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Grandine"));
    // The name label keeps the leading blank, and no journal without it appears in the folder.
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral(" Spazio"));
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("Spazio.cnt"))));
    m_editor->hide();

    AreaScreen::switchTo(m_chooser, m_start);
    m_chooser->lstFiles->setCurrentRow(0);
    // Deletion uses the listed name with its blank as well: that file is gone and the list is
    // empty.
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Il Cantilog è stato eliminato con successo."));
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral(" Spazio.cnt"))));
    QCOMPARE(m_chooser->lstFiles->count(), 0);
}

void TestJournalScreens::editorOpensOnTheLastPage()
{
    const QString path = m_folder->file(QStringLiteral("Dodici.cnt"));
    QList<Record> pages;
    for (int i = 1; i <= 12; ++i)
        pages << page(QStringLiteral("3"), QStringLiteral("%1/02/2024").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Meteo %1").arg(i));
    appendPages(path, pages);
    openJournal(QStringLiteral("Dodici.cnt"));
    // Opening shows the last of the 12 pages, with the focus on txtMeteo and no message.
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("12"));
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Meteo 12"));
    QCOMPARE(m_editor->txtData->text(), QStringLiteral("12/02/2024"));
    QCOMPARE(m_editor->focusWidget(), m_editor->txtMeteo);
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestJournalScreens::editorOpensAnEmptyJournalOnANewPage()
{
    appendPages(m_folder->file(QStringLiteral("Pieno.cnt")), {page("9", "01/03/2024", "Nebbia")});
    m_folder->write(QStringLiteral("Vuoto.cnt"), QByteArray());
    // Pieno is opened first so that the screen holds its journal-level values when the empty Vuoto
    // is opened.
    openJournal(QStringLiteral("Pieno.cnt"));
    m_editor->hide();
    openJournal(QStringLiteral("Vuoto.cnt"));
    // An empty journal opens on a new page with today's date and an empty weather.
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QCOMPARE(m_editor->txtData->text(), kToday);
    QVERIFY(m_editor->txtMeteo->text().isEmpty());
    // The journal-level fields stay as the screen last had them.
    QCOMPARE(m_editor->txtNumero->text(), QStringLiteral("9"));
    QCOMPARE(m_editor->txtCommittente->text(), QStringLiteral("Comune di Lucca"));
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral("Vuoto"));
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestJournalScreens::editorOpensSilentlyOnANewPageWhenTheArchiveFails()
{
    // The file path points into a missing folder, and stale state is planted: position 4 and an
    // attachment name.
    m_editor->lblFile->setText(m_folder->file(QStringLiteral("manca/Cartella.cnt")));
    m_editor->lblPosizione->setText(QStringLiteral("4"));
    m_editor->browse->attachments().file(1)->setText(QStringLiteral("vecchio.pdf"));
    AreaScreen::switchTo(m_editor, m_start);
    // Showing the editor reports nothing, yet it resets to a new page: no position, no attachment,
    // and today's date.
    QVERIFY(m_dialogs->messages().isEmpty());
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QVERIFY(m_editor->browse->attachments().file(1)->text().isEmpty());
    QCOMPARE(m_editor->txtData->text(), kToday);
}

void TestJournalScreens::saveChecksMandatoryFieldsInOrder()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    const QString path = m_folder->file(QStringLiteral("Lavori.cnt"));
    openJournal(QStringLiteral("Lavori.cnt"));
    // All seven journal-level fields are emptied. The steps then name six of them, in the order
    // Save checks them.
    for (QLineEdit *e : {m_editor->txtNumero, m_editor->txtData, m_editor->txtCommittente, m_editor->txtImpresa,
                         m_editor->txtOggetto, m_editor->txtDirettore, m_editor->txtResponsabile})
        e->clear();
    struct Step {
        QLineEdit *field;
        const char *warning;
    };
    const Step steps[] = {
        {m_editor->txtNumero, "Attenzione: per salvare la scheda è necessario indicare il numero del Cantilog."},
        {m_editor->txtData, "Attenzione: per salvare la scheda è necessario indicare la data."},
        {m_editor->txtCommittente, "Attenzione: per salvare la scheda è necessario indicare il Committente."},
        {m_editor->txtImpresa,
         "Attenzione: per salvare la scheda è necessario indicare l'Impresa affidataria o esecutrice."},
        {m_editor->txtOggetto, "Attenzione: per salvare la scheda è necessario indicare l'oggetto dei lavori."},
        {m_editor->txtDirettore, "Attenzione: per salvare la scheda è necessario indicare il Direttore dei Lavori."},
    };
    for (const Step &step : steps) {
        m_dialogs->clear();
        // Focus starts on txtMeteo, so the focus check below proves that Save moved it to the
        // empty field.
        m_editor->txtMeteo->setFocus();
        click(m_editor->cmdSalva);
        // Each press shows only this step's warning, because Save stops at the first empty field.
        QCOMPARE(m_dialogs->messages(), QStringList{QString::fromUtf8(step.warning)});
        QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
        QCOMPARE(m_editor->focusWidget(), step.field);
        // A refused save leaves the file at its 0 bytes.
        QCOMPARE(QFileInfo(path).size(), 0);
        // Blanks alone do not fill a field.
        step.field->setText(QStringLiteral("  "));
        // A field holding only blanks gets the same warning as an empty one.
        click(m_editor->cmdSalva);
        QCOMPARE(m_dialogs->lastMessage(), QString::fromUtf8(step.warning));
        step.field->setText(QStringLiteral("x"));
    }
    m_dialogs->clear();
    // With the six fields filled and txtResponsabile still empty, one page is appended.
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->messages(), QStringList{kAppended});
    QCOMPARE(pagesIn(path), 1);
}

void TestJournalScreens::saveWithOnlyTheManagerEmpty()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    openJournal(QStringLiteral("Lavori.cnt"));
    fillJournalLevel();
    // Only txtResponsabile is empty; Save does not require it, and the director value is stored.
    m_editor->txtResponsabile->clear();
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->messages(), QStringList{kAppended});
    QCOMPARE(storedPage(m_folder->file(QStringLiteral("Lavori.cnt")), 1).value(journalField("Direttore")),
             QStringLiteral("Ing. Neri"));
}

void TestJournalScreens::saveFailureIsAPlainMessage()
{
    AreaScreen::switchTo(m_editor, m_start);
    // lblFile is set after the editor is shown, so the missing folder is met only by Save.
    m_editor->lblFile->setText(m_folder->file(QStringLiteral("manca/Lavori.cnt")));
    fillJournalLevel();
    click(m_editor->cmdSalva);
    // A failed save is a plain message, and the page gets no position.
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(), kAccess);
    QVERIFY(m_editor->lblPosizione->text().isEmpty());

    m_dialogs->clear();
    // Browsing to the last page reads the same missing file and shows the same text, but as an
    // error.
    click(m_editor->cmdUltimo);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("error"));
    QCOMPARE(m_dialogs->lastMessage(), kAccess);
}

void TestJournalScreens::saveCutsAnnotationsAt3000Bytes()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    const QString path = m_folder->file(QStringLiteral("Lavori.cnt"));
    openJournal(QStringLiteral("Lavori.cnt"));
    fillJournalLevel();
    QString typed;
    // Each typed line is three digits, 95 letters and an LF, 99 characters. The loop ends after 36
    // lines, at 3564 characters.
    for (int line = 0; typed.size() < 3500; ++line)
        typed += QStringLiteral("%1").arg(line, 3, 10, QLatin1Char('0')) + QString(95, QChar(u'a')) + u'\n';
    m_editor->txtAnnotazioni->setPlainText(typed); // 99 characters and one line break per line
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);

    // Stored with CR LF, so each line takes 100 bytes: 30 whole lines fill the 3000 bytes.
    QString expected;
    for (int line = 0; line < 30; ++line)
        expected +=
            QStringLiteral("%1").arg(line, 3, 10, QLatin1Char('0')) + QString(95, QChar(u'a')) + QStringLiteral("\r\n");
    const QByteArray raw = m_folder->read(QStringLiteral("Lavori.cnt"));
    // The field's offset inside the record equals its offset in the file, since the file holds
    // only this page.
    const int offset = Layouts::journal().offset(Layouts::journal().indexOf(u"Annotazioni"));
    QCOMPARE(raw.mid(offset, 3000), expected.toLatin1());
    // The byte after the 3000 is zero: nothing of the cut text ran past the field.
    QCOMPARE(raw.at(offset + 3000), '\0');
    QCOMPARE(m_editor->txtAnnotazioni->toPlainText(), typed); // the screen keeps what was typed
    click(m_editor->cmdPrimo);
    // Reloaded from the archive, the field shows the 30 stored lines with LF, not the typed text.
    QCOMPARE(m_editor->txtAnnotazioni->toPlainText(), Text::fromCrLf(expected));
}

// The status line says on Save that the page will print with continuation sheets, and keeps
// saying it over the background while that page is shown.
void TestJournalScreens::saveTellsWhenThePageNeedsAContinuationSheet()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    openJournal(QStringLiteral("Lavori.cnt"));
    fillJournalLevel();
    QStringList rows;
    for (int line = 1; line <= 40; ++line)
        rows.append(QStringLiteral("Riga %1").arg(line));
    m_editor->txtOperai->setPlainText(rows.join(u'\n'));
    const QString notice =
        QStringLiteral("Attenzione: la pagina si stamperà con un foglio di continuazione (operai e mezzi).");
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    QCOMPARE(m_editor->panInfo->text(), notice);
    QWidget *background = m_editor->canvas();
    // A move at (1010, 660) in the canvas's coordinates, sent directly to the canvas.
    QMouseEvent away(QEvent::MouseMove, QPointF(1010, 660), background->mapToGlobal(QPointF(1010, 660)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(background, &away);
    QCOMPARE(m_editor->panInfo->text(), notice);

    // Saved again with a text that fits: the status line no longer says it.
    m_editor->txtOperai->setPlainText(rows.mid(0, 10).join(u'\n'));
    // The page now has a position, so this save overwrites it, and the shorter text clears the
    // notice.
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    QVERIFY(m_editor->panInfo->text().isEmpty());
    m_editor->txtOperai->setPlainText(rows.join(u'\n'));
    click(m_editor->cmdSalva);
    // Lengthened again and saved, the notice comes back.
    QCOMPARE(m_editor->panInfo->text(), notice);
    // Another page shown: its background says nothing of the saved one.
    click(m_editor->cmdNuovo);
    // After Nuovo, the same move over the background leaves the status line empty.
    QApplication::sendEvent(background, &away);
    QVERIFY(m_editor->panInfo->text().isEmpty());
}

void TestJournalScreens::aPastedNulInAMemoIsStoredAsABlank()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    openJournal(QStringLiteral("Lavori.cnt"));
    fillJournalLevel();
    m_editor->txtOperai->setFocus();
    // The clipboard text has a NUL inside and an LF before the last name.
    QGuiApplication::clipboard()->setText(QStringLiteral("Rossi") + QChar(0) + QStringLiteral("Bianchi\nVerdi"));
    // Ctrl+V pastes through the memo's own handling of the clipboard.
    QTest::keyClick(m_editor->txtOperai, Qt::Key_V, Qt::ControlModifier);
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    click(m_editor->cmdPrimo);
    // After a reload the NUL reads as a blank, and the line break is kept.
    QCOMPARE(m_editor->txtOperai->toPlainText(), QStringLiteral("Rossi Bianchi\nVerdi"));
}

void TestJournalScreens::saveOverwritesALoadedPage()
{
    const QString path = m_folder->file(QStringLiteral("Sette.cnt"));
    QList<Record> pages;
    for (int i = 1; i <= 9; ++i)
        pages << page("1", "01/01/2024", QStringLiteral("Meteo %1").arg(i));
    appendPages(path, pages);
    openJournal(QStringLiteral("Sette.cnt"));
    // The editor opens on page 9, the last, and load(7) moves it to the 1-based position 7.
    QVERIFY(m_editor->browse->load(7));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("7"));
    // The leading blank in the new weather is stored as typed.
    m_editor->txtMeteo->setText(QStringLiteral(" Vento forte"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    // The count stays at nine, and the pages on either side are untouched.
    QCOMPARE(pagesIn(path), 9);
    QCOMPARE(storedPage(path, 7).value(journalField("Meteo")), QStringLiteral(" Vento forte"));
    QCOMPARE(storedPage(path, 6).value(journalField("Meteo")), QStringLiteral("Meteo 6"));
    QCOMPARE(storedPage(path, 8).value(journalField("Meteo")), QStringLiteral("Meteo 8"));
}

void TestJournalScreens::saveOverASealedPageAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes saves and records the change") << true;
    QTest::newRow("No changes nothing") << false;
}

void TestJournalScreens::saveOverASealedPageAsksFirst()
{
    QFETCH(bool, yes);
    const QString path = m_folder->file(QStringLiteral("Sigilli.cnt"));
    appendPages(path,
                {page("1", "01/01/2024", QStringLiteral("Sole")), page("1", "02/01/2024", QStringLiteral("Nubi"))});
    // Printing page 2 to PDF seals it and writes the first register entry.
    QCOMPARE(JournalPrint::writePagePdf(path, 2, m_folder->file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    // The bytes are kept so the No branch can compare the file after Save.
    const QByteArray before = Fixtures::readFile(path);
    openJournal(QStringLiteral("Sigilli.cnt"));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    m_editor->txtMeteo->setText(QStringLiteral("Pioggia"));
    // The queued answer is what the scripted dialogs give to the seal question.
    m_dialogs->confirmations.enqueue(yes);
    click(m_editor->cmdSalva);
    const QStringList asked = m_dialogs->texts(QStringLiteral("confirmation"));
    QCOMPARE(asked.size(), 1);
    // The question names the seal date, which comes from the system clock's date; the fixed today
    // set for the screens is not used here.
    QVERIFY2(asked.first().contains(QStringLiteral("sigillata il ") +
                                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
             qPrintable(asked.first()));
    // Yes adds a "modifica" entry to the register, and verification marks the sealed page as
    // changed. No writes neither the page nor the register.
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(path));
    if (yes) {
        QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
        QCOMPARE(storedPage(path, 2).value(journalField("Meteo")), QStringLiteral("Pioggia"));
        QCOMPARE(c.entries.size(), 2);
        QCOMPARE(c.entries.at(1).event, QStringLiteral("modifica"));
        QCOMPARE(Seals::verify(path).pages.at(0).state, Seals::PageState::Changed);
    } else {
        QCOMPARE(m_dialogs->messages(), asked); // the question alone
        QCOMPARE(Fixtures::readFile(path), before);
        QCOMPARE(c.entries.size(), 1);
        // A refused save still leaves the typed weather on screen.
        QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Pioggia")); // the screen keeps the typing
    }
    // A page never printed saves without a question.
    m_dialogs->clear();
    // Page 1 was never printed, so saving it asks nothing, whatever the earlier answer was.
    QVERIFY(m_editor->browse->load(1));
    m_editor->txtMeteo->setText(QStringLiteral("Vento"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->messages(), QStringList{kOverwritten});
}

void TestJournalScreens::chooserVerifiesTheSelectedJournal()
{
    const QString path = m_folder->file(QStringLiteral("Sigilli.cnt"));
    appendPages(path,
                {page("1", "01/01/2024", QStringLiteral("Sole")), page("1", "02/01/2024", QStringLiteral("Nubi"))});
    // Printing the whole journal seals both pages.
    QCOMPARE(JournalPrint::writeJournalPdf(path, m_folder->file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    {
        ArchiveFile file(path, Layouts::journal().recordSize());
        QVERIFY(file.open());
        // Page 2 is then rewritten with a different weather, so its bytes no longer match its
        // seal.
        QVERIFY(Fixtures::rewrite(file, 2, page("1", "02/01/2024", QStringLiteral("Grandine")).encode()));
    }
    // Page 1 signed digitally as it stands.
    QVERIFY(SealRegister::append(SealRegister::pathFor(path), [&](const QList<SealEntry> &) {
        SealEntry e;
        e.event = QLatin1String(SealRegister::kSignatureEvent);
        e.position = 1;
        e.date = QStringLiteral("01/01/2024");
        e.recordSha256 = Seals::recordSha256(page("1", "01/01/2024", QStringLiteral("Sole")).encode());
        e.details = QStringList{"Mario Rossi", "RSSMRA80A01H501U", "Sigilli - Pag. 1 del 01-01-2024.pdf",
                                QString(64, QLatin1Char('0'))};
        return QList<SealEntry>{e};
    }));
    AreaScreen::switchTo(m_chooser, m_start);
    // Verifica with no row chosen only warns.
    click(m_chooser->btnVerifica);
    QCOMPARE(
        m_dialogs->lastMessage(),
        QStringLiteral("Attenzione: selezionare dall'elenco il Cantilog da verificare prima di premere il pulsante "
                       "Verifica."));
    m_chooser->lstFiles->setCurrentItem(m_chooser->lstFiles->item(0));
    QStringList lines, status;
    // The driver copies the verification screen's lines and its status row while that modal dialog
    // is open.
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmVerificaGiornale *>(d);
        QVERIFY(screen);
        lines = screen->panVerifica->texts();
        status = QStringList{screen->panVerifica->lblRigo03->text()};
    });
    click(m_chooser->btnVerifica);
    // Page 1 reads as signed and page 2 as altered. The status row counts 2 sealed pages, 1 of
    // them signed, and reports the register intact.
    QCOMPARE(lines,
             QStringList(
                 {"Pag. 1       Data: 01/01/2024  Stato: firmata", "Pag. 2       Data: 02/01/2024  Stato: alterata"}));
    QCOMPARE(status, QStringList{"Pagine sigillate: 2 (firmate digitalmente: 1) - registro integro"});
    // After the verification screen closes, the chooser is still shown.
    QVERIFY(m_chooser->isVisible());
}

void TestJournalScreens::unchangedMemosSaveTheSameBytes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("lineFeeds");
    const RecordLayout &layout = Layouts::journal();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        // One row of each kind is added for every field whose editor control is a QPlainTextEdit,
        // found by field name.
        if (qobject_cast<QPlainTextEdit *>(m_editor->browse->control(layout.fieldName(i)))) {
            QTest::addRow("%s, CR LF", layout.field(i).name) << layout.fieldName(i) << false;
            QTest::addRow("%s, nearly full with LF only", layout.field(i).name) << layout.fieldName(i) << true;
        }
    }
}

// A page opened and saved without any change keeps its bytes: no-break spaces and every other
// character of Windows-1252 in a multi-line field survive the round trip through the screen, and
// so do the LF-only line breaks of a page written by another program, however full the field.
void TestJournalScreens::unchangedMemosSaveTheSameBytes()
{
    QFETCH(QString, field);
    QFETCH(bool, lineFeeds);
    const RecordLayout &layout = Layouts::journal();
    QString text = QStringLiteral("x\u00A0y");
    // The text is x, a no-break space and y, then each byte from 0x20 to 0xFF decoded as
    // Windows-1252. CR LF comes before every multiple of 32, seven breaks in all, for 241
    // characters.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte % 32 == 0)
            text += QStringLiteral("\r\n");
        text += Text::fromCp1252(QByteArray(1, char(byte)));
    }
    const int capacity = layout.field(layout.indexOf(field)).capacity;
    if (lineFeeds) {
        // The LF rows swap each CR LF for LF, then add 15-character lines until the text reaches
        // the field's capacity.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (text.size() < capacity)
            text += QStringLiteral("\nriga di lavoro");
    }
    // The text is cut to the capacity, and a lone CR left at the cut is removed.
    text = text.left(capacity);
    if (text.endsWith(u'\r'))
        text.chop(1);
    Record stored = page("1", "01/01/2024", "Sole");
    Fixtures::setField(stored, field, text);
    const QString path = m_folder->file(QStringLiteral("Tutti.cnt"));
    appendPages(path, {stored});
    const QByteArray before = m_folder->read(QStringLiteral("Tutti.cnt"));
    // The no-break space is stored as the single Windows-1252 byte 0xA0.
    QVERIFY(before.contains("x\xA0y"));
    openJournal(QStringLiteral("Tutti.cnt"));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    // Saving with no change writes back exactly the bytes read.
    QCOMPARE(m_folder->read(QStringLiteral("Tutti.cnt")), before);
}

void TestJournalScreens::duplicate()
{
    const QString path = m_folder->file(QStringLiteral("Lavori.cnt"));
    Record first = page("5", "02/02/2024", "Sole");
    // Page 1 carries an attachment in slot 1, which the editor shows on opening.
    Fixtures::setField(first, u"File01", QStringLiteral("foto.jpg"));
    Fixtures::setField(first, u"Desc01", QStringLiteral("Foto"));
    appendPages(path, {first});
    openJournal(QStringLiteral("Lavori.cnt"));
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("foto.jpg"));

    // A new page has nothing to duplicate, so Duplica gives a warning.
    click(m_editor->cmdNuovo);
    m_dialogs->clear();
    click(m_editor->cmdDuplica);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));

    click(m_editor->cmdPrimo);
    // The focus is put on Numero so that the check below shows Duplica moving it to txtMeteo.
    m_editor->txtNumero->setFocus();
    m_dialogs->clear();
    // Duplicating page 1 gives a new, unsaved page. It has no position and no attachments, and its
    // page fields, such as the weather, are copied.
    click(m_editor->cmdDuplica);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QVERIFY(m_editor->browse->attachments().file(1)->text().isEmpty());
    QVERIFY(m_editor->browse->attachments().desc(1)->text().isEmpty());
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Sole"));
    QCOMPARE(m_editor->focusWidget(), m_editor->txtMeteo);
    // Save appends the copy as page 2 without the attachment, which page 1 keeps.
    click(m_editor->cmdSalva);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(storedPage(path, 2).value(journalField("Meteo")), QStringLiteral("Sole"));
    QVERIFY(storedPage(path, 2).value(journalField("File01")).isEmpty());
    QCOMPARE(storedPage(path, 1).value(journalField("File01")), QStringLiteral("foto.jpg"));
}

void TestJournalScreens::enterOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Return moves the focus along these pairs. Oggetto jumps to Meteo, Totale goes on to
    // Annotazioni, and Responsabile wraps round to Numero. The date field is left out because
    // Return there opens the calendar.
    QTest::newRow("numero") << "txtNumero"
                            << "txtData";
    QTest::newRow("committente") << "txtCommittente"
                                 << "txtImpresa";
    QTest::newRow("impresa") << "txtImpresa"
                             << "txtOggetto";
    QTest::newRow("oggetto") << "txtOggetto"
                             << "txtMeteo";
    QTest::newRow("meteo") << "txtMeteo"
                           << "txtNatura";
    QTest::newRow("natura") << "txtNatura"
                            << "txtTotale";
    QTest::newRow("totale") << "txtTotale"
                            << "txtAnnotazioni";
    QTest::newRow("direttore") << "txtDirettore"
                               << "txtResponsabile";
    QTest::newRow("responsabile back to numero") << "txtResponsabile"
                                                 << "txtNumero";
}

void TestJournalScreens::enterOrder()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    AreaScreen::switchTo(m_editor, m_start);
    // The field is found by object name; each row names a widget that must exist.
    auto *field = m_editor->findChild<QWidget *>(from);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(m_editor->focusWidget()->objectName(), to);
}

void TestJournalScreens::dateField()
{
    AreaScreen::switchTo(m_editor, m_start);
    // The date cannot be typed: Backspace and Delete clear it, and the impData button puts today
    // back.
    QVERIFY(m_editor->txtData->isReadOnly());
    QTest::keyClick(m_editor->txtData, Qt::Key_Backspace);
    QVERIFY(m_editor->txtData->text().isEmpty());
    click(m_editor->impData);
    QCOMPARE(m_editor->txtData->text(), kToday);
    QTest::keyClick(m_editor->txtData, Qt::Key_Delete);
    QVERIFY(m_editor->txtData->text().isEmpty());

    // The queued driver picks 29/02/2024 in the calendar and imports it with btnImporta.
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *calendar = qobject_cast<TfrmCalendario *>(dialog);
        QVERIFY(calendar);
        QCOMPARE(calendar->modeWord(), QStringLiteral("datagio"));
        calendar->calAppuntamenti->setSelectedDate(QDate(2024, 2, 29));
        click(calendar->btnImporta);
    });
    QTest::keyClick(m_editor->txtData, Qt::Key_Return); // Enter opens the calendar like any key
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{"TfrmCalendario"});
    QCOMPARE(m_editor->txtData->text(), QStringLiteral("29/02/2024"));
    // A digit opens the calendar again, a second modal. With no driver queued, the date stays
    // 29/02/2024.
    QTest::keyClick(m_editor->txtData, Qt::Key_5);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")).size(), 2);
    QCOMPARE(m_editor->txtData->text(), QStringLiteral("29/02/2024"));
}

void TestJournalScreens::hints_data()
{
    // Each row names an editor control and the hint its hover must put in the status line.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("salva") << "cmdSalva"
                           << "Salva la scheda corrente in archivio.";
    QTest::newRow("file") << "cmdFile"
                          << "Allega file alla scheda corrente.";
    QTest::newRow("esporta") << "cmdEsporta"
                             << "Esporta e stampa la scheda corrente.";
    QTest::newRow("data")
        << "txtData"
        << "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.";
    QTest::newRow("lavoratori") << "impLavoratori"
                                << "Importa i dati dall'archivio anagrafico dei lavoratori.";
}

void TestJournalScreens::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    AreaScreen::switchTo(m_editor, m_start);
    auto *w = m_editor->findChild<QWidget *>(control);
    // A mouse move over the control puts its hint in the status line.
    QMouseEvent over(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &over);
    QCOMPARE(m_editor->panInfo->text(), hint);
    QWidget *background = m_editor->canvas();
    // 690 - 30 = 660, so the local and global points match (1010, 660). The move is sent to the
    // editor and to the canvas, and it clears the hint.
    QMouseEvent away(QEvent::MouseMove, QPointF(1010, 690 - 30), background->mapToGlobal(QPointF(1010, 660)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_editor, &away);
    QApplication::sendEvent(background, &away);
    QVERIFY(m_editor->panInfo->text().isEmpty());
}

void TestJournalScreens::helpOfTheFourScreens()
{
    QStringList titles, starts;
    // Four drivers are queued, one for each help screen opened in turn by the menu, creation
    // screen, chooser and editor. Each driver records the title and the first line of the help
    // text.
    for (int i = 0; i < 4; ++i)
        m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
            auto *help = qobject_cast<TfrmGuida *>(dialog);
            QVERIFY(help);
            titles << help->lblTitolo->text();
            starts << help->txtGuida->toPlainText().section(u'\n', 0, 0);
        });
    click(m_menu->imgGuida);
    click(m_create->imgGuida);
    click(m_chooser->imgGuida);
    click(m_editor->cmdGuida);
    // All four screens show the same help topic.
    QCOMPARE(titles, QStringList(4, QStringLiteral("Gestione Cantilog.")));
    QCOMPARE(starts,
             QStringList(4,
                         QStringLiteral(
                             "L'ambiente per la gestione dei Cantilog si compone di due applicazioni: la prima "
                             "consente di creare un "
                             "nuovo Cantilog, mentre la seconda è progettata per compilare un Cantilog esistente.")));
}

void TestJournalScreens::maxLengths()
{
    // Numero, Direttore and Responsabile take 50 characters and the date takes 10. The other
    // fields, and the name on the creation screen, take 250.
    const std::pair<QLineEdit *, int> lengths[] = {
        {m_editor->txtNumero, 50},       {m_editor->txtData, 10},     {m_editor->txtCommittente, 250},
        {m_editor->txtImpresa, 250},     {m_editor->txtOggetto, 250}, {m_editor->txtMeteo, 250},
        {m_editor->txtNatura, 250},      {m_editor->txtTotale, 250},  {m_editor->txtDirettore, 50},
        {m_editor->txtResponsabile, 50}, {m_create->txtFile, 250}};
    for (const auto &[field, length] : lengths)
        QVERIFY2(field->maxLength() == length, qPrintable(field->objectName()));
    // Only the presence of these named editor widgets is checked.
    for (const char *name :
         {"effNumero", "effData", "effAnnotazioni", "effOperai", "effOsservazioni", "effResponsabile"})
        QVERIFY2(m_editor->findChild<QWidget *>(QLatin1String(name)), name);
}

void TestJournalScreens::attachmentsShowTheEditorSlots()
{
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Documenti_Allegati")));
    m_folder->write(QStringLiteral("Documenti_Allegati/pianta.dwg"), "pianta");
    AreaScreen::switchTo(m_editor, m_start);
    // The editor slots hold values with blanks: the screen shows them trimmed, and a blank-only
    // name as empty.
    m_editor->browse->attachments().file(1)->setText(QStringLiteral("  pianta.dwg "));
    m_editor->browse->attachments().desc(1)->setText(QStringLiteral(" Pianta "));
    m_editor->browse->attachments().file(2)->setText(QStringLiteral("   "));
    m_editor->browse->attachments().desc(2)->setText(QStringLiteral("senza file"));
    m_editor->browse->attachments().file(3)->clear();
    m_editor->browse->attachments().desc(3)->clear();
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Allega file"));
        QCOMPARE(screen->txtFile01->text(), QStringLiteral("pianta.dwg"));
        QCOMPARE(screen->txtDesc01->text(), QStringLiteral("Pianta"));
        QCOMPARE(screen->txtFile02->text(), QString());
        QCOMPARE(screen->txtDesc02->text(), QStringLiteral("senza file"));
        // Apri is enabled only for the slot that has a file name.
        QVERIFY(screen->btnApri01->isEnabled());
        QVERIFY(!screen->btnApri02->isEnabled());
        QVERIFY(!screen->btnApri03->isEnabled());
        QVERIFY(screen->txtFile01->isReadOnly());
        click(screen->btnApri01);
    });
    click(m_editor->cmdFile);
    // Apri asks to open the fully encoded file URL of the file in Documenti_Allegati.
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")),
             QStringList{QUrl::fromLocalFile(m_folder->file(QStringLiteral("Documenti_Allegati/pianta.dwg")))
                             .toString(QUrl::FullyEncoded)});
    // Closed without applying: the editor keeps its labels as they were.
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("  pianta.dwg "));
}

void TestJournalScreens::attachmentsOverwriteQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no keeps the folder's file") << false << QByteArray("vecchio");
    QTest::newRow("yes replaces it") << true << QByteArray("nuovo");
}

void TestJournalScreens::attachmentsOverwriteQuestion()
{
    QFETCH(bool, answer);
    QFETCH(QByteArray, content);
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Documenti_Allegati")));
    // A file of the same name is already in the folder, so the copy must ask first.
    m_folder->write(QStringLiteral("Documenti_Allegati/relazione.doc"), "vecchio");
    QTemporaryDir documents;
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("relazione.doc"), "nuovo"));
    m_dialogs->confirmations.enqueue(answer);
    AreaScreen::switchTo(m_editor, m_start);
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia02);
        QCOMPARE(screen->txtFile02->text(), QStringLiteral("relazione.doc"));
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    // The question is asked once, and the answer decides which bytes the folder keeps; either way
    // slot 2 takes the name.
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")), QStringList{kOverwriteQuestion});
    QCOMPARE(m_folder->read(QStringLiteral("Documenti_Allegati/relazione.doc")), content);
    QCOMPARE(m_editor->browse->attachments().file(2)->text(), QStringLiteral("relazione.doc"));
}

void TestJournalScreens::attachmentsSameFileInTwoSlots()
{
    QTemporaryDir documents;
    const QString source = makeFile(documents.path(), QStringLiteral("foto.jpg"), "jpeg");
    // Two queued file names, one for each Sfoglia press.
    m_dialogs->fileNames << source << source;
    AreaScreen::switchTo(m_editor, m_start);
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia01);
        click(screen->btnSfoglia03);
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    // The second copy finds the first one's file, so the overwrite question comes once. Both slots
    // get the name, and the file holds the source's bytes.
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")), QStringList{kOverwriteQuestion});
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("foto.jpg"));
    QCOMPARE(m_editor->browse->attachments().file(3)->text(), QStringLiteral("foto.jpg"));
    QCOMPARE(m_folder->read(QStringLiteral("Documenti_Allegati/foto.jpg")), QByteArray("jpeg"));
}

void TestJournalScreens::attachmentsCopyFailureKeepsTheOldName()
{
    // A file named Documenti_Allegati takes the folder's place, so any copy fails.
    m_folder->write(QStringLiteral("Documenti_Allegati"), "non una cartella");
    QTemporaryDir documents;
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("nuovo.pdf"), "pdf"));
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->browse->attachments().file(1)->setText(QStringLiteral("vecchio.pdf"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia01);
        // The failed copy leaves slot 1 with its old name. The second Sfoglia finds no queued
        // name, which acts as a cancelled choice.
        QCOMPARE(screen->txtFile01->text(), QStringLiteral("vecchio.pdf"));
        // A cancelled choice changes nothing either.
        click(screen->btnSfoglia02);
        QVERIFY(screen->txtFile02->text().isEmpty());
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    // Exactly one error is shown, and the editor keeps vecchio.pdf after Applica.
    QCOMPARE(m_dialogs->texts(QStringLiteral("error")).size(), 1);
    QVERIFY(m_dialogs->texts(QStringLiteral("error"))
                .first()
                .startsWith(QStringLiteral("Attenzione: il sistema non permette di copiare il file selezionato")));
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("vecchio.pdf"));
}

void TestJournalScreens::attachmentsNameTheRecordCannotKeepIsRefused()
{
    QTemporaryDir documents;
    // Ω cannot be written in Windows-1252, so the record could not hold this name.
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("Ωmega.pdf"), "pdf"));
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->browse->attachments().file(1)->setText(QStringLiteral("vecchio.pdf"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia01);
        QCOMPARE(screen->txtFile01->text(), QStringLiteral("vecchio.pdf"));
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    // The name is refused with a warning, slot 1 keeps its old name, and nothing is copied.
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QVERIFY(m_dialogs->lastMessage().startsWith(
        QStringLiteral("Attenzione: il nome del file selezionato non può essere conservato nella scheda.")));
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("vecchio.pdf"));
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("Documenti_Allegati/Ωmega.pdf"))));
}

void TestJournalScreens::attachmentsFreeAndApply()
{
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Documenti_Allegati")));
    m_folder->write(QStringLiteral("Documenti_Allegati/contratto.pdf"), "pdf");
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->browse->attachments().file(2)->setText(QStringLiteral("contratto.pdf"));
    m_editor->browse->attachments().desc(2)->setText(QStringLiteral("Contratto d'appalto"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        QVERIFY(screen->btnApri02->isEnabled());
        // The erase picture of slot 2 empties the name and disables Apri.
        click(screen->imgCancella02);
        QVERIFY(screen->txtFile02->text().isEmpty());
        QVERIFY(!screen->btnApri02->isEnabled());
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    // After Applica the editor's slot 2 is empty, its description stays, and the file in the
    // folder is not deleted.
    QVERIFY(m_editor->browse->attachments().file(2)->text().isEmpty());
    QCOMPARE(m_editor->browse->attachments().desc(2)->text(), QStringLiteral("Contratto d'appalto"));
    QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("Documenti_Allegati/contratto.pdf"))));
}

void TestJournalScreens::attachmentsCancelLeavesTheEditor()
{
    QTemporaryDir documents;
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("schizzo.png"), "png"));
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->browse->attachments().file(1)->clear();
    m_editor->browse->attachments().desc(1)->setText(QStringLiteral("prima"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        // Sfoglia copies the file before Annulla is pressed.
        click(screen->btnSfoglia01);
        screen->txtDesc01->setText(QStringLiteral("dopo"));
        click(screen->btnAnnulla);
        QVERIFY(!screen->isVisible());
    });
    click(m_editor->cmdFile);
    // After Annulla the editor's slot and description are as they were, while the copy stays in
    // the folder.
    QVERIFY(m_editor->browse->attachments().file(1)->text().isEmpty());
    QCOMPARE(m_editor->browse->attachments().desc(1)->text(), QStringLiteral("prima"));
    QCOMPARE(m_folder->read(QStringLiteral("Documenti_Allegati/schizzo.png")), QByteArray("png"));
}

void TestJournalScreens::attachmentsLostWhenMovingBeforeSaving()
{
    const QString path = m_folder->file(QStringLiteral("Lavori.cnt"));
    // Two pages, and the editor opens on page 2.
    appendPages(path, {page("1", "01/03/2024", "Uno"), page("1", "02/03/2024", "Due")});
    openJournal(QStringLiteral("Lavori.cnt"));
    QTemporaryDir documents;
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("foto.jpg"), "jpeg"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia01);
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("foto.jpg"));
    click(m_editor->cmdIndietro);
    click(m_editor->cmdAvanti);
    // Moving back and forward reloads page 2 without the unsaved attachment, and the archive never
    // received it.
    QVERIFY(m_editor->browse->attachments().file(1)->text().isEmpty());
    QVERIFY(storedPage(path, 2).value(journalField("File01")).isEmpty());
}

void TestJournalScreens::attachmentsWriteBackByCallerKey_data()
{
    // Each row gives the caller key an editor passes, and that editor's index in the arrays below.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("editor");
    QTest::newRow("journal") << "giornale" << 0;
    QTest::newRow("equipment") << "attrezzature" << 1;
    QTest::newRow("workers") << "istruttori" << 2;
}

// Each editor opens the attachment screen with its caller key, and "Applica e chiudi" writes
// into that editor's slots only.
void TestJournalScreens::attachmentsWriteBackByCallerKey()
{
    QFETCH(QString, key);
    QFETCH(int, editor);
    StandInEditor::Options equipmentOptions, workersOptions;
    equipmentOptions.callerKey = "attrezzature";
    workersOptions.callerKey = "istruttori";
    StandInEditor equipment(Layouts::equipment(), m_folder->file(QStringLiteral("Attrezzature.pro")),
                            MessageKind::Error, equipmentOptions);
    StandInEditor workers(Layouts::workers(), m_folder->file(QStringLiteral("Dipendenti.pro")), MessageKind::Error,
                          workersOptions);
    BrowseEdit *const protocols[] = {m_editor->browse, equipment.browse, workers.browse};
    for (BrowseEdit *p : protocols)
        p->attachments().desc(3)->setText(QStringLiteral("prima"));

    QString modeSeen;
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        QVERIFY(screen);
        modeSeen = screen->modeWord();
        QCOMPARE(screen->txtDesc03->text(), QStringLiteral("prima"));
        screen->txtDesc03->setText(QStringLiteral("  Scheda tecnica  "));
        click(screen->btnApplica);
    });
    QWidget *const screens[] = {m_editor, &equipment, &workers};
    // The click goes to the chosen editor's cmdFile, found by object name.
    click(screens[editor]->findChild<QAbstractButton *>(QStringLiteral("cmdFile")));
    QCOMPARE(modeSeen, key);
    // Only the editor that opened the screen receives the trimmed description; the others keep
    // "prima".
    for (int i = 0; i < 3; ++i)
        QCOMPARE(protocols[i]->attachments().desc(3)->text(),
                 i == editor ? QStringLiteral("Scheda tecnica") : QStringLiteral("prima"));
}

void TestJournalScreens::attachmentsTabOrder()
{
    TfrmAllegaCartella screen;
    const QStringList order = {"txtFile01",    "btnSfoglia01", "btnApri01",  "txtDesc01", "txtFile02",
                               "btnSfoglia02", "btnApri02",    "txtDesc02",  "txtFile03", "btnSfoglia03",
                               "btnApri03",    "txtDesc03",    "btnApplica", "btnAnnulla"};
    // Walks the focus chain of a fresh attachment screen, skipping widgets that take no focus.
    // Each slot goes name, Sfoglia, Apri, description, and the chain ends with Applica and
    // Annulla.
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget *w = screen.findChild<QWidget *>(order.at(i));
        QWidget *next = w->nextInFocusChain();
        while (next && next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), order.at(i + 1));
    }
}

QTEST_MAIN(TestJournalScreens)
#include "test_journal_screens.moc"

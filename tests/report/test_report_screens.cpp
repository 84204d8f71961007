// The screens that print, preview and export: the journal page print and preview screens, the
// RTF export screen and the title page screen, driven as the user drives them.
#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/Formats.h"
#include "foundation/ProgramFolder.h"
#include "journal/JournalRtf.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"
#include "journal/TitlePage.h"
#include "journal/ui/AnteprimaGiornale.h"
#include "journal/ui/ApriGiornale.h"
#include "journal/ui/CantilogPdf.h"
#include "journal/ui/CreaRTF.h"
#include "journal/ui/Frontespizio.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/StampaGiornale.h"
#include "report/ListSummary.h"
#include "report/ui/ReportOutput.h"
#include "shell/ui/Screens.h"
#include "support/ReportProbe.h"

#include "Fixtures.h"
#include "ScreenFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFolder.h"
#include "foundation/ui/PictureButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// The print (0), preview (1) or RTF export (2) screen of the page editor.
std::unique_ptr<SheetScreen> sheetScreen(int which, QWidget *editor)
{
    // The index maps 0 to the print screen, 1 to the preview screen and any other value to the RTF
    // export screen, so the `_data` rows that use these indices must keep to 0, 1 and 2. Each
    // screen is built over the editor passed in and is owned by the returned pointer.
    if (which == 0)
        return std::make_unique<TfrmStampaGiornale>(editor);
    if (which == 1)
        return std::make_unique<TfrmAnteprimaGiornale>(editor);
    return std::make_unique<TfrmCreaRTF>(editor);
}

// `QVERIFY` inside a void helper returns only from the helper: a null button records the failure
// and the calling test goes on. `QTest::mouseClick` goes through the event system, so the button's
// clicked signal fires as it would for a user's press.
void click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The next widget that Tab reaches.
QWidget *nextTabStop(QWidget *w)
{
    // Walks the focus chain from the given widget and skips any widget that does not take Tab
    // focus or is hidden within its window. The do-while means the starting widget is stepped past
    // before any test, so it is returned only if the chain wraps back to it.
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(w->window()));
    return w;
}

// The order is the Enter and Tab order of the title page's fields, and position i must match
// `TitlePage::fields()[i]`; the last field wraps round to the first on Enter.
const QStringList kTitleFields = {"txtComune",  "txtProvincia", "txtNumero",    "txtCommittente", "txtImpresa",
                                  "txtOggetto", "txtEstremi",   "txtDirettore", "txtResponsabile"};

} // namespace

// Each test drives a screen through real mouse and key events, while the scripted dialogs answer
// the printer, save, confirmation and modal prompts from queues filled beforehand. The tests also
// record every prompt shown, so they can check which ones appeared.
class TestReportScreens : public QObject {
    Q_OBJECT

private slots:
    // `initTestCase` runs once before all tests and `cleanupTestCase` once after them; `init` and
    // `cleanup` wrap each single test and each `_data` row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Tests of the page's print, preview and RTF screens and of the report output they share.
    void printScreenPrintsTheEditorAsShown();
    void printCancelledPrintsNothing();
    void printSealsAStoredPageAsItGoesToThePrinter_data();
    void printSealsAStoredPageAsItGoesToThePrinter();
    void annullaProducesNothing_data();
    void annullaProducesNothing();
    void previewShowsOneA4Sheet();
    void printAndPreviewGoOnOnContinuationSheets_data();
    void printAndPreviewGoOnOnContinuationSheets();
    void printToFileIsArchival();
    void editorButtonsOpenTheirScreens();
    void printerReceivesEveryPageFromThePaperCorner();
    void screensAsDesigned_data();
    void screensAsDesigned();

    // Tests of the whole-journal PDF, reached through the print screen's `btnTuttoPdf` and the
    // period chooser.
    void wholeJournalToPdf();
    void wholeJournalStartsWithTheTitlePageWhenAsked();
    void wholeJournalNeverReplacesSilently_data();
    void wholeJournalNeverReplacesSilently();
    void wholeJournalOfAPeriod_data();
    void wholeJournalOfAPeriod();
    void wholeJournalPeriodCancelledWritesNothing();
    void wholeJournalEmpty();

    // Tests of the RTF export screen, whose outcome depends on the two confirmations it asks for
    // and on its mode word.
    void rtfExportAndOpen_data();
    void rtfExportAndOpen();
    void rtfFailureIsAPlainMessage();
    void rtfOtherModeWordDoesNothing();

    // Tests of the title page screen, whose values live in `Cantilog.ini` and are written only
    // when the screen closes.
    void titlePageLoadsAndStoresOnClose();
    void titlePageStoredEvenWithoutOutput();
    void titlePagePastedLineBreaksStayInTheirField();
    void titlePageShowsLongValuesFromTheirStart();
    void titlePagePreviewAndPrint();
    void previewWindowOffersPrintZoomFullScreenClose();
    void titlePageEnterAndTabOrder();
    void titlePageSaveFailureIsReported();
    void chooserOpensTheTitlePage();

private:
    // Fills the shared editor with known values, including a padded number, an empty subject and
    // two-line notes, so each test can check how these are trimmed, labelled and split.
    void fillEditor();

    // A fresh folder for each test. The tests treat it as the program folder: the title page reads
    // `Cantilog.ini` from it, and the RTF, PDFs and archives are expected in it.
    std::unique_ptr<TestFolder> m_folder;
    // Holds the queued answers (printAnswers, confirmations, saveFileNames, modalDrivers,
    // onPreview) and records every dialog and message that was shown.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Created once for the whole run and reset by `init` before each test, so values left by one
    // test must be cleared in `init` or by the test itself.
    TfrmGiornale *m_editor = nullptr;
};

void TestReportScreens::initTestCase()
{
    // A fixed "today" keeps any output that depends on the current date the same on every run.
    Formats::setToday(QDate(2026, 3, 1));
    // The editor is also published through the global `frmGiornale`, so code that reaches the
    // editor through that global finds this same object.
    frmGiornale = m_editor = new TfrmGiornale;
}

void TestReportScreens::init()
{
    // A new folder for each test, so files written by one test (the ini, PDFs, registers) cannot
    // change the outcome of another.
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // Showing an empty journal record clears the editor's fields left by the previous test.
    m_editor->browse->show(Record(Layouts::journal()));
    // `lblPosizione` is cleared so a test that sets no position prints the page number as empty,
    // e.g. "Pag. " in `printScreenPrintsTheEditorAsShown`.
    m_editor->lblPosizione->clear();
}

void TestReportScreens::cleanup()
{
    // Fails the test if `Fixtures::hideAllWindows` reports false, so no screen stays open into the
    // next test.
    QVERIFY(Fixtures::hideAllWindows());
    // The dialogs are dropped before the folder, which mirrors the order `init` created them in.
    m_dialogs.reset();
    m_folder.reset();
}

void TestReportScreens::cleanupTestCase()
{
    // The global is set to null as well, so it never keeps the address of the deleted editor.
    delete m_editor;
    frmGiornale = nullptr;
}

void TestReportScreens::fillEditor()
{
    // The spaces around the number are there to show trimming: the print reads "CANTILOG N.
    // 7/2026" and the RTF reads "7/2026", while the editor keeps the padded text.
    m_editor->txtNumero->setText(QStringLiteral("  7/2026 "));
    m_editor->txtData->setText(QStringLiteral("01/03/2026"));
    m_editor->txtCommittente->setText(QStringLiteral("Comune di Lucca"));
    m_editor->txtImpresa->setText(QStringLiteral("Edil Toscana srl"));
    // An empty subject checks that its label is still printed alone, as "OGGETTO:  ".
    m_editor->txtOggetto->setText(QString());
    m_editor->txtMeteo->setText(QStringLiteral("Pioggia"));
    // The newline must come out as two drawn lines in the print and as an RTF `\line` in the
    // export.
    m_editor->txtAnnotazioni->setPlainText(QStringLiteral("Prima riga\nSeconda riga è qui"));
    m_editor->txtDirettore->setText(QStringLiteral("Ing. Neri"));
}

void TestReportScreens::printScreenPrintsTheEditorAsShown()
{
    fillEditor();
    // true means the printer dialog is accepted, so the report goes to the printer file.
    m_dialogs->printAnswers.enqueue(true);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnStampa);
    // Exactly one printer dialog is opened for one click.
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    QVERIFY(!screen.isVisible()); // closes after the attempt
    // The prepared report is still held by the screen after it closes, so the drawn text can be
    // checked here.
    const Report::PreparedReport &p = screen.repScheda.prepared();
    QCOMPARE(p.name, QStringLiteral("Cantilog"));
    QCOMPARE(ReportProbe::drawnObject(p, u"txtNumero")->lines, QStringList{"CANTILOG N. 7/2026"});
    // `init` cleared `lblPosizione`, so the page number is blank and only the "Pag. " label
    // remains.
    QCOMPARE(ReportProbe::drawnObject(p, u"txtPagina")->lines, QStringList{"Pag. "}); // never saved
    QCOMPARE(ReportProbe::drawnObject(p, u"txtOggetto")->lines, QStringList{"OGGETTO:  "});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtMeteo")->lines, QStringList{"Pioggia"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtAnnotazioni")->lines, QStringList({"Prima riga", "Seconda riga è qui"}));
    // The editor is left as it was.
    QCOMPARE(m_editor->txtNumero->text(), QStringLiteral("  7/2026 "));
    // A print that succeeds shows no message box.
    QVERIFY(m_dialogs->messages().isEmpty());
}

// "Print to file" in the printer dialog writes the same PDF/A-1b as every other PDF, titled
// with the journal and the page.
void TestReportScreens::printToFileIsArchival()
{
    fillEditor();
    m_editor->lblNome->setText(QStringLiteral("Cantiere Nord"));
    m_editor->lblPosizione->setText(QStringLiteral("3"));
    // The accepted printer dialog writes to the file that `m_dialogs->printFile` reports, which is
    // read back below.
    m_dialogs->printAnswers.enqueue(true);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnStampa);
    const QByteArray pdf = Fixtures::readFile(m_dialogs->printFile);
    QCOMPARE(Fixtures::countPdfPages(pdf), 1);
    // The XMP metadata must declare PDF/A part 1, conformance B.
    QVERIFY(pdf.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\""));
    QVERIFY(pdf.contains("xmp:CreatorTool=\"Cantilog\""));
    // The title combines `lblNome` and `lblPosizione`: "Cantiere Nord" and "3" give "Cantilog
    // Cantiere Nord - Pag. 3". If the check fails, the last 3000 bytes of the PDF are printed.
    QVERIFY2(pdf.contains("<rdf:li xml:lang=\"x-default\">Cantilog Cantiere Nord - Pag. 3</rdf:li>"),
             pdf.right(3000).constData());
}

void TestReportScreens::printCancelledPrintsNothing()
{
    fillEditor();
    m_editor->lblPosizione->setText(QStringLiteral("12"));
    // false cancels the printer dialog.
    m_dialogs->printAnswers.enqueue(false);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnStampa);
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    QVERIFY(m_dialogs->messages().isEmpty());
    QVERIFY(!screen.isVisible());
    // Even when cancelled, the report was prepared first, so the page number from `lblPosizione`
    // ("12") is still drawn as "Pag. 12".
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtPagina")->lines, QStringList{"Pag. 12"});
}

// `entries` is the number of seal register entries expected after both rounds.
void TestReportScreens::printSealsAStoredPageAsItGoesToThePrinter_data()
{
    QTest::addColumn<bool>("printed");
    QTest::addColumn<bool>("changedOnScreen");
    QTest::addColumn<int>("entries");
    // Only a printed page whose screen values match the stored record gets a seal entry; a
    // cancelled print or changed values leave the register empty.
    QTest::newRow("printed as stored") << true << false << 1;
    QTest::newRow("printer dialog cancelled") << false << false << 0;
    QTest::newRow("printed with changes not saved") << true << true << 0;
}

void TestReportScreens::printSealsAStoredPageAsItGoesToThePrinter()
{
    QFETCH(bool, printed);
    QFETCH(bool, changedOnScreen);
    QFETCH(int, entries);
    fillEditor();
    const QString archive = m_folder->file(QStringLiteral("Sigilli.cnt"));
    // The bytes of the current (filled) record are stored, so the page on screen matches the
    // archive byte for byte unless a row changes a field afterwards.
    const QByteArray bytes = m_editor->browse->current().encode();
    {
        // The block ends the `ArchiveFile`'s lifetime before the screen opens the archive.
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        // Appending the first record must return 1, the same position given to `lblPosizione`
        // below.
        QCOMPARE(file.append(bytes), 1);
    }
    // Pointing the editor at the archive and position 1 lets the print screen find the stored
    // record for this page.
    m_editor->lblFile->setText(archive);
    m_editor->lblPosizione->setText(QStringLiteral("1"));
    // Changing a field after storing makes the screen differ from the stored bytes, so the page
    // must print as not sealed.
    if (changedOnScreen)
        m_editor->txtMeteo->setText(QStringLiteral("Sole"));
    // Two rounds with the same answer: the second print must not add a second entry, so the count
    // stays at 1 or 0.
    for (int round = 0; round < 2; ++round) { // printed twice, sealed once
        m_dialogs->printAnswers.enqueue(printed);
        TfrmStampaGiornale screen(m_editor);
        screen.show();
        click(screen.btnStampa);
        // The register's path is derived from the archive path by `SealRegister::pathFor`.
        const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
        QCOMPARE(c.entries.size(), entries);
        // A cancelled print has nothing drawn for the printer to check.
        if (!printed)
            continue;
        const QStringList seal = ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtImpronta")->lines;
        if (entries == 1) {
            // The expected line is built from position 1, the SHA-256 of the stored bytes and an
            // empty third value. It must start with "Impronta " and the first four hex characters
            // of that hash in upper case.
            QCOMPARE(seal, QStringList{Seals::sealLine({1, Seals::recordSha256(bytes), QString()})});
            QVERIFY(seal.first().startsWith(QStringLiteral("Impronta ") +
                                            QString::fromLatin1(Seals::recordSha256(bytes).left(4)).toUpper()));
        } else {
            // The unsaved case prints a fixed notice instead of a fingerprint.
            QCOMPARE(seal, QStringList{"Impronta non disponibile: pagina non salvata in archivio"});
        }
    }
    QVERIFY(m_dialogs->messages().isEmpty());
    // `init` does not clear `lblFile`, so the archive path is cleared here.
    m_editor->lblFile->clear();
}

void TestReportScreens::annullaProducesNothing_data()
{
    // The indices follow `sheetScreen`: 0 print, 1 preview, 2 RTF.
    QTest::addColumn<int>("which");
    QTest::newRow("print") << 0;
    QTest::newRow("preview") << 1;
    QTest::newRow("rtf") << 2;
}

void TestReportScreens::annullaProducesNothing()
{
    QFETCH(int, which);
    fillEditor();
    std::unique_ptr<SheetScreen> screen = sheetScreen(which, m_editor);
    // The mode word "giornale" is what the RTF screen needs to export (see
    // `rtfOtherModeWordDoesNothing`); setting it on all three shows that Annulla produces nothing
    // even when output would be possible.
    screen->setModeWord(QStringLiteral("giornale"));
    screen->show();
    click(screen->btnAnnulla);
    QVERIFY(!screen->isVisible());
    // No dialog of any kind, no file in the folder, and the editor's values untouched.
    QVERIFY(m_dialogs->shown.isEmpty());
    QVERIFY(QDir(m_folder->path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Pioggia"));
}

void TestReportScreens::previewShowsOneA4Sheet()
{
    fillEditor();
    QByteArray pdf;
    QPageLayout layout;
    // The preview hook receives the printer, so the page layout and the rendered file are captured
    // from inside the hook.
    m_dialogs->onPreview = [&](QPrinter *printer) {
        layout = printer->pageLayout();
        pdf = Fixtures::readFile(printer->outputFileName());
    };
    TfrmAnteprimaGiornale screen(m_editor);
    screen.show();
    // The preview screen labels its action button differently but keeps the `btnStampa` object
    // name, so the same click helper works.
    QCOMPARE(screen.btnStampa->text(), QStringLiteral("Mostra anteprima"));
    click(screen.btnStampa);
    QCOMPARE(m_dialogs->texts(QStringLiteral("preview")).size(), 1);
    QVERIFY(!screen.isVisible());
    QCOMPARE(Fixtures::countPdfPages(pdf), 1);
    // The page must come out as one portrait A4 sheet.
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtCommittente")->lines,
             QStringList{"Comune di Lucca"});
}

void TestReportScreens::printAndPreviewGoOnOnContinuationSheets_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // 10 lines fit in the observations box; 40 overflow it onto one continuation sheet, giving 2
    // pages.
    QTest::newRow("print, fits") << 0 << 10 << 1;
    QTest::newRow("print, overflows") << 0 << 40 << 2;
    QTest::newRow("preview, fits") << 1 << 10 << 1;
    QTest::newRow("preview, overflows") << 1 << 40 << 2;
}

// The page's long text that overflows its box goes on on a sheet right after it, printed and
// previewed alike; the rest is on that sheet and nowhere else.
void TestReportScreens::printAndPreviewGoOnOnContinuationSheets()
{
    QFETCH(int, which);
    QFETCH(int, rows);
    QFETCH(int, pages);
    fillEditor();
    // The position shows up in the continuation header: "3" with the date 01/03/2026 gives "Segue
    // pagina n. 3 del 01/03/2026".
    m_editor->lblPosizione->setText(QStringLiteral("3"));
    QStringList text;
    for (int row = 1; row <= rows; ++row)
        text.append(QStringLiteral("Riga n. %1").arg(row));
    m_editor->txtOsservazioni->setPlainText(text.join(u'\n'));
    QByteArray pdf;
    // The print answer is queued for the print rows; the preview hook serves the preview rows.
    m_dialogs->printAnswers.enqueue(true);
    m_dialogs->onPreview = [&](QPrinter *printer) { pdf = Fixtures::readFile(printer->outputFileName()); };
    // The rows use only indices 0 and 1, whose screens are page screens with `output()`. The
    // pointer is released and wrapped again, so one owner deletes the screen.
    std::unique_ptr<JournalPageScreen> screen(static_cast<JournalPageScreen *>(sheetScreen(which, m_editor).release()));
    screen->show();
    click(screen->btnStampa);
    // Printing writes to the printer file, while the preview's file was already read inside the
    // hook.
    if (which == 0)
        pdf = Fixtures::readFile(m_dialogs->printFile);
    QCOMPARE(Fixtures::countPdfPages(pdf), pages);
    const Report::PreparedReport &out = screen->output();
    QCOMPARE(out.pages.size(), pages);
    QStringList printed;
    // The lines of `txtOsservazioni` and of every `txtTesto*` object are gathered in drawing
    // order. Joined, they must equal the input exactly, with no line lost or repeated.
    for (const Report::DrawnObject &d : ReportProbe::drawnObjects(out))
        if (d.name == QLatin1String("txtOsservazioni") || d.name.startsWith(QLatin1String("txtTesto")))
            printed += d.lines;
    QCOMPARE(printed, text);
    // The continuation notes appear only when the text overflowed.
    if (pages > 1) {
        QCOMPARE(ReportProbe::drawnObject(out, u"txtSegueOsservazioni")->lines,
                 QStringList{"(segue nel foglio di continuazione)"});
        QCOMPARE(ReportProbe::drawnObject(out, u"txtSegue")->lines, QStringList{"Segue pagina n. 3 del 01/03/2026"});
    }
}

void TestReportScreens::editorButtonsOpenTheirScreens()
{
    fillEditor();
    // Each editor button opens its screen modally; the driver presses the screen's own button.
    m_dialogs->modalDrivers.enqueue([](QDialog *d) { click(d->findChild<QPushButton *>("btnStampa")); });
    m_dialogs->printAnswers.enqueue(false);
    click(m_editor->cmdStampa);
    m_dialogs->modalDrivers.enqueue([](QDialog *d) { click(d->findChild<QPushButton *>("btnStampa")); });
    click(m_editor->cmdAnteprima);
    QString mode;
    // The RTF driver only reads the mode word and presses nothing, so no export or confirmation
    // follows.
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) { mode = static_cast<SecondaryScreen *>(d)->modeWord(); });
    click(m_editor->cmdEsporta);
    // The recorded class names show that each editor button opened its own screen, in order.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")),
             QStringList({"TfrmStampaGiornale", "TfrmAnteprimaGiornale", "TfrmCreaRTF"}));
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    QCOMPARE(m_dialogs->texts(QStringLiteral("preview")).size(), 1);
    QCOMPARE(mode, QStringLiteral("giornale"));
    // Screens opened this way are owned by the editor and gone after they close.
    QVERIFY(m_editor->findChildren<SecondaryScreen *>().isEmpty());
}

// A report of several pages reaches the printer whole, drawn from the paper's corner (no printer
// margins) on the report's own orientation.
void TestReportScreens::printerReceivesEveryPageFromThePaperCorner()
{
    // 130 lines are enough for `ListSummary` to lay out at least three pages, and the check below
    // makes sure of it.
    QStringList lines;
    for (int i = 0; i < 130; ++i)
        lines << QStringLiteral("Riga %1").arg(i);
    const Report::PreparedReport report =
        ListSummary::prepared(QStringLiteral("Riepilogo"), lines, QStringLiteral("01/03/2026"));
    QVERIFY(report.pages.size() >= 3);
    QByteArray pdf;
    QPageLayout layout;
    m_dialogs->onPreview = [&](QPrinter *printer) {
        layout = printer->pageLayout();
        pdf = Fixtures::readFile(printer->outputFileName());
    };
    // Any Qt warning during the preview fails the test, including warnings about page size or
    // margins.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    ReportOutput::preview(nullptr, report);
    QCOMPARE(Fixtures::countPdfPages(pdf), int(report.pages.size()));
    // The summary's landscape orientation must reach the printer, and full-page mode means drawing
    // starts at the paper's corner with no printer margins.
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(layout.mode(), QPageLayout::FullPageMode);
}

void TestReportScreens::screensAsDesigned_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("action");
    // The captions begin with a space, and the size is the expected client size of each screen.
    QTest::newRow("print") << 0 << " Stampa scheda" << QSize(362, 287) << "Stampa";
    QTest::newRow("preview") << 1 << " Anteprima di stampa" << QSize(362, 287) << "Mostra anteprima";
    QTest::newRow("rtf") << 2 << " Esporta scheda in RTF" << QSize(377, 292) << "Esporta e stampa";
}

void TestReportScreens::screensAsDesigned()
{
    QFETCH(int, which);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QString, action);
    std::unique_ptr<SheetScreen> screen = sheetScreen(which, m_editor);
    QCOMPARE(screen->windowTitle(), caption);
    QCOMPARE(screen->size(), client);
    QCOMPARE(screen->btnAnnulla->text(), QStringLiteral("Annulla"));
    QCOMPARE(screen->btnStampa->text(), action);
    QCOMPARE(screen->btnStampa->objectName(), QStringLiteral("btnStampa"));
    // Every control lies inside the client area.
    for (QWidget *w : screen->canvas()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            QVERIFY2(QRect(QPoint(), client).contains(w->geometry()), qPrintable(w->objectName()));
}

namespace {

// Answers the whole-journal PDF's screen: the period (empty: no bound) and the photo annexes.
ScriptedDialogs::Driver choosePeriod(const QString &from = QString(), const QString &to = QString(), bool photos = true,
                                     bool titlePage = false)
{
    // The driver first checks the chooser's initial state: read-only date fields, photos ticked,
    // title page not ticked. It then sets the dates with `setText`, which works on a read-only
    // line edit. The title page box is clicked like a user would click it, and Crea is pressed.
    return [=](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmCantilogPdf *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QString::fromUtf8(TfrmCantilogPdf::kCaption));
        QVERIFY(screen->txtDal->isReadOnly() && screen->txtAl->isReadOnly());
        QVERIFY(screen->chkFoto->isChecked());
        QVERIFY(!screen->chkFrontespizio->isChecked());
        screen->txtDal->setText(from);
        screen->txtAl->setText(to);
        screen->chkFoto->setChecked(photos);
        if (titlePage)
            QTest::mouseClick(screen->chkFrontespizio, Qt::LeftButton);
        QTest::mouseClick(screen->btnCrea, Qt::LeftButton);
    };
}

} // namespace

void TestReportScreens::wholeJournalToPdf()
{
    // Three empty records give a three-page PDF.
    const QString archive = m_folder->file(QStringLiteral("Cantiere Nord.cnt"));
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        for (int i = 0; i < 3; ++i)
            QVERIFY(file.append(Record(Layouts::journal()).encode()) > 0);
    }
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Nord"));
    const QString pdf = m_folder->file(QStringLiteral("Cantiere Nord.pdf"));
    m_dialogs->modalDrivers.enqueue(choosePeriod());
    m_dialogs->saveFileNames.enqueue(pdf);
    // With no existing file there is no replace question, so this true answers the offer to open
    // the PDF, and one "open" is recorded below.
    m_dialogs->confirmations.enqueue(true);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    // The proposed name is `lblNome` plus ".pdf" in the folder, here "Cantiere Nord.pdf".
    QCOMPARE(m_dialogs->texts(QStringLiteral("save")), QStringList{pdf}); // proposed in the program folder
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 3);
    QCOMPARE(m_dialogs->messages().size(), 1);
    QVERIFY(m_dialogs->lastMessage().startsWith(QLatin1String("Il file PDF con tutte le pagine del Cantilog")));
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")).size(), 1);
    // The opened location has the space encoded as %20, as in a URL.
    QVERIFY(m_dialogs->texts(QStringLiteral("open")).first().endsWith(QLatin1String("Cantiere%20Nord.pdf")));
    QVERIFY(!screen.isVisible());
}

void TestReportScreens::wholeJournalStartsWithTheTitlePageWhenAsked()
{
    // The title page values come from the ini file; with two records and the title page, the PDF
    // must have 3 pages.
    m_folder->write(QStringLiteral("Cantilog.ini"), "[Frontespizio Registro]\r\nComune=Lucca\r\nNumero=4\r\n");
    const QString archive = m_folder->file(QStringLiteral("Cantiere Nord.cnt"));
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        for (int i = 0; i < 2; ++i)
            QVERIFY(file.append(Record(Layouts::journal()).encode()) > 0);
    }
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Nord"));
    const QString pdf = m_folder->file(QStringLiteral("Cantiere Nord.pdf"));
    m_dialogs->modalDrivers.enqueue(choosePeriod(QString(), QString(), true, true));
    m_dialogs->saveFileNames.enqueue(pdf);
    m_dialogs->confirmations.enqueue(true);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 3);
    // The page count above is checked on every machine; only the text of the first page needs the
    // external tool.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess text;
    // Extracts page 1 alone (`-f 1 -l 1`) to standard output.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString first = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(first.contains(QLatin1String("Lucca")), qPrintable(first));
    // No fingerprint line on page 1 shows that it is the title page and not a journal page.
    QVERIFY2(!first.contains(QLatin1String("Impronta")), qPrintable(first)); // not a journal page
}

void TestReportScreens::wholeJournalNeverReplacesSilently_data()
{
    // The rows cover a cancelled save, an existing file refused or replaced, and a new name beside
    // the existing one.
    QTest::addColumn<QString>("chosen"); // file name in the program folder; empty: cancelled
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    QTest::newRow("cancelled") << QString() << true << false << false;
    QTest::newRow("existing, refused") << "Guida.pdf" << false << true << false;
    QTest::newRow("existing, confirmed") << "Guida.pdf" << true << true << true;
    QTest::newRow("new file") << "Cantiere Guida.pdf" << false << false << true;
}

// A journal named like one of the program's documents ("Guida.pdf", the user guide) never
// overwrites it without the user's consent.
void TestReportScreens::wholeJournalNeverReplacesSilently()
{
    QFETCH(QString, chosen);
    QFETCH(bool, replace);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    const QString archive = m_folder->file(QStringLiteral("Guida.cnt"));
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        for (int i = 0; i < 2; ++i)
            QVERIFY(file.append(Record(Layouts::journal()).encode()) > 0);
    }
    const QByteArray guide = "%PDF-1.4 the user guide";
    m_folder->write(QStringLiteral("Guida.pdf"), guide);
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Guida"));
    const QString target = chosen.isEmpty() ? QString() : m_folder->file(chosen);
    m_dialogs->modalDrivers.enqueue(choosePeriod());
    // An empty name makes the save dialog count as cancelled.
    m_dialogs->saveFileNames.enqueue(target);
    // The first answer goes to the replace question when one is asked. The second declines the
    // offer to open, so in every row the answer reaching the open question is false.
    m_dialogs->confirmations.enqueue(replace);
    m_dialogs->confirmations.enqueue(false); // do not open the document
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    // The proposed name always comes from `lblNome` ("Guida"), whatever file the row then chooses.
    QCOMPARE(m_dialogs->texts(QStringLiteral("save")), QStringList{m_folder->file(QStringLiteral("Guida.pdf"))});
    const QStringList questions = m_dialogs->texts(QStringLiteral("confirmation"));
    // `asked` is true only when the first question is the "already exists" one for Guida.pdf.
    QCOMPARE(!questions.isEmpty() && questions.first().startsWith(QLatin1String("Il file \"Guida.pdf\" esiste")),
             asked);
    if (written) {
        QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(target)), 2);
        QVERIFY(!screen.isVisible());
    } else {
        // When nothing is written, the screen stays open and at most the one replace question was
        // asked.
        QVERIFY(screen.isVisible());
        QCOMPARE(questions.size(), asked ? 1 : 0);
    }
    // The guide must be unchanged unless this row confirmed replacing it.
    if (!written || target != m_folder->file(QStringLiteral("Guida.pdf")))
        QCOMPARE(m_folder->read(QStringLiteral("Guida.pdf")), guide);
    // Only the new-file row leaves two PDFs beside each other.
    QCOMPARE(QDir(m_folder->path()).entryList({"*.pdf"}).size(), chosen == QLatin1String("Cantiere Guida.pdf") ? 2 : 1);
}

void TestReportScreens::wholeJournalOfAPeriod_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("pages"); // -1: the warning, nothing written
    // The records are dated 01/03, 05/03 and 10/03/2026: 02/03 to 31/03 keeps two, "from 10/03"
    // with no end keeps one, and from 01/01/2027 keeps none.
    QTest::newRow("period") << "02/03/2026"
                            << "31/03/2026" << 2;
    QTest::newRow("from only") << "10/03/2026"
                               << "" << 1;
    QTest::newRow("nothing in it") << "01/01/2027"
                                   << "" << -1;
}

void TestReportScreens::wholeJournalOfAPeriod()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, pages);
    const QString archive = m_folder->file(QStringLiteral("Cantiere Sud.cnt"));
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        // Each record gets only its date, which the period filter checks.
        for (const char *date : {"01/03/2026", "05/03/2026", "10/03/2026"}) {
            Record r(Layouts::journal());
            r.setValue(Layouts::journal().indexOf(u"Data"), QString::fromLatin1(date));
            QVERIFY(file.append(r.encode()) > 0);
        }
    }
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Sud"));
    const QString pdf = m_folder->file(QStringLiteral("Cantiere Sud.pdf"));
    // Photos are turned off; the false confirmation declines opening the PDF.
    m_dialogs->modalDrivers.enqueue(choosePeriod(from, to, false));
    m_dialogs->saveFileNames.enqueue(pdf);
    m_dialogs->confirmations.enqueue(false);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    if (pages < 0) {
        QCOMPARE(m_dialogs->lastMessage(),
                 QStringLiteral("Attenzione: il Cantilog non contiene nessuna pagina con la data compresa nel periodo "
                                "indicato."));
        // An empty period is reported before any save dialog, so no file name is asked for or
        // written.
        QVERIFY(m_dialogs->texts(QStringLiteral("save")).isEmpty());
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), pages);
    QVERIFY(m_dialogs->lastMessage().startsWith(QLatin1String("Il file PDF con le pagine del Cantilog del periodo")));
}

void TestReportScreens::wholeJournalPeriodCancelledWritesNothing()
{
    const QString archive = m_folder->file(QStringLiteral("Cantiere Est.cnt"));
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        QVERIFY(file.append(Record(Layouts::journal()).encode()) > 0);
    }
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Est"));
    // This custom driver proves that an inverted period is refused with the chooser still open,
    // and then cancels.
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmCantilogPdf *>(dialog);
        QVERIFY(screen);
        // A period that ends before it starts is refused and the screen stays.
        screen->txtDal->setText(QStringLiteral("10/03/2026"));
        screen->txtAl->setText(QStringLiteral("01/03/2026"));
        QTest::mouseClick(screen->btnCrea, Qt::LeftButton);
        QVERIFY(screen->isVisible());
        QTest::mouseClick(screen->btnAnnulla, Qt::LeftButton);
    });
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    // The order warning is the only message; cancelling adds none.
    QCOMPARE(m_dialogs->messages(), QStringList{"Attenzione: la data iniziale del periodo viene dopo la data finale."});
    QVERIFY(m_dialogs->texts(QStringLiteral("save")).isEmpty());
    // No seal register is created when nothing is produced.
    QVERIFY(!QFile::exists(SealRegister::pathFor(archive)));
    QVERIFY(screen.isVisible());
}

void TestReportScreens::wholeJournalEmpty()
{
    // A zero-byte archive holds no pages.
    m_folder->write(QStringLiteral("Vuoto.cnt"), QByteArray());
    m_editor->lblFile->setText(m_folder->file(QStringLiteral("Vuoto.cnt")));
    m_editor->lblNome->setText(QStringLiteral("Vuoto"));
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Attenzione: il Cantilog non contiene nessuna pagina."));
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Vuoto.pdf"))));
    // The warning leaves the print screen open.
    QVERIFY(screen.isVisible()); // the user may still print the page
}

void TestReportScreens::rtfExportAndOpen_data()
{
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<bool>("open");
    QTest::newRow("export and open") << true << true;
    QTest::newRow("export, do not open") << true << false;
    QTest::newRow("no export") << false << false;
}

void TestReportScreens::rtfExportAndOpen()
{
    QFETCH(bool, exporting);
    QFETCH(bool, open);
    fillEditor();
    // The first answer decides whether to export, the second whether to open the exported file.
    m_dialogs->confirmations.enqueue(exporting);
    m_dialogs->confirmations.enqueue(open);
    TfrmCreaRTF screen(m_editor);
    screen.setModeWord(QStringLiteral("giornale"));
    screen.show();
    click(screen.btnStampa);
    QVERIFY(!screen.isVisible());
    const QStringList asked = m_dialogs->texts(QStringLiteral("confirmation"));
    // The first question is always the export confirmation, even when the answer is no.
    QCOMPARE(asked.value(0), JournalRtf::confirmMessage());
    const QString path = m_folder->file(QStringLiteral("Cantilog.rtf"));
    if (!exporting) {
        QCOMPARE(asked.size(), 1);
        QVERIFY(!QFile::exists(path));
        return;
    }
    // The second question, the offer to open, appears only after a successful export.
    QCOMPARE(asked.value(1),
             QStringLiteral("Il file RTF è stato creato con successo.\r\n\r\nSi vuole aprire il documento?"));
    const QByteArray doc = Fixtures::readFile(path);
    // Labels are bold, the values follow in another font, and the newline in the notes becomes
    // `\line`.
    QVERIFY(doc.contains("\\b Meteo:\\b0\\f1  \\f0 Pioggia\\par"));
    QVERIFY(doc.contains("Prima riga\\line Seconda riga \xE8 qui"));
    // The number is taken from the unsaved editor and trimmed: "  7/2026 " becomes "7/2026".
    QVERIFY(doc.contains("Cantilog n.\\b0\\f1  \\f0 7/2026\\par")); // unsaved, trimmed
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")).size(), open ? 1 : 0);
    if (open)
        QVERIFY(m_dialogs->texts(QStringLiteral("open")).first().endsWith(QLatin1String("/Cantilog.rtf")));
}

void TestReportScreens::rtfFailureIsAPlainMessage()
{
    fillEditor();
    // A directory named like the RTF file makes writing the file fail.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Cantilog.rtf")));
    TfrmCreaRTF screen(m_editor);
    screen.setModeWord(QStringLiteral("giornale"));
    screen.show();
    click(screen.btnStampa);
    // The failure is a plain message, and only the first confirmation was asked, with no offer to
    // open.
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(), JournalRtf::failureMessage());
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")).size(), 1); // no offer to open
    QVERIFY(!screen.isVisible());
}

void TestReportScreens::rtfOtherModeWordDoesNothing()
{
    TfrmCreaRTF screen(m_editor);
    // With any mode word other than "giornale", the button shows nothing and the screen stays
    // open.
    screen.setModeWord(QStringLiteral("attrezzature"));
    screen.show();
    click(screen.btnStampa);
    QVERIFY(m_dialogs->shown.isEmpty());
    QVERIFY(screen.isVisible());
}

void TestReportScreens::titlePageLoadsAndStoresOnClose()
{
    // The values sit under the "[Frontespizio Registro]" section; keys that are not listed load as
    // empty.
    m_folder->write(QStringLiteral("Cantilog.ini"),
                    "[Frontespizio Registro]\r\nComune=Lucca\r\nProvincia=LU\r\nNumero=4\r\nDirettore=Ing. Neri\r\n");
    {
        TfrmFrontespizio screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral(" Frontespizio Cantilog"));
        QCOMPARE(screen.size(), QSize(646, 632));
        screen.show();
        QCOMPARE(screen.txtComune->text(), QStringLiteral("Lucca"));
        QCOMPARE(screen.txtNumero->text(), QStringLiteral("4"));
        QCOMPARE(screen.txtDirettore->text(), QStringLiteral("Ing. Neri"));
        QCOMPARE(screen.txtImpresa->text(), QString());
        // `QTRY_COMPARE` polls because focus reaches the first field only after the window has
        // been shown.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(screen.txtComune));
        // The spaces around the company are trimmed when stored, and the non-ASCII byte must be
        // stored as the same single byte.
        screen.txtImpresa->setText(QStringLiteral("  Edil \xE8 srl  "));
        screen.txtComune->setText(QStringLiteral("Pisa"));
        click(screen.btnChiudi);
        QVERIFY(!screen.isVisible());
    }
    QVERIFY(m_dialogs->messages().isEmpty());
    const QByteArray bytes = m_folder->read(QStringLiteral("Cantilog.ini"));
    // Either line ending is accepted for the stored line.
    QVERIFY(bytes.contains("Impresa=Edil \xE8 srl\n") || bytes.contains("Impresa=Edil \xE8 srl\r\n"));
    // A fresh screen reloads from the file: the changed and the untouched values both survive.
    TfrmFrontespizio again;
    again.show();
    QCOMPARE(again.txtComune->text(), QStringLiteral("Pisa"));
    QCOMPARE(again.txtImpresa->text(), QStringLiteral("Edil è srl"));
    QCOMPARE(again.txtProvincia->text(), QStringLiteral("LU"));
    again.reject();
}

void TestReportScreens::titlePageStoredEvenWithoutOutput()
{
    TfrmFrontespizio screen;
    screen.show();
    screen.txtOggetto->setText(QStringLiteral("Ponte sul Serchio"));
    // Escape closes without the close button, and the values must still be stored.
    QTest::keyClick(&screen, Qt::Key_Escape); // any way of closing stores the values
    QVERIFY(!screen.isVisible());
    // Index 5 of the loaded list is the subject, matching `txtOggetto`'s place in `kTitleFields`.
    QCOMPARE(TitlePage::load().value(5), QStringLiteral("Ponte sul Serchio"));
    QVERIFY(m_dialogs->texts(QStringLiteral("print")).isEmpty());
    QVERIFY(m_dialogs->texts(QStringLiteral("preview")).isEmpty());
}

void TestReportScreens::titlePagePastedLineBreaksStayInTheirField()
{
    TfrmFrontespizio screen;
    screen.show();
    screen.txtResponsabile->setText(QStringLiteral("Arch. Gialli"));
    // The pasted text holds both CR LF and LF, and a line that looks like an ini section header.
    QApplication::clipboard()->setText(QStringLiteral("Comune di Lucca\r\n[Altro]\nProvincia=LU"));
    screen.txtComune->setFocus();
    screen.txtComune->paste();
    QVERIFY(screen.txtComune->text().contains(QLatin1Char('\n'))); // the field keeps what was pasted
    QTest::keyClick(&screen, Qt::Key_Escape);
    const QStringList stored = TitlePage::load();
    // Each line break becomes a space when stored: CR LF gives two spaces and LF one, so "[Altro]"
    // cannot start a new section in the ini.
    QCOMPARE(stored.value(0), QStringLiteral("Comune di Lucca  [Altro] Provincia=LU"));
    // Index 8, the last field, is stored unaffected by the pasted field.
    QCOMPARE(stored.value(8), QStringLiteral("Arch. Gialli"));
}

// A stored value wider than its field is shown from its first letter, as it reads.
void TestReportScreens::titlePageShowsLongValuesFromTheirStart()
{
    // The text is longer than the field is wide, so where the field scrolls to matters.
    const QByteArray longText = "Ristrutturazione della scuola elementare di via Roma, con adeguamento sismico e "
                                "rifacimento della copertura e degli impianti";
    m_folder->write(QStringLiteral("Cantilog.ini"),
                    "[Frontespizio Registro]\r\nOggetto=" + longText + "\r\nCommittente=" + longText + "\r\n");
    TfrmFrontespizio screen;
    screen.show();
    QCOMPARE(screen.txtOggetto->text(), QString::fromLatin1(longText));
    // Cursor position 0 keeps the start of the text in view.
    QCOMPARE(screen.txtOggetto->cursorPosition(), 0);
    QCOMPARE(screen.txtCommittente->cursorPosition(), 0);
    screen.reject();
}

void TestReportScreens::titlePagePreviewAndPrint()
{
    TfrmFrontespizio screen;
    screen.show();
    // The padded value is trimmed in the report and prefixed: "  Lucca  " prints as "Comune di
    // Lucca".
    screen.txtComune->setText(QStringLiteral("  Lucca  "));
    QByteArray pdf;
    m_dialogs->onPreview = [&](QPrinter *printer) { pdf = Fixtures::readFile(printer->outputFileName()); };
    click(screen.btnAnteprima);
    QCOMPARE(Fixtures::countPdfPages(pdf), 1);
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtComune")->lines,
             QStringList{"Comune di Lucca"});
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtProvincia")->lines,
             QStringList{"Provincia di "});
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Cantilog.ini")))); // only closing writes it
    m_dialogs->printAnswers.enqueue(false);
    // The report is prepared again for printing, so the changed value ("Pisa") is drawn.
    screen.txtComune->setText(QStringLiteral("Pisa"));
    click(screen.btnStampa);
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtComune")->lines, QStringList{"Comune di Pisa"});
    QVERIFY(screen.isVisible()); // preview and print leave the screen open
    screen.reject();
}

// The platform's own preview window: captioned with the report's name, at 100 %, offering
// print, zoom, full screen and close and nothing that changes the page.
void TestReportScreens::previewWindowOffersPrintZoomFullScreenClose()
{
    // With no scripted dialogs installed, the real preview window opens; the scripted ones are
    // installed again once it returns.
    Dialogs::install(nullptr);
    TfrmFrontespizio screen;
    screen.show();
    QString title;
    double zoom = 0;
    bool maximised = false, fullScreen = false, backFromFullScreen = false, closed = false;
    QStringList offered;
    // Clicking the preview button blocks while the modal preview runs, so a 10 ms timer looks for
    // the preview window and inspects it from inside.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        poll.stop();
        title = d->windowTitle();
        maximised = d->windowState() & Qt::WindowMaximized;
        if (auto *view = d->findChild<QPrintPreviewWidget *>())
            zoom = view->zoomFactor();
        QAction *full = nullptr, *close = nullptr;
        // Only visible, named, non-separator toolbar actions count as offered.
        for (QAction *a : d->findChild<QToolBar *>()->actions()) {
            if (a->isSeparator() || !a->isVisible() || a->text().isEmpty())
                continue;
            offered << a->text();
            if (a->text() == QLatin1String("Schermo intero"))
                full = a;
            if (a->text() == QLatin1String("Chiudi"))
                close = a;
        }
        // Full screen is toggled twice: on, then back off.
        if (full) {
            full->trigger();
            fullScreen = d->windowState() & Qt::WindowFullScreen;
            full->trigger();
            backFromFullScreen = !(d->windowState() & Qt::WindowFullScreen);
        }
        if (close) {
            close->trigger();
            closed = !d->isVisible();
        }
        // Rejecting any preview still open lets the click return.
        if (d->isVisible())
            d->reject();
    });
    poll.start();
    click(screen.btnAnteprima);
    // The scripted dialogs are restored before the checks, since a failed check returns from the
    // test at once.
    Dialogs::install(m_dialogs.get());
    screen.reject();
    QCOMPARE(title, QStringLiteral("Frontespizio Cantilog"));
    QVERIFY(maximised);
    QCOMPARE(zoom, 1.0);
    // The action names are looked up through the preview dialog's translation, so the check
    // follows the installed language.
    QVERIFY2(offered.contains(QPrintPreviewDialog::tr("Print")), qPrintable(offered.join(u',')));
    QVERIFY(offered.contains(QPrintPreviewDialog::tr("Zoom in")));
    QVERIFY(offered.contains(QPrintPreviewDialog::tr("Zoom out")));
    // None of the actions that change orientation or page setup may be offered.
    for (const char *changesThePage : {"Portrait", "Landscape", "Page setup"})
        QVERIFY2(!offered.contains(QPrintPreviewDialog::tr(changesThePage)), changesThePage);
    QVERIFY(fullScreen);
    QVERIFY(backFromFullScreen);
    QVERIFY(closed);
}

void TestReportScreens::titlePageEnterAndTabOrder()
{
    TfrmFrontespizio screen;
    screen.show();
    // Waiting until the window is active makes focus changes and key presses reach it.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    for (int i = 0; i < kTitleFields.size(); ++i) {
        auto *field = screen.findChild<QLineEdit *>(kTitleFields[i]);
        QVERIFY(field);
        field->setFocus();
        // Enter moves focus to the next field, and from the last field back to the first.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), kTitleFields[(i + 1) % kTitleFields.size()]);
        // The field's object name and length limit must match the `TitlePage::fields()` entry at
        // the same index.
        const TitlePage::Field &spec = TitlePage::fields()[size_t(i)];
        QCOMPARE(field->objectName(), QLatin1String(spec.control));
        QCOMPARE(field->maxLength(), spec.maxLength);
    }
    // Tab continues past the last field to the three buttons, in this order.
    const QStringList tabOrder = kTitleFields + QStringList{"btnAnteprima", "btnStampa", "btnChiudi"};
    for (int i = 0; i + 1 < tabOrder.size(); ++i)
        QCOMPARE(nextTabStop(screen.findChild<QWidget *>(tabOrder[i]))->objectName(), tabOrder[i + 1]);
    // Style B: the focused field's own background turns yellow.
    screen.txtProvincia->setFocus();
    // `QTRY_VERIFY` polls because the highlight is applied after the focus change is processed.
    QTRY_VERIFY(screen.txtProvincia->styleSheet().contains(QLatin1String("#FFFF00")));
    QVERIFY(!screen.txtComune->styleSheet().contains(QLatin1String("#FFFF00")));
    screen.reject();
}

void TestReportScreens::titlePageSaveFailureIsReported()
{
    // A directory named like the ini file makes saving fail.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Cantilog.ini")));
    TfrmFrontespizio screen;
    screen.show();
    screen.txtComune->setText(QStringLiteral("Lucca"));
    click(screen.btnChiudi);
    // The screen closes even though saving failed, and the failure is shown as an error.
    QVERIFY(!screen.isVisible()); // still closes
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("error"));
    QCOMPARE(m_dialogs->lastMessage(), TfrmFrontespizio::saveFailureMessage());
}

void TestReportScreens::chooserOpensTheTitlePage()
{
    TfrmApriGiornale chooser;
    QString shownComune;
    m_folder->write(QStringLiteral("Cantilog.ini"), "[Frontespizio Registro]\nComune=Viareggio\n");
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        shownComune = static_cast<TfrmFrontespizio *>(d)->txtComune->text();
        // The title page must open modally over the chooser.
        QVERIFY(d->parentWidget() == &chooser);
    });
    click(chooser.btnFrontespizio);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{"TfrmFrontespizio"});
    QCOMPARE(shownComune, QStringLiteral("Viareggio"));
    // The title page is no longer a child of the chooser after it closes.
    QVERIFY(chooser.findChildren<TfrmFrontespizio *>().isEmpty());
}

// `QTEST_MAIN` builds the application object and runs each private slot as a test. The moc include
// is needed because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(TestReportScreens)
#include "test_report_screens.moc"

// The screens that print and preview the journal page shown in the editor, driven as the user
// drives them: what reaches the printer, the preview, continuation sheets and sealing on print.
#include "archive/ArchiveFile.h"
#include "archive/RecordLayout.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ui/PictureButton.h"
#include "journal/JournalRtf.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"
#include "journal/TitlePage.h"
#include "journal/ui/AnteprimaGiornale.h"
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
#include "ReportScreensTest.h"
#include "ScreenFixtures.h"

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

using Fixtures::click;

namespace {

// The print (0), preview (1) or RTF export (2) screen of the page editor.
std::unique_ptr<SheetScreen> sheetScreen(int which, QWidget *editor)
{
    // Returns a newly made screen owned by the caller; any value other than 0 or 1 gives the RTF
    // screen.
    if (which == 0)
        return std::make_unique<TfrmStampaGiornale>(editor);
    if (which == 1)
        return std::make_unique<TfrmAnteprimaGiornale>(editor);
    return std::make_unique<TfrmCreaRTF>(editor);
}

} // namespace

// Shares the fixture with the export tests. Each slot fills the editor, queues the answers for the
// printer dialog, preview and modal screens, presses a button and inspects the prepared report or
// the captured PDF.
class TestPagePrintScreens : public ReportScreensTest {
    Q_OBJECT

private slots:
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
};

void TestPagePrintScreens::printScreenPrintsTheEditorAsShown()
{
    fillEditor();
    m_dialogs->printAnswers.enqueue(true);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnStampa);
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    QVERIFY(!screen.isVisible()); // closes after the attempt
    // The screen keeps its prepared report after printing, so the drawn text can be checked here.
    const Report::PreparedReport &p = screen.repScheda.prepared();
    QCOMPARE(p.name, QStringLiteral("Cantilog"));
    // The editor's "  7/2026 " is drawn trimmed and in upper case after the prefix.
    QCOMPARE(ReportProbe::drawnObject(p, u"txtNumero")->lines, QStringList{"CANTILOG N. 7/2026"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtPagina")->lines, QStringList{"Pag. "}); // never saved
    QCOMPARE(ReportProbe::drawnObject(p, u"txtOggetto")->lines, QStringList{"OGGETTO:  "});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtMeteo")->lines, QStringList{"Pioggia"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtAnnotazioni")->lines, QStringList({"Prima riga", "Seconda riga è qui"}));
    // The editor is left as it was.
    QCOMPARE(m_editor->txtNumero->text(), QStringLiteral("  7/2026 "));
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestPagePrintScreens::printCancelledPrintsNothing()
{
    fillEditor();
    // A position on the editor should appear as the page number even when printing is cancelled.
    m_editor->lblPosizione->setText(QStringLiteral("12"));
    m_dialogs->printAnswers.enqueue(false);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnStampa);
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    QVERIFY(m_dialogs->messages().isEmpty());
    QVERIFY(!screen.isVisible());
    // The report is prepared before the printer dialog opens, so "Pag. 12" is drawn even though
    // the user cancelled.
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtPagina")->lines, QStringList{"Pag. 12"});
}

void TestPagePrintScreens::printSealsAStoredPageAsItGoesToThePrinter_data()
{
    QTest::addColumn<bool>("printed");
    QTest::addColumn<bool>("changedOnScreen");
    // The number of seal register entries expected after both printing rounds.
    QTest::addColumn<int>("entries");
    QTest::newRow("printed as stored") << true << false << 1;
    QTest::newRow("printer dialog cancelled") << false << false << 0;
    // Changes that are not saved mean the printed page no longer matches the stored record, so the
    // page is not sealed.
    QTest::newRow("printed with changes not saved") << true << true << 0;
}

void TestPagePrintScreens::printSealsAStoredPageAsItGoesToThePrinter()
{
    QFETCH(bool, printed);
    QFETCH(bool, changedOnScreen);
    QFETCH(int, entries);
    fillEditor();
    const QString archive = m_folder->file(QStringLiteral("Sigilli.cnt"));
    // The stored bytes are the encoding of the editor's current record, so an unchanged page
    // matches the archive exactly.
    const QByteArray bytes = m_editor->browse->current().encode();
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        // The first append returns 1, the position that is then shown in lblPosizione.
        QCOMPARE(file.append(bytes), 1);
    }
    m_editor->lblFile->setText(archive);
    m_editor->lblPosizione->setText(QStringLiteral("1"));
    if (changedOnScreen)
        m_editor->txtMeteo->setText(QStringLiteral("Sole"));
    // The second round prints the same page again and must not add a second register entry.
    for (int round = 0; round < 2; ++round) { // printed twice, sealed once
        m_dialogs->printAnswers.enqueue(printed);
        TfrmStampaGiornale screen(m_editor);
        screen.show();
        click(screen.btnStampa);
        const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
        QCOMPARE(c.entries.size(), entries);
        if (!printed)
            continue;
        const QStringList seal = ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtImpronta")->lines;
        if (entries == 1) {
            // The seal line is built from position 1, the SHA-256 of the stored bytes and an empty
            // third field.
            QCOMPARE(seal, QStringList{Seals::sealLine({1, Seals::recordSha256(bytes), QString()})});
            // The printed seal begins with "Impronta " followed by the first four hash characters
            // in upper case.
            QVERIFY(seal.first().startsWith(QStringLiteral("Impronta ") +
                                            QString::fromLatin1(Seals::recordSha256(bytes).left(4)).toUpper()));
        } else {
            QCOMPARE(seal, QStringList{"Impronta non disponibile: pagina non salvata in archivio"});
        }
    }
    QVERIFY(m_dialogs->messages().isEmpty());
    m_editor->lblFile->clear();
}

void TestPagePrintScreens::annullaProducesNothing_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("print") << 0;
    QTest::newRow("preview") << 1;
    QTest::newRow("rtf") << 2;
}

void TestPagePrintScreens::annullaProducesNothing()
{
    QFETCH(int, which);
    fillEditor();
    std::unique_ptr<SheetScreen> screen = sheetScreen(which, m_editor);
    screen->setModeWord(QStringLiteral("giornale"));
    screen->show();
    click(screen->btnAnnulla);
    QVERIFY(!screen->isVisible());
    QVERIFY(m_dialogs->shown.isEmpty());
    // The program folder must hold no files at all after cancelling.
    QVERIFY(QDir(m_folder->path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Pioggia"));
}

void TestPagePrintScreens::previewShowsOneA4Sheet()
{
    fillEditor();
    QByteArray pdf;
    QPageLayout layout;
    // onPreview receives the printer the preview renders to; its output file holds the PDF, which
    // is read before it goes away.
    m_dialogs->onPreview = [&](QPrinter *printer) {
        layout = printer->pageLayout();
        pdf = Fixtures::readFile(printer->outputFileName());
    };
    TfrmAnteprimaGiornale screen(m_editor);
    screen.show();
    QCOMPARE(screen.btnStampa->text(), QStringLiteral("Mostra anteprima"));
    click(screen.btnStampa);
    QCOMPARE(m_dialogs->texts(QStringLiteral("preview")).size(), 1);
    QVERIFY(!screen.isVisible());
    QCOMPARE(Fixtures::countPdfPages(pdf), 1);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtCommittente")->lines,
             QStringList{"Comune di Lucca"});
}

void TestPagePrintScreens::printAndPreviewGoOnOnContinuationSheets_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // Ten rows fit in the text box; forty rows overflow onto exactly one continuation sheet.
    QTest::newRow("print, fits") << 0 << 10 << 1;
    QTest::newRow("print, overflows") << 0 << 40 << 2;
    QTest::newRow("preview, fits") << 1 << 10 << 1;
    QTest::newRow("preview, overflows") << 1 << 40 << 2;
}

// The page's long text that overflows its box goes on on a sheet right after it, printed and
// previewed alike; the rest is on that sheet and nowhere else.
void TestPagePrintScreens::printAndPreviewGoOnOnContinuationSheets()
{
    QFETCH(int, which);
    QFETCH(int, rows);
    QFETCH(int, pages);
    fillEditor();
    // Position 3 appears in the continuation header as "Segue pagina n. 3".
    m_editor->lblPosizione->setText(QStringLiteral("3"));
    QStringList text;
    for (int row = 1; row <= rows; ++row)
        text.append(QStringLiteral("Riga n. %1").arg(row));
    m_editor->txtOsservazioni->setPlainText(text.join(u'\n'));
    QByteArray pdf;
    m_dialogs->printAnswers.enqueue(true);
    m_dialogs->onPreview = [&](QPrinter *printer) { pdf = Fixtures::readFile(printer->outputFileName()); };
    // The rows use only 0 and 1, and their screens are cast to JournalPageScreen to reach
    // output().
    std::unique_ptr<JournalPageScreen> screen(static_cast<JournalPageScreen *>(sheetScreen(which, m_editor).release()));
    screen->show();
    click(screen->btnStampa);
    // The printer dialog writes to printFile, while the preview's PDF was already captured by
    // onPreview.
    if (which == 0)
        pdf = Fixtures::readFile(m_dialogs->printFile);
    QCOMPARE(Fixtures::countPdfPages(pdf), pages);
    const Report::PreparedReport &out = screen->output();
    QCOMPARE(out.pages.size(), pages);
    QStringList printed;
    // Text from the main box and every continuation box, in drawn order, must equal the input
    // lines once each, with nothing lost or repeated.
    for (const Report::DrawnObject &d : ReportProbe::drawnObjects(out))
        if (d.name == QLatin1String("txtOsservazioni") || d.name.startsWith(QLatin1String("txtTesto")))
            printed += d.lines;
    QCOMPARE(printed, text);
    if (pages > 1) {
        QCOMPARE(ReportProbe::drawnObject(out, u"txtSegueOsservazioni")->lines,
                 QStringList{"(segue nel foglio di continuazione)"});
        QCOMPARE(ReportProbe::drawnObject(out, u"txtSegue")->lines, QStringList{"Segue pagina n. 3 del 01/03/2026"});
    }
}

// "Print to file" in the printer dialog writes the same PDF/A-1b as every other PDF, titled
// with the journal and the page.
void TestPagePrintScreens::printToFileIsArchival()
{
    fillEditor();
    m_editor->lblNome->setText(QStringLiteral("Cantiere Nord"));
    m_editor->lblPosizione->setText(QStringLiteral("3"));
    m_dialogs->printAnswers.enqueue(true);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnStampa);
    const QByteArray pdf = Fixtures::readFile(m_dialogs->printFile);
    QCOMPARE(Fixtures::countPdfPages(pdf), 1);
    // These XMP markers declare PDF/A-1b conformance and the creating tool.
    QVERIFY(pdf.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\""));
    QVERIFY(pdf.contains("xmp:CreatorTool=\"Cantilog\""));
    // If the check fails, the last 3000 bytes of the PDF are shown to help find the title.
    QVERIFY2(pdf.contains("<rdf:li xml:lang=\"x-default\">Cantilog Cantiere Nord - Pag. 3</rdf:li>"),
             pdf.right(3000).constData());
}

void TestPagePrintScreens::editorButtonsOpenTheirScreens()
{
    fillEditor();
    // Each editor button opens its screen modally; the driver presses the screen's own button.
    m_dialogs->modalDrivers.enqueue([](QDialog *d) { click(d->findChild<QPushButton *>("btnStampa")); });
    m_dialogs->printAnswers.enqueue(false);
    click(m_editor->cmdStampa);
    m_dialogs->modalDrivers.enqueue([](QDialog *d) { click(d->findChild<QPushButton *>("btnStampa")); });
    click(m_editor->cmdAnteprima);
    QString mode;
    // The third driver only records the mode word the editor set and presses no button.
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) { mode = static_cast<SecondaryScreen *>(d)->modeWord(); });
    click(m_editor->cmdEsporta);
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
void TestPagePrintScreens::printerReceivesEveryPageFromThePaperCorner()
{
    QStringList lines;
    // 130 lines are enough to fill at least three pages, which is checked below.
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
    // Any Qt warning raised while previewing fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    ReportOutput::preview(nullptr, report);
    QCOMPARE(Fixtures::countPdfPages(pdf), int(report.pages.size()));
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    // Full-page mode draws from the paper's corner and ignores the printer margins.
    QCOMPARE(layout.mode(), QPageLayout::FullPageMode);
}

void TestPagePrintScreens::screensAsDesigned_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("action");
    // Captions begin with a space, and the RTF screen is slightly larger than the other two.
    QTest::newRow("print") << 0 << " Stampa scheda" << QSize(362, 287) << "Stampa";
    QTest::newRow("preview") << 1 << " Anteprima di stampa" << QSize(362, 287) << "Mostra anteprima";
    QTest::newRow("rtf") << 2 << " Esporta scheda in RTF" << QSize(377, 292) << "Esporta e stampa";
}

void TestPagePrintScreens::screensAsDesigned()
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

QTEST_MAIN(TestPagePrintScreens)
#include "test_page_print_screens.moc"

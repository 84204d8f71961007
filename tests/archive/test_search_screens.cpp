/*
 * Drives the journal page search screen and its result list against a journal archive rewritten
 * for each test. Covered in turn: the filter panel's layout and Enter-driven focus, searching with
 * its sorted lines and count, and the find button stepping through matches. It also covers a
 * double-click loading one page into the editor by its own position, the screen run modally from
 * the editor, and the printed list. init writes three sample pages and builds a PageEditor that
 * registers itself as frmGiornale, so a double-click always has an editor to load into.
 * ScriptedDialogs records messages and answers modal runs and print prompts from queues the tests
 * fill beforehand.
 */
#include "support/Fixtures.h"
#include "support/ReportProbe.h"
#include "support/ScreenFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/ui/BrowseEdit.h"
#include "archive/ui/FieldAccess.h"
#include "archive/ui/ResultList.h"
#include "foundation/ui/PictureButton.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/TrovaGiornale.h"
#include "shell/ui/Screens.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using Fields = Fixtures::Fields;

// Encodes one journal record from field/value pairs with the journal layout, ready to overwrite a
// single page in place.
QByteArray page(const Fields &fields) { return Fixtures::record(Layouts::journal(), fields); }

// Replaces the archive at path with the pages in the given order. QVERIFY inside this void helper
// only returns from the helper, so a failed write marks the test failed but does not stop the
// caller's remaining steps.
void writeJournal(const QString &path, const QList<Fields> &pages)
{
    QVERIFY(Fixtures::writeArchive(path, Layouts::journal(), pages));
}

// The page editor the search screen loads into, linked as the one created at start-up.
class PageEditor : public TfrmGiornale {
public:
    // Points the file label at the archive and sets frmGiornale to this object, the editor the
    // search screen loads into. The destructor clears frmGiornale so no later test sees a pointer
    // to a destroyed editor.
    explicit PageEditor(const QString &archive)
    {
        lblFile->setText(archive);
        frmGiornale = this;
    }
    ~PageEditor() override { frmGiornale = nullptr; }
    // Reads any child widget's text by object name through FieldAccess, so edits and labels can be
    // compared the same way.
    QString field(const char *name) const { return FieldAccess::text(findChild<QWidget *>(QLatin1String(name))); }
};

// Three pages at archive positions 1 to 3. Pages 1 and 3 share date, director, total and subject,
// so they give identical result lines and differ only in Meteo. Only page 1 fills attachment slot
// 01.
const QList<Fields> kPages = {
    {{"Numero", "1"},
     {"Data", "02/01/2024"},
     {"Direttore", "Rossi"},
     {"Totale", "4"},
     {"Oggetto", "Muri"},
     {"Meteo", "primo"},
     {"File01", "a.pdf"},
     {"Desc01", "verbale"}},
    {{"Numero", "2"},
     {"Data", "01/03/2024"},
     {"Direttore", "Bianchi"},
     {"Totale", "9"},
     {"Oggetto", "Scavo Fondazione"},
     {"Meteo", "secondo"}},
    {{"Numero", "3"},
     {"Data", "02/01/2024"},
     {"Direttore", "Rossi"},
     {"Totale", "4"},
     {"Oggetto", "Muri"},
     {"Meteo", "terzo"}},
};

using Fixtures::doubleClickRow;
using Fixtures::itemTexts;

} // namespace

class TestSearchScreens : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsOnTheFilterPanel();
    void enterWalksTheFiltersInACircle();
    void searchShowsTheSortedLinesAndTheirCount();
    void waitLabelOnMouseDownAndHiddenOnClose();
    void accessFailureStaysOnTheFilters();
    void findSteppingThroughTheList();
    void findOnAnEmptyList();
    void showingForgetsTheFindText();
    void doubleClickLoadsThatPageWithItsPosition_data();
    void doubleClickLoadsThatPageWithItsPosition();
    void doubleClickWithoutSelectionOnlyCloses();
    void otherModeWordLoadsNothing();
    void changedPageIsNotLoaded();
    void listKeepsTheSearchOrder();
    void openedFromTheEditorRunsModally();
    void pageEditorSearchThenSaveOverwritesThatPage();
    void printsTheListInListOrder();

private:
    // Each test gets a fresh folder, dialog script and editor from init. m_path is the journal
    // archive every screen here reads, and some tests overwrite it with their own pages.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<PageEditor> m_editor;
    QString m_path;
};

// The archive is written before the editor is built, because the editor takes the archive path
// into its file label.
void TestSearchScreens::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_path = Archives::journalPath(QStringLiteral("cantiere"));
    writeJournal(m_path, kPages);
    m_editor = std::make_unique<PageEditor>(m_path);
}

// Windows still shown are closed first, while the editor and dialog script they may use still
// exist. Teardown then runs in reverse order of creation.
void TestSearchScreens::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    m_editor.reset();
    m_dialogs.reset();
    m_folder.reset();
}

// Before any search, the count label uses the "elenco" wording with 0; after a search it switches
// to "riepilogo". Filter 5 is the annotations entry, and its companion effAnnotazioni widget must
// exist beside it.
void TestSearchScreens::startsOnTheFilterPanel()
{
    TfrmTrovaGiornale screen;
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Trova pagine Cantilog"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QVERIFY(screen.panAvvio->isVisible());
    QVERIFY(!screen.panContainer->isVisible());
    QVERIFY(!screen.lblAttendere->isVisible());
    QCOMPARE(screen.lblTrovate->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
    QCOMPARE(screen.filters.size(), 10);
    QCOMPARE(screen.filterLabels.at(0)->text(), QStringLiteral("Data (gg/mm/aaaa):"));
    QCOMPARE(screen.filterLabels.at(9)->text(), QStringLiteral("Responsabile del Procedimento:"));
    QCOMPARE(screen.filters.at(5)->objectName(), QStringLiteral("txtAnnotazioni"));
    QVERIFY(screen.findChild<QWidget *>(QStringLiteral("effAnnotazioni")));
    QCOMPARE(QApplication::focusWidget(), screen.filters.at(0));
    QCOMPARE(screen.btnCerca->text(), QStringLiteral("Cerca"));
    QCOMPARE(screen.btnAnnulla->text(), QStringLiteral("Chiudi"));
    QCOMPARE(screen.panContainer->btnStampa->text(), QStringLiteral("Stampa"));
}

// Return in each filter hands focus to the next one, and Return in the tenth wraps back to the
// first, so ten presses close the circle.
void TestSearchScreens::enterWalksTheFiltersInACircle()
{
    TfrmTrovaGiornale screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(QApplication::focusWidget(), screen.filters.at(i));
        QTest::keyClick(screen.filters.at(i), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), screen.filters.at(0));
}

// Filters match case-insensitively on part of the field text: "mur" finds "Muri" and "ROSSI" finds
// "Rossi". A blanks-only filter leaves the result unchanged, so pages 1 and 3 give two identical
// lines. After the search, focus lands in the find field.
void TestSearchScreens::searchShowsTheSortedLinesAndTheirCount()
{
    TfrmTrovaGiornale screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.filters.at(1)->setText(QStringLiteral("mur"));   // Oggetto
    screen.filters.at(8)->setText(QStringLiteral("ROSSI")); // Direttore
    screen.filters.at(3)->setText(QStringLiteral("   "));   // Natura: blanks only
    screen.btnCercaClick();
    QVERIFY(!screen.panAvvio->isVisible());
    QVERIFY(screen.panContainer->isVisible());
    QCOMPARE(screen.lblConta->text(), QStringLiteral("2"));
    QCOMPARE(screen.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
    // One line is the date, then "Direttore: " with the director padded to 30 characters, then
    // "Operai n. " with the total padded to 10, then the subject. For example, "4" becomes "4"
    // followed by nine blanks.
    const QString line = QStringLiteral("02/01/2024  Direttore: ") + QStringLiteral("Rossi").leftJustified(30) +
        QStringLiteral("  Operai n. ") + QStringLiteral("4").leftJustified(10) + QStringLiteral("  Oggetto: Muri");
    QCOMPARE(itemTexts(screen.panContainer->lstRecords), (QStringList{line, line}));
    QCOMPARE(QApplication::focusWidget(), screen.panContainer->txtTrova);
    QCOMPARE(m_dialogs->messages(), QStringList());
}

// No window-activation wait is needed here because the mouse is driven directly on the button. The
// wait label appears on press, before the click completes. Release completes the click and runs
// the search with no filters, so all three pages are listed. Closing through Chiudi hides the wait
// label and empties both the list widget and the lines behind it.
void TestSearchScreens::waitLabelOnMouseDownAndHiddenOnClose()
{
    TfrmTrovaGiornale screen;
    screen.show();
    QTest::mousePress(screen.btnCerca, Qt::LeftButton);
    QVERIFY(screen.lblAttendere->isVisible());
    QTest::mouseRelease(screen.btnCerca, Qt::LeftButton); // the click runs the search
    QVERIFY(screen.panContainer->isVisible());
    QCOMPARE(screen.panContainer->lstRecords->count(), 3);
    screen.panContainer->btnChiudiClick();
    QVERIFY(!screen.isVisible());
    QVERIFY(screen.lblAttendere->isHidden());
    QCOMPARE(screen.panContainer->lstRecords->count(), 0);
    QVERIFY(screen.panContainer->lines().isEmpty());
}

// A directory at the archive path makes opening fail. The screen shows a plain message with
// "\n\r\n\r" between its two sentences, keeps the filter panel up and hides the wait label again.
void TestSearchScreens::accessFailureStaysOnTheFilters()
{
    QFile::remove(m_path);
    QVERIFY(QDir().mkpath(m_path)); // a folder where the journal should be
    TfrmTrovaGiornale screen;
    screen.show();
    QTest::mousePress(screen.btnCerca, Qt::LeftButton);
    QTest::mouseRelease(screen.btnCerca, Qt::LeftButton);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                            "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                            "programma."));
    QVERIFY(screen.panAvvio->isVisible());
    QVERIFY(!screen.panContainer->isVisible());
    QVERIFY(!screen.lblAttendere->isVisible());
}

// With no filters, the list is sorted with page 2's date first, so rows 1 and 2 hold pages 1 and
// 3. Repeated finds for "rossi" alternate 1, 2, 1, 2, wrapping past the end. The find is
// case-insensitive and the remembered text is kept lower-cased, so "BIANCHI" moves to row 0 and is
// stored as "bianchi".
void TestSearchScreens::findSteppingThroughTheList()
{
    TfrmTrovaGiornale screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.btnCercaClick();
    ResultList *list = screen.panContainer;
    // Rows: 01/03 Bianchi (page 2), 02/01 Rossi (page 1), 02/01 Rossi (page 3).
    list->txtTrova->setText(QStringLiteral("rossi"));
    QList<int> rows;
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(list->btnTrova, Qt::LeftButton);
        rows.append(list->lstRecords->currentRow());
    }
    QCOMPARE(rows, (QList<int>{1, 2, 1, 2}));
    list->txtTrova->setText(QStringLiteral("BIANCHI"));
    QTest::mouseClick(list->btnTrova, Qt::LeftButton);
    QCOMPARE(list->lstRecords->currentRow(), 0);
    QCOMPARE(list->rememberedFind(), QStringLiteral("bianchi"));
    QCOMPARE(m_dialogs->messages(), QStringList());

    // Enter in the find field moves the focus to "Trova"; a second Enter presses it.
    list->txtTrova->setText(QStringLiteral("rossi"));
    list->txtTrova->setFocus();
    QTest::keyClick(list->txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), list->btnTrova);
    QCOMPARE(list->lstRecords->currentRow(), 0);
    QTest::keyClick(list->btnTrova, Qt::Key_Return);
    QCOMPARE(list->lstRecords->currentRow(), 1);
    QCOMPARE(QApplication::focusWidget(), list->btnTrova);
}

// No page matches "grandine" in filter 2, so the list is empty. A find on an empty list shows a
// plain message instead of selecting anything.
void TestSearchScreens::findOnAnEmptyList()
{
    TfrmTrovaGiornale screen;
    screen.show();
    screen.filters.at(2)->setText(QStringLiteral("grandine"));
    screen.btnCercaClick();
    QCOMPARE(screen.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
    screen.panContainer->txtTrova->setText(QStringLiteral("x"));
    screen.panContainer->btnTrovaClick();
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// Two finds leave row 2 selected. Hiding and showing again keeps the listed lines but drops the
// remembered find and the find text, and puts the selection back on row 0. The next "rossi" is
// therefore treated as a new text and finds row 1 again.
void TestSearchScreens::showingForgetsTheFindText()
{
    TfrmTrovaGiornale screen;
    screen.show();
    screen.btnCercaClick();
    screen.panContainer->txtTrova->setText(QStringLiteral("rossi"));
    screen.panContainer->btnTrovaClick();
    screen.panContainer->btnTrovaClick();
    QCOMPARE(screen.panContainer->lstRecords->currentRow(), 2);
    screen.hide();
    screen.show();
    QCOMPARE(screen.panContainer->rememberedFind(), QString());
    QCOMPARE(screen.panContainer->txtTrova->text(), QString());
    QCOMPARE(screen.panContainer->lstRecords->currentRow(), 0);
    screen.panContainer->txtTrova->setText(QStringLiteral("rossi"));
    screen.panContainer->btnTrovaClick();
    QCOMPARE(screen.panContainer->lstRecords->currentRow(), 1); // a new text again
}

// Row 0 is page 2, the only line of its kind. Rows 1 and 2 are the identical lines of pages 1 and
// 3, so a load must use each line's own position rather than the first line with the same text.
void TestSearchScreens::doubleClickLoadsThatPageWithItsPosition_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("meteo");
    QTest::newRow("the only line of its kind") << 0 << "2"
                                               << "secondo";
    QTest::newRow("first of two equal lines") << 1 << "1"
                                              << "primo";
    QTest::newRow("second of two equal lines") << 2 << "3"
                                               << "terzo";
}

// Loading happens under the mode word "giornale". The double-click hides the screen and fills the
// editor's position label and fields from that page. Attachment slot 01 is filled only for page 1
// and is empty otherwise.
void TestSearchScreens::doubleClickLoadsThatPageWithItsPosition()
{
    QFETCH(int, row);
    QFETCH(QString, position);
    QFETCH(QString, meteo);
    TfrmTrovaGiornale screen;
    screen.setModeWord(QStringLiteral("giornale"));
    screen.show();
    screen.btnCercaClick();
    doubleClickRow(screen.panContainer->lstRecords, row);
    QVERIFY(!screen.isVisible());
    QCOMPARE(m_editor->lblPosizione->text(), position);
    QCOMPARE(m_editor->field("txtMeteo"), meteo);
    QCOMPARE(m_editor->field("txtNumero"), position); // each sample page holds its position as number
    // The attachment slots come with the page.
    QCOMPARE(m_editor->field("lblFile01"), row == 1 ? QStringLiteral("a.pdf") : QString());
    QCOMPARE(m_editor->field("lblDesc01"), row == 1 ? QStringLiteral("verbale") : QString());
    QCOMPARE(m_dialogs->messages(), QStringList());
}

// setCurrentRow(-1) clears the selection. The double-click handler then only hides the screen and
// leaves the editor's position and fields empty.
void TestSearchScreens::doubleClickWithoutSelectionOnlyCloses()
{
    TfrmTrovaGiornale screen;
    screen.setModeWord(QStringLiteral("giornale"));
    screen.show();
    screen.btnCercaClick();
    screen.panContainer->lstRecords->setCurrentRow(-1);
    screen.panContainer->lstRecordsDblClick();
    QVERIFY(!screen.isVisible());
    QCOMPARE(m_editor->lblPosizione->text(), QString());
    QCOMPARE(m_editor->field("txtMeteo"), QString());
}

// Under a mode word other than "giornale", a double-click on a listed line closes the screen
// without loading anything into the editor.
void TestSearchScreens::otherModeWordLoadsNothing()
{
    TfrmTrovaGiornale screen;
    screen.setModeWord(QStringLiteral("attrezzature"));
    screen.show();
    screen.btnCercaClick();
    doubleClickRow(screen.panContainer->lstRecords, 0);
    QVERIFY(!screen.isVisible());
    QCOMPARE(m_editor->lblPosizione->text(), QString());
    QCOMPARE(m_editor->field("txtMeteo"), QString());
}

// Page 2 is rewritten on disk with a new date and Meteo after its line was listed. Double-clicking
// that line closes the screen without loading, because the stored record no longer matches what
// the line was built from.
void TestSearchScreens::changedPageIsNotLoaded()
{
    TfrmTrovaGiornale screen;
    screen.setModeWord(QStringLiteral("giornale"));
    screen.show();
    screen.btnCercaClick();
    ArchiveFile file(m_path, Layouts::journal().recordSize());
    QVERIFY(file.open());
    QVERIFY(Fixtures::rewrite(file, 2, page({{"Data", "09/09/2024"}, {"Meteo", "cambiata"}})));
    file.close();
    doubleClickRow(screen.panContainer->lstRecords, 0); // the line of page 2 as it was
    QVERIFY(!screen.isVisible());
    QCOMPARE(m_editor->lblPosizione->text(), QString());
    QCOMPARE(m_editor->field("txtMeteo"), QString());
}

// Eight pages differ only in Data, so the order of the first column shows the sort rule. The
// expected order is what comparing the upper-cased text gives: digits first, then "AX", "B", "ZX",
// "[X", "_X", "ÈA". "b" stays ahead of "B" because equal keys keep archive order (positions 2 then
// 6).
void TestSearchScreens::listKeepsTheSearchOrder()
{
    QList<Fields> pages;
    const QStringList dates = {"_x", "b", "ax", "Zx", "[x", "B", "10/01/2024", "èa"};
    for (const QString &d : dates)
        pages.append({{"Data", d}});
    writeJournal(m_path, pages);
    TfrmTrovaGiornale screen;
    screen.show();
    screen.btnCercaClick();
    QStringList firstColumn;
    // Each line starts with the date field, so its first ten characters, trimmed, give the date
    // text as stored.
    for (const QString &t : itemTexts(screen.panContainer->lstRecords))
        firstColumn.append(t.left(10).trimmed());
    QCOMPARE(firstColumn, (QStringList{"10/01/2024", "ax", "b", "B", "Zx", "[x", "_x", "èa"}));
    QList<qint64> positions;
    for (const ListLine &l : screen.panContainer->lines())
        positions.append(l.position);
    // These are the 1-based archive positions of the pages in the sorted order above. For example,
    // the numeric date was the seventh page written.
    QCOMPARE(positions, (QList<qint64>{7, 3, 2, 6, 4, 5, 1, 8}));
}

// The queued driver runs once the screen executes modally. It sees the mode word "giornale" set by
// open(), finds only page 2 through "fondazione", and double-clicks that line. After open()
// returns, exactly one modal run is logged, the editor holds page 2, and no search screen is left
// among the editor's children.
void TestSearchScreens::openedFromTheEditorRunsModally()
{
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmTrovaGiornale *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->modeWord(), QStringLiteral("giornale"));
        screen->filters.at(1)->setText(QStringLiteral("fondazione"));
        screen->btnCercaClick();
        QCOMPARE(screen->panContainer->lstRecords->count(), 1);
        doubleClickRow(screen->panContainer->lstRecords, 0);
    });
    TfrmTrovaGiornale::open(m_editor.get());
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmTrovaGiornale")});
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(m_editor->field("txtOggetto"), QStringLiteral("Scavo Fondazione"));
    QVERIFY(!m_editor->findChild<TfrmTrovaGiornale *>()); // destroyed after use
}

// A local editor is made the frmGiornale target here. The archive holds two pages that list as
// identical lines under "muri", differing only in Meteo, plus a third page that the filter leaves
// out.
void TestSearchScreens::pageEditorSearchThenSaveOverwritesThatPage()
{
    const Fields journal = {{"Numero", "7"},     {"Committente", "Comune"}, {"Impresa", "Edil"}, {"Direttore", "Rossi"},
                            {"Oggetto", "Muri"}, {"Data", "02/01/2024"},    {"Totale", "4"}};
    writeJournal(m_path,
                 {journal + Fields{{"Meteo", "primo"}},
                  journal + Fields{{"Meteo", "secondo"}},
                  {{"Data", "03/03/2024"}, {"Oggetto", "Tetto"}}});
    TfrmGiornale editor;
    frmGiornale = &editor;
    editor.lblFile->setText(m_path);

    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmTrovaGiornale *>(dialog);
        QVERIFY(screen);
        screen->filters.at(1)->setText(QStringLiteral("muri"));
        screen->btnCercaClick();
        QCOMPARE(screen->panContainer->lstRecords->count(), 2);
        doubleClickRow(screen->panContainer->lstRecords, 0); // the first of the two equal lines
    });
    editor.cmdTrovaClick();
    // The global is pointed back at the fixture editor so it does not keep referring to this local
    // editor once the local editor is destroyed.
    frmGiornale = m_editor.get();
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmTrovaGiornale")});
    QCOMPARE(editor.lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(editor.txtMeteo->text(), QStringLiteral("primo"));

    editor.txtMeteo->setText(QStringLiteral("corretto"));
    // Saving after the load writes back to position 1 only. The archive still holds 3 records,
    // record 1 reads "corretto", and record 2 keeps "secondo".
    editor.cmdSalva->click();
    ArchiveFile file(m_path, Layouts::journal().recordSize());
    QVERIFY(file.open());
    qint64 count = 0;
    QVERIFY(file.count(&count));
    QCOMPARE(count, 3);
    // The Meteo field's index in the journal layout tells decodeField which field of a raw record
    // to read.
    const int meteo = journalField("Meteo").index;
    QByteArray bytes;
    QVERIFY(file.read(1, &bytes));
    QCOMPARE(Record::decodeField(Layouts::journal(), bytes.constData(), meteo), QStringLiteral("corretto"));
    QVERIFY(file.read(2, &bytes));
    QCOMPARE(Record::decodeField(Layouts::journal(), bytes.constData(), meteo), QStringLiteral("secondo"));
}

// listReport builds the printed list without printing. Its title object holds the print title, and
// its body object holds the list items in list order.
void TestSearchScreens::printsTheListInListOrder()
{
    TfrmTrovaGiornale screen;
    screen.show();
    screen.btnCercaClick();
    const Report::PreparedReport report = screen.panContainer->listReport();
    QCOMPARE(report.name, QStringLiteral("Riepilogo dati"));
    const Report::DrawnObject *title = ReportProbe::drawnObject(report, u"txtTitolo");
    const Report::DrawnObject *lines = ReportProbe::drawnObject(report, u"txtRiepilogo");
    QVERIFY(title && lines);
    QCOMPARE(title->lines, QStringList{QStringLiteral("Riepilogo pagine Cantilog")});
    QCOMPARE(lines->lines, itemTexts(screen.panContainer->lstRecords));

    // The first print prompt is answered "cancel" and the second "print". Both clicks still reach
    // the print dialog, no message is shown, and the screen stays open.
    m_dialogs->printAnswers.enqueue(false);
    m_dialogs->printAnswers.enqueue(true);
    QTest::mouseClick(screen.panContainer->btnStampa, Qt::LeftButton); // cancelled
    QTest::mouseClick(screen.panContainer->btnStampa, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 2);
    QCOMPARE(m_dialogs->messages(), QStringList());
    QVERIFY(screen.isVisible());
}

QTEST_MAIN(TestSearchScreens)
#include "test_search_screens.moc"

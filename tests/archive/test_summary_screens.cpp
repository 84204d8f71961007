// The summary screen base: the lines its rule lists, find, print, and the double-click that
// reloads the one record a line was built from.
#include "support/Fixtures.h"
#include "support/ReportProbe.h"
#include "support/ScreenFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/ui/SummaryScreen.h"
#include "foundation/Text.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <array>

namespace {

using Fields = Fixtures::Fields;

// Each column is a prefix, a field and a width. Width 10 pads the code to ten characters, and
// width 0 leaves the make unpadded, which is exactly what line() below rebuilds.
constexpr std::array kLine = std::to_array<LineColumn>({
    {"Cod. ", equipmentField("Codice"), {}, 10},
    {"  ", equipmentField("Marca"), {}, 0},
});
// Ties the equipment layout, the line columns and the print title together for the summary base.
const SummaryDesign kDesign{&Layouts::equipment(), kLine, "Riepilogo di prova"};

// Stands in for a summary: lists the equipment whose revision is not done ("No"), reloads into
// nothing but a record of what it was handed; `total` shows the extra area under the list.
class StandInSummary : public SummaryScreen {
public:
    // Only a positive extraHeight creates lblTotale inside the extra area. Otherwise it stays null
    // and printTitle falls back to the base title.
    explicit StandInSummary(int extraHeight = 0) : SummaryScreen(nullptr, " Riepilogo di prova", kDesign, extraHeight)
    {
        if (extraHeight > 0) {
            lblTotale = new QLabel(QStringLiteral("0,00"), extraArea());
            lblTotale->setObjectName(QStringLiteral("lblTotale"));
        }
    }

    QLabel *lblTotale = nullptr;
    QList<qint64> reloaded;
    QList<QByteArray> records;

protected:
    QString archivePath() const override { return Archives::equipmentPath(); }
    // Walks the equipment archive and keeps a record only when its Effettuata field, trimmed of
    // blanks, equals "No", so "No " is kept and "Sì" is not. Returning nullopt skips the record.
    // Kept records become lines through the summary's line format.
    ListLines::Collected collectLines() override
    {
        const RecordLayout &layout = Layouts::equipment();
        const int done = equipmentField("Effettuata").index;
        return ListLines::collect(archivePath(), layout, [&](qint64, const char *record) -> std::optional<QString> {
            if (Text::trimBlanks(Record::decodeField(layout, record, done)) != QLatin1String("No"))
                return std::nullopt;
            return summary().lineFormat().build(record);
        });
    }
    // Records each reload call, with its position and raw record bytes, so tests can see which
    // record was handed over.
    void reloadAction(qint64 position, const QByteArray &record) override
    {
        reloaded.append(position);
        records.append(record);
    }
    // Appends ": " and the total label's text, so a total of "€ 12,50" prints as "Riepilogo di
    // prova: € 12,50".
    QString printTitle() const override
    {
        return lblTotale ? SummaryScreen::printTitle() + QStringLiteral(": ") + lblTotale->text()
                         : SummaryScreen::printTitle();
    }
};

// Archive positions 1 to 5. Items 2 and 5 produce the identical line "A1" with the same make and
// differ only in Note. Item 3 is excluded, and item 4's "No " still passes the trim.
const QList<Fields> kItems = {
    {{"Codice", "b2"}, {"Marca", "Bosch"}, {"Effettuata", "No"}},
    {{"Codice", "A1"}, {"Marca", "Hilti"}, {"Effettuata", "No"}},
    {{"Codice", "z9"}, {"Marca", "Fatto"}, {"Effettuata", "Sì"}},
    {{"Codice", "a3"}, {"Marca", "Makita"}, {"Effettuata", "No "}},
    {{"Codice", "A1"}, {"Marca", "Hilti"}, {"Effettuata", "No"}, {"Note", "seconda"}},
};

// The expected line: "Cod. ", the code padded to 10, two blanks, then the make.
QString line(const QString &code, const QString &make) { return "Cod. " + code.leftJustified(10) + "  " + make; }

using Fixtures::doubleClickRow;
using Fixtures::itemTexts;

} // namespace

class TestSummaryScreens : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showingListsTheRuleInListOrder();
    void findOnAnEmptyList();
    void doubleClickReloadsThatRecordAlone_data();
    void doubleClickReloadsThatRecordAlone();
    void changedArchiveClosesWithoutReloading();
    void doubleClickWithoutSelectionOnlyCloses();
    void printsTheTitleAndTheLines();
    void extraAreaUnderTheList();

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TestSummaryScreens::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(), kItems));
}

void TestSummaryScreens::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    m_dialogs.reset();
    m_folder.reset();
}

// Codes sort as "A1", "A1", "a3", "b2", with case ignored in the comparison. The two "A1" lines
// keep archive order, positions 2 then 5. Closing empties the list; the next show rebuilds it from
// the archive as it is then, here only position 1.
void TestSummaryScreens::showingListsTheRuleInListOrder()
{
    StandInSummary screen;
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Riepilogo di prova"));
    QCOMPARE(screen.size(), SummaryScreen::kClient);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    ResultList *list = screen.panRiepilogo;
    QCOMPARE(itemTexts(list->lstRecords),
             (QStringList{line("A1", "Hilti"), line("A1", "Hilti"), line("a3", "Makita"), line("b2", "Bosch")}));
    QCOMPARE(list->lines().at(0).position, 2);
    QCOMPARE(list->lines().at(1).position, 5);
    QCOMPARE(QApplication::focusWidget(), list->txtTrova);
    for (const char *name :
         {"lblRigo01", "lblRigo02", "txtTrova", "btnTrova", "lstRecords", "lblRigo03", "btnChiudi", "btnStampa"})
        QVERIFY2(screen.findChild<QWidget *>(QLatin1String(name)), name);
    QVERIFY(!screen.findChild<QWidget *>(QStringLiteral("panAvvio"))); // no filter panel
    // Shown again, the list is built again from the archive as it now stands.
    screen.close();
    QCOMPARE(list->lstRecords->count(), 0);
    QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(), {kItems.at(0)}));
    screen.show();
    QCOMPARE(itemTexts(list->lstRecords), QStringList{line("b2", "Bosch")});
}

// The only record left is marked done, so the list is empty and a find shows the plain "not
// applicable" message.
void TestSummaryScreens::findOnAnEmptyList()
{
    QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(), {kItems.at(2)}));
    StandInSummary screen;
    screen.show();
    QCOMPARE(screen.panRiepilogo->lstRecords->count(), 0);
    screen.panRiepilogo->txtTrova->setText(QStringLiteral("x"));
    screen.panRiepilogo->btnTrovaClick();
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// Rows 0 and 1 are the identical lines of positions 2 and 5, told apart only by Note. Row 3 is the
// "b2" record at position 1.
void TestSummaryScreens::doubleClickReloadsThatRecordAlone_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QString>("note");
    QTest::newRow("first of two identical lines") << 0 << qint64(2) << QString();
    QTest::newRow("second of two identical lines") << 1 << qint64(5) << QStringLiteral("seconda");
    QTest::newRow("a line of its own") << 3 << qint64(1) << QString();
}

// The double-click hides the screen and hands exactly one position and its record bytes to
// reloadAction. Decoding those bytes shows the Note of that very record.
void TestSummaryScreens::doubleClickReloadsThatRecordAlone()
{
    QFETCH(int, row);
    QFETCH(qint64, position);
    QFETCH(QString, note);
    StandInSummary screen;
    screen.show();
    doubleClickRow(screen.panRiepilogo->lstRecords, row);
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.reloaded, QList<qint64>{position});
    const Record record = Record::decode(Layouts::equipment(), screen.records.at(0).constData());
    QCOMPARE(record.value(equipmentField("Note")), note);
    QCOMPARE(m_dialogs->messages(), QStringList());
}

// Record 2 is replaced on disk after its line was listed. Its old line then closes the screen with
// no reload and no message.
void TestSummaryScreens::changedArchiveClosesWithoutReloading()
{
    StandInSummary screen;
    screen.show();
    ArchiveFile file(Archives::equipmentPath(), Layouts::equipment().recordSize());
    QVERIFY(file.open());
    QVERIFY(
        Fixtures::rewrite(file, 2, Fixtures::record(Layouts::equipment(), {{"Codice", "C7"}, {"Effettuata", "No"}})));
    file.close();
    doubleClickRow(screen.panRiepilogo->lstRecords, 0); // the line of record 2 as it was
    QVERIFY(!screen.isVisible());
    QVERIFY(screen.reloaded.isEmpty());
    QCOMPARE(m_dialogs->messages(), QStringList());
}

// With an empty archive nothing is selected. A double-click on the list's viewport still closes
// the screen without a reload.
void TestSummaryScreens::doubleClickWithoutSelectionOnlyCloses()
{
    QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(), {}));
    StandInSummary screen;
    screen.show();
    QTest::mouseDClick(screen.panRiepilogo->lstRecords->viewport(), Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QVERIFY(screen.reloaded.isEmpty());
}

// A confirmed print shows one print dialog and leaves the screen open. The prepared report carries
// the design title and the same lines as the list.
void TestSummaryScreens::printsTheTitleAndTheLines()
{
    StandInSummary screen;
    screen.show();
    m_dialogs->printAnswers.enqueue(true);
    QTest::mouseClick(screen.panRiepilogo->btnStampa, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    QVERIFY(screen.isVisible());
    const Report::PreparedReport report = screen.panRiepilogo->listReport();
    QCOMPARE(ReportProbe::drawnObject(report, u"txtTitolo")->lines, QStringList{"Riepilogo di prova"});
    QCOMPARE(ReportProbe::drawnObject(report, u"txtRiepilogo")->lines, itemTexts(screen.panRiepilogo->lstRecords));
}

// An extra height of 30 makes the window 862 by 590 and places the label's top at y 560, the last
// 30 pixels. A total in that label is then appended to the printed title.
void TestSummaryScreens::extraAreaUnderTheList()
{
    StandInSummary screen(30);
    QCOMPARE(screen.size(), QSize(862, 590));
    screen.show();
    QCOMPARE(screen.lblTotale->mapTo(&screen, QPoint(0, 0)).y(), 560);
    QVERIFY(screen.lblTotale->isVisible());
    screen.lblTotale->setText(QStringLiteral("€ 12,50"));
    const Report::PreparedReport report = screen.panRiepilogo->listReport();
    QCOMPARE(ReportProbe::drawnObject(report, u"txtTitolo")->lines,
             QStringList{QStringLiteral("Riepilogo di prova: € 12,50")});
}

QTEST_MAIN(TestSummaryScreens)
#include "test_summary_screens.moc"

// The inventory listed and printed from the equipment editor: the revision summaries by date, the
// total value, the export to a spreadsheet and the item's card.
#include "support/EquipmentScreensTest.h"
#include "support/Fixtures.h"
#include "support/ReportProbe.h"
#include "support/ScreenFixtures.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/ui/BrowseEdit.h"
#include "equipment/EquipmentSheet.h"
#include "equipment/ui/Attrezzature.h"
#include "equipment/ui/ExpAttrezzature.h"
#include "equipment/ui/Scadenze.h"
#include "equipment/ui/Scadute.h"
#include "equipment/ui/ValoreTotale.h"
#include "foundation/Formats.h"
#include "foundation/ui/PictureButton.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QtTest>

namespace {

using Fixtures::doubleClickRow;
using Fixtures::itemTexts;

} // namespace

// Each test starts from the base fixture. Tests that call enterItems work on its three items:
// TR-01 at position 1, BT-02 at position 2 and LV-03 at position 3. Dialogs are answered through
// m_dialogs: modalDrivers, confirmations and printAnswers are queues consumed in order, and the
// record of what was shown is read back by kind with texts().
class TestEquipmentSummariesExport : public EquipmentScreensTest {
    Q_OBJECT

private slots:
    void summariesFollowTheDate_data();
    void summariesFollowTheDate();
    void summaryLineOpensItsRecord();
    void totalValueOfTheInventory();
    void totalValueTellsTheValuesItCouldNotRead();
    void exportWritesTheGridAndOffersToOpenIt();
    void exportAnswersAndFailures();
    void exportOfAnEmptyArchive();
    void cardPrintsTheControlsAsShown();
};

// The day is chosen to land on each edge of a notice window. On 27/05 the mixer (BT-02) is exactly
// five days from 01/06, so it is already due. On 01/06 it is still not overdue. On 10/06 the drill
// (TR-01) is ten days from 20/06, so it enters the due list while the mixer becomes overdue. On
// 21/06 both are overdue. The level never appears in either list.
void TestEquipmentSummariesExport::summariesFollowTheDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("due");
    QTest::addColumn<QStringList>("overdue");
    // The drill is due 20/06 with 10 days' notice, the mixer 01/06 with 5, the level is done.
    QTest::newRow("end of May") << QDate(2024, 5, 27) << QStringList{"BT-02"} << QStringList{};
    QTest::newRow("the mixer's day") << QDate(2024, 6, 1) << QStringList{"BT-02"} << QStringList{};
    QTest::newRow("tenth day before the drill's")
        << QDate(2024, 6, 10) << QStringList{"BT-02", "TR-01"} << QStringList{"BT-02"};
    QTest::newRow("after both") << QDate(2024, 6, 21) << QStringList{"BT-02", "TR-01"} << QStringList{"BT-02", "TR-01"};
}

void TestEquipmentSummariesExport::summariesFollowTheDate()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, due);
    QFETCH(QStringList, overdue);
    enterItems();
    Formats::setToday(today);
    // Each summary line starts with the five-character "Cod. " prefix followed by a 25-column
    // code. Characters 5 to 29, trimmed, therefore give the bare code.
    const auto codes = [](const QStringList &lines) {
        QStringList out;
        for (const QString &line : lines)
            out.append(line.mid(5, 25).trimmed());
        return out;
    };
    QStringList listed;
    QString caption;
    // One driver serves both summary screens. It fails unless the dialog is a SummaryScreen, and
    // it keeps the caption and listed codes for the comparisons after each click.
    const auto lister = [&](QDialog *d) {
        auto *summary = qobject_cast<SummaryScreen *>(d);
        QVERIFY(summary);
        caption = summary->windowTitle();
        listed = codes(itemTexts(summary->panRiepilogo->lstRecords));
    };
    // Each queued driver handles exactly one modal dialog, so one driver is enqueued before each
    // button click.
    m_dialogs->modalDrivers.enqueue(lister);
    QTest::mouseClick(m_editor->cmdScadenze, Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral(" Riepilogo revisioni in scadenza o scadute"));
    QCOMPARE(listed, due);
    m_dialogs->modalDrivers.enqueue(lister);
    QTest::mouseClick(m_editor->cmdScadute, Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral(" Riepilogo revisioni scadute"));
    QCOMPARE(listed, overdue);
    // The modal record keeps the class name of each dialog opened, confirming that the two buttons
    // open two different screens in this order.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), (QStringList{"TfrmScadenze", "TfrmScadute"}));
}

void TestEquipmentSummariesExport::summaryLineOpensItsRecord()
{
    enterItems();
    // The editor is put on a blank new record before the summary is opened. This checks that
    // picking a line loads the stored record into the editor rather than leaving it on the new
    // one.
    m_editor->browse->cmdNuovo();
    Formats::setToday(QDate(2024, 7, 1));
    m_dialogs->modalDrivers.enqueue([](QDialog *d) {
        auto *summary = qobject_cast<TfrmScadute *>(d);
        QVERIFY(summary);
        // Summary lines are sorted by code, so row 0 is BT-02 and row 1 is TR-01, even though
        // TR-01 sits at position 1 in the archive.
        doubleClickRow(summary->panRiepilogo->lstRecords, 1); // TR-01, after BT-02
    });
    QTest::mouseClick(m_editor->cmdScadute, Qt::LeftButton);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_editor->txtCodice->text(), QStringLiteral("TR-01"));
    // The next Save overwrites it.
    m_editor->txtNote->setText(QStringLiteral("in officina"));
    QTest::mouseClick(m_editor->cmdSalva, Qt::LeftButton);
    // The note lands on record 1, the one opened from the summary, rather than on a new record.
    QCOMPARE(stored(1).value(equipmentField("Note")), QStringLiteral("in officina"));
    QCOMPARE(QFileInfo(Archives::equipmentPath()).size(), 3 * 3448);
}

void TestEquipmentSummariesExport::totalValueOfTheInventory()
{
    enterItems();
    QString total, title;
    QStringList listed;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmValoreTotale *>(d);
        QVERIFY(screen);
        QCOMPARE(screen->size(), QSize(862, 590));
        total = screen->lblTotale->text();
        listed = itemTexts(screen->panRiepilogo->lstRecords);
        const Report::PreparedReport report = screen->panRiepilogo->listReport();
        title = ReportProbe::drawnObject(report, u"txtTitolo")->lines.value(0);
        // Double-clicking a line loads that record in the editor. BT-02 is row 0 in the
        // code-sorted list but position 2 in the archive, which the next checks read back.
        doubleClickRow(screen->panRiepilogo->lstRecords, 0); // BT-02
    });
    QTest::mouseClick(m_editor->cmdCapitale, Qt::LeftButton);
    QCOMPARE(total, QStringLiteral("€ 1262,625")); // 12,50 + 1250,00 + 0,125
    QCOMPARE(title, QStringLiteral("Valore totale attrezzature: € 1262,625"));
    QCOMPARE(listed.size(), 3);
    // The first line belongs to BT-02, showing that lines are ordered by code and each carries its
    // own value with two decimals.
    QVERIFY(listed.at(0).contains(QStringLiteral("  Valore: € 1250,00")));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(m_editor->txtCodice->text(), QStringLiteral("BT-02"));
}

void TestEquipmentSummariesExport::totalValueTellsTheValuesItCouldNotRead()
{
    // Values another copy of the program or a script stored as they were typed.
    QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(),
                                   {{{"Codice", "A1"}, {"Euro", "10,00"}},
                                    {{"Codice", "A2"}, {"Euro", "1.250,00"}},
                                    {{"Codice", "A3"}, {"Euro", "dieci euro"}}}));
    QString total, title;
    bool whole = false;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmValoreTotale *>(d);
        QVERIFY(screen);
        total = screen->lblTotale->text();
        // The label counts as showing the whole message only if its preferred width fits inside
        // its actual width, so the longer text with the exclusion note is not cut off.
        whole = screen->lblTotale->sizeHint().width() <= screen->lblTotale->width();
        const Report::PreparedReport report = screen->panRiepilogo->listReport();
        title = ReportProbe::drawnObject(report, u"txtTitolo")->lines.value(0);
        screen->reject();
    });
    QTest::mouseClick(m_editor->cmdCapitale, Qt::LeftButton);
    // Only "10,00" is read. Both "1.250,00" and "dieci euro" are counted as unreadable when read
    // from the archive, even though the amount field would accept the first one as typed.
    QCOMPARE(total, QStringLiteral("€ 10,00 (2 valori non leggibili esclusi)"));
    QVERIFY(whole);
    QCOMPARE(title, QStringLiteral("Valore totale attrezzature: € 10,00 (2 valori non leggibili esclusi)"));
}

void TestEquipmentSummariesExport::exportWritesTheGridAndOffersToOpenIt()
{
    enterItems();
    const QString file = m_folder->file(QStringLiteral("Attrezzature.xls"));
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmExpAttrezzature *>(d);
        QVERIFY(screen);
        QCOMPARE(screen->size(), QSize(862, 560));
        QCOMPARE(screen->panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
        QCOMPARE(screen->grdRecords->objectName(), QStringLiteral("grdRecords"));
        QCOMPARE(screen->grdRecords->rowHeight(0), 21);
        QCOMPARE(screen->grdRecords->columnWidth(5), 280);
        QVERIFY(screen->grdRecords->alternatingRowColors());
        // Grid rows follow archive position: column 0 holds the position and column 1 the code.
        // The value in column 3 is shown exactly as stored, with three decimals.
        const SheetGridModel *grid = screen->grid();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->columnCount(), 22);
        QCOMPARE(grid->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Valore in euro"));
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1"));
        QCOMPARE(grid->cell(1, 1), QStringLiteral("BT-02"));
        QCOMPARE(grid->cell(2, 3), QStringLiteral("0,125"));
        QCOMPARE(grid->cell(2, 20), QStringLiteral("Sì"));
        // The file is written from the grid as shown, not from the archive changed meanwhile.
        QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(), {}));
        // The export runs against an archive that has just been emptied, yet the file checked
        // below still holds the three rows shown in the grid.
        QTest::mouseClick(screen->cmdEsporta, Qt::LeftButton);
        // Exporting leaves the screen open, so it has to be closed explicitly with cmdEsci.
        QVERIFY(screen->isVisible());
        QTest::mouseClick(screen->cmdEsci, Qt::LeftButton);
    });
    QTest::mouseClick(m_editor->cmdEsporta, Qt::LeftButton);
    // The export asks twice: first to confirm writing, then to offer opening the finished file.
    // The open request carries the file's local URL.
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")),
             (QStringList{Spreadsheet::confirmMessage(), Spreadsheet::doneMessage()}));
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")), QStringList{QUrl::fromLocalFile(file).toString()});
    const QByteArray bytes = Fixtures::readFile(file);
    // Worked out: 50 + 3 × 23 + 3 = 122 CRLF line breaks.
    QCOMPARE(bytes.count("\r\n"), 122); // 50 lines of head, 3 rows of 23, 3 closing
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Livella laser</td>"));
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">S\xEC</td>"));
}

void TestEquipmentSummariesExport::exportAnswersAndFailures()
{
    enterItems();
    TfrmExpAttrezzature screen(m_editor.get());
    screen.show();
    const QString file = m_folder->file(QStringLiteral("Attrezzature.xls"));
    // The first confirmation is refused, so nothing is written.
    m_dialogs->confirmations.enqueue(false); // not now
    screen.cmdEsportaClick();
    QVERIFY(!QFile::exists(file));
    // The two answers are consumed in order. Writing is confirmed, then the offer to open is
    // declined, so the file exists but nothing is opened.
    m_dialogs->confirmations.append({true, false}); // written, not opened
    screen.cmdEsportaClick();
    QVERIFY(QFile::exists(file));
    QVERIFY(m_dialogs->texts(QStringLiteral("open")).isEmpty());
    // A file that cannot be replaced: the plain message, nothing opened.
    QFile::remove(file);
    // A directory with contents now occupies the export path, so the file cannot be written there.
    QVERIFY(QDir().mkpath(file + QStringLiteral("/dentro")));
    m_dialogs->clear();
    screen.cmdEsportaClick();
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(), Spreadsheet::failureMessage());
    // Only the first question is asked before the failure. No second offer to open follows, and
    // the failure is shown as a plain message.
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")).size(), 1);
    QVERIFY(m_dialogs->texts(QStringLiteral("open")).isEmpty());
}

void TestEquipmentSummariesExport::exportOfAnEmptyArchive()
{
    TfrmExpAttrezzature screen(m_editor.get());
    screen.show();
    // An empty archive still shows ten blank grid rows, and all ten are exported.
    QCOMPARE(screen.grid()->rowCount(), 10);
    QVERIFY(screen.grid()->cell(0, 0).isEmpty());
    m_dialogs->confirmations.append({true, false});
    screen.cmdEsportaClick();
    const QByteArray bytes = Fixtures::readFile(m_folder->file(QStringLiteral("Attrezzature.xls")));
    // Ten rows of 21 empty text cells are written, so the file has the grid's shape without any
    // values.
    QCOMPARE(bytes.count("<td style=\"text-align: left;\" sdnum=\"1040;0;@\"></td>"), 10 * 21);
}

void TestEquipmentSummariesExport::cardPrintsTheControlsAsShown()
{
    TfrmAttrezzature &e = *m_editor;
    // A blank new record: captions with empty values, "0,00" as the value.
    m_dialogs->printAnswers.enqueue(true);
    // The first print happens on the blank record the editor starts with. The answer enqueued for
    // the print dialog lets the report be prepared.
    QTest::mouseClick(e.cmdStampa, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    // Reads the lines drawn for a named object in the last prepared card, so each check sees the
    // most recent print.
    const auto memo = [&](const char *name) {
        return ReportProbe::drawnObject(e.repScheda.prepared(), QString::fromLatin1(name))->lines;
    };
    QCOMPARE(memo("txtTitolo"), QStringList{"SCHEDA ATTREZZATURA"});
    QCOMPARE(memo("titCampo03"), QStringList{"Valore in euro:"});
    QCOMPARE(memo("txtCampo03"), QStringList{"0,00"});
    QCOMPARE(memo("txtCampo01").join(QString()), QString());
    // Unsaved changes print as shown, trimmed; nothing is stored.
    enterItems();
    // The code field gets blanks around it and the note is edited without saving. The card must
    // print these values as the controls show them.
    e.txtCodice->setText(QStringLiteral("  TR-99 "));
    e.txtNote->setText(QStringLiteral("da revisionare"));
    m_dialogs->printAnswers.enqueue(true);
    QTest::mouseClick(e.cmdStampa, Qt::LeftButton);
    QCOMPARE(memo("txtCampo01"), QStringList{"TR-99"});
    QCOMPARE(memo("txtCampo15"), QStringList{"31/01/2024"});
    QCOMPARE(memo("txtCampo20"), QStringList{"da revisionare"});
    // Only the date part is compared, because the time comes from the clock at the moment of
    // printing.
    QVERIFY(memo("txtCalce").value(0).startsWith(QStringLiteral("Stampa eseguita in data 10/06/2024 alle ore ")));
    // Printing stores nothing and does not trim the field itself: record 3 keeps its saved code
    // and the control keeps its blanks.
    QCOMPARE(stored(3).value(equipmentField("Codice")), QStringLiteral("LV-03"));
    QCOMPARE(e.txtCodice->text(), QStringLiteral("  TR-99 "));
    QVERIFY(m_dialogs->messages().isEmpty());
}

QTEST_MAIN(TestEquipmentSummariesExport)
#include "test_equipment_summaries_export.moc"

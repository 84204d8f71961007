/*
 * Tests the equipment inventory over an archive written inside a TestFolder: the sheet export
 * (from grid rows and straight from the archive), amount normalisation, search, revision
 * summaries, the total value and the printed card. Each test creates a TestFolder first, and the
 * archive and sheet paths then resolve inside it. Most tests write records with writeInventory,
 * call the part under test and compare exact text, bytes or positions. Expected sheet files are
 * built from kHeadLines, the sheet name, kOptionLines, header cells, row cells and kEndLines, each
 * line ended with CR LF by crlfLines.
 */
#include "support/Fixtures.h"
#include "support/ReportProbe.h"
#include "support/TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/Spreadsheet.h"
#include "equipment/EquipmentCard.h"
#include "equipment/EquipmentSearch.h"
#include "equipment/EquipmentSheet.h"
#include "equipment/Revisions.h"
#include "equipment/TotalValue.h"
#include "foundation/Amounts.h"
#include "foundation/Formats.h"
#include "report/Pictures.h"

#include <QDir>
#include <QtTest>

namespace {

using Fixtures::Fields;

void writeInventory(const QList<Fields> &records)
{
    // A failed write is recorded as a test failure, but QVERIFY only returns from this helper, so
    // the calling test keeps running.
    QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(), records));
}

QByteArray crlfLines(const QList<QByteArray> &lines)
{
    // Every line gets CR LF, the last one too, so the expected file ends with a line break.
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

// A small sheet over two fields, so that a whole file can be written out in the test.
constexpr GridColumn kSmallGrid[] = {
    {"colNum", "N.", 60, {}, {}},
    {"colCodice", "Codice", 200, equipmentField("Codice"), {}},
    {"colMarca", "Marca e note", 250, equipmentField("Marca"), equipmentField("Note")},
};
// The file's own column order: each entry names the grid column it takes, so the file writes Marca
// e note first, then Codice, and leaves out the row number.
constexpr FileColumn kSmallFile[] = {
    {"Marca e note", 300, 2},
    {"Codice è", 250, 1},
};
// The sheet name holds a letter outside ASCII to check how the name is encoded.
const SheetDesign kSmallSheet{&Layouts::equipment(), "Prova.xls", "Foglio più", kSmallGrid, kSmallFile};

// Fixed preamble written before the sheet name; it declares the windows-1252 charset that the
// expected bytes below use.
const QList<QByteArray> kHeadLines = {
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">",
    "<head>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
    "<!--[if gte mso 9]><xml>",
    "<x:ExcelWorkbook>",
    "<x:ExcelWorksheets>",
    "<x:ExcelWorksheet>",
};
// Written after the sheet name, up to the opening tag of the header row.
const QList<QByteArray> kOptionLines = {
    "<x:WorksheetOptions>",
    "<x:Selected/>",
    "<x:Panes>",
    "<x:Pane>",
    "<x:Number>1</x:Number>",
    "<x:ActiveRow>3</x:ActiveRow>",
    "</x:Pane>",
    "</x:Panes>",
    "<x:ProtectContents>False</x:ProtectContents>",
    "<x:ProtectObjects>False</x:ProtectObjects>",
    "<x:ProtectScenarios>False</x:ProtectScenarios>",
    "</x:WorksheetOptions>",
    "</x:ExcelWorksheet>",
    "</x:ExcelWorksheets>",
    "</x:ExcelWorkbook>",
    "</xml><![endif]-->",
    "</head>",
    "<body>",
    "<table x:str>",
    "<tr>",
};
const QList<QByteArray> kEndLines = {"</table>", "</body>", "</html>"};

QStringList texts(const QList<ListLine> &lines)
{
    QStringList out;
    for (const ListLine &l : lines)
        out << l.text;
    return out;
}

QByteArray cell(const QByteArray &text)
{
    // Every data cell, empty or not, uses this same left-aligned text style.
    return "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + text + "</td>";
}

} // namespace

// Lets a QList of field maps be a column of test data.
Q_DECLARE_METATYPE(QList<Fields>)

class TestEquipment : public QObject {
    Q_OBJECT

private slots:
    void sheetFileByteForByte();
    void equipmentSheetColumns();
    void emptyInventoryExportsTheInitialRows();
    void failedSheetWriteLeavesNothing();
    void sheetRewriteReplacesTheFile();
    void archiveExportEqualsGridExport_data();
    void archiveExportEqualsGridExport();

    void amountNormalisation_data();
    void amountNormalisation();

    void searchDesign();

    void revisionInclusion_data();
    void revisionInclusion();
    void revisionSummariesSkipUnreadableRecords();
    void revisionLines();

    void totals_data();
    void totals();
    void totalOfManyRecordsAndLines();

    void cardLayoutAndFill();
};

void TestEquipment::sheetFileByteForByte()
{
    TestFolder folder;
    // Blanks around Codice are trimmed, the characters & < > need escaping, and Ω has no code in
    // windows-1252.
    writeInventory({
        {{"Codice", "  A<1>  "}, {"Marca", "Bosch & figli"}, {"Note", " caffè Ω "}},
        {{"Codice", "B2"}, {"Marca", ""}, {"Note", "\"virgolette\" 'apici'"}},
    });
    QList<QStringList> rows;
    QVERIFY(Spreadsheet::gridRows(Archives::equipmentPath(), kSmallSheet, &rows));
    // Ω becomes ?; with an empty Marca the joined cell starts with a single blank.
    QCOMPARE(rows,
             (QList<QStringList>{{"1", "A<1>", QStringLiteral("Bosch & figli caffè ?")},
                                 {"2", "B2", " \"virgolette\" 'apici'"}}));

    const QString path = Spreadsheet::path(kSmallSheet);
    QCOMPARE(path, folder.file("Prova.xls"));
    QVERIFY(Spreadsheet::write(path, kSmallSheet, rows));

    QList<QByteArray> lines = kHeadLines;
    // ù and è are written as single windows-1252 bytes, in the sheet name and in the headers
    // alike.
    lines << "<x:Name>Foglio pi\xF9</x:Name>";
    lines += kOptionLines;
    lines << "<td style=\"text-align: left; font-weight: bold;\" width=300>Marca e note</td>"
          << "<td style=\"text-align: left; font-weight: bold;\" width=250>Codice \xE8</td>"
          << "</tr>";
    // & < > become entities, while quotes and apostrophes are written as they are.
    lines << "<tr>" << cell("Bosch &amp; figli caff\xE8 ?") << cell("A&lt;1&gt;") << "</tr>";
    lines << "<tr>" << cell("\"virgolette\" 'apici'") << cell("B2") << "</tr>";
    lines += kEndLines;
    QCOMPARE(Fixtures::readFile(path), crlfLines(lines));
}

void TestEquipment::equipmentSheetColumns()
{
    TestFolder folder;
    writeInventory({
        {{"Codice", "GRU-01"},
         {"Euro", "1250,00"},
         {"Effettuata", QStringLiteral("Sì")},
         {"Note", "ultima"},
         {"Preavviso", "30"},
         {"File01", "foto.jpg"}},
        {{"Codice", "BET-02"}, {"Effettuata", "No"}},
        {{"Codice", "TRA-03"}},
    });
    const SheetDesign &design = EquipmentSheet::design();
    QCOMPARE(Spreadsheet::path(design), folder.file("Attrezzature.xls"));
    QList<QStringList> rows;
    QVERIFY(Spreadsheet::gridRows(Archives::equipmentPath(), design, &rows));
    QCOMPARE(rows.size(), 3);
    // 22 grid columns, the first being the row number, which the file leaves out.
    QCOMPARE(rows.at(0).size(), 22);
    QCOMPARE(rows.at(0).at(0), "1");
    QCOMPARE(rows.at(2).at(0), "3");
    QVERIFY(Spreadsheet::write(Spreadsheet::path(design), design, Spreadsheet::shownRows(rows, design)));

    const QList<QByteArray> lines = Fixtures::readFile(folder.file("Attrezzature.xls")).split('\n');
    // 122 = 50 head lines + 3 rows × 23 lines (<tr>, 21 cells, </tr>) + 3 end lines.
    QCOMPARE(lines.size(), 123); // 122 lines and the empty text after the last line break
    QVERIFY(lines.last().isEmpty());
    for (int i = 0; i < 122; ++i)
        QVERIFY2(lines.at(i).endsWith('\r') && lines.at(i).count('\r') == 1, lines.at(i).constData());
    QCOMPARE(lines.at(7), "<x:Name>Inventario Attrezzature</x:Name>\r");
    QCOMPARE(lines.at(28), "<td style=\"text-align: left; font-weight: bold;\" width=250>Codice attrezzatura</td>\r");
    QCOMPARE(lines.at(36),
             "<td style=\"text-align: left; font-weight: bold;\" width=300>Modalit\xE0 di utilizzo</td>\r");
    QCOMPARE(lines.at(48), "<td style=\"text-align: left; font-weight: bold;\" width=300>Note</td>\r");
    QCOMPARE(lines.at(49), "</tr>\r");
    // The first row: no row number, the value as stored, the flag in Windows-1252, notes last.
    QCOMPARE(lines.at(50), "<tr>\r");
    QCOMPARE(lines.at(51), cell("GRU-01") + "\r");
    QCOMPARE(lines.at(53), cell("1250,00") + "\r");
    // Sì is written with ì as one windows-1252 byte.
    QCOMPARE(lines.at(70), cell("S\xEC") + "\r");
    QCOMPARE(lines.at(71), cell("ultima") + "\r");
    QCOMPARE(lines.at(72), "</tr>\r");
    QCOMPARE(lines.at(94), cell("") + "\r"); // the second record's empty notes
    QCOMPARE(lines.at(95), "</tr>\r");
    QCOMPARE(lines.at(96), "<tr>\r");
    QCOMPARE(lines.at(97), cell("TRA-03") + "\r");
    QCOMPARE(lines.at(121), "</html>\r");
    // The picture file and the notice days are not exported.
    QVERIFY(!Fixtures::readFile(folder.file("Attrezzature.xls")).contains("foto.jpg"));
    QVERIFY(!Fixtures::readFile(folder.file("Attrezzature.xls")).contains(">30<"));
}

void TestEquipment::emptyInventoryExportsTheInitialRows()
{
    TestFolder folder;
    const SheetDesign &design = EquipmentSheet::design();
    QList<QStringList> rows;
    // With no archive, gridRows creates an empty one and gives no rows.
    QVERIFY(Spreadsheet::gridRows(Archives::equipmentPath(), design, &rows)); // created empty
    QVERIFY(rows.isEmpty());
    QVERIFY(QFile::exists(Archives::equipmentPath()));
    // shownRows pads the empty grid to kInitialGridRows blank rows.
    const QList<QStringList> shown = Spreadsheet::shownRows(rows, design);
    QCOMPARE(shown.size(), Spreadsheet::kInitialGridRows);
    QVERIFY(Spreadsheet::write(Spreadsheet::path(design), design, shown));
    const QByteArray file = Fixtures::readFile(Spreadsheet::path(design));
    // 10 blank rows: 50 + 10 × 23 + 3 = 283 line ends, of which 10 × 21 = 210 are empty cells.
    QCOMPARE(file.count("\r\n"), 50 + 10 * 23 + 3);
    QCOMPARE(file.count(cell("") + "\r\n"), 10 * 21);
}

void TestEquipment::failedSheetWriteLeavesNothing()
{
    TestFolder folder;
    const SheetDesign &design = EquipmentSheet::design();
    // A target that cannot be replaced by a file.
    QVERIFY(QDir(folder.path()).mkdir("Attrezzature.xls"));
    QVERIFY(!Spreadsheet::write(Spreadsheet::path(design), design, {{"1", "X"}}));
    QVERIFY(QFileInfo(Spreadsheet::path(design)).isDir());
    // The failed write must leave no file, not even a hidden one, in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // A folder that does not exist.
    QVERIFY(!Spreadsheet::write(folder.file("manca/Attrezzature.xls"), design, {{"1", "X"}}));
    // A missing parent folder is not created.
    QVERIFY(!QFileInfo::exists(folder.file("manca")));
    QCOMPARE(Spreadsheet::failureMessage(),
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                            "Accertarsi che il file di Excel non sia già aperto."));
}

void TestEquipment::sheetRewriteReplacesTheFile()
{
    TestFolder folder;
    const SheetDesign &design = EquipmentSheet::design();
    // An old file of 100000 bytes, far longer than any export.
    folder.write("Attrezzature.xls", QByteArray(100000, 'x'));
    // 22 empty cells; column 1 is the first one the file writes.
    QStringList row(22);
    row[1] = "UNO";
    QVERIFY(Spreadsheet::write(Spreadsheet::path(design), design, {row}));
    const QByteArray first = Fixtures::readFile(Spreadsheet::path(design));
    QVERIFY(first.startsWith("<html"));
    QVERIFY(first.contains(cell("UNO")));
    row[1] = "DUE";
    QVERIFY(Spreadsheet::write(Spreadsheet::path(design), design, {row}));
    const QByteArray second = Fixtures::readFile(Spreadsheet::path(design));
    // Equal sizes for both writes show the old 100000 bytes are gone, not overwritten in part.
    QCOMPARE(second.size(), first.size());
    QVERIFY(second.contains(cell("DUE")) && !second.contains("UNO"));
    // No temporary or backup file is left next to the sheet.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Attrezzature.xls"});
}

void TestEquipment::archiveExportEqualsGridExport_data()
{
    QTest::addColumn<QList<Fields>>("records");
    QTest::newRow("empty archive") << QList<Fields>{};
    // Escapes, accents, characters outside windows-1252, a CR LF inside a note, and an all-empty
    // record.
    QTest::newRow("escapes, accents, blanks") << QList<Fields>{
        {{"Codice", "  A<1>  "}, {"Marca", "Bosch & figli"}, {"Note", QStringLiteral(" caffè Ω € ")}},
        {{"Codice", "B2"}, {"Effettuata", QStringLiteral("Sì")}, {"Note", "a\r\nb"}, {"Euro", "12,50"}},
        {}};
}

void TestEquipment::archiveExportEqualsGridExport()
{
    QFETCH(QList<Fields>, records);
    TestFolder folder;
    writeInventory(records);
    // For both the full design and the small one, exporting straight from the archive must give
    // the same bytes as writing the grid's shown rows.
    for (const SheetDesign *design : {&EquipmentSheet::design(), &kSmallSheet}) {
        QList<QStringList> rows;
        QVERIFY(Spreadsheet::gridRows(Archives::equipmentPath(), *design, &rows));
        QVERIFY(Spreadsheet::write(folder.file("griglia.xls"), *design, Spreadsheet::shownRows(rows, *design)));
        QCOMPARE(Spreadsheet::exportArchive(Archives::equipmentPath(), *design, folder.file("archivio.xls")),
                 Spreadsheet::ExportResult::Done);
        QCOMPARE(folder.read("archivio.xls"), folder.read("griglia.xls"));
    }
    // A directory in place of the target yields WriteFailed, and the directory is left as it was.
    QVERIFY(QDir(folder.path()).mkdir("cartella.xls"));
    QCOMPARE(
        Spreadsheet::exportArchive(Archives::equipmentPath(), EquipmentSheet::design(), folder.file("cartella.xls")),
        Spreadsheet::ExportResult::WriteFailed);
    QVERIFY(QFileInfo(folder.file("cartella.xls")).isDir());
}

void TestEquipment::amountNormalisation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    // Rules the rows pin down: at least two decimals and at most four, rounded half up at the
    // fourth, e.g. 0,00005 to 0,0001 but 0,00004 to 0,00; any text that cannot be read gives 0,00;
    // a lone point is a decimal comma, points before a comma or several points are thousands
    // separators, and a point after the comma is dropped.
    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("blanks") << "   "
                            << "0,00";
    QTest::newRow("whole") << "12"
                           << "12,00";
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50";
    QTest::newRow("leading comma") << ",5"
                                   << "0,50";
    QTest::newRow("leading zeros") << "0012"
                                   << "12,00";
    QTest::newRow("two decimals stay") << "12,10"
                                       << "12,10";
    QTest::newRow("three decimals stay") << "12,345"
                                         << "12,345";
    QTest::newRow("rounded to four") << "12,34567"
                                     << "12,3457";
    QTest::newRow("half up") << "0,00005"
                             << "0,0001";
    QTest::newRow("below half") << "0,00004"
                                << "0,00";
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("trailing comma") << "12,"
                                    << "12,00";
    QTest::newRow("comma alone") << ","
                                 << "0,00";
    QTest::newRow("blanks around") << " 7,1 "
                                   << "7,10";
    QTest::newRow("letters") << "12a"
                             << "0,00";
    QTest::newRow("lone point: decimal comma") << "45000.50"
                                               << "45000,50";
    QTest::newRow("points before the comma: thousands") << "1.250,50"
                                                        << "1250,50";
    QTest::newRow("several points: thousands") << "1.250.000"
                                               << "1250000,00";
    QTest::newRow("point after the comma dropped") << "12,5."
                                                   << "12,50";
    QTest::newRow("point alone") << "."
                                 << "0,00";
    QTest::newRow("fifteen digits") << "123456789012345"
                                    << "123456789012345,00";
}

void TestEquipment::amountNormalisation()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QCOMPARE(Amounts::normalise(typed), left);
    // Leaving the field again changes nothing.
    QCOMPARE(Amounts::normalise(left), left);
}

void TestEquipment::searchDesign()
{
    TestFolder folder;
    const SearchDesign &design = EquipmentSearch::design();
    QCOMPARE(design.filters.size(), std::size_t(10));
    for (const SearchFilter &f : design.filters)
        QCOMPARE(QLatin1String(f.control), QLatin1String("txt") + Layouts::equipment().fieldName(f.field.index));
    QCOMPARE(design.filters.front().label, "Codice attrezzatura:");
    QCOMPARE(design.filters.back().field.index, equipmentField("Note").index);
    QCOMPARE(design.printTitle, "Riepilogo attrezzature in inventario");

    writeInventory({
        {{"Codice", "T2"},
         {"Ditta", "Edil Forniture"},
         {"Marca", "Hilti"},
         {"DataSca", "01/02/2025"},
         {"TelAss", "0612345"},
         {"Note", "in cantiere"}},
        {{"Codice", "X9"}, {"Ditta", "Altro fornitore"}},
        {{"Codice", "t1"}, {"Ditta", "EDIL FORNITURE srl"}},
    });
    // One entry per filter, in design order; only the filter at index 6 is set.
    QStringList filters(10);
    filters[6] = "edil forn";
    // Matching ignores case and takes part of the value: both Edil rows are found, "Altro
    // fornitore" is not.
    const Search::Outcome found = Search(design).run(Archives::equipmentPath(), filters);
    QVERIFY(found.ok);
    // Lines come in code order regardless of case, t1 before T2, with the empty fields padded out
    // to their widths.
    QCOMPARE(texts(found.lines),
             (QStringList{"Cod. t1                         " + QString(30, ' ') + "  Scad.             Tel. ass. " +
                              QString(15, ' ') + " Note: ",
                          "Cod. T2                         Hilti                           Scad. 01/02/2025  "
                          "Tel. ass. 0612345         Note: in cantiere"}));
    // T2 is the first record in the archive, so its line carries position 1.
    QCOMPARE(found.lines.at(1).position, 1);
}

void TestEquipment::revisionInclusion_data()
{
    QTest::addColumn<int>("summary");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("done");
    QTest::addColumn<bool>("listed");
    // Today is 10/06/2024.
    const int due = int(Revisions::Summary::DueOrOverdue), over = int(Revisions::Summary::Overdue);
    QTest::newRow("due: notice reaches today") << due << "20/06/2024"
                                               << "10"
                                               << "No" << true;
    QTest::newRow("over: notice does not count") << over << "20/06/2024"
                                                 << "10"
                                                 << "No" << false;
    QTest::newRow("due: one notice day short") << due << "20/06/2024"
                                               << "9"
                                               << "No" << false;
    QTest::newRow("due: today, no notice") << due << "10/06/2024"
                                           << "0"
                                           << "No" << true;
    QTest::newRow("over: today is not past") << over << "10/06/2024"
                                             << "0"
                                             << "No" << false;
    QTest::newRow("due: yesterday") << due << "09/06/2024"
                                    << "0"
                                    << "No" << true;
    QTest::newRow("over: yesterday") << over << "09/06/2024"
                                     << "0"
                                     << "No" << true;
    QTest::newRow("due: tomorrow") << due << "11/06/2024"
                                   << "0"
                                   << "No" << false;
    QTest::newRow("due: done long ago") << due << "01/01/2000"
                                        << "0" << QStringLiteral("Sì") << false;
    QTest::newRow("over: done long ago") << over << "01/01/2000"
                                         << "0" << QStringLiteral("Sì") << false;
    QTest::newRow("due: flag with blanks") << due << "01/01/2000"
                                           << "0"
                                           << " No " << true;
    QTest::newRow("due: no flag stored") << due << "01/01/2000"
                                         << "0"
                                         << "" << false;
    // 05/01/2025 minus 240 days is 10/05/2024, before today, so it is listed.
    QTest::newRow("due: across the year") << due << "05/01/2025"
                                          << "240"
                                          << "No" << true;
    QTest::newRow("due: large notice") << due << "31/12/2026"
                                       << "999"
                                       << "No" << true;
}

void TestEquipment::revisionInclusion()
{
    QFETCH(int, summary);
    QFETCH(QString, date);
    QFETCH(QString, notice);
    QFETCH(QString, done);
    QFETCH(bool, listed);
    const QDate today(2024, 6, 10);
    const auto kind = Revisions::Summary(summary);
    // nullopt stands for a record that cannot be read; these rows all expect a definite answer.
    QCOMPARE(Revisions::isListed(kind, date, notice, done, today), std::optional<bool>(listed));

    // The same rule decides the stored record's place in the collected list.
    TestFolder folder;
    writeInventory({{{"Codice", "X"}, {"DataSca", date}, {"Preavviso", notice}, {"Effettuata", done}}});
    const ListLines::Collected collected = Revisions::collect(Archives::equipmentPath(), kind, today);
    QVERIFY(collected.ok);
    // The collected list holds the record only when isListed said it should.
    QCOMPARE(collected.lines.size(), listed ? 1 : 0);
}

void TestEquipment::revisionSummariesSkipUnreadableRecords()
{
    TestFolder folder;
    const QDate today(2024, 6, 10);
    // BAD-DATE has an impossible date and BAD-NOTICE notice days that are not a number.
    writeInventory({
        {{"Codice", "b2"}, {"DataSca", "01/06/2024"}, {"Preavviso", "0"}, {"Effettuata", "No"}},
        {{"Codice", "BAD-DATE"}, {"DataSca", "31/02/2024"}, {"Preavviso", "0"}, {"Effettuata", "No"}},
        {{"Codice", "BAD-NOTICE"}, {"DataSca", "01/06/2024"}, {"Preavviso", "x"}, {"Effettuata", "No"}},
        {{"Codice", "A1"}, {"DataSca", "01/06/2024"}, {"Preavviso", "0"}, {"Effettuata", "No"}},
        {{"Codice", "a3"}, {"DataSca", "20/06/2024"}, {"Preavviso", "15"}, {"Effettuata", "No"}},
    });
    QCOMPARE(Revisions::isListed(Revisions::Summary::DueOrOverdue, "01/06/2024", "x", "No", today), std::nullopt);
    // A two-digit year cannot be read, while a day and month without a leading zero can.
    QCOMPARE(Revisions::isListed(Revisions::Summary::Overdue, "1/6/24", "0", "No", today), std::nullopt);
    QCOMPARE(Revisions::isListed(Revisions::Summary::Overdue, "1/6/2024", "0", "No", today), std::optional<bool>(true));

    // Characters 5 to 29 of each line, after "Cod. ", hold the 25-character code column.
    const auto codes = [](const ListLines::Collected &c) {
        QStringList out;
        for (const ListLine &l : c.lines)
            out << l.text.mid(5, 25).trimmed();
        return out;
    };
    const ListLines::Collected due =
        Revisions::collect(Archives::equipmentPath(), Revisions::Summary::DueOrOverdue, today);
    QVERIFY(due.ok);
    // Due drops both unreadable records and orders by code ignoring case: A1, a3, b2.
    QCOMPARE(codes(due), (QStringList{"A1", "a3", "b2"}));
    // The overdue summary does not read the notice days.
    const ListLines::Collected over = Revisions::collect(Archives::equipmentPath(), Revisions::Summary::Overdue, today);
    // a3 falls due on 20/06 and is not past, while BAD-NOTICE stays in because its notice is never
    // read; b2 comes before BAD-NOTICE since 2 sorts before a.
    QCOMPARE(codes(over), (QStringList{"A1", "b2", "BAD-NOTICE"}));
    // BAD-NOTICE is the archive's third record.
    QCOMPARE(over.lines.at(2).position, 3);

    QByteArray record;
    // The screen reads a chosen line's record again through its list design.
    const Summary overdueList(Revisions::listDesign(Revisions::Summary::Overdue));
    // reread fetches the raw record again from the line's position.
    QVERIFY(overdueList.reread(Archives::equipmentPath(), over.lines.at(2), &record));
    QCOMPARE(Record::decode(Layouts::equipment(), record.constData()).value(equipmentField("Codice")), "BAD-NOTICE");
}

void TestEquipment::revisionLines()
{
    TestFolder folder;
    writeInventory({
        {{"Codice", QString(30, 'C')},
         {"Marca", "  Caterpillar 320 escavatore cingolato grande  "},
         {"DataSca", "01/01/2024"},
         {"TelAss", "+39 06 1234567890"},
         {"Effettuata", "No"},
         {"Note", "prima riga\r\nseconda\triga"}},
        {{"Codice", "Z"}, {"DataSca", "01/01/2024"}, {"Effettuata", "No"}},
    });
    const ListLines::Collected c =
        Revisions::collect(Archives::equipmentPath(), Revisions::Summary::Overdue, QDate(2024, 6, 10));
    // The code is cut to 25 characters, the brand trimmed and cut to 30, the phone cut to 15; in
    // the note CR LF turns into two blanks and the tab into one.
    QCOMPARE(texts(c.lines),
             (QStringList{"Cod. " + QString(25, 'C') +
                              "  Caterpillar 320 escavatore cin  Scad. 01/01/2024  "
                              "Tel. ass. +39 06 12345678 Note: prima riga  seconda riga",
                          "Cod. Z" + QString(24, ' ') + "  " + QString(30, ' ') + "  Scad. 01/01/2024  Tel. ass. " +
                              QString(15, ' ') + " Note: "}));
    QCOMPARE(Revisions::variant(Revisions::Summary::DueOrOverdue).caption,
             " Riepilogo revisioni in scadenza o scadute");
    QCOMPARE(Revisions::variant(Revisions::Summary::Overdue).printTitle, "Riepilogo revisioni scadute");
}

void TestEquipment::totals_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("total");
    // Blank values add no line; an unreadable value still gets a line, counts as 0 and is reported
    // after the total.
    QTest::newRow("empty archive") << QStringList{} << 0 << QStringLiteral("€ 0,00");
    QTest::newRow("two values") << QStringList{"1250,00", "12,50"} << 2 << QStringLiteral("€ 1262,50");
    // 0,10 + 0,20 gives exactly 0,30, with no binary remainder.
    QTest::newRow("binary remainders") << QStringList{"0,10", "0,20"} << 2 << QStringLiteral("€ 0,30");
    QTest::newRow("three values") << QStringList{"1000,00", "250,50", "0,50"} << 3 << QStringLiteral("€ 1251,00");
    QTest::newRow("four decimals kept") << QStringList{"0,125", "0,0005"} << 2 << QStringLiteral("€ 0,1255");
    QTest::newRow("blank value left out") << QStringList{"10,00", "   ", "5,00"} << 2 << QStringLiteral("€ 15,00");
    QTest::newRow("unreadable value counts 0, and is told")
        << QStringList{"10,00", "1,2,3", "5,00"} << 3 << QStringLiteral("€ 15,00 (1 valore non leggibile escluso)");
    // "1.250,00" is counted as unreadable here, though Amounts::normalise reads that text.
    QTest::newRow("two unreadable") << QStringList{"10,00", "1.250,00", "dieci", "5,00"} << 4
                                    << QStringLiteral("€ 15,00 (2 valori non leggibili esclusi)");
    QTest::newRow("only unreadable") << QStringList{"abc"} << 1
                                     << QStringLiteral("€ 0,00 (1 valore non leggibile escluso)");
}

void TestEquipment::totals()
{
    QFETCH(QStringList, values);
    QFETCH(int, lines);
    QFETCH(QString, total);
    TestFolder folder;
    QList<Fields> records;
    for (int i = 0; i < values.size(); ++i)
        records.append({{"Codice", QString::number(i)}, {"Euro", values.at(i)}});
    writeInventory(records);
    const TotalValue::Outcome outcome = TotalValue::compute(Archives::equipmentPath());
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.lines.size(), lines);
    QCOMPARE(outcome.total, total);
    // Blanks around the total passed to printTitle do not appear in the title.
    QCOMPARE(TotalValue::printTitle(" " + outcome.total + " "), "Valore totale attrezzature: " + total);
}

void TestEquipment::totalOfManyRecordsAndLines()
{
    TestFolder folder;
    QList<Fields> records;
    for (int i = 0; i < 1000; ++i)
        records.append({{"Codice", QStringLiteral("C%1").arg(999 - i, 3, 10, QLatin1Char('0'))}, {"Euro", "0,10"}});
    records.append({{"Codice", QString(30, 'L')},
                    {"Marca", "Liebherr"},
                    {"TelAss", "333"},
                    {"Euro", "1234567,8912345"},
                    {"Note", "gru a torre"}});
    writeInventory(records);
    const TotalValue::Outcome outcome = TotalValue::compute(Archives::equipmentPath());
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.lines.size(), 1001);
    // 1000 × 0,10 + 1234567,8912345 = 1234667,8912345, shown to four decimals.
    QCOMPARE(outcome.total, QStringLiteral("€ 1234667,8912")); // the whole value counts, not the line's
    QCOMPARE(outcome.lines.first().text.left(8), "Cod. C00");
    // C000 was written last of the thousand, at position 1000.
    QCOMPARE(outcome.lines.first().position, 1000);
    QCOMPARE(outcome.lines.last().text,
             "Cod. " + QString(25, 'L') + "  Liebherr" + QString(22, ' ') + "  Tel. ass. 333" + QString(12, ' ') +
                 QStringLiteral("  Valore: € 1234567,8912  gru a torre"));
    QByteArray record;
    // The line's position leads reread back to the Liebherr record, the 1001st.
    QVERIFY(Summary(TotalValue::design()).reread(Archives::equipmentPath(), outcome.lines.last(), &record));
    QCOMPARE(Record::decode(Layouts::equipment(), record.constData()).value(equipmentField("Marca")), "Liebherr");
}

void TestEquipment::cardLayoutAndFill()
{
    Record item(Layouts::equipment());
    Fixtures::setField(item, u"Codice", "  GRU-01 ");
    Fixtures::setField(item, u"Euro", "0,00");
    Fixtures::setField(item, u"Descrizione", QStringLiteral("Gru a torre più alta"));
    Fixtures::setField(item, u"Note", "ultima riga");
    Fixtures::setField(item, u"Preavviso", "30");
    Fixtures::setField(item, u"Effettuata", QStringLiteral("Sì"));

    Report::Report report(EquipmentCard::layout());
    QCOMPARE(report.name(), "Scheda informativa");
    report.page().setOrientation(Report::Orientation::Landscape);
    // fill sets the page back to portrait even though landscape was chosen just before.
    EquipmentCard::fill(report, item, EquipmentCard::footer(QDate(2024, 6, 10), QTime(14, 5, 9)));
    QCOMPARE(report.page().orientation, Report::Orientation::Portrait);
    // The footer text comes from the footer built above, not from the date given here.
    report.prepare(QStringLiteral("10/12/2026"));
    const Report::PreparedReport &card = report.prepared();
    QCOMPARE(card.pages.size(), 1);
    QCOMPARE(card.pages.first().paper, QSizeF(210, 297));

    const auto placed = [&](const char *name) {
        const Report::DrawnObject *d = ReportProbe::drawnObject(card, QString::fromLatin1(name));
        // qFatal stops the whole run, because the pointer is used at once by the caller.
        if (!d)
            qFatal("%s not drawn", name);
        return d;
    };
    // Positions from the printable area's corner, 10 mm in from the paper's.
    QCOMPARE(placed("txtTitolo")->rect, QRectF(33.0, 13.0, 165.0, 9.0));
    QCOMPARE(placed("titCampo01")->rect, QRectF(13.0, 34.0, 52.0, 6.0));
    QCOMPARE(placed("txtCampo24")->rect, QRectF(70.0, 264.0, 128.0, 6.0));
    QCOMPARE(placed("txtCalce")->rect, QRectF(13.0, 279.0, 185.0, 6.0));
    QCOMPARE(placed("linSepara02")->rect.top(), 275.0);
    QVERIFY(!placed("imgLogo")->picture.isNull());
    QCOMPARE(placed("titCampo03")->memo.fill, QColor(0x00, 0x80, 0x80));
    QCOMPARE(placed("txtTitolo")->memo.fill, QColor(0xFF, 0x8C, 0x00));

    QCOMPARE(placed("txtTitolo")->lines, QStringList{"SCHEDA ATTREZZATURA"});
    QCOMPARE(placed("titCampo01")->lines, QStringList{"Codice attrezzatura:"});
    // The code's blanks are trimmed when it is printed.
    QCOMPARE(placed("txtCampo01")->lines, QStringList{"GRU-01"});
    QCOMPARE(placed("txtCampo03")->lines, QStringList{"0,00"});
    QCOMPARE(placed("titCampo09")->lines, QStringList{QStringLiteral("Modalità di utilizzo:")});
    QCOMPARE(placed("txtCampo05")->lines, QStringList{QStringLiteral("Gru a torre più alta")});
    QCOMPARE(placed("titCampo20")->lines, QStringList{"Note:"});
    QCOMPARE(placed("txtCampo20")->lines, QStringList{"ultima riga"});
    // Card objects with nothing to show are still drawn, with no lines.
    for (const char *empty : {"titCampo21", "txtCampo21", "titCampo24", "txtCampo24", "txtCampo02"})
        QVERIFY2(placed(empty)->lines.isEmpty(), empty);
    QCOMPARE(placed("txtCalce")->lines, QStringList{"Stampa eseguita in data 10/06/2024 alle ore 14:05:09"});
    // Neither the notice days nor the flag are printed.
    for (const Report::DrawnObject &d : ReportProbe::drawnObjects(card))
        QVERIFY(!d.lines.contains("30") && !d.lines.contains(QStringLiteral("Sì")));
}

QTEST_MAIN(TestEquipment)
#include "test_equipment.moc"

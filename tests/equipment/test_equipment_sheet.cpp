// The inventory exported to a spreadsheet: the file byte for byte, the columns of the equipment
// sheet, the empty inventory, a write that fails or replaces a file, archive and grid alike.
#include "support/EquipmentFixtures.h"
#include "support/Fixtures.h"
#include "support/TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/Spreadsheet.h"
#include "equipment/EquipmentSheet.h"

#include <QDir>
#include <QtTest>

namespace {

using Fixtures::Fields;
using Fixtures::writeInventory;

// Ends every line with CR LF, the last one too, to match the written file.
QByteArray crlfLines(const QList<QByteArray> &lines)
{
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
// The third member picks the grid column by index, and the file's column order follows this list.
// Brand-and-notes (grid 2) is written first, then the code (grid 1). The width goes to the header
// cell.
constexpr FileColumn kSmallFile[] = {
    {"Marca e note", 300, 2},
    {"Codice è", 250, 1},
};
// Binds the equipment layout, the file name and the sheet name to the two column lists above.
const SheetDesign kSmallSheet{&Layouts::equipment(), "Prova.xls", "Foglio più", kSmallGrid, kSmallFile};

// Fixed lines written before the sheet name. They declare the windows-1252 charset that the
// accented bytes below rely on.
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
// Fixed lines between the sheet name and the header cells. They end by opening the header row.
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

// Every data cell has the same left-aligned text style. The text passed in must already be
// escaped, as the file holds it.
QByteArray cell(const QByteArray &text)
{
    return "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + text + "</td>";
}

} // namespace

// QList<Fields> must be a registered metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Fields>)

class TestEquipmentSheet : public QObject {
    Q_OBJECT

private slots:
    void sheetFileByteForByte();
    void equipmentSheetColumns();
    void emptyInventoryExportsTheInitialRows();
    void failedSheetWriteLeavesNothing();
    void sheetRewriteReplacesTheFile();
    void archiveExportEqualsGridExport_data();
    void archiveExportEqualsGridExport();
};

// In the grid, the row number comes first and the code is trimmed. Brand and notes are each
// trimmed, then joined by one space even when the brand is empty, hence the leading blank in row
// 2. The Ω comes back as a question mark.
void TestEquipmentSheet::sheetFileByteForByte()
{
    TestFolder folder;
    writeInventory({
        {{"Codice", "  A<1>  "}, {"Marca", "Bosch & figli"}, {"Note", " caffè Ω "}},
        {{"Codice", "B2"}, {"Marca", ""}, {"Note", "\"virgolette\" 'apici'"}},
    });
    QList<QStringList> rows;
    QVERIFY(Spreadsheet::gridRows(Archives::equipmentPath(), kSmallSheet, &rows));
    QCOMPARE(rows,
             (QList<QStringList>{{"1", "A<1>", QStringLiteral("Bosch & figli caffè ?")},
                                 {"2", "B2", " \"virgolette\" 'apici'"}}));

    // The sheet's file name resolves inside the test folder.
    const QString path = Spreadsheet::path(kSmallSheet);
    QCOMPARE(path, folder.file("Prova.xls"));
    QVERIFY(Spreadsheet::write(path, kSmallSheet, rows));

    QList<QByteArray> lines = kHeadLines;
    // "Foglio più" is written with ù as one windows-1252 byte.
    lines << "<x:Name>Foglio pi\xF9</x:Name>";
    lines += kOptionLines;
    lines << "<td style=\"text-align: left; font-weight: bold;\" width=300>Marca e note</td>"
          << "<td style=\"text-align: left; font-weight: bold;\" width=250>Codice \xE8</td>"
          << "</tr>";
    // Cells follow the file columns, so notes come before the code. The write trims cell text, so
    // row 2 loses its leading blank. &, < and > are escaped, while the quote marks pass unchanged.
    lines << "<tr>" << cell("Bosch &amp; figli caff\xE8 ?") << cell("A&lt;1&gt;") << "</tr>";
    lines << "<tr>" << cell("\"virgolette\" 'apici'") << cell("B2") << "</tr>";
    lines += kEndLines;
    QCOMPARE(Fixtures::readFile(path), crlfLines(lines));
}

void TestEquipmentSheet::equipmentSheetColumns()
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
    // The grid has 22 columns, the row number included. The file has 21, since the number is not
    // exported.
    QCOMPARE(rows.at(0).size(), 22);
    QCOMPARE(rows.at(0).at(0), "1");
    QCOMPARE(rows.at(2).at(0), "3");
    QVERIFY(Spreadsheet::write(Spreadsheet::path(design), design, Spreadsheet::shownRows(rows, design)));

    const QList<QByteArray> lines = Fixtures::readFile(folder.file("Attrezzature.xls")).split('\n');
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
    // "Sì" is written as windows-1252 bytes.
    QCOMPARE(lines.at(70), cell("S\xEC") + "\r");
    QCOMPARE(lines.at(71), cell("ultima") + "\r");
    QCOMPARE(lines.at(72), "</tr>\r");
    QCOMPARE(lines.at(94), cell("") + "\r"); // the second record's empty notes
    QCOMPARE(lines.at(95), "</tr>\r");
    QCOMPARE(lines.at(96), "<tr>\r");
    QCOMPARE(lines.at(97), cell("TRA-03") + "\r");
    QCOMPARE(lines.at(121), "</html>\r");
    // File01 and the notice days of 30 are grid fields that never reach the file.
    QVERIFY(!Fixtures::readFile(folder.file("Attrezzature.xls")).contains("foto.jpg"));
    QVERIFY(!Fixtures::readFile(folder.file("Attrezzature.xls")).contains(">30<"));
}

// With no archive, gridRows creates it empty. shownRows then pads to the initial rows, which the
// count shows to be 10 blank rows: a 50-line header, 23 lines a row and 3 end lines.
void TestEquipmentSheet::emptyInventoryExportsTheInitialRows()
{
    TestFolder folder;
    const SheetDesign &design = EquipmentSheet::design();
    QList<QStringList> rows;
    QVERIFY(Spreadsheet::gridRows(Archives::equipmentPath(), design, &rows)); // created empty
    QVERIFY(rows.isEmpty());
    QVERIFY(QFile::exists(Archives::equipmentPath()));
    const QList<QStringList> shown = Spreadsheet::shownRows(rows, design);
    QCOMPARE(shown.size(), Spreadsheet::kInitialGridRows);
    QVERIFY(Spreadsheet::write(Spreadsheet::path(design), design, shown));
    const QByteArray file = Fixtures::readFile(Spreadsheet::path(design));
    QCOMPARE(file.count("\r\n"), 50 + 10 * 23 + 3);
    QCOMPARE(file.count(cell("") + "\r\n"), 10 * 21);
}

// The write must fail without touching the blocking folder and leave no file behind, hidden ones
// included. A write into a missing folder must not create that folder.
void TestEquipmentSheet::failedSheetWriteLeavesNothing()
{
    TestFolder folder;
    const SheetDesign &design = EquipmentSheet::design();
    // A target that cannot be replaced by a file.
    QVERIFY(QDir(folder.path()).mkdir("Attrezzature.xls"));
    QVERIFY(!Spreadsheet::write(Spreadsheet::path(design), design, {{"1", "X"}}));
    QVERIFY(QFileInfo(Spreadsheet::path(design)).isDir());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // A folder that does not exist.
    QVERIFY(!Spreadsheet::write(folder.file("manca/Attrezzature.xls"), design, {{"1", "X"}}));
    QVERIFY(!QFileInfo::exists(folder.file("manca")));
    QCOMPARE(Spreadsheet::failureMessage(),
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                            "Accertarsi che il file di Excel non sia già aperto."));
}

// A 100000-byte file of the same name is fully replaced, not overwritten in part. UNO and DUE are
// the same length, so both writes give the same size. Only the sheet file remains afterwards.
void TestEquipmentSheet::sheetRewriteReplacesTheFile()
{
    TestFolder folder;
    const SheetDesign &design = EquipmentSheet::design();
    folder.write("Attrezzature.xls", QByteArray(100000, 'x'));
    // One entry for each of the 22 grid columns. Index 1 holds the code.
    QStringList row(22);
    row[1] = "UNO";
    QVERIFY(Spreadsheet::write(Spreadsheet::path(design), design, {row}));
    const QByteArray first = Fixtures::readFile(Spreadsheet::path(design));
    QVERIFY(first.startsWith("<html"));
    QVERIFY(first.contains(cell("UNO")));
    row[1] = "DUE";
    QVERIFY(Spreadsheet::write(Spreadsheet::path(design), design, {row}));
    const QByteArray second = Fixtures::readFile(Spreadsheet::path(design));
    QCOMPARE(second.size(), first.size());
    QVERIFY(second.contains(cell("DUE")) && !second.contains("UNO"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Attrezzature.xls"});
}

void TestEquipmentSheet::archiveExportEqualsGridExport_data()
{
    QTest::addColumn<QList<Fields>>("records");
    QTest::newRow("empty archive") << QList<Fields>{};
    QTest::newRow("escapes, accents, blanks") << QList<Fields>{
        {{"Codice", "  A<1>  "}, {"Marca", "Bosch & figli"}, {"Note", QStringLiteral(" caffè Ω € ")}},
        {{"Codice", "B2"}, {"Effettuata", QStringLiteral("Sì")}, {"Note", "a\r\nb"}, {"Euro", "12,50"}},
        {}};
}

// For both sheet designs, exporting straight from the archive must give the same bytes as
// gridRows, then shownRows, then write. That holds even for an empty archive, where shownRows pads
// the rows.
void TestEquipmentSheet::archiveExportEqualsGridExport()
{
    QFETCH(QList<Fields>, records);
    TestFolder folder;
    writeInventory(records);
    for (const SheetDesign *design : {&EquipmentSheet::design(), &kSmallSheet}) {
        QList<QStringList> rows;
        QVERIFY(Spreadsheet::gridRows(Archives::equipmentPath(), *design, &rows));
        QVERIFY(Spreadsheet::write(folder.file("griglia.xls"), *design, Spreadsheet::shownRows(rows, *design)));
        QCOMPARE(Spreadsheet::exportArchive(Archives::equipmentPath(), *design, folder.file("archivio.xls")),
                 Spreadsheet::ExportResult::Done);
        QCOMPARE(folder.read("archivio.xls"), folder.read("griglia.xls"));
    }
    // A folder in place of the target makes exportArchive report WriteFailed and leaves the folder
    // as it was.
    QVERIFY(QDir(folder.path()).mkdir("cartella.xls"));
    QCOMPARE(
        Spreadsheet::exportArchive(Archives::equipmentPath(), EquipmentSheet::design(), folder.file("cartella.xls")),
        Spreadsheet::ExportResult::WriteFailed);
    QVERIFY(QFileInfo(folder.file("cartella.xls")).isDir());
}

QTEST_MAIN(TestEquipmentSheet)
#include "test_equipment_sheet.moc"

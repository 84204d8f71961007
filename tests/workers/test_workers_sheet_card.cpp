// The workers registry on paper and in a spreadsheet: the exported file byte for byte, and the
// worker's card laid out and filled from the editor's texts.
#include "support/Fixtures.h"
#include "support/ReportProbe.h"
#include "support/TestFolder.h"
#include "support/WorkerFixtures.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "foundation/Formats.h"
#include "report/Report.h"
#include "workers/WorkerCard.h"
#include "workers/WorkerRecord.h"
#include "workers/WorkerSheet.h"

#include <QtTest>

namespace {

using Fixtures::writeWorkers;

// One left-aligned text cell, ended by CRLF, in the form the exporter writes. The text is raw
// bytes, so callers pass windows-1252 escapes and already-escaped HTML.
QByteArray cell(const QByteArray &text)
{
    return "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + text + "</td>\r\n";
}

} // namespace

class TestWorkersSheetCard : public QObject {
    Q_OBJECT

private slots:
    void sheetFileByteForByte();
    void emptyRegistryExportsTenEmptyRows();
    void cardLayoutPlacesTheRows();
    void cardFillsTheEditorTexts();
};

void TestWorkersSheetCard::sheetFileByteForByte()
{
    TestFolder folder;
    writeWorkers({
        {{"Cognome", " Rossi "},
         {"Nome", " Mario"},
         {"CodFisc", "RSSMRA80A01H501U"},
         {"Note", "<a> & b"},
         {"Familiari", QStringLiteral("lunedì")},
         {"Carta", "4111111111111111"},
         {"Scadenza", "31/12/2030"},
         {"Totale", "1500,00"},
         {"Codice", "Muratore"}},
        {{"Cognome", "Neri"}, {"Iban", "IT60X0542811101000000123456"}},
    });
    const SheetDesign &design = WorkerSheet::design();
    const QString path = Spreadsheet::path(design);
    QCOMPARE(path, folder.file("Personale_Interno.xls"));
    QCOMPARE(Spreadsheet::exportArchive(Archives::workersPath(), WorkerSheet::design(), path),
             Spreadsheet::ExportResult::Done);

    QByteArray expected =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n"
        "<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
        "<!--[if gte mso 9]><xml>\r\n<x:ExcelWorkbook>\r\n<x:ExcelWorksheets>\r\n<x:ExcelWorksheet>\r\n"
        "<x:Name>Personale Interno</x:Name>\r\n"
        "<x:WorksheetOptions>\r\n<x:Selected/>\r\n<x:Panes>\r\n<x:Pane>\r\n<x:Number>1</x:Number>\r\n"
        "<x:ActiveRow>3</x:ActiveRow>\r\n</x:Pane>\r\n</x:Panes>\r\n<x:ProtectContents>False</x:ProtectContents>\r\n"
        "<x:ProtectObjects>False</x:ProtectObjects>\r\n<x:ProtectScenarios>False</x:ProtectScenarios>\r\n"
        "</x:WorksheetOptions>\r\n</x:ExcelWorksheet>\r\n</x:ExcelWorksheets>\r\n</x:ExcelWorkbook>\r\n"
        "</xml><![endif]-->\r\n</head>\r\n<body>\r\n<table x:str>\r\n<tr>\r\n";
    // There are 25 header cells, each with its own width in the file. These widths do not all
    // match the widths of the grid.
    const QList<QPair<QByteArray, int>> headers = {
        {"Cognome e nome", 250},
        {"Codice fiscale", 200},
        {"Data di nascita", 200},
        {"Comune / Stato estero di nascita", 250},
        {"Partita IVA", 200},
        {"Indirizzo di residenza", 250},
        {"Comune di residenza", 250},
        {"Recapito preferenziale", 250},
        {"Tel. casa", 200},
        {"Tel. cellulare", 200},
        {"E-mail", 250},
        {"Categoria", 250},
        {"Qualifica principale", 250},
        {"Giorni e orari disponibilit\xE0", 300},
        {"IBAN", 300},
        {"Intestatario C/C", 250},
        {"Modalit\xE0 di pagamento", 250},
        {"Equipaggiamento assegnato", 300},
        {"Tipo documento", 250},
        {"Numero documento", 250},
        {"Ente rilascio", 250},
        {"Data rilascio", 200},
        {"Data scadenza", 200},
        {"Mansione", 250},
        {"Note", 300},
    };
    for (const auto &[header, width] : headers)
        expected += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">" +
            header + "</td>\r\n";
    expected += "</tr>\r\n";
    // Columns: name, fiscal code, 12 empty up to the availability, then 9 empty, job, notes.
    expected += "<tr>\r\n" + cell("Rossi Mario") + cell("RSSMRA80A01H501U");
    for (int i = 0; i < 11; ++i)
        expected += cell("");
    // The file is declared windows-1252, so "ì" is written as the single byte 0xEC.
    expected += cell("luned\xEC");
    for (int i = 0; i < 9; ++i)
        expected += cell("");
    // The notes are HTML-escaped: "<a> & b" becomes "&lt;a&gt; &amp; b".
    expected += cell("Muratore") + cell("&lt;a&gt; &amp; b") + "</tr>\r\n";
    // A worker without a first name: the surname alone.
    expected += "<tr>\r\n" + cell("Neri");
    for (int i = 0; i < 13; ++i)
        expected += cell("");
    // The IBAN is the 15th column: the name, 13 empty cells, and then the IBAN.
    expected += cell("IT60X0542811101000000123456");
    for (int i = 0; i < 10; ++i)
        expected += cell("");
    expected += "</tr>\r\n</table>\r\n</body>\r\n</html>\r\n";
    QCOMPARE(Fixtures::readFile(path), expected);

    // The grid keeps the row number and the blank after a surname alone.
    QList<QStringList> rows;
    QVERIFY(Spreadsheet::gridRows(Archives::workersPath(), design, &rows));
    // The grid keeps the blank after a surname with no first name, while the file trims it.
    QCOMPARE(rows.at(1).mid(0, 2), (QStringList{"2", "Neri "}));
    QCOMPARE(design.grid[15].width, 250); // IBAN: 250 in the grid, 300 in the file
}

void TestWorkersSheetCard::emptyRegistryExportsTenEmptyRows()
{
    TestFolder folder;
    const QString path = Spreadsheet::path(WorkerSheet::design());
    QCOMPARE(Spreadsheet::exportArchive(Archives::workersPath(), WorkerSheet::design(), path),
             Spreadsheet::ExportResult::Done);
    const QByteArray file = Fixtures::readFile(path);
    // The empty archive still gives 54 header lines, ten rows of 27 lines each, and 3 closing
    // lines.
    QCOMPARE(file.count("\r\n"), 54 + 10 * 27 + 3);
    QCOMPARE(file.count(cell("")), 10 * 25);
    // The export creates the missing archive as an empty file.
    QVERIFY(QFile::exists(Archives::workersPath())); // created empty
    // An archive that cannot be opened is no export: the old file stays.
    QVERIFY(QFile::remove(Archives::workersPath()));
    // A directory at the archive's path makes the archive impossible to open. The export reports
    // AccessFailed and does not touch the earlier file.
    QVERIFY(QDir(folder.path()).mkdir("Dipendenti.pro"));
    QCOMPARE(Spreadsheet::exportArchive(Archives::workersPath(), WorkerSheet::design(), path),
             Spreadsheet::ExportResult::AccessFailed);
    QCOMPARE(Fixtures::readFile(path), file);
}

void TestWorkersSheetCard::cardLayoutPlacesTheRows()
{
    Report::Report report(WorkerCard::layout());
    QCOMPARE(report.name(), "Scheda Lavoratore");
    WorkerCard::fill(report, WorkerRecord::rules().blankRecord(Record(Layouts::workers()), QDate(2024, 6, 10)),
                     QDate(2024, 6, 10), QTime(14, 5, 9));
    // prepare lays the filled report out on pages; the string passed here is the date.
    report.prepare(QStringLiteral("10/06/2024"));
    const Report::PreparedReport &p = report.prepared();
    QCOMPARE(p.pages.size(), 1);
    QCOMPARE(p.pages[0].paper, QSizeF(210.0, 297.0));
    // The page holds 5 fixed objects plus 41 rows of three objects each: a shape, a caption memo
    // and a value memo.
    QCOMPARE(p.pages[0].objects.size(), 5 + 3 * 41);
    // Positions from the paper's corner: the 10 mm margins, then the layout's own.
    const auto rectOf = [&](const char *name) {
        const Report::DrawnObject *d = ReportProbe::drawnObject(p, QString::fromLatin1(name));
        return d ? d->rect : QRectF();
    };
    const auto near = [](const QRectF &a, const QRectF &b) {
        return qAbs(a.left() - b.left()) < 1e-6 && qAbs(a.top() - b.top()) < 1e-6 &&
            qAbs(a.width() - b.width()) < 1e-6 && qAbs(a.height() - b.height()) < 1e-6;
    };
    // Positions include the 10 mm page margin, so a layout offset of 1 mm becomes 11.
    QVERIFY(near(rectOf("Shape1"), QRectF(11.0, 11.0, 188.0, 5.8)));
    QVERIFY(near(rectOf("Line2"), QRectF(52.0, 17.0, 0, 204.6)));
    QVERIFY(near(rectOf("txtCalce"), QRectF(12.0, 228.0, 185.8, 4.2)));
    QVERIFY(near(rectOf("Shape2"), QRectF(11.0, 17.0, 188.0, 4.6))); // row 1
    QVERIFY(near(rectOf("Memo1"), QRectF(12.0, 17.5, 37.8, 3.5)));
    QVERIFY(near(rectOf("txtIstruttore"), QRectF(54.0, 17.5, 144.0, 3.5)));
    // Row tops are 5 mm apart: row 1 starts at 17 and row 41 at 17 + 40 × 5 = 217. Shapes are 4.6
    // mm high; memos start 0.5 mm lower and are 3.5 mm high.
    QVERIFY(near(rectOf("Shape43"), QRectF(11.0, 217.0, 188.0, 4.6))); // row 41 ends at 211.6 + 10
    QVERIFY(near(rectOf("txtRata"), QRectF(54.0, 217.5, 144.0, 3.5)));
    // The filled boxes lie under their memos; each row's caption reads as the card says.
    QCOMPARE(p.pages[0].objects.at(0).name, "Shape1");
    QCOMPARE(p.pages[0].objects.at(1).name, "titArcataSup");
    QCOMPARE(ReportProbe::drawnObject(p, u"Shape1")->fill, QColor(0xB0, 0xC4, 0xDE));
    QCOMPARE(ReportProbe::drawnObject(p, u"Shape23")->fill, QColor(0xFF, 0xD7, 0x00));
    QCOMPARE(ReportProbe::drawnObject(p, u"Memo41")->lines, QStringList{QStringLiteral("Importo rata: €")});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtCalce")->lines,
             QStringList{"Stampa eseguita in data 10/06/2024 alle ore 14:05:09"});
}

void TestWorkersSheetCard::cardFillsTheEditorTexts()
{
    Report::Report report(WorkerCard::layout());
    // The blank record for 10/06/2024 supplies the start and expiry dates and the zero amounts
    // checked below.
    Record w = WorkerRecord::rules().blankRecord(Record(Layouts::workers()), QDate(2024, 6, 10));
    Fixtures::setField(w, u"Cognome", " Rossi ");
    Fixtures::setField(w, u"Nome", "Mario ");
    Fixtures::setField(w, u"ComuneNasc", "Roma");
    Fixtures::setField(w, u"Preavviso", "45");
    Fixtures::setField(w, u"Note", QString(400, QLatin1Char('n')) + " fine");
    // The orientation is set to landscape first, to show that fill forces portrait.
    report.page().setOrientation(Report::Orientation::Landscape);
    WorkerCard::fill(report, w, QDate(2024, 6, 10), QTime(9, 0, 0));
    QCOMPARE(report.page().orientation, Report::Orientation::Portrait);
    const auto memo = [&](const char *name) { return report.findMemo(QString::fromLatin1(name))->text(); };
    // The parts are trimmed before joining, so " Rossi " and "Mario " give "Rossi Mario".
    QCOMPARE(memo("txtIstruttore"), "Rossi Mario");
    QCOMPARE(memo("txtComuneNasc"), "Roma "); // no province: a blank after the municipality
    QCOMPARE(memo("txtComuneRes"), " ");      // neither: a single blank
    QCOMPARE(memo("txtDecorrenza"), "10/06/2024");
    QCOMPARE(memo("txtScadenza"), "10/06/2024");
    QCOMPARE(memo("txtTotale"), "0,00");
    QCOMPARE(memo("txtRata"), "0,00");
    QCOMPARE(memo("txtCodFisc"), "");
    // Every value memo comes from one field or two; the notice days are printed nowhere.
    for (const WorkerCard::Row &row : WorkerCard::rows()) {
        QVERIFY(row.field);
        QVERIFY(row.field.index != workerField("Preavviso").index &&
                row.joined.index != workerField("Preavviso").index);
    }
    report.prepare(QStringLiteral("10/06/2024"));
    const Report::DrawnObject *notes = ReportProbe::drawnObject(report.prepared(), u"txtNote");
    QVERIFY(notes);
    // 400 letters followed by " fine" stay on one line, cut at the box's right edge.
    QCOMPARE(notes->lines.size(), 1); // cut at the box's edge, never wrapped
    QVERIFY(notes->lines.first().startsWith("nnnn") && !notes->lines.first().contains("fine"));
    for (const Report::DrawnObject &d : ReportProbe::drawnObjects(report.prepared()))
        QVERIFY2(!d.lines.contains("45"), qPrintable(d.name));
}

QTEST_MAIN(TestWorkersSheetCard)
#include "test_workers_sheet_card.moc"

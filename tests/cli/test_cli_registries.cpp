// The registries through the command line: the equipment lists, total, export and card, the worker
// commands, export and card, positions past the end, and the titles of every PDF.
#include "CliRunner.h"
#include "Fixtures.h"
#include "TestFolder.h"

#include "archive/Record.h"
#include "equipment/EquipmentSheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

using CliRunner::cli;
using CliRunner::Run;
using CliRunner::withFolder;

// A small inventory: today is 10/06/2024 for the summaries.
const QJsonArray &inventory()
{
    // Four items appended in this order, so b2 is position 1 and A1 position 2. They exercise
    // sorting that ignores case, a supplier matched in any case, and a CR LF in a note. They also
    // include an amount with three decimals, an amount that cannot be read (1,2,3), a due date
    // that is not a date, and a3, which is overdue but marked done.
    static const QJsonArray items = {
        QJsonObject{{"Codice", "b2"},
                    {"Marca", "Bosch"},
                    {"Euro", "1250,00"},
                    {"DataSca", "20/06/2024"},
                    {"Preavviso", "10"},
                    {"Effettuata", "No"},
                    {"Ditta", "Edil Forniture"},
                    {"Note", "a\r\nb"}},
        QJsonObject{{"Codice", "A1"},
                    {"Marca", "Hilti"},
                    {"Euro", "12,50"},
                    {"DataSca", "09/06/2024"},
                    {"Preavviso", "0"},
                    {"Effettuata", "No"},
                    {"TelAss", "06 123"}},
        QJsonObject{{"Codice", "a3"},
                    {"Euro", "0,125"},
                    {"DataSca", "01/01/2020"},
                    {"Preavviso", "0"},
                    {"Effettuata", QStringLiteral("Sì")},
                    {"Ditta", "EDIL sud"}},
        QJsonObject{{"Codice", "c4"}, {"Euro", "1,2,3"}, {"DataSca", "non letta"}, {"Effettuata", "No"}},
    };
    return items;
}

// Builds one listed equipment line as the program prints it. The fixed widths are 25 for the code,
// 30 for the make, 10 for the due date and 15 for the assistance phone. Each is padded with blanks
// on the right, and longer text is kept whole because leftJustified does not truncate by default.
QString line(const QString &code, const QString &make, const QString &due, const QString &tel, const QString &note)
{
    return "Cod. " + code.leftJustified(25) + "  " + make.leftJustified(30) + "  Scad. " + due.leftJustified(10) +
        "  Tel. ass. " + tel.leftJustified(15) + " Note: " + note;
}

// Builds a line as the total command prints it for each item. It is like line() but has no due
// date, puts the value in a 12-wide column after the euro sign, and places the note last.
QString valueLine(const QString &code, const QString &make, const QString &tel, const QString &value,
                  const QString &note)
{
    return "Cod. " + code.leftJustified(25) + "  " + make.leftJustified(30) + "  Tel. ass. " + tel.leftJustified(15) +
        QStringLiteral("  Valore: € ") + value.leftJustified(12) + "  " + note;
}

// Three workers appended through the command line itself.
void appendWorkers(const TestFolder &folder)
{
    // Rossi falls due on 20/06/2024 with 10 days' notice, and Grossi's date does not exist.
    // Bianchi's date uses a single-digit day and month. Rossi's and Bianchi's codes differ only in
    // case, for the search that ignores case.
    const QByteArray input = R"([
        {"Cognome": "Rossi", "Nome": "Mario", "Codice": "Autista", "Familiari": "lun-ven",
         "Scadenza": "20/06/2024", "Preavviso": "10", "Note": "riga uno\nriga due"},
        {"Cognome": "Grossi", "Nome": "Anna", "Codice": "Muratore", "Scadenza": "31/02/2024", "Preavviso": "0"},
        {"Cognome": "Bianchi", "Nome": "Luca", "Codice": "autista", "Scadenza": "1/6/2024", "Preavviso": "0",
         "Acquisto": "Stagionale"}
    ])";
    // The printed positions confirm that the three workers are 1, 2 and 3 in this order.
    QCOMPARE(cli(withFolder(folder, {"append", "workers"}), input).out, QStringLiteral("1\n2\n3\n"));
}

} // namespace

// Each slot fills a fresh folder through the program's own append before running the command under
// test.
class TestCliRegistries : public QObject {
    Q_OBJECT

private slots:
    void equipmentLists_data();
    void equipmentLists();
    void totalTellsTheValuesItCouldNotRead();
    void equipmentExportAndCard();
    void workerCommands_data();
    void workerCommands();
    void workerExportAndCard();
    void positionsPastTheEnd_data();
    void positionsPastTheEnd();
    void pdfTitlesNameWhatIsPrinted_data();
    void pdfTitlesNameWhatIsPrinted();
};

// The expected lines are built with line(). The note a\r\nb is listed as "a  b", with CR and LF
// each turned into one blank so the item stays on one line.
void TestCliRegistries::equipmentLists_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines");
    const QString b2 = line("b2", "Bosch", "20/06/2024", "", "a  b");
    const QString a1 = line("A1", "Hilti", "09/06/2024", "06 123", "");
    const QString a3 = line("a3", "", "01/01/2020", "", "");
    // Ditta=edil matches both Edil Forniture and EDIL sud, ignoring case. The list is sorted by
    // code ignoring case, so a3 comes before b2, and it closes with the count.
    QTest::newRow("search by supplier") << QStringList{"search", "equipment", "--Ditta=edil"}
                                        << QStringList{a3, b2, "Il presente riepilogo contiene 2 schede."};
    QTest::newRow("search, no filter") << QStringList{"search", "equipment"}
                                       << QStringList{a1, a3, b2, line("c4", "", "non letta", "", ""),
                                                      "Il presente riepilogo contiene 4 schede."};
    // On 10/06/2024, A1 fell due the day before with no notice. b2 is due on 20/06 with 10 days'
    // notice, which starts today. a3 is done and c4's date cannot be read, so neither is shown.
    QTest::newRow("due or overdue") << QStringList{"--today", "10/06/2024", "summary", "revisions"}
                                    << QStringList{a1, b2};
    // Overdue lists only dates already past, so A1 appears but not b2. On 21/06, b2's date of
    // 20/06 has passed as well.
    QTest::newRow("overdue") << QStringList{"--today", "10/06/2024", "summary", "overdue"} << QStringList{a1};
    QTest::newRow("overdue a day later") << QStringList{"--today", "21/06/2024", "summary", "overdue"}
                                         << QStringList{a1, b2};
    // Rows are sorted by code ignoring case, and c4's unreadable 1,2,3 is shown as 0,00. The sum
    // 12,50 + 0,125 + 1250,00 = 1262,625 keeps the third decimal.
    QTest::newRow("total") << QStringList{"total"}
                           << QStringList{valueLine("A1", "Hilti", "06 123", "12,50", ""),
                                          valueLine("a3", "", "", "0,125", ""),
                                          valueLine("b2", "Bosch", "", "1250,00", "a  b"),
                                          valueLine("c4", "", "", "0,00", ""), QStringLiteral("€ 1262,625")};
}

void TestCliRegistries::equipmentLists()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"append", "equipment"}), QJsonDocument(inventory()).toJson()).status, 0);
    const Run r = cli(withFolder(folder, args));
    // The command must print no error output at all, as well as returning status 0.
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    // The whole output must match, with each line ended by a newline.
    QCOMPARE(r.out, lines.join('\n') + '\n');
}

void TestCliRegistries::totalTellsTheValuesItCouldNotRead()
{
    // Values stored by another copy of the program, as they were typed.
    TestFolder folder;
    // writeArchive stores the values as given, without append's normalisation, so dodici reaches
    // the file as plain text.
    QVERIFY(Fixtures::writeArchive(folder.file("Attrezzature.pro"), Layouts::equipment(),
                                   {{{"Codice", "A1"}, {"Euro", "12,50"}}, {{"Codice", "A2"}, {"Euro", "dodici"}}}));
    const Run r = cli(withFolder(folder, {"total"}));
    QCOMPARE(r.status, 0);
    // Index 2 is the line after the two item lines. It shows the readable 12,50 alone, plus the
    // count of values left out.
    QCOMPARE(r.out.split('\n').value(2), QStringLiteral("€ 12,50 (1 valore non leggibile escluso)"));
}

void TestCliRegistries::equipmentExportAndCard()
{
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"append", "equipment"}), QJsonDocument(inventory()).toJson()).status, 0);

    // The same file as the export screen writes from its grid.
    const SheetDesign &design = EquipmentSheet::design();
    QList<QStringList> rows;
    QVERIFY(Spreadsheet::gridRows(folder.file("Attrezzature.pro"), design, &rows));
    QVERIFY(Spreadsheet::write(folder.file("atteso.xls"), design, Spreadsheet::shownRows(rows, design)));
    const Run exported = cli(withFolder(folder, {"export", "equipment"}));
    QCOMPARE(exported.status, 0);
    // The command prints the path of the file it wrote.
    QCOMPARE(exported.out, folder.file("Attrezzature.xls") + '\n');
    QCOMPARE(folder.read("Attrezzature.xls"), folder.read("atteso.xls"));
    QVERIFY(
        folder.read("Attrezzature.xls").contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">S\xEC</td>\r\n"));

    // A file in the way that cannot be replaced.
    QVERIFY(QFile::remove(folder.file("Attrezzature.xls")));
    // A folder under the export's name cannot be replaced by a file. The export must therefore
    // fail with status 3 and its warning, and print no path.
    QVERIFY(QDir(folder.path()).mkdir("Attrezzature.xls"));
    const Run refused = cli(withFolder(folder, {"export", "equipment"}));
    QCOMPARE(refused.status, 3);
    QCOMPARE(refused.err,
             QStringLiteral("Attenzione: il sistema non permette di esportare i "
                            "dati.\n\nAccertarsi che il file di Excel non sia già aperto.\n"));
    QVERIFY(refused.out.isEmpty());

    const QString pdf = folder.file("scheda.pdf");
    // Position 2 is A1, the second item appended, and its card fits on one page.
    const Run card = cli(withFolder(folder, {"pdf", "equipment", "2", pdf}));
    QCOMPARE(card.status, 0);
    const QByteArray bytes = Fixtures::readFile(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(Fixtures::countPdfPages(bytes), 1);
}

void TestCliRegistries::positionsPastTheEnd_data()
{
    QTest::addColumn<QStringList>("args"); // OUT stands for the PDF file
    QTest::addColumn<QString>("message");
    // Position 99 is beyond every archive here. The journal commands report the missing page, and
    // the card commands report the missing record.
    const QString page = QStringLiteral("Attenzione: la pagina n. 99 non esiste nel Cantilog.\n");
    const QString record = QStringLiteral("Attenzione: la scheda n. 99 non esiste in archivio.\n");
    QTest::newRow("rtf") << QStringList{"rtf", "Via Roma", "99"} << page;
    QTest::newRow("pdf journal") << QStringList{"pdf", "journal", "Via Roma", "99", "OUT"} << page;
    QTest::newRow("pdf equipment") << QStringList{"pdf", "equipment", "99", "OUT"} << record;
    QTest::newRow("pdf worker") << QStringList{"pdf", "worker", "99", "OUT"} << record;
}

// A position beyond the last record is the program's own warning, not an access failure.
void TestCliRegistries::positionsPastTheEnd()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"create-journal", "Via Roma"})).status, 0);
    QCOMPARE(cli(withFolder(folder, {"append", "journal", "Via Roma"}), "[{\"Numero\": \"1\"}]").status, 0);
    QCOMPARE(cli(withFolder(folder, {"append", "equipment"}), QJsonDocument(inventory()).toJson()).status, 0);
    appendWorkers(folder);
    const QString out = folder.file("no.pdf");
    // Only the PDF rows carry OUT, since the rtf row names no file.
    if (args.contains("OUT"))
        args.replace(args.indexOf("OUT"), out);
    const Run r = cli(withFolder(folder, args));
    // The exact warning with status 1, not the access failure with status 3.
    QCOMPARE(r.err, message);
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.isEmpty());
    // Neither the requested PDF nor a Cantilog.rtf may appear when the position is refused.
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(folder.file("Cantilog.rtf")));
}

void TestCliRegistries::pdfTitlesNameWhatIsPrinted_data()
{
    QTest::addColumn<QStringList>("args"); // OUT stands for the PDF file
    QTest::addColumn<QString>("title");
    // The title names the journal, and for a single page also its number. The whole journal drops
    // the number.
    QTest::newRow("page") << QStringList{"pdf", "journal", "Via Roma", "1", "OUT"} << "Cantilog Via Roma - Pag. 1";
    QTest::newRow("journal") << QStringList{"pdf", "journal", "Via Roma", "all", "OUT"} << "Cantilog Via Roma";
    QTest::newRow("list") << QStringList{"pdf", "list", "Riepilogo lavoratori in archivio", "OUT"}
                          << "Riepilogo lavoratori in archivio";
    // Equipment position 1 is b2, and worker position 2 is Grossi Anna, surname first.
    QTest::newRow("equipment card") << QStringList{"pdf", "equipment", "1", "OUT"} << "Scheda informativa - b2";
    QTest::newRow("worker card") << QStringList{"pdf", "worker", "2", "OUT"} << "Scheda Lavoratore - Grossi Anna";
}

// Every PDF is PDF/A-1b and its title says what it holds.
void TestCliRegistries::pdfTitlesNameWhatIsPrinted()
{
    QFETCH(QStringList, args);
    QFETCH(QString, title);
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"create-journal", "Via Roma"})).status, 0);
    QCOMPARE(cli(withFolder(folder, {"append", "journal", "Via Roma"}), "[{\"Numero\": \"1\"}]").status, 0);
    QCOMPARE(cli(withFolder(folder, {"append", "equipment"}), QJsonDocument(inventory()).toJson()).status, 0);
    appendWorkers(folder);
    const QString out = folder.file("out.pdf");
    args.replace(args.indexOf("OUT"), out);
    QCOMPARE(cli(withFolder(folder, args), "Rossi Mario\n").status, 0);
    const QByteArray pdf = folder.read("out.pdf");
    // The XMP metadata must declare PDF/A part 1, conformance B.
    QVERIFY(pdf.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\""));
    // The title is checked inside the XMP dc:title entry. On failure, the 200 bytes from
    // <dc:title> on are shown.
    QVERIFY2(pdf.contains("<rdf:li xml:lang=\"x-default\">" + title.toUtf8() + "</rdf:li>"),
             pdf.mid(pdf.indexOf("<dc:title>"), 200).constData());
}

void TestCliRegistries::workerCommands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("firstWords"); // of each output line
    // firstWords holds the first word of each output line. Workers are sorted by surname, and
    // search lists close with the count line, which starts with Il.
    QTest::newRow("search, no filter") << QStringList{"search", "workers"} << 0
                                       << QStringList{"Bianchi", "Grossi", "Rossi", "Il"};
    // Both filters must match. AUTISTA matches Autista and autista ignoring case, but only Rossi's
    // Familiari contains lun.
    QTest::newRow("search, two filters") << QStringList{"search", "workers", "--Codice=AUTISTA", "--Familiari=lun"} << 0
                                         << QStringList{"Rossi", "Il"};
    // The blank after ross is kept, so neither Rossi nor Grossi matches and only the count line is
    // printed.
    QTest::newRow("search, blank kept in the key")
        << QStringList{"search", "workers", "--Cognome=ross "} << 0 << QStringList{"Il"};
    // Sesso is a worker field but is not accepted as a search filter, so the call is a usage
    // error.
    QTest::newRow("search, unknown field") << QStringList{"search", "workers", "--Sesso=M"} << 2 << QStringList{};
    // Rossi, due on 20/06 with 10 days' notice, enters the list on 10/06, while Bianchi's 1/6 has
    // already passed. Grossi's impossible date is never listed. A day earlier, Rossi is not yet
    // due.
    QTest::newRow("contracts on 10/06/2024")
        << QStringList{"--today", "10/06/2024", "summary", "contracts"} << 0 << QStringList{"Bianchi", "Rossi"};
    QTest::newRow("contracts on 09/06/2024")
        << QStringList{"--today", "9/6/2024", "summary", "contracts"} << 0 << QStringList{"Bianchi"};
    QTest::newRow("contracts, extra argument") << QStringList{"summary", "contracts", "x"} << 2 << QStringList{};
    // Only three workers exist, so 4 gets the program's warning (status 1). 0 is not a valid
    // position at all (status 2).
    QTest::newRow("card of no record") << QStringList{"pdf", "worker", "4", "out.pdf"} << 1 << QStringList{};
    QTest::newRow("card, bad position") << QStringList{"pdf", "worker", "0", "out.pdf"} << 2 << QStringList{};
}

void TestCliRegistries::workerCommands()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QStringList, firstWords);
    TestFolder folder;
    appendWorkers(folder);
    const Run run = cli(withFolder(folder, args));
    QCOMPARE(run.status, status);
    // Failing rows must print nothing on standard output and something on standard error.
    if (status != 0) {
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
        return;
    }
    QStringList words;
    for (const QString &line : run.out.split('\n', Qt::SkipEmptyParts))
        words << line.section(' ', 0, 0);
    QCOMPARE(words, firstWords);
    // The note's line break is a blank in the listed line: one worker, one line.
    if (args.contains("search") && words.contains("Rossi"))
        QVERIFY(run.out.contains("Note: riga uno riga due\n"));
}

void TestCliRegistries::workerExportAndCard()
{
    TestFolder folder;
    appendWorkers(folder);
    const Run exported = cli(withFolder(folder, {"export", "workers"}));
    QCOMPARE(exported.status, 0);
    // The workers export is named Personale_Interno.xls, not after its archive file.
    QCOMPARE(exported.out, folder.file("Personale_Interno.xls").toUtf8() + "\n");
    const QByteArray sheet = folder.read("Personale_Interno.xls");
    // Counts every CR LF line end, so any change to the sheet's structure for three workers
    // changes this total.
    QCOMPARE(sheet.count("\r\n"), 54 + 3 * 27 + 3);
    // A worker's name cell is the surname and first name joined by a blank.
    QVERIFY(sheet.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Bianchi Luca</td>\r\n"));
    QVERIFY(!sheet.contains("Stagionale")); // contract data never reach the file

    // Position 3 is Bianchi, and the card fits on one page.
    const Run card = cli(withFolder(folder, {"pdf", "worker", "3", folder.file("scheda.pdf")}));
    QCOMPARE(card.status, 0);
    QCOMPARE(Fixtures::countPdfPages(folder.read("scheda.pdf")), 1);
}

QTEST_MAIN(TestCliRegistries)
#include "test_cli_registries.moc"

// Records through the command line: appended and dumped back, foreign records read exactly, the
// journal commands on missing and capitalised journals, concurrent appends, and a journal's PDF
// with its continuation sheets.
#include "CliRunner.h"
#include "Fixtures.h"
#include "TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "foundation/ProgramFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

using CliRunner::cli;
using CliRunner::Run;
using CliRunner::withFolder;

} // namespace

// Each slot builds its archive in a fresh TestFolder and drives the program through cli(). It then
// checks the files on disk byte by byte as well as what the program prints.
class TestCliRecords : public QObject {
    Q_OBJECT

private slots:
    void pdfJournalAddsContinuationSheets();
    void appendThenDumpRoundTrips_data();
    void appendThenDumpRoundTrips();
    void dumpReadsForeignRecordsExactly();
    void journalCommandsNeedAnExistingJournal_data();
    void journalCommandsNeedAnExistingJournal();
    void concurrentAppendsLoseNothing();
    void journalFileInCapitals();
};

// Each row appends one record holding a single field, plus an empty record, then compares the
// stored bytes and the dump with the dumped value. Journal text keeps its blanks and turns a bare
// LF into CR LF. Equipment text is trimmed, a character outside the record's encoding becomes ?,
// and a value longer than its field is cut (Sesso keeps one of two letters). Amounts are
// normalised: 1.250,5 loses its thousands dot and gains a second decimal as 1250,50, and 12
// becomes 12,00.
void TestCliRecords::appendThenDumpRoundTrips_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("dumped");
    QTest::newRow("journal keeps blanks and CR LF") << "journal" << QStringList{"journal", "Ponte"} << "Ponte.cnt"
                                                    << "Annotazioni"
                                                    << "  riga uno\r\nriga due  "
                                                    << "  riga uno\r\nriga due  ";
    QTest::newRow("equipment trims") << "equipment" << QStringList{"equipment"} << "Attrezzature.pro"
                                     << "Codice"
                                     << "  GRU-01  "
                                     << "GRU-01";
    QTest::newRow("workers: accents and ?")
        << "workers" << QStringList{"workers"} << "Dipendenti.pro"
        << "Cognome" << QStringLiteral("Niccolò Ωmega") << QStringLiteral("Niccolò ?mega");
    QTest::newRow("cut to capacity") << "workers" << QStringList{"workers"} << "Dipendenti.pro"
                                     << "Sesso"
                                     << "MF"
                                     << "M";
    QTest::newRow("journal: line breaks as CR LF") << "journal" << QStringList{"journal", "Ponte"} << "Ponte.cnt"
                                                   << "Operai"
                                                   << "Rossi Mario\nBianchi Luca\r\n"
                                                   << "Rossi Mario\r\nBianchi Luca\r\n";
    QTest::newRow("equipment: amount normalised") << "equipment" << QStringList{"equipment"} << "Attrezzature.pro"
                                                  << "Euro"
                                                  << "1.250,5"
                                                  << "1250,50";
    QTest::newRow("workers: amount normalised") << "workers" << QStringList{"workers"} << "Dipendenti.pro"
                                                << "Totale"
                                                << "12"
                                                << "12,00";
}

void TestCliRecords::appendThenDumpRoundTrips()
{
    QFETCH(QString, archive);
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QString, given);
    QFETCH(QString, dumped);
    TestFolder folder;
    if (archive == QLatin1String("journal")) // appending never creates a journal
        QCOMPARE(cli(withFolder(folder, {"create-journal", args.at(1)})).status, 0);
    QJsonObject object{{field, given}};
    // The empty object makes a second record with every field blank, which must be stored as all
    // zero bytes.
    const QByteArray input = QJsonDocument(QJsonArray{object, QJsonObject{}}).toJson();
    const Run appended = cli(withFolder(folder, QStringList{"append"} + args), input);
    QCOMPARE(appended.status, 0);
    // The program prints each new record's position on its own line, counting from 1.
    QCOMPARE(appended.out, QStringLiteral("1\n2\n"));

    const RecordLayout &layout = *Fixtures::layoutNamed(archive);
    const QByteArray bytes = folder.read(file);
    // The file holds exactly two records, with no header or padding around them.
    QCOMPARE(bytes.size(), 2 * layout.recordSize());
    Record expected(layout);
    Fixtures::setField(expected, field, dumped);
    // The expected bytes come from a Record built with the dumped value. So the stored form is
    // checked against the layout's own encoding, not only through the round trip.
    QCOMPARE(bytes.left(layout.recordSize()), expected.encode()); // byte-exact against the layout
    QCOMPARE(bytes.mid(layout.recordSize()), QByteArray(layout.recordSize(), '\0'));

    const Run dump = cli(withFolder(folder, QStringList{"dump"} + args));
    QCOMPARE(dump.status, 0);
    const QJsonArray records = QJsonDocument::fromJson(dump.out.toUtf8()).array();
    QCOMPARE(records.size(), 2);
    const QJsonObject first = records.at(0).toObject();
    QCOMPARE(first.value("position").toInt(), 1);
    // Every field of the layout appears in each dumped object, plus the position key.
    QCOMPARE(first.size(), layout.fieldCount() + 1);
    QCOMPARE(first.value(field).toString(), dumped);
    QCOMPARE(records.at(1).toObject().value("position").toInt(), 2);
}

void TestCliRecords::dumpReadsForeignRecordsExactly()
{
    // Records written by another program: blanks kept in the dump, an oversized length byte
    // read as the capacity, a char array without its zero read to the field's end.
    TestFolder folder;
    const RecordLayout &eq = Layouts::equipment();
    QByteArray rec(eq.recordSize(), '\0');
    // Codice is stored as a length byte followed by its characters. The length 4 covers the blanks
    // at both ends, which the dump must keep.
    rec[0] = 4;
    rec.replace(1, 4, " A1 ");
    rec[eq.offset(2)] = char(99); // Euro, capacity 15
    // Sixteen digits are written, but the read stops at the capacity of 15, so the final 6 is
    // dropped: 123456789012345.
    rec.replace(eq.offset(2) + 1, 16, "1234567890123456");
    folder.write("Attrezzature.pro", rec);
    QJsonObject o =
        QJsonDocument::fromJson(cli(withFolder(folder, {"dump", "equipment"})).out.toUtf8()).array().at(0).toObject();
    QCOMPARE(o.value("Codice").toString(), QStringLiteral(" A1 "));
    QCOMPARE(o.value("Euro").toString(), QStringLiteral("123456789012345"));

    const RecordLayout &j = Layouts::journal();
    QByteArray page(j.recordSize(), '\0');
    // Eleven characters fill Data with no terminating zero, so the read runs to the field's end
    // and keeps the trailing X.
    page.replace(j.offset(1), 11, "01/02/2026X");
    // A single non-ASCII byte, which the dump must return as the accented letter in the expected
    // value.
    page.replace(j.offset(2), 5, "Caf\xE9!");
    folder.write("Scuola.cnt", page);
    o = QJsonDocument::fromJson(cli(withFolder(folder, {"dump", "journal", "Scuola"})).out.toUtf8())
            .array()
            .at(0)
            .toObject();
    QCOMPARE(o.value("Data").toString(), QStringLiteral("01/02/2026X"));
    QCOMPARE(o.value("Committente").toString(), QStringLiteral("Café!"));
}

// Builds every pairing of six journal commands with seven names, giving 42 rows. Each command
// carries the placeholder NAME, which the test swaps for the journal name. The pdf rows cover both
// a single page and all pages.
void TestCliRecords::journalCommandsNeedAnExistingJournal_data()
{
    QTest::addColumn<QStringList>("args"); // NAME stands for the journal
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    const QList<QPair<const char *, QStringList>> commands = {
        {"dump", {"dump", "journal", "NAME"}},
        {"search", {"search", "journal", "NAME", "--Oggetto=x"}},
        {"append", {"append", "journal", "NAME"}},
        {"rtf", {"rtf", "NAME", "1"}},
        {"pdf page", {"pdf", "journal", "NAME", "1", "out.pdf"}},
        {"pdf all", {"pdf", "journal", "NAME", "all", "out.pdf"}},
    };
    // A missing journal is a file that cannot be accessed; a name the creation refuses is its warning.
    const QList<QPair<QString, int>> names = {
        {"Typo", 3}, {"../fuori", 1}, {"sotto/fuori", 1}, {"..", 1}, {"a\nb", 1}, {"a\tb", 1}, {" ", 1},
    };
    // Line breaks and tabs in a name are shown as \n and \t, so each row's label stays on one
    // line.
    for (const auto &[command, args] : commands)
        for (const auto &[name, status] : names)
            QTest::addRow("%s, \"%s\"", command, qPrintable(QString(name).replace('\n', "\\n").replace('\t', "\\t")))
                << args << name << status;
}

void TestCliRecords::journalCommandsNeedAnExistingJournal()
{
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QFETCH(int, status);
    TestFolder outer;
    // The program folder sits inside an outer folder next to a sibling folder. Names such as
    // ../fuori or sotto/fuori would therefore land where the checks below can see them.
    QVERIFY(QDir(outer.path()).mkdir("programma"));
    QVERIFY(QDir(outer.path()).mkdir("sotto"));
    const QString program = outer.file("programma");
    // Only the first NAME is replaced, and each command holds exactly one.
    args.replace(args.indexOf("NAME"), name);
    // The PDF target lies in the outer folder, whose listing below must not include it.
    for (QString &arg : args)
        if (arg == QLatin1String("out.pdf"))
            arg = outer.file("out.pdf");
    // Standard input holds one empty record, so the append rows can fail only because of the
    // journal, not because of the input.
    const Run r = cli(QStringList{"--folder", program} + args, "[{}]");
    QCOMPARE(r.status, status);
    QVERIFY(r.out.isEmpty());
    // Status 3 is the access failure for the missing journal Typo, and its message quotes the
    // name. Names the creation refuses give status 1 and a warning instead.
    if (status == 3)
        QVERIFY2(r.err.contains(QLatin1Char('"') + name + QLatin1Char('"')), qPrintable(r.err));
    else
        QVERIFY2(r.err.startsWith(QLatin1String("Attenzione: ")), qPrintable(r.err));
    // Nothing created, neither in the program folder nor beside it.
    QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(outer.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"programma", "sotto"}));
    QCOMPARE(QDir(outer.file("sotto")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestCliRecords::concurrentAppendsLoseNothing()
{
    TestFolder folder;
    QJsonArray a, b;
    // Each process gets 300 distinct surnames, prefixed A or B so the two sets cannot overlap.
    for (int i = 0; i < 300; ++i) {
        a.append(QJsonObject{{"Cognome", QStringLiteral("A%1").arg(i)}});
        b.append(QJsonObject{{"Cognome", QStringLiteral("B%1").arg(i)}});
    }
    QProcess first, second;
    const QStringList args = withFolder(folder, {"append", "workers"});
    first.start(CliRunner::programPath(), args);
    second.start(CliRunner::programPath(), args);
    // Both processes are started before either receives input, so their appends can run at the
    // same time.
    QVERIFY(first.waitForStarted() && second.waitForStarted());
    first.write(QJsonDocument(a).toJson());
    second.write(QJsonDocument(b).toJson());
    // Closing standard input ends each program's JSON, so each one can parse its input and append.
    first.closeWriteChannel();
    second.closeWriteChannel();
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    const QByteArray bytes = folder.read("Dipendenti.pro");
    const int R = Layouts::workers().recordSize();
    // 600 whole records means no append overwrote or cut another.
    QCOMPARE(bytes.size(), 600 * R);
    QSet<QString> names;
    for (int p = 0; p < 600; ++p)
        names.insert(Record::decodeField(Layouts::workers(), bytes.constData() + p * R, 0));
    QCOMPARE(names.size(), 600);
    // Each process printed its own positions, and together they cover 1..600 once.
    QSet<int> positions;
    for (QProcess *proc : {&first, &second})
        for (const QByteArray &line : proc->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                positions.insert(line.toInt());
    // 600 distinct integers whose least is 1 and greatest is 600 can only be 1 to 600, each once.
    QCOMPARE(positions.size(), 600);
    QCOMPARE(*std::min_element(positions.begin(), positions.end()), 1);
    QCOMPARE(*std::max_element(positions.begin(), positions.end()), 600);
}

// A journal file named in capitals is listed by the chooser and found by its name.
void TestCliRecords::journalFileInCapitals()
{
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"create-journal", "Scuola"})).status, 0);
    // Renaming to an upper-case extension checks that the lookup ignores the case of the
    // extension.
    QVERIFY(QFile::rename(folder.file("Scuola.cnt"), folder.file("Scuola.CNT")));
    // The listing shows the file's real name, capitals included.
    QCOMPARE(cli(withFolder(folder, {"journals"})).out, QStringLiteral("Scuola.CNT\n"));
    const Run appended = cli(withFolder(folder, {"append", "journal", "Scuola"}), "[{\"Numero\": \"7\"}]");
    QCOMPARE(appended.status, 0);
    QCOMPARE(appended.out, QStringLiteral("1\n"));
    // The append writes into the existing upper-case file and creates no lower-case twin beside
    // it.
    QVERIFY(!QFile::exists(folder.file("Scuola.cnt")));
    // One append leaves exactly one record in the file.
    QCOMPARE(folder.read("Scuola.CNT").size(), Layouts::journal().recordSize());
    const Run dump = cli(withFolder(folder, {"dump", "journal", "Scuola"}));
    QCOMPARE(dump.status, 0);
    QCOMPARE(QJsonDocument::fromJson(dump.out.toUtf8()).array().at(0).toObject().value("Numero").toString(), "7");
    // The PDF and RTF commands also find the journal under the same name.
    QCOMPARE(cli(withFolder(folder, {"pdf", "journal", "Scuola", "1", folder.file("p.pdf")})).status, 0);
    QCOMPARE(cli(withFolder(folder, {"rtf", "Scuola", "1"})).status, 0);
}

// A page whose text overflows its box is written with its continuation sheet, alone and in the
// whole journal; a page that fits takes one sheet.
void TestCliRecords::pdfJournalAddsContinuationSheets()
{
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"create-journal", "Scuola"})).status, 0);
    QStringList rows;
    // Forty short lines overflow the annotation box of a single sheet, as the page count below
    // requires.
    for (int row = 1; row <= 40; ++row)
        rows.append(QStringLiteral("Riga %1").arg(row));
    // Inside the JSON string, \\n becomes the escape for a line break, so the program receives 40
    // lines. The second page, Breve, fits on one sheet.
    const QString pages = QStringLiteral("[{\"Numero\": \"7\", \"Data\": \"02/03/2026\", \"Annotazioni\": \"") +
        rows.join(QStringLiteral("\\n")) + QStringLiteral("\"}, {\"Numero\": \"7\", \"Annotazioni\": \"Breve\"}]");
    QCOMPARE(cli(withFolder(folder, {"append", "journal", "Scuola"}), pages.toUtf8()).status, 0);
    const QString pdf = folder.file("p.pdf");
    QCOMPARE(cli(withFolder(folder, {"pdf", "journal", "Scuola", "1", pdf})).status, 0);
    // Page 1 prints on two sheets: the page and its continuation.
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 2);
    QCOMPARE(cli(withFolder(folder, {"pdf", "journal", "Scuola", "2", pdf})).status, 0);
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 1);
    QCOMPARE(cli(withFolder(folder, {"pdf", "journal", "Scuola", "all", pdf})).status, 0);
    // The whole journal takes 2 + 1 = 3 sheets, so continuations are kept when pages are printed
    // together.
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 3);
    // Only the text checks need the external pdftotext tool. Without it, the page counts above
    // still stand.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess text;
    // -f 2 -l 2 extracts only the second sheet of the whole-journal file, which is page 1's
    // continuation. The - sends the text to standard output.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"), pdf,
                QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString second = QString::fromUtf8(text.readAllStandardOutput());
    // The continuation names the page it follows and that page's date, taken from its Data field.
    QVERIFY2(second.contains(QStringLiteral("Segue pagina n. 1 del 02/03/2026")), qPrintable(second));
    QVERIFY(second.contains(QStringLiteral("Riga 40")));
    // The newline stops Riga 10 to Riga 19 from matching, so this checks that the first line
    // stayed on the first sheet.
    QVERIFY(!second.contains(QStringLiteral("Riga 1\n")));
}

QTEST_MAIN(TestCliRecords)
#include "test_cli_records.moc"

/*
 * Runs the command-line program as a separate process and checks its exit status, standard output,
 * standard error and the files it leaves behind. Each test uses a TestFolder of its own, passed
 * through --folder, and feeds records as a JSON array on standard input. Data-driven slots pair
 * each X_data function, which declares columns and rows, with X, which QFETCHes them. Several
 * tests first fill the archives through the command line itself, with inventory() for equipment
 * and appendWorkers() for workers, so later commands read exactly what append wrote. The expected
 * statuses are 0 for success, 2 for usage errors, 3 for files that cannot be accessed and 1 for
 * the program's own warnings.
 */
#include "CliRunner.h"
#include "Fixtures.h"
#include "TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "equipment/EquipmentSheet.h"
#include "foundation/ProgramFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

using CliRunner::Run;

// Thin wrapper so every test starts the program the same way; the default empty input gives the
// process no standard-input data.
Run cli(const QStringList &args, const QByteArray &input = QByteArray()) { return CliRunner::program(args, input); }

// Puts the global --folder option ahead of the command's own words, so each run reads and writes
// only the test's folder.
QStringList withFolder(const TestFolder &folder, const QStringList &args)
{
    return QStringList{"--folder", folder.path()} + args;
}

} // namespace

// QTest calls every private slot as a test; for a slot X that has an X_data companion, X runs once
// per row that X_data adds.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void pdfJournalAddsContinuationSheets();
    void appendThenDumpRoundTrips_data();
    void appendThenDumpRoundTrips();
    void dumpReadsForeignRecordsExactly();
    void usageErrors_data();
    void usageErrors();
    void helpListsEveryCommandInItalian();
    void everyListedCommandIsDispatched();
    void versionIsTheBuildsVersion_data();
    void versionIsTheBuildsVersion();
    void journalCommandsNeedAnExistingJournal_data();
    void journalCommandsNeedAnExistingJournal();
    void concurrentAppendsLoseNothing();
    void equipmentLists_data();
    void equipmentLists();
    void totalTellsTheValuesItCouldNotRead();
    void equipmentExportAndCard();
    void workerCommands_data();
    void workerCommands();
    void workerExportAndCard();
    void positionsPastTheEnd_data();
    void positionsPastTheEnd();
    void journalFileInCapitals();
    void pdfTitlesNameWhatIsPrinted_data();
    void pdfTitlesNameWhatIsPrinted();
};

// Columns: the archive's layout name, the command words after the verb, the file the archive is
// stored in, one field, the value given on input and the value dump must return. Rows cover
// normalisation: "MF" is cut to the one-character capacity "M", "1.250,5" becomes "1250,50", a
// bare \n becomes \r\n, and Ω, which the record cannot hold, comes back as '?'.
void TestCli::appendThenDumpRoundTrips_data()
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

void TestCli::appendThenDumpRoundTrips()
{
    QFETCH(QString, archive);
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QString, given);
    QFETCH(QString, dumped);
    TestFolder folder;
    // Append refuses a journal that does not exist, so the journal rows must create one first; the
    // other archives are created by append.
    if (archive == QLatin1String("journal")) // appending never creates a journal
        QCOMPARE(cli(withFolder(folder, {"create-journal", args.at(1)})).status, 0);
    QJsonObject object{{field, given}};
    // A second, empty object follows the one under test, so two records are written and the second
    // must be all zero bytes.
    const QByteArray input = QJsonDocument(QJsonArray{object, QJsonObject{}}).toJson();
    const Run appended = cli(withFolder(folder, QStringList{"append"} + args), input);
    QCOMPARE(appended.status, 0);
    // Append prints the 1-based position of each record it wrote, one per line.
    QCOMPARE(appended.out, QStringLiteral("1\n2\n"));

    const RecordLayout &layout = *Fixtures::layoutNamed(archive);
    const QByteArray bytes = folder.read(file);
    // The file holds exactly two records with nothing before or between them.
    QCOMPARE(bytes.size(), 2 * layout.recordSize());
    Record expected(layout);
    // The expected record is built from the same layout and holds the normalised value, so the
    // comparison checks the stored bytes, not only what dump shows.
    Fixtures::setField(expected, field, dumped);
    QCOMPARE(bytes.left(layout.recordSize()), expected.encode()); // byte-exact against the layout
    QCOMPARE(bytes.mid(layout.recordSize()), QByteArray(layout.recordSize(), '\0'));

    const Run dump = cli(withFolder(folder, QStringList{"dump"} + args));
    QCOMPARE(dump.status, 0);
    const QJsonArray records = QJsonDocument::fromJson(dump.out.toUtf8()).array();
    QCOMPARE(records.size(), 2);
    const QJsonObject first = records.at(0).toObject();
    QCOMPARE(first.value("position").toInt(), 1);
    // Dump emits every field of the layout plus the extra "position" key, hence fieldCount() + 1.
    QCOMPARE(first.size(), layout.fieldCount() + 1);
    QCOMPARE(first.value(field).toString(), dumped);
    QCOMPARE(records.at(1).toObject().value("position").toInt(), 2);
}

void TestCli::dumpReadsForeignRecordsExactly()
{
    // Records written by another program: blanks kept in the dump, an oversized length byte
    // read as the capacity, a char array without its zero read to the field's end.
    TestFolder folder;
    const RecordLayout &eq = Layouts::equipment();
    QByteArray rec(eq.recordSize(), '\0');
    // A length byte of 4 followed by " A1 " at offsets 1 to 4 stores the code with its leading and
    // trailing blanks, which dump must keep.
    rec[0] = 4;
    rec.replace(1, 4, " A1 ");
    rec[eq.offset(2)] = char(99); // Euro, capacity 15
    // Sixteen digits are written after a length byte of 99; with a capacity of 15 the dump stops
    // at "…012345", dropping the final '6'.
    rec.replace(eq.offset(2) + 1, 16, "1234567890123456");
    folder.write("Attrezzature.pro", rec);
    QJsonObject o =
        QJsonDocument::fromJson(cli(withFolder(folder, {"dump", "equipment"})).out.toUtf8()).array().at(0).toObject();
    QCOMPARE(o.value("Codice").toString(), QStringLiteral(" A1 "));
    QCOMPARE(o.value("Euro").toString(), QStringLiteral("123456789012345"));

    const RecordLayout &j = Layouts::journal();
    QByteArray page(j.recordSize(), '\0');
    // Eleven characters with no terminating zero fill the field, so the whole "01/02/2026X" must
    // be read back.
    page.replace(j.offset(1), 11, "01/02/2026X");
    // The single byte 0xE9 must come back as é in the JSON.
    page.replace(j.offset(2), 5, "Caf\xE9!");
    folder.write("Scuola.cnt", page);
    o = QJsonDocument::fromJson(cli(withFolder(folder, {"dump", "journal", "Scuola"})).out.toUtf8())
            .array()
            .at(0)
            .toObject();
    QCOMPARE(o.value("Data").toString(), QStringLiteral("01/02/2026X"));
    QCOMPARE(o.value("Committente").toString(), QStringLiteral("Café!"));
}

void TestCli::journalCommandsNeedAnExistingJournal_data()
{
    QTest::addColumn<QStringList>("args"); // NAME stands for the journal
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    // Every command that takes a journal name, including both PDF forms, is tried with every name
    // below.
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
    // The cross product gives 6 × 7 = 42 rows; the row name escapes \n and \t so each test name
    // stays on one printable line.
    for (const auto &[command, args] : commands)
        for (const auto &[name, status] : names)
            QTest::addRow("%s, \"%s\"", command, qPrintable(QString(name).replace('\n', "\\n").replace('\t', "\\t")))
                << args << name << status;
}

void TestCli::journalCommandsNeedAnExistingJournal()
{
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QFETCH(int, status);
    // The program folder "programma" gets a sibling "sotto", so names such as "../fuori" or
    // "sotto/fuori" would create something in a place the final listings check.
    TestFolder outer;
    QVERIFY(QDir(outer.path()).mkdir("programma"));
    QVERIFY(QDir(outer.path()).mkdir("sotto"));
    const QString program = outer.file("programma");
    // NAME is replaced by the name under test; "out.pdf" becomes an absolute path beside the
    // program folder, so a PDF written by mistake shows up in the outer listing.
    args.replace(args.indexOf("NAME"), name);
    for (QString &arg : args)
        if (arg == QLatin1String("out.pdf"))
            arg = outer.file("out.pdf");
    // One empty record on input lets append write something if it wrongly got past the name check.
    const Run r = cli(QStringList{"--folder", program} + args, "[{}]");
    QCOMPARE(r.status, status);
    QVERIFY(r.out.isEmpty());
    // A missing journal's error quotes the name; a refused name gets the program's warning, which
    // starts with "Attenzione: ".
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

// Every row is rejected before any work is done, with status 2; the rows cover bad commands and
// options, wrong argument counts, an impossible --today date, an unknown filter field and input
// that is not a JSON array.
void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::newRow("no command") << QStringList{} << QByteArray() << 2;
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << QByteArray() << 2;
    QTest::newRow("unknown option") << QStringList{"--colour", "dump", "workers"} << QByteArray() << 2;
    QTest::newRow("missing journal name") << QStringList{"dump", "journal"} << QByteArray() << 2;
    QTest::newRow("bad today") << QStringList{"--today", "31/02/2026", "dump", "workers"} << QByteArray() << 2;
    QTest::newRow("unknown summary") << QStringList{"summary", "contratti"} << QByteArray() << 2;
    QTest::newRow("export without archive") << QStringList{"export"} << QByteArray() << 2;
    QTest::newRow("total with argument") << QStringList{"total", "x"} << QByteArray() << 2;
    QTest::newRow("card position not a number") << QStringList{"pdf", "equipment", "uno", "x.pdf"} << QByteArray() << 2;
    QTest::newRow("unknown equipment filter") << QStringList{"search", "equipment", "--Euro=1"} << QByteArray() << 2;
    QTest::newRow("input not an array") << QStringList{"append", "workers"} << QByteArray("{}") << 2;
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    TestFolder folder;
    const Run r = cli(withFolder(folder, args), input);
    QCOMPARE(r.status, status);
    QVERIFY(!r.err.isEmpty());
    // The workers archive must not exist afterwards: even the append row with bad input must fail
    // before creating its file.
    QVERIFY(!QFile::exists(folder.file("Dipendenti.pro")));
}

void TestCli::helpListsEveryCommandInItalian()
{
    const Run r = cli({"--help"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    // Empty lines are dropped so each element is one line of text.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line is the usage line naming the program.
    QVERIFY2(lines.value(0).startsWith(QLatin1String("uso: cantilog-cli ")), qPrintable(r.out));
    const QStringList commands = {"journals",
                                  "create-journal NOME",
                                  "dump journal NOME",
                                  "dump equipment",
                                  "dump workers",
                                  "append journal",
                                  "append equipment",
                                  "append workers",
                                  "search journal",
                                  "search equipment",
                                  "search workers",
                                  "summary revisions",
                                  "summary overdue",
                                  "summary contracts",
                                  "total",
                                  "export equipment",
                                  "export workers",
                                  "rtf NOME POSIZIONE",
                                  "pdf journal NOME",
                                  "pdf title FILE",
                                  "pdf equipment POSIZIONE FILE",
                                  "pdf worker POSIZIONE FILE",
                                  "pdf list",
                                  "check vat VALORE",
                                  "check cf VALORE",
                                  "check card VALORE",
                                  "check iban VALORE"};
    // Each command must begin some line after a two-space indent; a missing command is reported by
    // its own text.
    for (const QString &command : commands) {
        const bool listed = std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
            return line.startsWith(QLatin1String("  ") + command);
        });
        QVERIFY2(listed, qPrintable(command));
    }
    // The placeholders are Italian throughout.
    static const QRegularExpression english(QStringLiteral("\\b(NAME|POSITION|VALUE|OUT|TITLE|FIELD|TEXT|DIR)\\b"));
    QVERIFY2(!english.match(r.out).hasMatch(), qPrintable(r.out));
    // A usage error shows the same text after its problem.
    const Run wrong = cli({"frobnicate"});
    QCOMPARE(wrong.status, 2);
    // Standard error of a usage error must end with the full help text, byte for byte the same as
    // --help prints.
    QVERIFY2(wrong.err.endsWith(r.out), qPrintable(wrong.err));
}

void TestCli::everyListedCommandIsDispatched()
{
    TestFolder folder;
    const QString help = cli({"--help"}).out;
    // The command list starts at the "comandi:" heading; start > 0 also checks that something
    // comes before it.
    const qsizetype start = help.indexOf(QLatin1String("comandi:\n"));
    QVERIFY(start > 0);
    // mid(1) drops the heading itself, leaving one line per command.
    const QStringList lines = help.mid(start).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    // Guards against a parse that finds too few lines, which would let the loop below pass with
    // nothing checked.
    QVERIFY(lines.size() > 20);
    for (const QString &line : lines) {
        // The command's words: up to the first placeholder or option.
        QStringList words;
        // A command's words stop at the first word with a capital letter (a placeholder such as
        // NOME) or at an option in [ ] or < >; "pdf equipment POSIZIONE FILE" gives "pdf
        // equipment".
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word != word.toLower() || word.startsWith(QLatin1Char('[')) || word.startsWith(QLatin1Char('<')))
                break;
            words << word;
        }
        // Four extra words exceed every command's arguments, so a recognised command must fail
        // with a usage error.
        const Run r = cli(withFolder(folder, words + QStringList{"uno", "due", "tre", "quattro"}));
        QCOMPARE(r.status, 2); // too many arguments for every command
        // The error must be about the argument count, not an unknown command or a word the
        // dispatcher did not accept, proving each listed command reaches its handler.
        QVERIFY2(!r.err.contains(QLatin1String("comando sconosciuto")) &&
                     !r.err.contains(QLatin1String("argomento non valido per")),
                 qPrintable(line + QLatin1String(": ") + r.err));
    }
}

void TestCli::versionIsTheBuildsVersion_data()
{
    // Both the command-line program and the desktop program are checked against the version the
    // build passes in CANTILOG_VERSION.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("cantilog-cli") << CliRunner::programPath() << "cantilog-cli";
    QTest::newRow("cantilog") << QStringLiteral(CANTILOG_DESKTOP) << "cantilog";
}

void TestCli::versionIsTheBuildsVersion()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    QProcess process;
    // No display at all: the version is printed before any window.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(program, {"--version"});
    // Twenty seconds is the limit for the program to start, print and exit.
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Output must be exactly the program name, one blank, the version and a newline.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), name + QLatin1Char(' ') + CANTILOG_VERSION "\n");
}

void TestCli::concurrentAppendsLoseNothing()
{
    TestFolder folder;
    QJsonArray a, b;
    // Three hundred distinct surnames per process, prefixed A and B, so any record overwritten by
    // the other process shows up as a missing name.
    for (int i = 0; i < 300; ++i) {
        a.append(QJsonObject{{"Cognome", QStringLiteral("A%1").arg(i)}});
        b.append(QJsonObject{{"Cognome", QStringLiteral("B%1").arg(i)}});
    }
    QProcess first, second;
    const QStringList args = withFolder(folder, {"append", "workers"});
    // Both processes are started before either gets its input, so their appends can run at the
    // same time on the same file.
    first.start(CliRunner::programPath(), args);
    second.start(CliRunner::programPath(), args);
    QVERIFY(first.waitForStarted() && second.waitForStarted());
    first.write(QJsonDocument(a).toJson());
    second.write(QJsonDocument(b).toJson());
    // Closing the write channel ends standard input, which the program needs before it has the
    // whole JSON array.
    first.closeWriteChannel();
    second.closeWriteChannel();
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    const QByteArray bytes = folder.read("Dipendenti.pro");
    const int R = Layouts::workers().recordSize();
    // The file must hold exactly 600 records, with no gap or overlap between the two writers.
    QCOMPARE(bytes.size(), 600 * R);
    QSet<QString> names;
    for (int p = 0; p < 600; ++p)
        names.insert(Record::decodeField(Layouts::workers(), bytes.constData() + p * R, 0));
    QCOMPARE(names.size(), 600);
    // Each process printed its own positions, and together they cover 1..600 once.
    QSet<int> positions;
    // Both processes' printed positions are merged; 600 distinct values between 1 and 600 mean
    // each slot was reported exactly once.
    for (QProcess *proc : {&first, &second})
        for (const QByteArray &line : proc->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                positions.insert(line.toInt());
    QCOMPARE(positions.size(), 600);
    QCOMPARE(*std::min_element(positions.begin(), positions.end()), 1);
    QCOMPARE(*std::max_element(positions.begin(), positions.end()), 600);
}

namespace {

// A small inventory: today is 10/06/2024 for the summaries.
const QJsonArray &inventory()
{
    // Codes differ in case (b2, A1, a3, c4) to test the case-insensitive ordering; a3 has three
    // decimals and Effettuata Sì; c4 has an unreadable amount "1,2,3" and an unreadable date; b2's
    // note holds a CR LF.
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

// Expected line of an equipment list; leftJustified pads each field with blanks to its width
// without cutting longer text.
QString line(const QString &code, const QString &make, const QString &due, const QString &tel, const QString &note)
{
    return "Cod. " + code.leftJustified(25) + "  " + make.leftJustified(30) + "  Scad. " + due.leftJustified(10) +
        "  Tel. ass. " + tel.leftJustified(15) + " Note: " + note;
}

// Expected line of the total listing, with the amount padded to 12 characters and the note last.
QString valueLine(const QString &code, const QString &make, const QString &tel, const QString &value,
                  const QString &note)
{
    return "Cod. " + code.leftJustified(25) + "  " + make.leftJustified(30) + "  Tel. ass. " + tel.leftJustified(15) +
        QStringLiteral("  Valore: € ") + value.leftJustified(12) + "  " + note;
}

// Three workers appended through the command line itself.
void appendWorkers(const TestFolder &folder)
{
    // Grossi's Scadenza 31/02/2024 is an impossible date, Bianchi's 1/6/2024 is not zero-padded,
    // the two Codice values differ only in case and Rossi's note holds a line break.
    const QByteArray input = R"([
        {"Cognome": "Rossi", "Nome": "Mario", "Codice": "Autista", "Familiari": "lun-ven",
         "Scadenza": "20/06/2024", "Preavviso": "10", "Note": "riga uno\nriga due"},
        {"Cognome": "Grossi", "Nome": "Anna", "Codice": "Muratore", "Scadenza": "31/02/2024", "Preavviso": "0"},
        {"Cognome": "Bianchi", "Nome": "Luca", "Codice": "autista", "Scadenza": "1/6/2024", "Preavviso": "0",
         "Acquisto": "Stagionale"}
    ])";
    // Positions 1, 2 and 3 follow input order, so Rossi is 1, Grossi 2 and Bianchi 3.
    QCOMPARE(cli(withFolder(folder, {"append", "workers"}), input).out, QStringLiteral("1\n2\n3\n"));
}

} // namespace

void TestCli::equipmentLists_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines");
    // b2's note "a\r\nb" is listed as "a  b", each of CR and LF becoming one blank.
    const QString b2 = line("b2", "Bosch", "20/06/2024", "", "a  b");
    const QString a1 = line("A1", "Hilti", "09/06/2024", "06 123", "");
    const QString a3 = line("a3", "", "01/01/2020", "", "");
    // "edil" matches "Edil Forniture" and "EDIL sud" regardless of case; the results come sorted
    // by code, a3 before b2.
    QTest::newRow("search by supplier") << QStringList{"search", "equipment", "--Ditta=edil"}
                                        << QStringList{a3, b2, "Il presente riepilogo contiene 2 schede."};
    // Without a filter all four records are listed, ordered by code ignoring case, followed by the
    // count line.
    QTest::newRow("search, no filter") << QStringList{"search", "equipment"}
                                       << QStringList{a1, a3, b2, line("c4", "", "non letta", "", ""),
                                                      "Il presente riepilogo contiene 4 schede."};
    // On 10/06/2024 A1 is past its 09/06 date and b2 falls due on 20/06 with 10 days' notice; a3
    // (Effettuata Sì) and c4 (unreadable date) are left out.
    QTest::newRow("due or overdue") << QStringList{"--today", "10/06/2024", "summary", "revisions"}
                                    << QStringList{a1, b2};
    QTest::newRow("overdue") << QStringList{"--today", "10/06/2024", "summary", "overdue"} << QStringList{a1};
    // On 21/06/2024 b2's date has passed too, so it joins A1.
    QTest::newRow("overdue a day later") << QStringList{"--today", "21/06/2024", "summary", "overdue"}
                                         << QStringList{a1, b2};
    // c4's unreadable amount is shown as 0,00 and adds nothing: 12,50 + 0,125 + 1250,00 =
    // 1262,625, printed with all three decimals.
    QTest::newRow("total") << QStringList{"total"}
                           << QStringList{valueLine("A1", "Hilti", "06 123", "12,50", ""),
                                          valueLine("a3", "", "", "0,125", ""),
                                          valueLine("b2", "Bosch", "", "1250,00", "a  b"),
                                          valueLine("c4", "", "", "0,00", ""), QStringLiteral("€ 1262,625")};
}

void TestCli::equipmentLists()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    TestFolder folder;
    // The inventory goes in through append so every list reads values already normalised by the
    // program.
    QCOMPARE(cli(withFolder(folder, {"append", "equipment"}), QJsonDocument(inventory()).toJson()).status, 0);
    const Run r = cli(withFolder(folder, args));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    // Output must be exactly these lines, each ended by a newline, with nothing extra.
    QCOMPARE(r.out, lines.join('\n') + '\n');
}

void TestCli::totalTellsTheValuesItCouldNotRead()
{
    // Values stored by another copy of the program, as they were typed.
    TestFolder folder;
    // The records are written straight to the file rather than through append, so "dodici" stays
    // stored as it was typed.
    QVERIFY(Fixtures::writeArchive(folder.file("Attrezzature.pro"), Layouts::equipment(),
                                   {{{"Codice", "A1"}, {"Euro", "12,50"}}, {{"Codice", "A2"}, {"Euro", "dodici"}}}));
    const Run r = cli(withFolder(folder, {"total"}));
    QCOMPARE(r.status, 0);
    // The third output line, after the two record lines, is the total of the readable amount with
    // a count of the value left out.
    QCOMPARE(r.out.split('\n').value(2), QStringLiteral("€ 12,50 (1 valore non leggibile escluso)"));
}

void TestCli::equipmentExportAndCard()
{
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"append", "equipment"}), QJsonDocument(inventory()).toJson()).status, 0);

    // The same file as the export screen writes from its grid.
    const SheetDesign &design = EquipmentSheet::design();
    QList<QStringList> rows;
    // The expected spreadsheet is built from the same grid rows and sheet design, so the command's
    // export must match it byte for byte.
    QVERIFY(Spreadsheet::gridRows(folder.file("Attrezzature.pro"), design, &rows));
    QVERIFY(Spreadsheet::write(folder.file("atteso.xls"), design, Spreadsheet::shownRows(rows, design)));
    const Run exported = cli(withFolder(folder, {"export", "equipment"}));
    QCOMPARE(exported.status, 0);
    // Export prints the path of the file it wrote.
    QCOMPARE(exported.out, folder.file("Attrezzature.xls") + '\n');
    QCOMPARE(folder.read("Attrezzature.xls"), folder.read("atteso.xls"));
    // The accented "Sì" appears as the single byte 0xEC inside a text-formatted cell ended by CR
    // LF.
    QVERIFY(
        folder.read("Attrezzature.xls").contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">S\xEC</td>\r\n"));

    // A file in the way that cannot be replaced.
    QVERIFY(QFile::remove(folder.file("Attrezzature.xls")));
    // A directory with the export's file name blocks the write, giving the access failure status 3
    // and its exact message.
    QVERIFY(QDir(folder.path()).mkdir("Attrezzature.xls"));
    const Run refused = cli(withFolder(folder, {"export", "equipment"}));
    QCOMPARE(refused.status, 3);
    QCOMPARE(refused.err,
             QStringLiteral("Attenzione: il sistema non permette di esportare i "
                            "dati.\n\nAccertarsi che il file di Excel non sia già aperto.\n"));
    QVERIFY(refused.out.isEmpty());

    const QString pdf = folder.file("scheda.pdf");
    // Position 2 is A1, the second record appended; its card must be a single-page PDF.
    const Run card = cli(withFolder(folder, {"pdf", "equipment", "2", pdf}));
    QCOMPARE(card.status, 0);
    const QByteArray bytes = Fixtures::readFile(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(Fixtures::countPdfPages(bytes), 1);
}

void TestCli::positionsPastTheEnd_data()
{
    QTest::addColumn<QStringList>("args"); // OUT stands for the PDF file
    QTest::addColumn<QString>("message");
    // Journal positions use the page message; equipment and worker positions use the record
    // message.
    const QString page = QStringLiteral("Attenzione: la pagina n. 99 non esiste nel Cantilog.\n");
    const QString record = QStringLiteral("Attenzione: la scheda n. 99 non esiste in archivio.\n");
    QTest::newRow("rtf") << QStringList{"rtf", "Via Roma", "99"} << page;
    QTest::newRow("pdf journal") << QStringList{"pdf", "journal", "Via Roma", "99", "OUT"} << page;
    QTest::newRow("pdf equipment") << QStringList{"pdf", "equipment", "99", "OUT"} << record;
    QTest::newRow("pdf worker") << QStringList{"pdf", "worker", "99", "OUT"} << record;
}

// A position beyond the last record is the program's own warning, not an access failure.
void TestCli::positionsPastTheEnd()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TestFolder folder;
    // All archives are filled so the only thing wrong in each row is the position 99.
    QCOMPARE(cli(withFolder(folder, {"create-journal", "Via Roma"})).status, 0);
    QCOMPARE(cli(withFolder(folder, {"append", "journal", "Via Roma"}), "[{\"Numero\": \"1\"}]").status, 0);
    QCOMPARE(cli(withFolder(folder, {"append", "equipment"}), QJsonDocument(inventory()).toJson()).status, 0);
    appendWorkers(folder);
    const QString out = folder.file("no.pdf");
    // The rtf row has no OUT placeholder, since it writes no PDF.
    if (args.contains("OUT"))
        args.replace(args.indexOf("OUT"), out);
    const Run r = cli(withFolder(folder, args));
    QCOMPARE(r.err, message);
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.isEmpty());
    // Neither the PDF nor the RTF file may be created when the position is refused.
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(folder.file("Cantilog.rtf")));
}

void TestCli::pdfTitlesNameWhatIsPrinted_data()
{
    QTest::addColumn<QStringList>("args"); // OUT stands for the PDF file
    QTest::addColumn<QString>("title");
    // Journal titles name the journal, plus the page number when only one page is printed.
    QTest::newRow("page") << QStringList{"pdf", "journal", "Via Roma", "1", "OUT"} << "Cantilog Via Roma - Pag. 1";
    QTest::newRow("journal") << QStringList{"pdf", "journal", "Via Roma", "all", "OUT"} << "Cantilog Via Roma";
    QTest::newRow("list") << QStringList{"pdf", "list", "Riepilogo lavoratori in archivio", "OUT"}
                          << "Riepilogo lavoratori in archivio";
    // Cards are picked by append order, not by sorted code: position 1 is b2 and worker position 2
    // is Grossi Anna.
    QTest::newRow("equipment card") << QStringList{"pdf", "equipment", "1", "OUT"} << "Scheda informativa - b2";
    QTest::newRow("worker card") << QStringList{"pdf", "worker", "2", "OUT"} << "Scheda Lavoratore - Grossi Anna";
}

// Every PDF is PDF/A-1b and its title says what it holds.
void TestCli::pdfTitlesNameWhatIsPrinted()
{
    QFETCH(QStringList, args);
    QFETCH(QString, title);
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"create-journal", "Via Roma"})).status, 0);
    QCOMPARE(cli(withFolder(folder, {"append", "journal", "Via Roma"}), "[{\"Numero\": \"1\"}]").status, 0);
    QCOMPARE(cli(withFolder(folder, {"append", "equipment"}), QJsonDocument(inventory()).toJson()).status, 0);
    appendWorkers(folder);
    const QString out = folder.file("out.pdf");
    // Every row has OUT, so indexOf cannot return -1 here.
    args.replace(args.indexOf("OUT"), out);
    // Every row gets the same line on standard input and must still succeed.
    QCOMPARE(cli(withFolder(folder, args), "Rossi Mario\n").status, 0);
    const QByteArray pdf = folder.read("out.pdf");
    // The XMP metadata must declare PDF/A part 1, conformance B.
    QVERIFY(pdf.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\""));
    // The title must be the x-default entry of the metadata; on failure the 200 bytes starting at
    // dc:title are shown.
    QVERIFY2(pdf.contains("<rdf:li xml:lang=\"x-default\">" + title.toUtf8() + "</rdf:li>"),
             pdf.mid(pdf.indexOf("<dc:title>"), 200).constData());
}

// A journal file named in capitals is listed by the chooser and found by its name.
void TestCli::journalFileInCapitals()
{
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"create-journal", "Scuola"})).status, 0);
    // Only the extension changes case, so the program must find the journal without assuming a
    // lower-case ".cnt".
    QVERIFY(QFile::rename(folder.file("Scuola.cnt"), folder.file("Scuola.CNT")));
    QCOMPARE(cli(withFolder(folder, {"journals"})).out, QStringLiteral("Scuola.CNT\n"));
    const Run appended = cli(withFolder(folder, {"append", "journal", "Scuola"}), "[{\"Numero\": \"7\"}]");
    QCOMPARE(appended.status, 0);
    QCOMPARE(appended.out, QStringLiteral("1\n"));
    // Append must write into the existing upper-case file and not create a second, lower-case one.
    QVERIFY(!QFile::exists(folder.file("Scuola.cnt")));
    // After one append the file holds exactly one page record.
    QCOMPARE(folder.read("Scuola.CNT").size(), Layouts::journal().recordSize());
    const Run dump = cli(withFolder(folder, {"dump", "journal", "Scuola"}));
    QCOMPARE(dump.status, 0);
    QCOMPARE(QJsonDocument::fromJson(dump.out.toUtf8()).array().at(0).toObject().value("Numero").toString(), "7");
    // PDF and RTF output must find the renamed file too.
    QCOMPARE(cli(withFolder(folder, {"pdf", "journal", "Scuola", "1", folder.file("p.pdf")})).status, 0);
    QCOMPARE(cli(withFolder(folder, {"rtf", "Scuola", "1"})).status, 0);
}

// A page whose text overflows its box is written with its continuation sheet, alone and in the
// whole journal; a page that fits takes one sheet.
void TestCli::pdfJournalAddsContinuationSheets()
{
    TestFolder folder;
    QCOMPARE(cli(withFolder(folder, {"create-journal", "Scuola"})).status, 0);
    QStringList rows;
    // Forty lines are more than the annotation box holds, so page 1 needs a continuation sheet.
    for (int row = 1; row <= 40; ++row)
        rows.append(QStringLiteral("Riga %1").arg(row));
    // "\\n" puts the JSON escape \n into the text, so the program receives real line breaks; both
    // pages carry Numero 7.
    const QString pages = QStringLiteral("[{\"Numero\": \"7\", \"Data\": \"02/03/2026\", \"Annotazioni\": \"") +
        rows.join(QStringLiteral("\\n")) + QStringLiteral("\"}, {\"Numero\": \"7\", \"Annotazioni\": \"Breve\"}]");
    QCOMPARE(cli(withFolder(folder, {"append", "journal", "Scuola"}), pages.toUtf8()).status, 0);
    const QString pdf = folder.file("p.pdf");
    QCOMPARE(cli(withFolder(folder, {"pdf", "journal", "Scuola", "1", pdf})).status, 0);
    // Page 1 takes two sheets, page 2 takes one, and the whole journal takes 2 + 1 = 3.
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 2);
    QCOMPARE(cli(withFolder(folder, {"pdf", "journal", "Scuola", "2", pdf})).status, 0);
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 1);
    QCOMPARE(cli(withFolder(folder, {"pdf", "journal", "Scuola", "all", pdf})).status, 0);
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 3);
    // The page counts above are already checked; only the text check needs pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess text;
    // Extracts only the second sheet, the continuation of page 1, to standard output.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"), pdf,
                QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString second = QString::fromUtf8(text.readAllStandardOutput());
    // The continuation sheet names the page it continues and that page's date.
    QVERIFY2(second.contains(QStringLiteral("Segue pagina n. 1 del 02/03/2026")), qPrintable(second));
    QVERIFY(second.contains(QStringLiteral("Riga 40")));
    // The trailing newline keeps "Riga 1" from matching "Riga 10" to "Riga 19"; the first line
    // belongs to the first sheet, not the continuation.
    QVERIFY(!second.contains(QStringLiteral("Riga 1\n")));
}

void TestCli::workerCommands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    // Each entry is the first word of one output line, where "Il" starts the closing count line.
    QTest::addColumn<QStringList>("firstWords"); // of each output line
    QTest::newRow("search, no filter") << QStringList{"search", "workers"} << 0
                                       << QStringList{"Bianchi", "Grossi", "Rossi", "Il"};
    // "AUTISTA" matches both "Autista" and "autista", but only Rossi's Familiari contains "lun",
    // so both filters must hold.
    QTest::newRow("search, two filters") << QStringList{"search", "workers", "--Codice=AUTISTA", "--Familiari=lun"} << 0
                                         << QStringList{"Rossi", "Il"};
    // The blank after "ross" is part of the key, so neither Rossi nor Grossi matches and only the
    // count line is printed.
    QTest::newRow("search, blank kept in the key")
        << QStringList{"search", "workers", "--Cognome=ross "} << 0 << QStringList{"Il"};
    QTest::newRow("search, unknown field") << QStringList{"search", "workers", "--Sesso=M"} << 2 << QStringList{};
    // On 10/06/2024 Rossi's 20/06 date is within his 10 days' notice and Bianchi's 1/6 date has
    // passed; Grossi's impossible date lists him in neither row.
    QTest::newRow("contracts on 10/06/2024")
        << QStringList{"--today", "10/06/2024", "summary", "contracts"} << 0 << QStringList{"Bianchi", "Rossi"};
    // One day earlier Rossi's notice has not started, leaving Bianchi; the date is also given
    // without zero padding.
    QTest::newRow("contracts on 09/06/2024")
        << QStringList{"--today", "9/6/2024", "summary", "contracts"} << 0 << QStringList{"Bianchi"};
    QTest::newRow("contracts, extra argument") << QStringList{"summary", "contracts", "x"} << 2 << QStringList{};
    // Position 4 is past the three workers, the program's own warning with status 1, while 0 is
    // not a valid position and is a usage error with status 2.
    QTest::newRow("card of no record") << QStringList{"pdf", "worker", "4", "out.pdf"} << 1 << QStringList{};
    QTest::newRow("card, bad position") << QStringList{"pdf", "worker", "0", "out.pdf"} << 2 << QStringList{};
}

void TestCli::workerCommands()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QStringList, firstWords);
    TestFolder folder;
    appendWorkers(folder);
    const Run run = cli(withFolder(folder, args));
    QCOMPARE(run.status, status);
    // A failing command must print nothing on standard output and explain itself on standard
    // error.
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

void TestCli::workerExportAndCard()
{
    TestFolder folder;
    appendWorkers(folder);
    const Run exported = cli(withFolder(folder, {"export", "workers"}));
    QCOMPARE(exported.status, 0);
    // The workers' export file name differs from the archive's, and its path is printed with a
    // newline.
    QCOMPARE(exported.out, folder.file("Personale_Interno.xls").toUtf8() + "\n");
    const QByteArray sheet = folder.read("Personale_Interno.xls");
    // The CR LF count fixes the sheet's line count at 138, so any extra or missing row or cell
    // changes it.
    QCOMPARE(sheet.count("\r\n"), 54 + 3 * 27 + 3);
    // Surname and first name share one cell in the exported sheet.
    QVERIFY(sheet.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Bianchi Luca</td>\r\n"));
    QVERIFY(!sheet.contains("Stagionale")); // contract data never reach the file

    // Position 3 is Bianchi, the worker with contract data; the card must still fit on one page.
    const Run card = cli(withFolder(folder, {"pdf", "worker", "3", folder.file("scheda.pdf")}));
    QCOMPARE(card.status, 0);
    QCOMPARE(Fixtures::countPdfPages(folder.read("scheda.pdf")), 1);
}

// QTEST_MAIN builds the application object and runs every slot; the .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestCli)
#include "test_cli.moc"

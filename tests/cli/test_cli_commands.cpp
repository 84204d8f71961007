// The command line itself: usage errors, the help listing every command in Italian, every listed
// command dispatched, and the version of the build.
#include "CliRunner.h"
#include "TestFolder.h"

#include <QProcess>
#include <QtTest>

namespace {

using CliRunner::cli;
using CliRunner::Run;
using CliRunner::withFolder;

} // namespace

// Each slot runs the built command-line program as a child process through cli(), so these tests
// see only its exit status, standard output and standard error.
class TestCliCommands : public QObject {
    Q_OBJECT

private slots:
    void usageErrors_data();
    void usageErrors();
    void helpListsEveryCommandInItalian();
    void everyListedCommandIsDispatched();
    void versionIsTheBuildsVersion_data();
    void versionIsTheBuildsVersion();
};

// Each row is one malformed call, and usageErrors expects status 2 for all of them. The rows cover
// a missing or unknown command, an unknown option, a missing journal name, and an impossible date
// for --today (31 February). They also cover the Italian word where the summary takes an English
// one, a stray argument to total, a position that is not a number, a filter that equipment search
// refuses, and standard input that is an object rather than an array.
void TestCliCommands::usageErrors_data()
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

void TestCliCommands::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    // A fresh folder for each row, so the existence check below sees only what this one call did.
    TestFolder folder;
    const Run r = cli(withFolder(folder, args), input);
    QCOMPARE(r.status, status);
    QVERIFY(!r.err.isEmpty());
    // A usage error must stop before any archive is touched, so the workers file is still absent
    // even for the append row.
    QVERIFY(!QFile::exists(folder.file("Dipendenti.pro")));
}

void TestCliCommands::helpListsEveryCommandInItalian()
{
    const Run r = cli({"--help"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    // Blank lines are dropped, so the first line kept is the usage line.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    // Each listed command must start a line indented by two blanks. Matching only the start leaves
    // room for the rest of that line, such as its options.
    for (const QString &command : commands) {
        const bool listed = std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
            return line.startsWith(QLatin1String("  ") + command);
        });
        QVERIFY2(listed, qPrintable(command));
    }
    // The placeholders are Italian throughout.
    static const QRegularExpression english(QStringLiteral("\\b(NAME|POSITION|VALUE|OUT|TITLE|FIELD|TEXT|DIR)\\b"));
    // The word boundaries keep lowercase text and longer words from matching, so only a whole
    // upper-case English placeholder fails the test.
    QVERIFY2(!english.match(r.out).hasMatch(), qPrintable(r.out));
    // A usage error shows the same text after its problem.
    const Run wrong = cli({"frobnicate"});
    QCOMPARE(wrong.status, 2);
    // The help text is the tail of the error output, so whatever message comes first, the listing
    // is the one --help prints.
    QVERIFY2(wrong.err.endsWith(r.out), qPrintable(wrong.err));
}

void TestCliCommands::everyListedCommandIsDispatched()
{
    TestFolder folder;
    const QString help = cli({"--help"}).out;
    // Requiring start > 0 also proves that the usage line comes before the command heading.
    const qsizetype start = help.indexOf(QLatin1String("comandi:\n"));
    QVERIFY(start > 0);
    // mid(1) drops the heading itself, leaving one line per command.
    const QStringList lines = help.mid(start).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    // More than 20 lines guards against the parse finding a cut-short list, which would let the
    // loop pass on too few commands.
    QVERIFY(lines.size() > 20);
    for (const QString &line : lines) {
        // The command's words: up to the first placeholder or option.
        QStringList words;
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A word with any capital letter is a placeholder such as NOME, and bracketed or
            // angled words are options. For "pdf equipment POSIZIONE FILE" the words kept are pdf
            // and equipment.
            if (word != word.toLower() || word.startsWith(QLatin1Char('[')) || word.startsWith(QLatin1Char('<')))
                break;
            words << word;
        }
        // Four extra arguments overflow every command, so none of them runs. The test only looks
        // at which error the dispatcher gives.
        const Run r = cli(withFolder(folder, words + QStringList{"uno", "due", "tre", "quattro"}));
        QCOMPARE(r.status, 2); // too many arguments for every command
        // Status 2 alone would also cover an unrecognised command. The absence of these two
        // messages shows that the words reached a real command.
        QVERIFY2(!r.err.contains(QLatin1String("comando sconosciuto")) &&
                     !r.err.contains(QLatin1String("argomento non valido per")),
                 qPrintable(line + QLatin1String(": ") + r.err));
    }
}

void TestCliCommands::versionIsTheBuildsVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("cantilog-cli") << CliRunner::programPath() << "cantilog-cli";
    QTest::newRow("cantilog") << QStringLiteral(CANTILOG_DESKTOP) << "cantilog";
}

void TestCliCommands::versionIsTheBuildsVersion()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    QProcess process;
    // No display at all: the version is printed before any window.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both rows get this environment, so the desktop program too must answer --version without a
    // display to draw on.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(program, {"--version"});
    // The timeout is 20 seconds, given in milliseconds. A program stuck waiting for a display
    // fails here instead of blocking the suite.
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // The expected text is the program name, a blank and CANTILOG_VERSION, with one newline. The
    // macro is joined to the "\n" literal at compile time, so it must expand to a string literal.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), name + QLatin1Char(' ') + CANTILOG_VERSION "\n");
}

QTEST_MAIN(TestCliCommands)
#include "test_cli_commands.moc"

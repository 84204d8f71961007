// The checks from cantilog-cli: what each prints and the status it ends with, and its usage errors.
#include "CheckMessages.h"
#include "CliRunner.h"

#include <QtTest>

using namespace CheckMessages;

// Qt data-driven test: each *_data slot fills a table, and QTest feeds its rows one at a time into
// the slot of the same name without the suffix.
class TestChecksCli : public QObject {
    Q_OBJECT

private slots:
    void cli_data();
    void cli();
    void cliUsage_data();
    void cliUsage();
};

// Each row is a malformed command line: a missing tool or value, an extra value, or a tool name
// the program does not accept.
void TestChecksCli::cliUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no tool") << QStringList{"check"};
    QTest::newRow("no value") << QStringList{"check", "vat"};
    QTest::newRow("two values") << QStringList{"check", "vat", "00159560366", "00159560366"};
    QTest::newRow("unknown tool") << QStringList{"check", "piva", "00159560366"};
}

void TestChecksCli::cliUsage()
{
    QFETCH(QStringList, args);
    const CliRunner::Run r = CliRunner::program(args);
    // Usage errors are told apart from failed checks by status 2, nothing on stdout and some text
    // on stderr; the wording itself is not pinned down.
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    QVERIFY(!r.err.isEmpty());
}

// The rows fix the contract: a passing check exits 0 and writes only to stdout, and a failing one
// exits 1 and writes only to stderr.
void TestChecksCli::cli_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString vatValidLines = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\n\n"
                                                 "E' stato rilasciato dall'Ufficio IVA del Comune di Forlì.\n");
    QTest::newRow("vat valid") << QStringList{"check", "vat", "12345670405"} << 0 << vatValidLines << "";
    QTest::newRow("vat wrong")
        << QStringList{"check", "vat", "00159560367"} << 1 << ""
        << "Attenzione: il numero di partita IVA digitato risulta ERRATO!\n\n"
           "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.\n";
    // An empty value is reported as a length error, not as a wrong number.
    QTest::newRow("vat empty") << QStringList{"check", "vat", ""} << 1 << "" << kVatLength + u'\n';
    // Lowercase input is accepted, and the message ends with exactly one newline.
    QTest::newRow("cf valid") << QStringList{"check", "cf", "rssmra85t10a562s"} << 0 << kCfValid + u'\n' << "";
    QTest::newRow("cf wrong") << QStringList{"check", "cf", "RSSMRA85T10A562T"} << 1 << "" << kCfWrong + u'\n';
    QTest::newRow("card valid") << QStringList{"check", "card", "2223003122003222"} << 0
                                << "Il numero di carta di credito 2223003122003222 risulta valido.\n\n"
                                   "La carta di credito è del tipo MasterCard.\n"
                                << "";
    // A valid number with no recognised card type prints only the first line, without the blank
    // line and the type line.
    QTest::newRow("card no kind") << QStringList{"check", "card", "3900000000000005"} << 0
                                  << "Il numero di carta di credito 3900000000000005 risulta valido.\n"
                                  << "";
    // A value of a single space is expected to get the empty-card message, not a wrong-number one.
    QTest::newRow("card empty") << QStringList{"check", "card", " "} << 1 << "" << kCardEmpty + u'\n';
    QTest::newRow("iban valid") << QStringList{"check", "iban", "IT60X0542811101000000123456"} << 0
                                << kIbanValid + u'\n' << "";
    QTest::newRow("iban wrong") << QStringList{"check", "iban", "IT60X0542811101000000123457"} << 1 << ""
                                << kIbanWrong + u'\n';
    // A non-ASCII letter in the check-digit position must give the ordinary wrong-IBAN message
    // with status 1.
    QTest::newRow("iban with accent") << QStringList{"check", "iban", u"IT60È0542811101000000123456"_qs} << 1 << ""
                                      << kIbanWrong + u'\n';
}

void TestChecksCli::cli()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const CliRunner::Run r = CliRunner::program(args);
    // stderr is compared before stdout and status, so a failing row first shows the message the
    // program printed.
    QCOMPARE(r.err, err);
    QCOMPARE(r.out, out);
    QCOMPARE(r.status, status);
}

// QTEST_MAIN supplies main and runs every private slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestChecksCli)
#include "test_checks_cli.moc"

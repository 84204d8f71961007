// cantilog-cli sign with a key on a SoftHSM2 token, then verify-signature, seals and verify over
// the signed page, as a script would run them.
#include "archive/RecordLayout.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "SoftHsmToken.h"
#include "TestAuthority.h"
#include "TestFolder.h"
#include "TimeStampServer.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Only the date and the note differ between the journal pages written in init, so page 2 can be
// told apart from page 1 by its own values.
Fixtures::Fields page(const QString &date, const QString &note)
{
    return {{"Numero", "3"}, {"Data", date}, {"Committente", "Comune"}, {"Oggetto", "Scuola"}, {"Annotazioni", note}};
}

// Merges stdout and stderr into *out and gives the exit code only when the tool ended normally
// within 60 seconds; a timeout or crash gives -1, so a caller comparing with 0 fails in either
// case.
int runTool(const QString &program, const QStringList &args, QString *out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ended = p.waitForFinished(60000);
    *out = QString::fromLocal8Bit(p.readAll());
    return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// A SoftHSM2 token, a time-stamp authority, a trust folder and PIN files are made once in m_dir
// for the whole case, while each test function gets a new journal folder from init.
class TestCliSign : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signsThePageWithTheTokensKey_data();
    void signsThePageWithTheTokensKey();
    void wrongPinSignsNothing();
    void refusals_data();
    void refusals();

private:
    // Outlives every test function: it holds the XDG data folder, the trust folder, the time-stamp
    // authority's files, the PIN files and the signed outputs.
    QTemporaryDir m_dir;
    std::unique_ptr<SoftHsmToken> m_token;
    std::unique_ptr<TestAuthority> m_tsaAuthority;
    std::unique_ptr<TestFolder> m_folder;
    QString m_pinFile;

    // Every run is rooted in the current test's folder with --folder, so init must have run first;
    // after cleanup m_folder is null.
    CliRunner::Run cli(const QStringList &args)
    {
        return CliRunner::program(QStringList{"--folder", m_folder->path()} + args);
    }
    // Holds only a copy of the token's CA certificate; verify-signature gets it as one of its two
    // trust sources.
    QString tokenTrust() const { return m_dir.filePath(QStringLiteral("trust")); }
};

void TestCliSign::initTestCase()
{
    // Set before anything else runs; QProcess children inherit this environment by default, so
    // anything honouring XDG_DATA_HOME writes inside m_dir rather than the user's home.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    m_token = std::make_unique<SoftHsmToken>();
    // Without a usable token the whole case is skipped with the token's own reason instead of
    // failing.
    if (!m_token->ok())
        QSKIP(qPrintable(m_token->problem()));
    QVERIFY(QDir().mkpath(tokenTrust()));
    QVERIFY(QFile::copy(m_token->caCertificatePath(), tokenTrust() + QStringLiteral("/ca.pem")));
    m_tsaAuthority = std::make_unique<TestAuthority>(m_dir.filePath(QStringLiteral("tsa")));
    QVERIFY2(m_tsaAuthority->ok(), qPrintable(m_tsaAuthority->error()));
    // A PIN file as an editor saves it, with its line end.
    m_pinFile = m_dir.filePath(QStringLiteral("pin.txt"));
    QFile pin(m_pinFile);
    QVERIFY(pin.open(QIODevice::WriteOnly));
    pin.write(SoftHsmToken::pin().toUtf8() + "\n");
}

void TestCliSign::init()
{
    // A new folder per test, holding journal Scuola with two pages, keeps one test's seals and
    // attachments out of the next.
    m_folder = std::make_unique<TestFolder>();
    QVERIFY(Fixtures::writeArchive(m_folder->file(QStringLiteral("Scuola.cnt")), Layouts::journal(),
                                   {page("04/05/2026", "getto del solaio"), page("05/05/2026", "armature")}));
}

void TestCliSign::cleanup() { m_folder.reset(); }

void TestCliSign::signsThePageWithTheTokensKey_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<bool>("stamped");
    // Both PAdES rows write firmata.pdf and differ only in the --tsa option; the CAdES row is
    // chosen by the .p7m extension alone.
    QTest::newRow("PAdES B-B") << "firmata.pdf" << false;
    QTest::newRow("PAdES B-T") << "firmata.pdf" << true;
    QTest::newRow("CAdES") << "firmata.pdf.p7m" << false;
}

void TestCliSign::signsThePageWithTheTokensKey()
{
    QFETCH(QString, out);
    QFETCH(bool, stamped);
    // Started for every row, stamped or not, so answered() can show that no stamp request is sent
    // when --tsa is absent.
    TimeStampServer tsa(m_tsaAuthority->tsaConfig());
    QVERIFY(tsa.started());
    const QString path = m_dir.filePath(out);
    // Removes the file an earlier row left under the same name, so the checks below read this
    // row's output.
    QFile::remove(path);
    QStringList args{"sign",        "Scuola",
                     "2",           path,
                     "--module",    SoftHsmToken::modulePath(),
                     "--pin-file",  m_pinFile,
                     "--key-label", SoftHsmToken::defaultSigner().keyLabel};
    if (stamped)
        args << "--tsa" << tsa.url();
    CliRunner::Run r = cli(args);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // Standard output is exactly one line naming the signer taken from the default key's
    // certificate.
    QCOMPARE(r.out, QStringLiteral("Mario Rossi (codice fiscale RSSMRA80A01H501U)\n"));
    QCOMPARE(tsa.answered(), stamped ? 1 : 0);

    // The signature is checked against the token's CA and the time stamp against the authority's
    // trust folder; the result is one JSON object.
    r = cli({"verify-signature", path, "--trust", tokenTrust(), "--trust", m_tsaAuthority->trustFolder()});
    QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(o.value("format").toString(), out.endsWith(".p7m") ? QStringLiteral("CAdES") : QStringLiteral("PAdES"));
    QCOMPARE(o.value("fiscal_code").toString(), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(o.value("journal").toString(), QStringLiteral("Scuola"));
    QCOMPARE(o.value("position").toInt(), 2);
    // timestamp_time is null exactly when the row asked for no stamp.
    QCOMPARE(o.value("timestamp_time").isNull(), !stamped);

    QString said;
    // An external check: the CAdES envelope is verified by openssl against the token CA, with the
    // content written to content.pdf; a PAdES file is checked by pdfsig only when it is installed,
    // and otherwise this step is skipped.
    if (out.endsWith(".p7m")) {
        QCOMPARE(runTool("openssl",
                         {"cms", "-verify", "-binary", "-inform", "DER", "-in", path, "-CAfile",
                          m_token->caCertificatePath(), "-purpose", "any", "-out", m_dir.filePath("content.pdf")},
                         &said),
                 0);
    } else if (!QStandardPaths::findExecutable("pdfsig").isEmpty()) {
        runTool("pdfsig", {path}, &said);
        QVERIFY2(said.contains("Signature is Valid") && said.contains("Total document signed"), qPrintable(said));
    }

    // The same file is in Documenti_Allegati and recorded; the page reads as signed.
    r = cli({"seals", "Scuola"});
    // seals prints one JSON object per line; the last line is the newest event, which must be the
    // signing of page 2.
    const QJsonObject last = QJsonDocument::fromJson(r.out.split('\n', Qt::SkipEmptyParts).last().toUtf8()).object();
    QCOMPARE(last.value("event").toString(), QStringLiteral("firma"));
    QCOMPARE(last.value("position").toInt(), 2);
    // The attached copy must match the output file byte for byte.
    QCOMPARE(Fixtures::readFile(m_folder->file("Documenti_Allegati/" + last.value("file").toString())),
             Fixtures::readFile(path));
    r = cli({"verify", "Scuola"});
    QCOMPARE(r.status, 0);
    // Only page 2 is listed, as signed, before the integrity line.
    QCOMPARE(r.out, QStringLiteral("2\tfirmata\nregistro integro\n"));
}

void TestCliSign::wrongPinSignsNothing()
{
    // A wrong PIN, ended with a line break like the good PIN file.
    const QString wrong = m_dir.filePath(QStringLiteral("wrong.txt"));
    QFile pin(wrong);
    QVERIFY(pin.open(QIODevice::WriteOnly));
    pin.write("000000\n");
    pin.close();
    const QString path = m_dir.filePath(QStringLiteral("no.pdf"));
    const CliRunner::Run r =
        cli({"sign", "Scuola", "1", path, "--module", SoftHsmToken::modulePath(), "--pin-file", wrong});
    QCOMPARE(r.status, 1);
    QVERIFY(!r.err.isEmpty());
    // The error text must not echo the PIN that was read.
    QVERIFY(!r.err.contains("000000"));
    // A failed login leaves nothing: no output file, no attachments folder and no signing event in
    // the seals file.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(m_folder->file("Documenti_Allegati")));
    QVERIFY(!Fixtures::readFile(m_folder->file("Scuola.sigilli")).contains("\tfirma\t"));
}

void TestCliSign::refusals_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    // Token and module problems exit with 1, an unreadable PIN file with 3, and --module given
    // with no value, a usage error, with 2.
    QTest::newRow("no such key") << QStringList{"--key-label", "Nessuna"} << 1;
    QTest::newRow("no such module") << QStringList{"--module", "/nessuna/libreria.so"} << 1;
    QTest::newRow("no PIN file") << QStringList{"--pin-file", "/nessun/pin"} << 3;
    QTest::newRow("no module") << QStringList{"--module"} << 2;
}

void TestCliSign::refusals()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QStringList args{"sign", "Scuola", "1", m_dir.filePath(QStringLiteral("no.pdf"))};
    const QStringList defaults{"--module", SoftHsmToken::modulePath(), "--pin-file", m_pinFile};
    // Adds each default option pair unless the row gives that option itself, so a row replaces a
    // default instead of repeating it; for example "no PIN file" keeps --module and swaps in its
    // own --pin-file.
    for (qsizetype i = 0; i < defaults.size(); i += 2)
        if (!options.contains(defaults[i]))
            args << defaults[i] << defaults[i + 1];
    const CliRunner::Run r = cli(args + options);
    QCOMPARE(r.status, status);
    // No row may leave an output file behind.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no.pdf"))));
}

QTEST_MAIN(TestCliSign)
#include "test_cli_sign.moc"

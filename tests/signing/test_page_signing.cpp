// Journal pages signed here or elsewhere: the signed file kept in "Documenti_Allegati", the
// register's `firma` entries, the refusals of files that are not this page, the journal's check
// and the cli commands over them.
#include "archive/ArchiveFile.h"
#include "archive/Attachments.h"
#include "archive/RecordLayout.h"
#include "journal/JournalPrint.h"
#include "journal/PageSigning.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"
#include "signing/PadesSignature.h"
#include "signing/SignatureCheck.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "SealFixtures.h"
#include "TestAuthority.h"
#include "TestFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using SealFixtures::page;
using SealFixtures::saveThroughTheRegister;
using SealFixtures::sha;
using SealFixtures::storedRecord;

namespace {

// Reads the archive's register and keeps only the signature events, in register order, so last()
// is the most recent one.
QList<SealEntry> signatures(const QString &archive)
{
    QList<SealEntry> out;
    for (const SealEntry &e : SealRegister::read(SealRegister::pathFor(archive)).entries)
        if (e.event == QLatin1String(SealRegister::kSignatureEvent))
            out.append(e);
    return out;
}

// A position for which verify reports no check comes back as Altered, so a missing page fails any
// comparison against Signed.
Seals::PageState stateOf(const QString &archive, qint64 position)
{
    for (const Seals::PageCheck &p : Seals::verify(archive).pages)
        if (p.position == position)
            return p.state;
    return Seals::PageState::Altered;
}

// Says how each import row produces the file it tries to import.
enum class Made { ThisPage, OtherJournal, OtherPosition, Tampered, OldRecord, Unsigned };

} // namespace

class TestPageSigning : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signedPageIsKeptAndRecorded_data();
    void signedPageIsKeptAndRecorded();
    void eachSignerMakesAFileOfTheirOwn();
    void changeAfterSigningIsReported();
    void signingAPageBeyondTheJournalSignsNothing();

    void importTakesOnlyThisPageIntact_data();
    void importTakesOnlyThisPageIntact();

    void cliVerifiesAttachesAndLists();

private:
    // The temporary folder lasts for the whole test case. It holds the data home, the test
    // authority, and the files signed elsewhere.
    QTemporaryDir m_dir;
    // A test certificate authority built with openssl. Its signer() is the default signing key.
    std::unique_ptr<TestAuthority> m_authority;
    std::unique_ptr<TestFolder> m_folder;
    // A journal of two pages, rebuilt in a new folder for each test by init.
    QString m_archive;

    // A page of `journal` rendered and signed elsewhere.
    QByteArray signedElsewhere(const QString &archive, qint64 position)
    {
        const QString pdf = m_dir.filePath(QStringLiteral("elsewhere.pdf"));
        if (JournalPrint::writePagePdf(archive, position, pdf) != JournalPrint::Result::Done)
            return QByteArray();
        QString error;
        return PadesSignature::sign(Fixtures::readFile(pdf), *m_authority->signer(), QString(), QString(), &error);
    }
};

void TestPageSigning::initTestCase()
{
    // On Unix, QStandardPaths follows XDG_DATA_HOME, so the program's per-user data is placed
    // inside the temporary folder rather than the real home.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    // QSKIP in initTestCase skips every test in the case.
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        QSKIP("the openssl program is not installed");
    m_authority = std::make_unique<TestAuthority>(m_dir.filePath(QStringLiteral("ca")));
    QVERIFY2(m_authority->ok(), qPrintable(m_authority->error()));
}

void TestPageSigning::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_archive = m_folder->file(QStringLiteral("Scuola.cnt"));
    // The two pages are dated 01/03 and 02/03, and the file names and entries of the tests depend
    // on those dates.
    QVERIFY(Fixtures::writeArchive(m_archive, Layouts::journal(),
                                   {page("01/03/2026", "primo giorno"), page("02/03/2026", "secondo giorno")}));
}

void TestPageSigning::cleanup() { m_folder.reset(); }

void TestPageSigning::signedPageIsKeptAndRecorded_data()
{
    QTest::addColumn<PageSigning::Format>("format");
    QTest::addColumn<QString>("name");
    // The attached file is named from the journal, the page number and the date with dashes. CAdES
    // adds ".p7m" after ".pdf".
    QTest::newRow("PAdES") << PageSigning::Format::Pades << "Scuola - Pag. 2 del 02-03-2026.pdf";
    QTest::newRow("CAdES") << PageSigning::Format::Cades << "Scuola - Pag. 2 del 02-03-2026.pdf.p7m";
}

void TestPageSigning::signedPageIsKeptAndRecorded()
{
    QFETCH(PageSigning::Format, format);
    QFETCH(QString, name);
    const PageSigning::Result r = PageSigning::signPage(m_archive, 2, *m_authority->signer(), format, QString());
    QVERIFY2(r.done, qPrintable(r.message));
    // The name is appended directly to Attachments::folder(), so that folder path ends with a
    // separator.
    QCOMPARE(r.filePath, Attachments::folder() + name);
    const QByteArray file = Fixtures::readFile(r.filePath);
    QCOMPARE(file, r.signedFile);

    const QList<SealEntry> entries = signatures(m_archive);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].number, r.entry);
    QCOMPARE(entries[0].position, 2);
    QCOMPARE(entries[0].date, QStringLiteral("02/03/2026"));
    // The entry holds the SHA-256 of the stored record, which ties the signature to the page
    // content as it was when signed.
    QCOMPARE(entries[0].recordSha256, sha(storedRecord(m_archive, 2)));
    const PageSigning::SignatureDetails d = PageSigning::detailsOf(entries[0]);
    QCOMPARE(d.signer, QStringLiteral("Mario Rossi"));
    QCOMPARE(d.fiscalCode, QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(d.fileName, name);
    QCOMPARE(d.fileSha256, sha(file));
    QVERIFY(SealRegister::read(SealRegister::pathFor(m_archive)).brokenAt == 0);

    // The file names this page and its record, and its signature holds.
    const SignatureCheck::Report check = SignatureCheck::check(file, {m_authority->trustFolder()});
    QVERIFY2(check.intact && check.trusted, qPrintable(check.problem + check.trustProblem));
    PageSigning::PageRef ref;
    // pageOf reads the page reference back from the signature metadata. The journal is named by
    // the archive's base name, without ".cnt".
    QVERIFY(PageSigning::pageOf(check.metadata, &ref));
    QCOMPARE(ref.journal, QStringLiteral("Scuola"));
    QCOMPARE(ref.position, 2);
    QCOMPARE(ref.recordSha256, entries[0].recordSha256);
    QCOMPARE(stateOf(m_archive, 2), Seals::PageState::Signed);
    QCOMPARE(Seals::stateText(Seals::PageState::Signed), QStringLiteral("firmata"));
}

// A second certificate is issued with another subject, and both keys sign page 1. The second file
// gets " (2)" before its extension instead of overwriting the first. Its entry takes the fiscal
// code from the certificate's serialNumber without the "TINIT-" prefix.
void TestPageSigning::eachSignerMakesAFileOfTheirOwn()
{
    QVERIFY(!m_authority
                 ->issue(QStringLiteral("second"),
                         QStringLiteral("/C=IT/CN=Luigi Bianchi/serialNumber=TINIT-BNCLGU70B02F205X"), 30)
                 .isEmpty());
    const PageSigning::Result first =
        PageSigning::signPage(m_archive, 1, *m_authority->signer(), PageSigning::Format::Pades, QString());
    const PageSigning::Result second = PageSigning::signPage(
        m_archive, 1, *m_authority->keyOf(QStringLiteral("second")), PageSigning::Format::Pades, QString());
    QVERIFY2(first.done && second.done, qPrintable(first.message + second.message));
    QCOMPARE(QFileInfo(first.filePath).fileName(), QStringLiteral("Scuola - Pag. 1 del 01-03-2026.pdf"));
    QCOMPARE(QFileInfo(second.filePath).fileName(), QStringLiteral("Scuola - Pag. 1 del 01-03-2026 (2).pdf"));
    QVERIFY(QFileInfo::exists(first.filePath));
    const QList<SealEntry> entries = signatures(m_archive);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(PageSigning::detailsOf(entries[1]).signer, QStringLiteral("Luigi Bianchi"));
    QCOMPARE(PageSigning::detailsOf(entries[1]).fiscalCode, QStringLiteral("BNCLGU70B02F205X"));
    QCOMPARE(stateOf(m_archive, 1), Seals::PageState::Signed);
}

// A change saved through the register after signing gives SignedChanged, and verification still
// passes. A record rewritten directly in the file is Altered, and verification fails.
void TestPageSigning::changeAfterSigningIsReported()
{
    QVERIFY(PageSigning::signPage(m_archive, 1, *m_authority->signer(), PageSigning::Format::Pades, QString()).done);
    saveThroughTheRegister(m_archive, 1, QStringLiteral("corretto dopo la firma"));
    const Seals::Verification v = Seals::verify(m_archive);
    QCOMPARE(stateOf(m_archive, 1), Seals::PageState::SignedChanged);
    QVERIFY(Seals::passed(v));
    QCOMPARE(Seals::stateText(Seals::PageState::SignedChanged), QStringLiteral("modificata dopo la firma"));

    // Changed behind the program's back: altered, whatever was signed.
    ArchiveFile file(m_archive, Layouts::journal().recordSize());
    QVERIFY(file.open());
    QVERIFY(Fixtures::rewrite(file, 1, Fixtures::record(Layouts::journal(), page("01/03/2026", "a mano"))));
    file.close();
    QCOMPARE(stateOf(m_archive, 1), Seals::PageState::Altered);
    QVERIFY(!Seals::passed(Seals::verify(m_archive)));
}

// Position 3 lies beyond the two pages. The call must fail without being a file failure, give the
// same message as printing, record nothing, and not even create the attachments folder.
void TestPageSigning::signingAPageBeyondTheJournalSignsNothing()
{
    const PageSigning::Result r =
        PageSigning::signPage(m_archive, 3, *m_authority->signer(), PageSigning::Format::Pades, QString());
    QVERIFY(!r.done);
    QVERIFY(!r.fileFailure);
    QCOMPARE(r.message, JournalPrint::noPageMessage(3));
    QVERIFY(signatures(m_archive).isEmpty());
    QVERIFY(!QFileInfo::exists(Attachments::folder()));
}

void TestPageSigning::importTakesOnlyThisPageIntact_data()
{
    QTest::addColumn<Made>("made");
    // Each refusal is a text that must appear in the message.
    QTest::addColumn<QString>("refusal"); // empty: imported
    QTest::newRow("this page") << Made::ThisPage << QString();
    QTest::newRow("another journal") << Made::OtherJournal << QStringLiteral("del Cantilog Altro");
    QTest::newRow("another page") << Made::OtherPosition << QStringLiteral("è la pagina n. 1");
    QTest::newRow("changed after signing") << Made::Tampered << QStringLiteral("la firma non è integra");
    QTest::newRow("a record never recorded") << Made::OldRecord << QStringLiteral("nessuna versione registrata");
    QTest::newRow("not signed") << Made::Unsigned << QStringLiteral("la firma non è integra");
}

void TestPageSigning::importTakesOnlyThisPageIntact()
{
    QFETCH(Made, made);
    QFETCH(QString, refusal);
    QByteArray bytes;
    switch (made) {
    case Made::ThisPage:
    case Made::Tampered:
        bytes = signedElsewhere(m_archive, 2);
        // Bytes appended after the signed PDF change the file, so its signature no longer holds.
        if (made == Made::Tampered)
            bytes.append("\n% aggiunto\n");
        break;
    case Made::OtherJournal: {
        const QString other = m_folder->file(QStringLiteral("Altro.cnt"));
        QVERIFY(Fixtures::writeArchive(other, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
        bytes = signedElsewhere(other, 2);
        break;
    }
    case Made::OtherPosition:
        bytes = signedElsewhere(m_archive, 1);
        break;
    case Made::OldRecord: {
        // The page printed from a copy of the journal whose record this one never held.
        TestFolder elsewhere;
        const QString copy = elsewhere.file(QStringLiteral("Scuola.cnt"));
        QVERIFY(Fixtures::writeArchive(copy, Layouts::journal(), {page("01/03/2026", "x"), page("02/03/2026", "y")}));
        bytes = signedElsewhere(copy, 2);
        // The copy has the same journal name and dates as the archive but different record text
        // ("y" rather than "b"). The page therefore names the right journal and position, but its
        // record hash never appears in the new archive's register. Replacing m_folder releases the
        // folder from init.
        m_folder = std::make_unique<TestFolder>();
        m_archive = m_folder->file(QStringLiteral("Scuola.cnt"));
        QVERIFY(
            Fixtures::writeArchive(m_archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
        break;
    }
    // A PDF that was rendered but never signed is refused as not intact.
    case Made::Unsigned:
        QCOMPARE(JournalPrint::writePagePdf(m_archive, 2, m_dir.filePath(QStringLiteral("elsewhere.pdf"))),
                 JournalPrint::Result::Done);
        bytes = Fixtures::readFile(m_dir.filePath(QStringLiteral("elsewhere.pdf")));
        break;
    }
    // This catches signedElsewhere failing to render.
    QVERIFY(!bytes.isEmpty());
    const QString path = m_dir.filePath(QStringLiteral("firmato.pdf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    // Import must add exactly one entry or none, so the count before is kept.
    const int before = signatures(m_archive).size();

    const PageSigning::Result r = PageSigning::importSigned(m_archive, 2, path);
    if (refusal.isEmpty()) {
        QVERIFY2(r.done, qPrintable(r.message));
        // The attached file must be byte for byte the file that was imported.
        QCOMPARE(Fixtures::readFile(r.filePath), bytes);
        QCOMPARE(signatures(m_archive).size(), before + 1);
        QCOMPARE(PageSigning::detailsOf(signatures(m_archive).last()).fiscalCode, QStringLiteral("RSSMRA80A01H501U"));
        QCOMPARE(stateOf(m_archive, 2), Seals::PageState::Signed);
    } else {
        QVERIFY(!r.done);
        QVERIFY2(r.message.contains(refusal), qPrintable(r.message));
        // Every refusal begins with the same warning sentence.
        QVERIFY(r.message.startsWith(QStringLiteral("Attenzione: il file firmato non è stato importato")));
        QCOMPARE(signatures(m_archive).size(), before);
    }
}

void TestPageSigning::cliVerifiesAttachesAndLists()
{
    const QByteArray bytes = signedElsewhere(m_archive, 2);
    const QString path = m_dir.filePath(QStringLiteral("cli.pdf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();

    // With the authority's trust folder, the signature checks as intact and trusted, the exit code
    // is 0, and the report is a single JSON object.
    CliRunner::Run run = CliRunner::inProcess({"verify-signature", path, "--trust", m_authority->trustFolder()});
    QCOMPARE(run.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(o.value("format").toString(), QStringLiteral("PAdES"));
    QCOMPARE(o.value("intact").toBool(), true);
    QCOMPARE(o.value("trusted").toBool(), true);
    QCOMPARE(o.value("signer").toString(), QStringLiteral("Mario Rossi"));
    QCOMPARE(o.value("fiscal_code").toString(), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(o.value("issuer").toString(), QStringLiteral("CA di prova Cantilog"));
    // The signature carries no time-stamp, so timestamp_time is null, while signing_time is still
    // present.
    QVERIFY(o.value("timestamp_time").isNull());
    QVERIFY(!o.value("signing_time").toString().isEmpty());
    QCOMPARE(o.value("journal").toString(), QStringLiteral("Scuola"));
    QCOMPARE(o.value("position").toInt(), 2);
    QCOMPARE(o.value("record_sha256").toString().toLatin1(), sha(storedRecord(m_archive, 2)));

    // Without the authority: intact but not trusted, exit 1.
    run = CliRunner::inProcess({"verify-signature", path});
    QCOMPARE(run.status, 1);
    QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object().value("intact").toBool(), true);
    QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object().value("trusted").toBool(), false);

    // --folder points the commands at the test folder, where the journal is found by the name
    // "Scuola". The page 2 file is refused for page 1.
    run = CliRunner::inProcess({"--folder", m_folder->path(), "attach-signed", "Scuola", "1", path});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QStringLiteral("non è stato importato")));
    run = CliRunner::inProcess({"--folder", m_folder->path(), "attach-signed", "Scuola", "2", path});
    QVERIFY2(run.status == 0, qPrintable(run.err));

    run = CliRunner::inProcess({"--folder", m_folder->path(), "verify", "Scuola"});
    QCOMPARE(run.status, 0);
    // The output of verify begins with the line for page 2, marked firmata.
    QVERIFY2(run.out.startsWith(QStringLiteral("2\tfirmata\n")), qPrintable(run.out));

    run = CliRunner::inProcess({"--folder", m_folder->path(), "seals", "Scuola"});
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The newest register entry is the last JSON line, and it must be the firma event for the
    // attached file.
    const QJsonObject last = QJsonDocument::fromJson(lines.last().toUtf8()).object();
    QCOMPARE(last.value("event").toString(), QStringLiteral("firma"));
    QCOMPARE(last.value("signer").toString(), QStringLiteral("Mario Rossi"));
    QCOMPARE(last.value("fiscal_code").toString(), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(last.value("file").toString(), QStringLiteral("Scuola - Pag. 2 del 02-03-2026.pdf"));
    QCOMPARE(last.value("file_sha256").toString().toLatin1(), sha(bytes));

    // A one-byte change makes verify-signature say not intact.
    QByteArray changed = bytes;
    // XOR with 0x20 always changes the byte, so the file differs from the signed one in exactly
    // one byte.
    changed[100] = char(changed[100] ^ 0x20);
    // Opening with WriteOnly truncates the file, so the changed bytes replace the old ones
    // entirely.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(changed) == changed.size());
    f.close();
    run = CliRunner::inProcess({"verify-signature", path, "--trust", m_authority->trustFolder()});
    QCOMPARE(run.status, 1);
    QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object().value("intact").toBool(), false);
}

QTEST_MAIN(TestPageSigning)
#include "test_page_signing.moc"

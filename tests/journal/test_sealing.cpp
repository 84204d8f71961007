// Sealing journal pages: each page sealed once on PDF output with the fingerprint of its stored
// record, a changed page told on its next print, and saves over sealed pages recorded.
#include "archive/RecordLayout.h"
#include "journal/JournalPrint.h"
#include "journal/Journals.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "SealFixtures.h"
#include "TestFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using namespace SealFixtures;

// Each test prints through JournalPrint or the cli and then checks what the register, the PDF text
// or its metadata hold; PDF contents are read with poppler's pdftotext and pdfinfo, and those
// checks skip when the tool is absent.
class TestSealing : public QObject {
    Q_OBJECT

private slots:
    void printingTwiceSealsOnce();
    void theWholeJournalSealsEachPageOnce();
    void thePdfShowsTheFingerprintOfTheStoredRecord();
    void thePdfMetadataHoldsTheWholeHash();
    void aChangedPageSaysSoOnItsNextPrint();
    void aRegisterThatCannotBeWrittenLeavesThePageUnsealed();
    void saveOfASealedPageAsksNamingTheSealDate();
    void saveOfAnUnsealedPageIsNotRecorded();
    void updateOfASealedPageNeedsYes_data();
    void updateOfASealedPageNeedsYes();
};

void TestSealing::printingTwiceSealsOnce()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    // Page 2 is printed twice unchanged: the second print finds its record already sealed with the
    // same hash and adds no entry.
    QCOMPARE(JournalPrint::writePagePdf(archive, 2, pdf), JournalPrint::Result::Done);
    QCOMPARE(JournalPrint::writePagePdf(archive, 2, pdf), JournalPrint::Result::Done);
    QCOMPARE(registerLines(archive).size(), 1);
    // The cli prints through the same sealing.
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "pdf", "journal", "J", "2", pdf});
    QCOMPARE(r.status, 0);
    QCOMPARE(registerLines(archive).size(), 1);
}

void TestSealing::theWholeJournalSealsEachPageOnce()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    // Page 1 is sealed alone first; the whole-journal print then seals only page 2, and a second
    // whole print seals nothing, giving two entries in position order.
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    QCOMPARE(JournalPrint::writeJournalPdf(archive, folder.file(QStringLiteral("a.pdf"))), JournalPrint::Result::Done);
    QCOMPARE(JournalPrint::writeJournalPdf(archive, folder.file(QStringLiteral("a.pdf"))), JournalPrint::Result::Done);
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
    QCOMPARE(c.entries.size(), 2);
    QCOMPARE(c.entries.at(0).position, 1);
    QCOMPARE(c.entries.at(1).position, 2);
}

void TestSealing::thePdfShowsTheFingerprintOfTheStoredRecord()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(),
                                   {page("01/03/2026", "a"), page("02/03/2026", "b"), page("03/03/2026", "c")}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    // Both prints write the same PDF file, so the text read back is page 3's alone; page 1's seal
    // took entry 1 and page 3's entry 2, hence "voce n. 2".
    QCOMPARE(JournalPrint::writePagePdf(archive, 3, pdf), JournalPrint::Result::Done);
    const QString text = pdfText(pdf);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Impronta ([0-9A-F]{4}) ([0-9A-F]{4}) ([0-9A-F]{4}) ([0-9A-F]{4})"))
            .match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text));
    const QString printed = m.captured(1) + m.captured(2) + m.captured(3) + m.captured(4);
    // The fingerprint is the first 16 hex digits of the record's SHA-256 in capitals, printed in
    // four groups of four: a hash beginning 0a1b2c3d4e5f6789 reads "Impronta 0A1B 2C3D 4E5F 6789".
    QCOMPARE(printed, QString::fromLatin1(sha(storedRecord(archive, 3)).left(16)).toUpper());
    QVERIFY2(text.contains(QStringLiteral("voce n. 2")), qPrintable(text));
    // A page sealed once and unchanged since carries no "modificata" note.
    QVERIFY(!text.contains(QStringLiteral("modificata")));
}

void TestSealing::thePdfMetadataHoldsTheWholeHash()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    const QString pdf = folder.file(QStringLiteral("all.pdf"));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, pdf), JournalPrint::Result::Done);
    QProcess p;
    // pdfinfo -meta prints the XMP metadata; the wait is bounded at 30 seconds.
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    QVERIFY(p.waitForFinished(30000));
    const QString meta = QString::fromUtf8(p.readAllStandardOutput());
    for (qint64 position : {1, 2})
        QVERIFY2(meta.contains(QString::fromLatin1(sha(storedRecord(archive, position)))), qPrintable(meta));
    // pdfaid:part="1" is the XMP marker of a PDF/A-1 file.
    QVERIFY(meta.contains(QStringLiteral("pdfaid:part=\"1\"")));
}

void TestSealing::aChangedPageSaysSoOnItsNextPrint()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    // The save through the register appends a "modifica" entry, and the following print seals the
    // new record as entry 3, hence "voce n. 3".
    saveThroughTheRegister(archive, 1, QStringLiteral("corretta"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    const QString text = pdfText(pdf);
    // The note names the day of the earlier print, which is today because both prints run within
    // this test.
    QVERIFY2(text.contains(QStringLiteral("Pagina modificata dopo la stampa del ") +
                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("voce n. 3")));
    // Only the first four hex digits are checked, the first group of the printed fingerprint, in
    // capitals.
    QVERIFY(text.contains(QString::fromLatin1(sha(storedRecord(archive, 1)).left(4)).toUpper()));
}

void TestSealing::aRegisterThatCannotBeWrittenLeavesThePageUnsealed()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    // With a folder at the register's path, appending to it fails whatever the permissions, so the
    // test behaves the same for any user.
    QVERIFY(QDir().mkdir(SealRegister::pathFor(archive))); // even root cannot append to a folder
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "pdf", "journal", "J", "1", pdf});
    // A register that cannot be written does not fail the print: the cli exits 0, writes the PDF
    // and reports the unsealed pages on stderr.
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.contains(QStringLiteral("non sono state sigillate")), qPrintable(r.err));
    // The folder is left in place; nothing replaced it with a register file.
    QVERIFY(QFileInfo(SealRegister::pathFor(archive)).isDir());
    // The skip comes after the register checks, so those still run without pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString text = pdfText(pdf);
    // The PDF still shows the record's fingerprint, with a line saying the page is unsealed
    // because the register could not be written.
    QVERIFY2(text.contains(Seals::fingerprint(sha(storedRecord(archive, 1)))), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("non sigillata: registro dei sigilli non scrivibile")), qPrintable(text));
}

void TestSealing::saveOfASealedPageAsksNamingTheSealDate()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    const QByteArray stored = storedRecord(archive, 1);
    // beforeSave is given the record's bytes before anything is written; here sealed holds because
    // those bytes are the ones last sealed, and recorded because the save will be entered in the
    // register.
    const Seals::SaveCheck check = Seals::beforeSave(archive, 1, stored);
    QVERIFY(check.sealed);
    QVERIFY(check.recorded);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // sealDate is in dd/MM/yyyy and equals today, since the seal was made moments earlier.
    QCOMPARE(check.sealDate, today);
    QVERIFY(Seals::saveQuestion(check).contains(QStringLiteral("sigillata il ") + today));
    // Saved unchanged: nothing to record.
    QVERIFY(Seals::afterSave(archive, 1, check, stored));
    QCOMPARE(registerLines(archive).size(), 1);
    saveThroughTheRegister(archive, 1, QStringLiteral("b"));
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
    QCOMPARE(c.entries.size(), 2);
    QCOMPARE(c.entries.at(1).event, QStringLiteral("modifica"));
    // The "modifica" entry holds the sealed bytes' hash as old and the rewritten record's hash as
    // new.
    QCOMPARE(c.entries.at(1).oldSha256, sha(stored));
    QCOMPARE(c.entries.at(1).recordSha256, sha(storedRecord(archive, 1)));
    // The changed record was not printed: the next Save does not ask, but is recorded.
    QVERIFY(!Seals::beforeSave(archive, 1, storedRecord(archive, 1)).sealed);
    saveThroughTheRegister(archive, 1, QStringLiteral("c"));
    QCOMPARE(registerLines(archive).size(), 3);
    QCOMPARE(SealRegister::read(SealRegister::pathFor(archive)).brokenAt, 0);
}

void TestSealing::saveOfAnUnsealedPageIsNotRecorded()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    // Page 2 was never printed: beforeSave reports neither sealed nor recorded, and saving over it
    // leaves the register at its one seal line.
    const Seals::SaveCheck check = Seals::beforeSave(archive, 2, storedRecord(archive, 2));
    QVERIFY(!check.sealed);
    QVERIFY(!check.recorded);
    saveThroughTheRegister(archive, 2, QStringLiteral("x"));
    QCOMPARE(registerLines(archive).size(), 1);
}

void TestSealing::updateOfASealedPageNeedsYes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("entries");
    // Columns: extra cli options, the page to update, the expected exit status and the expected
    // number of register lines afterwards.
    QTest::newRow("sealed, without --yes") << QStringList() << qint64(1) << 1 << 1;
    QTest::newRow("sealed, with --yes") << QStringList{"--yes"} << qint64(1) << 0 << 2;
    QTest::newRow("never printed") << QStringList() << qint64(2) << 0 << 1;
}

void TestSealing::updateOfASealedPageNeedsYes()
{
    QFETCH(QStringList, options);
    QFETCH(qint64, position);
    QFETCH(int, status);
    QFETCH(int, entries);
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    const QByteArray before = Fixtures::readFile(archive);
    const QStringList args =
        QStringList{"--folder", folder.path(), "update", "journal", "J", QString::number(position)};
    // The second argument is fed to the command as its input, a JSON object of fields to change on
    // the page.
    const CliRunner::Run r = CliRunner::inProcess(args + options, QStringLiteral("{\"Meteo\": \"neve\"}"));
    QCOMPARE(r.status, status);
    QCOMPARE(registerLines(archive).size(), entries);
    // A refused update exits 1, names the seal date on stderr, prints nothing and leaves every
    // byte of the archive as it was.
    if (status == 1) {
        QVERIFY2(r.err.contains(QStringLiteral("sigillata il ")), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QCOMPARE(Fixtures::readFile(archive), before);
        return;
    }
    // A done update prints the updated position; verify then lists only the sealed page 1, Changed
    // after a recorded update of it and Intact when page 2 was the one updated.
    QCOMPARE(r.out, QString::number(position) + QLatin1Char('\n'));
    QVERIFY(Fixtures::readFile(archive) != before);
    const Seals::Verification v = Seals::verify(archive);
    QCOMPARE(v.pages.size(), 1);
    QCOMPARE(v.pages.at(0).state, position == 1 ? Seals::PageState::Changed : Seals::PageState::Intact);
}

QTEST_MAIN(TestSealing)
#include "test_sealing.moc"

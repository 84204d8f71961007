// What the seal of a page printed with its photo annex holds of the pictures, and how the check
// of a journal sees a picture replaced after printing.
#include "archive/Attachments.h"
#include "archive/RecordLayout.h"
#include "journal/JournalPrint.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "PhotoFixtures.h"
#include "SealFixtures.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using PhotoFixtures::marked;
using PhotoFixtures::page;
using PhotoFixtures::sealEntries;
using SealFixtures::sha;

class TestPhotoSeals : public QObject {
    Q_OBJECT
private slots:
    void theSealHoldsEachPictureHash();
    void registersWithoutPicturesStayReadable();
    void aTamperedPictureListBreaksTheChain();
    void aPictureReplacedAfterPrintingAltersThePage_data();
    void aPictureReplacedAfterPrintingAltersThePage();
};

// Two pictures sit in slots 1 and 3 with slot 2 left empty, so the seal has to name each picture
// by its slot rather than by its order.
void TestPhotoSeals::theSealHoldsEachPictureHash()
{
    TestFolder folder;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    const QByteArray one = Fixtures::pictureFile(marked(QSize(300, 200)), "jpeg");
    const QByteArray three = Fixtures::pictureFile(marked(QSize(200, 300)), "png");
    folder.write(QStringLiteral("Documenti_Allegati/uno.jpg"), one);
    folder.write(QStringLiteral("Documenti_Allegati/tre.png"), three);
    const QString archive = folder.file(QStringLiteral("Ponte.cnt"));
    // The archive holds one journal page whose File01 and File03 fields name the two files written
    // into the attachments folder above.
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(),
                                   {page("06/03/2026", {{"File01", "uno.jpg"}, {"File03", "tre.png"}})}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    // Printing page 1 with its annex, which is the default, writes the first and only seal entry.
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    QCOMPARE(sealEntries(archive).size(), 1);
    // The picture list is "slot:sha" pairs joined by commas in slot order; the empty slot 2 leaves
    // no pair, so the list here is "1:<sha of uno.jpg>,3:<sha of tre.png>".
    QCOMPARE(Seals::picturesOf(sealEntries(archive).last()), "1:" + sha(one) + ",3:" + sha(three));
    // The same page with the same pictures is sealed once.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, pdf), JournalPrint::Result::Done);
    // Printing the whole journal reads the same record and the same picture bytes, so the count
    // stays at 1 and no duplicate seal is added.
    QCOMPARE(sealEntries(archive).size(), 1);
    // A picture replaced in the folder is a new annex: a new seal.
    const QByteArray other = Fixtures::pictureFile(marked(QSize(310, 200)), "jpeg");
    // The new picture is 310 pixels wide instead of 300, so its bytes and therefore its hash
    // differ from the first one.
    folder.write(QStringLiteral("Documenti_Allegati/uno.jpg"), other);
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    QCOMPARE(sealEntries(archive).size(), 2);
    // Only the slot 1 hash changes; slot 3 still carries the hash of the untouched png.
    QCOMPARE(Seals::picturesOf(sealEntries(archive).last()), "1:" + sha(other) + ",3:" + sha(three));
    // Printed without its annex, the seal covers the record alone.
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf, false), JournalPrint::Result::Done);
    QCOMPARE(sealEntries(archive).size(), 3);
    QVERIFY(Seals::picturesOf(sealEntries(archive).last()).isEmpty());
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
    // A brokenAt of 0 means reading the register found every entry's chain link intact across all
    // three seals.
    QCOMPARE(c.brokenAt, 0);
    QVERIFY(Seals::passed(Seals::verify(archive)));
    // The cli lists them.
    const CliRunner::Run seals = CliRunner::inProcess({QStringLiteral("seals"), QStringLiteral("Ponte")});
    QCOMPARE(seals.status, 0);
    // The seals command prints each picture as a JSON object with its hash and slot; the test
    // looks for the slot 3 object, whose hash is the same in both seals that carry pictures.
    QVERIFY(seals.out.contains(QStringLiteral("{\"sha256\":\"%1\",\"slot\":3}").arg(QString::fromLatin1(sha(three)))));
}

void TestPhotoSeals::registersWithoutPicturesStayReadable()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Ponte.cnt"));
    // The page has no picture fields, so its seal has nothing to record about pictures.
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("06/03/2026")}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    // A page without pictures keeps the entry of twelve fields that earlier registers hold.
    const QByteArray line = Fixtures::readFile(SealRegister::pathFor(archive)).trimmed();
    // Eleven tabs mean twelve fields, the layout written when a page has no pictures, so registers
    // written before pictures were sealed still parse the same way.
    QCOMPARE(line.count('\t'), 11);
    SealEntry e;
    QVERIFY(SealRegister::parse(line, &e));
    // With no pictures the entry's details field stays empty.
    QVERIFY(e.details.isEmpty());
    QCOMPARE(SealRegister::read(SealRegister::pathFor(archive)).brokenAt, 0);
}

void TestPhotoSeals::aTamperedPictureListBreaksTheChain()
{
    TestFolder folder;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    folder.write(QStringLiteral("Documenti_Allegati/uno.jpg"), Fixtures::pictureFile(marked(QSize(300, 200)), "jpeg"));
    const QString archive = folder.file(QStringLiteral("Ponte.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("06/03/2026", {{"File01", "uno.jpg"}})}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    QByteArray bytes = Fixtures::readFile(SealRegister::pathFor(archive));
    // Twelve tabs mean thirteen fields: the picture list adds one field after the twelve of an
    // entry without pictures.
    QCOMPARE(bytes.count('\t'), 12);
    // The offset points at the first hex digit of slot 1's hash, three characters after the tab
    // that opens the picture list.
    const qsizetype at = bytes.indexOf("\t1:") + 3;
    // Swapping that digit between '0' and '1' changes the recorded hash without changing the
    // entry's length or layout.
    bytes[at] = bytes[at] == '0' ? '1' : '0';
    QFile f(SealRegister::pathFor(archive));
    // Truncate replaces the register with the edited bytes, so only that one character differs
    // from what was printed.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // The chain check finds the mismatch at entry 1, the only entry, which shows the picture list
    // is covered by the entry's link.
    QCOMPARE(SealRegister::read(SealRegister::pathFor(archive)).brokenAt, 1);
}

void TestPhotoSeals::aPictureReplacedAfterPrintingAltersThePage_data()
{
    // afterPrinting picks what happens to due.png after the journal is printed, and state is the
    // word that verify is expected to report for page 1.
    QTest::addColumn<QString>("afterPrinting");
    QTest::addColumn<QString>("state");
    QTest::newRow("nothing") << ""
                             << "intatta";
    QTest::newRow("replaced") << "replace"
                              << "alterata";
    QTest::newRow("removed") << "remove"
                             << "alterata";
    // Printing page 1 again with its annex seals the new picture, so the page matches its latest
    // seal again.
    QTest::newRow("replaced, then printed again") << "replace and print"
                                                  << "intatta";
    // A reprint without the annex records no picture hashes, and this row expects page 1 still to
    // be reported as altered.
    QTest::newRow("replaced, printed without the annex") << "replace and print without"
                                                         << "alterata";
}

// The photos printed with a page are part of its seal: a photo replaced in the folder afterwards
// is a change of the page that nothing recorded.
void TestPhotoSeals::aPictureReplacedAfterPrintingAltersThePage()
{
    QFETCH(QString, afterPrinting);
    QFETCH(QString, state);
    TestFolder folder;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    folder.write(QStringLiteral("Documenti_Allegati/uno.jpg"), Fixtures::pictureFile(marked(QSize(300, 200)), "jpeg"));
    folder.write(QStringLiteral("Documenti_Allegati/due.png"), Fixtures::pictureFile(marked(QSize(200, 300)), "png"));
    const QString archive = folder.file(QStringLiteral("Ponte.cnt"));
    QVERIFY(Fixtures::writeArchive(
        archive, Layouts::journal(),
        {page("06/03/2026", {{"File01", "uno.jpg"}, {"File02", "due.png"}}), page("07/03/2026")}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    // Printing the whole journal seals both pages, and page 1's seal holds the hashes of uno.jpg
    // and due.png.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, pdf), JournalPrint::Result::Done);
    // Both the "replace" and the "replace and print…" rows start with "replace", so they all
    // overwrite due.png with a picture 210 pixels wide.
    if (afterPrinting.startsWith(QLatin1String("replace")))
        folder.write(QStringLiteral("Documenti_Allegati/due.png"),
                     Fixtures::pictureFile(marked(QSize(210, 300)), "png"));
    if (afterPrinting == QLatin1String("remove"))
        QVERIFY(QFile::remove(folder.file(QStringLiteral("Documenti_Allegati/due.png"))));
    // Only the two reprint rows contain "print"; the one that ends in "without" passes false and
    // prints the page without its annex.
    if (afterPrinting.contains(QLatin1String("print")))
        QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf, !afterPrinting.endsWith(QLatin1String("without"))),
                 JournalPrint::Result::Done);
    const CliRunner::Run r = CliRunner::inProcess({QStringLiteral("verify"), QStringLiteral("Ponte")});
    // verify prints one line per page, position and state separated by a tab, followed by a final
    // line about the register as a whole.
    QCOMPARE(r.out, QStringLiteral("1\t%1\n2\tintatta\nregistro integro\n").arg(state));
    // The command exits 0 only when every page is "intatta" and 1 when any page is altered.
    QCOMPARE(r.status, state == QLatin1String("intatta") ? 0 : 1);
}

QTEST_MAIN(TestPhotoSeals)
#include "test_photo_seals.moc"

// A full disk: every writer of the command line and of the program fails, names the full disk and
// changes nothing; appends that run out of space keep the records stored before.
#include "DurableFixtures.h"
#include "Fixtures.h"
#include "SmallDisk.h"
#include "TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Attachments.h"
#include "archive/Record.h"
#include "foundation/ProgramFolder.h"
#include "journal/TitlePage.h"
#include "shell/Password.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

namespace {

using Fixtures::Ended;
using Fixtures::inFolder;
using Fixtures::runWithin;
using Fixtures::snapshot;
using Fixtures::versionObject;
using Fixtures::wholeRecords;
using Fixtures::writeFixtures;

// Every check below looks for this text as a substring of the error output or of the returned
// message, never as the whole message.
const QString kDiskFull = QStringLiteral("Il disco è pieno");

} // namespace

// Each slot mounts its own SmallDisk, so one test's filled disk never carries over into the next,
// and it skips rather than fails where no tmpfs can be mounted.
class TestDurableFullDisk : public QObject {
    Q_OBJECT

private slots:
    void fullDiskChangesNothing_data();
    void fullDiskChangesNothing();
    void fullDiskInsideTheProgram_data();
    void fullDiskInsideTheProgram();
    void failedAppendLeavesNoFragment();
};

void TestDurableFullDisk::fullDiskChangesNothing_data()
{
    // Each row gives the command line arguments and the bytes fed to the program's standard input;
    // rows that need no input feed an empty array.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("export equipment") << QStringList{"export", "equipment"} << QByteArray();
    QTest::newRow("export workers") << QStringList{"export", "workers"} << QByteArray();
    QTest::newRow("rtf") << QStringList{"rtf", "Ponte", "1"} << QByteArray();
    QTest::newRow("pdf title") << QStringList{"pdf", "title", "@out.pdf"} << QByteArray();
    QTest::newRow("pdf equipment") << QStringList{"pdf", "equipment", "1", "@out.pdf"} << QByteArray();
    QTest::newRow("pdf worker") << QStringList{"pdf", "worker", "1", "@out.pdf"} << QByteArray();
    QTest::newRow("pdf journal") << QStringList{"pdf", "journal", "Ponte", "1", "@out.pdf"} << QByteArray();
    QTest::newRow("pdf list") << QStringList{"pdf", "list", "Elenco", "@out.pdf"} << QByteArray("uno\ndue\n");
    QTest::newRow("append equipment") << QStringList{"append", "equipment"} << QByteArray(R"([{"Codice": "NEW"}])");
    QTest::newRow("update equipment") << QStringList{"update", "equipment", "2"}
                                      << QByteArray(R"({"Codice": "CAMBIATO"})");
    QTest::newRow("update journal") << QStringList{"update", "journal", "Ponte", "1"}
                                    << QByteArray(R"({"Annotazioni": "Disarmo"})");
}

// On a full disk every writer fails with exit 3, names the full disk, and leaves every file of
// the folder byte for byte as it was, with no temporary file behind.
void TestDurableFullDisk::fullDiskChangesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (the test needs root)");
    writeFixtures(disk.path());
    // Filling comes after the fixtures are written, so the fixtures themselves still find room,
    // and the snapshot is taken after filling, so only the command's own changes count.
    QVERIFY(disk.fill());
    const auto before = snapshot(disk.path());
    // The run gets 60000 milliseconds; finished is checked first so that a hung program fails here
    // rather than at the status check.
    const Ended e = runWithin(inFolder(disk.path(), args), 60000, input);
    QVERIFY(e.finished);
    QCOMPARE(e.status, 3);
    QVERIFY2(e.err.contains(kDiskFull), qPrintable(e.err));
    QCOMPARE(snapshot(disk.path()), before);
}

void TestDurableFullDisk::fullDiskInsideTheProgram_data()
{
    QTest::addColumn<int>("writer");
    QTest::newRow("password change") << 0;
    QTest::newRow("title page") << 1;
    QTest::newRow("attachment copy") << 2;
}

void TestDurableFullDisk::fullDiskInsideTheProgram()
{
    QFETCH(int, writer);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (the test needs root)");
    writeFixtures(disk.path());
    // A file named like the outside source is put into the attachment folder before the disk is
    // filled.
    QVERIFY(QDir().mkpath(Attachments::folder()));
    QFile::copy(disk.file("Cantilog.rtf"), Attachments::folder() + "Relazione.txt");
    // The 200000-byte source is kept outside the small disk, so reading it never competes for the
    // filled space.
    QTemporaryDir outside;
    const QString source = outside.filePath("Relazione.txt");
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(200000, 'r'));
    f.close();
    QVERIFY(disk.fill());
    const auto before = snapshot(disk.path());
    // The attachment folder is snapshotted on its own because it is checked separately from the
    // disk folder.
    const auto attachmentsBefore = snapshot(Attachments::folder());
    QString message;
    switch (writer) {
    case 0:
        // After the failed change, logging in with the old password must still be accepted, so the
        // stored password was left untouched.
        QCOMPARE(Password::change("cantilog", "nuova", "nuova"), Password::ChangeResult::Failure);
        message = Password::changeMessage(Password::ChangeResult::Failure);
        QCOMPARE(Password::login("cantilog"), Password::LoginResult::Accepted);
        break;
    case 1:
        QVERIFY(!TitlePage::save(QStringList{"Torino", "TO"}));
        message = TitlePage::accessFailureMessage();
        break;
    case 2:
        // The callback always returns true.
        QCOMPARE(Attachments::attach(source, [] { return true; }).outcome, Attachments::Outcome::Failed);
        message = Attachments::copyFailureMessage();
        break;
    }
    // Whichever writer ran, the text shown to the user must name the full disk.
    QVERIFY2(message.contains(kDiskFull), qPrintable(message));
    QCOMPARE(snapshot(disk.path()), before);
    QCOMPARE(snapshot(Attachments::folder()), attachmentsBefore);
}

// Appends that run out of space keep the records stored before, on disk, and cut the rest back
// to the last whole record.
void TestDurableFullDisk::failedAppendLeavesNoFragment()
{
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (the test needs root)");
    writeFixtures(disk.path());
    const qint64 r = Layouts::journal().recordSize();
    // The filling is sized from the journal record size r as two records plus 1000 bytes, short of
    // a third whole record; with r of 4000 that is 9000 bytes.
    QVERIFY(disk.fill(2 * r + 1000));
    // Six versions, each built with its own letter from a to f, are joined into one JSON array,
    // more than the sized space holds.
    QByteArray input = "[";
    for (int i = 0; i < 6; ++i)
        input += QByteArray(i ? "," : "") + QJsonDocument(versionObject(Layouts::journal(), char('a' + i))).toJson();
    input += "]";
    const Ended e = runWithin(inFolder(disk.path(), {"append", "journal", "Ponte"}), 60000, input);
    QCOMPARE(e.status, 3);
    QVERIFY2(e.err.contains(kDiskFull), qPrintable(e.err));
    const qint64 size = QFileInfo(disk.file("Ponte.cnt")).size();
    // A size that is an exact multiple of r shows that no partial record was left at the end of
    // the file.
    QCOMPARE(size % r, 0);
    QVERIFY(size >= 2 * r);
    qint64 torn = 0;
    // Every record in the file must read as whole, so the count must equal size divided by r; torn
    // counts records that are no version of the loop's.
    QCOMPARE(wholeRecords(disk.file("Ponte.cnt"), Layouts::journal(), &torn), size / r);
    QCOMPARE(torn, 1); // the fixture's own page, which is no version of the loop's
}

// QTEST_MAIN supplies main, which runs every private slot, each data row in turn.
QTEST_MAIN(TestDurableFullDisk)
#include "test_durable_full_disk.moc"

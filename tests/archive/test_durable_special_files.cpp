// Files that are not what they should be: FIFOs, devices, folders and oversized settings refused at
// once, a read-only folder read and never written, a new archive with the usual permissions.
#include "CliRunner.h"
#include "DurableFixtures.h"
#include "Fixtures.h"
#include "SmallDisk.h"
#include "TestFolder.h"

#include "archive/ArchiveFile.h"
#include "foundation/ProgramFolder.h"
#include "shell/Password.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Fixtures::Ended;
using Fixtures::inFolder;
using Fixtures::runWithin;
using Fixtures::snapshot;
using Fixtures::writeFixtures;

} // namespace

// Each private slot is one Qt Test case, run in order by QTEST_MAIN; each slot ending in _data
// fills the table of rows that the slot of the same name without it then runs once per row.
class TestDurableSpecialFiles : public QObject {
    Q_OBJECT

private slots:
    void specialFilesAreRefusedAtOnce_data();
    void specialFilesAreRefusedAtOnce();
    void passwordStoreFifoDoesNotBlockLogin();
    void readOnlyFolderReadsAndRefusesWrites_data();
    void readOnlyFolderReadsAndRefusesWrites();
    void createdArchiveHasTheUsualPermissions();
};

// Each row names the file to replace, the kind of special file to put in its place, and the
// command expected to stop at it. The three settings rows share one pdf command, so only the kind
// of settings file changes between them.
void TestDurableSpecialFiles::specialFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("settings FIFO, pdf title") << "Cantilog.ini"
                                              << "fifo" << QStringList{"pdf", "title", "@t.pdf"};
    QTest::newRow("settings of 2 MB") << "Cantilog.ini"
                                      << "large" << QStringList{"pdf", "title", "@t.pdf"};
    QTest::newRow("settings folder") << "Cantilog.ini"
                                     << "folder" << QStringList{"pdf", "title", "@t.pdf"};
    QTest::newRow("equipment FIFO, dump") << "Attrezzature.pro"
                                          << "fifo" << QStringList{"dump", "equipment"};
    QTest::newRow("workers FIFO, search") << "Dipendenti.pro"
                                          << "fifo" << QStringList{"search", "workers"};
    QTest::newRow("workers device, dump") << "Dipendenti.pro"
                                          << "device" << QStringList{"dump", "workers"};
    QTest::newRow("journal FIFO, dump") << "Ponte.cnt"
                                        << "fifo" << QStringList{"dump", "journal", "Ponte"};
    QTest::newRow("equipment folder, append") << "Attrezzature.pro"
                                              << "folder" << QStringList{"append", "equipment"};
}

// Builds the special file, runs the command with a 10-second limit and "[{}]" on its input, then
// requires exit status 3, a message on the error output, an end within 5 seconds, and no t.pdf in
// the folder.
void TestDurableSpecialFiles::specialFilesAreRefusedAtOnce()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QStringList, args);
    TestFolder folder;
    const QByteArray path = QFile::encodeName(folder.file(file));
    // A FIFO is made with permissions 0666 less the umask; with no writer on the other end, a
    // plain open for reading would wait.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(path.constData(), 0666), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(folder.file(file)));
    else if (kind == QLatin1String("device"))
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
    else {
        QFile large(folder.file(file));
        // 2 << 20 is 2,097,152 bytes; resize extends the new, empty file to that length.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(2 << 20));
    }
    QElapsedTimer timer;
    timer.start();
    // The 10-second limit only keeps a hanging command from stopping the whole test; e.finished
    // tells the two cases apart.
    const Ended e = runWithin(inFolder(folder.path(), args), 10000, "[{}]");
    QVERIFY2(e.finished, "the command waits on a special file");
    QCOMPARE(e.status, 3);
    QVERIFY(!e.err.isEmpty());
    // The 5-second bound is tighter than the run limit: a refusal must come at once, not after
    // some wait of the program's own.
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(!QFileInfo::exists(folder.file("t.pdf")));
}

// Password::login runs on its own thread, so that a login blocked on the FIFO cannot stop the test
// body; it gets 5 seconds.
void TestDurableSpecialFiles::passwordStoreFifoDoesNotBlockLogin()
{
    TestFolder folder;
    const QByteArray path = QFile::encodeName(folder.file("unins000.dll"));
    QCOMPARE(::mkfifo(path.constData(), 0666), 0);
    auto login = std::async(std::launch::async, [] { return Password::login("cantilog"); });
    if (login.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // A writer on the FIFO lets the blocked open return, so that the test can end.
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        // The test waits for the login before failing: QFAIL returns from this function, and the
        // future from std::async would block in its destructor until the thread ends anyway.
        login.wait();
        ::close(fd);
        QFAIL("the login waits on a FIFO password store");
    }
    // A FIFO in place of the password store reads as a read failure, and changing the password
    // must fail as well.
    QCOMPARE(login.get(), Password::LoginResult::ReadFailure);
    QCOMPARE(Password::change("cantilog", "nuova", "nuova"), Password::ChangeResult::Failure);
}

// Reading commands expect status 0 and a piece of their standard output; writing commands expect
// status 3 and a piece of their error output. An empty piece with status 0 checks the status
// alone, and '#' in an argument stands for a writable folder outside the disk.
void TestDurableSpecialFiles::readOnlyFolderReadsAndRefusesWrites_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::newRow("dump equipment") << QStringList{"dump", "equipment"} << QByteArray() << 0 << "GRU-01";
    QTest::newRow("dump workers") << QStringList{"dump", "workers"} << QByteArray() << 0 << "Rossi";
    QTest::newRow("dump journal") << QStringList{"dump", "journal", "Ponte"} << QByteArray() << 0 << "Getto";
    QTest::newRow("search equipment") << QStringList{"search", "equipment"} << QByteArray() << 0 << "GRU-01";
    QTest::newRow("search journal") << QStringList{"search", "journal", "Ponte"} << QByteArray() << 0 << "1";
    QTest::newRow("summary contracts") << QStringList{"summary", "contracts"} << QByteArray() << 0 << "";
    QTest::newRow("total") << QStringList{"total"} << QByteArray() << 0 << "";
    QTest::newRow("check-archive") << QStringList{"check-archive", "equipment"} << QByteArray() << 0 << "0";
    QTest::newRow("pdf equipment elsewhere")
        << QStringList{"pdf", "equipment", "1", "#out.pdf"} << QByteArray() << 0 << "";
    QTest::newRow("append") << QStringList{"append", "equipment"} << QByteArray(R"([{"Codice": "X"}])") << 3
                            << "accedere all'archivio";
    QTest::newRow("update") << QStringList{"update", "workers", "1"} << QByteArray(R"({"Nome": "Bea"})") << 3
                            << "accedere all'archivio";
    QTest::newRow("export") << QStringList{"export", "equipment"} << QByteArray() << 3 << "esportare";
}

// A backup on a read-only medium: every reading command works, every write is refused with its
// message and changes nothing.
void TestDurableSpecialFiles::readOnlyFolderReadsAndRefusesWrites()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, output);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (the test needs root)");
    // The fixtures are written before the disk is made read-only, and the snapshot is taken
    // afterwards, so the last comparison covers reading commands too.
    writeFixtures(disk.path());
    QVERIFY(disk.makeReadOnly());
    const auto before = snapshot(disk.path());
    QTemporaryDir elsewhere;
    for (QString &a : args)
        a.replace(QLatin1Char('#'), elsewhere.path() + QLatin1Char('/'));
    const Ended e = runWithin(inFolder(disk.path(), args), 60000, input);
    QVERIFY(e.finished);
    QVERIFY2(e.status == status, qPrintable(e.err));
    if (status == 0 && !output.isEmpty()) {
        // The output is checked through a second run with CliRunner::program, whose result holds
        // the standard output; the snapshot comparison below covers this second run too.
        const CliRunner::Run run = CliRunner::program(inFolder(disk.path(), args), input);
        QVERIFY2(run.out.contains(output), qPrintable(run.out));
    } else if (status != 0) {
        QVERIFY2(e.err.contains(output), qPrintable(e.err));
    }
    QCOMPARE(snapshot(disk.path()), before);
}

// A missing archive is created with the permissions of any new file (0666 less the umask).
void TestDurableSpecialFiles::createdArchiveHasTheUsualPermissions()
{
    TestFolder folder;
    // The umask can only be read by setting it, so it is set to 022 and the old value is restored
    // at once. With a umask of 022 the file must be 0644; with 077, 0600.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ArchiveFile file(folder.file("Attrezzature.pro"), Layouts::equipment().recordSize());
    QVERIFY(file.open());
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(folder.file("Attrezzature.pro")).constData(), &st), 0);
    // Masking with 07777 drops the file-type bits of st_mode and keeps the permission bits, along
    // with setuid, setgid and sticky.
    QCOMPARE(int(st.st_mode & 07777), int(0666 & ~mask));
}

QTEST_MAIN(TestDurableSpecialFiles)
#include "test_durable_special_files.moc"

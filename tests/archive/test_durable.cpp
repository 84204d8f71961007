/*
 * Durability tests that run the command-line program as a child process, or use ArchiveFile
 * directly, on a program folder. A full or read-only tmpfs (SmallDisk, skipped without root)
 * checks that every writer fails with exit status 3 and leaves every file byte-identical. Special
 * files such as FIFOs, folders, a device link and an oversized settings file must be refused
 * quickly. Writers killed at random moments, or at each write step through strace, must leave no
 * counted record that mixes two versions. A version fills every field with one letter, so isWhole
 * can tell a torn record from a whole one, and a hand-built rollback file checks how an
 * interrupted writer is recovered.
 */
#include "CliRunner.h"
#include "Fixtures.h"
#include "SmallDisk.h"
#include "TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Attachments.h"
#include "archive/Record.h"
#include "archive/RecordRollback.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramFolder.h"
#include "journal/TitlePage.h"
#include "shell/Password.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The disk-full text is searched for inside stderr or a message, never compared whole.
const QString kDiskFull = QStringLiteral("Il disco è pieno");

// The dates that the integrity check reads: a version keeps them readable.
bool isDate(const QString &field)
{
    return field == QLatin1String("Data") || field == QLatin1String("DataSca") || field == QLatin1String("Scadenza");
}

// Every field of a record filled to capacity with one letter, the record's version.
QJsonObject versionObject(const RecordLayout &layout, char version)
{
    // Dates get a fixed valid date instead of letters, so the integrity check can still read them.
    // Every other field is filled to its capacity: a 10-character field of version 'B' becomes ten
    // Bs.
    QJsonObject object;
    for (int i = 0; i < layout.fieldCount(); ++i)
        object.insert(layout.fieldName(i),
                      isDate(layout.fieldName(i)) ? QStringLiteral("01/02/2024")
                                                  : QString(layout.field(i).capacity, QLatin1Char(version)));
    return object;
}

QByteArray versionRecord(const RecordLayout &layout, char version)
{
    // The record is built from the same object the cli tests send as JSON, so direct writes and
    // cli writes carry the same version content.
    Record r(layout);
    const QJsonObject object = versionObject(layout, version);
    for (int i = 0; i < layout.fieldCount(); ++i)
        r.setValue(i, object.value(layout.fieldName(i)).toString());
    return r.encode();
}

// Whether a stored record is one whole version: every field holds the same letter throughout.
bool isWhole(const RecordLayout &layout, const char *bytes)
{
    // The letter comes from the first checked character, and every later character of every
    // checked field must equal it. A field decoded with raw set whose length differs from its
    // capacity fails at once.
    QChar letter;
    for (int i = 0; i < layout.fieldCount(); ++i) {
        // Dates and amounts are stored in their own form (an amount of letters as 0,00).
        if (isDate(layout.fieldName(i)) || layout.fieldName(i) == QLatin1String("Euro"))
            continue;
        const QString text = Record::decodeField(layout, bytes, i, /*raw=*/true);
        if (text.size() != layout.field(i).capacity)
            return false;
        for (QChar c : text) {
            if (letter.isNull())
                letter = c;
            if (c != letter)
                return false;
        }
    }
    return true;
}

// Whole records counted in the archive, or -1 when a counted record mixes versions.
qint64 wholeRecords(const QString &path, const RecordLayout &layout, qint64 *torn)
{
    // Returns -1 if the archive cannot be opened or scanned. Otherwise every record the scan
    // visits is counted in the result and, if it mixes letters, in *torn as well.
    ArchiveFile file(path, layout.recordSize());
    qint64 n = 0;
    *torn = 0;
    if (!file.open() || !file.scan([&](qint64, const char *bytes) {
            if (!isWhole(layout, bytes))
                ++*torn;
            ++n;
            return true;
        }))
        return -1;
    return n;
}

// A program folder with one record in each archive, a journal "Ponte", settings, the password
// store, and an older version of every file the writers replace.
void writeFixtures(const QString &folder)
{
    // The program folder is set first, because the Password and TitlePage calls below take no path
    // of their own.
    ProgramFolder::set(folder);
    Fixtures::writeArchive(folder + "Attrezzature.pro", Layouts::equipment(),
                           {{{"Codice", "GRU-01"}, {"Tipologia", "Gru"}}, {{"Codice", "BET-02"}}});
    Fixtures::writeArchive(folder + "Dipendenti.pro", Layouts::workers(), {{{"Cognome", "Rossi"}, {"Nome", "Anna"}}});
    Fixtures::writeArchive(folder + "Ponte.cnt", Layouts::journal(), {{{"Annotazioni", "Getto del solaio"}}});
    QVERIFY(Password::writeStored(QStringLiteral("CANTILOG")));
    QVERIFY(TitlePage::save(QStringList{"Milano", "MI", "1", "Comune", "Edil", "Ponte", "A1", "Bianchi", "Verdi"}));
    // Older copies of the output files are put in place, so a failed export or pdf that replaced
    // or truncated one would change the snapshot.
    for (const char *name : {"Attrezzature.xls", "Personale_Interno.xls", "Cantilog.rtf", "out.pdf"}) {
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("the previous version of ") + name);
    }
}

// Every file of a folder with its bytes, the filler of a full disk left out.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Hidden and system entries are listed too, so a leftover temporary file whose name starts
    // with a dot shows up in the comparison.
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name != QLatin1String(".filler"))
            files.insert(name, Fixtures::readFile(dir.filePath(name)));
    return files;
}

QStringList inFolder(const QString &folder, QStringList args)
{
    // Each '@' becomes the folder, which already ends with its separator: "@out.pdf" turns into
    // the folder path followed by out.pdf. --folder is put in front of the command.
    for (QString &a : args)
        a.replace(QLatin1Char('@'), folder);
    return QStringList{"--folder", folder} + args;
}

// finished stays false when the time limit runs out. status stays -1 for a timeout or a crash.
struct Ended {
    bool finished = false;
    int status = -1;
    QString err;
};

// The cli run with a time limit: a command that waits on a FIFO never ends by itself.
Ended runWithin(const QStringList &args, int milliseconds, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.start(CliRunner::programPath(), args);
    // Input is written and the channel closed before waiting, so a command reading stdin sees end
    // of input instead of waiting for more.
    p.write(input);
    p.closeWriteChannel();
    Ended e;
    e.finished = p.waitForFinished(milliseconds);
    // On timeout the child is killed and reaped, and the result keeps status -1 with an empty err.
    if (!e.finished) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    // A crash counts as -1, so it can never match an expected exit code.
    e.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.err = QString::fromUtf8(p.readAllStandardError());
    return e;
}

} // namespace

class TestDurable : public QObject {
    Q_OBJECT
private slots:
    void fullDiskChangesNothing_data();
    void fullDiskChangesNothing();
    void fullDiskInsideTheProgram_data();
    void fullDiskInsideTheProgram();
    void failedAppendLeavesNoFragment();
    void specialFilesAreRefusedAtOnce_data();
    void specialFilesAreRefusedAtOnce();
    void passwordStoreFifoDoesNotBlockLogin();
    void readOnlyFolderReadsAndRefusesWrites_data();
    void readOnlyFolderReadsAndRefusesWrites();
    void killedWritersLeaveNoTornRecord_data();
    void killedWritersLeaveNoTornRecord();
    void readersNeverSeeAHalfWrittenRecord();
    void rollbackOfADeadWriterIsApplied_data();
    void rollbackOfADeadWriterIsApplied();
    void createdArchiveHasTheUsualPermissions();
};

void TestDurable::fullDiskChangesNothing_data()
{
    // In these rows '@' marks a path inside the folder. input is what the command reads on stdin:
    // JSON for append and update, lines of text for the pdf list.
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
void TestDurable::fullDiskChangesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (the test needs root)");
    writeFixtures(disk.path());
    // The disk is filled before the snapshot, so the comparison sees only what the command itself
    // changes.
    QVERIFY(disk.fill());
    const auto before = snapshot(disk.path());
    const Ended e = runWithin(inFolder(disk.path(), args), 60000, input);
    QVERIFY(e.finished);
    // Exit status 3 is the one every failing writer here must return.
    QCOMPARE(e.status, 3);
    QVERIFY2(e.err.contains(kDiskFull), qPrintable(e.err));
    QCOMPARE(snapshot(disk.path()), before);
}

void TestDurable::fullDiskInsideTheProgram_data()
{
    QTest::addColumn<int>("writer");
    QTest::newRow("password change") << 0;
    QTest::newRow("title page") << 1;
    QTest::newRow("attachment copy") << 2;
}

void TestDurable::fullDiskInsideTheProgram()
{
    QFETCH(int, writer);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (the test needs root)");
    writeFixtures(disk.path());
    // A Relazione.txt taken from a fixture file is already in the attachments folder. The failed
    // copy must leave it unchanged, as the attachments snapshot shows.
    QVERIFY(QDir().mkpath(Attachments::folder()));
    QFile::copy(disk.file("Cantilog.rtf"), Attachments::folder() + "Relazione.txt");
    QTemporaryDir outside;
    const QString source = outside.filePath("Relazione.txt");
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The source lives outside the small disk and has 200000 bytes, so the copy needs real space
    // after the fill.
    f.write(QByteArray(200000, 'r'));
    f.close();
    QVERIFY(disk.fill());
    const auto before = snapshot(disk.path());
    const auto attachmentsBefore = snapshot(Attachments::folder());
    QString message;
    switch (writer) {
    case 0:
        // After the failed change, login with the old password is still Accepted, so the store was
        // not replaced even in part.
        QCOMPARE(Password::change("cantilog", "nuova", "nuova"), Password::ChangeResult::Failure);
        message = Password::changeMessage(Password::ChangeResult::Failure);
        QCOMPARE(Password::login("cantilog"), Password::LoginResult::Accepted);
        break;
    case 1:
        QVERIFY(!TitlePage::save(QStringList{"Torino", "TO"}));
        message = TitlePage::accessFailureMessage();
        break;
    case 2:
        QCOMPARE(Attachments::attach(source, [] { return true; }).outcome, Attachments::Outcome::Failed);
        message = Attachments::copyFailureMessage();
        break;
    }
    // Each writer's own message, not stderr, must name the full disk. Both folders are then
    // compared byte for byte.
    QVERIFY2(message.contains(kDiskFull), qPrintable(message));
    QCOMPARE(snapshot(disk.path()), before);
    QCOMPARE(snapshot(Attachments::folder()), attachmentsBefore);
}

// Appends that run out of space keep the records stored before, on disk, and cut the rest back
// to the last whole record.
void TestDurable::failedAppendLeavesNoFragment()
{
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (the test needs root)");
    writeFixtures(disk.path());
    const qint64 r = Layouts::journal().recordSize();
    // Room is left for two journal records plus 1000 bytes. Of the six versions appended, the
    // first ones fit and a later one runs out part-way.
    QVERIFY(disk.fill(2 * r + 1000));
    QByteArray input = "[";
    for (int i = 0; i < 6; ++i)
        input += QByteArray(i ? "," : "") + QJsonDocument(versionObject(Layouts::journal(), char('a' + i))).toJson();
    input += "]";
    const Ended e = runWithin(inFolder(disk.path(), {"append", "journal", "Ponte"}), 60000, input);
    QCOMPARE(e.status, 3);
    QVERIFY2(e.err.contains(kDiskFull), qPrintable(e.err));
    const qint64 size = QFileInfo(disk.file("Ponte.cnt")).size();
    // The length is cut back to a whole number of records and keeps at least the two that had
    // room.
    QCOMPARE(size % r, 0);
    QVERIFY(size >= 2 * r);
    qint64 torn = 0;
    // Every counted record passes through the version test, and the count must equal the size in
    // records.
    QCOMPARE(wholeRecords(disk.file("Ponte.cnt"), Layouts::journal(), &torn), size / r);
    QCOMPARE(torn, 1); // the fixture's own page, which is no version of the loop's
}

void TestDurable::specialFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("args");
    // Each row turns one file the command reads into a special file: a FIFO, a folder, a symlink
    // to /dev/zero, or a settings file of 2 << 20 bytes. The title pdf t.pdf must not be created.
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

void TestDurable::specialFilesAreRefusedAtOnce()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QStringList, args);
    TestFolder folder;
    // The path is encoded for the POSIX calls, which take bytes rather than a QString.
    const QByteArray path = QFile::encodeName(folder.file(file));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(path.constData(), 0666), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(folder.file(file)));
    else if (kind == QLatin1String("device"))
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
    else {
        QFile large(folder.file(file));
        // resize gives the settings file 2 << 20 = 2097152 bytes without writing them one by one.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(2 << 20));
    }
    QElapsedTimer timer;
    timer.start();
    // The 10 s limit only catches a hang; the refusal itself must come within 5 s. "[{}]" gives
    // the append row one empty record as input.
    const Ended e = runWithin(inFolder(folder.path(), args), 10000, "[{}]");
    QVERIFY2(e.finished, "the command waits on a special file");
    QCOMPARE(e.status, 3);
    QVERIFY(!e.err.isEmpty());
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(!QFileInfo::exists(folder.file("t.pdf")));
}

void TestDurable::passwordStoreFifoDoesNotBlockLogin()
{
    TestFolder folder;
    const QByteArray path = QFile::encodeName(folder.file("unins000.dll"));
    QCOMPARE(::mkfifo(path.constData(), 0666), 0);
    // Login runs on another thread, so a blocked open of the FIFO cannot hang the test itself.
    auto login = std::async(std::launch::async, [] { return Password::login("cantilog"); });
    if (login.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // A writer on the FIFO lets the blocked open return, so that the test can end.
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        login.wait();
        ::close(fd);
        QFAIL("the login waits on a FIFO password store");
    }
    // A FIFO store reads as a read failure, and a password change on it is refused as well.
    QCOMPARE(login.get(), Password::LoginResult::ReadFailure);
    QCOMPARE(Password::change("cantilog", "nuova", "nuova"), Password::ChangeResult::Failure);
}

void TestDurable::readOnlyFolderReadsAndRefusesWrites_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    // A '#' marks a path outside the read-only folder, for a pdf written elsewhere. output is text
    // looked for on stdout when status is 0, or on stderr otherwise.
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
void TestDurable::readOnlyFolderReadsAndRefusesWrites()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, output);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (the test needs root)");
    writeFixtures(disk.path());
    // Made read-only after the fixtures are written, so every file to compare already exists.
    QVERIFY(disk.makeReadOnly());
    const auto before = snapshot(disk.path());
    QTemporaryDir elsewhere;
    for (QString &a : args)
        a.replace(QLatin1Char('#'), elsewhere.path() + QLatin1Char('/'));
    const Ended e = runWithin(inFolder(disk.path(), args), 60000, input);
    QVERIFY(e.finished);
    QVERIFY2(e.status == status, qPrintable(e.err));
    if (status == 0 && !output.isEmpty()) {
        // runWithin keeps only stderr, so a second run through CliRunner captures stdout for the
        // check.
        const CliRunner::Run run = CliRunner::program(inFolder(disk.path(), args), input);
        QVERIFY2(run.out.contains(output), qPrintable(run.out));
    } else if (status != 0) {
        QVERIFY2(e.err.contains(output), qPrintable(e.err));
    }
    QCOMPARE(snapshot(disk.path()), before);
}

void TestDurable::killedWritersLeaveNoTornRecord_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("tries");
    // tries is given per row. An update rewrites one of the four starting records at random; an
    // append adds eight records of one version.
    QTest::newRow("update journal pages") << "journal"
                                          << "update" << 200;
    QTest::newRow("update equipment") << "equipment"
                                      << "update" << 150;
    QTest::newRow("append journal pages") << "journal"
                                          << "append" << 150;
}

// kill -9 at a random moment of an update or an append: afterwards (the next access recovers)
// every counted record is one whole version, and the length stays a whole number of records.
void TestDurable::killedWritersLeaveNoTornRecord()
{
    QFETCH(QString, archive);
    QFETCH(QString, command);
    QFETCH(int, tries);
    TestFolder folder;
    const RecordLayout &layout = *Fixtures::layoutNamed(archive);
    const QString path = folder.file(archive == QLatin1String("journal") ? "Ponte.cnt" : "Attrezzature.pro");
    const QStringList target =
        archive == QLatin1String("journal") ? QStringList{"journal", "Ponte"} : QStringList{"equipment"};
    {
        ArchiveFile file(path, layout.recordSize());
        QVERIFY(file.open());
        // Four records of version 'A' are written and synced. Every later count must keep at least
        // these four.
        for (int i = 0; i < 4; ++i)
            QVERIFY(file.append(versionRecord(layout, 'A')) > 0);
        QVERIFY(file.sync());
    }
    // A fixed seed makes the random targets and sleep times repeat from run to run.
    QRandomGenerator random(20240601);
    // Half the kills land at a random moment; the other half at each step of the write in turn
    // (strace kills the writer on entering its Nth write, sync or removal), since a random
    // moment seldom falls inside the write itself.
    const QString strace = QStandardPaths::findExecutable("strace");
    const int steps = command == QLatin1String("update") ? 7 : 10;
    int stepKills = 0;
    const auto start = [&](QProcess &p, int t, int step = 0) {
        const char version = char('A' + t % 26);
        QStringList args = QStringList{"--folder", folder.path(), command} + target;
        QByteArray input;
        if (command == QLatin1String("update")) {
            // The update target is a record from 1 to 4, drawn at random.
            args << QString::number(1 + random.bounded(4));
            input = QJsonDocument(versionObject(layout, version)).toJson();
        } else {
            input = "[";
            for (int i = 0; i < 8; ++i)
                input += QByteArray(i ? "," : "") + QJsonDocument(versionObject(layout, version)).toJson();
            input += "]";
        }
        // With a step, the program runs under strace, which sends SIGKILL on the step-th call
        // among pwrite64, fdatasync, fsync, unlink and ftruncate. Its own trace output goes to
        // /dev/null.
        if (step > 0)
            p.start(strace,
                    QStringList{"-o", "/dev/null", "-e", "trace=pwrite64,fdatasync,fsync,unlink,ftruncate", "-e",
                                QStringLiteral("inject=pwrite64,fdatasync,fsync,unlink,ftruncate:signal=KILL:"
                                               "when=%1")
                                    .arg(step),
                                CliRunner::programPath()} +
                        args);
        else
            p.start(CliRunner::programPath(), args);
        p.write(input);
        p.closeWriteChannel();
        return p.waitForStarted();
    };
    // The length of an uninterrupted run: the kills land anywhere in it.
    QElapsedTimer timer;
    timer.start();
    // Three uninterrupted runs time a whole write, and each must succeed.
    for (int i = 0; i < 3; ++i) {
        QProcess p;
        QVERIFY(start(p, i));
        QVERIFY(p.waitForFinished() && p.exitCode() == 0);
    }
    // The average run time in microseconds is total nanoseconds divided by 3 runs and by 1000,
    // with a floor of 5000. For example, three runs in 60 ms give 20000.
    const qint64 runMicros = qMax<qint64>(5000, timer.nsecsElapsed() / 3000);
    int killed = 0, interrupted = 0, tornRecords = 0;
    for (int t = 0; t < tries; ++t) {
        QProcess p;
        // Odd tries use strace when it is installed, and their step cycles through 1 + (t / 2) %
        // steps. For update, t = 1 gives step 1, t = 3 gives 2, and t = 15 wraps back to 1. Other
        // tries kill at a random moment.
        if (t % 2 && !strace.isEmpty()) {
            QVERIFY(start(p, t, 1 + (t / 2) % steps));
            p.waitForFinished();
            if (p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0) // strace ends as its writer did
                ++stepKills;
        } else {
            QVERIFY(start(p, t));
            // The sleep lies between a third of a run and 110% of it, so some kills come after the
            // run has ended and are not counted.
            QThread::usleep(random.bounded(runMicros / 3, runMicros * 11 / 10));
            if (p.state() != QProcess::NotRunning) {
                ::kill(pid_t(p.processId()), SIGKILL);
                ++killed;
            }
            p.waitForFinished();
        }
        // What the killed writer left: a rollback file, or a fragment after the last record.
        if (RecordRollback::pending(path) || QFileInfo(path).size() % layout.recordSize() != 0)
            ++interrupted;
        // Any access after the kill must succeed, and the records are only counted once it has
        // run.
        const CliRunner::Run dump = CliRunner::program(QStringList{"--folder", folder.path(), "dump"} + target);
        QCOMPARE(dump.status, 0);
        qint64 torn = 0;
        QVERIFY(wholeRecords(path, layout, &torn) >= 4);
        tornRecords += int(torn);
    }
    // Interrupted writes and kill counts only go to the log; the test fails only on a torn record.
    qInfo("%d tries: %d killed at a random moment, %d at a step of the write; %d left an interrupted write, %d "
          "torn records",
          tries, killed, stepKills, interrupted, tornRecords);
    QCOMPARE(tornRecords, 0);
    // A last whole run cuts the fragment a killed append may leave; then nothing is amiss.
    QProcess last;
    QVERIFY(start(last, 0));
    QVERIFY(last.waitForFinished() && last.exitCode() == 0);
    // After a final whole run, check-archive must exit 0.
    const CliRunner::Run check = CliRunner::program(QStringList{"--folder", folder.path(), "check-archive"} + target);
    QVERIFY2(check.status == 0, qPrintable(check.out));
}

// A reader scanning or reading a record while another process rewrites it sees either version.
void TestDurable::readersNeverSeeAHalfWrittenRecord()
{
    TestFolder folder;
    const RecordLayout &layout = Layouts::journal();
    const QString path = folder.file("Ponte.cnt");
    {
        ArchiveFile file(path, layout.recordSize());
        QVERIFY(file.open());
        // Two records of version 'A' are written; record 2 is the one the loop keeps rewriting.
        QVERIFY(file.append(versionRecord(layout, 'A')) > 0 && file.append(versionRecord(layout, 'A')) > 0);
        QVERIFY(file.sync());
    }
    // A shell loop of updates alternating two versions of record 2.
    const QString a = QString::fromUtf8(QJsonDocument(versionObject(layout, 'B')).toJson(QJsonDocument::Compact));
    const QString b = QString::fromUtf8(QJsonDocument(versionObject(layout, 'C')).toJson(QJsonDocument::Compact));
    QTemporaryDir scripts;
    // Two JSON files, versions B and C, which the loop feeds in turn as stdin to update record 2.
    for (const auto &[name, text] : {std::pair{"a.json", a}, std::pair{"b.json", b}}) {
        QFile f(scripts.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QProcess writer;
    // The loop exits with status 1 on the first failed update, so a writer that has stopped
    // running at the end means an update failed.
    writer.start("bash",
                 {"-c",
                  QStringLiteral("while :; do for v in a b; do \"%1\" --folder \"%2\" update journal "
                                 "Ponte 2 < \"%3/$v.json\" >/dev/null || exit 1; done; done")
                      .arg(CliRunner::programPath(), folder.path(), scripts.path())});
    QVERIFY(writer.waitForStarted());
    int reads = 0, tornReads = 0;
    QElapsedTimer timer;
    timer.start();
    // For 4 s, each pass opens the archive afresh, reads record 2 and scans both records: three
    // record checks per pass.
    while (timer.elapsed() < 4000) {
        ArchiveFile file(path, layout.recordSize());
        QVERIFY(file.open());
        QByteArray record;
        QVERIFY(file.read(2, &record));
        tornReads += isWhole(layout, record.constData()) ? 0 : 1;
        QVERIFY(file.scan([&](qint64, const char *bytes) {
            tornReads += isWhole(layout, bytes) ? 0 : 1;
            return true;
        }));
        reads += 3;
    }
    QVERIFY2(writer.state() == QProcess::Running, "the updates failed");
    writer.kill();
    writer.waitForFinished();
    qInfo("%d record reads during updates, %d torn", reads, tornReads);
    // At least 128 checks, which is 43 passes of three, are required so that the reads span many
    // updates.
    QVERIFY(reads >= 128);
    QCOMPARE(tornReads, 0);
}

void TestDurable::rollbackOfADeadWriterIsApplied_data()
{
    QTest::addColumn<int>("newBlocks"); // how many leading 512-byte blocks of the new version hit the disk
    QTest::addColumn<bool>("completeRollback");
    QTest::addColumn<char>("expected");
    // With newBlocks 0 the torn record equals the old one. The 'B' row needs 100 blocks to cover
    // the whole record.
    QTest::newRow("torn: restored") << 3 << true << 'A';
    QTest::newRow("written whole: kept") << 100 << true << 'B';
    QTest::newRow("rollback itself incomplete: untouched") << 0 << false << 'A';
}

// A writer that died between its rollback file and its sync: the next access of any kind
// restores the old version of a torn record and removes the file.
void TestDurable::rollbackOfADeadWriterIsApplied()
{
    QFETCH(int, newBlocks);
    QFETCH(bool, completeRollback);
    QFETCH(char, expected);
    TestFolder folder;
    const RecordLayout &layout = Layouts::journal();
    const QString path = folder.file("Ponte.cnt");
    const QByteArray oldRecord = versionRecord(layout, 'A'), newRecord = versionRecord(layout, 'B');
    {
        ArchiveFile file(path, layout.recordSize());
        QVERIFY(file.open());
        QVERIFY(file.append(oldRecord) > 0 && file.append(oldRecord) > 0 && file.sync());
    }
    const CliRunner::Run first = CliRunner::program({"--folder", folder.path(), "update", "journal", "Ponte", "2"},
                                                    QJsonDocument(versionObject(layout, 'B')).toJson());
    // A real update runs first and must leave no rollback pending, which shows that a clean run
    // cleans up after itself.
    QCOMPARE(first.status, 0);
    QVERIFY(!RecordRollback::pending(path));
    // Rebuild the state of the crash: old bytes back, then part of the new bytes, and the
    // rollback file the writer had synced.
    QByteArray content = Fixtures::readFile(path);
    const qint64 offset = layout.recordSize();
    QByteArray torn = oldRecord;
    // Byte i takes the new version when its 512-byte block, counted from the record's first block,
    // is among the first newBlocks. With newBlocks 3, the new bytes run to the end of block
    // offset/512 + 2.
    for (qint64 i = 0; i < torn.size(); ++i)
        if ((offset + i) / 512 < offset / 512 + newBlocks)
            torn[i] = newRecord[i];
    content.replace(offset, layout.recordSize(), torn);
    folder.write("Ponte.cnt", content);
    const QByteArray prepared = [&] {
        // The header is 24 bytes: an 8-byte tag, the record offset as a little-endian 64-bit value
        // at byte 8, and the record size as a little-endian 32-bit value at byte 16, followed by
        // four zero bytes. After it come the old record, the new record, and a SHA-256 of
        // everything before.
        QByteArray header(24, '\0');
        std::memcpy(header.data(), "CNTLRB01", 8);
        qToLittleEndian<quint64>(quint64(offset), header.data() + 8);
        qToLittleEndian<quint32>(quint32(layout.recordSize()), header.data() + 16);
        QByteArray body = header + oldRecord + newRecord;
        return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    }();
    // The incomplete case keeps only the first half, so its checksum cannot match. Even so, the
    // access below must remove it and leave the torn record as it is.
    folder.write("Ponte.cnt.rollback", completeRollback ? prepared : prepared.left(prepared.size() / 2));
    // A plain dump is the next access, and the check after it shows that a read alone applies or
    // discards the rollback.
    const CliRunner::Run dump = CliRunner::program({"--folder", folder.path(), "dump", "journal", "Ponte"});
    QCOMPARE(dump.status, 0);
    QVERIFY(!RecordRollback::pending(path));
    const QByteArray after = Fixtures::readFile(path).mid(offset, layout.recordSize());
    if (completeRollback)
        QCOMPARE(after, expected == 'A' ? oldRecord : newRecord);
    else
        QCOMPARE(after, torn); // no rollback was synced: the archive was never touched by that writer
}

// A missing archive is created with the permissions of any new file (0666 less the umask).
void TestDurable::createdArchiveHasTheUsualPermissions()
{
    TestFolder folder;
    // The umask can only be read by setting it, so it is set to 022 and the old value is put
    // straight back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ArchiveFile file(folder.file("Attrezzature.pro"), Layouts::equipment().recordSize());
    QVERIFY(file.open());
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(folder.file("Attrezzature.pro")).constData(), &st), 0);
    // Only the permission bits are compared. With a umask of 022 the expected mode is 0666 & ~022
    // = 0644.
    QCOMPARE(int(st.st_mode & 07777), int(0666 & ~mask));
}

QTEST_GUILESS_MAIN(TestDurable)
#include "test_durable.moc"

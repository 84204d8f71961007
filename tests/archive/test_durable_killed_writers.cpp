// No torn record when a writer of the command line is killed at any moment of an update or append.
#include "CliRunner.h"
#include "DurableFixtures.h"
#include "Fixtures.h"
#include "TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "archive/RecordRollback.h"
#include "foundation/ProgramFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Fixtures::versionObject;
using Fixtures::versionRecord;
using Fixtures::wholeRecords;

} // namespace

class TestDurableKilledWriters : public QObject {
    Q_OBJECT

private slots:
    void killedWritersLeaveNoTornRecord_data();
    void killedWritersLeaveNoTornRecord();
};

void TestDurableKilledWriters::killedWritersLeaveNoTornRecord_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("tries");
    QTest::newRow("update journal pages") << "journal"
                                          << "update" << 200;
    QTest::newRow("update equipment") << "equipment"
                                      << "update" << 150;
    QTest::newRow("append journal pages") << "journal"
                                          << "append" << 150;
}

// kill -9 at a random moment of an update or an append: afterwards (the next access recovers)
// every counted record is one whole version, and the length stays a whole number of records.
void TestDurableKilledWriters::killedWritersLeaveNoTornRecord()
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
        for (int i = 0; i < 4; ++i)
            QVERIFY(file.append(versionRecord(layout, 'A')) > 0);
        QVERIFY(file.sync());
    }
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
            args << QString::number(1 + random.bounded(4));
            input = QJsonDocument(versionObject(layout, version)).toJson();
        } else {
            input = "[";
            for (int i = 0; i < 8; ++i)
                input += QByteArray(i ? "," : "") + QJsonDocument(versionObject(layout, version)).toJson();
            input += "]";
        }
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
    for (int i = 0; i < 3; ++i) {
        QProcess p;
        QVERIFY(start(p, i));
        QVERIFY(p.waitForFinished() && p.exitCode() == 0);
    }
    const qint64 runMicros = qMax<qint64>(5000, timer.nsecsElapsed() / 3000);
    int killed = 0, interrupted = 0, tornRecords = 0;
    for (int t = 0; t < tries; ++t) {
        QProcess p;
        if (t % 2 && !strace.isEmpty()) {
            QVERIFY(start(p, t, 1 + (t / 2) % steps));
            p.waitForFinished();
            if (p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0) // strace ends as its writer did
                ++stepKills;
        } else {
            QVERIFY(start(p, t));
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
        const CliRunner::Run dump = CliRunner::program(QStringList{"--folder", folder.path(), "dump"} + target);
        QCOMPARE(dump.status, 0);
        qint64 torn = 0;
        QVERIFY(wholeRecords(path, layout, &torn) >= 4);
        tornRecords += int(torn);
    }
    qInfo("%d tries: %d killed at a random moment, %d at a step of the write; %d left an interrupted write, %d "
          "torn records",
          tries, killed, stepKills, interrupted, tornRecords);
    QCOMPARE(tornRecords, 0);
    // A last whole run cuts the fragment a killed append may leave; then nothing is amiss.
    QProcess last;
    QVERIFY(start(last, 0));
    QVERIFY(last.waitForFinished() && last.exitCode() == 0);
    const CliRunner::Run check = CliRunner::program(QStringList{"--folder", folder.path(), "check-archive"} + target);
    QVERIFY2(check.status == 0, qPrintable(check.out));
}

QTEST_MAIN(TestDurableKilledWriters)
#include "test_durable_killed_writers.moc"

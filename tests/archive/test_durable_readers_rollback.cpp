// No torn record seen or left: readers beside a writer see either version, and the rollback of a
// writer that died before its sync is applied by the next access.
#include "CliRunner.h"
#include "DurableFixtures.h"
#include "Fixtures.h"
#include "TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "archive/RecordRollback.h"
#include "foundation/ProgramFolder.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Fixtures::isWhole;
using Fixtures::versionObject;
using Fixtures::versionRecord;

} // namespace

class TestDurableReadersRollback : public QObject {
    Q_OBJECT

private slots:
    void readersNeverSeeAHalfWrittenRecord();
    void rollbackOfADeadWriterIsApplied_data();
    void rollbackOfADeadWriterIsApplied();
};

// A reader scanning or reading a record while another process rewrites it sees either version.
void TestDurableReadersRollback::readersNeverSeeAHalfWrittenRecord()
{
    TestFolder folder;
    const RecordLayout &layout = Layouts::journal();
    const QString path = folder.file("Ponte.cnt");
    {
        ArchiveFile file(path, layout.recordSize());
        QVERIFY(file.open());
        QVERIFY(file.append(versionRecord(layout, 'A')) > 0 && file.append(versionRecord(layout, 'A')) > 0);
        QVERIFY(file.sync());
    }
    // A shell loop of updates alternating two versions of record 2.
    const QString a = QString::fromUtf8(QJsonDocument(versionObject(layout, 'B')).toJson(QJsonDocument::Compact));
    const QString b = QString::fromUtf8(QJsonDocument(versionObject(layout, 'C')).toJson(QJsonDocument::Compact));
    QTemporaryDir scripts;
    for (const auto &[name, text] : {std::pair{"a.json", a}, std::pair{"b.json", b}}) {
        QFile f(scripts.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QProcess writer;
    writer.start("bash",
                 {"-c",
                  QStringLiteral("while :; do for v in a b; do \"%1\" --folder \"%2\" update journal "
                                 "Ponte 2 < \"%3/$v.json\" >/dev/null || exit 1; done; done")
                      .arg(CliRunner::programPath(), folder.path(), scripts.path())});
    QVERIFY(writer.waitForStarted());
    int reads = 0, tornReads = 0;
    QElapsedTimer timer;
    timer.start();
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
    QVERIFY(reads >= 128);
    QCOMPARE(tornReads, 0);
}

void TestDurableReadersRollback::rollbackOfADeadWriterIsApplied_data()
{
    QTest::addColumn<int>("newBlocks"); // how many leading 512-byte blocks of the new version hit the disk
    QTest::addColumn<bool>("completeRollback");
    QTest::addColumn<char>("expected");
    QTest::newRow("torn: restored") << 3 << true << 'A';
    QTest::newRow("written whole: kept") << 100 << true << 'B';
    QTest::newRow("rollback itself incomplete: untouched") << 0 << false << 'A';
}

// A writer that died between its rollback file and its sync: the next access of any kind
// restores the old version of a torn record and removes the file.
void TestDurableReadersRollback::rollbackOfADeadWriterIsApplied()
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
    QCOMPARE(first.status, 0);
    QVERIFY(!RecordRollback::pending(path));
    // Rebuild the state of the crash: old bytes back, then part of the new bytes, and the
    // rollback file the writer had synced.
    QByteArray content = Fixtures::readFile(path);
    const qint64 offset = layout.recordSize();
    QByteArray torn = oldRecord;
    for (qint64 i = 0; i < torn.size(); ++i)
        if ((offset + i) / 512 < offset / 512 + newBlocks)
            torn[i] = newRecord[i];
    content.replace(offset, layout.recordSize(), torn);
    folder.write("Ponte.cnt", content);
    const QByteArray prepared = [&] {
        QByteArray header(24, '\0');
        std::memcpy(header.data(), "CNTLRB01", 8);
        qToLittleEndian<quint64>(quint64(offset), header.data() + 8);
        qToLittleEndian<quint32>(quint32(layout.recordSize()), header.data() + 16);
        QByteArray body = header + oldRecord + newRecord;
        return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    }();
    folder.write("Ponte.cnt.rollback", completeRollback ? prepared : prepared.left(prepared.size() / 2));
    const CliRunner::Run dump = CliRunner::program({"--folder", folder.path(), "dump", "journal", "Ponte"});
    QCOMPARE(dump.status, 0);
    QVERIFY(!RecordRollback::pending(path));
    const QByteArray after = Fixtures::readFile(path).mid(offset, layout.recordSize());
    if (completeRollback)
        QCOMPARE(after, expected == 'A' ? oldRecord : newRecord);
    else
        QCOMPARE(after, torn); // no rollback was synced: the archive was never touched by that writer
}

QTEST_MAIN(TestDurableReadersRollback)
#include "test_durable_readers_rollback.moc"

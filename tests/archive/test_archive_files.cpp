// The archive files and the folder they live in: opened or created, never recreated when
// unreadable, appended, overwritten and scanned record by record; where the program folder is and
// what an installed one starts with.
#include "Fixtures.h"
#include "TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Record.h"
#include "foundation/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

using Fixtures::recordWith;

// An installation prefix (usr/bin beside usr/share/cantilog with its password store), a bin/
// folder of another prefix without one, and a folder holding a copy run from its own folder.
struct InstallTree {
    // Every path the tree hands out is built under this folder through at().
    TestFolder root;
    InstallTree()
    {
        QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
        QDir(root.path()).mkpath(QStringLiteral("usr/share/cantilog"));
        QDir(root.path()).mkpath(QStringLiteral("opt/bin"));
        QDir(root.path()).mkpath(QStringLiteral("chiavetta"));
        // These are the two starter files an installed folder should receive.
        // installedFolderStartsWithTheStarterFiles later compares the copies byte for byte with
        // these contents.
        root.write(QStringLiteral("usr/share/cantilog/unins000.dll"), "[Accesso]\nValore=00\n");
        root.write(QStringLiteral("usr/share/cantilog/Guida.pdf"), "%PDF guida");
    }
    // An empty relative path maps to an empty QString, not to the root, so a data row with no
    // option or variable passes "not given" to ProgramFolder::locate. For example, at("") is
    // QString(), while at("casa") is root.file("casa").
    QString at(const QString &relative) const { return relative.isEmpty() ? QString() : root.file(relative); }
};

} // namespace

class TestArchiveFiles : public QObject {
    Q_OBJECT

private slots:
    void programFolderLocation_data();
    void programFolderLocation();
    void installedFolderStartsWithTheStarterFiles();
    void openRuleCreatesOnlyMissingFiles();
    void existingUnreadableArchiveIsNeverRecreated();
    void appendAfterIncompleteRecordStaysAligned();
    void overwriteChangesOneRecordOnly();
    void scanVisitsEveryWholeRecord();
};

// A name that does not exist is created empty on open, so count is 0, and it is still on disk
// after close. An existing file is opened as it is, and its count is its size divided by the
// record size: 6896 bytes over 3448 give 2.
void TestArchiveFiles::openRuleCreatesOnlyMissingFiles()
{
    TestFolder folder;
    ArchiveFile missing(folder.file("Nuovo.cnt"), 12179);
    QVERIFY(missing.open());
    qint64 n = -1;
    QVERIFY(missing.count(&n));
    QCOMPARE(n, 0);
    missing.close();
    // This is checked after close, so the creation must last beyond the handle that made it.
    QVERIFY(QFile::exists(folder.file("Nuovo.cnt")));

    folder.write("Pieno.pro", QByteArray(3448 * 2, 'a'));
    ArchiveFile existing(folder.file("Pieno.pro"), 3448);
    QVERIFY(existing.open());
    QVERIFY(existing.count(&n));
    QCOMPARE(n, 2);
}

void TestArchiveFiles::existingUnreadableArchiveIsNeverRecreated()
{
    // A name that exists but cannot be opened for writing (here a folder, which even root cannot
    // open so) is a failure: the open rule never replaces what is there.
    TestFolder folder;
    // The folder gets a child inside it. An open that deleted and remade the name would lose
    // dentro, and the last check looks for dentro.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Dipendenti.pro")));
    QDir(folder.file("Dipendenti.pro")).mkdir(QStringLiteral("dentro"));
    ArchiveFile file(Archives::workersPath(), 4043);
    QVERIFY(!file.open());
    QVERIFY(QFileInfo(folder.file("Dipendenti.pro")).isDir());
    QVERIFY(QFileInfo::exists(folder.file("Dipendenti.pro/dentro")));
}

// The file holds one whole record plus 100 stray bytes, so the append has a trailing fragment to
// deal with.
void TestArchiveFiles::appendAfterIncompleteRecordStaysAligned()
{
    TestFolder folder;
    const int R = Layouts::equipment().recordSize();
    folder.write("Attrezzature.pro", QByteArray(R, 'a') + QByteArray(100, 'b')); // a torn write
    ArchiveFile file(Archives::equipmentPath(), R);
    QVERIFY(file.open());
    const QByteArray record = recordWith(Layouts::equipment(), 0, QStringLiteral("NUOVO"));
    // Position 2 and a final size of exactly 2*R show that the append started at offset R. It
    // replaced the 100 stray bytes rather than following them at R+100.
    QCOMPARE(file.append(record), 2);
    file.close();
    const QByteArray all = folder.read("Attrezzature.pro");
    QCOMPARE(all.size(), 2 * R);
    QCOMPARE(all.mid(R), record);
}

void TestArchiveFiles::overwriteChangesOneRecordOnly()
{
    TestFolder folder;
    const int R = Layouts::journal().recordSize();
    ArchiveFile file(folder.file("J.cnt"), R);
    QVERIFY(file.open());
    // Positions are 1-based: the i-th append returns i, so nine appends leave records 1 to 9.
    for (int i = 1; i <= 9; ++i)
        QCOMPARE(file.append(recordWith(Layouts::journal(), 0, QString::number(i))), i);
    // Record 7 is overwritten in place. The count stays 9 and record 8 keeps "8", so the write
    // touched one record's span only.
    QVERIFY(Fixtures::rewrite(file, 7, recordWith(Layouts::journal(), 0, QStringLiteral("sette"))));
    qint64 n = 0;
    QVERIFY(file.count(&n));
    QCOMPARE(n, 9);
    QByteArray bytes;
    QVERIFY(file.read(7, &bytes));
    QCOMPARE(Record::decodeField(Layouts::journal(), bytes.constData(), 0), QStringLiteral("sette"));
    QVERIFY(file.read(8, &bytes));
    QCOMPARE(Record::decodeField(Layouts::journal(), bytes.constData(), 0), QStringLiteral("8"));
    // Position 10 is one past the last of nine records, so the read must fail.
    QVERIFY(!file.read(10, &bytes));
    QVERIFY(!file.isOpen()); // a failure leaves nothing open
}

void TestArchiveFiles::scanVisitsEveryWholeRecord()
{
    TestFolder folder;
    const int R = Layouts::workers().recordSize();
    QByteArray content;
    for (int i = 1; i <= 7; ++i)
        content += recordWith(Layouts::workers(), 0, QString::number(i));
    // Seven whole records are followed by a 10-byte fragment, which the scan must not report as a
    // record.
    folder.write("Dipendenti.pro", content + QByteArray(10, 'z'));
    ArchiveFile file(Archives::workersPath(), R);
    QVERIFY(file.open());
    QStringList seen;
    // Blocks of 3 cover the seven records as 3+3+1. The callback returns true on each record and
    // receives the 1-based position with the record's bytes.
    QVERIFY(file.scan(
        [&](qint64 p, const char *rec) {
            seen << QString::number(p) + QLatin1Char(':') + Record::decodeField(Layouts::workers(), rec, 0);
            return true;
        },
        3)); // blocks of 3 records: the last block is partial
    QCOMPARE(seen, QStringList({"1:1", "2:2", "3:3", "4:4", "5:5", "6:6", "7:7"}));
}

// An empty option or environment cell means "not given". The rows set the order: --folder comes
// first, then the variable, then home plus the subfolder. The last two apply only to an
// installation (usr/bin with share beside it). A copy in its own folder, or a bin/ without share,
// uses the executable's folder and ignores the variable.
void TestArchiveFiles::programFolderLocation_data()
{
    QTest::addColumn<QString>("executableDir");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("installed");
    QTest::newRow("own folder") << QStringLiteral("chiavetta") << QStringLiteral("") << QStringLiteral("")
                                << QStringLiteral("chiavetta") << false;
    QTest::newRow("own folder, --folder") << QStringLiteral("chiavetta") << QStringLiteral("dati") << QStringLiteral("")
                                          << QStringLiteral("dati") << false;
    QTest::newRow("own folder ignores the variable") << QStringLiteral("chiavetta") << QStringLiteral("")
                                                     << QStringLiteral("rete") << QStringLiteral("chiavetta") << false;
    QTest::newRow("bin/ without an installation") << QStringLiteral("opt/bin") << QStringLiteral("")
                                                  << QStringLiteral("rete") << QStringLiteral("opt/bin") << false;
    QTest::newRow("installed: home") << QStringLiteral("usr/bin") << QStringLiteral("") << QStringLiteral("")
                                     << QStringLiteral("casa/Cantilog") << true;
    QTest::newRow("installed: variable") << QStringLiteral("usr/bin") << QStringLiteral("") << QStringLiteral("rete")
                                         << QStringLiteral("rete") << true;
    QTest::newRow("installed: --folder first") << QStringLiteral("usr/bin") << QStringLiteral("dati")
                                               << QStringLiteral("rete") << QStringLiteral("dati") << true;
}

void TestArchiveFiles::programFolderLocation()
{
    QFETCH(QString, executableDir);
    QFETCH(QString, option);
    QFETCH(QString, environment);
    QFETCH(QString, expected);
    QFETCH(bool, installed);
    // Each data row builds a fresh tree, so rows do not see one another's folders.
    const InstallTree tree;
    const ProgramFolder::Location location = ProgramFolder::locate(
        tree.at(executableDir), tree.at(option), tree.at(environment), tree.at(QStringLiteral("casa")));
    QCOMPARE(QDir::cleanPath(location.folder), QDir::cleanPath(tree.at(expected)));
    // starterFiles is the share folder with a trailing slash when the location is installed, and
    // an empty string otherwise.
    QCOMPARE(location.starterFiles, installed ? tree.at(QStringLiteral("usr/share/cantilog/")) : QString());
}

// The checks run in order: prepare on an installed location makes the folder under home, copies
// the starter files and makes the attachments folder. A second prepare only adds what is missing.
// A location run from its own folder creates nothing. A folder under a plain file fails.
void TestArchiveFiles::installedFolderStartsWithTheStarterFiles()
{
    const InstallTree tree;
    const QString bin = tree.at(QStringLiteral("usr/bin"));
    const QString home = tree.at(QStringLiteral("casa"));
    ProgramFolder::Location location = ProgramFolder::locate(bin, QString(), QString(), home);
    QVERIFY(ProgramFolder::prepare(location));
    // ProgramFolder::path() ends with a separator, as the expected value shows.
    QCOMPARE(ProgramFolder::path(), home + QStringLiteral("/Cantilog/"));
    QCOMPARE(tree.root.read(QStringLiteral("casa/Cantilog/unins000.dll")), QByteArray("[Accesso]\nValore=00\n"));
    QCOMPARE(tree.root.read(QStringLiteral("casa/Cantilog/Guida.pdf")), QByteArray("%PDF guida"));
    QVERIFY(QFileInfo(ProgramFolder::attachmentsFolder()).isDir());
    // The help opens the installed guide, not the copy an older version left in the folder.
    tree.root.write(QStringLiteral("casa/Cantilog/Guida.pdf"), "%PDF guida vecchia");
    QCOMPARE(ProgramFolder::guide(), tree.at(QStringLiteral("usr/share/cantilog/Guida.pdf")));

    // A folder in use keeps its own files: only what it lacks is added.
    tree.root.write(QStringLiteral("casa/Cantilog/unins000.dll"), "[Accesso]\nValore=4A4B\n");
    // Changing the store and removing the guide sets up the second prepare: it must restore the
    // guide and keep the changed store.
    QFile::remove(tree.at(QStringLiteral("casa/Cantilog/Guida.pdf")));
    QVERIFY(ProgramFolder::prepare(location));
    QCOMPARE(tree.root.read(QStringLiteral("casa/Cantilog/unins000.dll")), QByteArray("[Accesso]\nValore=4A4B\n"));
    QCOMPARE(tree.root.read(QStringLiteral("casa/Cantilog/Guida.pdf")), QByteArray("%PDF guida"));

    // A copy run from its own folder creates nothing.
    location =
        ProgramFolder::locate(tree.at(QStringLiteral("chiavetta")), tree.at(QStringLiteral("nuova")), QString(), home);
    QVERIFY(ProgramFolder::prepare(location));
    QVERIFY(!QFileInfo::exists(tree.at(QStringLiteral("nuova"))));
    QCOMPARE(ProgramFolder::guide(), ProgramFolder::path() + QStringLiteral("Guida.pdf"));

    // A folder that cannot be made is reported.
    tree.root.write(QStringLiteral("file"), "x");
    // file/sotto lies under a plain file, so no folder can be made there and prepare returns
    // false.
    location = ProgramFolder::locate(bin, tree.at(QStringLiteral("file/sotto")), QString(), home);
    QVERIFY(!ProgramFolder::prepare(location));
}

QTEST_MAIN(TestArchiveFiles)
#include "test_archive_files.moc"

/*
 * Builds and inspects fixtures for durability tests. Each field of a record repeats one version
 * letter, so a record half written by two writers shows up as mixed letters. versionObject feeds
 * versionRecord, isWhole judges one stored record, and wholeRecords applies it to a whole archive.
 * The file also fills a program folder, snapshots folders and runs the command-line program with a
 * time limit.
 */
#include "DurableFixtures.h"

#include "CliRunner.h"
#include "Fixtures.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "foundation/ProgramFolder.h"
#include "journal/TitlePage.h"
#include "shell/Password.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// The dates that the integrity check reads: a version keeps them readable.
bool isDate(const QString &field)
{
    return field == QLatin1String("Data") || field == QLatin1String("DataSca") || field == QLatin1String("Scadenza");
}

} // namespace

namespace Fixtures {

QJsonObject versionObject(const RecordLayout &layout, char version)
{
    QJsonObject object;
    // Date fields get a fixed readable date. Every other field is the version letter repeated to
    // its capacity: capacity 5 and version 'B' give "BBBBB".
    for (int i = 0; i < layout.fieldCount(); ++i)
        object.insert(layout.fieldName(i),
                      isDate(layout.fieldName(i)) ? QStringLiteral("01/02/2024")
                                                  : QString(layout.field(i).capacity, QLatin1Char(version)));
    return object;
}

QByteArray versionRecord(const RecordLayout &layout, char version)
{
    Record r(layout);
    const QJsonObject object = versionObject(layout, version);
    for (int i = 0; i < layout.fieldCount(); ++i)
        r.setValue(i, object.value(layout.fieldName(i)).toString());
    return r.encode();
}

bool isWhole(const RecordLayout &layout, const char *bytes)
{
    // Null until the first checked character, which then fixes the letter that every later field
    // must repeat. A layout whose fields are all skipped counts as whole.
    QChar letter;
    for (int i = 0; i < layout.fieldCount(); ++i) {
        // Dates and amounts are stored in their own form (an amount of letters as 0,00).
        if (isDate(layout.fieldName(i)) || layout.fieldName(i) == QLatin1String("Euro"))
            continue;
        const QString text = Record::decodeField(layout, bytes, i, /*raw=*/true);
        // Text whose length differs from the field's capacity counts as torn.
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

// Counts every scanned record, torn ones included, and reports the mixed ones through `torn`. It
// returns -1 only when the archive cannot be opened or scanned.
qint64 wholeRecords(const QString &path, const RecordLayout &layout, qint64 *torn)
{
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

void writeFixtures(const QString &folder)
{
    // The folder is set first because the password store and title page calls take no folder path.
    // Names are appended to `folder` directly, so it must end with a separator.
    ProgramFolder::set(folder);
    Fixtures::writeArchive(folder + "Attrezzature.pro", Layouts::equipment(),
                           {{{"Codice", "GRU-01"}, {"Tipologia", "Gru"}}, {{"Codice", "BET-02"}}});
    Fixtures::writeArchive(folder + "Dipendenti.pro", Layouts::workers(), {{{"Cognome", "Rossi"}, {"Nome", "Anna"}}});
    Fixtures::writeArchive(folder + "Ponte.cnt", Layouts::journal(), {{{"Annotazioni", "Getto del solaio"}}});
    QVERIFY(Password::writeStored(QStringLiteral("CANTILOG")));
    QVERIFY(TitlePage::save(QStringList{"Milano", "MI", "1", "Comune", "Edil", "Ponte", "A1", "Bianchi", "Verdi"}));
    // Placeholder contents let a test see whether a writer replaced each file or left it alone.
    for (const char *name : {"Attrezzature.xls", "Personale_Interno.xls", "Cantilog.rtf", "out.pdf"}) {
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("the previous version of ") + name);
    }
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden and system files are kept; an unreadable file maps to empty bytes.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name != QLatin1String(".filler"))
            files.insert(name, Fixtures::readFile(dir.filePath(name)));
    return files;
}

QStringList inFolder(const QString &folder, QStringList args)
{
    // For example, "@out.pdf" on folder "/tmp/f/" becomes "/tmp/f/out.pdf".
    for (QString &a : args)
        a.replace(QLatin1Char('@'), folder);
    return QStringList{"--folder", folder} + args;
}

Ended runWithin(const QStringList &args, int milliseconds, const QByteArray &input)
{
    QProcess p;
    p.start(CliRunner::programPath(), args);
    p.write(input);
    p.closeWriteChannel();
    Ended e;
    e.finished = p.waitForFinished(milliseconds);
    // A timed-out run is killed and reaped so no child outlives the test. In that case finished
    // stays false, status stays -1 and err stays empty.
    if (!e.finished) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    // A crash also gives status -1, but finished is true and the error output is kept.
    e.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.err = QString::fromUtf8(p.readAllStandardError());
    return e;
}

} // namespace Fixtures

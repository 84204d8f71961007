/*
 * Helpers for the seal register tests: fixed journal pages, hashes, direct reads and writes of
 * records in an archive file, and the register file read and replaced line by line. writeBehind
 * changes a record without calling Seals, while saveThroughTheRegister wraps the same write in
 * Seals::beforeSave and Seals::afterSave. pdfText runs the external pdftotext tool.
 */
#include "SealFixtures.h"

#include "archive/ArchiveFile.h"
#include "archive/RecordLayout.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace SealFixtures {

Fixtures::Fields page(const QString &date, const QString &note)
{
    return {{"Numero", "7"},       {"Data", date},         {"Committente", "Comune"}, {"Impresa", "Edil"},
            {"Oggetto", "Scuola"}, {"Direttore", "Rossi"}, {"Annotazioni", note}};
}

QByteArray sha(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

QByteArray storedRecord(const QString &archive, qint64 position)
{
    const int size = Layouts::journal().recordSize();
    // Positions start at 1: with 100-byte records, position 3 is bytes 200 to 299. Past the end of
    // the file the result is short or empty.
    return Fixtures::readFile(archive).mid((position - 1) * size, size);
}

void writeBehind(const QString &archive, qint64 position, const QString &note)
{
    ArchiveFile file(archive, Layouts::journal().recordSize());
    QVERIFY(file.open());
    // No Seals calls, so the register does not learn of the change.
    QVERIFY(Fixtures::rewrite(file, position, Fixtures::record(Layouts::journal(), page("02/03/2026", note))));
}

void saveThroughTheRegister(const QString &archive, qint64 position, const QString &note)
{
    // Read before overwriting, because beforeSave needs the bytes as they stood.
    const QByteArray stored = storedRecord(archive, position);
    const Seals::SaveCheck check = Seals::beforeSave(archive, position, stored);
    const QByteArray bytes = Fixtures::record(Layouts::journal(), page("02/03/2026", note));
    ArchiveFile file(archive, Layouts::journal().recordSize());
    QVERIFY(file.open());
    QVERIFY(Fixtures::rewrite(file, position, bytes));
    // Closed first, so the new record has been written to the file before afterSave updates the
    // register.
    file.close();
    QVERIFY(Seals::afterSave(archive, position, check, bytes));
}

QList<QByteArray> registerLines(const QString &archive)
{
    QList<QByteArray> lines = Fixtures::readFile(SealRegister::pathFor(archive)).split('\n');
    // Drops empty pieces, including the one after the final newline.
    lines.removeAll(QByteArray());
    return lines;
}

void writeLines(const QString &archive, const QList<QByteArray> &lines)
{
    QFile f(SealRegister::pathFor(archive));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Ends with the newline that registerLines drops when it reads the file back.
    f.write(lines.join('\n') + '\n');
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // "-" sends the text to standard output; -layout keeps the columns where the page puts them.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A tool that is missing, takes over 30 seconds or exits with an error gives an empty string.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace SealFixtures

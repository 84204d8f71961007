/*
 * Writes records the way the editors' Save does, opening a fresh ArchiveFile on each call. update
 * checks a 1-based position against the archive's current count, then rewrites that one record in
 * place through ArchiveFile::modify. append encodes and appends each record, then issues a single
 * sync at the end.
 */
#include "archive/RecordStore.h"

#include "archive/ArchiveFile.h"

namespace RecordStore {

Outcome update(const QString &archivePath, const RecordLayout &layout, qint64 position, const Change &change)
{
    ArchiveFile file(archivePath, layout.recordSize());
    qint64 count = 0;
    // A count that cannot be read is reported like a failed open.
    if (!file.open() || !file.count(&count))
        return Outcome::AccessFailed;
    if (position < 1 || position > count)
        return Outcome::PastEnd;
    const bool ok = file.modify(position, [&](const QByteArray &stored) {
        Record record = Record::decode(layout, stored.constData(), /*raw=*/true);
        change(record);
        return record.encodeKeeping(stored);
    });
    return ok ? Outcome::Done : Outcome::AccessFailed;
}

QString pastEndMessage(qint64 position)
{
    return QStringLiteral("Attenzione: l'archivio non contiene nessuna scheda in posizione %1.").arg(position);
}

Outcome append(const QString &archivePath, const QList<Record> &records, QList<qint64> *positions)
{
    if (records.isEmpty())
        return Outcome::Done;
    // The first record's layout sets the record size the file is opened with.
    ArchiveFile file(archivePath, records.first().layout().recordSize());
    if (!file.open())
        return Outcome::AccessFailed;
    for (const Record &record : records) {
        const qint64 position = file.append(record.encode());
        // Position 0 marks a failed append. If the sync then fails as well, the positions already
        // reported are cleared, since those records are not known to be on disk.
        if (position == 0) {
            // The records appended before the failure are kept, on disk.
            if (!file.sync())
                positions->clear();
            return Outcome::AccessFailed;
        }
        positions->append(position);
    }
    if (file.sync())
        return Outcome::Done;
    // Positions are reported only when the final sync succeeded.
    positions->clear();
    return Outcome::AccessFailed;
}

} // namespace RecordStore

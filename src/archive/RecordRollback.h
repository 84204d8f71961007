#pragma once

#include <QByteArray>
#include <QString>

// Makes the rewrite of one stored record atomic across a crash or a power cut.
//
// Before a record is overwritten in place, a small file beside the archive (its name followed
// by ".rollback") receives a mark, the record's offset, its old bytes, its new bytes and a
// SHA-256 of all that; it is synced, and its folder entry too, before the archive is touched.
// After the archive is synced the mark is wiped; the file stays for the next rewrite. Whoever opens the archive next for writing (any copy
// of this program) and finds the file restores the old bytes when the record on disk is a mix
// of the old and the new ones block by block, which only a write cut short leaves; a record
// equal to either version, or rewritten since by a copy that does not know this file, stays.
// A rollback file that is itself incomplete (the crash came before it was synced) means the
// archive was never touched: its mark is wiped. The archive keeps its format, so a copy of the
// program that ignores the file still reads whole records of the right size.
//
// Writers of a record hold an exclusive fcntl lock on kMutexOffset of the archive while they
// use the rollback file, so at most one rollback is pending per archive, and a rollback file
// found while holding that lock belongs to a writer that died.
namespace RecordRollback {

// A byte far beyond any archive's end: its lock is the writers' mutex.
inline constexpr qint64 kMutexOffset = qint64(1) << 62;

QString pathFor(const QString &archivePath);
// Whether the rollback file holds a rewrite not yet finished (or cut short).
bool pending(const QString &archivePath);

// Writes and syncs the rollback file for overwriting `oldBytes` with `newBytes` at `offset`.
bool prepare(const QString &archivePath, qint64 offset, const QByteArray &oldBytes, const QByteArray &newBytes);
// Wipes the rollback file's mark once the archive holds the new bytes on disk.
void finish(const QString &archivePath);
// Applies a rollback file left by a writer that died, on the archive open for writing as
// `fd`; the caller holds the writers' mutex. True when the archive is sound afterwards.
bool recover(const QString &archivePath, int fd);

} // namespace RecordRollback

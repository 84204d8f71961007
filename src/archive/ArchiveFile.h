#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// One archive of fixed-size records, opened and closed around each operation.
// Every member returns false (or 0) on failure, and the file is then closed; the cause is
// noted for FileFailure (a full disk is told apart).
//
// Between copies of the program (fcntl locks, which NFS and Samba carry to the server): a scan
// holds a shared lock on the whole file, a read a shared lock on its record, a rewrite an
// exclusive lock on its record, an append an exclusive lock on the whole file. A rewrite is
// atomic across a crash (RecordRollback) and on disk when write() returns; appends are on disk
// once sync() returns.
class ArchiveFile {
public:
    ArchiveFile(const QString &path, int recordSize);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile &) = delete;
    ArchiveFile &operator=(const ArchiveFile &) = delete;

    // Opens the existing file for reading and writing, or for reading only where writing is
    // refused (a read-only folder or medium); creates it empty only when it does not exist.
    // An existing file that cannot be opened, or that is not a regular file, is a failure,
    // never re-created; nothing here waits on a FIFO or a device.
    bool open();
    // Opens the existing file for reading only; never creates, never writes (not even to
    // restore a rewrite cut short).
    bool openForReading();
    void close();
    bool isOpen() const { return m_fd >= 0; }
    bool isWritable() const { return m_writable; }

    // Number of whole records; the bytes of an incomplete last record are not counted.
    bool count(qint64 *records);
    bool read(qint64 position, QByteArray *record);
    // Rewrites the stored record at `position` atomically and durably, the new bytes made from
    // the stored ones while other writers wait, so that two copies changing different fields of
    // one record both keep their change.
    using Change = std::function<QByteArray(const QByteArray &stored)>;
    bool modify(qint64 position, const Change &change);
    // Writes after the last whole record while holding an exclusive lock on the file, so
    // appends from several processes never overwrite each other; a failed write is cut back to
    // the last whole record, and the file stays open for sync(). Returns the new position, 0 on
    // failure. Not yet on disk: call sync().
    qint64 append(const QByteArray &record);
    // Puts the appends on disk (one sync for any number of records).
    bool sync();
    // Reads every record in order in large blocks; the visitor returns false to stop.
    using Visitor = std::function<bool(qint64 position, const char *record)>;
    bool scan(const Visitor &visit, int recordsPerBlock = 0);

    const QString &path() const { return m_path; }
    int recordSize() const { return m_recordSize; }

private:
    bool fail(int error);
    // Takes a shared lock for reading, first restoring a rewrite cut short by a crash.
    bool lockForReading(qint64 start, qint64 length);

    QString m_path;
    int m_recordSize;
    int m_fd = -1;
    bool m_writable = false;
    bool m_appended = false;
};

/*
 * Gives 1-based access to fixed-size records in one file through a raw descriptor. Reads take a
 * shared byte-range lock on the record, or on the whole file for a scan. Writers serialise on a
 * one-byte mutex lock at RecordRollback::kMutexOffset. Before changing a record they restore any
 * pending rollback and save the old bytes to a new rollback file. Every failure goes through
 * `fail`, which notes the errno and closes the descriptor, so after a failed call the file must be
 * opened again. `append` is the exception: it leaves the file open and defers syncing to `sync`.
 */
#include "archive/ArchiveFile.h"

#include "archive/RecordRollback.h"
#include "foundation/FileFailure.h"
#include "foundation/FileIo.h"
#include "foundation/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These errors mean the file exists but cannot be written, so `open` falls back to read-only.
bool writeRefused(int error) { return error == EACCES || error == EROFS || error == EPERM; }

// Holds the writers' mutex of an archive for one scope.
class WriterMutex {
public:
    // The lock is tried once in the constructor. It is released only if it was taken.
    explicit WriterMutex(int fd) : m_fd(fd), m_held(FileIo::lock(fd, F_WRLCK, RecordRollback::kMutexOffset, 1)) {}
    ~WriterMutex()
    {
        if (m_held)
            FileIo::lock(m_fd, F_UNLCK, RecordRollback::kMutexOffset, 1);
    }
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held;
};

} // namespace

ArchiveFile::ArchiveFile(const QString &path, int recordSize) : m_path(path), m_recordSize(recordSize) {}

ArchiveFile::~ArchiveFile() { close(); }

bool ArchiveFile::open()
{
    close();
    FileFailure::note(0);
    m_writable = true;
    // The order is read-write, then read-only if writing is refused, then creation if the file is
    // missing. m_writable ends up matching the mode that succeeded.
    m_fd = RegularFile::open(m_path, O_RDWR);
    if (m_fd < 0 && writeRefused(errno)) {
        m_writable = false;
        m_fd = RegularFile::open(m_path, O_RDONLY);
    }
    if (m_fd < 0 && errno == ENOENT) {
        m_writable = true;
        m_fd = RegularFile::open(m_path, O_RDWR | O_CREAT);
    }
    if (m_fd < 0)
        return fail(errno);
    return true;
}

bool ArchiveFile::openForReading()
{
    close();
    FileFailure::note(0);
    m_writable = false;
    m_fd = RegularFile::open(m_path, O_RDONLY);
    return m_fd >= 0 || fail(errno);
}

void ArchiveFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_appended = false;
}

bool ArchiveFile::fail(int error)
{
    // An errno of 0 becomes EIO, so a failure is never noted as success.
    FileFailure::note(error ? error : EIO);
    close();
    return false;
}

bool ArchiveFile::count(qint64 *records)
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return fail(m_fd < 0 ? EBADF : errno);
    *records = qint64(st.st_size) / m_recordSize;
    return true;
}

bool ArchiveFile::lockForReading(qint64 start, qint64 length)
{
    if (!FileIo::lock(m_fd, F_RDLCK, start, length))
        return false;
    // A rollback file seen under the shared lock belongs to no live writer of these bytes.
    if (!m_writable || !RecordRollback::pending(m_path))
        return true;
    // The shared lock is dropped before the writer mutex is taken. Recovery runs under the mutex,
    // and then the shared lock is taken again.
    FileIo::lock(m_fd, F_UNLCK, start, length);
    {
        const WriterMutex mutex(m_fd);
        if (!mutex.held() || !RecordRollback::recover(m_path, m_fd))
            return false;
    }
    return FileIo::lock(m_fd, F_RDLCK, start, length);
}

bool ArchiveFile::read(qint64 position, QByteArray *record)
{
    if (m_fd < 0 || position < 1)
        return fail(EINVAL);
    // Position 1 is at offset 0. Position 3 with 100-byte records is at offset 200.
    const qint64 offset = (position - 1) * m_recordSize;
    if (!lockForReading(offset, m_recordSize))
        return fail(errno);
    record->resize(m_recordSize);
    const bool whole = FileIo::readUpTo(m_fd, record->data(), m_recordSize, offset) == m_recordSize;
    // errno is saved before the unlock call can overwrite it.
    const int error = errno;
    FileIo::lock(m_fd, F_UNLCK, offset, m_recordSize);
    return whole || fail(error);
}

bool ArchiveFile::modify(qint64 position, const Change &change)
{
    if (m_fd < 0 || position < 1)
        return fail(EINVAL);
    if (!m_writable)
        return fail(EROFS);
    const qint64 offset = (position - 1) * m_recordSize;
    const WriterMutex mutex(m_fd);
    // Restoring first ensures that `old` is the recovered version, not the bytes of an interrupted
    // rewrite.
    if (!mutex.held() || !RecordRollback::recover(m_path, m_fd))
        return fail(errno);
    QByteArray old(m_recordSize, Qt::Uninitialized);
    // Cleared so that a short read with no error reports EINVAL.
    errno = 0;
    if (FileIo::readUpTo(m_fd, old.data(), m_recordSize, offset) != m_recordSize)
        return fail(errno ? errno : EINVAL);
    const QByteArray record = change(old);
    if (record.size() != m_recordSize)
        return fail(EINVAL);
    // For an unchanged record no rollback is made; the file is only synced.
    if (old == record)
        return FileIo::dataSync(m_fd) || fail(errno);
    // The old bytes are saved before the record is touched, so an interrupted write can be rolled
    // back by the next writer.
    if (!RecordRollback::prepare(m_path, offset, old, record))
        return fail(errno);
    if (!FileIo::lock(m_fd, F_WRLCK, offset, m_recordSize))
        return fail(errno);
    const bool ok = FileIo::writeAll(m_fd, record.constData(), m_recordSize, offset) && FileIo::dataSync(m_fd);
    const int error = errno;
    // On failure the old version goes back at once; the rollback file stays should that fail too.
    if (ok || (FileIo::writeAll(m_fd, old.constData(), m_recordSize, offset) && FileIo::dataSync(m_fd)))
        RecordRollback::finish(m_path);
    FileIo::lock(m_fd, F_UNLCK, offset, m_recordSize);
    return ok || fail(error);
}

qint64 ArchiveFile::append(const QByteArray &record)
{
    if (m_fd < 0 || record.size() != m_recordSize) {
        fail(EINVAL);
        return 0;
    }
    if (!m_writable) {
        fail(EROFS);
        return 0;
    }
    // A whole-file write lock keeps the size read and the write at the end together against other
    // appenders.
    if (!FileIo::lock(m_fd, F_WRLCK, 0, 0)) {
        fail(errno);
        return 0;
    }
    qint64 position = 0;
    int error = 0;
    struct stat st {};
    if (::fstat(m_fd, &st) == 0) {
        // Writing at whole records drops any trailing fragment. For example, a 1050-byte file with
        // 100-byte records is written at offset 1000, and the new record becomes position 11.
        const qint64 whole = qint64(st.st_size) / m_recordSize;
        if (FileIo::writeAll(m_fd, record.constData(), m_recordSize, whole * m_recordSize)) {
            position = whole + 1;
        } else {
            error = errno;
            // No fragment stays behind a failed append.
            while (::ftruncate(m_fd, off_t(whole * m_recordSize)) != 0 && errno == EINTR) {}
        }
    } else {
        error = errno;
    }
    FileIo::lock(m_fd, F_UNLCK, 0, 0);
    // The file stays open, so that the appends before this one can still be synced.
    if (position == 0)
        FileFailure::note(error ? error : EIO);
    else
        m_appended = true;
    return position;
}

bool ArchiveFile::sync()
{
    if (m_fd < 0)
        return fail(EBADF);
    // The data is synced only when an append has happened since the last sync.
    if (m_appended && !FileIo::dataSync(m_fd))
        return fail(errno);
    m_appended = false;
    return true;
}

bool ArchiveFile::scan(const Visitor &visit, int recordsPerBlock)
{
    if (m_fd < 0)
        return fail(EBADF);
    // The default is about 1 MiB per block: with 300-byte records, 3495 records per read.
    if (recordsPerBlock <= 0)
        recordsPerBlock = qMax(1, (1 << 20) / m_recordSize);
    // One shared lock for the whole scan: no record changes under it, and summaries stay fast.
    if (!lockForReading(0, 0))
        return fail(errno);
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    QByteArray block(qint64(recordsPerBlock) * m_recordSize, Qt::Uninitialized);
    qint64 offset = 0, position = 1;
    bool ok = true;
    for (;;) {
        const qint64 got = FileIo::readUpTo(m_fd, block.data(), block.size(), offset);
        if (got < 0) {
            ok = false;
            break;
        }
        const qint64 whole = got / m_recordSize;
        bool stopped = false;
        for (qint64 i = 0; i < whole && !stopped; ++i, ++position)
            stopped = !visit(position, block.constData() + i * m_recordSize);
        // A short read means the end of the file. A partial record left in it is never visited.
        if (stopped || got < block.size())
            break;
        offset += got;
    }
    // errno is saved before the unlock call can overwrite it.
    const int error = errno;
    if (m_fd >= 0)
        FileIo::lock(m_fd, F_UNLCK, 0, 0);
    return ok || fail(error);
}

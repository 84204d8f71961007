/*
 * Wraps positioned reads, positioned writes, fcntl locks and syncs on raw descriptors, retrying
 * each after EINTR. pwrite and pread take explicit offsets, so the descriptor's own position is
 * never used or moved.
 */
#include "foundation/FileIo.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace FileIo {

bool writeAll(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that makes no progress is reported as a full disk, which stops the loop from
            // spinning.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

qint64 readUpTo(int fd, char *data, qint64 size, qint64 offset)
{
    qint64 total = 0;
    while (total < size) {
        const ssize_t n = ::pread(fd, data + total, size_t(size - total), off_t(offset + total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        // The end of the file stops the loop early, and the count read so far is returned.
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

bool lock(int fd, short type, qint64 start, qint64 length)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(start);
    lock.l_len = off_t(length);
    int rc;
    do {
        // F_SETLKW blocks until the requested range is granted.
        rc = ::fcntl(fd, F_SETLKW, &lock);
    } while (rc < 0 && errno == EINTR);
    // ENOLCK and EOPNOTSUPP count as success, so work goes on unlocked on file systems that have
    // no locks.
    return rc == 0 || errno == ENOLCK || errno == EOPNOTSUPP;
}

bool dataSync(int fd)
{
    int rc;
    do {
        rc = ::fdatasync(fd);
    } while (rc < 0 && errno == EINTR);
    return rc == 0;
}

bool syncFolderOf(const char *filePath)
{
    const QByteArray file(filePath);
    const qsizetype slash = file.lastIndexOf('/');
    // A bare file name uses the current folder, and a path like "/x" uses the root.
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : file.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot sync a folder: the entry is then as durable as they allow.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

} // namespace FileIo

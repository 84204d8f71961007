/*
 * Opens paths only when they name regular files, and reads such files whole within a size limit.
 * open() opens without blocking, so a FIFO or device returns at once. It checks the type with
 * fstat on the descriptor it got, then turns blocking back on. readAll() builds on open(), maps
 * errno to a Read result and notes each failure's errno through FileFailure.
 */
#include "foundation/RegularFile.h"

#include "foundation/FileFailure.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

int open(const QString &path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO without a writer would wait forever.
    int fd;
    do {
        // Retried while a signal interrupts it. The type is checked on this descriptor, so the
        // file tested is the file opened.
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close() so that close cannot overwrite it; callers read EINVAL as "not a
        // regular file".
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

Read readAll(const QString &path, qint64 limit, QByteArray *bytes)
{
    bytes->clear();
    const int fd = open(path, O_RDONLY);
    if (fd < 0) {
        const int error = errno;
        FileFailure::note(error);
        if (error == ENOENT)
            return Read::Missing;
        // A folder can be refused by open() itself.
        return (error == EINVAL || error == EISDIR) ? Read::NotRegular : Read::Failed;
    }
    struct stat st {};
    Read result = Read::Done;
    if (::fstat(fd, &st) != 0) {
        result = Read::Failed;
    } else if (qint64(st.st_size) > limit) {
        result = Read::TooLarge;
    } else {
        bytes->resize(qsizetype(st.st_size));
        qint64 total = 0;
        while (total < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + total, size_t(bytes->size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                FileFailure::note(errno);
                result = Read::Failed;
                break;
            }
            // A file that shrank while being read ends the loop early; truncate keeps only the
            // bytes read.
            if (n == 0)
                break;
            total += n;
        }
        bytes->truncate(total);
    }
    ::close(fd);
    // Any result but Done leaves the buffer empty.
    if (result != Read::Done)
        bytes->clear();
    return result;
}

} // namespace RegularFile

/*
 * Implements the write-to-a-temporary-then-rename file. open() creates a uniquely named temporary
 * file beside the target, and writes collect in a buffer that is written out at its recorded
 * offset. commit() flushes, syncs, closes, renames and then syncs the folder. The first error is
 * kept in m_error and reported to FileFailure; after it, writes are refused and commit removes the
 * temporary file. save() and copy() wrap this sequence for a byte array and for a regular file.
 */
#include "foundation/DurableFile.h"

#include "foundation/FileFailure.h"
#include "foundation/FileIo.h"
#include "foundation/RegularFile.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kBufferBytes = 1 << 16;

} // namespace

DurableFile::DurableFile(const QString &path) : m_path(path) {}

DurableFile::~DurableFile() { cancel(); }

bool DurableFile::open(OpenMode mode)
{
    cancel();
    m_error = 0;
    // Read and append modes are refused with EINVAL.
    if ((mode & ReadOnly) || (mode & Append))
        return fail(EINVAL);
    // The process id together with this counter keeps the temporary names of different threads and
    // processes in one folder apart.
    static QAtomicInt serial;
    const QByteArray target = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    // A short name of its own, so that a target name of any length leaves room for it.
    m_tempName = target.left(target.lastIndexOf('/') + 1) + ".cantilog-" + QByteArray::number(qint64(::getpid())) +
        '-' + QByteArray::number(serial.fetchAndAddRelaxed(1)) + ".tmp";
    // O_EXCL makes the open fail instead of reusing a file that already has that name.
    m_fd = ::open(m_tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_tempName.clear();
        return fail(errno);
    }
    struct stat old {};
    // The permission bits of an existing regular target are copied, so the replacement keeps them;
    // a new target gets 0666 less the umask.
    if (::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_fd, old.st_mode & 07777);
    m_size = 0;
    m_bufferStart = 0;
    m_buffer.clear();
    // Unbuffered stops QIODevice from adding its own buffer on top of m_buffer.
    QIODevice::open(WriteOnly | Unbuffered);
    return true;
}

bool DurableFile::fail(int error)
{
    // Only the first error is kept, and an errno of 0 is recorded as EIO so that a failure never
    // reads as success.
    if (m_error == 0)
        m_error = error ? error : EIO;
    FileFailure::note(m_error);
    setErrorString(QString::fromLocal8Bit(::strerror(m_error)));
    return false;
}

bool DurableFile::flushBuffer()
{
    if (m_buffer.isEmpty())
        return m_error == 0;
    if (m_error == 0 && !FileIo::writeAll(m_fd, m_buffer.constData(), m_buffer.size(), m_bufferStart))
        fail(errno);
    // The buffer start moves on even after a failed write, so later offsets stay consistent while
    // m_error keeps the failure.
    m_bufferStart += m_buffer.size();
    m_buffer.resize(0);
    return m_error == 0;
}

qint64 DurableFile::writeData(const char *data, qint64 len)
{
    if (m_fd < 0 || m_error)
        return -1;
    const qint64 at = pos();
    // m_buffer holds one contiguous range, so a write away from its end first flushes it and then
    // starts a new buffer at the new position.
    if (at != m_bufferStart + m_buffer.size()) {
        if (!flushBuffer())
            return -1;
        m_bufferStart = at;
    }
    m_buffer.append(data, len);
    // size() is the highest byte written, so seeking back and rewriting never shrinks it.
    m_size = qMax(m_size, at + len);
    if (m_buffer.size() >= kBufferBytes && !flushBuffer())
        return -1;
    return len;
}

bool DurableFile::seek(qint64 pos)
{
    if (m_fd < 0 || pos < 0)
        return false;
    return QIODevice::seek(pos);
}

bool DurableFile::commit()
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    const QByteArray target = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    bool ok = flushBuffer();
    // The data is synced before the rename, so the new name never points at bytes that are not yet
    // on disk.
    if (ok && !FileIo::dataSync(m_fd))
        ok = fail(errno);
    if (::close(m_fd) != 0 && ok)
        ok = fail(errno);
    m_fd = -1;
    QIODevice::close();
    if (ok && ::rename(m_tempName.constData(), target.constData()) != 0)
        ok = fail(errno);
    // On any failure the temporary file is removed and the target keeps its previous content.
    if (!ok) {
        ::unlink(m_tempName.constData());
        m_tempName.clear();
        return false;
    }
    m_tempName.clear();
    // The folder is synced after the rename so that the new entry survives a power cut; a failure
    // here is reported even though the file is already in place.
    if (!FileIo::syncFolderOf(target.constData()))
        return fail(errno);
    // Success clears this thread's last file error.
    FileFailure::note(0);
    return true;
}

void DurableFile::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempName.isEmpty())
        ::unlink(m_tempName.constData());
    m_tempName.clear();
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

bool DurableFile::save(const QString &path, const QByteArray &bytes)
{
    DurableFile file(path);
    if (!file.open())
        return false;
    file.write(bytes);
    return file.commit();
}

bool DurableFile::copy(const QString &source, const QString &path)
{
    const int in = RegularFile::open(source, O_RDONLY);
    if (in < 0) {
        FileFailure::note(errno);
        return false;
    }
    DurableFile file(path);
    bool ok = file.open();
    // Reads in blocks of 1 MiB, which is 16 times the 64 KiB flush threshold.
    QByteArray block(kBufferBytes * 16, Qt::Uninitialized);
    while (ok) {
        const ssize_t n = ::read(in, block.data(), size_t(block.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            FileFailure::note(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (file.write(block.constData(), n) != n) {
            ok = false;
        }
    }
    ::close(in);
    return ok && file.commit();
}

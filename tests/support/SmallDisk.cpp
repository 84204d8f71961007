/*
 * Mounts a size-limited tmpfs over a temporary folder, so tests can run out of disk space or write
 * to a read-only medium. The constructor mounts only as root and records whether it worked; fill
 * and makeReadOnly act on that mount, and the destructor detaches it before the temporary folder
 * is removed.
 */
#include "SmallDisk.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(qint64 bytes) : m_bytes(bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes);
    // Mounting is tried only when the folder exists and the effective user is root; otherwise
    // m_mounted stays false. The option caps the tmpfs in bytes: 2 << 20 gives size=2097152.
    m_mounted = m_dir.isValid() && ::geteuid() == 0 &&
        ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH lets the unmount go through even while a file is still open. m_dir is destroyed
    // after this body, so the folder is removed once unmounted.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString SmallDisk::path() const { return m_dir.path() + QLatin1Char('/'); }

bool SmallDisk::fill(qint64 leaveFree)
{
    const QByteArray name = QFile::encodeName(file(QStringLiteral(".filler")));
    // Opens with O_APPEND, so a second fill extends the same filler file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    qint64 written = 0;
    // Writes 4096-byte blocks until a write returns 0 or fails.
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
        if (n <= 0)
            break;
        written += n;
    }
    // Only ENOSPC from the last write counts as a full disk; any other error makes fill fail.
    const bool full = errno == ENOSPC;
    // Shrinks the filler by leaveFree bytes: 1,000,000 written with leaveFree 4096 leaves 995,904.
    // qMax keeps the length at 0 when leaveFree exceeds what was written.
    const bool ok = full && ::ftruncate(fd, off_t(qMax<qint64>(0, written - leaveFree))) == 0;
    ::close(fd);
    return ok;
}

bool SmallDisk::makeReadOnly()
{
    const QByteArray options = "size=" + QByteArray::number(m_bytes);
    // Remounts the same mount point in place with the read-only flag; true when the kernel accepts
    // it.
    return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                   options.constData()) == 0;
}

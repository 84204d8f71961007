#include "archive/RecordRollback.h"

#include "foundation/FileIo.h"
#include "foundation/RegularFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RecordRollback {

namespace {

constexpr char kMagic[8] = {'C', 'N', 'T', 'L', 'R', 'B', '0', '1'};
constexpr int kHeaderBytes = 24; // magic, offset (64 bits), record size (32 bits), reserved
constexpr int kHashBytes = 32;
// A write cut short by a crash or a power cut leaves whole blocks of one version or the other.
constexpr qint64 kBlockBytes = 512;

QByteArray hashOf(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

// Whether every block of `current` (aligned to the archive's own blocks) is the same block of
// `oldBytes` or of `newBytes`.
bool isMixOf(const QByteArray &current, const QByteArray &oldBytes, const QByteArray &newBytes, qint64 offset)
{
    qint64 i = 0;
    while (i < current.size()) {
        const qint64 end =
            qMin<qint64>(current.size(), (offset + i) / kBlockBytes * kBlockBytes + kBlockBytes - offset);
        const auto slice = [&](const QByteArray &b) { return QByteArrayView(b).sliced(i, end - i); };
        if (slice(current) != slice(oldBytes) && slice(current) != slice(newBytes))
            return false;
        i = end;
    }
    return true;
}

} // namespace

QString pathFor(const QString &archivePath) { return archivePath + QStringLiteral(".rollback"); }

bool pending(const QString &archivePath)
{
    const int fd = RegularFile::open(pathFor(archivePath), O_RDONLY);
    if (fd < 0)
        return false;
    char magic[sizeof kMagic];
    const bool marked = FileIo::readUpTo(fd, magic, sizeof magic, 0) == qint64(sizeof magic) &&
        std::memcmp(magic, kMagic, sizeof kMagic) == 0;
    ::close(fd);
    return marked;
}

bool prepare(const QString &archivePath, qint64 offset, const QByteArray &oldBytes, const QByteArray &newBytes)
{
    QByteArray content(kHeaderBytes, '\0');
    std::memcpy(content.data(), kMagic, sizeof kMagic);
    qToLittleEndian<quint64>(quint64(offset), content.data() + 8);
    qToLittleEndian<quint32>(quint32(oldBytes.size()), content.data() + 16);
    content += oldBytes;
    content += newBytes;
    content += hashOf(content);

    // The file is kept between rewrites and overwritten in place: syncing its data then needs
    // no journal commit of the file system, which keeps an update fast.
    const QByteArray name = QFile::encodeName(pathFor(archivePath));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool created = ok && st.st_size == 0;
    ok = ok && FileIo::writeAll(fd, content.constData(), content.size(), 0) &&
        (st.st_size <= content.size() || ::ftruncate(fd, off_t(content.size())) == 0) && FileIo::dataSync(fd);
    int error = errno;
    ok = ok && (!created || FileIo::syncFolderOf(name.constData()));
    if (!ok && error == 0)
        error = errno;
    if (!ok && created)
        ::unlink(name.constData());
    else if (!ok)
        FileIo::writeAll(fd, QByteArray(sizeof kMagic, '\0').constData(), sizeof kMagic, 0);
    ::close(fd);
    if (!ok)
        errno = error ? error : EIO;
    return ok;
}

void finish(const QString &archivePath)
{
    // The mark is wiped without a sync: should the wipe be lost, the record on disk equals the
    // new version, and recovery leaves it.
    const int fd = RegularFile::open(pathFor(archivePath), O_WRONLY);
    if (fd < 0)
        return;
    FileIo::writeAll(fd, QByteArray(sizeof kMagic, '\0').constData(), sizeof kMagic, 0);
    ::close(fd);
}

bool recover(const QString &archivePath, int fd)
{
    QByteArray content;
    const RegularFile::Read read = RegularFile::readAll(pathFor(archivePath), 1 << 20, &content);
    if (read == RegularFile::Read::Missing)
        return true;
    if (read != RegularFile::Read::Done)
        return false;
    if (content.size() < qsizetype(sizeof kMagic) || std::memcmp(content.constData(), kMagic, sizeof kMagic) != 0)
        return true; // nothing pending
    const qint64 size = content.size() >= kHeaderBytes ? qFromLittleEndian<quint32>(content.constData() + 16) : -1;
    const bool whole = size > 0 && content.size() == kHeaderBytes + 2 * size + kHashBytes &&
        std::memcmp(content.constData(), kMagic, sizeof kMagic) == 0 &&
        hashOf(content.left(content.size() - kHashBytes)) == content.right(kHashBytes);
    if (whole) {
        const qint64 offset = qint64(qFromLittleEndian<quint64>(content.constData() + 8));
        const QByteArray oldBytes = content.mid(kHeaderBytes, size);
        const QByteArray newBytes = content.mid(kHeaderBytes + size, size);
        if (!FileIo::lock(fd, F_WRLCK, offset, size))
            return false;
        QByteArray current(size, Qt::Uninitialized);
        bool ok = FileIo::readUpTo(fd, current.data(), size, offset) == size;
        if (ok && current != oldBytes && current != newBytes && isMixOf(current, oldBytes, newBytes, offset))
            ok = FileIo::writeAll(fd, oldBytes.constData(), size, offset) && FileIo::dataSync(fd);
        else
            ok = true; // a record not there any more, whole, or changed by someone else since
        FileIo::lock(fd, F_UNLCK, offset, size);
        if (!ok)
            return false;
    }
    finish(archivePath);
    return true;
}

} // namespace RecordRollback

/*
 * Keeps a journal's seal register, an append-only text file of tab-separated lines in which each
 * line carries the hash of the line before it and a hash of its own fields. `read` walks the whole
 * file and reports the first line the chain no longer supports. `entriesOf` filters lines by page
 * position without checking the chain. `append` opens or creates the file, takes a blocking write
 * lock on all of it, and reads it whole through the same descriptor. It hands the parsed entries
 * to the caller's `decide`, then numbers and chains what comes back and writes it in one write
 * followed by `fdatasync`. A failed append truncates the file back to its old size, and removes it
 * if this call created it.
 */
#include "journal/SealRegister.h"

#include "foundation/FileFailure.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ten fixed fields before the details, plus the two chain fields after them.
constexpr int kFields = 12; // without an event's own fields
// The previous-line value the first line of the register must carry.
const QByteArray kNoLine(64, '0');

// Lowercase hex, the only form `isHex` accepts.
QByteArray sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A text field never holds the separators of the register.
QByteArray field(const QString &text)
{
    // Tab and LF are control characters, so replacing them here keeps a text field from splitting
    // a line or adding a field; the line's hash is computed over the replaced text.
    QString t = text;
    for (QChar &c : t)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
    return t.toUtf8();
}

// The line's fields before its own hash.
QByteArray head(const SealEntry &e)
{
    // The details go between the user and the previous-line hash, so `parse` can locate the chain
    // fields by counting from the end.
    const QList<QByteArray> parts{QByteArray::number(e.number),
                                  field(e.time),
                                  field(e.event),
                                  QByteArray::number(e.position),
                                  field(e.date),
                                  field(e.journalNumber),
                                  e.recordSha256,
                                  e.oldSha256,
                                  field(e.computer),
                                  field(e.user)};
    QList<QByteArray> details;
    for (const QString &d : e.details)
        details.append(field(d));
    return (parts + details + QList<QByteArray>{e.previousLine}).join('\t');
}

// Accepts only 64 lowercase hex digits, which is what `toHex` gives for a SHA-256; an empty value
// passes only when `mayBeEmpty` is set.
bool isHex(const QByteArray &h, bool mayBeEmpty)
{
    if (h.isEmpty())
        return mayBeEmpty;
    if (h.size() != 64)
        return false;
    for (char c : h)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// The zero-initialised `flock` has start and length 0, which covers the whole file however far it
// grows; `F_SETLKW` waits for other holders instead of failing.
bool lockWhole(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    int rc;
    do
        rc = ::fcntl(fd, F_SETLKW, &lock);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// Reads from offset 0 with `pread`, so the file offset left by the append mode does not matter. A
// zero-byte read before the size given by `fstat` is reached counts as a failure.
bool readAll(int fd, QByteArray *bytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    bytes->resize(st.st_size);
    qint64 done = 0;
    while (done < bytes->size()) {
        const ssize_t got = ::pread(fd, bytes->data() + done, size_t(bytes->size() - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

// Loops because `write` may write only part of the buffer; a zero-byte write counts as a failure
// so the loop cannot spin.
bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// A newly created file's directory entry only survives a crash once the folder itself is synced.
bool syncFolderOf(const QString &path)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

// Opens the register for appending, creating it when missing.
int openForAppend(const QString &path, bool *created)
{
    const QByteArray name = QFile::encodeName(path);
    // Two rounds handle races with another process. It may create the file between the failed open
    // and the exclusive create (EEXIST), so the open is retried. `created` is set only when this
    // call made the file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        // `O_EXCL` makes the create fail instead of opening a file someone else just created.
        fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *created = fd >= 0;
            return fd;
        }
    }
    // Reached only when both rounds lost the race; `errno` is then left from the last `open`.
    return -1;
}

// The page position field of a line without parsing the rest; 0 when there is none.
qint64 positionOf(const QByteArray &line)
{
    // Skips three tabs to reach field 3; for "5\tT\tsigillo\t42\t..." it returns 42. A line with
    // too few tabs, or a non-number there, gives 0.
    qsizetype start = 0;
    for (int field = 0; field < 3; ++field) {
        start = line.indexOf('\t', start);
        if (start < 0)
            return 0;
        ++start;
    }
    const qsizetype end = line.indexOf('\t', start);
    return end < 0 ? 0 : QByteArrayView(line).sliced(start, end - start).toLongLong();
}

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // A file ending in LF yields a trailing empty piece from `split`; dropping it keeps the line
    // count equal to the written lines. A line cut short without LF stays.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The own-hash field is appended as held, so for a parsed entry this reproduces the original line
// only if no text field held control characters.
QByteArray SealEntry::line() const { return head(*this) + '\t' + lineSha256; }

QString SealEntry::dateOfTime() const { return SealRegister::dayOfTime(time); }

namespace SealRegister {

// "j.CNT" becomes "j.sigilli"; a name without ".cnt" simply gets the suffix appended, as in
// "j.dat.sigilli".
QString pathFor(const QString &archivePath)
{
    QString base = archivePath;
    if (base.endsWith(QLatin1String(".cnt"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QLatin1String(kSuffix);
}

bool parse(const QByteArray &line, SealEntry *e)
{
    QList<QByteArray> f = line.split('\t');
    if (f.size() < kFields)
        return false;
    e->details.clear();
    // Everything between index 10 and the last two fields is a detail; a 14-field line gives
    // details f[10] and f[11].
    for (qsizetype i = 10; i < f.size() - 2; ++i)
        e->details.append(QString::fromUtf8(f[i]));
    // Removing the details leaves exactly 12 fields, so indexes 10 and 11 become the chain fields.
    f.remove(10, f.size() - kFields);
    bool okNumber = false, okPosition = false;
    e->number = f[0].toLongLong(&okNumber);
    e->time = QString::fromUtf8(f[1]);
    e->event = QString::fromUtf8(f[2]);
    e->position = f[3].toLongLong(&okPosition);
    e->date = QString::fromUtf8(f[4]);
    e->journalNumber = QString::fromUtf8(f[5]);
    e->recordSha256 = f[6];
    e->oldSha256 = f[7];
    e->computer = QString::fromUtf8(f[8]);
    e->user = QString::fromUtf8(f[9]);
    e->previousLine = f[10];
    e->lineSha256 = f[11];
    // Number and position must be positive integers and the event non-empty; only the old-record
    // hash may be empty.
    return okNumber && okPosition && e->number > 0 && e->position > 0 && !e->event.isEmpty() &&
        isHex(e->recordSha256, false) && isHex(e->oldSha256, true) && isHex(e->previousLine, false) &&
        isHex(e->lineSha256, false);
}

namespace {

// The whole register; empty for a missing one, false when it cannot be read.
bool readFile(const QString &registerPath, QByteArray *bytes)
{
    // A missing file yields true with `bytes` untouched, so callers pass an empty array.
    QFile file(registerPath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

} // namespace

bool entriesOf(const QString &registerPath, const Wanted &wanted, QList<SealEntry> *entries)
{
    QByteArray bytes;
    if (!readFile(registerPath, &bytes))
        return false;
    entries->clear();
    for (const QByteArray &line : linesOf(bytes)) {
        SealEntry e;
        // `positionOf` runs first so the full split-and-parse is done only for lines of wanted
        // pages; lines that do not parse are dropped silently.
        if (wanted(positionOf(line)) && parse(line, &e))
            entries->append(e);
    }
    return true;
}

Contents read(const QString &registerPath)
{
    Contents c;
    QByteArray bytes;
    if (!readFile(registerPath, &bytes)) {
        c.readable = false;
        return c;
    }
    const QList<QByteArray> lines = linesOf(bytes);
    c.lines = lines.size();
    // Every line is checked against the hash of the raw text of the line before, including a line
    // that did not parse.
    QByteArray previous = kNoLine;
    for (qint64 i = 0; i < lines.size(); ++i) {
        SealEntry e;
        const bool parsed = parse(lines[i], &e);
        if (parsed)
            c.entries.append(e);
        // Once a break is found, the remaining lines are still parsed into `entries` but no longer
        // checked.
        if (c.brokenAt)
            continue;
        const qint64 n = i + 1;
        // A wrong number catches removed or reordered lines; a wrong own hash catches an edited
        // line.
        if (!parsed || e.number != n || e.lineSha256 != sha256Hex(head(e)))
            c.brokenAt = n;
        else if (e.previousLine != previous)
            c.brokenAt = n - 1; // the line before was rewritten along with its own hash
        previous = sha256Hex(lines[i]);
    }
    return c;
}

bool append(const QString &registerPath, const Decide &decide, QList<SealEntry> *appended, const Wanted &wanted)
{
    bool created = false;
    // Creating here means a register exists from the first append, even when `decide` then adds
    // nothing.
    const int fd = openForAppend(registerPath, &created);
    if (fd < 0)
        return false;
    bool ok = lockWhole(fd, F_WRLCK);
    QByteArray bytes;
    // Reading after taking the lock means `decide` sees every line appended by other holders up to
    // now.
    ok = ok && readAll(fd, &bytes);
    QList<SealEntry> added;
    if (ok) {
        const QList<QByteArray> lines = linesOf(bytes);
        QList<SealEntry> current;
        for (const QByteArray &l : lines) {
            SealEntry e;
            // An empty `wanted` accepts every line.
            if ((!wanted || wanted(positionOf(l))) && parse(l, &e))
                current.append(e);
        }
        added = decide(current);
        QByteArray out;
        // A line cut short by a crash stays a line of its own; the chain shows it.
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !added.isEmpty())
            out += '\n';
        // The chain continues from the raw last line, even one cut short by a crash.
        QByteArray previous = lines.isEmpty() ? kNoLine : sha256Hex(lines.last());
        // Numbering counts every line, parsed or not, so a number matches the line's place as
        // `read` checks it.
        qint64 number = lines.size();
        // The local time carrying its UTC offset, so the ISO string includes the offset.
        const QString now = QDateTime::currentDateTime()
                                .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                                .toString(Qt::ISODate);
        for (SealEntry &e : added) {
            e.number = ++number;
            if (e.time.isEmpty())
                e.time = now;
            if (e.computer.isEmpty())
                e.computer = computerName();
            if (e.user.isEmpty())
                e.user = userName();
            e.previousLine = previous;
            e.lineSha256 = sha256Hex(head(e));
            const QByteArray line = e.line();
            previous = sha256Hex(line);
            out += line + '\n';
        }
        if (!added.isEmpty()) {
            // The folder sync is needed only when this call created the file.
            ok = writeAll(fd, out) && ::fdatasync(fd) == 0 && (!created || syncFolderOf(registerPath));
            if (!ok) {
                // A failed append (a full disk) leaves the register as it was.
                FileFailure::note(errno);
                // Truncating to the size read under the lock removes any partial write; it is
                // retried on EINTR.
                while (::ftruncate(fd, off_t(bytes.size())) != 0 && errno == EINTR) {}
                if (created)
                    ::unlink(QFile::encodeName(registerPath).constData());
            }
        }
    }
    if (!ok) {
        // Nothing of a failed append stays: no part of a line, no new empty register.
        FileFailure::note(errno);
        if (::ftruncate(fd, bytes.size()) == 0)
            ::fdatasync(fd);
        if (created)
            ::unlink(QFile::encodeName(registerPath).constData());
    }
    // Unlocking before closing; closing alone would also drop the `fcntl` lock.
    lockWhole(fd, F_UNLCK);
    ::close(fd);
    // `appended` is filled only on success, with the numbers and chain fields this call assigned.
    if (ok && appended)
        *appended = added;
    return ok;
}

QString dayOfTime(const QString &time)
{
    // An unparseable time gives an invalid `QDateTime`, hence the empty result.
    const QDateTime at = QDateTime::fromString(time, Qt::ISODate);
    return at.isValid() ? at.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString computerName() { return QSysInfo::machineHostName(); }

QString userName()
{
    // The environment variables are tried in order, and the password database only when all are
    // empty.
    for (const char *var : {"USER", "LOGNAME", "USERNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
    if (const passwd *pw = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString();
}

} // namespace SealRegister

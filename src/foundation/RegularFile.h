#pragma once

#include <QByteArray>
#include <QString>

// Opening files that must be regular files without ever blocking: a FIFO, a device or a folder
// in their place is refused at once.
namespace RegularFile {

// A descriptor of the regular file at `path` opened with `flags` (O_RDONLY, O_RDWR, ...), or -1
// with errno set (ENOENT when missing, EINVAL when not a regular file). Never blocks.
int open(const QString &path, int flags);

enum class Read { Done, Missing, NotRegular, TooLarge, Failed };
// The whole file when it is a regular file of at most `limit` bytes.
Read readAll(const QString &path, qint64 limit, QByteArray *bytes);

} // namespace RegularFile

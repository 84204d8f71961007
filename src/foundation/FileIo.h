#pragma once

#include <QtGlobal>

// Whole reads, writes and fcntl byte-range locks on a file descriptor, retried after signals.
// Each returns false (or -1) with errno set on failure.
namespace FileIo {

bool writeAll(int fd, const char *data, qint64 size, qint64 offset);
// The bytes read, fewer only at the end of the file; -1 on failure.
qint64 readUpTo(int fd, char *data, qint64 size, qint64 offset);

// fcntl locks: they reach the server over NFS and Samba, and vanish with their process.
// `type` is F_RDLCK, F_WRLCK or F_UNLCK; `length` 0 means up to any end. Waits for other
// processes; a file system without locks (ENOLCK) counts as locked, as the program ran before.
bool lock(int fd, short type, qint64 start, qint64 length);

bool dataSync(int fd);
// Syncs the folder entry of a file just created, renamed or removed.
bool syncFolderOf(const char *filePath);

} // namespace FileIo

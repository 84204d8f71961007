#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs mounted for one test, to make a full disk or a read-only medium. Mounting
// needs root: mounted() tells whether the machine allowed it.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 2 << 20);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const; // with trailing separator
    QString file(const QString &name) const { return path() + name; }
    // Fills the disk with a filler file of its own until at most `leaveFree` bytes are left.
    bool fill(qint64 leaveFree = 0);
    // Remounts the disk read-only: writes there fail with EROFS, even for root.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    qint64 m_bytes;
    bool m_mounted = false;
};

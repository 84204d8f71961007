#pragma once

#include <QIODevice>
#include <QString>

// A file replaced whole or not at all. The bytes go to a temporary file in the same folder;
// commit() flushes it, checks every write, syncs it to the disk and only then renames it over
// the target, so a failure (a full disk, a crash, a power cut) leaves the previous file as it
// was. Every file the program writes goes through here.
class DurableFile : public QIODevice {
public:
    explicit DurableFile(const QString &path);
    ~DurableFile() override; // an uncommitted temporary file is removed

    // Creates the temporary file (WriteOnly only). The target's permissions are kept.
    bool open(OpenMode mode = WriteOnly) override;
    // True only when the new file is on disk under its name.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void cancel();
    // errno of the first failure, 0 while none.
    int failure() const { return m_error; }

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override { return m_size; }

    // The whole of `bytes` as the new content of `path`.
    static bool save(const QString &path, const QByteArray &bytes);
    // A copy of the regular file `source`, read without ever blocking.
    static bool copy(const QString &source, const QString &path);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    bool flushBuffer();
    bool fail(int error);

    QString m_path;
    QByteArray m_tempName;
    int m_fd = -1;
    int m_error = 0;
    qint64 m_size = 0;
    qint64 m_bufferStart = 0; // file offset of m_buffer's first byte
    QByteArray m_buffer;
};

#pragma once

#include <QString>

#include <memory>

// A Windows-profile INI file ("[Section]", "Key=Value", values in Windows-1252), kept byte
// for byte: comments, key order and other sections survive a rewrite.
class IniFile {
public:
    explicit IniFile(const QString &path);
    ~IniFile();

    // Settings are small: a larger file is not valid.
    static constexpr qint64 kLimitBytes = 1 << 20;

    // A missing file loads as empty; false when an existing file cannot be read, is not a
    // regular file (never waits on a FIFO or a device) or is larger than kLimitBytes.
    bool load();
    // Replaces the file whole through DurableFile; false on any failure (the old file stays).
    bool save();

    QString value(const QString &section, const QString &key) const; // empty when missing
    // Control characters of `value` are stored as blanks, so that it stays on its line.
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    QString m_path;
    struct Data;
    std::unique_ptr<Data> m_ini;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One entry of a journal's seal register: one line of UTF-8 text, its fields separated by tabs.
// The fields an event adds come between the user's name and the previous line's hash, so a line
// without them is written as it always was.
struct SealEntry {
    qint64 number = 0;       // 1-based, the line's place in the register
    QString time;            // ISO 8601 with the offset from UTC
    QString event;           // "sigillo", "modifica", "firma", "allegato"
    qint64 position = 0;     // the page's position in the archive
    QString date;            // the page's date, "dd/mm/yyyy"
    QString journalNumber;   // the page's "Cantilog n."
    QByteArray recordSha256; // hex, the record as it stands after the event
    QByteArray oldSha256;    // hex, the record before a "modifica"; empty otherwise
    QString computer;        // the computer's name
    QString user;            // the user's name
    QStringList details;     // the fields an event adds (a signature's signer, ...); none for most
    QByteArray previousLine; // hex SHA-256 of the previous line, zeros for the first
    QByteArray lineSha256;   // hex SHA-256 of this line up to this field

    QByteArray line() const;    // the line without its LF, with both chain fields as held
    QString dateOfTime() const; // the entry's day as "dd/mm/yyyy"
};

// The append-only register beside a journal's archive ("NAME.sigilli" beside "NAME.cnt"): the
// lines form a chain, each holding the hash of the one before it, so an edited, removed or
// reordered line shows. Appends lock the file and reach the disk before they are reported.
namespace SealRegister {

inline constexpr const char *kSuffix = ".sigilli";
inline constexpr const char *kSealEvent = "sigillo";
inline constexpr const char *kChangeEvent = "modifica";
inline constexpr const char *kSignatureEvent = "firma";

QString pathFor(const QString &archivePath);

struct Contents {
    bool readable = true;
    QList<SealEntry> entries; // the lines that could be read as entries, in file order
    qint64 lines = 0;         // lines in the file
    qint64 brokenAt = 0;      // the first entry no longer trusted; 0 when the chain is whole
};

// Reads and checks the whole register; a missing register is an empty, whole one.
Contents read(const QString &registerPath);

// The entries of the pages `wanted` accepts, without checking the chain; false when the
// register exists but cannot be read.
using Wanted = std::function<bool(qint64 position)>;
bool entriesOf(const QString &registerPath, const Wanted &wanted, QList<SealEntry> *entries);

// Parses one line (without its LF); false for a line that is not an entry.
bool parse(const QByteArray &line, SealEntry *entry);

// Under the register's lock: `decide` sees the entries as they are now and returns those to
// append (number, chain fields and, when empty, time, computer and user are filled in). They are
// written in one write and synced before the call returns true. `decide` may return none.
// `wanted`, when given, limits the entries `decide` sees to those of the pages it accepts.
using Decide = std::function<QList<SealEntry>(const QList<SealEntry> &current)>;
bool append(const QString &registerPath, const Decide &decide, QList<SealEntry> *appended = nullptr,
            const Wanted &wanted = {});

// The day of an entry's time, "dd/mm/yyyy"; empty for a time that is not one.
QString dayOfTime(const QString &time);

QString computerName();
QString userName();

} // namespace SealRegister

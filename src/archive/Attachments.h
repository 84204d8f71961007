#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// The documents attached to records: copied into one folder beside the program,
// "Documenti_Allegati", shared by every journal and both registries; records keep only the
// bare file names.
namespace Attachments {

QString folder(); // with its trailing separator

// Whether a slot's name, blanks removed, is a plain file name of the folder: not empty, no
// folder separator (slash or backslash), no drive (":"), not "." or "..". A record written by another
// program or a crafted archive may hold any text; any other name is never opened, read or
// replaced.
bool isPlainName(const QString &slotName);
// The file of a slot in the folder; empty when the name is not a plain file name.
QString pathOf(const QString &slotName);

// The text handed to the shell to open a slot's file: the quoted full path.
QString openTarget(const QString &slotName);
// A slot's "Apri" is enabled exactly when its name, blanks removed, is a plain file name.
bool canOpen(const QString &slotName);
// What the attachments screen shows beside a slot whose name is not a plain file name.
QString notValidText();

// The bytes of a slot's file, read only when its name is a plain file name of the folder and it
// is a regular file there of at most kMaxRead bytes.
inline constexpr qint64 kMaxRead = 256 * 1024 * 1024;
enum class Read { Done, NotValid, Missing, Failed };
Read read(const QString &slotName, QByteArray *bytes);
// A small picture of a slot whose file is a picture, at most `bound` pixels; null otherwise.
QImage thumbnail(const QString &slotName, QSize bound);

QString overwriteQuestion();
QString copyFailureMessage();
QString nameNotStorableMessage();

// A record keeps a slot's name in Windows-1252, at most 250 characters, as a plain file name: a
// longer name, one with characters the code page cannot hold, or one that another computer
// would read as a path would name a file that is not in the folder.
bool nameIsStorable(const QString &name);

enum class Outcome {
    Copied,         // the file is now in the folder under `name`
    KeptExisting,   // a file of that name was there and the caller chose to keep it
    Failed,         // nothing was copied; the slot must keep the name it had
    NameNotStorable // nothing was copied: the record could not keep the name as it is
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString name; // the chosen file's name without its folder
};

// Copies the chosen file into the folder (created with its parents when missing) under its
// own name. When a file of that name is already there, `overwrite` decides; a replaced file
// is swapped only once the new copy is complete, so a failed copy never loses it.
Result attach(const QString &sourcePath, const std::function<bool()> &overwrite);

} // namespace Attachments

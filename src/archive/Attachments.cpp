/*
 * Checks attachment slot names, maps them to files in the shared attachments folder, reads them
 * for thumbnails and copies a chosen file in, asking before it replaces one. Every file path is
 * built by pathOf, so a name that is not a plain file name never reaches the file system. attach
 * checks that the name fits a record before it creates or touches the folder.
 */
#include "archive/Attachments.h"

#include "archive/LayoutFields.h"
#include "foundation/DurableFile.h"
#include "foundation/FileFailure.h"
#include "foundation/ProgramFolder.h"
#include "foundation/RegularFile.h"
#include "foundation/Text.h"
#include "report/PrintPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The whole copy is left to DurableFile::copy; attach reports Copied only when it returns true.
bool copyInto(const QString &sourcePath, const QString &destination)
{
    return DurableFile::copy(sourcePath, destination);
}

} // namespace

namespace Attachments {

QString folder() { return ProgramFolder::attachmentsFolder(); }

bool isPlainName(const QString &slotName)
{
    // Blanks are removed first, so " a.pdf " is judged, and later opened, as "a.pdf".
    const QString name = Text::trimBlanks(slotName);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Control characters below code 32 are refused along with the separators, so a name cannot
    // hold a line break or a tab.
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return true;
}

QString pathOf(const QString &slotName)
{
    // folder() ends with a separator, so plain concatenation gives the full path.
    return isPlainName(slotName) ? folder() + Text::trimBlanks(slotName) : QString();
}

QString openTarget(const QString &slotName)
{
    const QString path = pathOf(slotName);
    // Quoted so that a path with blanks reaches the shell as one argument; a name that is not
    // valid gives an empty target.
    return path.isEmpty() ? QString() : QLatin1Char('"') + path + QLatin1Char('"');
}

bool canOpen(const QString &slotName) { return isPlainName(slotName); }

Read read(const QString &slotName, QByteArray *bytes)
{
    const QString path = pathOf(slotName);
    if (path.isEmpty())
        return Read::NotValid;
    // kMaxRead caps the bytes read; every outcome other than Done or Missing is reported as
    // Failed.
    switch (RegularFile::readAll(path, kMaxRead, bytes)) {
    case RegularFile::Read::Done:
        return Read::Done;
    case RegularFile::Read::Missing:
        return Read::Missing;
    default:
        return Read::Failed;
    }
}

QImage thumbnail(const QString &slotName, QSize bound)
{
    QByteArray bytes;
    // Only names that PrintPicture takes for pictures are read at all, so no other document is
    // loaded just to make a thumbnail.
    if (!PrintPicture::isPictureName(Text::trimBlanks(slotName)) || read(slotName, &bytes) != Read::Done)
        return QImage();
    return PrintPicture::decode(bytes, bound);
}

QString notValidText() { return QStringLiteral("Nome non valido"); }

QString overwriteQuestion()
{
    return QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo "
                          "stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
}

QString copyFailureMessage()
{
    return FileFailure::explain(
        QStringLiteral("Attenzione: il sistema non permette di copiare il file selezionato nella "
                       "cartella dei documenti allegati.\r\n\r\nAccertarsi di possedere i privilegi "
                       "di scrittura nella cartella di installazione del programma."));
}

QString nameNotStorableMessage()
{
    return QStringLiteral("Attenzione: il nome del file selezionato non può essere conservato nella "
                          "scheda.\r\n\r\nIl nome deve avere al massimo 250 caratteri e non può contenere "
                          "caratteri speciali: rinominare il file e selezionarlo di nuovo.");
}

bool nameIsStorable(const QString &name)
{
    const RecordLayout &layout = Layouts::journal();
    // The journal's File01 capacity limits every slot name; the File fields of the equipment and
    // worker tables have the same capacity, 250.
    const int capacity = layout.field(journalField("File01").index).capacity;
    const QByteArray stored = Text::toCp1252(name);
    // The round trip through Windows-1252 catches characters the code page cannot hold, because
    // they do not decode back to the same name. The size is counted in bytes, one per character in
    // this code page.
    return stored.size() <= capacity && Text::fromCp1252(stored) == name && isPlainName(name);
}

Result attach(const QString &sourcePath, const std::function<bool()> &overwrite)
{
    Result r;
    // r.name is set before any check, so every Result carries the chosen file's name, untrimmed.
    r.name = QFileInfo(sourcePath).fileName();
    const QString trimmed = Text::trimBlanks(r.name);
    // A name made only of blanks, or a source that is not a regular file, ends with the default
    // Failed outcome.
    if (trimmed.isEmpty() || !QFileInfo(sourcePath).isFile())
        return r;
    if (!nameIsStorable(trimmed)) {
        r.outcome = Outcome::NameNotStorable;
        return r;
    }
    if (!QDir().mkpath(folder()))
        return r;
    const QString destination = folder() + trimmed;
    const QFileInfo existing(destination);
    // isSymLink is checked too, because exists() follows links and a dangling link would otherwise
    // look absent.
    if (existing.exists() || existing.isSymLink()) {
        // A folder of that name is never replaced.
        if (existing.isDir())
            return r;
        // overwrite is asked only when something already has that name.
        if (!overwrite()) {
            r.outcome = Outcome::KeptExisting;
            return r;
        }
    }
    // When the copy fails, the outcome stays Failed.
    if (copyInto(sourcePath, destination))
        r.outcome = Outcome::Copied;
    return r;
}

} // namespace Attachments

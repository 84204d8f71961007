#include "archive/Attachments.h"

#include "archive/RecordLayout.h"
#include "foundation/DurableFile.h"
#include "foundation/FileFailure.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool copyInto(const QString &sourcePath, const QString &destination)
{
    return DurableFile::copy(sourcePath, destination);
}

} // namespace

namespace Attachments {

QString folder() { return ProgramFolder::attachmentsFolder(); }

QString openTarget(const QString &slotName)
{
    return QLatin1Char('"') + folder() + Text::trimBlanks(slotName) + QLatin1Char('"');
}

bool canOpen(const QString &slotName) { return !Text::trimBlanks(slotName).isEmpty(); }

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
    const int capacity = layout.field(layout.indexOf(u"File01")).capacity;
    const QByteArray stored = Text::toCp1252(name);
    return stored.size() <= capacity && Text::fromCp1252(stored) == name;
}

Result attach(const QString &sourcePath, const std::function<bool()> &overwrite)
{
    Result r;
    r.name = QFileInfo(sourcePath).fileName();
    const QString trimmed = Text::trimBlanks(r.name);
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
    if (existing.exists() || existing.isSymLink()) {
        if (existing.isDir())
            return r;
        if (!overwrite()) {
            r.outcome = Outcome::KeptExisting;
            return r;
        }
    }
    if (copyInto(sourcePath, destination))
        r.outcome = Outcome::Copied;
    return r;
}

} // namespace Attachments

/*
 * Builds the paths of the archives inside the program folder, and the text shown when an archive
 * operation fails, which FileFailure::explain completes with the cause.
 */
#include "archive/Archives.h"

#include "foundation/FileFailure.h"

namespace Archives {

QString equipmentPath() { return ProgramFolder::file(QLatin1String(kEquipmentFile)); }
QString workersPath() { return ProgramFolder::file(QLatin1String(kWorkersFile)); }
// A journal's file is its name followed by kJournalSuffix, so "Cantiere" gives "Cantiere.cnt" in
// the program folder.
QString journalPath(const QString &journalName)
{
    return ProgramFolder::file(journalName + QLatin1String(kJournalSuffix));
}

QString accessFailureMessage()
{
    return FileFailure::explain(QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                               "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                               "installazione del programma."));
}

} // namespace Archives

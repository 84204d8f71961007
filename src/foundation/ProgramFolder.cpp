/*
 * Keeps the data folder and the installation's starter folder in two function-local statics, so
 * every caller shares one choice. locate() picks the data folder from the executable's folder, an
 * option, an environment value and the home folder. prepare() applies that choice through set(),
 * then records the starter folder and, for an installed copy, creates the folder and copies in
 * each starter file it lacks. path() and file() read the shared folder, and guide() reads the
 * starter folder.
 */
#include "foundation/ProgramFolder.h"

#include "foundation/DurableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Empty until set() stores an absolute path with one trailing '/'.
QString &folder()
{
    static QString f;
    return f;
}

// The installation's share/cantilog/ of the folder last prepared, empty for a copy run from its own folder.
QString &starterFolder()
{
    static QString f;
    return f;
}

// installationShare() treats a share/cantilog folder as an installation only when this file is in
// it.
const char kStoreName[] = "unins000.dll";
const char kGuideName[] = "Guida.pdf";
} // namespace

namespace ProgramFolder {

QString path()
{
    // When nothing has chosen a folder, the first call settles on the executable's folder. Before
    // a QCoreApplication exists it returns empty and sets nothing.
    if (folder().isEmpty() && QCoreApplication::instance())
        set(QCoreApplication::applicationDirPath());
    return folder();
}

void set(const QString &dir)
{
    // Made absolute and given one trailing '/', so file("x") is path() + "x". For example,
    // set("data") with /home/u as the current folder gives "/home/u/data/".
    QString p = QDir(dir).absolutePath();
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    folder() = p;
    // Any set() forgets the installation, so guide() falls back to the data folder's own copy.
    // This is why prepare() stores the starter folder after calling set().
    starterFolder().clear();
}

bool isSet() { return !folder().isEmpty(); }

QString file(const QString &name) { return path() + name; }

QString attachmentsFolder() { return path() + QStringLiteral("Documenti_Allegati/"); }

QString installationShare(const QString &executableDir)
{
    const QDir bin(executableDir);
    // Only an executable in a folder named bin can belong to an installation. For example,
    // /usr/bin gives /usr/share/cantilog/, and only when kStoreName exists there.
    if (bin.dirName() != QLatin1String("bin"))
        return {};
    const QString share = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/cantilog")));
    if (!QFileInfo::exists(share + QLatin1Char('/') + QLatin1String(kStoreName)))
        return {};
    return share + QLatin1Char('/');
}

Location locate(const QString &executableDir, const QString &folderOption, const QString &environmentFolder,
                const QString &home)
{
    Location location;
    location.starterFiles = installationShare(executableDir);
    // The option always wins. Without an installation share the executable's folder is used, else
    // the environment value, else home/Cantilog.
    if (!folderOption.isEmpty())
        location.folder = folderOption;
    else if (location.starterFiles.isEmpty())
        location.folder = executableDir;
    else if (!environmentFolder.isEmpty())
        location.folder = environmentFolder;
    else
        location.folder = QDir(home).filePath(QStringLiteral("Cantilog"));
    return location;
}

Location locateForProcess(const QString &folderOption)
{
    return locate(QCoreApplication::applicationDirPath(), folderOption, qEnvironmentVariable("CANTILOG_FOLDER"),
                  QDir::homePath());
}

bool prepare(const Location &location)
{
    set(location.folder);
    starterFolder() = location.starterFiles;
    if (location.starterFiles.isEmpty())
        return true;
    const QDir target(path());
    // Makes the folder and its attachments subfolder; mkpath also succeeds when they already
    // exist.
    if (!target.mkpath(QStringLiteral(".")) || !target.mkpath(QStringLiteral("Documenti_Allegati")))
        return false;
    const QDir starters(location.starterFiles);
    for (const QString &name : starters.entryList(QDir::Files)) {
        const QString destination = target.filePath(name);
        // A file already present is never overwritten. The first copy that fails stops the loop,
        // and files copied before it stay.
        if (!QFileInfo::exists(destination) && !DurableFile::copy(starters.filePath(name), destination))
            return false;
    }
    return true;
}

QString cannotPrepareMessage(const Location &location)
{
    return QStringLiteral("Impossibile creare la cartella del programma:\r\n") + QDir(location.folder).absolutePath();
}

QString guide()
{
    const QString installed = starterFolder() + QLatin1String(kGuideName);
    // The installation's guide is used only while one was prepared and the file is really there.
    if (!starterFolder().isEmpty() && QFileInfo::exists(installed))
        return installed;
    return file(QLatin1String(kGuideName));
}

} // namespace ProgramFolder

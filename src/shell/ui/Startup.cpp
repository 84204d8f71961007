/*
 * Sets the application's name, desktop file name and icon, installs ButtonKeys on the application,
 * then loads the translators.
 */
#include "shell/ui/Startup.h"

#include "foundation/ui/ButtonKeys.h"
#include "foundation/ui/MissingTranslations.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Startup {

void prepare(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Cantilog"));
    QGuiApplication::setDesktopFileName(QStringLiteral("it.cantilog.Cantilog"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/linux/it.cantilog.Cantilog.svg")));
    ButtonKeys::install(app);
    auto *qtItalian = new QTranslator(&app);
    // Looks in Qt's own translations folder for the Italian qtbase file; a translator that fails
    // to load is deleted rather than installed.
    if (qtItalian->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtItalian);
    else
        delete qtItalian;
    // Installed last, so asked first; it answers only for the texts qtbase_it lacks.
    QApplication::installTranslator(new MissingTranslations(&app));
}

} // namespace Startup

/*
 * Starts the program. It answers --version without a display, then creates the application,
 * prepares it, parses --folder, prepares the program folder and applies the formats, all before
 * any screen exists. Screens::createAll then builds every screen, and the main form is shown
 * maximized only when it is an area screen.
 */
#include "foundation/Formats.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Version.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Screen.h"
#include "shell/ui/Screens.h"
#include "shell/ui/Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    // The version needs no display: it is printed before the toolkit starts.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("cantilog %s\n", qPrintable(Version::text()));
            return 0;
        }
    QApplication app(argc, argv);
    Startup::prepare(app);

    QCommandLineParser parser;
    QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Cartella del programma."),
                              QStringLiteral("DIR"));
    parser.addOption(folder);
    // Declared so --help lists it and the parser accepts it; it is answered above, before the
    // parser runs.
    parser.addOption(QCommandLineOption(QStringLiteral("version"), QStringLiteral("Mostra la versione ed esce.")));
    parser.addHelpOption();
    parser.process(app);
    const ProgramFolder::Location location = ProgramFolder::locateForProcess(parser.value(folder));
    // Without a usable folder, the program shows the error with no parent window and exits with 1
    // before any screen is created.
    if (!ProgramFolder::prepare(location)) {
        Dialogs::instance().message(nullptr, MessageKind::Error, ProgramFolder::cannotPrepareMessage(location));
        return 1;
    }
    Formats::apply();

    QWidget *mainForm = Screens::createAll();
    if (qobject_cast<AreaScreen *>(mainForm))
        mainForm->showMaximized();
    else
        mainForm->show();
    // For the start-up benchmark: report when the first screen is up, then leave.
    if (qEnvironmentVariableIsSet("CANTILOG_EXIT_AFTER_SHOW")) {
        // A zero timeout fires once the event loop is running, after the shown screen's pending
        // events; capturing by reference works because sinceMain outlives exec.
        QTimer::singleShot(0, &app, [&] {
            std::printf("first screen shown after %.1f ms from main()\n", sinceMain.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            QApplication::quit();
        });
    }
    return app.exec();
}

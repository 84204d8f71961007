/*
 * Parses the cantilog-cli command line and dispatches to the command table, with shared helpers
 * for messages, usage errors and exit statuses. run consumes the leading options first, then
 * matches the command, trying two words before one. It then prepares the program folder and
 * finally calls the command with the words that remain. Failures are written to the error stream
 * and returned as Status values, which the commands return too.
 */
#include "cli/Cli.h"

#include "cli/CommandTable.h"

#include "archive/Archives.h"
#include "foundation/FileFailure.h"
#include "foundation/Formats.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"
#include "foundation/Version.h"

#include <QDate>

namespace Cli {

namespace {

// The command named by the first one or two words of `args`, which are taken off.
const Command *commandOf(QStringList &args)
{
    // Two-word names are tried first, so a pair such as dump journal is matched as a whole instead
    // of by its first word alone.
    if (args.size() >= 2) {
        const QString twoWords = args.at(0) + QLatin1Char(' ') + args.at(1);
        for (const Command &c : commandTable())
            if (twoWords == QLatin1String(c.name)) {
                args.remove(0, 2);
                return &c;
            }
    }
    // args is not empty here, because run refuses a command line with no command before matching.
    for (const Command &c : commandTable())
        if (args.first() == QLatin1String(c.name)) {
            args.removeFirst();
            return &c;
        }
    return nullptr;
}

// The usage error of words that name no command: an unknown command, or a known first word
// without a second one that completes it.
int unknownCommand(const QStringList &args, Io &io)
{
    // If some command name begins with this first word, the word names a group: with nothing after
    // it, the argument is missing; otherwise, as in dump foo, the second word is reported as not
    // valid.
    const QString prefix = args.first() + QLatin1Char(' ');
    for (const Command &c : commandTable())
        if (QLatin1String(c.name).startsWith(prefix))
            return usage(io,
                         args.size() < 2
                             ? QStringLiteral("argomento mancante per ") + args.first()
                             : QStringLiteral("argomento non valido per %1: %2").arg(args.first(), args.at(1)));
    return usage(io, QStringLiteral("comando sconosciuto: ") + args.first());
}

} // namespace

void printMessage(QTextStream &stream, const QString &message)
{
    stream << Text::messageLines(message) << '\n';
    stream.flush();
}

void printListLine(QTextStream &stream, const QString &line) { stream << Text::blankControls(line) << '\n'; }

int accessFailure(Io &io)
{
    printMessage(io.err, Archives::accessFailureMessage());
    return AccessFailure;
}

int pdfFailure(Io &io, const QString &path)
{
    printMessage(io.err,
                 FileFailure::explain(
                     QStringLiteral("Attenzione: il sistema non permette di scrivere il file PDF %1.").arg(path)));
    return AccessFailure;
}

// Non-numbers and values below 1 all map to 0, so callers test a single value: "0", "-3" and "x"
// each give 0.
qint64 positionOf(const QString &text)
{
    bool ok = false;
    const qint64 p = text.toLongLong(&ok);
    return ok && p > 0 ? p : 0;
}

QString usageText()
{
    QString text = QStringLiteral("uso: cantilog-cli [--folder CARTELLA] [--today GG/MM/AAAA] COMANDO [ARGOMENTI...]\n"
                                  "     cantilog-cli --help | --version\n"
                                  "comandi:\n");
    for (const Command &c : commandTable())
        text += QStringLiteral("  ") + QLatin1String(c.usage) + QLatin1Char('\n');
    return text;
}

QString versionText() { return QStringLiteral("cantilog-cli ") + Version::text(); }

int usage(Io &io, const QString &problem)
{
    // Every problem is followed by the full usage text.
    io.err << "cantilog-cli: " << problem << '\n' << usageText();
    io.err.flush();
    return UsageError;
}

int noArguments(Io &io, const char *command)
{
    return usage(io, QLatin1String(command) + QStringLiteral(" non vuole argomenti"));
}

int run(const QStringList &arguments, Io &io)
{
    QStringList args = arguments;
    QString folderOption;
    // Options are read only before the command: the first word not starting with -- ends them, and
    // any later -- words go to the command.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        // --help and --version end the run at once with success, whatever follows them.
        if (option == QLatin1String("--help")) {
            io.out << usageText();
            io.out.flush();
            return Success;
        }
        if (option == QLatin1String("--version")) {
            io.out << versionText() << '\n';
            io.out.flush();
            return Success;
        }
        // --folder and --today each take the next word as their value; a repeated option keeps the
        // last value.
        if (option != QLatin1String("--folder") && option != QLatin1String("--today"))
            return usage(io, QStringLiteral("opzione sconosciuta: ") + option);
        if (args.isEmpty())
            return usage(io, QStringLiteral("manca il valore di ") + option);
        const QString value = args.takeFirst();
        if (option == QLatin1String("--folder")) {
            folderOption = value;
        } else {
            // A --today value that Formats::readDate rejects is a usage error; an accepted one is
            // set before the command is matched.
            const std::optional<QDate> today = Formats::readDate(value);
            if (!today)
                return usage(io, QStringLiteral("data non valida: ") + value);
            Formats::setToday(*today);
        }
    }
    if (args.isEmpty())
        return usage(io, QStringLiteral("manca il comando"));
    const Command *command = commandOf(args);
    if (!command)
        return unknownCommand(args, io);
    // Without --folder, a folder already chosen by a program that runs the commands stays.
    if (!folderOption.isEmpty() || !ProgramFolder::isSet()) {
        // When no --folder was given, locateForProcess receives an empty text.
        const ProgramFolder::Location location = ProgramFolder::locateForProcess(folderOption);
        if (!ProgramFolder::prepare(location)) {
            printMessage(io.err, ProgramFolder::cannotPrepareMessage(location));
            return AccessFailure;
        }
    }
    // The command sees only the words after its name.
    return command->run(args, io);
}

} // namespace Cli

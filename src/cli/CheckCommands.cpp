/*
 * Runs one check function on a single command-line value and maps the outcome to output and exit
 * status. Information goes to standard output with success, a warning goes to standard error with
 * status 1, and no outcome stays silent.
 */
#include "cli/Commands.h"

namespace Cli {

int runCheck(Checks::Outcome (*check)(const QString &entry), const QStringList &args, Io &io)
{
    if (args.size() != 1)
        return usage(io, QStringLiteral("check vuole il VALORE da controllare"));
    const Checks::Outcome outcome = check(args.first());
    switch (outcome.kind) {
    case Checks::Outcome::None:
        return Success;
    case Checks::Outcome::Information:
        printMessage(io.out, outcome.text);
        return Success;
    case Checks::Outcome::Warning:
        printMessage(io.err, outcome.text);
        return ProgramWarning;
    }
    // Reached only for an outcome kind outside the three handled above.
    return Success;
}

} // namespace Cli

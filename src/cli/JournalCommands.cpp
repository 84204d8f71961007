/*
 * Turns journal names into archive paths for the other command files, and runs the two commands
 * that list existing journals and create a new one.
 */
#include "cli/Commands.h"

#include "journal/Journals.h"

namespace Cli {

// Returns the archive path of an existing journal, or an empty string after printing the reason to
// io.err and setting *status to ProgramWarning for a warning or AccessFailure otherwise; callers
// test for an empty result and return *status as set. status must point to a valid int.
QString journalArchive(const QString &name, Io &io, int *status)
{
    const Journals::Result r = Journals::existing(name);
    if (r.outcome == Journals::Outcome::Done)
        return r.path;
    printMessage(io.err, r.message);
    *status = r.outcome == Journals::Outcome::Warning ? ProgramWarning : AccessFailure;
    return QString();
}

int journalsCommand(const QStringList &args, Io &io)
{
    if (!args.isEmpty())
        return noArguments(io, "journals");
    for (const QString &item : Journals::list())
        io.out << item << '\n';
    io.out.flush();
    return Success;
}

int createJournalCommand(const QStringList &args, Io &io)
{
    if (args.size() != 1)
        return usage(io, QStringLiteral("create-journal vuole il NOME del nuovo Cantilog"));
    const Journals::Result r = Journals::create(args.first());
    switch (r.outcome) {
    case Journals::Outcome::Done:
        printMessage(io.out, r.message);
        return Success;
    case Journals::Outcome::Warning:
        printMessage(io.err, r.message);
        return ProgramWarning;
    case Journals::Outcome::Error:
        printMessage(io.err, r.message);
        return AccessFailure;
    }
    // Reached only if outcome holds a value outside the three listed cases; it is treated as an
    // access failure.
    return AccessFailure;
}

} // namespace Cli

/*
 * Parses --FIELD=TEXT filters against a search design, runs the search over the chosen archive,
 * and prints the matching list lines followed by a count. runSearch is shared by the journal,
 * equipment and workers commands, which differ only in the design and in how the archive path is
 * found: the journal command resolves its NOME through journalArchive, the other two use fixed
 * paths.
 */
#include "cli/Commands.h"

#include "archive/Archives.h"
#include "archive/Search.h"
#include "equipment/EquipmentSearch.h"
#include "journal/JournalSearch.h"
#include "workers/WorkerSearch.h"

namespace Cli {

// texts has one slot per design filter, left empty when that filter is not given, so the search
// receives filters by position rather than by name. Every filter is checked before the archive is
// resolved.
int runSearch(const SearchDesign &design, const ArchivePathFn &archivePath, const QStringList &filters, Io &io)
{
    QStringList texts(int(design.filters.size()));
    QList<bool> given(int(design.filters.size()), false);
    for (const QString &arg : filters) {
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        if (!arg.startsWith(QLatin1String("--")) || eq < 0)
            return usage(io, QStringLiteral("filtro non valido: ") + arg);
        // The field is the text between the leading dashes and the first equals sign, and the text
        // is everything after it: --campo=a=b gives field campo and text a=b, and --campo= gives
        // an empty text.
        const QString field = arg.mid(2, eq - 2);
        int index = -1;
        for (int i = 0; i < int(design.filters.size()); ++i)
            if (field == design.layout->fieldName(design.filters[i].field.index))
                index = i;
        if (index < 0)
            return usage(io, QStringLiteral("campo di ricerca sconosciuto: ") + field);
        // A field given twice is refused instead of letting the second value overwrite the first.
        if (given[index])
            return usage(io, QStringLiteral("filtro ripetuto: ") + field);
        given[index] = true;
        texts[index] = arg.mid(eq + 1);
    }

    int status = Success;
    // The equipment and workers lambdas ignore status and return a fixed path; only the journal
    // lambda can return empty after setting status.
    const QString archive = archivePath(&status);
    if (archive.isEmpty())
        return status;
    const Search search(design);
    const Search::Outcome outcome = search.run(archive, texts);
    if (!outcome.ok) {
        printMessage(io.err, Archives::accessFailureMessage());
        return AccessFailure;
    }
    for (const ListLine &line : outcome.lines)
        printListLine(io.out, line.text);
    io.out << ListLines::countText(outcome.lines.size()) << '\n';
    io.out.flush();
    return Success;
}

// search journal NAME [--FIELD=TEXT]...
int searchJournal(const QStringList &args, Io &io)
{
    // The journal name must come first and must not look like an option; every argument after it
    // is treated as a filter.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        return usage(io, QStringLiteral("manca il NOME del Cantilog"));
    const QString name = args.first();
    return runSearch(
        JournalSearch::design(), [&](int *status) { return journalArchive(name, io, status); }, args.mid(1), io);
}

// search equipment [--FIELD=TEXT]...
int searchEquipment(const QStringList &args, Io &io)
{
    return runSearch(
        EquipmentSearch::design(), [](int *) { return Archives::equipmentPath(); }, args, io);
}

// search workers [--FIELD=TEXT]...
int searchWorkers(const QStringList &args, Io &io)
{
    return runSearch(
        WorkerSearch::design(), [](int *) { return Archives::workersPath(); }, args, io);
}

} // namespace Cli

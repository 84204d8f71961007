/*
 * Implements two command-line commands over the workers archive: one prints the contract summary
 * lines, the other writes one worker's card as a PDF file. Each command checks its arguments first
 * and returns a usage code on bad input. An unreadable archive is reported with the shared
 * access-failure message and the AccessFailure code; success returns Success.
 */
#include "cli/Commands.h"

#include "archive/Archives.h"
#include "foundation/Formats.h"
#include "workers/ContractSummary.h"
#include "workers/WorkerCard.h"

namespace Cli {

// summary contracts
int summaryContracts(const QStringList &args, Io &io)
{
    if (!args.isEmpty())
        return noArguments(io, "summary contracts");
    // The summary is built for today's date, so the printed lines can change from day to day with
    // no change to the archive.
    const ListLines::Collected list = ContractSummary::build(Archives::workersPath(), Formats::today());
    if (!list.ok) {
        printMessage(io.err, Archives::accessFailureMessage());
        return AccessFailure;
    }
    for (const ListLine &line : list.lines)
        printListLine(io.out, line.text);
    io.out.flush();
    return Success;
}

// pdf worker POSITION OUT
int pdfWorker(const QStringList &args, Io &io)
{
    if (args.size() != 2)
        return usage(io, QStringLiteral("pdf worker vuole la POSIZIONE della scheda e il FILE PDF"));
    bool ok = false;
    const qint64 position = args.at(0).toLongLong(&ok);
    // Positions are 1-based and checked before the archive is opened: "abc" fails toLongLong and
    // leaves ok false, while "0" and "-3" fail the range test.
    if (!ok || position < 1)
        return usage(io, QStringLiteral("posizione non valida: ") + args.at(0));
    // OutputFailed only breaks out of the switch, so the shared pdfFailure report below can name
    // the output file; the other two results return from inside the switch.
    switch (WorkerCard::writePdf(Archives::workersPath(), position, args.at(1))) {
    case WorkerCard::Result::Done:
        return Success;
    case WorkerCard::Result::AccessFailed:
        printMessage(io.err, Archives::accessFailureMessage());
        return AccessFailure;
    case WorkerCard::Result::OutputFailed:
        break;
    }
    return pdfFailure(io, args.at(1));
}

} // namespace Cli

/*
 * Runs the equipment registry commands: the two revision summaries, the total value, the
 * spreadsheet export and the PDF card of one item. Each handler first checks its argument count,
 * then works on the archive from Archives::equipmentPath and either prints lines to io.out or
 * turns a failure into an exit status through usage, noArguments, accessFailure or pdfFailure. The
 * two summaries differ only in the Revisions::Summary they pass to one shared helper, which also
 * passes today's date.
 */
#include "cli/Commands.h"

#include "archive/Archives.h"
#include "equipment/EquipmentCard.h"
#include "equipment/EquipmentSheet.h"
#include "equipment/Revisions.h"
#include "equipment/TotalValue.h"
#include "foundation/Formats.h"

namespace Cli {

namespace {

// Flushes once after all lines and always returns Success, so callers must settle any failure
// before calling it.
int printLines(const QList<ListLine> &lines, Io &io)
{
    for (const ListLine &line : lines)
        io.out << line.text << '\n';
    io.out.flush();
    return Success;
}

// command is the name echoed by noArguments when extra arguments are given; the archive is read
// only after that check passes.
int summary(Revisions::Summary which, const QStringList &args, const char *command, Io &io)
{
    if (!args.isEmpty())
        return noArguments(io, command);
    const ListLines::Collected collected = Revisions::collect(Archives::equipmentPath(), which, Formats::today());
    return collected.ok ? printLines(collected.lines, io) : accessFailure(io);
}

} // namespace

int summaryRevisions(const QStringList &args, Io &io)
{
    return summary(Revisions::Summary::DueOrOverdue, args, "summary revisions", io);
}

int summaryOverdue(const QStringList &args, Io &io)
{
    return summary(Revisions::Summary::Overdue, args, "summary overdue", io);
}

int totalCommand(const QStringList &args, Io &io)
{
    if (!args.isEmpty())
        return noArguments(io, "total");
    const TotalValue::Outcome outcome = TotalValue::compute(Archives::equipmentPath());
    if (!outcome.ok)
        return accessFailure(io);
    // The total follows the item lines as one last line.
    printLines(outcome.lines, io);
    io.out << outcome.total << '\n';
    io.out.flush();
    return Success;
}

int exportEquipment(const QStringList &args, Io &io)
{
    return args.isEmpty() ? exportSheet(EquipmentSheet::design(), Archives::equipmentPath(), io)
                          : noArguments(io, "export equipment");
}

int pdfEquipment(const QStringList &args, Io &io)
{
    if (args.size() != 2)
        return usage(io, QStringLiteral("pdf equipment vuole la POSIZIONE e il FILE PDF"));
    const qint64 position = positionOf(args.at(0));
    // A zero from positionOf is refused as an invalid position before the archive is opened.
    if (position == 0)
        return usage(io, QStringLiteral("posizione non valida: ") + args.at(0));
    switch (EquipmentCard::writePdf(Archives::equipmentPath(), position, args.at(1))) {
    case EquipmentCard::Result::Done:
        return Success;
    case EquipmentCard::Result::AccessFailed:
        return accessFailure(io);
    case EquipmentCard::Result::OutputFailed:
        // OutputFailed leaves the switch and is reported as a PDF failure naming the output FILE;
        // a value outside the listed cases lands there too.
        break;
    }
    return pdfFailure(io, args.at(1));
}

} // namespace Cli

/*
 * Writes the workers archive, or through exportSheet also the equipment archive, to the
 * spreadsheet file that Spreadsheet::path gives for the design, then prints that file's path.
 */
#include "cli/Commands.h"

#include "archive/Archives.h"
#include "archive/Spreadsheet.h"
#include "workers/WorkerSheet.h"

namespace Cli {

int exportSheet(const SheetDesign &design, const QString &archivePath, Io &io)
{
    const QString path = Spreadsheet::path(design);
    // A read failure and a write failure both exit with AccessFailure but print different
    // messages; the path is printed only after Done.
    switch (Spreadsheet::exportArchive(archivePath, design, path)) {
    case Spreadsheet::ExportResult::Done:
        break;
    case Spreadsheet::ExportResult::AccessFailed:
        return accessFailure(io);
    case Spreadsheet::ExportResult::WriteFailed:
        printMessage(io.err, Spreadsheet::failureMessage());
        return AccessFailure;
    }
    io.out << path << '\n';
    io.out.flush();
    return Success;
}

int exportWorkers(const QStringList &args, Io &io)
{
    return args.isEmpty() ? exportSheet(WorkerSheet::design(), Archives::workersPath(), io)
                          : noArguments(io, "export workers");
}

} // namespace Cli

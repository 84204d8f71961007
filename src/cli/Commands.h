#pragma once

#include "cli/Cli.h"

#include "checks/Checks.h"

struct SheetDesign;

// The handlers of the command table, each receiving the arguments after its command's name.
namespace Cli {

// JournalCommands.cpp
int journalsCommand(const QStringList &args, Io &io);
int createJournalCommand(const QStringList &args, Io &io);

// ArchiveCommands.cpp
int dumpJournal(const QStringList &args, Io &io);
int dumpEquipment(const QStringList &args, Io &io);
int dumpWorkers(const QStringList &args, Io &io);
int appendJournal(const QStringList &args, Io &io);
int appendEquipment(const QStringList &args, Io &io);
int appendWorkers(const QStringList &args, Io &io);
int updateJournal(const QStringList &args, Io &io);
int updateEquipment(const QStringList &args, Io &io);
int updateWorkers(const QStringList &args, Io &io);
int checkJournal(const QStringList &args, Io &io);
int checkEquipment(const QStringList &args, Io &io);
int checkWorkers(const QStringList &args, Io &io);

// SearchCommands.cpp
int searchJournal(const QStringList &args, Io &io);
int searchEquipment(const QStringList &args, Io &io);
int searchWorkers(const QStringList &args, Io &io);

// EquipmentCommands.cpp
int summaryRevisions(const QStringList &args, Io &io);
int summaryOverdue(const QStringList &args, Io &io);
int totalCommand(const QStringList &args, Io &io);
int pdfEquipment(const QStringList &args, Io &io);

// WorkerCommands.cpp
int summaryContracts(const QStringList &args, Io &io);
int pdfWorker(const QStringList &args, Io &io);

// SheetCommands.cpp: the registries' spreadsheet files, written as the export screen writes them.
int exportSheet(const SheetDesign &design, const QString &archivePath, Io &io);
int exportEquipment(const QStringList &args, Io &io);
int exportWorkers(const QStringList &args, Io &io);

// ReportCommands.cpp
int rtfCommand(const QStringList &args, Io &io);
int pdfJournal(const QStringList &args, Io &io);
int pdfTitle(const QStringList &args, Io &io);
int pdfList(const QStringList &args, Io &io);

// SealCommands.cpp: the seal register of a journal.
int verifyCommand(const QStringList &args, Io &io);
int sealsCommand(const QStringList &args, Io &io);

// SignatureCommands.cpp: digitally signed pages.
int verifySignatureCommand(const QStringList &args, Io &io);
int attachSignedCommand(const QStringList &args, Io &io);
// SignCommand.cpp
int signCommand(const QStringList &args, Io &io);

// CheckCommands.cpp: the check screen's "Controlla" on one value.
int runCheck(Checks::Outcome (*check)(const QString &entry), const QStringList &args, Io &io);
template <Checks::Outcome (*check)(const QString &)>
int checkCommand(const QStringList &args, Io &io)
{
    return runCheck(check, args, io);
}

} // namespace Cli

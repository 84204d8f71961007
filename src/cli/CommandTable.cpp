/*
 * Holds the fixed list of command rows, each pairing a name of one or two words, the Italian usage
 * line shown for it, and the handler that receives the arguments after that name. The rows live in
 * a constexpr array inside an anonymous namespace, so the list is fixed at compile time and
 * nothing outside this file can change it; commandTable hands it out read-only. The four check
 * rows share one template, checkCommand, instantiated with a different Checks function each, so
 * all four go through runCheck.
 */
#include "cli/CommandTable.h"

#include "cli/Commands.h"

namespace Cli {

namespace {

// A new command is one row here and its handler in Commands.h.
constexpr Command kCommands[] = {
    {"journals", "journals", &journalsCommand},
    {"create-journal", "create-journal NOME", &createJournalCommand},
    {"dump journal", "dump journal NOME", &dumpJournal},
    {"dump equipment", "dump equipment", &dumpEquipment},
    {"dump workers", "dump workers", &dumpWorkers},
    {"append journal", "append journal NOME < JSON", &appendJournal},
    {"append equipment", "append equipment < JSON", &appendEquipment},
    {"append workers", "append workers < JSON", &appendWorkers},
    {"update journal", "update journal NOME POSIZIONE [--yes] < JSON", &updateJournal},
    {"update equipment", "update equipment POSIZIONE < JSON", &updateEquipment},
    {"update workers", "update workers POSIZIONE < JSON", &updateWorkers},
    {"check-archive journal", "check-archive journal NOME", &checkJournal},
    {"check-archive equipment", "check-archive equipment", &checkEquipment},
    {"check-archive workers", "check-archive workers", &checkWorkers},
    {"search journal", "search journal NOME [--CAMPO=TESTO]...", &searchJournal},
    {"search equipment", "search equipment [--CAMPO=TESTO]...", &searchEquipment},
    {"search workers", "search workers [--CAMPO=TESTO]...", &searchWorkers},
    {"summary revisions", "summary revisions", &summaryRevisions},
    {"summary overdue", "summary overdue", &summaryOverdue},
    {"summary contracts", "summary contracts", &summaryContracts},
    {"total", "total", &totalCommand},
    {"export equipment", "export equipment", &exportEquipment},
    {"export workers", "export workers", &exportWorkers},
    {"rtf", "rtf NOME POSIZIONE", &rtfCommand},
    {"pdf journal", "pdf journal NOME POSIZIONE|all FILE [--from GG/MM/AAAA] [--to GG/MM/AAAA] [--no-photos]",
     &pdfJournal},
    {"pdf title", "pdf title FILE", &pdfTitle},
    {"pdf equipment", "pdf equipment POSIZIONE FILE", &pdfEquipment},
    {"pdf worker", "pdf worker POSIZIONE FILE", &pdfWorker},
    {"pdf list", "pdf list TITOLO FILE < RIGHE", &pdfList},
    {"verify", "verify NOME", &verifyCommand},
    {"seals", "seals NOME", &sealsCommand},
    {"sign", "sign NOME POSIZIONE FILE --module LIBRERIA --pin-file FILE [--key-label ETICHETTA] [--tsa URL]",
     &signCommand},
    {"verify-signature", "verify-signature FILE [--trust CARTELLA]", &verifySignatureCommand},
    {"attach-signed", "attach-signed NOME POSIZIONE FILE", &attachSignedCommand},
    {"check vat", "check vat VALORE", &checkCommand<&Checks::vatNumber>},
    {"check cf", "check cf VALORE", &checkCommand<&Checks::fiscalCode>},
    {"check card", "check card VALORE", &checkCommand<&Checks::paymentCard>},
    {"check iban", "check iban VALORE", &checkCommand<&Checks::iban>},
};

} // namespace

// The array converts to a span over all its rows without copying; the span stays valid for the
// whole program because the array has static storage duration.
std::span<const Command> commandTable() { return kCommands; }

} // namespace Cli

/*
 * Gathers the journal page's record rules into one RecordRules value: which fields a blank page
 * sets, which must be filled before a save, and how the multi-line fields are stored. The three
 * tables are constant, and rules() hands them, together with the journal layout function, to the
 * shared record code.
 */
#include "journal/JournalRecord.h"

#include "foundation/Text.h"

namespace JournalRecord {

namespace {

// Six identifying fields are marked Keep and the date Today; the long texts have no entry here.
constexpr BlankField kBlank[] = {
    {journalField("Numero"), BlankField::Keep},    {journalField("Committente"), BlankField::Keep},
    {journalField("Impresa"), BlankField::Keep},   {journalField("Oggetto"), BlankField::Keep},
    {journalField("Direttore"), BlankField::Keep}, {journalField("Responsabile"), BlankField::Keep},
    {journalField("Data"), BlankField::Today},
};

constexpr SaveProblem::Kind kWarning = SaveProblem::Warning;

// Each check gives a Warning when its field is empty; Responsabile is the only kBlank field with
// no check.
constexpr SaveCheck kChecks[] = {
    {SaveCheck::Empty, journalField("Numero"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare il numero del Cantilog."},
    {SaveCheck::Empty, journalField("Data"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare la data."},
    {SaveCheck::Empty, journalField("Committente"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare il Committente."},
    {SaveCheck::Empty, journalField("Impresa"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare l'Impresa affidataria o esecutrice."},
    {SaveCheck::Empty, journalField("Oggetto"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare l'oggetto dei lavori."},
    {SaveCheck::Empty, journalField("Direttore"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare il Direttore dei Lavori."},
};

// The page editor's multi-line fields give their line breaks as CR LF.
constexpr StoredForm kForms[] = {
    {journalField("Annotazioni"), &Text::toCrLf},
    {journalField("Operai"), &Text::toCrLf},
    {journalField("Osservazioni"), &Text::toCrLf},
};

} // namespace

const RecordRules &rules()
{
    // Built once, on the first call, and returned by reference, so every caller shares the same
    // rules; the layout is held as a function to call, not as a copy.
    static const RecordRules r{&Layouts::journal, kBlank, kChecks, kForms};
    return r;
}

} // namespace JournalRecord

/*
 * Holds the data rules of a worker record: the values a new record starts with, the checks run
 * before saving with their Italian messages, and the form amounts take when stored. rules bundles
 * them into one RecordRules, built on first use. readNoticeDays parses the stored notice days, and
 * the contract summary uses it to decide which workers are due.
 */
#include "workers/WorkerRecord.h"

#include "foundation/Amounts.h"
#include "foundation/Text.h"

namespace WorkerRecord {

namespace {

// Both contract dates start at today. Notice days start at "0" and the amounts at "0,00", so a new
// record already passes the Preavviso check.
constexpr BlankField kBlank[] = {
    {workerField("Decorrenza"), BlankField::Today},     {workerField("Scadenza"), BlankField::Today},
    {workerField("Preavviso"), BlankField::Fixed, "0"}, {workerField("Totale"), BlankField::Fixed, "0,00"},
    {workerField("Rata"), BlankField::Fixed, "0,00"},
};

constexpr const char *kValidDate =
    "\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa.";

constexpr SaveProblem::Kind kWarning = SaveProblem::Warning;
constexpr SaveProblem::Kind kPlain = SaveProblem::Plain;

// For each contract date, the empty check comes before the validity check. Both come before
// StartsLater, which compares Decorrenza with the Scadenza field given as its last argument. The
// %1 and %2 markers are filled with the dates in the message's order.
constexpr SaveCheck kChecks[] = {
    {SaveCheck::Empty, workerField("Cognome"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare il cognome del lavoratore."},
    {SaveCheck::Empty, workerField("Nome"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare il nome del lavoratore."},
    {SaveCheck::Empty, workerField("Codice"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare la mansione del lavoratore."},
    {SaveCheck::Empty, workerField("Decorrenza"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare la data di decorrenza del contratto di assunzione."},
    {SaveCheck::Empty, workerField("Scadenza"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del contratto di assunzione."},
    {SaveCheck::NotADate,
     workerField("Decorrenza"),
     kPlain,
     "Attenzione: la data di decorrenza del contratto %1 non esiste.",
     {},
     kValidDate},
    {SaveCheck::NotADate,
     workerField("Scadenza"),
     kPlain,
     "Attenzione: la data di scadenza del contratto %1 non esiste.",
     {},
     kValidDate},
    {SaveCheck::StartsLater, workerField("Decorrenza"), kPlain,
     "Attenzione: la data di scadenza del contratto (%1) non può essere anteriore a quella di decorrenza (%2)."
     "\n\r\n\rPer poter salvare la scheda è necessario indicare un intervallo di tempo valido.",
     workerField("Scadenza")},
    {SaveCheck::Empty, workerField("Preavviso"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso."},
};

// Totale and Rata are stored in the form Amounts::normalise gives them.
constexpr StoredForm kForms[] = {
    {workerField("Totale"), &Amounts::normalise},
    {workerField("Rata"), &Amounts::normalise},
};

} // namespace

const RecordRules &rules()
{
    // Layouts::workers is passed as a function, not called here.
    static const RecordRules r{&Layouts::workers, kBlank, kChecks, kForms};
    return r;
}

std::optional<int> readNoticeDays(const QString &text)
{
    const QString t = Text::trimBlanks(text);
    // More than three characters is rejected, so the result is at most 999 and cannot overflow.
    // Example: " 15 " trims to "15" and gives 15. "" or "1234" gives nothing.
    if (t.isEmpty() || t.size() > 3)
        return std::nullopt;
    int days = 0;
    for (const QChar c : t) {
        // Only ASCII digits count. A sign, a blank inside the value or a decimal comma rejects the
        // whole value.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Example: "042" gives 0, then 4, then 42, so leading zeros are allowed.
        days = days * 10 + (c.unicode() - u'0');
    }
    return days;
}

} // namespace WorkerRecord

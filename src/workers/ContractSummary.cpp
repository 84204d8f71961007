/*
 * Builds the list of workers whose contract is due. pick reads a stored record's expiry date and
 * notice days, applies isDue and, when the record is due, formats its line. build runs pick over
 * each record of the workers archive through ListLines::collect. design and lineFormat are each
 * built once, on their first call, from the same kLine table, so the summary screen's columns and
 * the picked lines share one layout.
 */
#include "workers/ContractSummary.h"

#include "archive/Record.h"
#include "foundation/Formats.h"
#include "workers/WorkerRecord.h"

namespace {

// One list line: surname and first name in 30 characters, then contact, expiry, total and
// instalment, each after its label, with the contract type last and unpadded.
constexpr LineColumn kLine[] = {
    {"", workerField("Cognome"), workerField("Nome"), 30}, {"  Tel. ", workerField("Recapito"), {}, 12},
    {"  Scad. ", workerField("Scadenza"), {}, 10},         {"  Tot. € ", workerField("Totale"), {}, 12},
    {"  Rata: € ", workerField("Rata"), {}, 12},           {"  Tipo: ", workerField("Acquisto"), {}, 0},
};

} // namespace

namespace ContractSummary {

const char *printTitle() { return "Riepilogo contratti in scadenza o scaduti"; }

// Example: with 10 notice days, a contract expiring on day E becomes due on day E - 10 and stays
// due on every later day. With 0 notice days it is due from the expiry day itself.
bool isDue(const QDate &expiry, int noticeDays, const QDate &today) { return expiry.addDays(-noticeDays) <= today; }

const SummaryDesign &design()
{
    // The static is built on first use, so every caller gets the same object and the table is read
    // from kLine only once.
    static const SummaryDesign summary{&Layouts::workers(), kLine, printTitle()};
    return summary;
}

const LineFormat &lineFormat()
{
    static const LineFormat format(Layouts::workers(), kLine);
    return format;
}

std::optional<QString> pick(const char *record, const QDate &today)
{
    constexpr int expiryField = workerField("Scadenza").index;
    constexpr int noticeField = workerField("Preavviso").index;
    const std::optional<QDate> expiry = Formats::readDate(Record::decodeField(Layouts::workers(), record, expiryField));
    const std::optional<int> notice =
        WorkerRecord::readNoticeDays(Record::decodeField(Layouts::workers(), record, noticeField));
    // An unreadable expiry or notice field gives no line, so one bad record is skipped instead of
    // stopping the list.
    if (!expiry || !notice || !isDue(*expiry, *notice, today))
        return std::nullopt;
    return lineFormat().build(record);
}

ListLines::Collected build(const QString &archivePath, const QDate &today)
{
    // The record position that collect passes is not needed to decide or to format a line.
    return ListLines::collect(archivePath, Layouts::workers(),
                              [&today](qint64, const char *record) { return pick(record, today); });
}

} // namespace ContractSummary

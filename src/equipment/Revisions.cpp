/*
 * Decides which equipment records appear in the two revision summaries and builds their lines.
 * variant() finds a summary's flags in kVariants, and isListed() applies them to a record's
 * revision date, notice days and done text. pick() wraps isListed in a callback that decodes those
 * fields from each raw record and returns the item line of a listed one. collect() runs that
 * callback over the archive.
 */
#include "equipment/Revisions.h"

#include "archive/Record.h"
#include "equipment/EquipmentSearch.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"

namespace Revisions {

namespace {

constexpr Variant kVariants[] = {
    {Summary::DueOrOverdue, "TfrmScadenze", " Riepilogo revisioni in scadenza o scadute",
     "Riepilogo revisioni in scadenza o scadute", true, false},
    {Summary::Overdue, "TfrmScadute", " Riepilogo revisioni scadute", "Riepilogo revisioni scadute", false, true},
};

const LineFormat &itemLine()
{
    // Built once from the search's item columns, so summary lines look like search results.
    static const LineFormat format(Layouts::equipment(), EquipmentSearch::itemLine());
    return format;
}

constexpr RecordField kRevisionDate = equipmentField("DataSca");
constexpr RecordField kNoticeDays = equipmentField("Preavviso");
constexpr RecordField kDone = equipmentField("Effettuata");

} // namespace

const Variant &variant(Summary summary)
{
    for (const Variant &v : kVariants)
        if (v.summary == summary)
            return v;
    // Each Summary value has an entry in kVariants, so the loop returns before this point.
    Q_UNREACHABLE();
}

const SummaryDesign &listDesign(Summary summary)
{
    static const SummaryDesign designs[] = {
        {&Layouts::equipment(), EquipmentSearch::itemLine(), variant(Summary::DueOrOverdue).printTitle},
        {&Layouts::equipment(), EquipmentSearch::itemLine(), variant(Summary::Overdue).printTitle},
    };
    // Index 0 is DueOrOverdue and 1 is Overdue, the order of the array above.
    return designs[summary == Summary::DueOrOverdue ? 0 : 1];
}

std::optional<bool> isListed(Summary summary, const QString &revisionDate, const QString &noticeDays,
                             const QString &done, const QDate &today)
{
    const Variant &d = variant(summary);
    const std::optional<QDate> read = Formats::readDate(revisionDate);
    if (!read)
        return std::nullopt;
    QDate due = *read;
    if (d.countsNotice) {
        bool ok = false;
        const int days = Text::trimBlanks(noticeDays).toInt(&ok);
        if (!ok)
            return std::nullopt;
        // Notice days move the due day earlier. A revision on 20/05 with 10 notice days is due
        // from 10/05. A negative number moves it later.
        due = due.addDays(-days);
    }
    // Overdue uses today > due, so an item due today is left out until the next day; DueOrOverdue
    // lists it on the day itself.
    const bool reached = d.strictlyPast ? today > due : due <= today;
    // Only a done text of exactly "No" after trimming is listed; any other text, including empty,
    // keeps the record out.
    return reached && Text::trimBlanks(done) == QLatin1String("No");
}

ListLines::Pick pick(Summary summary, const QDate &today)
{
    return [summary, today](qint64, const char *record) -> std::optional<QString> {
        const RecordLayout &layout = Layouts::equipment();
        const std::optional<bool> listed = isListed(
            summary, Record::decodeField(layout, record, kRevisionDate.index, true),
            variant(summary).countsNotice ? Record::decodeField(layout, record, kNoticeDays.index, true) : QString(),
            Record::decodeField(layout, record, kDone.index, true), today);
        // A record whose values cannot be read gives nullopt, which counts as not listed, so the
        // scan skips it and goes on.
        if (!listed.value_or(false))
            return std::nullopt;
        return itemLine().build(record);
    };
}

ListLines::Collected collect(const QString &archivePath, Summary summary, const QDate &today)
{
    return ListLines::collect(archivePath, Layouts::equipment(), pick(summary, today));
}

} // namespace Revisions

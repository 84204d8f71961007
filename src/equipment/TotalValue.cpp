/*
 * Computes the inventory's total value. compute() scans the equipment archive, and for each record
 * with a non-blank value adds the amount to the sum and emits a formatted line. totalText() turns
 * the sum and the count of unreadable values into the label text, and printTitle() builds the
 * printed heading from that label.
 */
#include "equipment/TotalValue.h"

#include "archive/Record.h"
#include "foundation/Amounts.h"
#include "foundation/Text.h"

namespace TotalValue {

namespace {

constexpr LineColumn kLine[] = {
    {"Cod. ", equipmentField("Codice"), {}, 25},
    {"  ", equipmentField("Marca"), {}, 30},
    {"  Tel. ass. ", equipmentField("TelAss"), {}, 15},
    {"  Valore: € ", equipmentField("Euro"), {}, 12},
    {"  ", equipmentField("Note"), {}, 0},
};

const LineFormat &format()
{
    static const LineFormat f(Layouts::equipment(), kLine);
    return f;
}

} // namespace

const SummaryDesign &design()
{
    static const SummaryDesign d{&Layouts::equipment(), kLine, "Valore totale attrezzature"};
    return d;
}

Outcome compute(const QString &archivePath)
{
    const RecordLayout &layout = Layouts::equipment();
    constexpr int euro = equipmentField("Euro").index;
    Outcome outcome;
    ListLines::Collected collected =
        ListLines::collect(archivePath, layout, [&](qint64, const char *record) -> std::optional<QString> {
            const QString value = Record::decodeField(layout, record, euro, true);
            // A blank value gives neither a line nor a count. A non-blank value that Amounts
            // cannot read still gets a line, adds 0 to the sum and is counted as unreadable.
            if (Text::trimBlanks(value).isEmpty())
                return std::nullopt;
            const std::optional<double> amount = Amounts::read(value);
            outcome.sum += amount.value_or(0.0);
            outcome.unreadable += amount ? 0 : 1;
            return format().build(record);
        });
    outcome.ok = collected.ok;
    outcome.lines = std::move(collected.lines);
    // On a failed read, the sum and count gathered by the scan are reset, so the label shows zero
    // with no unreadable note.
    if (!outcome.ok) {
        outcome.sum = 0;
        outcome.unreadable = 0;
    }
    outcome.total = totalText(outcome.sum, outcome.unreadable);
    return outcome;
}

QString totalText(double sum, int unreadable)
{
    QString text = QStringLiteral("€ ") + Amounts::normalise(Amounts::shortForm(sum));
    // The unreadable count picks the singular or plural wording, and 0 adds nothing. For example,
    // a sum of 15 with 2 unreadable values gives "€ 15,00 (2 valori non leggibili esclusi)".
    if (unreadable == 1)
        text += QStringLiteral(" (1 valore non leggibile escluso)");
    else if (unreadable > 1)
        text += QStringLiteral(" (%1 valori non leggibili esclusi)").arg(unreadable);
    return text;
}

QString printTitle(const QString &total)
{
    return QStringLiteral("Valore totale attrezzature: ") + Text::trimBlanks(total);
}

} // namespace TotalValue

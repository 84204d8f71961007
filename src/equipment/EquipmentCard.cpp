/*
 * Builds the equipment card: a fixed portrait layout of a logo, a title, 24 caption/value memo
 * pairs and a footer, and the code that fills it from a record. The layout rows are generated at
 * compile time from three parallel 24-entry name tables. fill() writes texts into those same memo
 * names, so kCaptionMemos, kValueMemos, kDesignTexts, kCardRows and kCard must stay in step.
 * prepared() makes a report from the layout, fills it for the current moment and prepares it.
 * writePdf hands prepared to SheetFill, so a stored record printed from the archive goes through
 * the same fill as the editor's print.
 */
#include "equipment/EquipmentCard.h"

#include "archive/SheetFill.h"

#include "archive/ArchiveFile.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"
#include "report/ReportRenderer.h"

#include <array>

namespace EquipmentCard {

namespace {

using namespace Report;
using namespace Report::Colours;
using enum RowKind;
using enum HAlign;
using enum VAlign;

// Sizes all four per-row tables and the layout array, so changing it means extending every table.
constexpr int kRows = 24;

// Entry n of kCaptionMemos, kValueMemos, kDesignTexts and kCardRows all describe the same printed
// row; fill() matches captions to values by that shared index.
constexpr const char *kCaptionMemos[kRows] = {
    "titCampo01", "titCampo02", "titCampo03", "titCampo04", "titCampo05", "titCampo06", "titCampo07", "titCampo08",
    "titCampo09", "titCampo10", "titCampo11", "titCampo12", "titCampo13", "titCampo14", "titCampo15", "titCampo16",
    "titCampo17", "titCampo18", "titCampo19", "titCampo20", "titCampo21", "titCampo22", "titCampo23", "titCampo24",
};
constexpr const char *kValueMemos[kRows] = {
    "txtCampo01", "txtCampo02", "txtCampo03", "txtCampo04", "txtCampo05", "txtCampo06", "txtCampo07", "txtCampo08",
    "txtCampo09", "txtCampo10", "txtCampo11", "txtCampo12", "txtCampo13", "txtCampo14", "txtCampo15", "txtCampo16",
    "txtCampo17", "txtCampo18", "txtCampo19", "txtCampo20", "txtCampo21", "txtCampo22", "txtCampo23", "txtCampo24",
};
// Design texts only appear in an unfilled layout, because fill() overwrites every caption and
// value memo.
constexpr const char *kDesignTexts[kRows] = {
    "Campo 1",  "Campo 2",  "Campo 3",  "Campo 4",  "Campo 5",  "Campo 6",  "Campo 7",  "Campo 8",
    "Campo 9",  "Campo 10", "Campo 11", "Campo 12", "Campo 13", "Campo 14", "Campo 15", "Campo 16",
    "Campo 17", "Campo 18", "Campo 19", "Campo 20", "Campo 21", "Campo 22", "Campo 23", "Campo 24",
};

// The last four rows have an empty caption and no field, so fill() writes empty strings into both
// memos and those rows print blank.
constexpr CardRow kCardRows[kRows] = {
    {"Codice attrezzatura:", equipmentField("Codice")},
    {"Tipologia:", equipmentField("Tipologia")},
    {"Valore in euro:", equipmentField("Euro")},
    {"Marca e modello:", equipmentField("Marca")},
    {"Descrizione:", equipmentField("Descrizione")},
    {"Matricola:", equipmentField("Matricola")},
    {"Alimentazione:", equipmentField("Alimentazione")},
    {"Dimensioni:", equipmentField("Dimensioni")},
    {"Modalità di utilizzo:", equipmentField("Utilizzo")},
    {"Documento di acquisto:", equipmentField("Documento")},
    {"Data di acquisto:", equipmentField("DataAcq")},
    {"Garanzia:", equipmentField("Garanzia")},
    {"Persona di contatto:", equipmentField("Persona")},
    {"Tel. assistenza tecnica:", equipmentField("TelAss")},
    {"Data prossima revisione:", equipmentField("DataSca")},
    {"Ditta fornitrice:", equipmentField("Ditta")},
    {"Titolare o responsabile:", equipmentField("Titolare")},
    {"Recapito preferenziale:", equipmentField("Recapito")},
    {"Modalità di pagamento:", equipmentField("Pagamento")},
    {"Note:", equipmentField("Note")},
    {"", {}},
    {"", {}},
    {"", {}},
    {"", {}},
};

constexpr FontSpec kTitleFont{"Arial", 16, false, White};
constexpr FontSpec kCaptionFont{"Arial", 9, false, White};
constexpr FontSpec kValueFont{"Arial", 10};
constexpr FontSpec kFooterFont{"Arial", 10, false, White};

// Positions in mm from the corner of the printable area (margins 10 mm); caption and value rows
// stand 10 mm apart from 24 mm down.
constexpr double kFirstRowTop = 24.0;
// Row n sits at 24 + 10n mm. Row 0 is at 24 mm and row 23 at 254 mm; with its 6 mm height, row 23
// ends at 260 mm, above the bottom separator at 265 mm.
constexpr double kRowPitch = 10.0;

constexpr auto kCard = [] {
    // The layout has 5 fixed objects (logo, title, two lines and the footer) plus a caption and a
    // value memo per row: 5 + 48 = 53 entries, each written once by the i++ sequence below.
    std::array<ObjectRow, 5 + 2 * kRows> rows{};
    int i = 0;
    // name           kind     left  top   width  height font         fill        outline align   valign  flags    text / picture
    rows[i++] = {"imgLogo", Picture, 3.0, 3.0, 17.0, 13.0, {}, None, Black, Left, Top, NoFlags, "", "cartella"};
    rows[i++] = {"txtTitolo", Memo,   23.0,   3.0,     165.0,          9.0, kTitleFont, DarkOrange,
                 Black,       Centre, Middle, NoFlags, "Titolo Scheda"};
    rows[i++] = {"linSepara01", HorizontalLine, 23.0, 16.0, 165.0, 0};
    for (int n = 0; n < kRows; ++n)
        rows[i++] = {kCaptionMemos[n],
                     Memo,
                     3.0,
                     kFirstRowTop + kRowPitch * n,
                     52.0,
                     6.0,
                     kCaptionFont,
                     Teal,
                     Black,
                     Left,
                     Middle,
                     NoFlags,
                     kDesignTexts[n]};
    // Value memos start at 60 mm, right of the 52 mm captions that begin at 3 mm. They end at 188
    // mm, the same right edge as the title and the footer.
    for (int n = 0; n < kRows; ++n)
        rows[i++] = {kValueMemos[n], Memo, 60.0,       kFirstRowTop + kRowPitch * n,
                     128.0,          6.0,  kValueFont, None,
                     Black,          Left, Middle,     NoFlags,
                     kDesignTexts[n]};
    rows[i++] = {"linSepara02", HorizontalLine, 3.0, 265.0, 185.0, 0};
    rows[i++] = {"txtCalce", Memo,   3.0,    269.0,   185.0,           6.0, kFooterFont, DarkOrange,
                 Black,      Centre, Middle, NoFlags, "Termine scheda"};
    return rows;
}();

// Four 10 mm margins; all positions in kCard are measured inside them.
const LayoutTable kCardLayout{"Scheda informativa", Orientation::Portrait, 10, 10, 10, 10, kCard, {}};

} // namespace

const LayoutTable &layout() { return kCardLayout; }

std::span<const CardRow> rows() { return kCardRows; }

QString footer(const QDate &day, const QTime &time) { return SheetFill::printedAt(day, time); }

void fill(Report::Report &report, const Record &equipment, const QString &footerText)
{
    report.page().setOrientation(Orientation::Portrait);
    // The title memo's text is set here, replacing the layout's "Titolo Scheda".
    QList<Report::MemoText> texts{{QStringLiteral("txtTitolo"), QStringLiteral("SCHEDA ATTREZZATURA")}};
    for (int n = 0; n < kRows; ++n) {
        const CardRow &row = kCardRows[n];
        texts.append({QLatin1String(kCaptionMemos[n]), QString::fromUtf8(row.caption)});
        texts.append(
            {QLatin1String(kValueMemos[n]), row.field ? Text::trimBlanks(equipment.value(row.field)) : QString()});
    }
    texts.append({QStringLiteral("txtCalce"), footerText});
    Report::setTexts(report, texts);
    // The inner trims drop padding from each stored value. The outer trim removes the joining
    // space when one side is empty: code "A12" with an empty type gives "A12", and both empty give
    // "".
    const QString item =
        Text::trimBlanks(Text::trimBlanks(equipment.value(equipmentField("Codice"))) + QLatin1Char(' ') +
                         Text::trimBlanks(equipment.value(equipmentField("Tipologia"))));
    // An empty item leaves the report name as the whole title; otherwise the item follows it after
    // " - ".
    report.setTitle(report.name() + (item.isEmpty() ? QString() : QStringLiteral(" - ") + item));
}

Report::PreparedReport prepared(const Record &equipment)
{
    Report::Report report(layout());
    // The footer takes the date and time at the moment of the call, so two prints of the same
    // record differ only in the footer.
    fill(report, equipment, footer(Formats::today(), QTime::currentTime()));
    report.prepare(Formats::todayText());
    return report.prepared();
}

Result writePdf(const QString &archivePath, qint64 position, const QString &pdfPath)
{
    // SheetFill loads the record at the position and passes it to prepared, the same fill path the
    // editor's print uses.
    return SheetFill::writeRecordPdf(archivePath, Layouts::equipment(), position, &prepared, pdfPath);
}

} // namespace EquipmentCard

/*
 * Lays out and fills the worker card. A fixed frame of title band, divider line and foot band
 * comes first. makeCard then adds, at compile time, one box, caption and value memo for each row
 * of kRows, stacked 5 mm apart. fill writes each row's value into its value memo, stamps the foot
 * with the print time and titles the report after the worker. prepared builds a report from the
 * layout, fills it and prepares it for today. writePdf hands prepared to SheetFill, which renders
 * one stored record to a PDF.
 */
#include "workers/WorkerCard.h"

#include "archive/SheetFill.h"

#include "archive/ArchiveFile.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"
#include "report/ReportRenderer.h"

#include <array>

namespace WorkerCard {

namespace {

using namespace Report;
using namespace Report::Colours;
using enum RowKind;
using enum HAlign;
using enum VAlign;

// makeCard creates the objects named in each row, and fill targets the valueMemo names. The names
// must therefore be distinct across the card. A row with a second field shows it after the first,
// joined by one blank.
constexpr Row kRows[] = {
    // box      caption   caption text                      value memo          field            joined
    {"Shape2", "Memo1", "Cognome e nome:", "txtIstruttore", workerField("Cognome"), workerField("Nome")},
    {"Shape3", "Memo2", "Codice fiscale:", "txtCodFisc", workerField("CodFisc"), {}},
    {"Shape4", "Memo3", "Sesso:", "txtSesso", workerField("Sesso"), {}},
    {"Shape6", "Memo4", "Data di nascita:", "txtDataNasc", workerField("DataNasc"), {}},
    {"Shape7", "Memo5", "Comune di nascita:", "txtComuneNasc", workerField("ComuneNasc"), workerField("ProvNasc")},
    {"Shape8", "Memo6", "Partita IVA:", "txtIva", workerField("Iva"), {}},
    {"Shape9", "Memo7", "Via e numero civico:", "txtIndirizzo", workerField("Indirizzo"), {}},
    {"Shape10", "Memo8", "CAP:", "txtCap", workerField("Cap"), {}},
    {"Shape11", "Memo9", "Comune di residenza:", "txtComuneRes", workerField("ComuneRes"), workerField("ProvRes")},
    {"Shape12", "Memo10", "Stato civile:", "txtStato", workerField("Stato"), {}},
    {"Shape13", "Memo11", "Giorni e orari disponibilità:", "txtFamiliari", workerField("Familiari"), {}},
    {"Shape14", "Memo12", "Recapito preferenziale:", "txtRecapito", workerField("Recapito"), {}},
    {"Shape15", "Memo13", "Tel. casa:", "txtTelCasa", workerField("TelCasa"), {}},
    {"Shape16", "Memo14", "Tel cellulare:", "txtTelCel", workerField("TelCel"), {}},
    {"Shape17", "Memo15", "Tel. ufficio:", "txtTelUff", workerField("TelUff"), {}},
    {"Shape18", "Memo16", "Fax:", "txtFax", workerField("Fax"), {}},
    {"Shape20", "Memo35", "E-mail:", "txtEmail", workerField("Email"), {}},
    {"Shape21", "Memo36", "Qualifica principale:", "txtQualifiche", workerField("Qualifiche"), {}},
    {"Shape22", "Memo37", "Altri titoli:", "txtProfessione", workerField("Professione"), {}},
    {"Shape24", "Memo38", "IBAN:", "txtIban", workerField("Iban"), {}},
    {"Shape25", "Memo39", "Intestatario C/C:", "txtIntestatario", workerField("Intestatario"), {}},
    {"Shape5", "Memo21", "Banca:", "txtBanca", workerField("Banca"), {}},
    {"Shape19", "Memo22", "Carta di credito n.", "txtCarta", workerField("Carta"), {}},
    {"Shape26", "Memo23", "Scadenza carta di credito:", "txtScadeCarta", workerField("ScadeCarta"), {}},
    {"Shape27", "Memo24", "Equipaggiamento assegnato:", "txtProdotti", workerField("Prodotti"), {}},
    {"Shape28", "Memo30", "Modalità di pagamento:", "txtPagamento", workerField("Pagamento"), {}},
    {"Shape29", "Memo17", "Note:", "txtNote", workerField("Note"), {}},
    {"Shape30", "Memo18", "Tipo documento:", "txtTipoDoc", workerField("TipoDoc"), {}},
    {"Shape31", "Memo19", "Numero documento:", "txtNumDoc", workerField("NumDoc"), {}},
    {"Shape32", "Memo20", "Ente di rilascio:", "txtEnteRil", workerField("EnteRil"), {}},
    {"Shape33", "Memo25", "Data di rilascio:", "txtDataRil", workerField("DataRil"), {}},
    {"Shape34", "Memo26", "Data di scadenza:", "txtDataSca", workerField("DataSca"), {}},
    {"Shape35", "Memo27", "Mansione:", "txtCodice", workerField("Codice"), {}},
    {"Shape36", "Memo28", "Categoria:", "txtCategoria", workerField("Categoria"), {}},
    {"Shape37", "Memo29", "Livello:", "txtZona", workerField("Zona"), {}},
    {"Shape38", "Memo31", "Tipo di contratto:", "txtAcquisto", workerField("Acquisto"), {}},
    {"Shape39", "Memo32", "Data assunzione:", "txtDecorrenza", workerField("Decorrenza"), {}},
    {"Shape40", "Memo33", "Prossima scadenza:", "txtScadenza", workerField("Scadenza"), {}},
    {"Shape41", "Memo34", "Compenso totale: €", "txtTotale", workerField("Totale"), {}},
    {"Shape42", "Memo40", "Frazionamento:", "txtFrazionamento", workerField("Frazionamento"), {}},
    {"Shape43", "Memo41", "Importo rata: €", "txtRata", workerField("Rata"), {}},
};

constexpr FontSpec a7{"Arial", 7};
constexpr FontSpec a8{"Arial", 8};
constexpr FontSpec a9{"Arial", 9};

// Positions in mm from the corner of the printable area (margins 10 mm).
constexpr ObjectRow kFrame[] = {
    // name           kind   left  top    width  height font fill            outline align   valign flags    text
    {"Shape1", Shape, 1.0, 1.0, 188.0, 5.8, {}, LightSteelBlue, Black},
    {"titArcataSup", Memo, 2.0, 2.0, 185.8, 4.2, a9, None, Black, Centre, Top, NoFlags,
     "SCHEDA INFORMATIVA LAVORATORE"},
    {"Line2", VerticalLine, 42.0, 7.0, 0, 204.6},
    {"Shape23", Shape, 1.0, 217.0, 188.0, 5.8, {}, Gold, Black},
    {"txtCalce", Memo, 2.0, 218.0, 185.8, 4.2, a8, None, Black, Centre, Top, NoFlags, "Data e ora stampa"},
};

// Row r (from 0) lies 5 mm under row r - 1: its box, its caption, its value.
constexpr double kRowPitch = 5.0;

// The frame comes first, then three objects per row, so the array is filled exactly: 5 frame
// objects plus 3 × 41 rows make 128. Row r has its box top at 7.0 + 5r mm and its memos 0.5 mm
// lower. The last row, r = 40, puts its box at 207 mm, ending at 211.6 mm. That is the bottom of
// the vertical line (7.0 + 204.6) and lies above the foot band at 217 mm.
constexpr auto makeCard()
{
    std::array<ObjectRow, std::size(kFrame) + 3 * std::size(kRows)> out{};
    std::size_t n = 0;
    for (const ObjectRow &o : kFrame)
        out[n++] = o;
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        const double shift = kRowPitch * double(r);
        // The box spans the full width. The caption takes the 37.8 mm left of the divider at 42
        // mm, and the value starts at 44 mm, right of that divider.
        out[n++] = ObjectRow{kRows[r].box, Shape, 1.0, 7.0 + shift, 188.0, 4.6};
        out[n++] =
            ObjectRow{kRows[r].captionMemo, Memo, 2.0, 7.5 + shift, 37.8, 3.5, a7, None, Black, Left, Top, NoFlags,
                      kRows[r].caption};
        // The value memo gets no text here; fill sets it for each worker.
        out[n++] = ObjectRow{kRows[r].valueMemo, Memo, 44.0, 7.5 + shift, 144.0, 3.5, a7};
    }
    return out;
}

// Evaluated at compile time, so the card's object table is fixed data that kCardLayout can refer
// to.
constexpr auto kCard = makeCard();

// Portrait, with the four margins at 10 mm. Every position in kFrame and makeCard is measured
// inside these margins.
const LayoutTable kCardLayout{"Scheda Lavoratore", Orientation::Portrait, 10, 10, 10, 10, kCard, {}};

// The two parts are trimmed separately and a blank is always put between them. An empty first part
// therefore leaves a leading blank, and an empty second part leaves a trailing one.
QString valueOf(const Record &worker, const Row &row)
{
    QString text = Text::trimBlanks(worker.value(row.field));
    // A row whose joined field is {} shows only its first field.
    if (row.joined)
        text += QLatin1Char(' ') + Text::trimBlanks(worker.value(row.joined));
    return text;
}

} // namespace

std::span<const Row> rows() { return kRows; }

const Report::LayoutTable &layout() { return kCardLayout; }

QString footText(const QDate &date, const QTime &time) { return SheetFill::printedAt(date, time); }

void fill(Report::Report &report, const Record &worker, const QDate &date, const QTime &time)
{
    report.page().setOrientation(Orientation::Portrait);
    QList<Report::MemoText> texts;
    for (const Row &row : rows())
        texts.append({QLatin1String(row.valueMemo), valueOf(worker, row)});
    // The foot memo comes after all value memos, so a single setTexts call fills the whole card.
    texts.append({QStringLiteral("txtCalce"), footText(date, time)});
    Report::setTexts(report, texts);
    // Unlike valueOf, the joined name is trimmed again as a whole, so a missing surname or first
    // name leaves no stray blank. When both are missing, the name is empty and the title stays the
    // report's name alone. With a surname only, the title is the report's name, " - " and that
    // surname.
    const QString name = Text::trimBlanks(Text::trimBlanks(worker.value(workerField("Cognome"))) + QLatin1Char(' ') +
                                          Text::trimBlanks(worker.value(workerField("Nome"))));
    report.setTitle(report.name() + (name.isEmpty() ? QString() : QStringLiteral(" - ") + name));
}

Report::PreparedReport prepared(const Record &worker)
{
    Report::Report report(kCardLayout);
    // The current date is read here for the foot line and read again for prepare.
    fill(report, worker, Formats::today(), QTime::currentTime());
    report.prepare(Formats::dateText(Formats::today()));
    return report.prepared();
}

Result writePdf(const QString &archivePath, qint64 position, const QString &pdfPath)
{
    // SheetFill reads the record at position from the archive and calls prepared with it. This
    // file adds only the layout and the filling.
    return SheetFill::writeRecordPdf(archivePath, Layouts::workers(), position, &prepared, pdfPath);
}

} // namespace WorkerCard

/*
 * Builds the equipment editor screen from constant tables: four panels of fields, a column of tool
 * buttons, arrows around a position label, an Enter order and per-field rules. The constructor
 * draws the panels and banner, then hands the tables to EditorKit. EditorKit creates the widgets
 * and hints and finally returns the browse protocol that the tool handlers use. The card printer
 * gets a fill callback, so a print shows the values on screen. The click handlers open the search,
 * summary, total, export and help screens, passing browse to those that take it.
 */
#include "equipment/ui/Attrezzature.h"

#include "archive/Archives.h"
#include "archive/RecordLayout.h"
#include "archive/ui/EditorKit.h"
#include "equipment/EquipmentCard.h"
#include "equipment/EquipmentHelp.h"
#include "equipment/EquipmentRecord.h"
#include "equipment/ui/ExpAttrezzature.h"
#include "equipment/ui/Scadenze.h"
#include "equipment/ui/Scadute.h"
#include "equipment/ui/TrovaAttrezzature.h"
#include "equipment/ui/ValoreTotale.h"
#include "foundation/Amounts.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/Help.h"
#include "foundation/ui/ScreenLink.h"
#include "foundation/ui/Widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTime>

// Global screen pointer; it starts null and this file never assigns it.
TfrmAttrezzature *frmAttrezzature = nullptr;

namespace {

using Field = EditorField<TfrmAttrezzature>;
using Tool = EditorTool<TfrmAttrezzature>;
using A = TfrmAttrezzature;

// Each panel is 424 px wide; a kWide field starting at 10 px leaves 10 px on the right (10 + 404 +
// 10).
constexpr int kPanelWidth = 424;
constexpr int kWide = 404;
// Field rows stand 58 px apart, and each panel counts from kRow1 again, so the same row values
// repeat on every panel.
constexpr int kRow1 = 30, kRow2 = 88, kRow3 = 146, kRow4 = 204, kRow5 = 262;
constexpr const char *kDateHint =
    "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.";

// These values index the panel list passed to kit.fields in the constructor, so their order must
// match {panDati, panAcquisto, panRevisione, panFornitore}.
enum Panel { Dati, Acquisto, Revisione, Fornitore };

// The fields in screen and tab order, each under its caption on its panel.
const Field kFields[] = {
    {&A::txtCodice, equipmentField("Codice"), "Codice attrezzatura:", {10, kRow1, 196, 26}, Dati},
    {&A::txtTipologia, equipmentField("Tipologia"), "Tipologia:", {214, kRow1, 200, 26}, Dati},
    {&A::txtEuro,
     equipmentField("Euro"),
     "Valore in euro:",
     {10, kRow2, 150, 26},
     Dati,
     Input::Amount,
     Qt::AlignRight | Qt::AlignVCenter},
    {&A::txtMarca, equipmentField("Marca"), "Marca e modello:", {168, kRow2, 246, 26}, Dati},
    {&A::txtDescrizione, equipmentField("Descrizione"), "Descrizione per Cantilog:", {10, kRow3, kWide, 26}, Dati},
    {&A::txtMatricola, equipmentField("Matricola"), "Matricola n.", {10, kRow4, 196, 26}, Dati},
    {&A::txtAlimentazione, equipmentField("Alimentazione"), "Alimentazione:", {214, kRow4, 200, 26}, Dati},
    {&A::txtDimensioni, equipmentField("Dimensioni"), "Dimensioni:", {10, kRow5, 196, 26}, Dati},
    {&A::txtUtilizzo, equipmentField("Utilizzo"), "Modalità di utilizzo:", {10, kRow1, kWide, 26}, Acquisto},
    {&A::txtDocumento, equipmentField("Documento"), "Documento di acquisto:", {10, kRow2, kWide, 26}, Acquisto},
    {&A::txtDataAcq,
     equipmentField("DataAcq"),
     "Data di acquisto:",
     {10, kRow3, 150, 26},
     Acquisto,
     Input::Free,
     Qt::AlignCenter},
    {&A::txtGaranzia, equipmentField("Garanzia"), "Garanzia:", {168, kRow3, 246, 26}, Acquisto},
    {&A::txtPersona, equipmentField("Persona"), "Persona di contatto:", {10, kRow4, 196, 26}, Acquisto},
    {&A::txtTelAss, equipmentField("TelAss"), "Tel. assistenza tecnica:", {214, kRow4, 200, 26}, Acquisto},
    {&A::txtDataSca,
     equipmentField("DataSca"),
     "Data prossima revisione:",
     {10, kRow1, 196, 26},
     Revisione,
     Input::Free,
     Qt::AlignCenter,
     "datasca",
     kDateHint},
    {&A::txtPreavviso,
     equipmentField("Preavviso"),
     "Giorni di preavviso:",
     {214, kRow1, 200, 26},
     Revisione,
     Input::Digits,
     Qt::AlignCenter},
    {&A::chkEffettuata,
     equipmentField("Effettuata"),
     "Revisione effettuata",
     {10, 72, 300, 26},
     Revisione,
     Input::Free,
     {},
     nullptr,
     "Spunta questa casella per indicare che la revisione è stata effettuata."},
    {&A::txtDitta, equipmentField("Ditta"), "Ditta fornitrice:", {10, kRow1, kWide, 26}, Fornitore},
    {&A::txtTitolare, equipmentField("Titolare"), "Titolare o responsabile:", {10, kRow2, kWide, 26}, Fornitore},
    {&A::txtRecapito, equipmentField("Recapito"), "Recapito preferenziale:", {10, kRow3, kWide, 26}, Fornitore},
    {&A::txtPagamento, equipmentField("Pagamento"), "Modalità di pagamento:", {10, kRow4, kWide, 26}, Fornitore},
    {&A::txtNote, equipmentField("Note"), "Note:", {10, kRow5, kWide, 26}, Fornitore},
};

// Tool button n sits at 6 + 55n px. tool(11), the last one, is at 611 and ends at 664, above the
// arrow row at 680.
constexpr int kToolLeft = 866, kToolWidth = 144, kToolStep = 55, kToolHeight = 53;
constexpr QRect tool(int row) { return {kToolLeft, 6 + row * kToolStep, kToolWidth, kToolHeight}; }
// The arrows and the position label share the bottom row. The label spans 868 to 946, between the
// back arrow (834 to 866) and the forward arrow (948 to 980).
constexpr int kBottom = 680, kArrow = 32;

// The buttons top to bottom, then the arrows around the position.
const Tool kTools[] = {
    {&A::cmdNuovo, "cmdNuovo", "nuovo", "Nuovo", tool(0),
     "Prepara la schermata per la registrazione di una nuova scheda."},
    {&A::cmdDuplica, "cmdDuplica", "duplica", "Duplica", tool(1),
     "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
    {&A::cmdSalva, "cmdSalva", "salva", "Salva", tool(2), "Salva la scheda corrente in archivio."},
    {&A::cmdTrova, "cmdTrova", "trova", "Trova", tool(3), "Trova una scheda in archivio.", &A::cmdTrovaClick},
    {&A::cmdFile, "cmdFile", "allega", "Allega file", tool(4), "Allega file alla scheda corrente."},
    {&A::cmdStampa, "cmdStampa", "stampa", "Stampa", tool(5), "Stampa la scheda corrente.", &A::cmdStampaClick},
    {&A::cmdScadenze, "cmdScadenze", "scadenze", "In scadenza", tool(6),
     "Visualizza il riepilogo delle revisioni in scadenza o scadute e non effettuate.", &A::cmdScadenzeClick},
    {&A::cmdScadute, "cmdScadute", "scadenze", "Scadute", tool(7),
     "Visualizza il riepilogo delle revisioni scadute e non effettuate.", &A::cmdScaduteClick},
    {&A::cmdCapitale, "cmdCapitale", "totale", "Valore totale", tool(8),
     "Calcola il valore totale delle attrezzature presenti nell'inventario.", &A::cmdCapitaleClick},
    {&A::cmdEsporta, "cmdEsporta", "excel", "Esporta archivio", tool(9),
     "Esporta le schede in archivio in un file di Microsoft Excel.", &A::cmdEsportaClick},
    {&A::cmdGuida, "cmdGuida", "guida", "Guida", tool(10), "Visualizza la pagina della guida sensibile al contesto.",
     &A::cmdGuidaClick},
    {&A::cmdEsci, "cmdEsci", "esci", "Esci", tool(11), "Esci da questa schermata di lavoro.", &A::cmdEsciClick},
    {&A::cmdPrimo, "cmdPrimo", "primo", "", {800, kBottom, kArrow, kArrow}, "Visualizza la prima scheda in archivio."},
    {&A::cmdIndietro,
     "cmdIndietro",
     "indietro",
     "",
     {834, kBottom, kArrow, kArrow},
     "Visualizza la scheda precedente in archivio."},
    {&A::cmdAvanti,
     "cmdAvanti",
     "avanti",
     "",
     {948, kBottom, kArrow, kArrow},
     "Visualizza la scheda successiva in archivio."},
    {&A::cmdUltimo,
     "cmdUltimo",
     "ultimo",
     "",
     {982, kBottom, kArrow, kArrow},
     "Visualizza l'ultima scheda in archivio."},
};

// Enter in the revision date opens the calendar; the order goes on from the notice days.
constexpr EnterStep kEnterOrder[] = {
    {"txtCodice", "txtTipologia"},         {"txtTipologia", "txtEuro"},        {"txtEuro", "txtMarca"},
    {"txtMarca", "txtDescrizione"},        {"txtDescrizione", "txtMatricola"}, {"txtMatricola", "txtAlimentazione"},
    {"txtAlimentazione", "txtDimensioni"}, {"txtDimensioni", "txtUtilizzo"},   {"txtUtilizzo", "txtDocumento"},
    {"txtDocumento", "txtDataAcq"},        {"txtDataAcq", "txtGaranzia"},      {"txtGaranzia", "txtPersona"},
    {"txtPersona", "txtTelAss"},           {"txtTelAss", "txtDataSca"},        {"txtPreavviso", "txtDitta"},
    {"txtDitta", "txtTitolare"},           {"txtTitolare", "txtRecapito"},     {"txtRecapito", "txtPagamento"},
    {"txtPagamento", "txtNote"},           {"txtNote", "txtCodice"},
};

// Notice days left empty mean none.
QString noticeDaysLeft(const QString &text) { return Text::trimBlanks(text).isEmpty() ? QStringLiteral("0") : text; }

// The value field goes through Amounts::normalise, the same form the record rules store. Notice
// days left blank become "0", and any other notice text passes unchanged.
constexpr FieldRule kRules[] = {
    {equipmentField("Euro"), &Amounts::normalise},
    {equipmentField("Preavviso"), &noticeDaysLeft},
};

} // namespace

// repScheda is taken from card.report(), so card must be constructed before it.
TfrmAttrezzature::TfrmAttrezzature()
    : AreaScreen(kCaption, QSize(1016, 713), QColor(0xDC, 0xE6, 0xF0), Qt::white),
      card(EquipmentCard::layout(),
           [](Report::Report &sheet, const Record &shown) {
               // The footer is stamped with the date and time of each print, not of the screen's
               // construction.
               EquipmentCard::fill(sheet, shown, EquipmentCard::footer(Formats::today(), QTime::currentTime()));
           }),
      repScheda(card.report())
{
    QWidget *area = canvas();
    // The kit is bound to this screen and the equipment layout; it builds the fields, tools and
    // hints, and last the browse protocol.
    EditorKit kit(this, Layouts::equipment());

    // The four panels form a 2 by 2 grid: the left column at x 6 and the right at 436 (6 + 424 +
    // 6). The left lower panel is only 110 px tall, which leaves room for the banner.
    panDati = Widgets::shape(area, "panDati", QRect(6, 6, kPanelWidth, 302), Qt::white, QColor(0xB4, 0xC8, 0xDC));
    panAcquisto =
        Widgets::shape(area, "panAcquisto", QRect(436, 6, kPanelWidth, 302), Qt::white, QColor(0xB4, 0xC8, 0xDC));
    panRevisione =
        Widgets::shape(area, "panRevisione", QRect(6, 316, kPanelWidth, 110), Qt::white, QColor(0xB4, 0xC8, 0xDC));
    panFornitore =
        Widgets::shape(area, "panFornitore", QRect(436, 316, kPanelWidth, 356), Qt::white, QColor(0xB4, 0xC8, 0xDC));
    // The banner fills the left column from 434 to 672, the same bottom as the right lower panel
    // (316 + 356).
    QWidget *banner = Widgets::shape(area, "imgLogo", QRect(6, 434, kPanelWidth, 238), QColor(0xE8, 0xF0, 0xFA));
    Widgets::image(banner, "imgLogoIcon", QStringLiteral("attrezzature"), QRect(16, 70, 96, 96));
    QLabel *title = Widgets::label(banner, "imgLogoTitle", QStringLiteral("Inventario Attrezzature"),
                                   QRect(124, 76, 290, 40), 16, true);
    title->setStyleSheet(QStringLiteral("color: #1E5FB4;"));
    Widgets::label(banner, "imgLogoText", QStringLiteral("Mezzi e attrezzatura tecnica dell'impresa"),
                   QRect(124, 118, 290, 40), 9)
        ->setWordWrap(true);

    // The panel list is given in Panel enum order, which each field's panel index relies on.
    kit.fields<A>(this, kFields, {panDati, panAcquisto, panRevisione, panFornitore});
    kit.tools<A>(this, kTools, area);
    // The position label must exist before kit.protocol, which receives it.
    lblPosizione = Widgets::label(area, "lblPosizione", QString(), QRect(868, kBottom, 78, kArrow), 12, true);
    lblPosizione->setAlignment(Qt::AlignCenter);
    // The 794 px status line ends just before the first arrow at 800.
    panInfo = Widgets::statusLine(area, QRect(0, kBottom, 794, 33),
                                  QStringLiteral("Pronto per archiviare una nuova scheda..."));
    EnterOrder::install(this, kEnterOrder);
    // Hovering any of the listed widgets shows hints in panInfo, so each container a field or tool
    // sits in is named here.
    kit.hints(panInfo, {this, area, panDati, panAcquisto, panRevisione, panFornitore, banner, lblPosizione});

    EditorRules rules;
    rules.layout = &Layouts::equipment();
    // The path is produced by a lambda, so it is read each time the protocol calls it rather than
    // fixed at construction.
    rules.archivePath = [] { return Archives::equipmentPath(); };
    rules.callerKey = "attrezzature";
    rules.duplicateOpensArchive = true;
    rules.focusAfterNew = "txtCodice";
    rules.focusAfterDuplicate = "txtCodice";
    rules.record = &EquipmentRecord::rules();
    rules.fields = kRules;
    // browse is set last, once every widget and rule it needs exists; every handler below that
    // passes browse depends on it.
    browse = kit.protocol(lblPosizione, std::move(rules));
}

// Every opening starts on a blank new record.
void TfrmAttrezzature::FormShow() { browse->cmdNuovo(); }

// The search screen receives browse, so it works with this editor's protocol.
void TfrmAttrezzature::cmdTrovaClick() { TfrmTrovaAttrezzature::openForEditor(this, browse); }

// The card shows the values on screen, stored or not.
void TfrmAttrezzature::cmdStampaClick() { card.print(this, browse); }

// Both summary screens receive the same browse protocol; they differ only in the summary they
// show.
void TfrmAttrezzature::cmdScadenzeClick() { TfrmScadenze::open(this, browse); }

void TfrmAttrezzature::cmdScaduteClick() { TfrmScadute::open(this, browse); }

void TfrmAttrezzature::cmdCapitaleClick() { TfrmValoreTotale::open(this, browse); }

// The export screen takes no browse and works on the archive alone.
void TfrmAttrezzature::cmdEsportaClick() { TfrmExpAttrezzature::open(this); }

void TfrmAttrezzature::cmdGuidaClick()
{
    Help::show(this, QString::fromUtf8(EquipmentHelp::kEditorTitle), EquipmentHelp::editorText());
}

void TfrmAttrezzature::cmdEsciClick() { close(); }

// Closing the screen switches back to the start area.
void TfrmAttrezzature::FormClose() { switchTo(Areas::start.get(), this); }

/*
 * The worker editor. A fixed-size screen whose fields, toolbar and check buttons are created from
 * the kFields and kTools tables by EditorKit, then tied to the workers archive through the
 * browsing protocol that kit.protocol returns. New, save and browsing go through browse, which
 * applies WorkerRecord::rules and the on-leave rules of kRules. The other buttons open modal
 * screens: search, preview, print, export, the due-contracts summary, help and the checks for
 * fiscal code, VAT number, IBAN and card number. Enter and tab move through the fields in kFields
 * order.
 */
#include "workers/ui/Istruttori.h"

#include "archive/Archives.h"
#include "archive/RecordLayout.h"
#include "archive/ui/EditorKit.h"
#include "archive/ui/FieldAccess.h"
#include "checks/ui/Carta.h"
#include "checks/ui/CodFisc.h"
#include "checks/ui/Iban.h"
#include "checks/ui/PartitaIva.h"
#include "foundation/Amounts.h"
#include "foundation/Text.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/Help.h"
#include "foundation/ui/ScreenLink.h"
#include "foundation/ui/ShellOpen.h"
#include "foundation/ui/Widgets.h"
#include "workers/WorkerHelp.h"
#include "workers/WorkerRecord.h"
#include "workers/ui/AnteprimaIstruttore.h"
#include "workers/ui/DaRinnovare.h"
#include "workers/ui/ExpIstruttori.h"
#include "workers/ui/StampaIstruttore.h"
#include "workers/ui/TrovaIstruttori.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>
#include <vector>

TfrmIstruttori *frmIstruttori = nullptr;

namespace {

using Field = EditorField<TfrmIstruttori>;
using Tool = EditorTool<TfrmIstruttori>;
using I = TfrmIstruttori;
using K = Input;

// Field rows of the two sections: personal data, contacts, bank on the left; document, job,
// contract on the right.
constexpr int kL1 = 108, kL2 = 156, kL3 = 204, kL4 = 252, kL5 = 314, kL6 = 362, kL7 = 410, kL8 = 472, kL9 = 520,
              kL10 = 568, kL11 = 616;
// Right-section rows step by 48 px, or by 62 px where a separator comes before the row (kR4, kR6).
// The left rows follow the same rule at kL5 and kL8.
constexpr int kR1 = 108, kR2 = 156, kR3 = 204, kR4 = 266, kR5 = 314, kR6 = 376, kR7 = 424, kR8 = 472, kR9 = 520;
// kRight is the x of the right section's first column and kRight2 of its second. 678 + 328 and 846
// + 160 both give 1006, so wide and paired fields end at the same edge, inside the section that
// spans 668 to 1014.
constexpr int kRight = 678, kRight2 = 846;

constexpr Input kUpper = Input::UpperCase;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;

// The 45 fields in Enter and tab order; the order of the record's fields.
const Field kFields[] = {
    {&I::txtCognome, workerField("Cognome"), "Cognome:", {10, kL1, 180, 26}},
    {&I::txtNome, workerField("Nome"), "Nome:", {200, kL1, 160, 26}},
    {&I::txtCodFisc, workerField("CodFisc"), "Codice fiscale:", {370, kL1, 206, 26}, 0, kUpper},
    {&I::txtSesso, workerField("Sesso"), "Sesso:", {612, kL1, 44, 26}, 0, kUpper, kCentre},
    {&I::txtDataNasc, workerField("DataNasc"), "Data di nascita:", {10, kL2, 130, 26}, 0, K::Free, kCentre},
    {&I::txtComuneNasc, workerField("ComuneNasc"), "Comune di nascita:", {150, kL2, 210, 26}},
    {&I::txtProvNasc, workerField("ProvNasc"), "Prov.", {370, kL2, 70, 26}, 0, kUpper},
    {&I::txtIva, workerField("Iva"), "Partita IVA:", {450, kL2, 170, 26}, 0, K::Digits},
    {&I::txtIndirizzo, workerField("Indirizzo"), "Via e numero civico:", {10, kL3, 260, 26}},
    {&I::txtCap, workerField("Cap"), "CAP:", {280, kL3, 74, 26}},
    {&I::txtComuneRes, workerField("ComuneRes"), "Comune di residenza:", {364, kL3, 212, 26}},
    {&I::txtProvRes, workerField("ProvRes"), "Prov.", {586, kL3, 70, 26}, 0, kUpper},
    {&I::txtStato, workerField("Stato"), "Stato civile:", {10, kL4, 180, 26}},
    {&I::txtFamiliari, workerField("Familiari"), "Giorni e orari disponibilità:", {200, kL4, 456, 26}},
    {&I::txtRecapito, workerField("Recapito"), "Recapito preferenziale:", {10, kL5, 200, 26}},
    {&I::txtTelCasa, workerField("TelCasa"), "Tel. casa:", {220, kL5, 140, 26}},
    {&I::txtTelCel, workerField("TelCel"), "Tel. cellulare:", {370, kL5, 140, 26}},
    {&I::txtTelUff, workerField("TelUff"), "Tel. ufficio:", {520, kL5, 136, 26}},
    {&I::txtFax, workerField("Fax"), "Fax:", {10, kL6, 140, 26}},
    {&I::txtEmail, workerField("Email"), "E-mail:", {160, kL6, 250, 26}, 0, K::Trimmed},
    {&I::txtQualifiche, workerField("Qualifiche"), "Qualifica principale:", {450, kL6, 206, 26}},
    {&I::txtProfessione, workerField("Professione"), "Altri titoli:", {10, kL7, 646, 26}},
    {&I::txtIban, workerField("Iban"), "IBAN:", {10, kL8, 330, 26}, 0, kUpper},
    {&I::txtIntestatario, workerField("Intestatario"), "Intestatario C/C:", {380, kL8, 276, 26}},
    {&I::txtBanca, workerField("Banca"), "Banca:", {10, kL9, 220, 26}},
    {&I::txtCarta, workerField("Carta"), "Carta di credito n.", {240, kL9, 230, 26}, 0, K::Digits},
    {&I::txtScadeCarta, workerField("ScadeCarta"), "Scadenza:", {510, kL9, 146, 26}, 0, K::Free, kCentre},
    {&I::txtProdotti, workerField("Prodotti"), "Equipaggiamento assegnato:", {10, kL10, 646, 26}},
    {&I::txtPagamento, workerField("Pagamento"), "Modalità di pagamento:", {10, kL11, 318, 26}},
    {&I::txtNote, workerField("Note"), "Note:", {338, kL11, 318, 26}},
    {&I::txtTipoDoc, workerField("TipoDoc"), "Tipo di documento:", {kRight, kR1, 328, 26}},
    {&I::txtNumDoc, workerField("NumDoc"), "Numero:", {kRight, kR2, 158, 26}},
    {&I::txtEnteRil, workerField("EnteRil"), "Ente di rilascio:", {kRight2, kR2, 160, 26}},
    {&I::txtDataRil, workerField("DataRil"), "Data di rilascio:", {kRight, kR3, 158, 26}, 0, K::Free, kCentre},
    {&I::txtDataSca, workerField("DataSca"), "Data di scadenza:", {kRight2, kR3, 160, 26}, 0, K::Free, kCentre},
    {&I::txtCodice, workerField("Codice"), "Mansione:", {kRight, kR4, 328, 26}},
    {&I::txtCategoria, workerField("Categoria"), "Categoria:", {kRight, kR5, 158, 26}},
    {&I::txtZona, workerField("Zona"), "Livello:", {kRight2, kR5, 160, 26}},
    {&I::txtAcquisto, workerField("Acquisto"), "Tipo contratto:", {kRight, kR6, 328, 26}},
    {&I::txtDecorrenza, workerField("Decorrenza"), "Data assunzione:", {kRight, kR7, 158, 26}, 0, K::Free, kCentre},
    {&I::txtScadenza, workerField("Scadenza"), "Prossima scadenza:", {kRight2, kR7, 160, 26}, 0, K::Free, kCentre},
    {&I::txtPreavviso, workerField("Preavviso"), "Giorni di preavviso:", {kRight, kR8, 158, 26}, 0, K::Digits, kCentre},
    {&I::txtTotale, workerField("Totale"), "Compenso totale: €", {kRight2, kR8, 160, 26}, 0, K::Amount, kRightAligned},
    {&I::txtFrazionamento, workerField("Frazionamento"), "Frazionamento:", {kRight, kR9, 158, 26}},
    {&I::txtRata,
     workerField("Rata"),
     "Importo rata: €",
     {kRight2, kR9, 160, 26},
     0,
     K::Amount,
     kRightAligned,
     nullptr,
     nullptr,
     15},
};

// The toolbar in its groups, then the small buttons beside their fields.
const Tool kTools[] = {
    {&I::cmdNuovo,
     "cmdNuovo",
     "nuovo",
     "Nuovo",
     {6, 4, 62, 64},
     "Prepara la schermata per la registrazione di una nuova scheda."},
    {&I::cmdSalva, "cmdSalva", "salva", "Salva", {70, 4, 62, 64}, "Salva la scheda corrente in archivio."},
    {&I::cmdTrova, "cmdTrova", "trova", "Trova", {134, 4, 62, 64}, "Trova una scheda in archivio.", &I::cmdTrovaClick},
    {&I::cmdFile, "cmdFile", "allega", "Allega file", {206, 4, 76, 64}, "Allega file alla scheda corrente."},
    {&I::cmdAnteprima,
     "cmdAnteprima",
     "anteprima",
     "Anteprima",
     {292, 4, 88, 64},
     "Visualizza l'anteprima di stampa della scheda corrente.",
     &I::cmdAnteprimaClick},
    {&I::cmdStampa,
     "cmdStampa",
     "stampa",
     "Stampa",
     {382, 4, 70, 64},
     "Stampa la scheda corrente.",
     &I::cmdStampaClick},
    {&I::cmdPrimo, "cmdPrimo", "primo", "", {464, 4, 50, 64}, "Visualizza la prima scheda in archivio."},
    {&I::cmdIndietro, "cmdIndietro", "indietro", "", {516, 4, 50, 64}, "Visualizza la scheda precedente in archivio."},
    {&I::cmdAvanti, "cmdAvanti", "avanti", "", {646, 4, 50, 64}, "Visualizza la scheda successiva in archivio."},
    {&I::cmdUltimo, "cmdUltimo", "ultimo", "", {698, 4, 50, 64}, "Visualizza l'ultima scheda in archivio."},
    {&I::cmdEsporta,
     "cmdEsporta",
     "excel",
     "Esporta",
     {762, 4, 66, 64},
     "Esporta le schede in archivio in un file di Microsoft Excel.",
     &I::cmdEsportaClick},
    {&I::cmdScaduti,
     "cmdScaduti",
     "avviso",
     "Scadenze",
     {830, 4, 70, 64},
     "Visualizza il riepilogo dei contratti in scadenza o scaduti.",
     &I::cmdScadutiClick},
    {&I::cmdGuida, "cmdGuida", "guida", "", {910, 4, 50, 64}, "Visualizza la guida in linea.", &I::cmdGuidaClick},
    {&I::cmdEsci, "cmdEsci", "esci", "", {962, 4, 50, 64}, "Esci da questa schermata di lavoro.", &I::cmdEsciClick},
    {&I::btnCodFisc,
     "btnCodFisc",
     "tesserino",
     "",
     {578, kL1 - 1, 28, 28},
     "Controlla il codice fiscale.",
     &I::btnCodFiscClick},
    {&I::btnIva,
     "btnIva",
     "controllo",
     "",
     {624, kL2 - 1, 28, 28},
     "Controlla il numero di partita IVA.",
     &I::btnIvaClick},
    {&I::btnEmail,
     "btnEmail",
     "email",
     "",
     {414, kL6 - 1, 28, 28},
     "Invia una e-mail all'indirizzo indicato.",
     &I::btnEmailClick},
    {&I::btnIban, "btnIban", "banca", "", {344, kL8 - 1, 28, 28}, "Controlla l'IBAN.", &I::btnIbanClick},
    {&I::btnCarta,
     "btnCarta",
     "carte",
     "",
     {474, kL9 - 1, 28, 28},
     "Controlla il numero di carta di credito.",
     &I::btnCartaClick},
};

// Leaving the notice days empty puts the default back.
QString noticeOnLeave(const QString &text) { return Text::trimBlanks(text).isEmpty() ? QStringLiteral("0") : text; }

// Applied to the field's text when the field is left. Blank notice days become "0", and the
// amounts take the same normalised form as when stored.
constexpr FieldRule kRules[] = {
    {workerField("Preavviso"), &noticeOnLeave},
    {workerField("Totale"), &Amounts::normalise},
    {workerField("Rata"), &Amounts::normalise},
};

// The two-letter codes the province lists offer; the field takes any two characters.
constexpr const char *kProvinces[] = {
    "AG", "AL", "AN", "AO", "AP", "AQ", "AR", "AT", "AV", "BA", "BG", "BI", "BL", "BN", "BO", "BR", "BS", "BT", "BZ",
    "CA", "CB", "CE", "CH", "CI", "CL", "CN", "CO", "CR", "CS", "CT", "CZ", "EE", "EN", "FC", "FE", "FG", "FI", "FM",
    "FO", "FR", "GE", "GO", "GR", "IM", "IS", "KR", "LC", "LE", "LI", "LO", "LT", "LU", "MB", "MC", "MD", "ME", "MI",
    "MN", "MO", "MS", "MT", "NA", "NO", "NU", "OG", "OR", "OT", "PA", "PC", "PD", "PE", "PG", "PI", "PN", "PO", "PR",
    "PT", "PU", "PV", "PZ", "RA", "RC", "RE", "RG", "RI", "RM", "RN", "RO", "SA", "SI", "SO", "SP", "SR", "SS", "SV",
    "TA", "TE", "TN", "TO", "TP", "TR", "TS", "TV", "UD", "VA", "VB", "VC", "VE", "VI", "VR", "VT", "VV",
};

// Builds a new list on each call, so each province combo is filled from its own copy.
QStringList provinces()
{
    QStringList codes;
    for (const char *code : kProvinces)
        codes << QLatin1String(code);
    return codes;
}

// Enter moves along the fields in table order, and from the last back to the first.
void installEnterOrder(QWidget *screen)
{
    // Each step is named "txt" plus the layout's field name, so this relies on every field's
    // object name following that pattern. The steps hold pointers into names. Taking i + 1 modulo
    // the count makes the last field, Rata, step back to Cognome.
    std::vector<QByteArray> names;
    for (const Field &f : kFields)
        names.push_back(QByteArray("txt") + Layouts::workers().field(f.field.index).name);
    std::vector<EnterStep> steps;
    for (std::size_t i = 0; i < names.size(); ++i)
        steps.push_back({names[i].constData(), names[(i + 1) % names.size()].constData()});
    EnterOrder::install(screen, steps);
}

// A check screen of the worker editor opened on `text`, modally; nothing comes back.
template <class Check>
void openCheck(QWidget *owner, const QString &text)
{
    // Owned here and destroyed when the modal run ends. setEntry runs before the screen is shown,
    // so the check starts on the field's text.
    std::unique_ptr<Check> screen(new Check(owner));
    screen->setEntry(text);
    Modal::execModal(screen.get());
}

// Reads the text through FieldAccess and trims the blanks at both ends.
QString trimmed(const QLineEdit *field) { return Text::trimBlanks(FieldAccess::text(field)); }

} // namespace

// The screen is 1016 × 713, with a light blue area and a white second colour.
TfrmIstruttori::TfrmIstruttori() : AreaScreen(kCaption, QSize(1016, 713), QColor(0xDC, 0xE6, 0xF0), Qt::white)
{
    QWidget *area = canvas();
    EditorKit kit(this, Layouts::workers());

    QWidget *toolbar = Widgets::shape(area, "panPulsanti", QRect(0, 0, 1016, 72), Qt::white);
    // lblPosizione sits on the toolbar between cmdIndietro (516 to 566) and cmdAvanti (646 to
    // 696). kit.protocol later receives it to show the record position.
    lblPosizione = Widgets::label(area, "lblPosizione", QString(), QRect(568, 20, 76, 32), 14, true);
    lblPosizione->setAlignment(Qt::AlignCenter);

    // Each shape goes under the ones placed before it: separators, then sections, then the panel.
    const QColor section(0xE8, 0xF0, 0xFA), rule(0x5D, 0x85, 0xA6);
    // backgrounds collects every widget that is neither a field nor a tool. kit.hints gets the
    // whole list together with panInfo.
    QList<QWidget *> backgrounds{this, area, toolbar};
    // Each separator lies 30 px above the first row of its group. For example, kL5 = 314 gives y
    // 284, just below the kL4 fields, which end at 252 + 26 = 278.
    const std::pair<const char *, QRect> separators[] = {
        {"shpSeparatore01", QRect(10, kL5 - 30, 646, 2)},
        {"shpSeparatore02", QRect(10, kL8 - 30, 646, 2)},
        {"shpSeparatore03", QRect(kRight, kR4 - 30, 328, 2)},
        {"shpSeparatore04", QRect(kRight, kR6 - 30, 328, 2)},
    };
    for (const auto &[name, geometry] : separators)
        backgrounds << Widgets::shape(area, name, geometry, rule);
    // The two sections, 2 to 664 and 668 to 1014, sit on the white panel that spans the full width
    // between the toolbar and the status line.
    backgrounds << Widgets::shape(area, "shpSezione01", QRect(2, 78, 662, 599), section)
                << Widgets::shape(area, "shpSezione02", QRect(668, 78, 346, 599), section)
                << Widgets::shape(area, "panScheda", QRect(0, 74, 1016, 607), Qt::white);

    kit.fields<I>(this, kFields, {area});
    kit.tools<I>(this, kTools, area);
    // The province fields are combo boxes. They get the code list and start at index -1, so a new
    // record shows an empty province rather than the first code.
    for (QComboBox *province : {txtProvNasc, txtProvRes}) {
        province->addItems(provinces());
        province->setCurrentIndex(-1);
    }
    panInfo =
        Widgets::statusLine(area, QRect(0, 683, 1016, 30), QStringLiteral("Pronto per salvare una nuova scheda..."));
    // Installed after kit.fields, because the steps name widgets that exist only once the fields
    // are created.
    installEnterOrder(this);
    kit.hints(panInfo, backgrounds);

    // The rules for the browse protocol. The archive path is read through the lambda at each use,
    // the record rules come from WorkerRecord with the field rules above, and Cognome is focused
    // after New.
    EditorRules rules;
    rules.layout = &Layouts::workers();
    rules.archivePath = [] { return Archives::workersPath(); };
    rules.callerKey = "istruttori";
    rules.focusAfterNew = "txtCognome";
    rules.record = &WorkerRecord::rules();
    rules.fields = kRules;
    // browse is used by FormShow and by the search and summary buttons, so it is set before any of
    // them can run.
    browse = kit.protocol(lblPosizione, std::move(rules));
}

// The editor always opens on a new record.
void TfrmIstruttori::FormShow() { browse->cmdNuovo(); }

// Closing the editor hands over to the start area through switchTo.
void TfrmIstruttori::FormClose() { switchTo(Areas::start.get(), this); }

// The search screen receives browse as well as this screen.
void TfrmIstruttori::cmdTrovaClick() { TfrmTrovaIstruttori::openForEditor(this, browse); }

void TfrmIstruttori::cmdAnteprimaClick() { TfrmAnteprimaIstruttore::open(this); }

void TfrmIstruttori::cmdStampaClick() { TfrmStampaIstruttore::open(this); }

void TfrmIstruttori::cmdEsportaClick() { TfrmExpIstruttori::open(this); }

// The summary is linked to the same browse through setEditor.
void TfrmIstruttori::cmdScadutiClick() { TfrmDaRinnovare::open(this, browse); }

void TfrmIstruttori::cmdGuidaClick()
{
    Help::show(this, QString::fromUtf8(WorkerHelp::kEditorTitle), WorkerHelp::editorText());
}

void TfrmIstruttori::cmdEsciClick() { close(); }

// A fiscal code of digits only is a VAT number.
void TfrmIstruttori::btnCodFiscClick()
{
    // Example: "12345678901" is all digits and goes to the VAT check. An empty code, or one with
    // any letter, goes to the fiscal code check.
    const QString code = trimmed(txtCodFisc);
    const bool digitsOnly =
        !code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digitsOnly)
        openCheck<TfrmPartitaIva>(this, code);
    else
        openCheck<TfrmCodFisc>(this, code);
}

// Each check button passes its field's trimmed text; the check screen gives nothing back to the
// field.
void TfrmIstruttori::btnIvaClick() { openCheck<TfrmPartitaIva>(this, trimmed(txtIva)); }

void TfrmIstruttori::btnIbanClick() { openCheck<TfrmIban>(this, trimmed(txtIban)); }

void TfrmIstruttori::btnCartaClick() { openCheck<TfrmCarta>(this, trimmed(txtCarta)); }

void TfrmIstruttori::btnEmailClick()
{
    // The mailto address is wrapped in double quotes before TMisc::Open. With an empty field, the
    // text is only the quoted scheme.
    TMisc::Open(QStringLiteral("\"mailto:") + trimmed(txtEmail) + QLatin1Char('"'));
}

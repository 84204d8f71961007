/*
 * Runs the journal page editor screen. The constructor draws the toolbar, name bar, header and
 * body panels, then lets EditorKit build the fields from kFields and the buttons from kTools. It
 * also fills in an EditorRules, whose protocol object, browse, then does the navigation, saving
 * and position text. Two lambdas share a Seals::SaveCheck across one overwrite, and two more share
 * the last continuation notice for the status line. The import buttons open the worker and
 * equipment finders and append the chosen entry to txtOperai.
 */
#include "journal/ui/Giornale.h"

#include "archive/RecordLayout.h"
#include "archive/ui/EditorKit.h"
#include "archive/ui/FieldAccess.h"
#include "equipment/ui/TrovaAttrezzature.h"
#include "foundation/Formats.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/Help.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/ScreenLink.h"
#include "foundation/ui/StatusHints.h"
#include "foundation/ui/Widgets.h"
#include "journal/HelpText.h"
#include "journal/JournalPrint.h"
#include "journal/JournalRecord.h"
#include "journal/PageEntries.h"
#include "journal/Seals.h"
#include "journal/ui/AnteprimaGiornale.h"
#include "journal/ui/CreaRTF.h"
#include "journal/ui/StampaGiornale.h"
#include "journal/ui/TrovaGiornale.h"
#include "workers/ui/TrovaIstruttori.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

// Read by JournalSheets::editor as the fallback when a print screen was not opened from an editor.
TfrmGiornale *frmGiornale = nullptr;

namespace {

using Field = EditorField<TfrmGiornale>;
using Tool = EditorTool<TfrmGiornale>;
using G = TfrmGiornale;

// Vertical positions in canvas coordinates: the two header rows, and the top from which the body
// fields are offset.
constexpr int kRow1 = 126, kRow2 = 178, kBody = 232;
constexpr const char *kDateHint =
    "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.";

// The fields of a page in tab order, each under its caption.
const Field kFields[] = {
    {&G::txtNumero, journalField("Numero"), "Cantilog n.", {10, kRow1, 150, 26}},
    {&G::txtData,
     journalField("Data"),
     "Data:",
     {172, kRow1, 116, 26},
     0,
     Input::Free,
     Qt::AlignCenter,
     "datagio",
     kDateHint},
    {&G::txtCommittente, journalField("Committente"), "Committente:", {332, kRow1, 330, 26}},
    {&G::txtImpresa, journalField("Impresa"), "Impresa affidataria / esecutrice:", {674, kRow1, 332, 26}},
    {&G::txtOggetto, journalField("Oggetto"), "Oggetto dei Lavori:", {10, kRow2, 400, 26}},
    {&G::txtMeteo, journalField("Meteo"), "Meteo:", {422, kRow2, 190, 26}},
    {&G::txtNatura, journalField("Natura"), "Natura dei terreni:", {624, kRow2, 190, 26}},
    {&G::txtTotale, journalField("Totale"), "Numero operai impiegati:", {826, kRow2, 180, 26}},
    {&G::txtAnnotazioni, journalField("Annotazioni"), "ANNOTAZIONI SPECIALI E GENERALI:", {10, kBody + 18, 930, 118}},
    {&G::txtOperai, journalField("Operai"), "OPERAI E MEZZI D'OPERA:", {10, kBody + 166, 930, 110}},
    {&G::txtOsservazioni, journalField("Osservazioni"), "OSSERVAZIONI E ISTRUZIONI:", {10, kBody + 306, 640, 126}},
    {&G::txtDirettore, journalField("Direttore"), "Direttore dei Lavori:", {664, kBody + 306, 342, 26}},
    {&G::txtResponsabile, journalField("Responsabile"), "Responsabile del Procedimento:", {664, kBody + 362, 342, 26}},
};

// The toolbar, left to right, then the picture buttons of the page.
const Tool kTools[] = {
    {&G::cmdNuovo,
     "cmdNuovo",
     "nuovo",
     "Nuovo",
     {6, 4, 62, 64},
     "Prepara la schermata per l'inserimento di una nuova scheda."},
    {&G::cmdDuplica,
     "cmdDuplica",
     "duplica",
     "Duplica",
     {70, 4, 62, 64},
     "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
    {&G::cmdSalva, "cmdSalva", "salva", "Salva", {134, 4, 62, 64}, "Salva la scheda corrente in archivio."},
    {&G::cmdTrova, "cmdTrova", "trova", "Trova", {198, 4, 62, 64}, "Trova una scheda in archivio.", &G::cmdTrovaClick},
    {&G::cmdFile, "cmdFile", "allega", "Allega file", {262, 4, 72, 64}, "Allega file alla scheda corrente."},
    {&G::cmdAnteprima,
     "cmdAnteprima",
     "anteprima",
     "Anteprima",
     {346, 4, 90, 64},
     "Visualizza l'anteprima di stampa della scheda corrente.",
     &G::cmdAnteprimaClick},
    {&G::cmdStampa,
     "cmdStampa",
     "stampa",
     "Stampa",
     {438, 4, 90, 64},
     "Stampa la scheda corrente.",
     &G::cmdStampaClick},
    {&G::cmdPrimo, "cmdPrimo", "primo", "", {546, 4, 50, 64}, "Visualizza la prima scheda in archivio."},
    {&G::cmdIndietro, "cmdIndietro", "indietro", "", {598, 4, 50, 64}, "Visualizza la scheda precedente in archivio."},
    {&G::cmdAvanti, "cmdAvanti", "avanti", "", {726, 4, 50, 64}, "Visualizza la scheda successiva in archivio."},
    {&G::cmdUltimo, "cmdUltimo", "ultimo", "", {778, 4, 50, 64}, "Visualizza l'ultima scheda in archivio."},
    {&G::cmdEsporta,
     "cmdEsporta",
     "esporta",
     "Esporta",
     {840, 4, 62, 64},
     "Esporta e stampa la scheda corrente.",
     &G::cmdEsportaClick},
    {&G::cmdGuida, "cmdGuida", "guida", "", {910, 4, 50, 64}, "Visualizza la guida in linea.", &G::cmdGuidaClick},
    {&G::cmdEsci, "cmdEsci", "esci", "", {962, 4, 50, 64}, "Esci da questa schermata di lavoro.", &G::cmdEsciClick},
    {&G::impData, "impData", "data", "", {292, kRow1 - 2, 30, 30}, "Inserisci la data corrente.", &G::impDataClick},
    {&G::impLavoratori,
     "impLavoratori",
     "importa",
     "Lavoratori",
     {946, kBody + 166, 66, 54},
     "Importa i dati dall'archivio anagrafico dei lavoratori.",
     &G::impLavoratoriClick},
    {&G::impAttrezzature,
     "impAttrezzature",
     "importa",
     "Attrezzature",
     {946, kBody + 222, 66, 54},
     "Importa i dati dall'inventario delle attrezzature.",
     &G::impAttrezzatureClick},
};

// Enter advances along the header fields and from txtDirettore to txtResponsabile, which wraps
// back to txtNumero. txtData and the three multi-line boxes have no step in this table.
constexpr EnterStep kEnterOrder[] = {
    {"txtNumero", "txtData"},        {"txtCommittente", "txtImpresa"},    {"txtImpresa", "txtOggetto"},
    {"txtOggetto", "txtMeteo"},      {"txtMeteo", "txtNatura"},           {"txtNatura", "txtTotale"},
    {"txtTotale", "txtAnnotazioni"}, {"txtDirettore", "txtResponsabile"}, {"txtResponsabile", "txtNumero"},
};

} // namespace

TfrmGiornale::TfrmGiornale() : AreaScreen(kCaption, QSize(1016, 713), QColor(0xDC, 0xE6, 0xF0), Qt::white)
{
    QWidget *area = canvas();
    // The kit is bound to the journal record layout; the same layout is given to the rules below.
    EditorKit kit(this, Layouts::journal());

    QWidget *toolbar = Widgets::shape(area, "panToolbar", QRect(0, 0, 1016, 72), QColor(0xF4, 0xF7, 0xFA));
    // Sits in the toolbar gap between cmdIndietro, which ends at x 648, and cmdAvanti, which
    // starts at x 726.
    lblPosizione = Widgets::label(area, "lblPosizione", QString(), QRect(650, 20, 74, 32), 14, true);
    lblPosizione->setAlignment(Qt::AlignCenter);

    QWidget *bar = Widgets::shape(area, "panNome", QRect(0, 74, 1016, 28), QColor(0x30, 0x30, 0xDD));
    lblNome = Widgets::label(bar, "lblNome", QString(), QRect(10, 2, 996, 24), 12, true);
    // The name bar shows yellow text on its blue background.
    QPalette yellow = lblNome->palette();
    yellow.setColor(QPalette::WindowText, Qt::yellow);
    lblNome->setPalette(yellow);

    QWidget *header = Widgets::shape(area, "panTestata", QRect(0, 104, 1016, 108), QColor(0xE8, 0xF0, 0xFA));
    QWidget *body = Widgets::shape(area, "panCorpo", QRect(0, 214, 1016, 466), Qt::white);
    // The fields are parented to the canvas itself and use its coordinates, so the panels behind
    // them are only drawn. For example, kRow1 at 126 falls inside the header, which spans y 104 to
    // 212.
    kit.fields<G>(this, kFields, {area});
    kit.tools<G>(this, kTools, area);
    for (PictureButton *arrow : {impLavoratori, impAttrezzature})
        arrow->setFont(Widgets::font(Widgets::kVerdana, 7, true));
    panInfo =
        Widgets::statusLine(area, QRect(0, 683, 1016, 30), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // Hidden holder of the archive path, read by rules.archivePath, by the seal lambdas and by the
    // print screens through the editor.
    lblFile = Widgets::hiddenLabel(area, "lblFile");
    EnterOrder::install(this, kEnterOrder);
    // Status hints are wired for widgets under these containers and are shown in panInfo.
    kit.hints(panInfo, {this, area, toolbar, header, body});

    EditorRules rules;
    rules.layout = &Layouts::journal();
    // The path is read from lblFile each time it is needed, so a later change of archive is picked
    // up without rebuilding the rules.
    rules.archivePath = [this] { return lblFile->text(); };
    rules.callerKey = "giornale";
    rules.saveFailure = MessageKind::Plain;
    // After New or Duplicate, focus skips the number and the date and lands on the weather field.
    rules.focusAfterNew = "txtMeteo";
    rules.focusAfterDuplicate = "txtMeteo";
    rules.record = &JournalRecord::rules();
    // A page printed and sealed is changed only after a question, and every change of a page
    // the seal register knows is recorded there.
    auto check = std::make_shared<Seals::SaveCheck>();
    // Stores its result in check for afterOverwrite to read, so for one save it must run first. If
    // the seal register cannot be read, the overwrite is refused. If the page is sealed, it is
    // overwritten unchanged without a question when the new bytes equal the stored ones; otherwise
    // the user is asked.
    rules.beforeOverwrite = [this, check](qint64 position, const QByteArray &stored, const QByteArray &bytes) {
        *check = Seals::beforeSave(lblFile->text(), position, stored);
        if (!check->readable) {
            Modal::error(this, Seals::registerFailureMessage());
            return false;
        }
        return !check->sealed || stored == bytes || Modal::confirm(this, Seals::saveQuestion(*check));
    };
    // Records the overwrite in the seal register using the check from beforeOverwrite. On failure
    // it shows the register error and returns false.
    rules.afterOverwrite = [this, check](qint64 position, const QByteArray &bytes) {
        if (Seals::afterSave(lblFile->text(), position, *check, bytes))
            return true;
        Modal::error(this, Seals::registerFailureMessage());
        return false;
    };
    // A page whose long texts overflow their boxes is told on Save; the status line keeps saying
    // it while that page is shown.
    auto notice = std::make_shared<std::pair<QString, QString>>();
    // notice keeps the position text at save time and that page's continuation notice. The status
    // line is updated when the new notice is non-empty, or when it still shows the previous
    // notice, which clears it. If some other message is on show, it is left alone.
    rules.saved = [this, notice](const Record &page) {
        const QString before = notice->second;
        *notice = {lblPosizione->text(), JournalPrint::continuationNotice(page)};
        if (!notice->second.isEmpty() || panInfo->text() == before)
            panInfo->setText(notice->second);
    };
    // The resting text is the saved notice only while lblPosizione still shows the position it was
    // saved at, so moving to another page drops it. With no StatusHints child, nothing is
    // installed.
    if (auto *hints = findChild<StatusHints *>())
        hints->setResting(
            [this, notice] { return lblPosizione->text() == notice->first ? notice->second : QString(); });
    // From here on, browse handles navigation and saving, and it writes the current position into
    // lblPosizione.
    browse = kit.protocol(lblPosizione, std::move(rules));
}

void TfrmGiornale::FormShow()
{
    // When showLast reports false, a new blank page is prepared instead of showing the last page
    // and focusing the weather field.
    if (browse->showLast())
        txtMeteo->setFocus(Qt::OtherFocusReason);
    else
        browse->cmdNuovo();
}

void TfrmGiornale::cmdTrovaClick() { TfrmTrovaGiornale::open(this); }

void TfrmGiornale::cmdAnteprimaClick() { TfrmAnteprimaGiornale::open(this); }

void TfrmGiornale::cmdStampaClick() { TfrmStampaGiornale::open(this); }

void TfrmGiornale::cmdEsportaClick() { TfrmCreaRTF::open(this); }

void TfrmGiornale::cmdGuidaClick() { Help::show(this, JournalHelp::title(), JournalHelp::text()); }

void TfrmGiornale::cmdEsciClick() { close(); }

// Overwrites the date field with today's date text.
void TfrmGiornale::impDataClick() { txtData->setText(Formats::todayText()); }

// The chosen worker's job and name go to the end of the workers-and-machines field.
void TfrmGiornale::impLavoratoriClick()
{
    // The finder calls back with the chosen worker record. Its code, surname and first name make
    // one entry, which is appended to the existing text.
    TfrmTrovaIstruttori::openForJournal(this, [this](const Record &worker) {
        const QString entry =
            PageEntries::workerEntry(worker.value(workerField("Codice")), worker.value(workerField("Cognome")),
                                     worker.value(workerField("Nome")));
        FieldAccess::setText(txtOperai, PageEntries::appended(FieldAccess::text(txtOperai), entry));
    });
}

void TfrmGiornale::impAttrezzatureClick()
{
    TfrmTrovaAttrezzature::openForJournal(this, [this](const Record &machine) {
        // Same as for workers, but the entry is built only from the machine's description.
        const QString entry = PageEntries::machineEntry(machine.value(equipmentField("Descrizione")));
        FieldAccess::setText(txtOperai, PageEntries::appended(FieldAccess::text(txtOperai), entry));
    });
}

// Closing the editor switches to the start area.
void TfrmGiornale::FormClose() { switchTo(Areas::start.get(), this); }

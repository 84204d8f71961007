/*
 * Lists the journals in the program folder and lets the user open, delete or verify the selected
 * one, or edit the title page. The screen hands its result on through two hidden labels. lblMemory
 * holds "giornale" once Apri archivio has chosen a journal, and "avvio" otherwise. lblFile holds
 * the program folder, then the chosen journal's path. FormClose reads lblMemory to pass the
 * selected journal to the page editor or to go back to the start area. fillList rebuilds the list
 * each time the screen is shown and after every deletion.
 */
#include "journal/ui/ApriGiornale.h"

#include "foundation/ProgramFolder.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Help.h"
#include "foundation/ui/ScreenLink.h"
#include "foundation/ui/Widgets.h"
#include "journal/HelpText.h"
#include "journal/Journals.h"
#include "journal/ui/Frontespizio.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/VerificaGiornale.h"

#include <QListWidget>

TfrmApriGiornale *frmApriGiornale = nullptr;

namespace {
const QString kListEmpty = QStringLiteral("Attenzione: l'elenco non contiene nessun Cantilog.");
const QString kSelectToOpen =
    QStringLiteral("Attenzione: selezionare dall'elenco il Cantilog prima di premere il pulsante Apri archivio.");
const QString kSelectToDelete = QStringLiteral(
    "Attenzione: selezionare dall'elenco il Cantilog da eliminare prima di premere il pulsante del cestino.");
const QString kSelectToVerify = QStringLiteral(
    "Attenzione: selezionare dall'elenco il Cantilog da verificare prima di premere il pulsante Verifica.");
const QString kConfirmDelete =
    QStringLiteral("Si sta per eliminare il Cantilog selezionato. Si ricorda che il file eliminato non potrà essere "
                   "recuperato.\r\n\r\nSi conferma l'eliminazione dell'archivio?");
} // namespace

TfrmApriGiornale::TfrmApriGiornale() : AreaScreen(kCaption, QSize(1016, 713), QColor(0x5D, 0x85, 0xA6), Qt::white)
{
    QWidget *area = canvas();
    QWidget *panel =
        Widgets::shape(area, "panContenitore", QRect(108, 60, 800, 590), Qt::white, QColor(0x5D, 0x85, 0xA6));
    Widgets::image(panel, "imgTitolo", QStringLiteral("giornale"), QRect(20, 16, 64, 64));
    imgIstruzioni = Widgets::label(panel, "imgIstruzioni",
                                   QStringLiteral("Selezionare dall'elenco il Cantilog da compilare e premere "
                                                  "Apri archivio."),
                                   QRect(100, 16, 680, 64), 12, true);
    imgIstruzioni->setWordWrap(true);

    lstFiles = new QListWidget(panel);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setGeometry(20, 96, 600, 420);
    lstFiles->setSortingEnabled(false); // the items are inserted at their place
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lblCreati = Widgets::label(panel, "lblCreati", Journals::initialCountText(), QRect(20, 526, 600, 28), 12, true);

    btnApri = Widgets::picture(panel, "btnApri", QStringLiteral("apri"), QStringLiteral("Apri archivio"),
                               QRect(640, 96, 140, 80));
    btnFrontespizio = Widgets::picture(panel, "btnFrontespizio", QStringLiteral("frontespizio"),
                                       QStringLiteral("Frontespizio"), QRect(640, 190, 140, 80));
    btnElimina = Widgets::picture(panel, "btnElimina", QStringLiteral("cestino"), QString(), QRect(676, 290, 68, 68));
    btnVerifica = Widgets::picture(panel, "btnVerifica", QStringLiteral("controllo"), QStringLiteral("Verifica"),
                                   QRect(640, 362, 140, 68));
    btnVerifica->setToolTip(QStringLiteral("Verifica che le pagine stampate e sigillate del Cantilog selezionato "
                                           "non siano state modificate."));
    btnAnnulla = Widgets::picture(panel, "btnAnnulla", QStringLiteral("esci"), QStringLiteral("Annulla"),
                                  QRect(640, 436, 140, 80));
    imgGuida = Widgets::picture(panel, "imgGuida", QStringLiteral("guida"), QString(), QRect(736, 530, 48, 48));
    lblFile = Widgets::hiddenLabel(area, "lblFile");
    lblMemory = Widgets::hiddenLabel(area, "lblMemory");

    // The list and the pictures are reached with Tab, in reading order; Enter presses a picture.
    const QList<std::pair<PictureButton *, QString>> hints = {
        {btnApri, QStringLiteral("Apri il Cantilog selezionato per compilarne le pagine.")},
        {btnFrontespizio, QStringLiteral("Compila e stampa il frontespizio del Cantilog.")},
        {btnElimina, QStringLiteral("Elimina il Cantilog selezionato.")},
        {btnVerifica, btnVerifica->toolTip()},
        {btnAnnulla, QStringLiteral("Torna alla schermata iniziale.")},
        {imgGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
    };
    // The tab chain starts at the list, so Tab moves from the list through the pictures in the
    // order of hints.
    QWidget *previous = lstFiles;
    for (const auto &[button, hint] : hints) {
        button->setToolTip(hint);
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, button);
        previous = button;
    }
    // Double-click or Enter on a row opens that journal.
    connect(lstFiles, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // Making the activated row current keeps the selection on it, so selectedItem returns this
        // row when btnApriClick reads it.
        lstFiles->setCurrentItem(item);
        btnApriClick();
    });

    connect(btnApri, &QToolButton::clicked, this, &TfrmApriGiornale::btnApriClick);
    connect(btnElimina, &QToolButton::clicked, this, &TfrmApriGiornale::btnEliminaClick);
    connect(btnVerifica, &QToolButton::clicked, this, &TfrmApriGiornale::btnVerificaClick);
    connect(btnFrontespizio, &QToolButton::clicked, this, &TfrmApriGiornale::btnFrontespizioClick);
    connect(btnAnnulla, &QToolButton::clicked, this, &TfrmApriGiornale::btnAnnullaClick);
    connect(imgGuida, &QToolButton::clicked, this, &TfrmApriGiornale::imgGuidaClick);
}

void TfrmApriGiornale::fillList(bool alwaysCount)
{
    // Until a journal is chosen, lblFile holds the program folder path.
    lblFile->setText(ProgramFolder::path());
    lstFiles->clear();
    // Rows keep the order returned by Journals::list, since sorting is off.
    const QStringList items = Journals::list();
    for (const QString &item : items) {
        auto *entry = new QListWidgetItem(item, lstFiles);
        entry->setFont(Widgets::font(QStringLiteral("Courier New"), 14));
        entry->setForeground(Qt::black);
    }
    // A current row looks selected; without one set here the view makes the first row current
    // when it gets the focus.
    lstFiles->setCurrentIndex(QModelIndex());
    // On show, an empty list keeps the label's initial text. After a deletion, alwaysCount is
    // true, so the count is written even when it is zero.
    if (alwaysCount || !items.isEmpty())
        lblCreati->setText(Journals::countText(items.size()));
}

QString TfrmApriGiornale::selectedItem() const
{
    const QList<QListWidgetItem *> selected = lstFiles->selectedItems();
    // With single selection at most one row is selected, so the first selected item is the choice.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TfrmApriGiornale::FormShow()
{
    fillList(false);
    // With "avvio", FormClose returns to the start area unless Apri archivio replaces it with
    // "giornale".
    lblMemory->setText(QStringLiteral("avvio"));
}

void TfrmApriGiornale::btnApriClick()
{
    // Each action checks for an empty list before it checks the selection, so an empty list gets
    // kListEmpty and never the "select a row" warning.
    if (lstFiles->count() == 0)
        return Modal::warning(this, kListEmpty);
    const QString item = selectedItem();
    if (item.isEmpty())
        return Modal::warning(this, kSelectToOpen);
    // The path and the "giornale" mark are set before close, because FormClose decides from them
    // whether the editor gets this journal.
    lblFile->setText(Journals::pathOfItem(item));
    lblMemory->setText(QStringLiteral("giornale"));
    close();
}

void TfrmApriGiornale::btnEliminaClick()
{
    if (lstFiles->count() == 0)
        return Modal::warning(this, kListEmpty);
    const QString item = selectedItem();
    if (item.isEmpty())
        return Modal::warning(this, kSelectToDelete);
    if (!Modal::confirm(this, kConfirmDelete))
        return;
    // Only Done is shown as information; any other outcome is shown as an error with the message
    // from remove.
    const Journals::Result r = Journals::remove(item);
    if (r.outcome == Journals::Outcome::Done)
        Modal::information(this, r.message);
    else
        Modal::error(this, r.message);
    // Whatever the outcome, the open-journal state is reset and the list is rebuilt, so a deleted
    // journal can no longer be selected or opened.
    lblMemory->setText(QStringLiteral("avvio"));
    lblFile->clear();
    fillList(true);
}

void TfrmApriGiornale::btnVerificaClick()
{
    if (lstFiles->count() == 0)
        return Modal::warning(this, kListEmpty);
    const QString item = selectedItem();
    if (item.isEmpty())
        return Modal::warning(this, kSelectToVerify);
    // The check opens over this screen with the path and display name of the selected row; this
    // screen stays as it is.
    TfrmVerificaGiornale::open(this, Journals::pathOfItem(item), Journals::nameOfItem(item));
}

void TfrmApriGiornale::btnFrontespizioClick() { TfrmFrontespizio::open(this); }

void TfrmApriGiornale::btnAnnullaClick() { close(); }

void TfrmApriGiornale::imgGuidaClick() { Help::show(this, JournalHelp::title(), JournalHelp::text()); }

void TfrmApriGiornale::FormClose()
{
    // The journal goes to the editor only when Apri archivio set "giornale", the editor exists and
    // a row is still selected. The path is worked out again from the selected row, and every other
    // case returns to the start area.
    if (lblMemory->text() == QLatin1String("giornale")) {
        const QString item = selectedItem();
        TfrmGiornale *editor = frmGiornale;
        if (editor && !item.isEmpty()) {
            editor->lblFile->setText(Journals::pathOfItem(item));
            editor->lblNome->setText(Journals::nameOfItem(item));
            switchTo(editor, this);
            return;
        }
    }
    switchTo(Areas::start.get(), this);
}

/*
 * SearchScreen builds a filter panel with one line edit per entry of the design's filter table.
 * Cerca runs the Search over the archive and, on success, replaces that panel with a ResultList
 * panel of the found lines. Both panels cover the whole canvas and only one is visible at a time.
 * A double-click rereads the chosen record and passes it to reloadAction. RegistrySearch supplies
 * the archive path and routes the record by mode word: to a BrowseEdit by position, or decoded to
 * a journal page callback. forEditor or forJournal must be called before the screen is shown, as
 * openForEditor and openForJournal do.
 */
#include "archive/ui/SearchScreen.h"

#include "archive/Record.h"

#include "archive/ui/BrowseEdit.h"
#include "archive/ui/FieldAccess.h"

#include "archive/Archives.h"
#include "foundation/Text.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FocusHighlights.h"
#include "foundation/ui/Widgets.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kInstructions = QStringLiteral(
    "Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare e premere "
    "il pulsante Cerca.\nLasciare in bianco tutti gli altri campi.\n"
    "Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.");

constexpr int kFilterTop = 104;
constexpr int kFilterStep = 38;

} // namespace

SearchScreen::SearchScreen(QWidget *owner, const char *caption, const SearchDesign &design, bool boldFilters)
    : SecondaryScreen(owner, caption, kClient), m_search(design)
{
    QWidget *c = canvas();
    const int w = kClient.width(), h = kClient.height();

    panAvvio = new QWidget(c);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, w, h);

    Widgets::image(panAvvio, "imgTrova", QStringLiteral("trova"), QRect(24, 16, 64, 64));
    lblIstruzioni = Widgets::label(panAvvio, "lblIstruzioni", kInstructions, QRect(104, 12, w - 128, 76), 9);
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setFrameShape(QFrame::Box);
    lblIstruzioni->setMargin(6);

    QStringList framed;
    for (int i = 0; i < int(design.filters.size()); ++i) {
        const SearchFilter &f = design.filters[i];
        // Filters are stacked 38 pixels apart from 104: the third one (i = 2) has its top at 180.
        // Its label starts 3 pixels lower.
        const int top = kFilterTop + i * kFilterStep;
        // Control names carry a three-character prefix that is dropped here. A control named
        // "txtX" gets the label "lblX" and the focus frame name "X". Names shorter than three
        // characters are not allowed.
        const QString labelName = QStringLiteral("lbl") + QLatin1String(f.control + 3);
        QLabel *label = Widgets::label(panAvvio, "", QString::fromUtf8(f.label), QRect(40, top + 3, 330, 24), 10, true);
        label->setObjectName(labelName);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filterLabels.append(label);
        filters.append(Widgets::lineEdit(panAvvio, f.control, QRect(386, top, 436, 28), 0, 12, boldFilters));
        framed.append(QLatin1String(f.control + 3));
        // Enter moves to the next filter, and the last one wraps to the first. With three filters
        // the steps are 0→1, 1→2 and 2→0. A single filter steps to itself.
        m_enterOrder.append(EnterStep{f.control, design.filters[(i + 1) % design.filters.size()].control});
    }
    FocusFrames::install(panAvvio, framed);
    EnterOrder::install(panAvvio, m_enterOrder);

    lblAttendere = Widgets::label(panAvvio, "lblAttendere", QStringLiteral("Ricerca schede in corso. Attendere..."),
                                  QRect(40, h - 48, 440, 28), 10, true);
    lblAttendere->setStyleSheet(QStringLiteral("color: #B00000;"));
    lblAttendere->hide();
    lblConta = Widgets::hiddenLabel(panAvvio, "lblConta");
    btnAnnulla = Widgets::button(panAvvio, "btnAnnulla", QStringLiteral("Chiudi"), QRect(w - 300, h - 52, 130, 36));
    btnCerca = Widgets::button(panAvvio, "btnCerca", QStringLiteral("Cerca"), QRect(w - 150, h - 52, 130, 36));
    // The filter catches the press, which arrives before the click that starts the search.
    btnCerca->installEventFilter(this);
    connect(btnCerca, &QPushButton::clicked, this, &SearchScreen::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &SearchScreen::btnAnnullaClick);

    panContainer = new ResultList(c, "panContainer", QRect(0, 0, w, h));
    lblTrovate = Widgets::label(panContainer, "lblTrovate", ListLines::initialCountText(),
                                QRect(20, h - 46, w - 340, 24), 10, true);
    panContainer->choose = [this](const ListLine &line) { lstRecordsChoose(line); };
    const QString title = QString::fromUtf8(design.printTitle);
    panContainer->printTitle = [title] { return title; };
    connect(panContainer, &ResultList::closeRequested, this, &QDialog::reject);
    panContainer->hide();
}

bool SearchScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The press only shows the waiting label. The event still goes on to the base filter, so the
    // button's click follows as usual.
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        btnCercaMouseDown();
    return SecondaryScreen::eventFilter(watched, event);
}

void SearchScreen::btnCercaMouseDown()
{
    lblAttendere->show();
    lblAttendere->repaint(); // the search that follows holds the event loop
}

void SearchScreen::btnCercaClick()
{
    QStringList texts;
    // The texts follow the order of the design's filter table, the order Search::run receives them
    // in.
    for (const QLineEdit *f : std::as_const(filters))
        texts.append(FieldAccess::text(f));
    const Search::Outcome outcome = m_search.run(archivePath(), texts);
    // lblConta takes outcome.filled even when the search fails.
    lblConta->setText(QString::number(outcome.filled));
    // On failure the screen stays on the filter panel.
    if (!outcome.ok) {
        lblAttendere->hide();
        Modal::plain(this, Archives::accessFailureMessage());
        return;
    }
    // On success lblAttendere stays visible, but it is hidden along with its panel. FormClose
    // hides it.
    panContainer->setLines(outcome.lines);
    lblTrovate->setText(ListLines::countText(outcome.lines.size()));
    panAvvio->hide();
    panContainer->show();
    panContainer->txtTrova->clear();
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
}

void SearchScreen::btnAnnullaClick() { reject(); }

void SearchScreen::lstRecordsChoose(const ListLine &line)
{
    QByteArray record;
    // If the reread fails, nothing is loaded. The ResultList still emits closeRequested
    // afterwards, so the screen closes either way.
    if (m_search.reread(archivePath(), line, &record))
        reloadAction(line, record);
}

void SearchScreen::FormShow()
{
    // Each show starts a fresh find and puts focus on the first filter, if there is one.
    panContainer->resetFind();
    if (!filters.isEmpty())
        filters.first()->setFocus(Qt::OtherFocusReason);
}

void SearchScreen::FormClose()
{
    // Dropping the lines and hiding the waiting label leaves nothing from this search for the next
    // showing.
    panContainer->clear();
    lblAttendere->hide();
}

RegistrySearch::RegistrySearch(QWidget *owner, const char *caption, const SearchDesign &design, const char *editorMode,
                               QString (*pathOfArchive)())
    : SearchScreen(owner, caption, design, /*boldFilters=*/true), m_editorMode(editorMode), m_archivePath(pathOfArchive)
{}

void RegistrySearch::forEditor(BrowseEdit *editor)
{
    // m_editor is a QPointer, so if the editor is destroyed it becomes null and reloadAction skips
    // the load.
    setModeWord(QLatin1String(m_editorMode));
    m_editor = editor;
}

void RegistrySearch::forJournal(PageImport addToPage)
{
    setModeWord(QStringLiteral("giornale"));
    m_addToPage = std::move(addToPage);
}

void RegistrySearch::reloadAction(const ListLine &line, const QByteArray &record)
{
    // The mode word is compared after trimming blanks. A word matching neither mode, or a mode
    // without its target, does nothing.
    const QString mode = Text::trimBlanks(modeWord());
    if (mode == QLatin1String(m_editorMode) && m_editor)
        m_editor->load(line.position);
    else if (mode == QLatin1String("giornale") && m_addToPage)
        m_addToPage(Record::decode(*search().design().layout, record.constData()));
}

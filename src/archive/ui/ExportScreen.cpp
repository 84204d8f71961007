/*
 * Builds the export screen: a green strip holding the title and three picture buttons, a read-only
 * grid over a SheetGridModel shaped by the design's sheet, and a status line with hints. The grid
 * starts with the rows shown for an empty record list. FormShow refills it from the archive every
 * time the screen appears. cmdEsportaClick then writes the spreadsheet from those same rows after
 * confirmation and offers to open the file.
 */
#include "archive/ui/ExportScreen.h"

#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Help.h"
#include "foundation/ui/ShellOpen.h"
#include "foundation/ui/StatusHints.h"
#include "foundation/ui/Widgets.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// The grid fills the space between the strip and the status line: 560 − 84 − 30 = 446 pixels high.
constexpr int kStripHeight = 84;
constexpr int kStatusHeight = 30;

constexpr Hint kHints[] = {
    {"cmdEsporta", "Esporta l'archivio in formato Microsoft Excel."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questo ambiente di lavoro."},
};

} // namespace

ExportScreen::ExportScreen(QWidget *owner, const char *caption, const ExportDesign &design)
    : SecondaryScreen(owner, caption, kClient), m_design(design)
{
    QWidget *c = canvas();
    const int w = kClient.width(), h = kClient.height();

    // The buttons are 56 wide at w−206, w−140 and w−74, one every 66 pixels. The last one ends 18
    // pixels from the right edge (788 to 844 of 862).
    imgLogo = Widgets::shape(c, "imgLogo", QRect(0, 0, w, kStripHeight), QColor(0x1D, 0x6F, 0x42));
    Widgets::image(imgLogo, "imgLogoIcon", QStringLiteral("excel"), QRect(14, 10, 64, 64));
    QLabel *title = Widgets::label(imgLogo, "imgLogoTitle", QStringLiteral("Esportazione in Microsoft Excel"),
                                   QRect(92, 0, 420, kStripHeight), 16, true);
    // One white-text palette serves both the title and the hand so that they read on the green
    // strip.
    QPalette white = title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(white);
    // The hand sits left of the export button, at w−270, 8 pixels before it.
    icoHand = Widgets::label(imgLogo, "icoHand", QStringLiteral("☛"), QRect(w - 270, 14, 56, 56), 30);
    icoHand->setPalette(white);
    icoHand->setAlignment(Qt::AlignCenter);
    cmdEsporta =
        Widgets::picture(imgLogo, "cmdEsporta", QStringLiteral("excel"), QString(), QRect(w - 206, 14, 56, 56));
    cmdGuida = Widgets::picture(imgLogo, "cmdGuida", QStringLiteral("guida"), QString(), QRect(w - 140, 14, 56, 56));
    cmdEsci = Widgets::picture(imgLogo, "cmdEsci", QStringLiteral("esci"), QString(), QRect(w - 74, 14, 56, 56));

    m_grid = new SheetGridModel(*design.sheet, this);
    grdRecords = new QTableView(c);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setGeometry(0, kStripHeight, w, h - kStripHeight - kStatusHeight);
    grdRecords->setModel(m_grid);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setWordWrap(false);
    grdRecords->setMouseTracking(true);
    // The viewport is one of the hint backgrounds given to StatusHints below, so it tracks the
    // mouse like the rest of the screen.
    grdRecords->viewport()->setMouseTracking(true);
    QHeaderView *rows = grdRecords->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->hide(); // the first column numbers the rows
    // Column widths come by index from the sheet's grid entries.
    for (int i = 0; i < int(design.sheet->grid.size()); ++i)
        grdRecords->setColumnWidth(i, design.sheet->grid[i].width);
    // An empty row list gives the grid its initial content before the archive is read.
    m_grid->setRows(Spreadsheet::shownRows({}, *design.sheet));

    panInfo = Widgets::statusLine(c, QRect(0, h - kStatusHeight, w, kStatusHeight),
                                  QStringLiteral("Esportazione archivio in Microsoft Excel."));
    // Hints are matched to the buttons by object name.
    StatusHints::install(this, panInfo, kHints, {this, c, imgLogo, grdRecords->viewport()});

    connect(cmdEsporta, &QToolButton::clicked, this, &ExportScreen::cmdEsportaClick);
    connect(cmdGuida, &QToolButton::clicked, this, &ExportScreen::cmdGuidaClick);
    connect(cmdEsci, &QToolButton::clicked, this, &ExportScreen::cmdEsciClick);
}

void ExportScreen::FormShow()
{
    QList<QStringList> rows;
    // The archive path is asked for on each show. If reading fails, the rows read before the
    // failure are still shown.
    Spreadsheet::gridRows(m_design.archivePath(), *m_design.sheet, &rows); // a failure keeps the rows read
    m_grid->setRows(Spreadsheet::shownRows(rows, *m_design.sheet));
}

// The file is written from the grid as it was filled on showing, not from the archive again.
void ExportScreen::cmdEsportaClick()
{
    // Declining the confirmation writes nothing.
    if (!Modal::confirm(this, Spreadsheet::confirmMessage()))
        return;
    const QString path = Spreadsheet::path(*m_design.sheet);
    if (!Spreadsheet::write(path, *m_design.sheet, m_grid->rows())) {
        Modal::plain(this, Spreadsheet::failureMessage());
        return;
    }
    // The open is offered only after a successful write. Declining it leaves the file written but
    // unopened.
    if (Modal::confirm(this, Spreadsheet::doneMessage()))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void ExportScreen::cmdGuidaClick() { Help::show(this, QString::fromUtf8(m_design.helpTitle), m_design.helpText()); }

// Closes the dialog as rejected.
void ExportScreen::cmdEsciClick() { reject(); }

/*
 * Defines the equipment summaries in one unit: the archive-bound base, the revision summaries
 * chosen by rule, and the total-value screen with its white bar. Each open() builds a fresh screen
 * owned by the caller and gives it the editor that a chosen line loads into. It then runs the
 * screen modally and deletes it on return. The total screen fills its label while collecting
 * lines, and printTitle() reads that label back, so a print shows the total of the latest
 * collection.
 */
#include "equipment/ui/Summaries.h"

#include "archive/Archives.h"
#include "archive/ui/BrowseEdit.h"
#include "equipment/EquipmentSearch.h"
#include "equipment/TotalValue.h"
#include "foundation/Formats.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Widgets.h"

#include <memory>

TfrmScadenze *frmScadenze = nullptr;
TfrmScadute *frmScadute = nullptr;
TfrmValoreTotale *frmValoreTotale = nullptr;

namespace {

// Height of the bar under the list. It is passed as the summary's extra height and used as the
// height of both labels.
constexpr int kTotalBar = 30;

template <typename Screen>
void openOn(QWidget *owner, BrowseEdit *editor)
{
    std::unique_ptr<Screen> screen(new Screen(owner));
    screen->setEditor(editor);
    // The unique_ptr keeps ownership, so the screen is destroyed as soon as the modal run ends.
    Ui::execModal(screen.get());
}

} // namespace

EquipmentSummary::EquipmentSummary(QWidget *owner, const char *caption, const SummaryDesign &design, int extraHeight)
    : SummaryScreen(owner, caption, design, extraHeight)
{}

QString EquipmentSummary::archivePath() const { return Archives::equipmentPath(); }

RevisionSummary::RevisionSummary(QWidget *owner, Revisions::Summary summary)
    : EquipmentSummary(owner, Revisions::variant(summary).caption, Revisions::listDesign(summary)), m_summary(summary)
{}

ListLines::Collected RevisionSummary::collectLines()
{
    return Revisions::collect(archivePath(), m_summary, Formats::today());
}

TfrmScadenze::TfrmScadenze(QWidget *owner) : RevisionSummary(owner, Revisions::Summary::DueOrOverdue) {}

void TfrmScadenze::open(QWidget *owner, BrowseEdit *editor) { openOn<TfrmScadenze>(owner, editor); }

TfrmScadute::TfrmScadute(QWidget *owner) : RevisionSummary(owner, Revisions::Summary::Overdue) {}

void TfrmScadute::open(QWidget *owner, BrowseEdit *editor) { openOn<TfrmScadute>(owner, editor); }

TfrmValoreTotale::TfrmValoreTotale(QWidget *owner) : EquipmentSummary(owner, kCaption, TotalValue::design(), kTotalBar)
{
    QWidget *bar = extraArea();
    bar->setAutoFillBackground(true);
    QPalette white = bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar->setPalette(white);
    Widgets::label(bar, "imgTotale", QStringLiteral("VALORE TOTALE:"), QRect(20, 0, 300, kTotalBar), 12, true);
    // The value label is 400 wide and ends 20 short of the bar's right edge; an 800-wide bar
    // places it at x 380, ending at 780.
    lblTotale = Widgets::label(bar, "lblTotale", QStringLiteral("0,00"), QRect(bar->width() - 420, 0, 400, kTotalBar),
                               12, true);
    lblTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TfrmValoreTotale::open(QWidget *owner, BrowseEdit *editor) { openOn<TfrmValoreTotale>(owner, editor); }

ListLines::Collected TfrmValoreTotale::collectLines()
{
    TotalValue::Outcome outcome = TotalValue::compute(archivePath());
    // The label is updated before the lines are returned, and the ok flag and the lines are passed
    // on unchanged.
    lblTotale->setText(outcome.total);
    return {outcome.ok, std::move(outcome.lines)};
}

QString TfrmValoreTotale::printTitle() const { return TotalValue::printTitle(lblTotale->text()); }

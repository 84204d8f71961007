/*
 * Builds the total-value summary: a white bar under the list holds a caption and a right-aligned
 * total. The total is refreshed on each line collection and reused in the print title.
 */
#include "equipment/ui/ValoreTotale.h"

#include "equipment/TotalValue.h"
#include "foundation/ui/Widgets.h"

TfrmValoreTotale *frmValoreTotale = nullptr;

namespace {
constexpr int kTotalBar = 30;
} // namespace

TfrmValoreTotale::TfrmValoreTotale(QWidget *owner) : EquipmentSummary(owner, kCaption, TotalValue::design(), kTotalBar)
{
    QWidget *bar = extraArea();
    bar->setAutoFillBackground(true);
    QPalette white = bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar->setPalette(white);
    Widgets::label(bar, "imgTotale", QStringLiteral("VALORE TOTALE:"), QRect(20, 0, 300, kTotalBar), 12, true);
    // The value label runs from x 220 to 20 short of the bar's right edge; on an 800-wide bar it
    // is 560 wide.
    lblTotale = Widgets::label(bar, "lblTotale", QStringLiteral("0,00"), QRect(220, 0, bar->width() - 240, kTotalBar),
                               12, true);
    lblTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TfrmValoreTotale::open(QWidget *owner, BrowseEdit *editor) { openOn<TfrmValoreTotale>(owner, editor); }

ListLines::Collected TfrmValoreTotale::collectLines()
{
    TotalValue::Outcome outcome = TotalValue::compute(archivePath());
    // printTitle() reads this label later, so the printed title carries the latest computed total.
    lblTotale->setText(outcome.total);
    return {outcome.ok, std::move(outcome.lines)};
}

QString TfrmValoreTotale::printTitle() const { return TotalValue::printTitle(lblTotale->text()); }

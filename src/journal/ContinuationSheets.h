#pragma once

#include "report/Report.h"

#include <QList>
#include <QString>

// A journal page whose long texts overflow their boxes goes on on continuation sheets printed
// right after it: the page's header, "Segue pagina n. X del DD/MM/YYYY", the rest of each
// overflowing text under its caption, and the signature lines.
namespace ContinuationSheets {

// One section of a continuation sheet: a piece of one long text.
struct Section {
    int text = 0;      // 0 annotations, 1 workers and machines, 2 observations
    QString lines;     // the piece, as set into its box
    double top = 0;    // mm, the top of its caption band
    double height = 0; // mm, the height of its text box
    bool goesOn = false;
};
using Sheet = QList<Section>;

// How the page's long texts, as `page` holds them filled, go on: one entry per continuation
// sheet, none when every text fits its box. Each piece is what the box before it cut, measured
// by the report's own layout.
QList<Sheet> plan(Report::Report &page, const QString &printDate);
// The long texts of `page` that overflow their boxes (0 annotations, 1 workers and machines,
// 2 observations), in print order.
QList<int> overflowing(Report::Report &page, const QString &printDate);

// Marks on `page` the long texts that go on (before it is prepared) and lays out its
// continuation sheets, filled from its header, seal and page number.
QList<Report::PreparedPage> sheets(Report::Report &page, const QString &printDate);

} // namespace ContinuationSheets

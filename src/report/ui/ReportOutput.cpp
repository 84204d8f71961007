/*
 * Sends a prepared report to a printer through the printer dialog, or to the preview; both paint
 * it with ReportRenderer::PagedOutput.
 */
#include "report/ui/ReportOutput.h"

#include "foundation/ui/Dialogs.h"
#include "report/ReportRenderer.h"

#include <QPrinter>

namespace ReportOutput {

namespace {

void render(QPrinter *printer, const Report::PreparedReport &report)
{
    printer->setDocName(report.name);
    // Full-page mode and the first page's layout are set here too, because render also receives
    // the preview's printer.
    printer->setFullPage(true);
    if (!report.pages.isEmpty())
        ReportRenderer::setPageLayout(printer, report.pages.first());
    ReportRenderer::PagedOutput output(printer);
    output.add(report);
    output.finish();
}

} // namespace

bool print(QWidget *parent, const Report::PreparedReport &report, const std::function<bool()> &atPrinting)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.name);
    printer.setFullPage(true);
    // Setting the layout before the dialog makes the dialog open on the report's paper and
    // orientation.
    if (!report.pages.isEmpty())
        ReportRenderer::setPageLayout(&printer, report.pages.first());
    if (!Dialogs::instance().printDialog(parent, &printer))
        return false;
    if (atPrinting && !atPrinting())
        return false;
    // render reads report only after atPrinting has run, so anything atPrinting prepared again is
    // what gets printed.
    render(&printer, report);
    return true;
}

void preview(QWidget *parent, const Report::PreparedReport &report)
{
    Dialogs::instance().preview(parent, [&report](QPrinter *printer) { render(printer, report); });
}

} // namespace ReportOutput

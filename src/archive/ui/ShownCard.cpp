/*
 * Fills the card from the editor's current record and lays it out into the sheets that print and
 * preview hand to ReportOutput. prepare fills and lays out together. print may run a caller hook
 * after the printer dialog and then lay the card out again, so the sheets printed follow any
 * refill the hook made.
 */
#include "archive/ui/ShownCard.h"

#include "archive/ui/BrowseEdit.h"
#include "foundation/Formats.h"
#include "report/ui/ReportOutput.h"

ShownCard::ShownCard(const Report::LayoutTable &layout, Fill fill) : m_report(layout), m_fill(std::move(fill)) {}

void ShownCard::layOut()
{
    // A layout given through setLayOut replaces the report's own prepare; both get today's date as
    // the print date.
    if (m_layOut) {
        m_sheets = m_layOut(m_report, Formats::todayText());
        return;
    }
    m_report.prepare(Formats::todayText());
    m_sheets = m_report.prepared();
}

bool ShownCard::prepare(const BrowseEdit *editor)
{
    if (!editor)
        return false;
    m_fill(m_report, editor->current());
    layOut();
    return true;
}

void ShownCard::print(QWidget *parent, const BrowseEdit *editor, const std::function<bool()> &atPrinting)
{
    if (!prepare(editor))
        return;
    if (!atPrinting) {
        ReportOutput::print(parent, m_sheets);
        return;
    }
    // The hook's false is passed on unchanged; on true the card is laid out again before the
    // sheets go out.
    ReportOutput::print(parent, m_sheets, [this, &atPrinting] {
        if (!atPrinting())
            return false;
        layOut();
        return true;
    });
}

void ShownCard::preview(QWidget *parent, const BrowseEdit *editor)
{
    if (prepare(editor))
        ReportOutput::preview(parent, m_sheets);
}

#include "archive/ui/ShownCard.h"

#include "archive/ui/BrowseEdit.h"
#include "foundation/Formats.h"
#include "report/ui/ReportOutput.h"

ShownCard::ShownCard(const Report::LayoutTable &layout, Fill fill) : m_report(layout), m_fill(std::move(fill)) {}

bool ShownCard::prepare(const BrowseEdit *editor)
{
    if (!editor)
        return false;
    m_fill(m_report, editor->current());
    m_report.prepare(Formats::todayText());
    return true;
}

void ShownCard::print(QWidget *parent, const BrowseEdit *editor, const std::function<bool()> &atPrinting)
{
    if (!prepare(editor))
        return;
    if (!atPrinting) {
        ReportOutput::print(parent, m_report.prepared());
        return;
    }
    ReportOutput::print(parent, m_report.prepared(), [this, &atPrinting] {
        if (!atPrinting())
            return false;
        m_report.prepare(Formats::todayText());
        return true;
    });
}

void ShownCard::preview(QWidget *parent, const BrowseEdit *editor)
{
    if (prepare(editor))
        ReportOutput::preview(parent, m_report.prepared());
}

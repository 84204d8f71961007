#include "archive/ui/ShownCard.h"

#include "archive/Record.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/Formats.h"
#include "report/ui/ReportOutput.h"

ShownCard::ShownCard(const Report::LayoutTable &layout, Fill fill) : m_report(layout), m_fill(std::move(fill)) {}

bool ShownCard::prepare(const BrowseEdit *editor)
{
    if (!editor)
        return false;
    const Record shown = editor->current();
    m_fill(m_report, shown);
    m_report.prepare(Formats::todayText());
    collect(shown);
    return true;
}

void ShownCard::collect(const Record &shown)
{
    m_printed = m_report.prepared();
    if (m_after)
        m_printed.pages.append(m_after(shown).pages);
}

void ShownCard::print(QWidget *parent, const BrowseEdit *editor, const std::function<bool()> &atPrinting)
{
    if (!prepare(editor))
        return;
    if (!atPrinting) {
        ReportOutput::print(parent, m_printed);
        return;
    }
    const Record shown = editor->current();
    ReportOutput::print(parent, m_printed, [this, &atPrinting, &shown] {
        if (!atPrinting())
            return false;
        m_report.prepare(Formats::todayText());
        collect(shown);
        return true;
    });
}

void ShownCard::preview(QWidget *parent, const BrowseEdit *editor)
{
    if (prepare(editor))
        ReportOutput::preview(parent, m_printed);
}

#pragma once

#include "report/Report.h"

#include <functional>

class BrowseEdit;
class QWidget;
class Record;

// The card of the record an editor shows, printed "as shown": filled from the editor's
// controls as they stand, stored or not, and prepared with today's date. Every editor's card
// goes through it: the equipment editor prints it directly, the worker and journal editors
// through their print and preview screens (CardSheetScreen).
class ShownCard {
public:
    // Sets the card's page and texts from the record shown.
    using Fill = std::function<void(Report::Report &card, const Record &shown)>;
    ShownCard(const Report::LayoutTable &layout, Fill fill);

    Report::Report &report() { return m_report; }
    // Lays the filled card out as the sheets to output; without it, the card's own page.
    using LayOut = std::function<Report::PreparedReport(Report::Report &card, const QString &printDate)>;
    void setLayOut(LayOut layOut) { m_layOut = std::move(layOut); }
    // The sheets of the last output, as printed or previewed.
    const Report::PreparedReport &output() const { return m_sheets; }

    // Fills the card from the editor's record as shown and prepares it; false without an editor.
    bool prepare(const BrowseEdit *editor);
    // Prepares the card and shows the printer dialog; the card prints when the user confirms.
    // `atPrinting`, when given, runs once the dialog is confirmed, may refill the card (it is
    // prepared again after) and returns false to print nothing.
    void print(QWidget *parent, const BrowseEdit *editor, const std::function<bool()> &atPrinting = {});
    // Prepares the card and shows it in the preview.
    void preview(QWidget *parent, const BrowseEdit *editor);

private:
    void layOut();
    Report::Report m_report;
    Fill m_fill;
    LayOut m_layOut;
    Report::PreparedReport m_sheets;
};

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
    // The sheets printed after the card (a journal page's annex), asked after every preparation.
    using After = std::function<Report::PreparedReport(const Record &shown)>;
    void setSheetsAfter(After after) { m_after = std::move(after); }

    // Fills the card from the editor's record as shown and prepares it; false without an editor.
    bool prepare(const BrowseEdit *editor);
    // Prepares the card and shows the printer dialog; the card prints when the user confirms.
    // `atPrinting`, when given, runs once the dialog is confirmed, may refill the card (it is
    // prepared again after) and returns false to print nothing.
    void print(QWidget *parent, const BrowseEdit *editor, const std::function<bool()> &atPrinting = {});
    // Prepares the card and shows it in the preview.
    void preview(QWidget *parent, const BrowseEdit *editor);

private:
    // The card's pages and the sheets after them, as printed or previewed.
    void collect(const Record &shown);
    Report::Report m_report;
    Report::PreparedReport m_printed;
    Fill m_fill;
    After m_after;
};

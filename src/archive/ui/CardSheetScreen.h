#pragma once

#include "archive/ui/ShownCard.h"
#include "report/ui/SheetScreen.h"

// A print or preview sheet screen of an editor's card: its action prints the card as the
// editor shows it (printer dialog first) or shows it in the preview, and closes.
class CardSheetScreen : public SheetScreen {
    Q_OBJECT
public:
    enum class Output { Print, Preview };
    // The editor whose record is printed; nullptr when there is none (nothing is output).
    using Editor = std::function<const BrowseEdit *()>;

    Report::Report &report() { return m_card.report(); }
    // The sheets of the last output, as printed or previewed.
    const Report::PreparedReport &output() const { return m_card.output(); }
    void btnStampaClick() override;

protected:
    CardSheetScreen(QWidget *owner, const char *caption, const QSize &client, const QString &icon,
                    const QString &explanation, const QString &action, const Report::LayoutTable &layout, Output output,
                    Editor editor, ShownCard::Fill fill);

    // Runs when the printer dialog was confirmed, before the card is printed; it may refill
    // the report (it is prepared again after) and returns false to print nothing.
    virtual bool atPrinting(Report::Report &) { return true; }
    ShownCard &card() { return m_card; }

private:
    ShownCard m_card;
    Output m_output;
    Editor m_editor;
};

/*
 * Sheet screen whose action button outputs the card of the current editor, either printed or
 * previewed as chosen at construction.
 */
#include "archive/ui/CardSheetScreen.h"

CardSheetScreen::CardSheetScreen(QWidget *owner, const char *caption, const QSize &client, const QString &icon,
                                 const QString &explanation, const QString &action, const Report::LayoutTable &layout,
                                 Output output, Editor editor, ShownCard::Fill fill)
    : SheetScreen(owner, caption, client, icon, explanation, action), m_card(layout, std::move(fill)), m_output(output),
      m_editor(std::move(editor))
{}

// Printing passes a callback that runs atPrinting on the card's report; either way the screen then
// closes accepted.
void CardSheetScreen::btnStampaClick()
{
    if (m_output == Output::Print)
        m_card.print(this, m_editor(), [this] { return atPrinting(m_card.report()); });
    else
        m_card.preview(this, m_editor());
    accept();
}

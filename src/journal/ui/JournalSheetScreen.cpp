/*
 * Gives the print and preview screens access to the page editor that opened them, or to the global
 * one. JournalPageScreen hands CardSheetScreen the editor's browse object and a fill step that
 * takes the page text, title and preview seal from the editor's controls. It also replaces the
 * card layout so that continuation sheets follow the page. At printing it tries to seal the page,
 * but it never stops the print.
 */
#include "journal/ui/JournalSheetScreen.h"

#include "archive/ui/BrowseEdit.h"
#include "foundation/ui/Dialogs.h"
#include "journal/JournalLayouts.h"
#include "journal/JournalPrint.h"
#include "journal/ui/Giornale.h"

namespace JournalSheets {

TfrmGiornale *editor(const QWidget *screen)
{
    // The parent widget is tried first; otherwise the global editor is used, which may be null.
    if (auto *owner = qobject_cast<TfrmGiornale *>(screen->parentWidget()))
        return owner;
    return frmGiornale;
}

bool editorPage(const QWidget *screen, Record *page, QString *position)
{
    TfrmGiornale *e = editor(screen);
    // An editor without a browse object counts as no editor; page and position are left untouched
    // when false is returned.
    if (!e || !e->browse)
        return false;
    *page = e->browse->current();
    *position = e->lblPosizione->text();
    return true;
}

} // namespace JournalSheets

JournalPageScreen::JournalPageScreen(QWidget *owner, const char *caption, const QString &icon,
                                     const QString &explanation, const QString &action, Output output)
    : CardSheetScreen(
          owner, caption, QSize(362, 287), icon, explanation, action, JournalLayouts::journalPage(), output,
          [this]() -> const BrowseEdit * {
              // Null when no editor is found.
              TfrmGiornale *e = JournalSheets::editor(this);
              return e ? e->browse : nullptr;
          },
          [this](Report::Report &card, const Record &page) {
              TfrmGiornale *e = JournalSheets::editor(this);
              // One position text is used for the fill, the title and the preview seal.
              const QString position = e->lblPosizione->text();
              JournalPrint::fill(card, page, position);
              JournalPrint::setTitle(card, e->lblNome->text(), position);
              JournalPrint::fillPreviewSeal(card, e->lblFile->text(), page, position);
          }),
      repScheda(report())
{
    // The page, then its continuation sheets, then its photo annex.
    card().setLayOut([this](Report::Report &card, const QString &printDate) {
        // The card's own sheets come first. The continuation sheets are appended only when an
        // editor page is available; otherwise out is returned as it is.
        Report::PreparedReport out = JournalPrint::sheets(card, printDate);
        Record page(Layouts::journal());
        QString position;
        if (TfrmGiornale *e = JournalSheets::editor(this); e && JournalSheets::editorPage(this, &page, &position))
            out.pages.append(JournalPrint::sheetsAfter(page, position, e->lblNome->text()).pages);
        return out;
    });
}

// Returns true on every path, so printing always goes ahead.
bool JournalPageScreen::atPrinting(Report::Report &report)
{
    Record page(Layouts::journal());
    QString position;
    TfrmGiornale *e = JournalSheets::editor(this);
    // With no editor page, nothing is sealed.
    if (!e || !JournalSheets::editorPage(this, &page, &position))
        return true;
    // The page prints all the same, saying that it is not sealed.
    if (!JournalPrint::sealForPrint(report, e->lblFile->text(), page, position, JournalPrint::pictures(page)))
        Modal::warning(this, Seals::unsealedMessage());
    return true;
}

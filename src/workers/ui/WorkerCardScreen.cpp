/*
 * Builds the shared base of the worker card screens: CardSheetScreen receives the worker layout, a
 * callback that finds the editor's browse control, and a filler that writes the shown record onto
 * the report with today's date and the current time.
 */
#include "workers/ui/WorkerCardScreen.h"

#include "archive/ui/BrowseEdit.h"
#include "foundation/Formats.h"
#include "workers/WorkerCard.h"
#include "workers/ui/Istruttori.h"

#include <QTime>

namespace {

// The editor that opened `screen`, or the one created at start-up.
TfrmIstruttori *editorOf(const QWidget *screen)
{
    if (auto *owner = qobject_cast<TfrmIstruttori *>(screen->parentWidget()))
        return owner;
    return frmIstruttori;
}

} // namespace

WorkerCardScreen::WorkerCardScreen(QWidget *owner, const char *caption, const QSize &client, const QString &icon,
                                   const QString &explanation, const QString &action, Output output)
    : CardSheetScreen(
          owner, caption, client, icon, explanation, action, WorkerCard::layout(), output,
          [this]() -> const BrowseEdit * {
              // When no editor can be found, a null browse is handed back to the base screen.
              TfrmIstruttori *editor = editorOf(this);
              return editor ? editor->browse : nullptr;
          },
          [](Report::Report &card, const Record &shown) {
              // Date and time are read each time the filler runs, not once when the screen is
              // built.
              WorkerCard::fill(card, shown, Formats::today(), QTime::currentTime());
          }),
      repDocumento(report())
{}

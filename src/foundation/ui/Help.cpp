/*
 * Shows the help screen for one topic, with CR-LF line ends in the text converted before display.
 */
#include "foundation/ui/Help.h"

#include "foundation/Text.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Guida.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <memory>

namespace Help {
void show(QWidget *owner, const QString &title, const QString &text)
{
    // The screen is destroyed when the modal run returns, so each call builds a fresh one.
    std::unique_ptr<TfrmGuida> help(new TfrmGuida(owner));
    help->lblTitolo->setText(title);
    help->txtGuida->setPlainText(Text::fromCrLf(text));
    Modal::execModal(help.get());
}
} // namespace Help

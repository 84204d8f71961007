/*
 * Base classes for screens. AreaScreen is a resizable top-level area on a two-colour canvas; the
 * program moves between areas by showing the next one maximised and hiding the current one.
 * SecondaryScreen is a fixed-size, centred dialog with a hidden lblMemory label. Both run FormShow
 * on shows the program makes and FormClose when they end.
 */
#include "foundation/ui/Screen.h"

#include "foundation/ui/CentredWindow.h"
#include "foundation/ui/Widgets.h"

#include <QCloseEvent>
#include <QShowEvent>

AreaScreen::AreaScreen(const char *caption, const QSize &client, const QColor &top, const QColor &bottom)
{
    setWindowTitle(QString::fromUtf8(caption));
    setMinimumSize(client);
    m_canvas = Widgets::canvas(this, client, top, bottom);
}

void AreaScreen::switchTo(QWidget *next, QWidget *current)
{
    // A null `next` only hides `current`. The next area is shown before the current one is hidden.
    if (next)
        next->showMaximized();
    // Switching to the area already shown leaves it visible.
    if (current && current != next)
        current->hide();
}

void AreaScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void AreaScreen::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Runs even for a hidden instance, unlike FixedWindow.
    FormClose();
}

SecondaryScreen::SecondaryScreen(QWidget *owner, const char *caption, const QSize &client)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QString::fromUtf8(caption));
    setFixedSize(client);
    m_canvas = Widgets::canvas(this, client);
    lblMemory = Widgets::hiddenLabel(m_canvas, "lblMemory");
    CentredWindow::install(this);
}

void SecondaryScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void SecondaryScreen::done(int result)
{
    // accept, reject and closing the dialog all end in done(), so FormClose runs before the dialog
    // hides, whichever way it ends.
    FormClose();
    QDialog::done(result);
}

/*
 * Top-level window of fixed size with a title bar and no window buttons, its client area a
 * gradient canvas, kept centred by CentredWindow. FormShow runs on each show the program makes,
 * and FormClose runs when a visible instance is closed.
 */
#include "foundation/ui/FixedWindow.h"

#include "foundation/ui/CentredWindow.h"
#include "foundation/ui/Widgets.h"

#include <QCloseEvent>
#include <QShowEvent>

FixedWindow::FixedWindow(const char *caption, const QSize &client)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QString::fromUtf8(caption));
    setFixedSize(client);
    m_canvas = Widgets::canvas(this, client, QColor(0xE8, 0xF0, 0xFA), Qt::white);
    CentredWindow::install(this);
}

void FixedWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, so FormShow runs only when the program shows
    // the window.
    if (!event->spontaneous())
        FormShow();
}

void FixedWindow::closeEvent(QCloseEvent *event)
{
    // Closing is always accepted.
    event->accept();
    if (isVisible()) // a hidden instance has nothing to leave
        FormClose();
}

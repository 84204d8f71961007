/*
 * Recentres a window over its owner's window or its screen through an event filter owned by that
 * window. Each show requested by the program centres the window at once. The filter then watches
 * the native window so it can centre again on the first exposure, once the frame is known. Later
 * moves and resizes recentre the window only when the frame's extra size differs from the one it
 * was last centred with.
 */
#include "foundation/ui/CentredWindow.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

CentredWindow *CentredWindow::install(QWidget *window)
{
    auto *centred = new CentredWindow(window);
    window->installEventFilter(centred);
    return centred;
}

bool CentredWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
        centre();
        if (QWindow *handle = m_window->windowHandle()) {
            handle->removeEventFilter(this);
            handle->installEventFilter(this);
            m_awaitingFrame = true;
        }
    } else if (m_awaitingFrame && event->type() == QEvent::Expose && watched == m_window->windowHandle() &&
               m_window->windowHandle()->isExposed()) {
        // Cleared so that only the first exposure after each show recentres.
        m_awaitingFrame = false;
        centre();
    } else if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
               m_window->isVisible() && frameExtra() != m_centredWithExtra) {
        // A move by the user leaves the frame's extra size unchanged and is not undone; only a
        // newly added frame triggers this.
        centre();
    }
    return false;
}

QSize CentredWindow::frameExtra() const { return m_window->frameGeometry().size() - m_window->size(); }

void CentredWindow::centre()
{
    QRect around;
    // The owner is used only while its window is visible; otherwise the window's screen is used.
    if (const QWidget *owner = m_window->parentWidget(); owner && owner->window()->isVisible())
        around = owner->window()->frameGeometry();
    else if (const QScreen *screen = m_window->screen())
        around = screen->availableGeometry();
    // With no visible owner and no screen nothing is moved.
    if (around.isEmpty())
        return;
    QRect frame = m_window->frameGeometry();
    frame.moveCenter(around.center());
    // Recorded before move() so that the Move event this causes finds an equal extra size and does
    // not recentre again.
    m_centredWithExtra = frameExtra();
    m_window->move(frame.topLeft());
}

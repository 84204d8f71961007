/*
 * Watches mouse moves over the named controls and background widgets of one screen and writes the
 * matching text into the status label. install builds the filter as a child of the screen, so the
 * filter is deleted with the screen, and eventFilter answers each move.
 */
#include "foundation/ui/StatusHints.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

StatusHints *StatusHints::install(QWidget *screen, QLabel *panInfo, std::span<const Hint> hints,
                                  const QList<QWidget *> &backgrounds)
{
    auto *h = new StatusHints(screen);
    h->m_panInfo = panInfo;
    for (const Hint &hint : hints) {
        // Controls are found by object name. A renamed control trips the assertion in debug builds
        // and otherwise silently loses its hint.
        auto *control = screen->findChild<QWidget *>(QLatin1String(hint.control));
        Q_ASSERT_X(control, "StatusHints", hint.control);
        if (!control)
            continue;
        // Without mouse tracking, moves reach the filter only while a mouse button is held.
        control->setMouseTracking(true);
        control->installEventFilter(h);
        h->m_hints.insert(control, QString::fromUtf8(hint.text));
    }
    for (QWidget *background : backgrounds) {
        background->setMouseTracking(true);
        background->installEventFilter(h);
        h->m_backgrounds.append(background);
    }
    return h;
}

bool StatusHints::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    const auto hint = m_hints.constFind(watched);
    if (hint != m_hints.constEnd()) {
        m_panInfo->setText(*hint);
    } else if (m_backgrounds.contains(watched)) {
        // Only the background itself, not a control standing on it.
        auto *background = static_cast<QWidget *>(watched);
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The position is in the background's own coordinates, so childAt finds what lies under
        // the pointer. A move passed up from an ordinary control on the background leaves the text
        // as it is.
        QWidget *under = background->childAt(at);
        if (!under || m_backgrounds.contains(under) || !under->isVisible() ||
            under->testAttribute(Qt::WA_TransparentForMouseEvents))
            m_panInfo->setText(m_resting ? m_resting() : QString());
    }
    // The event is never consumed, so the watched widgets still see every move.
    return false;
}

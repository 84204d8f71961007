/*
 * Moves focus with Enter along a table of field names. install() looks up each step's two names
 * among the screen's children, keeps the pairs it finds, and filters key presses on each source
 * field. The filter is parented to the screen. It focuses the target paired with the watched field
 * through focusField() and consumes the key.
 */
#include "foundation/ui/EnterOrder.h"

#include "foundation/ui/FocusField.h"

#include <QKeyEvent>
#include <QWidget>

EnterOrder *EnterOrder::install(QWidget *screen, std::span<const EnterStep> steps)
{
    auto *order = new EnterOrder(screen);
    for (const EnterStep &step : steps) {
        auto *from = screen->findChild<QWidget *>(QLatin1String(step.from));
        auto *to = screen->findChild<QWidget *>(QLatin1String(step.to));
        // Debug builds stop on a name the screen lacks; release builds skip that step.
        Q_ASSERT_X(from && to, "EnterOrder", step.from);
        if (!from || !to)
            continue;
        order->m_steps.append(qMakePair(static_cast<QObject *>(from), to));
        from->installEventFilter(order);
    }
    return order;
}

bool EnterOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // When one field appears in several steps, the first step wins.
    for (const auto &step : std::as_const(m_steps))
        if (step.first == watched) {
            focusField(step.second);
            return true;
        }
    return false;
}

/*
 * A label that emits clicked() on a left-button release inside itself, so pressing and then
 * dragging off it cancels the click.
 */
#include "foundation/ui/ClickLabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
    : QLabel(text, parent)
{
    setObjectName(QLatin1String(name));
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    setWordWrap(true);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Compares in the label's own coordinates, as rect() does.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

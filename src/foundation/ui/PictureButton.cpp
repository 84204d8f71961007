/*
 * Tool button made from an SVG icon in the resources: auto-raised, never taking the focus, with a
 * pointing-hand cursor. Without a caption the icon fills the button; with one, the icon sits above
 * small bold text.
 */
#include "foundation/ui/PictureButton.h"

#include "foundation/ui/Widgets.h"

#include <QIcon>

PictureButton::PictureButton(QWidget *parent, const char *name, const QString &icon, const QString &caption,
                             const QRect &geometry)
    : QToolButton(parent)
{
    setObjectName(QLatin1String(name));
    setGeometry(geometry);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
    if (caption.isEmpty()) {
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The icon is 6 pixels smaller than the button in each direction.
        setIconSize(geometry.size() - QSize(6, 6));
    } else {
        setText(caption);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Square icon: the smaller of width less 6 and height less 24 (room for the caption), and
        // at least 16. A 60x70 button gives min(54, 46) = 46.
        const int side = qMax(16, qMin(geometry.width() - 6, geometry.height() - 24));
        setIconSize(QSize(side, side));
        setFont(Widgets::font(Widgets::kVerdana, 8, true));
    }
}

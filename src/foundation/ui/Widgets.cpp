/*
 * Factories that create each screen control as a child of `parent` at a fixed rectangle, set its
 * font and give it an object name. StatusHints::install and setTabOrder later find controls by
 * those names through findChild, which returns a single widget per name. canvas is built first,
 * and the controls are placed on the widget it returns.
 */
#include "foundation/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Widgets {

QFont font(const QString &family, int pointSize, bool bold)
{
    QFont f(family, pointSize);
    f.setBold(bold);
    return f;
}

QWidget *canvas(QWidget *screen, const QSize &client, const QColor &top, const QColor &bottom)
{
    // ObjectMode with end points 0 and 1 stretches the gradient over the screen's whole height at
    // any size: the top colour sits at the top edge and the bottom colour at the bottom edge.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPalette palette = screen->palette();
    palette.setBrush(QPalette::Window, gradient);
    screen->setPalette(palette);
    screen->setAutoFillBackground(true);

    // The area keeps its fixed size. The zero-margin grid with centre alignment keeps it in the
    // middle when the screen is larger, and the gradient shows around it.
    auto *area = new QWidget(screen);
    area->setObjectName(QStringLiteral("canvas"));
    area->setFixedSize(client);
    auto *layout = new QGridLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area, 0, 0, Qt::AlignCenter);
    return area;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry, int pointSize, bool bold,
              const QString &family)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setFont(font(family, pointSize, bold));
    return l;
}

QLabel *hiddenLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->hide();
    return l;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QRect &geometry, int maxLength, int pointSize, bool bold)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(geometry);
    e->setFont(font(kVerdana, pointSize, bold));
    // A maxLength of 0 or less leaves QLineEdit's own limit in place.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &geometry, int pointSize, bool bold)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setGeometry(geometry);
    m->setFont(font(kVerdana, pointSize, bold));
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->setTabChangesFocus(true);
    return m;
}

QComboBox *comboEdit(QWidget *parent, const char *name, const QRect &geometry, const QStringList &items, int pointSize,
                     bool bold)
{
    auto *b = new QComboBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setFont(font(kVerdana, pointSize, bold));
    b->setEditable(true);
    // NoInsert keeps typed text out of the list. Index -1 starts the field empty even when items
    // are given.
    b->setInsertPolicy(QComboBox::NoInsert);
    b->addItems(items);
    b->setCurrentIndex(-1);
    return b;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry, int pointSize)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setFont(font(kVerdana, pointSize, false));
    // Otherwise a focused button inside a dialog becomes the default, and Enter presses it.
    b->setAutoDefault(false);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(geometry);
    c->setFont(font(kVerdana, 10, true));
    return c;
}

PictureButton *picture(QWidget *parent, const char *name, const QString &icon, const QString &caption,
                       const QRect &geometry)
{
    return new PictureButton(parent, name, icon, caption, geometry);
}

QLabel *image(QWidget *parent, const char *name, const QString &icon, const QRect &geometry)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    // The icon is drawn square at the shorter side: a 40 x 24 rectangle gets a 24 x 24 pixmap,
    // centred.
    const int side = qMin(geometry.width(), geometry.height());
    l->setPixmap(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)).pixmap(side, side));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *statusLine(QWidget *parent, const QRect &geometry, const QString &initialText)
{
    // Every screen's status line takes the name "panInfo". The blue window colour shows only
    // because auto-fill is turned on.
    auto *l = label(parent, "panInfo", initialText, geometry, 12, false, kTahoma);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0x30, 0x30, 0xDD));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setIndent(8);
    return l;
}

QWidget *shape(QWidget *parent, const char *name, const QRect &geometry, const QColor &fill, const QColor &border)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    // A plain QWidget paints a style-sheet background only with this attribute. The #name selector
    // keeps the style off any child, and HexArgb keeps the fill's alpha.
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: %3; }")
            .arg(QLatin1String(name), fill.name(QColor::HexArgb),
                 border.isValid() ? QStringLiteral("1px solid ") + border.name() : QStringLiteral("none")));
    // The shape is put below the siblings already created, so a shape made after its controls
    // still lies under them.
    w->lower();
    return w;
}

void setTabOrder(QWidget *screen, const QStringList &controls)
{
    QWidget *previous = nullptr;
    for (const QString &name : controls) {
        auto *w = screen->findChild<QWidget *>(name);
        // A missing name is skipped, and the chain goes on from the last control found: ["a", "x",
        // "b"] without x links a to b.
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace Widgets

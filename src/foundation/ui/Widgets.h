#pragma once

// Controls placed in screen units on a fixed client area, as every screen builds them.

#include "foundation/ui/PictureButton.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Widgets {

inline const QString kVerdana = QStringLiteral("Verdana");
inline const QString kArial = QStringLiteral("Arial");
inline const QString kTahoma = QStringLiteral("Tahoma");

QFont font(const QString &family, int pointSize, bool bold = false);

// The fixed client area (screen units), centred inside `screen` and filled with a vertical
// gradient from `top` to `bottom`; every control of the screen is placed on it.
QWidget *canvas(QWidget *screen, const QSize &client, const QColor &top = Qt::white, const QColor &bottom = Qt::white);

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry, int pointSize = 10,
              bool bold = false, const QString &family = kVerdana);
// A label that only holds state (a position, a mode word, a file name): never shown.
QLabel *hiddenLabel(QWidget *parent, const char *name);
QLineEdit *lineEdit(QWidget *parent, const char *name, const QRect &geometry, int maxLength = 0, int pointSize = 12,
                    bool bold = true);
// Multi-line field with word wrap; Enter inserts a line break.
QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &geometry, int pointSize = 12, bool bold = true);
// An editable combo box whose list only helps typing.
QComboBox *comboEdit(QWidget *parent, const char *name, const QRect &geometry, const QStringList &items = {},
                     int pointSize = 12, bool bold = true);
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry,
                    int pointSize = 10);
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);
PictureButton *picture(QWidget *parent, const char *name, const QString &icon, const QString &caption,
                       const QRect &geometry);
// A picture that only shows (":/icons/NAME.svg" scaled into the rectangle).
QLabel *image(QWidget *parent, const char *name, const QString &icon, const QRect &geometry);
// The status line `panInfo`: white Tahoma 12 on the dark blue bar.
QLabel *statusLine(QWidget *parent, const QRect &geometry, const QString &initialText);

// A rectangle on the canvas that only decorates (and empties the status line on mouse-over).
QWidget *shape(QWidget *parent, const char *name, const QRect &geometry, const QColor &fill,
               const QColor &border = QColor());

// Sets the tab order to the listed controls, in order.
void setTabOrder(QWidget *screen, const QStringList &controls);

} // namespace Widgets

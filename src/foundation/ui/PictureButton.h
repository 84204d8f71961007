#pragma once

#include <QRect>
#include <QString>
#include <QToolButton>

// A picture with a hand cursor that acts as a button: an icon from the resources
// (":/icons/NAME.svg") with an optional caption under it.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    PictureButton(QWidget *parent, const char *name, const QString &icon, const QString &caption,
                  const QRect &geometry);
};

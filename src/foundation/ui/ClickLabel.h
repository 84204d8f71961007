#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

// A text or picture label that acts as a button (hand cursor, click signal).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

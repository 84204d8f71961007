#pragma once

#include <QObject>
#include <QSize>
#include <QWidget>

// Keeps a fixed-size window centred over its owner (or the screen) each time it is shown. The
// window manager's frame is only known once the window is mapped, so the window is centred again
// on its first exposure after each show.
class CentredWindow : public QObject {
    Q_OBJECT
public:
    static CentredWindow *install(QWidget *window);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CentredWindow(QWidget *window) : QObject(window), m_window(window) {}
    void centre();
    QSize frameExtra() const;
    QWidget *m_window;
    bool m_awaitingFrame = false;
    // The frame's size over the window's when last centred: a window manager that adds its
    // frame later changes it, and the window is centred again; a move by the user does not.
    QSize m_centredWithExtra;
};

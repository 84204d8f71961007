#pragma once

#include <QPointer>
#include <QWidget>

// A typed link to a screen created once at start-up, for the screens that open it or return
// to it: the creation table links each one as it creates it (a test may link a screen of its
// own), and the link is empty again once that screen is gone.
template <typename Screen>
class ScreenLink {
public:
    Screen *get() const { return m_screen.data(); }
    void set(Screen *screen) { m_screen = screen; }

private:
    QPointer<Screen> m_screen;
};

// The area screens reached from screens of other folders, which cannot name their classes.
namespace Areas {
extern ScreenLink<QWidget> start;     // the start screen, where every area returns
extern ScreenLink<QWidget> workers;   // the worker editor
extern ScreenLink<QWidget> equipment; // the equipment editor
extern ScreenLink<QWidget> journal;   // the journal menu
} // namespace Areas

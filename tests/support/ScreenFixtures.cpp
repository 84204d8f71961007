/*
 * Drives widgets as a user would for the screen tests: mouse clicks and double clicks through
 * QTest, typed characters as synthetic key events, and a sweep that hides every top-level window.
 * Preconditions are checked with QVERIFY, so one that fails is recorded as a test failure and the
 * helper returns early.
 */
#include "ScreenFixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace Fixtures {

void click(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

bool hideAllWindows()
{
    const auto anyVisible = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); });
    };
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->hide();
    // qWaitFor keeps processing events until no window is visible or its timeout passes; false
    // means some window stayed or came back.
    return QTest::qWaitFor([&] { return !anyVisible(); });
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

void doubleClickRow(QListWidget *list, int row)
{
    // A row at or beyond the count fails the test.
    QVERIFY2(row < list->count(), "no such row");
    // Mouse events go to the viewport, and the item's rectangle is in viewport coordinates, so the
    // click lands at its centre.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        // The key code is unknown, so only the event's text tells which character it is. Both
        // events are sent synchronously.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

} // namespace Fixtures

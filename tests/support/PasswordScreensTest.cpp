#include "PasswordScreensTest.h"

#include "shell/ui/Password.h"
#include "shell/ui/Screens.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

void PasswordScreensTest::initTestCase()
{
    QVERIFY(visibleWindows().isEmpty());
    m_mainForm = Screens::createAll();
}

void PasswordScreensTest::init()
{
    m_folder = std::make_unique<TestFolder>();
    // A login that succeeded keeps its entry; every test starts from an empty one.
    frmPassword->txtPassword->clear();
}

void PasswordScreensTest::cleanup()
{
    // Closing the change screen brings the login screen back: close until nothing is left.
    for (int round = 0; round < 3 && !visibleWindows().isEmpty(); ++round)
        for (QWidget *w : visibleWindows())
            w->close();
    QTRY_VERIFY(visibleWindows().isEmpty());
    m_folder.reset();
}

QList<QWidget *> PasswordScreensTest::visibleWindows()
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << w;
    return shown;
}

QWidget *PasswordScreensTest::nextTabStop(QWidget *w)
{
    QWidget *next = w->nextInFocusChain();
    while (next != w && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

void PasswordScreensTest::typeLogin(const QString &text)
{
    frmPassword->txtPassword->setFocus();
    QTest::keyClicks(frmPassword->txtPassword, text);
}

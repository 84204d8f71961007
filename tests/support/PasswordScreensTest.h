#pragma once

#include "TestFolder.h"

#include <QList>
#include <QObject>

#include <memory>

class QWidget;

// The base of the tests of the login and password change screens: every screen made once as the
// program makes them, a fresh program folder and an empty login entry for each test, and every
// window closed after it.
class PasswordScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    static QList<QWidget *> visibleWindows();
    // The next control that Tab reaches from `w`.
    static QWidget *nextTabStop(QWidget *w);
    // Types `text` into the login entry as the user does.
    void typeLogin(const QString &text);

    std::unique_ptr<TestFolder> m_folder;
    QWidget *m_mainForm = nullptr;
};

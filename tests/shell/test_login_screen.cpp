// The login screen as the user meets it at start: the screen, when OK is enabled, wrong and right
// passwords, Enter, an unreadable store, and Esci ending the program.
#include "foundation/ProgramFolder.h"
#include "shell/Password.h"
#include "shell/ui/Avvio.h"
#include "shell/ui/CambiaPassword.h"
#include "shell/ui/Password.h"
#include "shell/ui/Screens.h"

#include "PasswordFixtures.h"
#include "PasswordScreensTest.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace PasswordFixtures;

// Tests the login screen as the program starts it: which form is the main one, its look, its tab
// order and focus frame, when OK is enabled, and how wrong, right and blank entries are handled.
// It also covers Enter from the field and from the OK button, an unreadable or absent store, and
// Esci ending the program. Messages are caught by ScriptedDialogs, and the store file is written
// into the test folder m_folder from the PasswordScreensTest base. The slots run in declaration
// order, so esciEndsProgram, which enters and leaves the application event loop, has to stay last.
Q_DECLARE_METATYPE(Password::LoginResult)
Q_DECLARE_METATYPE(Password::ChangeResult)

class TestLoginScreen : public PasswordScreensTest {
    Q_OBJECT

private slots:
    void startsOnLogin();
    void loginScreen();
    void okEnabling_data();
    void okEnabling();
    void wrongPasswordRefused();
    void rightPasswordOpensStart_data();
    void rightPasswordOpensStart();
    void enterInLogin();
    void enterOnTheFocusedLoginButton();
    void unreadableStoreAtLogin();
    void esciEndsProgram(); // last: it runs and ends the event loop
};

void TestLoginScreen::startsOnLogin()
{
    // The first screen created is the main form, and only it is shown.
    QCOMPARE(m_mainForm, static_cast<QWidget *>(frmPassword));
    QCOMPARE(frmPassword->objectName(), QStringLiteral("frmPassword"));
    // Areas::start must be frmAvvio, the screen that a right password opens in
    // rightPasswordOpensStart.
    QCOMPARE(Areas::start.get(), static_cast<QWidget *>(frmAvvio));
    QVERIFY(frmAvvio && frmCambiaPassword);
    // The forms exist but none may be shown before the main form is.
    QVERIFY(visibleWindows().isEmpty());
    m_mainForm->show();
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmPassword});
    QVERIFY(QTest::qWaitForWindowActive(frmPassword));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(frmPassword->txtPassword));
}

void TestLoginScreen::loginScreen()
{
    TfrmPassword *s = frmPassword;
    s->show();
    QVERIFY(QTest::qWaitForWindowActive(s));
    QCOMPARE(s->windowTitle(), QStringLiteral(" Cantilog - Autenticazione"));
    QCOMPARE(s->size(), QSize(388, 405));
    // Without close or minimize buttons, the login screen is left through OK, Esci or Cambia
    // password.
    QVERIFY(!(s->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(s->windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(s->lblRigo05->text(), QStringLiteral("Immetti la password e premi OK."));
    QCOMPARE(s->cmdOK->text(), QStringLiteral("OK"));
    QCOMPARE(s->cmdEsci->text(), QStringLiteral("Esci"));
    QCOMPARE(s->btnCambiaPassword->text(), QStringLiteral("Cambia password"));
    QCOMPARE(s->txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(s->txtPassword->font().pointSize(), 14);
    QVERIFY(s->txtPassword->font().bold());
    QVERIFY(!s->cmdOK->isEnabled());
    // The picture tells the password of the first access.
    bool told = false;
    // Any label inside the logo picture may carry the initial password; a single match is enough.
    for (QLabel *l : s->imgLogo->findChildren<QLabel *>())
        told = told || l->text().contains(QLatin1String(Password::kInitialPassword));
    QVERIFY(told);
    // Tab order and the focus frame.
    QCOMPARE(nextTabStop(s->txtPassword), static_cast<QWidget *>(s->cmdOK));
    QCOMPARE(nextTabStop(s->cmdOK), static_cast<QWidget *>(s->cmdEsci));
    QCOMPARE(nextTabStop(s->cmdEsci), static_cast<QWidget *>(s->btnCambiaPassword));
    auto *frame = s->findChild<QWidget *>(QStringLiteral("effPassword"));
    QVERIFY(frame);
    // QTRY_VERIFY waits for activation to give the field focus, which is what makes its frame
    // visible.
    QTRY_VERIFY(frame->isVisible());
    s->cmdEsci->setFocus();
    // The frame disappears as soon as focus leaves the field.
    QVERIFY(!frame->isVisible());
}

// Entries made only of blanks keep OK disabled, while a single non-blank character among blanks
// enables it.
void TestLoginScreen::okEnabling_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one letter") << "a" << true;
    QTest::newRow("blank") << " " << false;
    QTest::newRow("blanks") << "    " << false;
    QTest::newRow("letter among blanks") << "  x  " << true;
}

void TestLoginScreen::okEnabling()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    frmPassword->show();
    typeLogin(typed);
    QCOMPARE(frmPassword->cmdOK->isEnabled(), enabled);
    // Ctrl+A followed by Backspace empties the field by keys, so OK must turn off on user edits.
    QTest::keyClick(frmPassword->txtPassword, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(frmPassword->txtPassword, Qt::Key_Backspace);
    QCOMPARE(frmPassword->txtPassword->text(), QString());
    QVERIFY(!frmPassword->cmdOK->isEnabled());
    // A text set from outside enables OK too.
    frmPassword->txtPassword->setText(typed);
    QCOMPARE(frmPassword->cmdOK->isEnabled(), enabled);
    // Leaves the field empty for the next data row.
    frmPassword->txtPassword->clear();
}

void TestLoginScreen::wrongPasswordRefused()
{
    ScriptedDialogs dialogs;
    writeStore(*m_folder, kCantilogHex);
    frmPassword->show();
    QVERIFY(QTest::qWaitForWindowActive(frmPassword));
    typeLogin(QStringLiteral("cantiere"));
    QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Attenzione: password errata.")});
    QCOMPARE(dialogs.lastKind(), QStringLiteral("plain"));
    // A wrong password empties the field and returns focus to it, ready for another attempt.
    QCOMPARE(frmPassword->txtPassword->text(), QString());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(frmPassword->txtPassword));
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmPassword});

    // Without a store no password opens the program, and the message says that the store is missing.
    QVERIFY(QFile::remove(Password::storePath()));
    typeLogin(QStringLiteral("cantilog"));
    QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
    QCOMPARE(dialogs.lastMessage(), Password::loginMessage(Password::LoginResult::StoreMissing));
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmPassword});
    // Refusing the entry must not create a store in place of the missing one.
    QVERIFY(!QFile::exists(Password::storePath()));
}

void TestLoginScreen::rightPasswordOpensStart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("as stored") << "CANTILOG";
    QTest::newRow("lower case with blanks") << "  cantilog ";
}

// Copies the shipped store. Both the stored form and a lower-case entry with blanks must log in
// with no message, hide the login screen and show frmAvvio maximized.
void TestLoginScreen::rightPasswordOpensStart()
{
    QFETCH(QString, typed);
    ScriptedDialogs dialogs;
    QVERIFY(QFile::copy(QStringLiteral(CANTILOG_SOURCE_DIR "/assets/unins000.dll"), Password::storePath()));
    frmPassword->show();
    typeLogin(typed);
    QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmAvvio});
    QVERIFY(frmAvvio->isMaximized());
}

// Return in a field holding only blanks is ignored and leaves the blanks in place. The keypad
// Enter and Return both run OK once the field holds something.
void TestLoginScreen::enterInLogin()
{
    ScriptedDialogs dialogs;
    writeStore(*m_folder, kCantilogHex);
    frmPassword->show();
    // Enter in a blank field does nothing.
    typeLogin(QStringLiteral("  "));
    QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(frmPassword->txtPassword->text(), QStringLiteral("  "));
    frmPassword->txtPassword->clear();
    // Enter with an entry runs OK.
    typeLogin(QStringLiteral("sbagliata"));
    QTest::keyClick(frmPassword->txtPassword, Qt::Key_Enter);
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Attenzione: password errata.")});
    // typeLogin appends to the field, which the refusal of "sbagliata" emptied, so the field now
    // holds just "cantilog".
    typeLogin(QStringLiteral("cantilog"));
    QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmAvvio});
}

// After Tab from the field, Enter presses "OK" itself.
void TestLoginScreen::enterOnTheFocusedLoginButton()
{
    ScriptedDialogs dialogs;
    writeStore(*m_folder, kCantilogHex);
    frmPassword->show();
    QVERIFY(QTest::qWaitForWindowActive(frmPassword));
    typeLogin(QStringLiteral("cantilog"));
    // Waits until activation has focused the field, otherwise Tab would not start from it.
    QTRY_VERIFY(frmPassword->txtPassword->hasFocus());
    QTest::keyClick(frmPassword->txtPassword, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), frmPassword->cmdOK);
    QTest::keyClick(frmPassword->cmdOK, Qt::Key_Return);
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmAvvio});
}

// "48DE35ZZ" ends in characters that are not hex digits, so the store cannot be read. The
// read-failure message is shown and, unlike a wrong password, the entry is kept.
void TestLoginScreen::unreadableStoreAtLogin()
{
    ScriptedDialogs dialogs;
    writeStore(*m_folder, "48DE35ZZ");
    frmPassword->show();
    typeLogin(QStringLiteral("cantilog"));
    QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
    QCOMPARE(dialogs.messages(),
             QStringList{QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                        "password. Si consiglia di reinstallare il software.")});
    QCOMPARE(dialogs.lastKind(), QStringLiteral("plain"));
    // The screen stays as it is.
    QCOMPARE(frmPassword->txtPassword->text(), QStringLiteral("cantilog"));
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmPassword});
    // Empties the field by hand, since the refusal left it filled.
    frmPassword->txtPassword->clear();
}

// The zero timer queues the click so that it runs inside exec(). Esci must end the loop with code
// 0 and leave the login screen hidden.
void TestLoginScreen::esciEndsProgram()
{
    frmPassword->show();
    QTimer::singleShot(0, [] { QTest::mouseClick(frmPassword->cmdEsci, Qt::LeftButton); });
    // Only a guard against a hang: the click ends the loop at once.
    QTimer::singleShot(30000, [] { QCoreApplication::exit(99); });
    // A return of 99 would mean the guard timer ended the loop, not Esci.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!frmPassword->isVisible());
}

// QTEST_MAIN provides the QApplication and runs the slots in declaration order.
QTEST_MAIN(TestLoginScreen)
#include "test_login_screen.moc"

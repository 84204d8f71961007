// The screen that changes the access password, reached from the login screen: when OK is enabled,
// the change, its refusals, and closing it back to the login.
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
#include <QtTest>

using namespace PasswordFixtures;

// Drives the password-change screen, always reached from the login screen, and checks its look,
// tab order and Enter handling, when OK becomes enabled, a full change that rewrites the store and
// brings the login back, each refusal that keeps the change screen open, and leaving through
// Chiudi. Each test shows frmPassword first, then opens frmCambiaPassword by clicking
// btnCambiaPassword or by calling btnCambiaPasswordClick directly. Message boxes are caught by a
// ScriptedDialogs object, so a test can compare the exact list of messages and their kind. The
// store file lives in the test folder m_folder from the PasswordScreensTest base, and is read back
// with storeBytes.
Q_DECLARE_METATYPE(Password::LoginResult)
Q_DECLARE_METATYPE(Password::ChangeResult)

class TestChangePasswordScreen : public PasswordScreensTest {
    Q_OBJECT

private slots:
    void changeScreen();
    void changeOkEnabling();
    void changeOfPassword();
    void changeRefusals_data();
    void changeRefusals();
    void closingChangeReturnsToLogin();
};

// The login field holds "abc" before the switch. This shows that the change screen opens whatever
// the login entry is, and that afterwards it is the only visible window: the login screen is
// hidden, not merely covered.
void TestChangePasswordScreen::changeScreen()
{
    frmPassword->show();
    typeLogin(QStringLiteral("abc"));
    QTest::mouseClick(frmPassword->btnCambiaPassword, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmCambiaPassword});
    TfrmCambiaPassword *s = frmCambiaPassword;
    QVERIFY(QTest::qWaitForWindowActive(s));
    QCOMPARE(s->windowTitle(), QStringLiteral(" Cambia password"));
    QCOMPARE(s->size(), QSize(411, 418));
    // There is no close button in the title bar, so the screen is left through Chiudi or through a
    // successful OK.
    QVERIFY(!(s->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(s->lblRigo05->text(), QStringLiteral("Vecchia password:"));
    QCOMPARE(s->lblRigo06->text(), QStringLiteral("Nuova password:"));
    QCOMPARE(s->lblRigo07->text(), QStringLiteral("Conferma nuova password:"));
    QCOMPARE(s->cmdOK->text(), QStringLiteral("OK"));
    QCOMPARE(s->cmdEsci->text(), QStringLiteral("Chiudi"));
    // OK starts disabled because all three fields are empty. changeOkEnabling covers the full
    // rule.
    QVERIFY(!s->cmdOK->isEnabled());
    for (QLineEdit *f : {s->txtPasswordOld, s->txtPasswordNew, s->txtConferma}) {
        QCOMPARE(f->echoMode(), QLineEdit::Password);
        QCOMPARE(f->font().pointSize(), 14);
        QVERIFY(f->font().bold());
        QCOMPARE(f->text(), QString());
    }
    // QTRY_COMPARE waits because focus lands on the first field only after the event loop has
    // activated the window.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->txtPasswordOld));
    QCOMPARE(nextTabStop(s->txtPasswordOld), static_cast<QWidget *>(s->txtPasswordNew));
    QCOMPARE(nextTabStop(s->txtPasswordNew), static_cast<QWidget *>(s->txtConferma));
    QCOMPARE(nextTabStop(s->txtConferma), static_cast<QWidget *>(s->cmdEsci));
    // Chiudi comes before OK in the tab order, so Tab from the confirmation field reaches Chiudi
    // first.
    QCOMPARE(nextTabStop(s->cmdEsci), static_cast<QWidget *>(s->cmdOK));

    // Enter goes round the three fields and never presses OK, even when it is enabled.
    ScriptedDialogs dialogs;
    QTest::keyClicks(s->txtPasswordOld, QStringLiteral("a"));
    QTest::keyClick(s->txtPasswordOld, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->txtPasswordNew));
    QTest::keyClicks(s->txtPasswordNew, QStringLiteral("b"));
    QTest::keyClick(s->txtPasswordNew, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->txtConferma));
    QTest::keyClicks(s->txtConferma, QStringLiteral("b"));
    QVERIFY(s->cmdOK->isEnabled());
    // With "a", "b", "b" entered, OK is enabled here. Even so, Return in the confirmation field
    // wraps focus back to the old-password field instead of submitting.
    QTest::keyClick(s->txtConferma, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->txtPasswordOld));
    QVERIFY(dialogs.shown.isEmpty());
    // Exactly the focused field shows its frame.
    auto visibleFrames = [s] {
        QStringList names;
        for (QWidget *w : s->findChildren<QWidget *>())
            if (w->objectName().startsWith(QLatin1String("eff")) && w->isVisible())
                names << w->objectName();
        return names;
    };
    QCOMPARE(visibleFrames(), QStringList{QStringLiteral("effPasswordOld")});
    // Focus set from code moves the frame as well, so the frame follows focus however it arrives,
    // not only through keys.
    s->txtConferma->setFocus();
    QCOMPARE(visibleFrames(), QStringList{QStringLiteral("effConferma")});

    // Shown again, it starts empty.
    s->close();
    // Reopening after close must discard the "a", "b", "b" typed above and disable OK again.
    // txtPasswordNew is not checked here.
    frmPassword->btnCambiaPasswordClick();
    QCOMPARE(s->txtPasswordOld->text(), QString());
    QCOMPARE(s->txtConferma->text(), QString());
    QVERIFY(!s->cmdOK->isEnabled());
}

// OK needs a non-blank entry in all three fields. Two blanks in the confirmation keep it off,
// adding "c" turns it on, and erasing the single letter of the old password turns it off again.
void TestChangePasswordScreen::changeOkEnabling()
{
    frmPassword->show();
    frmPassword->btnCambiaPasswordClick();
    TfrmCambiaPassword *s = frmCambiaPassword;
    QTest::keyClicks(s->txtPasswordOld, QStringLiteral("a"));
    QVERIFY(!s->cmdOK->isEnabled());
    QTest::keyClicks(s->txtPasswordNew, QStringLiteral("b"));
    QVERIFY(!s->cmdOK->isEnabled());
    QTest::keyClicks(s->txtConferma, QStringLiteral("  "));
    QVERIFY(!s->cmdOK->isEnabled());
    QTest::keyClicks(s->txtConferma, QStringLiteral("c"));
    QVERIFY(s->cmdOK->isEnabled());
    // keyClick sends Backspace straight to the old-password field even though focus is elsewhere,
    // which erases its only character "a".
    QTest::keyClick(s->txtPasswordOld, Qt::Key_Backspace);
    QVERIFY(!s->cmdOK->isEnabled());
}

// Starts from the shipped store, which holds the initial password. The change uses mixed case for
// the old password and adds a trailing blank to the confirmation.
void TestChangePasswordScreen::changeOfPassword()
{
    ScriptedDialogs dialogs;
    QVERIFY(QFile::copy(QStringLiteral(CANTILOG_SOURCE_DIR "/assets/unins000.dll"), Password::storePath()));
    // Owner read and write are set on the copy so that the change can rewrite it, whatever
    // permissions the copied asset carries.
    QFile::setPermissions(Password::storePath(), QFile::ReadOwner | QFile::WriteOwner);
    frmPassword->show();
    QTest::mouseClick(frmPassword->btnCambiaPassword, Qt::LeftButton);
    TfrmCambiaPassword *s = frmCambiaPassword;
    QTest::keyClicks(s->txtPasswordOld, QStringLiteral("Cantilog"));
    QTest::keyClicks(s->txtPasswordNew, QStringLiteral("cantiere2024"));
    // The trailing blank is trimmed before the comparison, so "cantiere2024 " confirms
    // "cantiere2024".
    QTest::keyClicks(s->txtConferma, QStringLiteral("cantiere2024 "));
    QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Modifica della password completata con successo.")});
    QCOMPARE(dialogs.lastKind(), QStringLiteral("plain"));
    // The change screen closes and the login screen comes back, empty and focused.
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmPassword});
    QCOMPARE(frmPassword->txtPassword->text(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(frmPassword->txtPassword));
    // The store must hold the new password upper-cased and scrambled: "cantiere2024" is stored as
    // "CANTIERE2024".
    QVERIFY(storeBytes(*m_folder).contains("Valore=" + Password::scramble(QStringLiteral("CANTIERE2024")).toLatin1()));

    // The store is read anew: the old password is refused, the new one accepted.
    dialogs.clear();
    // "cantilog" opened the program before the change, so refusing it here shows that the
    // rewritten value is in force.
    typeLogin(QStringLiteral("cantilog"));
    QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Attenzione: password errata.")});
    typeLogin(QStringLiteral("CANTIERE2024"));
    QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmAvvio});
}

// Each row gives the three entries, the store bytes (empty means no store file is written), the
// one message expected, the object names of the fields that must end up empty, and the name of the
// field that must hold focus. An empty focus means the clicked OK keeps it.
void TestChangePasswordScreen::changeRefusals_data()
{
    QTest::addColumn<QString>("oldEntry");
    QTest::addColumn<QString>("newEntry");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("cleared");
    QTest::addColumn<QString>("focus");
    const QString notConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                                "E' necessario reinserire entrambi i valori.");
    const QStringList both{QStringLiteral("txtPasswordNew"), QStringLiteral("txtConferma")};
    QTest::newRow("old wrong") << "cantiere"
                               << "nuova"
                               << "nuova" << storeText(kCantilogHex) << "Attenzione: vecchia password errata."
                               << QStringList{"txtPasswordOld"} << "txtPasswordOld";
    // With no store, nothing is written and every field keeps what was entered.
    QTest::newRow("no store") << "cantilog"
                              << "nuova"
                              << "nuova" << QByteArray() << "STORE MISSING" << QStringList() << "";
    QTest::newRow("not confirmed") << "cantilog"
                                   << "nuova"
                                   << "nuove" << storeText(kCantilogHex) << notConfirmed << both << "txtPasswordNew";
    // "Nuova" against "nuova" is refused even though both would be stored upper-cased, because the
    // confirmation is compared with case.
    QTest::newRow("confirmed in other case")
        << "cantilog"
        << "Nuova"
        << "nuova" << storeText(kCantilogHex) << notConfirmed << both << "txtPasswordNew";
    // The euro sign is beyond U+00FF. The refusal empties the new-password and confirmation fields
    // and leaves the store bytes untouched.
    QTest::newRow("euro sign") << "cantilog" << u"prezzo€"_qs << u"prezzo€"_qs << storeText(kCantilogHex)
                               << "Attenzione: la nuova password contiene caratteri non ammessi. "
                                  "E' necessario reinserire entrambi i valori."
                               << both << "txtPasswordNew";
    // "XY" is not hex, so the store cannot be read. The change fails with the reinstall message
    // and no field is cleared.
    QTest::newRow("malformed store") << "cantilog"
                                     << "nuova"
                                     << "nuova" << storeText("XY")
                                     << "Attenzione: si è verificato un errore durante la procedura di modifica della "
                                        "password. Si consiglia di reinstallare il software."
                                     << QStringList() << "";
}

// Fills all three fields, clicks OK, then checks several things. Exactly one plain message
// appeared, the change screen is still the only window, and the store bytes equal the row's bytes.
// Each field is empty only if the row lists it, and focus is where the row says.
void TestChangePasswordScreen::changeRefusals()
{
    QFETCH(QString, oldEntry);
    QFETCH(QString, newEntry);
    QFETCH(QString, confirmation);
    QFETCH(QByteArray, store);
    QFETCH(QString, message);
    QFETCH(QStringList, cleared);
    QFETCH(QString, focus);
    ScriptedDialogs dialogs;
    if (!store.isEmpty())
        m_folder->write(QString::fromLatin1(Password::kStoreFile), store);
    if (message == QLatin1String("STORE MISSING")) // it names the test's folder
        message = Password::changeMessage(Password::ChangeResult::StoreMissing);
    frmPassword->show();
    frmPassword->btnCambiaPasswordClick();
    TfrmCambiaPassword *s = frmCambiaPassword;
    QVERIFY(QTest::qWaitForWindowActive(s));
    // Non-ASCII text is set directly.
    s->txtPasswordOld->setText(oldEntry);
    s->txtPasswordNew->setText(newEntry);
    s->txtConferma->setText(confirmation);
    // Focus is moved off the fields before the click. For rows with an empty focus, OK then holds
    // focus only because the click gave it, which shows the refusal moved focus nowhere.
    s->cmdEsci->setFocus();
    QVERIFY(s->cmdOK->isEnabled());
    QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(dialogs.lastKind(), QStringLiteral("plain"));
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmCambiaPassword});
    // For the no-store row this compares against empty bytes.
    QCOMPARE(storeBytes(*m_folder), store);
    const QList<QPair<QLineEdit *, QString>> fields{
        {s->txtPasswordOld, oldEntry}, {s->txtPasswordNew, newEntry}, {s->txtConferma, confirmation}};
    for (const auto &[field, typed] : fields)
        QCOMPARE(field->text(), cleared.contains(field->objectName()) ? QString() : typed);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus.isEmpty() ? QStringLiteral("cmdOK") : focus);
}

// Typing "qualcosa" at login and "cantilog" as the old password, then pressing Chiudi, must give
// back an empty and focused login field with OK disabled. No message may appear, and the store
// must stay byte-for-byte as written.
void TestChangePasswordScreen::closingChangeReturnsToLogin()
{
    ScriptedDialogs dialogs;
    writeStore(*m_folder, kCantilogHex);
    frmPassword->show();
    typeLogin(QStringLiteral("qualcosa"));
    frmPassword->btnCambiaPasswordClick();
    QTest::keyClicks(frmCambiaPassword->txtPasswordOld, QStringLiteral("cantilog"));
    QTest::mouseClick(frmCambiaPassword->cmdEsci, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QList<QWidget *>{frmPassword});
    QCOMPARE(frmPassword->txtPassword->text(), QString());
    QVERIFY(!frmPassword->cmdOK->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(frmPassword->txtPassword));
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(storeBytes(*m_folder), storeText(kCantilogHex));
}

// QTEST_MAIN provides the QApplication the forms need. The private slots run in the order they are
// declared.
QTEST_MAIN(TestChangePasswordScreen)
#include "test_change_password_screen.moc"

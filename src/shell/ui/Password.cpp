/*
 * Builds and runs the login screen, the program's main form. Password::loginEnabled decides
 * whether OK may be pressed and is asked on each text change and key release. Password::login
 * decides the outcome, and on acceptance the screen gives way to the start area linked as
 * Areas::start. Cambia password hides this screen behind frmCambiaPassword, which calls
 * returnFromChange when it closes. Closing this screen quits the application.
 */
#include "shell/ui/Password.h"

#include "archive/ui/FieldAccess.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/FocusHighlights.h"
#include "foundation/ui/Screen.h"
#include "foundation/ui/ScreenLink.h"
#include "foundation/ui/Widgets.h"
#include "shell/Password.h"
#include "shell/ui/CambiaPassword.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TfrmPassword *frmPassword = nullptr;

TfrmPassword::TfrmPassword() : FixedWindow(kCaption, QSize(388, 405))
{
    QWidget *c = canvas();
    imgLogo = Widgets::shape(c, "imgLogo", QRect(0, 0, 388, 220), QColor(0xFF, 0xF8, 0xE1), QColor(0xC8, 0xA4, 0x3C));
    Widgets::image(imgLogo, "imgLogoIcon", QStringLiteral("lucchetto"), QRect(20, 18, 72, 72));
    Widgets::label(imgLogo, "imgLogoTitle", QStringLiteral("Password"), QRect(108, 30, 260, 48), 24, true);
    auto *advice = Widgets::label(
        imgLogo, "imgLogoText",
        QStringLiteral("Proteggi l'accesso a Cantilog con una password di tua scelta: per impostarla premi "
                       "Cambia password.\n\nPer il primo accesso la password è %1.")
            .arg(QLatin1String(Password::kInitialPassword)),
        QRect(20, 104, 348, 106), 10);
    advice->setWordWrap(true);
    advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblRigo05 = Widgets::label(c, "lblRigo05", QStringLiteral("Immetti la password e premi OK."),
                               QRect(40, 232, 308, 22), 10, true);
    txtPassword = Widgets::lineEdit(c, "txtPassword", QRect(40, 262, 308, 36), 0, 14, true);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = Widgets::button(c, "cmdOK", QStringLiteral("OK"), QRect(40, 314, 148, 34), 11);
    cmdEsci = Widgets::button(c, "cmdEsci", QStringLiteral("Esci"), QRect(200, 314, 148, 34), 11);
    btnCambiaPassword =
        Widgets::button(c, "btnCambiaPassword", QStringLiteral("Cambia password"), QRect(40, 358, 308, 34), 11);
    // Disabled until txtPasswordChange finds the typed text acceptable to Password::loginEnabled.
    cmdOK->setEnabled(false);

    FocusFrames::install(this, {QStringLiteral("Password")});
    Widgets::setTabOrder(this,
                         {QStringLiteral("txtPassword"), QStringLiteral("cmdOK"), QStringLiteral("cmdEsci"),
                          QStringLiteral("btnCambiaPassword")});
    txtPassword->installEventFilter(this);

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::FormShow() { txtPassword->setFocus(Qt::OtherFocusReason); }

// The login screen is the main form: leaving it ends the program.
void TfrmPassword::FormClose() { QCoreApplication::quit(); }

bool TfrmPassword::eventFilter(QObject *watched, QEvent *event)
{
    // Only the password field is filtered; everything else goes straight to the base class.
    if (watched == txtPassword) {
        if (event->type() == QEvent::KeyRelease) {
            txtPasswordChange();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter is swallowed whether or not the text allows login, so it never reaches any
            // other handler; when login is allowed it acts as OK.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (Password::loginEnabled(FieldAccess::text(txtPassword)))
                    cmdOKClick();
                return true;
            }
        }
    }
    return FixedWindow::eventFilter(watched, event);
}

void TfrmPassword::txtPasswordChange() { cmdOK->setEnabled(Password::loginEnabled(FieldAccess::text(txtPassword))); }

void TfrmPassword::cmdOKClick()
{
    const Password::LoginResult result = Password::login(FieldAccess::text(txtPassword));
    // Acceptance shows no message; if the start area was never linked, nothing happens and the
    // login screen stays up.
    if (result == Password::LoginResult::Accepted) {
        if (QWidget *start = Areas::start.get())
            AreaScreen::switchTo(start, this);
        return;
    }
    Modal::plain(this, Password::loginMessage(result));
    // Only a wrong password clears the field; other refusals keep the text after the message.
    if (result == Password::LoginResult::Wrong) {
        txtPassword->clear();
        txtPassword->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmPassword::cmdEsciClick() { close(); }

void TfrmPassword::btnCambiaPasswordClick()
{
    // The global is read at click time, so the change window, created after this one in the
    // creation table, is found; with none, the click does nothing.
    QWidget *change = frmCambiaPassword;
    if (!change)
        return;
    change->show();
    hide();
}

void TfrmPassword::returnFromChange()
{
    // Clears the field so the old text never lingers, then brings this screen back to the front,
    // ready for typing.
    txtPassword->clear();
    show();
    activateWindow();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

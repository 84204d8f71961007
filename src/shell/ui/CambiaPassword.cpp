/*
 * Builds and runs the change-password window: three masked fields, Chiudi and OK. Every edit or
 * key release in a field asks Password::changeEnabled whether OK may be pressed. OK hands the
 * three texts to Password::change, shows its message, then resets the fields according to the
 * result. Closing the window, however it happens, calls frmPassword->returnFromChange, so the
 * login screen, which hid itself when it opened this one, comes back cleared.
 */
#include "shell/ui/CambiaPassword.h"

#include "archive/ui/FieldAccess.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FocusHighlights.h"
#include "foundation/ui/Widgets.h"
#include "shell/Password.h"
#include "shell/ui/Password.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TfrmCambiaPassword *frmCambiaPassword = nullptr;

namespace {

// Enter goes round the three fields and never presses OK.
constexpr EnterStep kEnterOrder[] = {
    {"txtPasswordOld", "txtPasswordNew"},
    {"txtPasswordNew", "txtConferma"},
    {"txtConferma", "txtPasswordOld"},
};

// Builds one password field at the shared left edge and width; only the vertical position differs
// (162, 230, 298), so each label-and-field row takes 68 pixels.
QLineEdit *passwordField(QWidget *parent, const char *name, int top)
{
    QLineEdit *field = Widgets::lineEdit(parent, name, QRect(30, top, 351, 34), 0, 14, true);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword() : FixedWindow(kCaption, QSize(411, 418))
{
    QWidget *c = canvas();
    imgLogo = Widgets::shape(c, "imgLogo", QRect(0, 0, 411, 126), QColor(0xFF, 0xF8, 0xE1), QColor(0xC8, 0xA4, 0x3C));
    Widgets::image(imgLogo, "imgLogoIcon", QStringLiteral("lucchetto"), QRect(20, 14, 64, 64));
    Widgets::label(imgLogo, "imgLogoTitle", QStringLiteral("Cambia password"), QRect(100, 24, 300, 44), 20, true);
    auto *advice = Widgets::label(imgLogo, "imgLogoText",
                                  QStringLiteral("Compila i campi sottostanti e premi OK per sostituire la "
                                                 "password di accesso."),
                                  QRect(20, 82, 371, 40), 10);
    advice->setWordWrap(true);

    lblRigo05 = Widgets::label(c, "lblRigo05", QStringLiteral("Vecchia password:"), QRect(30, 138, 351, 20), 10, true);
    txtPasswordOld = passwordField(c, "txtPasswordOld", 162);
    lblRigo06 = Widgets::label(c, "lblRigo06", QStringLiteral("Nuova password:"), QRect(30, 206, 351, 20), 10, true);
    txtPasswordNew = passwordField(c, "txtPasswordNew", 230);
    lblRigo07 =
        Widgets::label(c, "lblRigo07", QStringLiteral("Conferma nuova password:"), QRect(30, 274, 351, 20), 10, true);
    txtConferma = passwordField(c, "txtConferma", 298);
    cmdEsci = Widgets::button(c, "cmdEsci", QStringLiteral("Chiudi"), QRect(30, 362, 166, 36), 11);
    cmdOK = Widgets::button(c, "cmdOK", QStringLiteral("OK"), QRect(215, 362, 166, 36), 11);
    // OK starts disabled; fieldsChange enables it only once Password::changeEnabled accepts the
    // three texts.
    cmdOK->setEnabled(false);

    FocusFrames::install(this,
                         {QStringLiteral("PasswordOld"), QStringLiteral("PasswordNew"), QStringLiteral("Conferma")});
    Widgets::setTabOrder(this,
                         {QStringLiteral("txtPasswordOld"), QStringLiteral("txtPasswordNew"),
                          QStringLiteral("txtConferma"), QStringLiteral("cmdEsci"), QStringLiteral("cmdOK")});
    // Enter follows kEnterOrder among the three fields, while Tab also reaches the two buttons.
    EnterOrder::install(this, kEnterOrder);

    // Both paths feed fieldsChange: textChanged catches edits made any way, and the event filter
    // refreshes it on each key release as well.
    for (QLineEdit *field : {txtPasswordOld, txtPasswordNew, txtConferma}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::fieldsChange);
    }
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

void TfrmCambiaPassword::FormShow()
{
    // clear() emits textChanged only when a field held text, so fieldsChange is called explicitly
    // to disable OK even when all three were already empty.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    fieldsChange();
    txtPasswordOld->setFocus(Qt::OtherFocusReason);
}

// Hands control back to the login screen, which clears its own field and shows itself again; this
// runs after a successful change as well as after Chiudi.
void TfrmCambiaPassword::FormClose()
{
    if (frmPassword)
        frmPassword->returnFromChange();
}

bool TfrmCambiaPassword::eventFilter(QObject *watched, QEvent *event)
{
    // Any key release on a watched object re-evaluates OK; the event is never consumed, so the
    // base class still sees it.
    if (event->type() == QEvent::KeyRelease)
        fieldsChange();
    return FixedWindow::eventFilter(watched, event);
}

void TfrmCambiaPassword::fieldsChange()
{
    cmdOK->setEnabled(Password::changeEnabled(FieldAccess::text(txtPasswordOld), FieldAccess::text(txtPasswordNew),
                                              FieldAccess::text(txtConferma)));
}

void TfrmCambiaPassword::cmdOKClick()
{
    using Password::ChangeResult;
    const ChangeResult result = Password::change(FieldAccess::text(txtPasswordOld), FieldAccess::text(txtPasswordNew),
                                                 FieldAccess::text(txtConferma));
    // The message is shown for every result, before the fields are reset.
    Modal::plain(this, Password::changeMessage(result));
    switch (result) {
    // Success closes the window, which returns to the login screen through FormClose.
    case ChangeResult::Changed:
        close();
        break;
    case ChangeResult::OldWrong:
        txtPasswordOld->clear();
        txtPasswordOld->setFocus(Qt::OtherFocusReason);
        break;
    // A mismatch or an unstorable new password clears both new fields, keeps the old one, and puts
    // the cursor back on the new password.
    case ChangeResult::NotConfirmed:
    case ChangeResult::NotStorable:
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus(Qt::OtherFocusReason);
        break;
    // These results leave all three fields as typed, so the user can retry after the message.
    case ChangeResult::Failure:
    case ChangeResult::StoreMissing:
        break;
    }
}

void TfrmCambiaPassword::cmdEsciClick() { close(); }

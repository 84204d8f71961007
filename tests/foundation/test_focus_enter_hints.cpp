// How the screens follow the focus and Enter: focus frames and backgrounds, the Enter order, Enter
// on a focused button, the mark of a focused button, and the status hints under the mouse.
#include "FieldsScreen.h"

#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FocusHighlights.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/StatusHints.h"
#include "foundation/ui/Widgets.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

namespace {

// A field, two push buttons and a picture button that takes the focus, in the tab order.
struct Buttons {
    // Creation order field, push, other, picture sets the tab order; StrongFocus lets Tab and
    // clicks focus the picture button, and the screen is sized to hold all four.
    explicit Buttons(QWidget *screen)
    {
        field = Widgets::lineEdit(screen, "txtA", QRect(20, 20, 100, 24));
        push = Widgets::button(screen, "cmdA", QStringLiteral("Trova"), QRect(20, 60, 100, 30));
        other = Widgets::button(screen, "cmdB", QStringLiteral("Chiudi"), QRect(20, 100, 100, 30));
        picture =
            Widgets::picture(screen, "imgA", QStringLiteral("guida"), QStringLiteral("Guida"), QRect(140, 20, 80, 80));
        picture->setFocusPolicy(Qt::StrongFocus);
        screen->resize(240, 150);
    }
    QLineEdit *field;
    QPushButton *push, *other;
    PictureButton *picture;
};

// Each pair sends Enter from the first field to the second; txtC leads back to txtA, and txtNote
// has no step, so it keeps Enter.
constexpr EnterStep kSteps[] = {{"txtA", "txtB"}, {"txtB", "txtNote"}, {"txtC", "txtA"}};
// Hints keyed by object name; a widget's text is shown in the status line while the mouse is over
// it.
constexpr Hint kHints[] = {
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"txtData", "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."}};

// A move with no button held, sent straight to the widget, carrying the global position mapped
// from the widget, as a real move would.
void moveMouse(QWidget *w, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Frames are child widgets whose names start with eff, such as effB for field txtB; only the ones
// currently shown are listed.
QStringList visibleFrames(QWidget *screen)
{
    QStringList names;
    for (QWidget *w : screen->findChildren<QWidget *>())
        if (w->objectName().startsWith(QLatin1String("eff")) && w->isVisible())
            names << w->objectName();
    return names;
}

} // namespace

class TestFocusEnterHints : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void focusFramesFollowTheFocus();
    void focusBackgroundsFollowTheFocus();
    void enterOrder_data();
    void enterOrder();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterAfterTheEnterOrderPressesTheButton();
    void focusedButtonIsMarked_data();
    void focusedButtonIsMarked();
    void statusHints();
};

// Closes every top-level window after each test, so none keeps focus or activation into the next.
void TestFocusEnterHints::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
}

void TestFocusEnterHints::focusFramesFollowTheFocus()
{
    FieldsScreen screen;
    FocusFrames::install(&screen, {"A", "B", "Note"});
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // When the screen appears, focus may already sit on a framed field, so one frame or none is
    // accepted here.
    QVERIFY(visibleFrames(&screen).isEmpty() || visibleFrames(&screen).size() == 1);

    screen.b->setFocus();
    QTRY_COMPARE(visibleFrames(&screen), QStringList{"effB"});
    auto *effB = screen.findChild<QWidget *>("effB");
    // The frame stands 4 pixels outside the field on each side: a field at 20,60 of 100 by 24
    // gives a frame at 16,56 of 108 by 32.
    QCOMPARE(effB->geometry(), screen.b->geometry().adjusted(-4, -4, 4, 4));

    screen.notes->setFocus();
    QTRY_COMPARE(visibleFrames(&screen), QStringList{"effNote"});
    screen.c->setFocus(); // a field without a frame: none is shown
    QTRY_VERIFY(visibleFrames(&screen).isEmpty());
}

void TestFocusEnterHints::focusBackgroundsFollowTheFocus()
{
    FieldsScreen screen;
    FocusBackgrounds::install(&screen, {"txtA", "txtB"});
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.a->setFocus();
    // QTRY because the style sheet may change only once the focus event is processed; the other
    // listed field must show its resting colour.
    QTRY_VERIFY(screen.a->styleSheet().contains("#FFFF00"));
    QVERIFY(screen.b->styleSheet().contains("#F0F8FF"));
    screen.b->setFocus();
    QTRY_VERIFY(screen.b->styleSheet().contains("#FFFF00"));
    QVERIFY(screen.a->styleSheet().contains("#F0F8FF"));
}

void TestFocusEnterHints::enterOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");
    QTest::newRow("Enter moves on") << "txtA" << int(Qt::Key_Return) << "txtB";
    QTest::newRow("keypad Enter moves on") << "txtA" << int(Qt::Key_Enter) << "txtB";
    QTest::newRow("into a multi-line field") << "txtB" << int(Qt::Key_Return) << "txtNote";
    QTest::newRow("last field goes back") << "txtC" << int(Qt::Key_Return) << "txtA";
    QTest::newRow("other keys stay") << "txtA" << int(Qt::Key_X) << "txtA";
    QTest::newRow("multi-line takes Enter") << "txtNote" << int(Qt::Key_Return) << "txtNote";
}

void TestFocusEnterHints::enterOrder()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, focused);
    FieldsScreen screen;
    EnterOrder::install(&screen, kSteps);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    auto *field = screen.findChild<QWidget *>(from);
    field->setFocus();
    // Focus changes go through the event loop, so the key is sent only once the field really has
    // the focus.
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key(key));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
    // txtNote keeps Enter as a new line in its text instead of passing focus on.
    if (from == "txtNote")
        QCOMPARE(screen.notes->toPlainText(), QStringLiteral("\n"));
    // A plain key is typed into the field, and focus stays there.
    if (key == Qt::Key_X)
        QCOMPARE(screen.a->text(), QStringLiteral("x"));
}

void TestFocusEnterHints::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    QTest::newRow("Return") << false << "cmdA" << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("keypad Enter") << false << "cmdA" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("picture") << false << "imgA" << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("dialog with a default") << true << "cmdA" << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("picture in a dialog") << true << "imgA" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("Ctrl+Return is no Enter") << false << "cmdA" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
}

// Enter presses the focused button once, and never the dialog's default button in its place.
void TestFocusEnterHints::enterPressesTheFocusedButton()
{
    QFETCH(bool, inDialog);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    // A dialog or a plain widget per row; in the dialog, other becomes the default button, so an
    // Enter that reached the default would show in otherPressed.
    std::unique_ptr<QWidget> screen(inDialog ? new QDialog : new QWidget);
    Buttons buttons(screen.get());
    buttons.other->setDefault(inDialog);
    auto *focused = screen->findChild<QAbstractButton *>(button);
    QSignalSpy pressed(focused, &QAbstractButton::clicked);
    QSignalSpy otherPressed(buttons.other, &QAbstractButton::clicked);
    screen->show();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    // Focus is set by program, so the key checks do not depend on Tab order.
    focused->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(focused->hasFocus());
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed.count(), presses);
    // Checked in every row: the other button is never pressed, and the screen must still be shown
    // after the key.
    QCOMPARE(otherPressed.count(), 0);
    QVERIFY(screen->isVisible());
}

void TestFocusEnterHints::enterAfterTheEnterOrderPressesTheButton()
{
    QWidget screen;
    Buttons buttons(&screen);
    constexpr EnterStep toTheButton[] = {{"txtA", "cmdA"}};
    EnterOrder::install(&screen, toTheButton);
    QSignalSpy pressed(buttons.push, &QAbstractButton::clicked);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    buttons.field->setFocus();
    QTRY_VERIFY(buttons.field->hasFocus());
    // The Enter that moves focus to cmdA must not also press it; only the second Enter does.
    QTest::keyClick(buttons.field, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), buttons.push);
    QCOMPARE(pressed.count(), 0);
    QTest::keyClick(buttons.push, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
}

void TestFocusEnterHints::focusedButtonIsMarked_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("push button") << "cmdA";
    QTest::newRow("picture button") << "imgA";
}

// A focused button shows one clear mark however it got the focus; the look is otherwise the style's.
void TestFocusEnterHints::focusedButtonIsMarked()
{
    QFETCH(QString, button);
    // A fresh instance of the application's own style, untouched by anything installed on the
    // screens, gives the twin the style's plain look.
    std::unique_ptr<QStyle> plainStyle(QStyleFactory::create(QApplication::style()->name()));
    QWidget screen;
    Buttons buttons(&screen);
    auto *target = screen.findChild<QWidget *>(button);
    QWidget twinScreen;
    Buttons twins(&twinScreen);
    auto *twin = twinScreen.findChild<QWidget *>(button);
    twin->setStyle(plainStyle.get());
    twinScreen.show();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    buttons.field->setFocus();
    QTRY_VERIFY(buttons.field->hasFocus());
    const QImage unfocused = target->grab().toImage();
    // Unfocused, the button must look exactly like its twin drawn by the plain style.
    QCOMPARE(unfocused, twin->grab().toImage());

    target->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(target->hasFocus());
    const QImage byProgram = target->grab().toImage();
    // Focus given by program must change the look.
    QVERIFY(byProgram != unfocused);

    buttons.field->setFocus();
    QTRY_VERIFY(buttons.field->hasFocus());
    // At most four Tabs from the field, one per focus stop, reach the target; focus reached by
    // keyboard must look the same as focus set by program.
    for (int i = 0; i < 4 && !target->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(target->hasFocus());
    QCOMPARE(target->grab().toImage(), byProgram);
}

void TestFocusEnterHints::statusHints()
{
    QWidget screen;
    screen.resize(400, 300);
    auto *save = Widgets::picture(&screen, "cmdSalva", "salva", QString(), QRect(10, 10, 40, 40));
    auto *date = Widgets::lineEdit(&screen, "txtData", QRect(10, 60, 100, 24));
    auto *panInfo = Widgets::statusLine(&screen, QRect(0, 270, 400, 30), "Pronto per archiviare una nuova scheda...");
    // The screen itself is passed in the last argument; moving over it empties the status line.
    StatusHints::install(&screen, panInfo, kHints, {&screen});
    screen.show();

    moveMouse(save, QPoint(5, 5));
    QCOMPARE(panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    moveMouse(date, QPoint(5, 5));
    QCOMPARE(panInfo->text(), QString::fromUtf8(kHints[1].text));
    moveMouse(&screen, QPoint(300, 150)); // over the background
    // Over the background the line is emptied, not set back to the text it started with.
    QCOMPARE(panInfo->text(), QString());
    moveMouse(&screen, QPoint(300, 160));
    QCOMPARE(panInfo->text(), QString()); // the initial text does not come back
    moveMouse(save, QPoint(5, 5));
    QCOMPARE(panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
}

QTEST_MAIN(TestFocusEnterHints)
#include "test_focus_enter_hints.moc"

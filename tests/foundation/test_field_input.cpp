// Field input: each rule holds for every way text reaches a field (typed keys, an input method's
// commit, Ctrl+V, the context menu's Paste, the middle button, a drop), on the real widgets.
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/Widgets.h"
#include "journal/Journals.h"

#include "ScreenFixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

using Fixtures::typeText;

namespace {

// The enumerator order is the index used by the ways table and the way column of
// everyWayObeysTheRule_data, so the three must stay in step.
enum class Way { Typed, InputMethod, CtrlV, MenuPaste, MiddleButton, Dropped };

// The standard context menu of the field, its Paste triggered as a click would.
bool pasteFromMenu(QLineEdit *field)
{
    // Sent straight to the field, the event makes the line edit open its standard menu; the menu
    // is not returned, so it is looked up afterwards as the active popup.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &menuEvent);
    QMenu *menu = nullptr;
    // The popup may appear only once the event loop runs, so the lookup is retried until qWaitFor
    // times out; no popup reports the way as unavailable.
    if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }))
        return false;
    QAction *paste = nullptr;
    // Paste is matched by the object name of the standard action or, failing that, by its
    // translated text with the shortcut part after the tab cut off; if several match, the last one
    // wins.
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") ||
            a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
            paste = a;
    if (paste)
        paste->trigger();
    // Closed whether or not Paste was found, so no popup is left grabbing input when the next row
    // starts.
    menu->close();
    return paste;
}

// Drops `text` as plain text two pixels inside the right edge, halfway down, so the drop position
// falls at the end of the field's text.
void dropText(QLineEdit *field, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at(field->width() - 2, field->height() / 2);
    // The enter event goes first, as in a real drag, and both events carry the same mime data,
    // which lives on the stack until both have been handled.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
}

// Enters `text` into the empty `field` one way; false when the machine cannot offer that way.
bool enter(QLineEdit *field, Way way, const QString &text)
{
    // Each case puts the text on the path a user would take; the clipboard cases overwrite the
    // application clipboard, whatever it held before.
    switch (way) {
    case Way::Typed:
        typeText(field, text);
        return true;
    case Way::InputMethod: {
        // A commit string with no preedit is what an input method sends when the user confirms a
        // composed text.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        return true;
    }
    case Way::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        return true;
    case Way::MenuPaste:
        QGuiApplication::clipboard()->setText(text);
        return pasteFromMenu(field);
    case Way::MiddleButton:
        // Only platforms with a selection clipboard, such as X11, paste on the middle button;
        // elsewhere the way is reported as unavailable.
        if (!QGuiApplication::clipboard()->supportsSelection())
            return false;
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
        return true;
    case Way::Dropped:
        dropText(field, text);
        return true;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

} // namespace

// Each slot builds its own widgets; only everyWayObeysTheRule uses the shared m_screen, which
// stays shown across its rows.
class TestFieldInput : public QObject {
    Q_OBJECT
private slots:
    void everyWayObeysTheRule_data();
    void everyWayObeysTheRule();
    void keysWithoutCharacter_data();
    void keysWithoutCharacter();
    void reshapingKeepsTheCursor();
    void defaultValueIsReplacedByTheFirstKey_data();
    void defaultValueIsReplacedByTheFirstKey();
    void selectingWithTheKeys();
    void textOfTheProgramIsShownAsItIs();
    void comboBoxObeysTheRule();

private:
    // Parent for the fields of everyWayObeysTheRule; each row deletes its own field, so the screen
    // holds at most one at a time.
    QWidget m_screen;
};

void TestFieldInput::everyWayObeysTheRule_data()
{
    QTest::addColumn<int>("input"); // -1: the characters a file name cannot hold
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    // Columns hold ints rather than Input so the test table needs no metatype for the enum; for
    // example the amount row turns 12,5a.-3 into 12,53, dropping the letter, the point after the
    // comma, the minus and the blank.
    const struct {
        const char *name;
        int input;
        const char16_t *text;
        const char16_t *kept;
    } rows[] = {
        {"digits", int(Input::Digits), u"1a2-3 .4è", u"1234"},
        {"amount", int(Input::Amount), u"12,5a.-3 ", u"12,53"},
        {"amount, decimal point", int(Input::Amount), u"45000.50", u"45000.50"},
        {"amount, thousands points", int(Input::Amount), u"1.250,50", u"1.250,50"},
        {"amount, second comma", int(Input::Amount), u"12,5,", u"12,5"},
        {"amount, point after the comma", int(Input::Amount), u"12,5.1", u"12,51"},
        {"amount, comma after a decimal point", int(Input::Amount), u"45000.50,", u"45000.50"},
        {"upper case", int(Input::UpperCase), u" rss-mrà ", u"RSS-MRà"},
        {"trimmed", int(Input::Trimmed), u" a.b@c.it ", u"a.b@c.it"},
        {"file name", -1, u"a?b:c*d", u"abcd"},
        {"free", int(Input::Free), u" Via è ", u" Via è "},
    };
    // Names follow the order of Way; the 11 rows crossed with the 6 ways give 66 test rows, each
    // tagged like "digits, Ctrl+V".
    const char *const ways[] = {"typed", "input method", "Ctrl+V", "menu paste", "middle button", "dropped"};
    for (const auto &row : rows)
        for (int way = 0; way < 6; ++way)
            QTest::addRow("%s, %s", row.name, ways[way])
                << row.input << way << QString::fromUtf16(row.text) << QString::fromUtf16(row.kept);
}

void TestFieldInput::everyWayObeysTheRule()
{
    QFETCH(int, input);
    QFETCH(int, way);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    // The length limit of 50 is above every row's text, so only the rule decides what is kept.
    QLineEdit *field = Widgets::lineEdit(&m_screen, "txtCampo", QRect(0, 0, 200, 24), 50);
    // Deletes the field when the row ends, also after a failed check, so fields do not pile up
    // under m_screen.
    const std::unique_ptr<QLineEdit> owned(field);
    // -1 installs the key predicate from Journals instead of an Input rule, as the file name row
    // needs.
    if (input < 0)
        FieldInput::install(field, &Journals::isDiscardedKey);
    else
        FieldInput::install(field, Input(input));
    // The screen must be exposed so that clicks, the menu popup and the drop reach a real window.
    m_screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_screen));
    // Drops must stay enabled after install, or the dropped rows would check nothing.
    QVERIFY(field->acceptDrops());
    // A way the machine cannot offer skips the row rather than failing it.
    if (!enter(field, Way(way), text))
        QSKIP("this display offers no selection clipboard");
    QCOMPARE(field->text(), kept);
}

void TestFieldInput::keysWithoutCharacter_data()
{
    // reaches tells whether the key must get through to the field; the test reads that off a moved
    // cursor or a changed text.
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("digits: Home") << int(Input::Digits) << int(Qt::Key_Home) << true;
    QTest::newRow("digits: Left") << int(Input::Digits) << int(Qt::Key_Left) << true;
    QTest::newRow("digits: F2 swallowed") << int(Input::Digits) << int(Qt::Key_F2) << false;
    QTest::newRow("amount: End") << int(Input::Amount) << int(Qt::Key_End) << true;
    QTest::newRow("amount: Backspace") << int(Input::Amount) << int(Qt::Key_Backspace) << true;
    QTest::newRow("upper case: Home") << int(Input::UpperCase) << int(Qt::Key_Home) << true;
    QTest::newRow("free: Home") << int(Input::Free) << int(Qt::Key_Home) << true;
}

void TestFieldInput::keysWithoutCharacter()
{
    QFETCH(int, input);
    QFETCH(int, key);
    QFETCH(bool, reaches);
    QWidget screen;
    QLineEdit *field = Widgets::lineEdit(&screen, "txtCampo", QRect(0, 0, 200, 24), 50);
    FieldInput::install(field, Input(input));
    // The shown text with the cursor in the middle makes each passing key change something: Home
    // moves it to 0, Left to 1, End to 4, and Backspace leaves 134.
    FieldInput::show(field, QStringLiteral("1234"));
    field->setCursorPosition(2);
    // Sent straight to the field, which need not be shown or focused for this half of the test.
    QTest::keyClick(field, Qt::Key(key));
    QCOMPARE(field->cursorPosition() != 2 || field->text() != QStringLiteral("1234"), reaches);
    // Tab and Shift+Tab always pass: the focus moves on and back.
    QLineEdit *other = Widgets::lineEdit(&screen, "txtAltro", QRect(0, 30, 200, 24));
    // The Tab half needs an active window, since focus moves only there; other, created after
    // field, follows it in the tab order.
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), other);
    QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), field);
}

void TestFieldInput::reshapingKeepsTheCursor()
{
    QWidget screen;
    QLineEdit *field = Widgets::lineEdit(&screen, "txtCodFisc", QRect(0, 0, 200, 24), 16);
    FieldInput::install(field, Input::UpperCase);
    // Shown as given, blanks and lower case included; the cursor at 5 stands after the two blanks
    // and abc.
    FieldInput::show(field, QStringLiteral("  abcdef"));
    field->setCursorPosition(5); // after "abc"
    // Typing reshapes the whole text to ABCXDEF; the cursor, at 6 in the raw text, loses the two
    // leading blanks removed before it and lands on 4, just after X.
    typeText(field, QStringLiteral("x"));
    QCOMPARE(field->text(), QStringLiteral("ABCXDEF"));
    QCOMPARE(field->cursorPosition(), 4);
    // A character kept out leaves the cursor where it was.
    QLineEdit *digits = Widgets::lineEdit(&screen, "txtPreavviso", QRect(0, 30, 200, 24), 5);
    FieldInput::install(digits, Input::Digits);
    FieldInput::show(digits, QStringLiteral("1234"));
    digits->setCursorPosition(2);
    // The letter is kept out, so only 9 goes in at position 2 and the cursor ends at 3.
    typeText(digits, QStringLiteral("a9"));
    QCOMPARE(digits->text(), QStringLiteral("12934"));
    QCOMPARE(digits->cursorPosition(), 3);
    // The field's limit holds for pasted text as for typed text.
    field->clear();
    QGuiApplication::clipboard()->setText(QString(20, u'a'));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QString(16, u'A'));
}

void TestFieldInput::defaultValueIsReplacedByTheFirstKey_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("clickedAt"); // -1: reached with Tab
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // A shown 0,00 or 0 is replaced by the first key wherever the cursor lands; the last row's 12
    // is not replaced, so 3 typed after it gives 123.
    QTest::newRow("amount, clicked left") << int(Input::Amount) << "0,00" << 3 << "250"
                                          << "250";
    QTest::newRow("amount, clicked right") << int(Input::Amount) << "0,00" << 190 << "250,50"
                                           << "250,50";
    QTest::newRow("amount, tabbed") << int(Input::Amount) << "0,00" << -1 << "7"
                                    << "7";
    QTest::newRow("days, clicked") << int(Input::Digits) << "0" << 3 << "100"
                                   << "100";
    QTest::newRow("other value, clicked right") << int(Input::Digits) << "12" << 190 << "3"
                                                << "123";
}

void TestFieldInput::defaultValueIsReplacedByTheFirstKey()
{
    QFETCH(int, input);
    QFETCH(QString, shown);
    QFETCH(int, clickedAt);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QWidget screen;
    QLineEdit *before = Widgets::lineEdit(&screen, "txtPrima", QRect(0, 0, 200, 24));
    QLineEdit *field = Widgets::lineEdit(&screen, "txtEuro", QRect(0, 30, 200, 24), 15);
    FieldInput::install(field, Input(input));
    FieldInput::show(field, shown);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Focus starts on the field above, so the field is reached either by Tab or by a click at the
    // given x, 3 near the left edge and 190 near the right.
    before->setFocus();
    if (clickedAt < 0)
        QTest::keyClick(before, Qt::Key_Tab);
    else
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(clickedAt, 12));
    // If the click or Tab left focus elsewhere, the typed text would go to another widget.
    QVERIFY(field->hasFocus());
    typeText(field, typed);
    QCOMPARE(field->text(), kept);
}

// Select all, Home, End and Shift with the arrows select in a field that takes only its characters.
void TestFieldInput::selectingWithTheKeys()
{
    QWidget screen;
    QLineEdit *field = Widgets::lineEdit(&screen, "txtEuro", QRect(0, 0, 200, 24), 15);
    FieldInput::install(field, Input::Amount);
    FieldInput::show(field, QStringLiteral("1234,50"));
    // With the cursor in the middle, the check shows that Ctrl+A selects everything, not just from
    // the cursor on.
    field->setCursorPosition(3);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("1234,50"));
    // Home drops the selection and moves to 0, so the two Shift+Right then select exactly 12.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("12"));
    QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("1234,50"));
    // Typed over the full selection, 9 replaces all of it.
    typeText(field, QStringLiteral("9"));
    QCOMPARE(field->text(), QStringLiteral("9"));
}

// A stored value is shown as stored; the rule judges what the user adds, and the whole text
// is reshaped at the first edit.
void TestFieldInput::textOfTheProgramIsShownAsItIs()
{
    QWidget screen;
    QLineEdit *digits = Widgets::lineEdit(&screen, "txtIva", QRect(0, 0, 200, 24), 20);
    FieldInput::install(digits, Input::Digits);
    // 12.5 holds a point that the digits rule keeps out when typed, yet it is shown untouched.
    FieldInput::show(digits, QStringLiteral("12.5"));
    QCOMPARE(digits->text(), QStringLiteral("12.5"));
    digits->end(false);
    // At the end of the text, x is kept out and 3 is added, while the stored point survives the
    // edit.
    typeText(digits, QStringLiteral("3x"));
    QCOMPARE(digits->text(), QStringLiteral("12.53"));

    QLineEdit *upper = Widgets::lineEdit(&screen, "txtSesso", QRect(0, 30, 200, 24), 20);
    FieldInput::install(upper, Input::UpperCase);
    // The leading blank and the lower case stay until the first key.
    FieldInput::show(upper, QStringLiteral(" rossi"));
    QCOMPARE(upper->text(), QStringLiteral(" rossi"));
    upper->end(false);
    // One key reshapes the whole text: the blank goes and every letter is upper-cased.
    typeText(upper, QStringLiteral("x"));
    QCOMPARE(upper->text(), QStringLiteral("ROSSIX"));
}

void TestFieldInput::comboBoxObeysTheRule()
{
    QWidget screen;
    QComboBox *box = Widgets::comboEdit(&screen, "txtTipo", QRect(0, 0, 200, 24), {QStringLiteral("A1")});
    // The rule goes on the combo box itself, and the checks read its edit text.
    FieldInput::install(box, Input::Digits);
    typeText(box, QStringLiteral("4a2"));
    QCOMPARE(box->currentText(), QStringLiteral("42"));
    QGuiApplication::clipboard()->setText(QStringLiteral("x7 "));
    // Of the pasted x7 and blank, only 7 is kept and added at the end.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->currentText(), QStringLiteral("427"));
    box->lineEdit()->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_F2); // swallowed by the box
    QCOMPARE(box->lineEdit()->cursorPosition(), 1);
    // End gets through and puts the cursor after the three characters.
    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(box->lineEdit()->cursorPosition(), 3);
}

QTEST_MAIN(TestFieldInput)
#include "test_field_input.moc"

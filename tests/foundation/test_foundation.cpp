/*
 * Tests the shared screen pieces and the start screen on real widgets: focus frames and
 * backgrounds, the Enter order and Enter on buttons, the date field with its calendar, status
 * hints, the help screen, opening files and links through the shell, the about screen's layout,
 * the centring of fixed windows, and the start screen's navigation. Modal dialogs and shell opens
 * go through ScriptedDialogs: drivers queued in modalDrivers act on each modal dialog in turn, and
 * texts, messages and lastMessage report what was shown or handed on. Some tests set shared state,
 * namely the global frmAvvio, the screen links of Areas, today's date and the program folder.
 * After each test, cleanup closes every window and deletes the start screen.
 */
#include "ScriptedDialogs.h"
#include "TestFolder.h"

#include "foundation/Formats.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"
#include "foundation/ui/Calendario.h"
#include "foundation/ui/ClickLabel.h"
#include "foundation/ui/DateField.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FixedWindow.h"
#include "foundation/ui/FocusHighlights.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Help.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/ScreenLink.h"
#include "foundation/ui/ShellOpen.h"
#include "foundation/ui/StatusHints.h"
#include "foundation/ui/Widgets.h"
#include "shell/HelpTexts.h"
#include "shell/ui/Avvio.h"
#include "shell/ui/Info.h"
#include "shell/ui/Screens.h"
#include "shell/ui/Splash.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

namespace {

// A screen with three single-line fields, one multi-line field and a date field.
class FieldsScreen : public QWidget {
public:
    // Creation order a, b, c, notes, date is the tab order; the object names match kSteps, the
    // frame suffixes and the background list used below.
    FieldsScreen()
    {
        a = Widgets::lineEdit(this, "txtA", QRect(20, 20, 100, 24));
        b = Widgets::lineEdit(this, "txtB", QRect(20, 60, 100, 24));
        c = Widgets::lineEdit(this, "txtC", QRect(20, 100, 100, 24));
        notes = Widgets::memo(this, "txtNote", QRect(20, 140, 200, 80));
        date = Widgets::lineEdit(this, "txtData", QRect(20, 240, 100, 24));
        resize(300, 300);
    }
    QLineEdit *a, *b, *c, *date;
    QPlainTextEdit *notes;
};

// A field, two push buttons and a picture button that takes the focus, in the tab order.
struct Buttons {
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

// Pairs that send Enter from the first field to the second; the step from txtC back to txtA closes
// the loop, and txtNote, with no step, keeps Enter for itself.
constexpr EnterStep kSteps[] = {{"txtA", "txtB"}, {"txtB", "txtNote"}, {"txtC", "txtA"}};
// Status texts keyed by object name, shown while the mouse is over that widget.
constexpr Hint kHints[] = {
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"txtData", "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."}};

// Sends only a key press, with no release, straight to the widget; the text argument lets
// Key_unknown still carry a character, as the accented row needs.
void typeKey(QWidget *w, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

// A button-free move with its global position mapped from the widget.
void moveMouse(QWidget *w, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Lists by name the shown focus frames, the children whose names begin with eff.
QStringList visibleFrames(QWidget *screen)
{
    QStringList names;
    for (QWidget *w : screen->findChildren<QWidget *>())
        if (w->objectName().startsWith(QLatin1String("eff")) && w->isVisible())
            names << w->objectName();
    return names;
}

// An area screen that returns to the start screen when closed, as every area does.
class StandInArea : public AreaScreen {
public:
    // Takes the object name of the area it stands for; closing it runs FormClose, which switches
    // back to the global frmAvvio.
    explicit StandInArea(const char *name) : AreaScreen(" Area", QSize(200, 200))
    {
        setObjectName(QLatin1String(name));
    }
    void FormClose() override { switchTo(frmAvvio, this); }
};

} // namespace

class TestFoundation : public QObject {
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
    void dateFieldKeys_data();
    void dateFieldKeys();
    void calendarImports_data();
    void calendarImports();
    void dateFieldIsTheCalendarTarget();
    void calendarCancelChangesNothing();
    void statusHints();

    void helpShowsTitleAndTextEachTime();
    void shellTargets_data();
    void shellTargets();
    void guideLinkWithBlanksInFolder();
    void missingFileIsReported();
    void mailAndWebLinks();
    void aboutScreenFitsItsText();
    void fixedWindowsCentredOnceFramed_data();
    void fixedWindowsCentredOnceFramed();

    void startScreenColumnsOpenTheirArea_data();
    void startScreenColumnsOpenTheirArea();
    void startScreenDialogs();
    void closingStartScreenEndsTheProgram();
    void overviewHelpText();
};

// Besides closing the windows, deletes any start screen a test left in the global frmAvvio and
// clears the pointer, so the next test starts without one.
void TestFoundation::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    if (frmAvvio) {
        delete frmAvvio;
        frmAvvio = nullptr;
    }
}

void TestFoundation::focusFramesFollowTheFocus()
{
    FieldsScreen screen;
    FocusFrames::install(&screen, {"A", "B", "Note"});
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Focus may already rest on a framed field when the screen shows, so zero or one frame is
    // accepted.
    QVERIFY(visibleFrames(&screen).isEmpty() || visibleFrames(&screen).size() == 1);

    screen.b->setFocus();
    QTRY_COMPARE(visibleFrames(&screen), QStringList{"effB"});
    auto *effB = screen.findChild<QWidget *>("effB");
    // The frame is the field's rectangle grown by 4 pixels on every side.
    QCOMPARE(effB->geometry(), screen.b->geometry().adjusted(-4, -4, 4, 4));

    screen.notes->setFocus();
    QTRY_COMPARE(visibleFrames(&screen), QStringList{"effNote"});
    screen.c->setFocus(); // a field without a frame: none is shown
    // c has no entry in the frame list, so moving focus there hides every frame.
    QTRY_VERIFY(visibleFrames(&screen).isEmpty());
}

void TestFoundation::focusBackgroundsFollowTheFocus()
{
    FieldsScreen screen;
    FocusBackgrounds::install(&screen, {"txtA", "txtB"});
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.a->setFocus();
    QTRY_VERIFY(screen.a->styleSheet().contains("#FFFF00"));
    QVERIFY(screen.b->styleSheet().contains("#F0F8FF"));
    screen.b->setFocus();
    QTRY_VERIFY(screen.b->styleSheet().contains("#FFFF00"));
    QVERIFY(screen.a->styleSheet().contains("#F0F8FF"));
}

void TestFoundation::enterOrder_data()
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

void TestFoundation::enterOrder()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, focused);
    FieldsScreen screen;
    // Every row uses the same table; only the starting field and the key change.
    EnterOrder::install(&screen, kSteps);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    auto *field = screen.findChild<QWidget *>(from);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key(key));
    // QTRY because the move to the next field may be queued.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
    if (from == "txtNote")
        QCOMPARE(screen.notes->toPlainText(), QStringLiteral("\n"));
    if (key == Qt::Key_X)
        QCOMPARE(screen.a->text(), QStringLiteral("x"));
}

void TestFoundation::enterPressesTheFocusedButton_data()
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
void TestFoundation::enterPressesTheFocusedButton()
{
    QFETCH(bool, inDialog);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    std::unique_ptr<QWidget> screen(inDialog ? new QDialog : new QWidget);
    Buttons buttons(screen.get());
    // other is the default only in the dialog rows; setDefault(false) leaves it a plain button
    // elsewhere.
    buttons.other->setDefault(inDialog);
    auto *focused = screen->findChild<QAbstractButton *>(button);
    QSignalSpy pressed(focused, &QAbstractButton::clicked);
    QSignalSpy otherPressed(buttons.other, &QAbstractButton::clicked);
    screen->show();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    focused->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(focused->hasFocus());
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed.count(), presses);
    QCOMPARE(otherPressed.count(), 0);
    // The key must neither press the default button nor close the screen.
    QVERIFY(screen->isVisible());
}

void TestFoundation::enterAfterTheEnterOrderPressesTheButton()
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
    // Enter moves focus to cmdA without pressing it; the press comes only from the second Enter.
    QTest::keyClick(buttons.field, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), buttons.push);
    QCOMPARE(pressed.count(), 0);
    QTest::keyClick(buttons.push, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
}

void TestFoundation::focusedButtonIsMarked_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("push button") << "cmdA";
    QTest::newRow("picture button") << "imgA";
}

// A focused button shows one clear mark however it got the focus; the look is otherwise the style's.
void TestFoundation::focusedButtonIsMarked()
{
    QFETCH(QString, button);
    // The twin's style is a new instance of the current style, looked up by name, so the twin
    // shows the style's own look.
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
    // Unfocused, the target must match the twin pixel for pixel.
    QCOMPARE(unfocused, twin->grab().toImage());

    target->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(target->hasFocus());
    const QImage byProgram = target->grab().toImage();
    QVERIFY(byProgram != unfocused);

    buttons.field->setFocus();
    QTRY_VERIFY(buttons.field->hasFocus());
    // Four Tabs cover the stops in the tab order; the loop ends early once the target has focus.
    for (int i = 0; i < 4 && !target->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(target->hasFocus());
    QCOMPARE(target->grab().toImage(), byProgram);
}

void TestFoundation::aboutScreenFitsItsText()
{
    TfrmInfo info;
    // The about screen's drawing area has a fixed size of 473 by 579.
    QCOMPARE(info.canvas()->size(), QSize(473, 579));
    auto *text = info.imgLogo->findChild<QLabel *>(QStringLiteral("imgLogoText"));
    QVERIFY(text);
    // Where the wrapped text really ends: the label's top plus the height it needs at its width.
    const int textBottom = text->y() + text->heightForWidth(text->width());
    // QRect::bottom is one less than top plus height, hence the +1: a label at y 10 that is 100
    // high has bottom 109, and text needing 100 pixels ends at 110, which just fits.
    QVERIFY(textBottom <= text->geometry().bottom() + 1);
    // At most 48 pixels may stay empty under the text inside the logo block.
    QVERIFY2(info.imgLogo->height() - textBottom <= 48, "empty block under the text");
    // The logo must end above the mail row, and the web link above the Chiudi button.
    QVERIFY(info.imgLogo->geometry().bottom() < info.imgEmail->y());
    QVERIFY(info.lnkWeb->geometry().bottom() < info.btnChiudi->y());
    // No more than 40 pixels of empty canvas may remain under the Chiudi button.
    QVERIFY2(info.canvas()->height() - info.btnChiudi->geometry().bottom() <= 40, "empty space under Chiudi");
}

void TestFoundation::fixedWindowsCentredOnceFramed_data()
{
    QTest::addColumn<bool>("secondary");
    QTest::newRow("fixed window") << false;
    QTest::newRow("secondary screen") << true;
}

// The frame is known only once the window is mapped: wherever the window stands before its first
// exposure, it ends centred, frame included.
void TestFoundation::fixedWindowsCentredOnceFramed()
{
    QFETCH(bool, secondary);
    std::unique_ptr<QWidget> window;
    if (secondary)
        window = std::make_unique<TfrmInfo>();
    else
        window = std::make_unique<FixedWindow>(" Prova", QSize(300, 200));
    // Moved to the corner after show but before exposure, so what is checked is the centring once
    // the frame is known, not the placement at show.
    window->show();
    window->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Centre of the screen's available area, which leaves out system panels.
    const QPoint centre = window->screen()->availableGeometry().center();
    // The frame's centre may be off by one pixel in total, which covers sizes that cannot be
    // halved exactly.
    QTRY_VERIFY((window->frameGeometry().center() - centre).manhattanLength() <= 1);
    // A frame must be present, so the centring checked above is that of the frame, not the client
    // area alone.
    QVERIFY(window->frameGeometry() != window->geometry());
}

void TestFoundation::dateFieldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("calendar");
    // after is the text once the key is handled: the erasing keys empty the field, and every other
    // key opens the calendar, whose driver imports nothing, so the date stays.
    QTest::newRow("Backspace empties") << int(Qt::Key_Backspace) << ""
                                       << "" << false;
    QTest::newRow("Delete empties") << int(Qt::Key_Delete) << ""
                                    << "" << false;
    QTest::newRow("a letter opens the calendar") << int(Qt::Key_A) << "a"
                                                 << "01/02/2026" << true;
    QTest::newRow("a digit opens the calendar") << int(Qt::Key_5) << "5"
                                                << "01/02/2026" << true;
    QTest::newRow("Enter opens the calendar") << int(Qt::Key_Return) << "\r"
                                              << "01/02/2026" << true;
    // Key_unknown with a character in the text: the character alone must open the calendar.
    QTest::newRow("an accented letter") << int(Qt::Key_unknown) << QStringLiteral("è") << "01/02/2026" << true;
}

void TestFoundation::dateFieldKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(bool, calendar);
    ScriptedDialogs dialogs;
    FieldsScreen screen;
    // Install makes the field read-only, so keys never edit it directly, and the mode word goes to
    // the calendar it opens.
    DateField::install(screen.date, QStringLiteral("datagio"));
    QVERIFY(screen.date->isReadOnly());
    screen.date->setText(QStringLiteral("01/02/2026"));
    QString modeSeen;
    // Runs while the calendar is shown modally and only records its mode word; it does not import,
    // so the field keeps its text.
    dialogs.modalDrivers.enqueue([&](QDialog *d) { modeSeen = static_cast<TfrmCalendario *>(d)->modeWord(); });
    typeKey(screen.date, key, text);
    QCOMPARE(screen.date->text(), after);
    // texts("modal") lists the class names of the modal dialogs opened, and is empty when no
    // calendar came up.
    QCOMPARE(dialogs.texts("modal"), calendar ? QStringList{"TfrmCalendario"} : QStringList{});
    if (calendar)
        QCOMPARE(modeSeen, QStringLiteral("datagio"));
}

void TestFoundation::calendarImports_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("closes");
    QTest::newRow("datagio") << "datagio"
                             << "07/03/2026" << true;
    QTest::newRow("datasca") << "datasca"
                             << "07/03/2026" << true;
    QTest::newRow("another word does nothing") << "giornale"
                                               << "" << false;
}

// The calendar writes into the field its opener handed over, and into no other.
void TestFoundation::calendarImports()
{
    QFETCH(QString, mode);
    QFETCH(QString, date);
    QFETCH(bool, closes);
    // Each parent holds a field named txtData; the calendar must write only into the one handed to
    // it, never into another with the same name.
    QWidget journal, other;
    journal.setObjectName("frmGiornale");
    auto *target = Widgets::lineEdit(&journal, "txtData", QRect());
    auto *sameName = Widgets::lineEdit(&other, "txtData", QRect());

    // Fixes today's date so the calendar's starting date is known.
    Formats::setToday(QDate(2026, 3, 5));
    TfrmCalendario calendar;
    QCOMPARE(calendar.windowTitle(), QStringLiteral(" Importazione data"));
    QCOMPARE(calendar.calAppuntamenti->selectedDate(), QDate(2026, 3, 5)); // starts on today
    // datagio and datasca write the selected date and close the calendar; giornale leaves the
    // field empty and the calendar open.
    calendar.setModeWord(mode);
    calendar.setTarget(target);
    calendar.show();
    calendar.calAppuntamenti->setSelectedDate(QDate(2026, 3, 7));
    calendar.btnImporta->click();
    QCOMPARE(target->text(), date);
    QCOMPARE(sameName->text(), QString());
    QCOMPARE(calendar.isVisible(), !closes);
    Formats::setToday(QDate());
}

// A date field hands itself to the calendar it opens.
void TestFoundation::dateFieldIsTheCalendarTarget()
{
    ScriptedDialogs dialogs;
    FieldsScreen screen;
    DateField::install(screen.date, QStringLiteral("datasca"));
    // Runs while the calendar is modal: checks the mode word, selects a date and imports it into
    // the field that opened the calendar.
    dialogs.modalDrivers.enqueue([](QDialog *d) {
        auto *calendar = static_cast<TfrmCalendario *>(d);
        QCOMPARE(calendar->modeWord(), QStringLiteral("datasca"));
        calendar->calAppuntamenti->setSelectedDate(QDate(2025, 12, 31));
        calendar->btnImporta->click();
    });
    // Any character key opens the calendar.
    typeKey(screen.date, Qt::Key_A, QStringLiteral("a"));
    QCOMPARE(screen.date->text(), QStringLiteral("31/12/2025"));
}

void TestFoundation::calendarCancelChangesNothing()
{
    QWidget journal;
    auto *txtData = Widgets::lineEdit(&journal, "txtData", QRect());
    txtData->setText("01/01/2020");
    TfrmCalendario calendar;
    calendar.setModeWord("datagio");
    calendar.setTarget(txtData);
    calendar.show();
    // Cancel hides the calendar and leaves the field's text as it was.
    calendar.btnAnnulla->click();
    QVERIFY(!calendar.isVisible());
    QCOMPARE(txtData->text(), QStringLiteral("01/01/2020"));
}

void TestFoundation::statusHints()
{
    QWidget screen;
    screen.resize(400, 300);
    auto *save = Widgets::picture(&screen, "cmdSalva", "salva", QString(), QRect(10, 10, 40, 40));
    auto *date = Widgets::lineEdit(&screen, "txtData", QRect(10, 60, 100, 24));
    auto *panInfo = Widgets::statusLine(&screen, QRect(0, 270, 400, 30), "Pronto per archiviare una nuova scheda...");
    StatusHints::install(&screen, panInfo, kHints, {&screen});
    screen.show();

    moveMouse(save, QPoint(5, 5));
    QCOMPARE(panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    moveMouse(date, QPoint(5, 5));
    QCOMPARE(panInfo->text(), QString::fromUtf8(kHints[1].text));
    moveMouse(&screen, QPoint(300, 150)); // over the background
    QCOMPARE(panInfo->text(), QString());
    moveMouse(&screen, QPoint(300, 160));
    QCOMPARE(panInfo->text(), QString()); // the initial text does not come back
    moveMouse(save, QPoint(5, 5));
    QCOMPARE(panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
}

void TestFoundation::helpShowsTitleAndTextEachTime()
{
    ScriptedDialogs dialogs;
    QStringList seen;
    // Records the title, the text and the read-only state of each help screen while it is shown
    // modally.
    const auto read = [&](QDialog *d) {
        auto *help = static_cast<TfrmGuida *>(d);
        seen << help->lblTitolo->text() << help->txtGuida->toPlainText()
             << (help->txtGuida->isReadOnly() ? "read-only" : "editable");
    };
    // One driver for each Help::show call, in order.
    dialogs.modalDrivers << read << read;
    QWidget owner;
    Help::show(&owner, "Gestione Cantilog.", "Primo.\r\n\r\nSecondo.");
    Help::show(&owner, "Gestione Cantilog.", "Primo.\r\n\r\nSecondo.");
    // The CRLF pairs of the given text are shown as plain line feeds, the same on both calls.
    const QStringList once{"Gestione Cantilog.", "Primo.\n\nSecondo.", "read-only"};
    QCOMPARE(seen, once + once);
    QVERIFY(owner.findChildren<TfrmGuida *>().isEmpty()); // each help screen was destroyed
}

void TestFoundation::shellTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("url");
    // DIR stands for a folder of the test, where the files exist.
    QTest::newRow("quoted path") << "\"DIR/Documenti_Allegati/foto.jpg\""
                                 << "file://DIR/Documenti_Allegati/foto.jpg";
    // Blanks in a path become %20 in the URL.
    QTest::newRow("path with blanks") << "\"DIR/Cantilog 2026/Guida.pdf\""
                                      << "file://DIR/Cantilog%202026/Guida.pdf";
    QTest::newRow("web address") << "https://www.cantilog.example/"
                                 << "https://www.cantilog.example/";
    // The quotes around a target are removed, and a mailto link keeps its blanks as written.
    QTest::newRow("mail link") << "\"mailto:a@b.it?subject=Software Cantilog\""
                               << "mailto:a@b.it?subject=Software Cantilog";
}

void TestFoundation::shellTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, url);
    QTemporaryDir dir;
    // DIR is replaced by the temporary folder in both columns.
    target.replace("DIR", dir.path());
    url.replace("DIR", dir.path());
    // Only quoted targets inside the folder are files: the quotes are cut off, the folders made
    // and an empty file written, so the file exists when it is opened.
    if (target.startsWith(QLatin1Char('"') + dir.path())) {
        const QString path = target.mid(1, target.size() - 2);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // toUrl alone must give the expected URL, Open must hand that same URL on, and no message may
    // reach the user.
    QCOMPARE(TMisc::toUrl(target), url);
    ScriptedDialogs dialogs;
    TMisc::Open(target);
    QCOMPARE(dialogs.texts("open"), QStringList{url});
    QVERIFY(dialogs.messages().isEmpty());
}

// A file that is not there is named to the user instead of being handed on in silence.
void TestFoundation::missingFileIsReported()
{
    QTemporaryDir dir;
    // The program folder is an empty temporary folder, so the guide file is missing.
    ProgramFolder::set(dir.path());
    ScriptedDialogs dialogs;
    TfrmGuida help;
    // The guide link looks for Guida.pdf in the program folder; nothing is opened, and an error
    // names the missing path with native separators.
    help.lnkWebClick();
    QCOMPARE(dialogs.texts("open"), QStringList());
    QCOMPARE(dialogs.lastKind(), QStringLiteral("error"));
    QVERIFY2(dialogs.lastMessage().contains(QDir::toNativeSeparators(dir.path() + "/Guida.pdf")) &&
                 dialogs.lastMessage().contains(QStringLiteral("non esiste")),
             qPrintable(dialogs.lastMessage()));
    const QString url = QUrl::fromLocalFile(dir.path() + "/Attrezzature.xls").toString();
    // The message for a file that no installed program can open must name the file.
    QVERIFY(TMisc::failureMessage(url, TMisc::Failure::NoProgram).contains("Nessun programma installato"));
    QVERIFY(TMisc::failureMessage(url, TMisc::Failure::NoProgram).contains("Attrezzature.xls"));
}

void TestFoundation::guideLinkWithBlanksInFolder()
{
    QTemporaryDir dir;
    // A folder with blanks checks that the guide's path survives the change into a URL.
    const QString folder = dir.path() + "/Programma con spazi";
    QVERIFY(QDir().mkpath(folder));
    ProgramFolder::set(folder);
    QFile guide(folder + "/Guida.pdf");
    QVERIFY(guide.open(QIODevice::WriteOnly));
    guide.close();
    ScriptedDialogs dialogs;
    TfrmGuida help;
    help.lnkWebClick();
    const QString url = dialogs.texts("open").value(0);
    // The URL must map back to the exact local path, while its blanks are encoded as %20.
    QCOMPARE(QUrl(url).toLocalFile(), folder + "/Guida.pdf");
    QVERIFY(url.contains("Programma%20con%20spazi"));
}

void TestFoundation::mailAndWebLinks()
{
    // The mail target is a quoted mailto link with a subject and a body, its blanks left as
    // written.
    QCOMPARE(TfrmInfo::mailTarget(),
             QStringLiteral("\"mailto:info@cantilog.example?subject=Software Cantilog&body=Salve, desidererei "
                            "avere le seguenti informazioni sul software in oggetto:\""));
    ScriptedDialogs dialogs;
    TfrmSplash splash;
    // Press and release on the globe picture: orange while held, then dark blue, and the page opens.
    auto *globe = splash.imgWeb;
    // Pressing gives the link text one colour and releasing gives another; the page opens on
    // release.
    QTest::mousePress(globe, Qt::LeftButton);
    QCOMPARE(splash.lnkWeb->palette().color(QPalette::WindowText), QColor("#FFA500"));
    QTest::mouseRelease(globe, Qt::LeftButton);
    QCOMPARE(splash.lnkWeb->palette().color(QPalette::WindowText), QColor("#00008B"));
    QCOMPARE(dialogs.texts("open"), QStringList{"https://www.cantilog.example/"});
}

void TestFoundation::startScreenColumnsOpenTheirArea_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("area");
    // Three controls per area, one with each prefix, for three areas: nine rows, each pairing a
    // control name with the object name of the area it opens.
    for (const char *part : {"app", "btn", "inf"}) {
        QTest::addRow("%sAnagrafica", part) << QString(part) + "Anagrafica"
                                            << "frmIstruttori";
        QTest::addRow("%sAttrezzature", part) << QString(part) + "Attrezzature"
                                              << "frmAttrezzature";
        QTest::addRow("%sGiornale", part) << QString(part) + "Giornale"
                                          << "frmMenuGiornale";
    }
}

void TestFoundation::startScreenColumnsOpenTheirArea()
{
    QFETCH(QString, control);
    QFETCH(QString, area);
    // The start screen goes in the global pointer that StandInArea switches back to; cleanup
    // deletes it.
    frmAvvio = new TfrmAvvio;
    frmAvvio->setObjectName("frmAvvio");
    StandInArea standIn(qPrintable(area));
    // Maps each area name to the screen link through which the start screen reaches that area.
    const QHash<QString, ScreenLink<QWidget> *> links = {{"frmIstruttori", &Areas::workers},
                                                         {"frmAttrezzature", &Areas::equipment},
                                                         {"frmMenuGiornale", &Areas::journal}};
    links.value(area)->set(&standIn);
    frmAvvio->showMaximized();

    QWidget *picture = frmAvvio->findChild<QWidget *>(control);
    QVERIFY(picture);
    // A click on any control of a column hides the start screen and shows its area.
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(standIn.isVisible());
    QVERIFY(!frmAvvio->isVisible());

    TfrmAvvio *before = frmAvvio;
    standIn.close(); // every area returns to the same start screen, still maximised
    QCOMPARE(frmAvvio, before);
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(frmAvvio->windowState() & Qt::WindowMaximized);
    links.value(area)->set(nullptr);
}

void TestFoundation::startScreenDialogs()
{
    ScriptedDialogs dialogs;
    TfrmAvvio screen;
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Cantilog"));
    QString helpTitle, helpText;
    // Drivers in the order of the clicks below: the about and splash screens are passed over, and
    // the help screen's title and text are recorded.
    dialogs.modalDrivers << [](QDialog *) {} << [](QDialog *) {} << [&](QDialog *d) {
        helpTitle = static_cast<TfrmGuida *>(d)->lblTitolo->text();
        helpText = static_cast<TfrmGuida *>(d)->txtGuida->toPlainText();
    };
    screen.imgInfo->click();
    screen.imgCopyright->click();
    screen.imgGuida->click();
    QCOMPARE(dialogs.texts("modal"), QStringList({"TfrmInfo", "TfrmSplash", "TfrmGuida"}));
    QCOMPARE(helpTitle, QStringLiteral("Uno sguardo a Cantilog."));
    // The help shows the overview text with its CRLF pairs turned into line feeds.
    QCOMPARE(helpText, Text::fromCrLf(HelpTexts::overview()));
    // The site picture opens the web address on a mouse click.
    QTest::mouseClick(screen.imgSito, Qt::LeftButton);
    QCOMPARE(dialogs.texts("open"), QStringList{"https://www.cantilog.example/"});
    QVERIFY(screen.findChildren<QDialog *>().isEmpty()); // fresh screens, destroyed after use
}

void TestFoundation::closingStartScreenEndsTheProgram()
{
    for (const char *how : {"window", "exit icon"}) {
        TfrmAvvio screen;
        screen.show();
        const bool byWindow = qstrcmp(how, "window") == 0;
        // Queued so the close happens inside exec, either by closing the window or by clicking the
        // exit icon.
        QTimer::singleShot(0, &screen, [&] { byWindow ? void(screen.close()) : screen.imgEsci->click(); });
        // If closing does not end the event loop within 5 seconds, exec returns 7 and the
        // comparison fails instead of the test hanging.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
        // Closing the start screen must end the loop with code 0.
        QCOMPARE(QCoreApplication::exec(), 0);
    }
}

void TestFoundation::overviewHelpText()
{
    const QString text = HelpTexts::overview();
    QVERIFY(
        text.startsWith(QStringLiteral("Cantilog è un software facile e intuitivo progettato per le imprese edili")));
    // Paragraphs are separated by a blank line in CRLF form; there must be at least 15, and none
    // may be blank.
    const QStringList paragraphs = text.split("\r\n\r\n");
    QVERIFY(paragraphs.size() >= 15);
    for (const QString &p : paragraphs)
        QVERIFY(!p.trimmed().isEmpty());
}

QTEST_MAIN(TestFoundation)
#include "test_foundation.moc"

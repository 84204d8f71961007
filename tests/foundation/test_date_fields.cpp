// Date fields and the calendar: the keys a date field takes, the calendar importing into the field
// that opened it and into no other, and cancelling it.
#include "FieldsScreen.h"
#include "ScriptedDialogs.h"

#include "foundation/Formats.h"
#include "foundation/ui/Calendario.h"
#include "foundation/ui/DateField.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/Widgets.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Sends one key press synchronously to the widget, with text carrying the typed character, so the
// date field reacts before the call returns.
void typeKey(QWidget *w, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

} // namespace

class TestDateFields : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void dateFieldKeys_data();
    void dateFieldKeys();
    void calendarImports_data();
    void calendarImports();
    void dateFieldIsTheCalendarTarget();
    void calendarCancelChangesNothing();
};

// Closes every top-level window after each test so that no calendar or screen stays open into the
// next one.
void TestDateFields::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
}

void TestDateFields::dateFieldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("calendar");
    // Backspace and Delete clear the field without opening anything. Any other key, whether a
    // letter, digit, Enter or accented letter, opens the calendar in the field's mode. The driver
    // only reads the mode, so the text stays as it was.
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
    QTest::newRow("an accented letter") << int(Qt::Key_unknown) << QStringLiteral("è") << "01/02/2026" << true;
}

void TestDateFields::dateFieldKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(bool, calendar);
    ScriptedDialogs dialogs;
    FieldsScreen screen;
    DateField::install(screen.date, QStringLiteral("datagio"));
    // Installing makes the field read-only, so dates can only reach it through the keys above or
    // the calendar.
    QVERIFY(screen.date->isReadOnly());
    screen.date->setText(QStringLiteral("01/02/2026"));
    QString modeSeen;
    // The driver is queued even for rows that open no calendar. In those rows it is never used,
    // and the modal record stays empty.
    dialogs.modalDrivers.enqueue([&](QDialog *d) { modeSeen = static_cast<TfrmCalendario *>(d)->modeWord(); });
    typeKey(screen.date, key, text);
    QCOMPARE(screen.date->text(), after);
    QCOMPARE(dialogs.texts("modal"), calendar ? QStringList{"TfrmCalendario"} : QStringList{});
    if (calendar)
        QCOMPARE(modeSeen, QStringLiteral("datagio"));
}

void TestDateFields::calendarImports_data()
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
void TestDateFields::calendarImports()
{
    QFETCH(QString, mode);
    QFETCH(QString, date);
    QFETCH(bool, closes);
    QWidget journal, other;
    journal.setObjectName("frmGiornale");
    // Both parents own a line edit named "txtData". Only the one handed to setTarget may receive
    // the date, so the calendar must not find its field by name.
    auto *target = Widgets::lineEdit(&journal, "txtData", QRect());
    auto *sameName = Widgets::lineEdit(&other, "txtData", QRect());

    Formats::setToday(QDate(2026, 3, 5));
    TfrmCalendario calendar;
    QCOMPARE(calendar.windowTitle(), QStringLiteral(" Importazione data"));
    // The calendar opens on the day set as today. The imported date is written in dd/MM/yyyy form,
    // as in "07/03/2026".
    QCOMPARE(calendar.calAppuntamenti->selectedDate(), QDate(2026, 3, 5)); // starts on today
    calendar.setModeWord(mode);
    calendar.setTarget(target);
    calendar.show();
    calendar.calAppuntamenti->setSelectedDate(QDate(2026, 3, 7));
    calendar.btnImporta->click();
    QCOMPARE(target->text(), date);
    QCOMPARE(sameName->text(), QString());
    // Only the mode words "datagio" and "datasca" import and close the calendar. Any other word
    // leaves the target empty and the calendar open.
    QCOMPARE(calendar.isVisible(), !closes);
    Formats::setToday(QDate());
}

// A date field hands itself to the calendar it opens.
void TestDateFields::dateFieldIsTheCalendarTarget()
{
    ScriptedDialogs dialogs;
    FieldsScreen screen;
    DateField::install(screen.date, QStringLiteral("datasca"));
    dialogs.modalDrivers.enqueue([](QDialog *d) {
        auto *calendar = static_cast<TfrmCalendario *>(d);
        QCOMPARE(calendar->modeWord(), QStringLiteral("datasca"));
        calendar->calAppuntamenti->setSelectedDate(QDate(2025, 12, 31));
        calendar->btnImporta->click();
    });
    // A letter key opens the calendar through the queued driver. The driver picks a date and
    // imports it, and the date lands in the field that opened the calendar.
    typeKey(screen.date, Qt::Key_A, QStringLiteral("a"));
    QCOMPARE(screen.date->text(), QStringLiteral("31/12/2025"));
}

void TestDateFields::calendarCancelChangesNothing()
{
    QWidget journal;
    auto *txtData = Widgets::lineEdit(&journal, "txtData", QRect());
    txtData->setText("01/01/2020");
    TfrmCalendario calendar;
    calendar.setModeWord("datagio");
    calendar.setTarget(txtData);
    calendar.show();
    // Cancelling closes the calendar and leaves the target's existing text untouched.
    calendar.btnAnnulla->click();
    QVERIFY(!calendar.isVisible());
    QCOMPARE(txtData->text(), QStringLiteral("01/01/2020"));
}

QTEST_MAIN(TestDateFields)
#include "test_date_fields.moc"

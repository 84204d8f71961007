// The four check screens as the user drives them: layout, focus and Enter, keys and retyping,
// "Controlla" with its messages, long field texts and "Chiudi".
#include "CheckMessages.h"
#include "ScreenFixtures.h"
#include "ScriptedDialogs.h"

#include "checks/ui/Carta.h"
#include "checks/ui/CodFisc.h"
#include "checks/ui/Iban.h"
#include "checks/ui/PartitaIva.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace CheckMessages;

using Fixtures::typeText;

namespace {

// The four check screens, as the worker editor opens them.
struct CheckScreenRow {
    // Row tag and lookup key: screenRow and every data table name a screen by this string.
    const char *name;
    // Factory that returns a new screen, not yet shown. The caller takes ownership.
    CheckScreen *(*create)();
    // Object name of the screen's QLineEdit, looked up with findChild.
    const char *entry;
    // Expected window title, including its leading blank.
    const char *caption;
    // Expected widget size, compared with size() right after construction and before show.
    QSize client;
    // Expected text of lblTitolo.
    const char *instruction;
    // Expected maxLength of the entry: 11 for VAT, 16 for fiscal code, 30 for card and 27 for
    // IBAN. screenLongFieldText also uses it as the limit the entry must return to.
    int maxLength;
};

const CheckScreenRow kScreens[] = {
    {"vat", []() -> CheckScreen * { return new TfrmPartitaIva; }, "txtPartitaIva", " Controllo partita IVA",
     QSize(480, 254), "Immettere il numero di partita IVA e premere il pulsante di controllo.", 11},
    {"cf", []() -> CheckScreen * { return new TfrmCodFisc; }, "txtCodFisc", " Controllo codice fiscale",
     QSize(478, 254), "Immettere il codice fiscale e premere il pulsante di controllo.", 16},
    {"card", []() -> CheckScreen * { return new TfrmCarta; }, "txtNumero", " Controllo carta di credito",
     QSize(519, 254), "Immettere il numero di carta di credito e premere il pulsante di controllo.", 30},
    {"iban", []() -> CheckScreen * { return new TfrmIban; }, "txtIban", " Controllo IBAN", QSize(608, 270),
     "Immettere l'IBAN e premere il pulsante di controllo.", 27},
};

// Finds a screen by name with a linear scan of kScreens. An unknown name aborts the whole run
// through qFatal instead of failing one row, so every data table must use the names listed there.
const CheckScreenRow &screenRow(const QString &name)
{
    for (const CheckScreenRow &row : kScreens)
        if (name == QLatin1String(row.name))
            return row;
    qFatal("no check screen %s", qPrintable(name));
}

// Adds a screen column and one row per entry of kScreens, tagged with its name, for tests that run
// unchanged on all four screens.
void addScreenRows()
{
    QTest::addColumn<QString>("screen");
    for (const CheckScreenRow &row : kScreens)
        QTest::newRow(row.name) << QString::fromLatin1(row.name);
}

// A shown check screen and its entry.
struct OpenScreen {
    // Owns the screen, which is destroyed when the OpenScreen leaves the test function's scope.
    std::unique_ptr<CheckScreen> screen;
    // Points to one of the screen's children. It stays null if no child carries the row's entry
    // name.
    QLineEdit *entry = nullptr;
};

// Builds the named screen, finds its entry and loads the text through setEntry before showing the
// window. The long-field test relies on setEntry to load text longer than the entry's own limit,
// which typing could not do.
OpenScreen openScreen(const QString &name, const QString &entryText = QString())
{
    const CheckScreenRow &row = screenRow(name);
    OpenScreen open{std::unique_ptr<CheckScreen>(row.create()), nullptr};
    open.entry = open.screen->findChild<QLineEdit *>(QLatin1String(row.entry));
    if (open.entry)
        open.screen->setEntry(entryText);
    open.screen->show();
    return open;
}

} // namespace

class TestChecksScreens : public QObject {
    Q_OBJECT

private slots:
    void screenLayout_data() { addScreenRows(); }
    void screenLayout();
    void screenFocusAndEnter_data() { addScreenRows(); }
    void screenFocusAndEnter();
    void screenKeys_data();
    void screenKeys();
    void screenRetyping_data();
    void screenRetyping();
    void screenControlla_data();
    void screenControlla();
    void screenLongFieldText_data();
    void screenLongFieldText();
    void screenChiudi_data() { addScreenRows(); }
    void screenChiudi();
    void cleanup();
};

// Runs after every test function. It closes any top-level window still open, such as a message box
// left behind, then waits until none is visible, so the next test's waits for an active window see
// only its own screen.
void TestChecksScreens::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QTRY_VERIFY(std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                             [](QWidget *w) { return w->isVisible(); }));
}

// Runs without showing the screen, so the size compared is the one set at construction.
void TestChecksScreens::screenLayout()
{
    QFETCH(QString, screen);
    const CheckScreenRow &row = screenRow(screen);
    std::unique_ptr<CheckScreen> s(row.create());
    QCOMPARE(s->windowTitle(), QString::fromUtf8(row.caption));
    QCOMPARE(s->size(), row.client);
    QVERIFY(!(s->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(s->lblTitolo->objectName(), QStringLiteral("lblTitolo"));
    QCOMPARE(s->lblTitolo->text(), QString::fromUtf8(row.instruction));
    QVERIFY(s->findChild<QWidget *>(QStringLiteral("imgLogo")));
    auto *entry = s->findChild<QLineEdit *>(QLatin1String(row.entry));
    QVERIFY(entry);
    QCOMPARE(entry->maxLength(), row.maxLength);
    QCOMPARE(entry->font().pointSize(), 20);
    QVERIFY(entry->font().bold());
    QCOMPARE(s->btnControlla->objectName(), QStringLiteral("btnControlla"));
    QCOMPARE(s->btnControlla->text(), QStringLiteral("Controlla"));
    QCOMPARE(s->btnChiudi->objectName(), QStringLiteral("btnChiudi"));
    QCOMPARE(s->btnChiudi->text(), QStringLiteral("Chiudi"));
    // Tab order: entry, Controlla, Chiudi.
    QCOMPARE(entry->nextInFocusChain(), static_cast<QWidget *>(s->btnControlla));
    QCOMPARE(s->btnControlla->nextInFocusChain(), static_cast<QWidget *>(s->btnChiudi));
    // A new screen starts with lblMemory empty.
    QCOMPARE(s->lblMemory->text(), QString());
}

// Every screen is given the same VAT number. Only focus and the number of messages matter here,
// not which message is shown.
void TestChecksScreens::screenFocusAndEnter()
{
    QFETCH(QString, screen);
    ScriptedDialogs dialogs;
    OpenScreen open = openScreen(screen, QStringLiteral("00159560366"));
    // Waits for activation first, since focus only reaches a widget of the active window.
    // QTRY_COMPARE then waits for focus to arrive in the entry.
    QVERIFY(QTest::qWaitForWindowActive(open.screen.get()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(open.entry));
    // Enter moves to "Controlla" without pressing it.
    QTest::keyClick(open.entry, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(open.screen->btnControlla));
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(open.screen->isVisible());
    QCOMPARE(open.entry->text(), QStringLiteral("00159560366"));
    // A second Enter presses it.
    QTest::keyClick(open.screen->btnControlla, Qt::Key_Return);
    // Exactly one message means that Enter on the button ran the check once.
    QCOMPARE(dialogs.shown.size(), 1);
}

void TestChecksScreens::screenKeys_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The VAT and card entries drop every key that is not a digit, so blanks, letters, punctuation
    // and the è are lost. The fiscal code and IBAN entries keep every key and upper-case the
    // letters.
    QTest::newRow("vat: digits only") << "vat"
                                      << "12a-b3 4.5"
                                      << "12345";
    QTest::newRow("vat: accented") << "vat" << u"1è2"_qs << "12";
    QTest::newRow("card: digits only") << "card"
                                       << "4111 1111x/"
                                       << "41111111";
    QTest::newRow("cf: every key") << "cf"
                                   << "rss-mr"
                                   << "RSS-MR";
    QTest::newRow("iban: every key") << "iban"
                                     << "it60-x"
                                     << "IT60-X";
}

void TestChecksScreens::screenKeys()
{
    QFETCH(QString, screen);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    OpenScreen open = openScreen(screen);
    typeText(open.entry, typed);
    QCOMPARE(open.entry->text(), kept);
    // Backspace, Delete and the arrows work in every entry.
    open.entry->setText(QStringLiteral("1234"));
    open.entry->setCursorPosition(4);
    QTest::keyClick(open.entry, Qt::Key_Left);
    QTest::keyClick(open.entry, Qt::Key_Backspace);
    QCOMPARE(open.entry->text(), QStringLiteral("124"));
    QTest::keyClick(open.entry, Qt::Key_Delete);
    QCOMPARE(open.entry->text(), QStringLiteral("12"));
    QTest::keyClick(open.entry, Qt::Key_Left);
    QTest::keyClick(open.entry, Qt::Key_Right);
    QCOMPARE(open.entry->cursorPosition(), 2);
    // Home moves the caret in every entry, the digit entries included.
    QTest::keyClick(open.entry, Qt::Key_Home);
    QCOMPARE(open.entry->cursorPosition(), 0);
}

void TestChecksScreens::screenRetyping_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // On key release, the fiscal code is trimmed and upper-cased, but accented letters stay lower
    // case, so àbc becomes àBC. The card entry is only trimmed, the IBAN is trimmed and
    // upper-cased, and the VAT entry keeps its blanks as typed.
    QTest::newRow("cf upper-cased") << "cf"
                                    << "rssmra85t10a562s"
                                    << "RSSMRA85T10A562S";
    QTest::newRow("cf trimmed") << "cf"
                                << "  rss "
                                << "RSS";
    QTest::newRow("cf accents stay") << "cf" << u"àbc"_qs << u"àBC"_qs;
    QTest::newRow("card trimmed") << "card"
                                  << " 4111 1111 "
                                  << "4111 1111";
    QTest::newRow("iban upper-cased and trimmed") << "iban"
                                                  << " it60x 0542 "
                                                  << "IT60X 0542";
    QTest::newRow("vat untouched") << "vat"
                                   << " 0015 "
                                   << " 0015 ";
}

void TestChecksScreens::screenRetyping()
{
    QFETCH(QString, screen);
    QFETCH(QString, before);
    QFETCH(QString, after);
    OpenScreen open = openScreen(screen, before);
    // Any keystroke, even one that changes nothing, retypes the entry when it is released.
    QTest::keyClick(open.entry, Qt::Key_Right);
    QCOMPARE(open.entry->text(), after);
}

void TestChecksScreens::screenControlla_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("entryText");
    // Name of the message box type, compared with ScriptedDialogs::lastKind(): information or
    // warning.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("vat valid") << "vat"
                               << "00159560366"
                               << "information" << vatValid("Modena") << false;
    QTest::newRow("vat wrong") << "vat"
                               << "00159560367"
                               << "warning" << kVatWrong << false;
    QTest::newRow("vat short") << "vat"
                               << "0015956036"
                               << "warning" << kVatLength << true;
    QTest::newRow("vat empty") << "vat"
                               << ""
                               << "warning" << kVatLength << true;
    QTest::newRow("cf valid") << "cf"
                              << "RSSMRA85T10A562S"
                              << "information" << kCfValid << false;
    QTest::newRow("cf wrong") << "cf"
                              << "RSSMRA85T10A5620"
                              << "warning" << kCfWrong << false;
    QTest::newRow("cf empty") << "cf"
                              << ""
                              << "warning" << kCfLength << true;
    QTest::newRow("card valid") << "card"
                                << "4111111111111111"
                                << "information" << cardValid("4111111111111111", "Visa") << false;
    QTest::newRow("card no kind") << "card"
                                  << "3900000000000005"
                                  << "information" << cardValidNoKind("3900000000000005") << false;
    QTest::newRow("card wrong") << "card"
                                << "4111111111111112"
                                << "warning" << kCardWrong << false;
    QTest::newRow("card empty") << "card"
                                << ""
                                << "warning" << kCardEmpty << true;
    QTest::newRow("iban valid") << "iban"
                                << "IT60X0542811101000000123456"
                                << "information" << kIbanValid << false;
    QTest::newRow("iban wrong") << "iban"
                                << "IT60X0542811101000000123457"
                                << "warning" << kIbanWrong << false;
    QTest::newRow("iban empty") << "iban"
                                << ""
                                << "warning" << kIbanLength << true;
}

void TestChecksScreens::screenControlla()
{
    QFETCH(QString, screen);
    QFETCH(QString, entryText);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    ScriptedDialogs dialogs;
    OpenScreen open = openScreen(screen, entryText);
    QVERIFY(QTest::qWaitForWindowActive(open.screen.get()));
    // Focus is moved to Chiudi first, so that a return of focus to the entry, checked below, can
    // only come from the check.
    open.screen->btnChiudi->setFocus();
    QTest::mouseClick(open.screen->btnControlla, Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(dialogs.lastKind(), kind);
    // A length or empty warning keeps the screen open and puts focus back in the entry. Any other
    // outcome closes the dialog as accepted.
    QCOMPARE(open.screen->isVisible(), staysOpen);
    if (staysOpen)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(open.entry));
    else
        QCOMPARE(open.screen->result(), int(QDialog::Accepted));
    // The check leaves the entry text exactly as it was loaded.
    QCOMPARE(open.entry->text(), entryText);
}

// The worker editor's fields can hold more than a check entry takes (a fiscal code field of
// 16 digits opens the VAT check, a card field holds 50 characters): the check judges the whole text.
void TestChecksScreens::screenLongFieldText_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("entryText");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("vat: 16 digits") << "vat"
                                    << "0015956036612345" << kVatLength << true;
    QTest::newRow("cf: 17 characters") << "cf"
                                       << "RSSMRA85T10A562SX" << kCfLength << true;
    // Of these 35 digits, only the first 20, 41111111111111111115, are checked. They form a valid
    // Visa number, so the screen closes although the text is longer than the entry's 30.
    const QString card = QStringLiteral("41111111111111111115999999999999999"); // 35 digits
    QTest::newRow("card: 35 digits") << "card" << card << cardValid(card, "Visa") << false;
    QTest::newRow("iban: groups of four") << "iban"
                                          << "IT60 X054 2811 1010 0000 0123 456" << kIbanLength << true;
}

void TestChecksScreens::screenLongFieldText()
{
    QFETCH(QString, screen);
    QFETCH(QString, entryText);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    // The limit is the row's maxLength. The guard rejects any data row whose text would not exceed
    // it, since such a row would test nothing here.
    const int limit = screenRow(screen).maxLength;
    QVERIFY(entryText.size() > limit);
    ScriptedDialogs dialogs;
    OpenScreen open = openScreen(screen, entryText);
    QVERIFY(QTest::qWaitForWindowActive(open.screen.get()));
    // setEntry loaded the whole text, even though it is longer than the limit.
    QCOMPARE(open.entry->text(), entryText);

    // Typing cannot lengthen the text; shortening brings the limit down with it.
    open.entry->setFocus();
    open.entry->setCursorPosition(int(entryText.size()));
    typeText(open.entry, QStringLiteral("7"));
    QCOMPARE(open.entry->text(), entryText);
    QTest::keyClick(open.entry, Qt::Key_Backspace);
    QCOMPARE(open.entry->text(), entryText.chopped(1));
    // The limit follows the shortened text rather than jumping back. For example, the 16-digit VAT
    // text becomes 15 characters with maxLength 15, not 11.
    QCOMPARE(open.entry->maxLength(), int(entryText.size()) - 1);
    // The full text is reloaded, so the check judges the same text as the row.
    open.screen->setEntry(entryText);

    QTest::mouseClick(open.screen->btnControlla, Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(open.screen->isVisible(), staysOpen);
    QCOMPARE(open.entry->text(), entryText);

    // Once back within the limit, the entry's own limit holds again.
    open.entry->setText(entryText.left(limit - 1));
    // For VAT, setting 10 characters brings maxLength back to 11.
    QCOMPARE(open.entry->maxLength(), limit);
}

void TestChecksScreens::screenChiudi()
{
    QFETCH(QString, screen);
    ScriptedDialogs dialogs;
    OpenScreen open = openScreen(screen, QStringLiteral("00159560366"));
    // Chiudi rejects the dialog without running the check, so no message appears even for a valid
    // number.
    QTest::mouseClick(open.screen->btnChiudi, Qt::LeftButton);
    QVERIFY(!open.screen->isVisible());
    QCOMPARE(open.screen->result(), int(QDialog::Rejected));
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestChecksScreens)
#include "test_checks_screens.moc"

// The screens of the digital signature: the certificate choice, the PIN, the signature settings,
// and the signature of a page from the print screen with a SoftHSM2 token, driven as the user
// drives them.
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/ProgramFolder.h"
#include "journal/SealRegister.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/StampaGiornale.h"
#include "signing/SignatureSettings.h"
#include "signing/ui/ImpostazioniFirma.h"
#include "signing/ui/InserimentoPin.h"
#include "signing/ui/SceltaCertificato.h"

#include "Fixtures.h"
#include "ScreenFixtures.h"
#include "ScriptedDialogs.h"
#include "SoftHsmToken.h"
#include "TestFolder.h"

#include <QDirIterator>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// QVERIFY returns only from this helper, so a null button marks the test failed while the caller
// keeps running. The click is a real left-button press and release, so it reaches the button's
// clicked signal as a user's click would.
void click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Builds a certificate as the token would list it, with no token involved. The DER bytes are just
// the holder's name in UTF-8, which keeps them non-empty and different for each holder used here.
TokenCertificate certificate(const QString &holder, const QString &code, const QDateTime &from, const QDateTime &until)
{
    TokenCertificate c;
    c.holder = holder;
    c.fiscalCode = code;
    c.issuer = QStringLiteral("ArubaPEC S.p.A. NG CA 3");
    c.validFrom = from;
    c.validUntil = until;
    c.der = holder.toUtf8();
    return c;
}

// Taken once, in UTC, when the program starts. The first certificate ends two years after it, so
// that certificate is valid on whatever day the tests run.
const QDateTime kNow = QDateTime::currentDateTimeUtc();

// Row order is relied on. Index 0 is valid now. Index 1 began and ended at fixed moments in the
// past, so it is always expired, and the "expired" row of certificateChoice_data picks it by that
// index.
QList<TokenCertificate> twoCertificates()
{
    return {certificate(QStringLiteral("Mario Rossi"), QStringLiteral("RSSMRA80A01H501U"),
                        QDateTime(QDate(2024, 2, 1), QTime(9, 0), Qt::UTC), kNow.addYears(2)),
            certificate(QStringLiteral("Anna Verdi"), QStringLiteral("VRDNNA70B41F205Z"),
                        QDateTime(QDate(2020, 1, 10), QTime(9, 0), Qt::UTC),
                        QDateTime(QDate(2023, 1, 10), QTime(9, 0), Qt::UTC))};
}

// Field values are keyed by column name. Both pages made by prepareJournal share the same number
// field, so what tells them apart is the date and the note. The signed file's name takes the
// page's position and date, not this number.
Fixtures::Fields page(const QString &date, const QString &note)
{
    return {{"Numero", "7"},
            {"Data", date},
            {"Committente", "Comune di Lucca"},
            {"Oggetto", "Scuola"},
            {"Annotazioni", note}};
}

// Chooses the first certificate as the user does.
ScriptedDialogs::Driver chooseFirst()
{
    // Runs when the next modal screen opens. The cast fails, and the test with it, if a screen
    // other than the certificate choice came up at this point in the queue.
    return [](QDialog *d) {
        auto *screen = qobject_cast<TfrmSceltaCertificato *>(d);
        QVERIFY(screen);
        click(screen->btnAvanti);
    };
}

ScriptedDialogs::Driver typePin(const QString &pin)
{
    // The PIN is captured by value because the driver runs later, inside the modal loop, after
    // typePin has returned.
    return [pin](QDialog *d) {
        auto *screen = qobject_cast<TfrmInserimentoPin *>(d);
        QVERIFY(screen);
        // keyClicks types one character at a time, so the field receives the keystrokes a user
        // would give.
        QTest::keyClicks(screen->txtPin, pin);
        click(screen->btnFirma);
    };
}

// Every file under `folder` whose bytes hold `secret`.
QStringList filesHolding(const QString &folder, const QByteArray &secret)
{
    QStringList out;
    // QDir::Hidden includes dot files and Subdirectories descends into nested folders such as the
    // attachments folder, so no written file is missed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // Each file is read whole and searched as raw bytes.
        if (Fixtures::readFile(f).contains(secret))
            out << f;
    }
    return out;
}

} // namespace

// Drives the signing screens through their static entry points and through the print screen. Modal
// screens are answered by drivers queued on m_dialogs, which also records each message, file
// dialog caption and modal screen. A screen with no driver queued, or one its driver leaves open,
// ends with its cancel.
class TestSigningScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void printScreenSignsTheStoredPage_data();
    void printScreenSignsTheStoredPage();
    void wrongPinIsToldAndAskedAgain();
    void signingStopsWhereTheUserCancels_data();
    void signingStopsWhereTheUserCancels();
    void signingAPageNotSavedAsksToSaveIt();
    void signingAPageChangedOnTheScreenAsksToSaveIt();
    void signingWithoutTheModuleSaysWhereToSetIt();
    void importBringsInASignedPageAndRefusesOthers();
    void printScreenOpensTheSettings();

    void certificateChoiceShowsEachCertificate();
    void certificateChoice_data();
    void certificateChoice();
    void pinIsMaskedAndHandedOver();
    void pinEmptyIsAskedAgain();
    void pinCancelled();
    void settingsScreenStartsFromTheDefaults();
    void settingsScreenSaves();
    void settingsScreenRefuses_data();
    void settingsScreenRefuses();
    void settingsScreenCancelWritesNothing();

private:
    // The journal "Cantiere Nord" of two pages, page 2 shown in the editor, the settings naming
    // the SoftHSM2 module in `format`.
    void prepareJournal(SignatureSettings::Format format = SignatureSettings::Format::Pades);
    QList<SealEntry> signatures() const;

    // One token serves the whole run. Tests that need it start with REQUIRE_TOKEN and are skipped
    // when the token could not be set up.
    std::unique_ptr<SoftHsmToken> m_token;
    // Owned here and also published through the global frmGiornale for the whole run.
    // prepareJournal fills it, and each print screen is built on it.
    TfrmGiornale *m_editor = nullptr;
    // Set by prepareJournal; signatures() finds the register beside it.
    QString m_archive;
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // A fresh empty folder per test, set as XDG_CONFIG_HOME, so saved signature settings land
    // there and no test sees another test's settings.
    std::unique_ptr<QTemporaryDir> m_config;
    // The variable's value before init, put back in cleanup.
    QByteArray m_previousConfig;
};

void TestSigningScreens::initTestCase()
{
    // Built once rather than per test and kept in m_token for every test that signs.
    m_token = std::make_unique<SoftHsmToken>();
    frmGiornale = m_editor = new TfrmGiornale;
}

void TestSigningScreens::cleanupTestCase()
{
    // The editor is deleted before the global is cleared and before the token goes, the reverse of
    // the order in initTestCase.
    delete m_editor;
    frmGiornale = nullptr;
    m_token.reset();
}

void TestSigningScreens::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_config = std::make_unique<QTemporaryDir>();
    // Saved before being replaced so cleanup can restore it.
    m_previousConfig = qgetenv("XDG_CONFIG_HOME");
    // QFile::encodeName gives the path in the local 8-bit encoding the environment expects.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

void TestSigningScreens::cleanup()
{
    // Windows a test left shown are hidden before the folders they may point into are removed. The
    // environment is restored before its temporary folder is deleted.
    QVERIFY(Fixtures::hideAllWindows());
    qputenv("XDG_CONFIG_HOME", m_previousConfig);
    m_config.reset();
    m_dialogs.reset();
    m_folder.reset();
}

void TestSigningScreens::certificateChoiceShowsEachCertificate()
{
    // Built directly, without choose(), so the list can be inspected while no modal loop is
    // running.
    TfrmSceltaCertificato screen(nullptr, twoCertificates());
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Firma digitale: scelta del certificato"));
    QTreeWidget *list = screen.lstCertificati;
    QCOMPARE(list->topLevelItemCount(), 2);
    QStringList header;
    for (int c = 0; c < list->columnCount(); ++c)
        header << list->headerItem()->text(c);
    QCOMPARE(header, QStringList({"Titolare", "Codice fiscale", "Emesso da", "Valido dal", "Valido fino al"}));
    QStringList first;
    for (int c = 0; c < list->columnCount(); ++c)
        first << list->topLevelItem(0)->text(c);
    // The first row's end date is derived from kNow in local time and formatted as
    // day/month/four-digit year, the way the screen writes it, instead of being a fixed string.
    QCOMPARE(first,
             QStringList({"Mario Rossi", "RSSMRA80A01H501U", "ArubaPEC S.p.A. NG CA 3", "01/02/2024",
                          kNow.addYears(2).toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy"))}));
    // The expired certificate's fixed end appears in the fifth column in the same format.
    QCOMPARE(list->topLevelItem(1)->text(4), QStringLiteral("10/01/2023"));
    QCOMPARE(list->currentItem(), list->topLevelItem(0)); // Enter signs with the first one
}

void TestSigningScreens::certificateChoice_data()
{
    QTest::addColumn<int>("row");     // the row chosen; -1: none
    QTest::addColumn<QString>("how"); // "button", "double-click", "cancel"
    QTest::addColumn<int>("chosen");  // what the screen gives
    QTest::addColumn<QString>("warning");
    QTest::newRow("first, button") << 0 << "button" << 0 << QString();
    QTest::newRow("first, double-click") << 0 << "double-click" << 0 << QString();
    QTest::newRow("cancelled") << 0 << "cancel" << -1 << QString();
    // Row 1 is the expired certificate. Choosing it warns and the screen stays open; once the
    // screen is closed with cancel, choose returns -1.
    QTest::newRow("expired") << 1 << "button" << -1
                             << "Il certificato di Anna Verdi è scaduto il 10/01/2023: una firma fatta con esso non è "
                                "valida.\r\n\r\nScegliere un altro certificato.";
    // A row of -1 means no choice: setCurrentItem(nullptr) clears the current item before the
    // button is pressed.
    QTest::newRow("none chosen") << -1 << "button" << -1 << "Scegliere un certificato dall'elenco.";
}

void TestSigningScreens::certificateChoice()
{
    QFETCH(int, row);
    QFETCH(QString, how);
    QFETCH(int, chosen);
    QFETCH(QString, warning);
    // Read inside the driver, right after the action, because once choose returns the screen is
    // gone.
    bool stayedOpen = false;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmSceltaCertificato *>(d);
        QVERIFY(screen);
        // Row -1 gives a null item, which clears the current item.
        QTreeWidgetItem *item = row < 0 ? nullptr : screen->lstCertificati->topLevelItem(row);
        screen->lstCertificati->setCurrentItem(item);
        if (how == QLatin1String("cancel")) {
            click(screen->btnAnnulla);
        } else if (how == QLatin1String("double-click")) {
            // visualItemRect is in viewport coordinates, so both clicks go to the viewport at the
            // item's centre. The single click first makes the item current, as a user's first
            // press would.
            const QRect r = screen->lstCertificati->visualItemRect(item);
            QTest::mouseClick(screen->lstCertificati->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(screen->lstCertificati->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            click(screen->btnAvanti);
        }
        stayedOpen = screen->isVisible();
    });
    // The driver runs inside this call's modal loop. choose returns the row taken, or -1 when the
    // screen ends without a choice.
    QCOMPARE(TfrmSceltaCertificato::choose(nullptr, twoCertificates()), chosen);
    QCOMPARE(m_dialogs->messages(), warning.isEmpty() ? QStringList() : QStringList{warning});
    // The screen stays open exactly when it warned, so a refused choice can be corrected without
    // starting over.
    QCOMPARE(stayedOpen, !warning.isEmpty());
}

void TestSigningScreens::pinIsMaskedAndHandedOver()
{
    QString heading;
    // Starts as Normal so the comparison below fails if the driver never ran.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString left;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmInserimentoPin *>(d);
        QVERIFY(screen);
        heading = screen->findChild<QLabel *>(QStringLiteral("lblTitolare"))->text();
        echo = screen->txtPin->echoMode();
        // Focus goes only to widgets of the active window, so the test waits for activation before
        // checking that the PIN field has it.
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QCOMPARE(QApplication::focusWidget(), screen->txtPin);
        QTest::keyClicks(screen->txtPin, QStringLiteral("12345678"));
        // Return works as the sign button, so the PIN can be entered from the keyboard alone.
        QTest::keyClick(screen->txtPin, Qt::Key_Return);
        // Read after Return, while the screen object still exists. By then the field has been
        // emptied as the PIN was handed over.
        left = screen->txtPin->text();
    });
    QByteArray pin;
    // ask returns true with the typed PIN in the byte array. The tests below show it returns false
    // for an empty PIN or a cancel.
    QVERIFY(TfrmInserimentoPin::ask(nullptr, twoCertificates().first(), &pin));
    QCOMPARE(pin, QByteArray("12345678"));
    QCOMPARE(echo, QLineEdit::Password);
    QCOMPARE(heading, QStringLiteral("Firma di Mario Rossi (RSSMRA80A01H501U)"));
    QVERIFY(left.isEmpty()); // the field lets go of the PIN as it hands it over
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestSigningScreens::pinEmptyIsAskedAgain()
{
    bool stayedOpen = false;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmInserimentoPin *>(d);
        // Signing with nothing typed warns and keeps the screen open. The screen is then closed
        // with cancel, so ask returns false.
        click(screen->btnFirma);
        stayedOpen = screen->isVisible();
    });
    QByteArray pin;
    QVERIFY(!TfrmInserimentoPin::ask(nullptr, twoCertificates().first(), &pin));
    QVERIFY(stayedOpen);
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Inserire il PIN della smart card.")});
}

void TestSigningScreens::pinCancelled()
{
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmInserimentoPin *>(d);
        // Digits are typed first so the check below shows that a cancel hands back nothing, even
        // with a PIN in the field.
        QTest::keyClicks(screen->txtPin, QStringLiteral("1234"));
        click(screen->btnAnnulla);
    });
    QByteArray pin;
    QVERIFY(!TfrmInserimentoPin::ask(nullptr, twoCertificates().first(), &pin));
    QVERIFY(pin.isEmpty());
}

void TestSigningScreens::settingsScreenStartsFromTheDefaults()
{
    // The fresh XDG_CONFIG_HOME holds no saved settings, so the screen shows its defaults: the
    // default module, no time-stamp address, and PAdES.
    TfrmImpostazioniFirma screen(nullptr);
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Impostazioni della firma digitale"));
    QCOMPARE(screen.txtModulo->text(), SignatureSettings::defaultModule());
    QVERIFY(screen.txtMarca->text().isEmpty());
    QVERIFY(screen.optPades->isChecked());
    QVERIFY(!screen.optCades->isChecked());
}

void TestSigningScreens::settingsScreenSaves()
{
    // Answers the file dialog opened by the browse button with this path.
    m_dialogs->fileNames.enqueue(QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"));
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmImpostazioniFirma *>(d);
        click(screen->btnSfoglia);
        // Surrounding spaces are given to show that the address is trimmed when saved.
        screen->txtMarca->setText(QStringLiteral(" http://127.0.0.1:3180/tsa "));
        // Clicked near the left edge at mid-height, not at the default centre. A radio button only
        // takes clicks on its indicator and label, and the centre of a wide button may fall
        // outside them.
        QTest::mouseClick(screen->optCades, Qt::LeftButton, {}, QPoint(8, screen->optCades->height() / 2));
        click(screen->btnSalva);
    });
    TfrmImpostazioniFirma::open(nullptr);
    QVERIFY(m_dialogs->messages().isEmpty());
    // The file dialog's caption, as recorded by m_dialogs.
    QCOMPARE(m_dialogs->texts(QStringLiteral("file")), QStringList{QStringLiteral("Modulo PKCS#11 della smart card")});
    SignatureSettings s;
    QVERIFY(SignatureSettings::load(&s));
    QCOMPARE(s.module, QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"));
    QCOMPARE(s.timeStampUrl, QStringLiteral("http://127.0.0.1:3180/tsa"));
    QCOMPARE(s.format, SignatureSettings::Format::Cades);
    // Shown again as saved; nothing of it in the shared program folder.
    TfrmImpostazioniFirma again(nullptr);
    QCOMPARE(again.txtModulo->text(), s.module);
    QCOMPARE(again.txtMarca->text(), s.timeStampUrl);
    QVERIFY(again.optCades->isChecked());
    QVERIFY(QDir(ProgramFolder::path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestSigningScreens::settingsScreenRefuses_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message");
    // The module must exist as a file; the message quotes the path as it was typed.
    QTest::newRow("missing module")
        << "/nessuna/libreria.so" << QString()
        << "Il modulo PKCS#11 \"/nessuna/libreria.so\" non esiste.\r\n\r\nIndicare la libreria del lettore di smart "
           "card (per le carte CNS e CIE, quella di OpenSC: opensc-pkcs11.so).";
    // A module of only spaces is trimmed before the check, so the message quotes an empty path.
    QTest::newRow("no module") << "  " << QString()
                               << "Il modulo PKCS#11 \"\" non esiste.\r\n\r\nIndicare la libreria del lettore di smart "
                                  "card (per le carte CNS e CIE, quella di OpenSC: opensc-pkcs11.so).";
    QTest::newRow("address without scheme")
        << "/usr/lib/softhsm/libsofthsm2.so"
        << "tsa.example.it"
        << "L'indirizzo del servizio di marca temporale non è valido: deve cominciare con \"http://\" o \"https://\" "
           "(oppure restare vuoto).";
}

void TestSigningScreens::settingsScreenRefuses()
{
    QFETCH(QString, module);
    QFETCH(QString, url);
    QFETCH(QString, message);
    bool stayedOpen = false;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmImpostazioniFirma *>(d);
        screen->txtModulo->setText(module);
        screen->txtMarca->setText(url);
        // After a refusal the screen stays open with its message. Closing it afterwards saves
        // nothing, as the last check shows.
        click(screen->btnSalva);
        stayedOpen = screen->isVisible();
    });
    TfrmImpostazioniFirma::open(nullptr);
    QVERIFY(stayedOpen);
    QCOMPARE(m_dialogs->messages(), QStringList{message});
    QVERIFY(!QFile::exists(SignatureSettings::path()));
}

void TestSigningScreens::settingsScreenCancelWritesNothing()
{
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmImpostazioniFirma *>(d);
        screen->txtModulo->setText(QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"));
        // Cancel discards the module typed in.
        click(screen->btnAnnulla);
    });
    TfrmImpostazioniFirma::open(nullptr);
    QVERIFY(!QFile::exists(SignatureSettings::path()));
}

void TestSigningScreens::prepareJournal(SignatureSettings::Format format)
{
    // The archive lives in the test folder, so the attachments folder and the register are made
    // beside it there.
    m_archive = m_folder->file(QStringLiteral("Cantiere Nord.cnt"));
    QVERIFY(Fixtures::writeArchive(m_archive, Layouts::journal(),
                                   {page("02/03/2026", "Scavi"), page("03/03/2026", "Getto della platea")}));
    m_editor->lblFile->setText(m_archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Nord"));
    // Positions start at 1. Of the two pages written, position 2 is the later one, whose date the
    // signed file's name carries.
    const std::optional<Record> shown = Record::read(m_archive, Layouts::journal(), 2);
    QVERIFY(shown);
    // The editor shows exactly the stored record, so it has no unsaved changes unless a test edits
    // a field.
    m_editor->browse->show(*shown);
    // signingAPageNotSavedAsksToSaveIt clears this label to present a page not yet saved.
    m_editor->lblPosizione->setText(QStringLiteral("2"));
    SignatureSettings settings;
    settings.module = SoftHsmToken::modulePath();
    settings.format = format;
    // Saved into the per-test config folder, with the SoftHSM2 library as the module.
    QVERIFY(settings.save());
}

QList<SealEntry> TestSigningScreens::signatures() const
{
    QList<SealEntry> out;
    // The register may hold other kinds of events. Only entries with the signature event are kept,
    // so the counts in the tests are counts of signatures.
    for (const SealEntry &e : SealRegister::read(SealRegister::pathFor(m_archive)).entries)
        if (e.event == QLatin1String(SealRegister::kSignatureEvent))
            out.append(e);
    return out;
}

// The do/while(0) makes the macro a single statement, so it behaves correctly after an unbraced
// if. QSKIP ends the current test as skipped, with the token's own problem text.
#define REQUIRE_TOKEN()                                                                                                \
    do {                                                                                                               \
        if (!m_token->ok())                                                                                            \
            QSKIP(qPrintable(m_token->problem()));                                                                     \
    } while (0)

void TestSigningScreens::printScreenSignsTheStoredPage_data()
{
    QTest::addColumn<bool>("cades");
    QTest::addColumn<QString>("fileName");
    // PAdES keeps the signature inside the PDF, so the name is unchanged; CAdES wraps the PDF and
    // adds .p7m.
    QTest::newRow("PAdES") << false << "Cantiere Nord - Pag. 2 del 03-03-2026.pdf";
    QTest::newRow("p7m") << true << "Cantiere Nord - Pag. 2 del 03-03-2026.pdf.p7m";
}

void TestSigningScreens::printScreenSignsTheStoredPage()
{
    REQUIRE_TOKEN();
    QFETCH(bool, cades);
    QFETCH(QString, fileName);
    prepareJournal(cades ? SignatureSettings::Format::Cades : SignatureSettings::Format::Pades);
    // Drivers are queued in the order the screens open: certificate choice, then PIN.
    m_dialogs->modalDrivers.enqueue(chooseFirst());
    m_dialogs->modalDrivers.enqueue(typePin(SoftHsmToken::pin()));
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    // The button runs the whole flow, modal screens included, before click returns.
    click(screen.btnFirma);
    // The "modal" texts are the class names of the screens opened, in order.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList({"TfrmSceltaCertificato", "TfrmInserimentoPin"}));
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    QVERIFY2(m_dialogs->lastMessage().startsWith(QStringLiteral(
                 "La pagina n. 2 è stata firmata digitalmente da Mario Rossi (codice fiscale RSSMRA80A01H501U)")),
             qPrintable(m_dialogs->lastMessage()));
    QVERIFY2(m_dialogs->lastMessage().contains(fileName), qPrintable(m_dialogs->lastMessage()));
    // The signed file goes in the attachments folder beside the archive.
    const QString signedFile = m_folder->file(QStringLiteral("Documenti_Allegati/") + fileName);
    QVERIFY(QFile::exists(signedFile));
    const QList<SealEntry> entries = signatures();
    QCOMPARE(entries.size(), 1);
    // The register entry carries the page's position.
    QCOMPARE(entries.first().position, 2);
    QVERIFY(entries.first().details.contains(QStringLiteral("Mario Rossi")));
    QVERIFY(entries.first().details.contains(QStringLiteral("RSSMRA80A01H501U")));
    QVERIFY(screen.isVisible()); // the user may still print the page
    // The PIN is nowhere on disk: not in the register, the settings or the signed file.
    QCOMPARE(filesHolding(m_folder->path(), SoftHsmToken::pin().toUtf8()), QStringList());
    QCOMPARE(filesHolding(m_config->path(), SoftHsmToken::pin().toUtf8()), QStringList());
}

void TestSigningScreens::wrongPinIsToldAndAskedAgain()
{
    REQUIRE_TOKEN();
    prepareJournal();
    m_dialogs->modalDrivers.enqueue(chooseFirst());
    // After the wrong PIN the error is shown and only the PIN screen comes back. The third driver
    // answers it, and no second certificate choice is made.
    m_dialogs->modalDrivers.enqueue(typePin(QStringLiteral("000000")));
    m_dialogs->modalDrivers.enqueue(typePin(SoftHsmToken::pin()));
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")),
             QStringList({"TfrmSceltaCertificato", "TfrmInserimentoPin", "TfrmInserimentoPin"}));
    // SoftHSM2 tells that tries were wasted.
    QCOMPARE(m_dialogs->texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Il PIN non è corretto.\r\n\r\nAttenzione: restano pochi tentativi prima che "
                                        "il PIN si blocchi.\r\n\r\nRisposta della smart card: CKR_PIN_INCORRECT.")});
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    // The failed try leaves no entry; only the successful signature is recorded.
    QCOMPARE(signatures().size(), 1);
}

void TestSigningScreens::signingStopsWhereTheUserCancels_data()
{
    QTest::addColumn<bool>("atCertificate");
    QTest::newRow("certificate choice") << true;
    QTest::newRow("PIN") << false;
}

void TestSigningScreens::signingStopsWhereTheUserCancels()
{
    REQUIRE_TOKEN();
    QFETCH(bool, atCertificate);
    prepareJournal();
    // With no driver queued, the first screen is the one cancelled. Otherwise the certificate is
    // chosen and the PIN screen is cancelled.
    if (!atCertificate)
        m_dialogs->modalDrivers.enqueue(chooseFirst());
    // The next screen is left with its cancel (the seam closes it).
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    // Counts the screens opened: one or two.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")).size(), atCertificate ? 1 : 2);
    QVERIFY(m_dialogs->messages().isEmpty());
    // Nothing is written: the attachments folder is not even created, and the register has no
    // signature.
    QVERIFY(!QDir(m_folder->file(QStringLiteral("Documenti_Allegati"))).exists());
    QVERIFY(signatures().isEmpty());
}

void TestSigningScreens::signingAPageNotSavedAsksToSaveIt()
{
    prepareJournal();
    // Without a position the page counts as not yet saved. The warning comes before any modal
    // screen, so this test does not need the token.
    m_editor->lblPosizione->clear();
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("La pagina non è ancora salvata: salvarla prima di firmarla.")});
    QVERIFY(m_dialogs->texts(QStringLiteral("modal")).isEmpty());
}

// The signature covers the page as stored: a page changed on the screen and not saved is not
// signed, whatever the user believes.
void TestSigningScreens::signingAPageChangedOnTheScreenAsksToSaveIt()
{
    prepareJournal();
    // Editing a field after the record was shown makes the screen differ from the stored page.
    m_editor->txtMeteo->setText(QStringLiteral("Pioggia"));
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("La pagina mostrata ha modifiche non salvate: salvarla "
                                        "prima di firmarla (si firma la pagina come è salvata).")});
    QVERIFY(m_dialogs->texts(QStringLiteral("modal")).isEmpty());
}

void TestSigningScreens::signingWithoutTheModuleSaysWhereToSetIt()
{
    prepareJournal();
    SignatureSettings settings;
    // A module path in the test folder where no file is ever created. It overwrites the settings
    // prepareJournal saved.
    settings.module = m_folder->file(QStringLiteral("assente.so"));
    QVERIFY(settings.save());
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("error"));
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Il modulo PKCS#11 \"%1\" non esiste.\r\n\r\nControllare le impostazioni della firma "
                            "digitale.\r\n\r\nIl modulo della smart card si sceglie con \"Impostazioni della "
                            "firma...\".")
                 .arg(settings.module));
    // The check stops the flow before any modal screen opens, so this test runs without the token.
    QVERIFY(m_dialogs->texts(QStringLiteral("modal")).isEmpty());
}

// A page signed here, taken elsewhere and brought back is recorded again; the same file with one
// byte changed, or a file that is no page, is refused and nothing is recorded.
void TestSigningScreens::importBringsInASignedPageAndRefusesOthers()
{
    REQUIRE_TOKEN();
    // The default format is PAdES, so the signed file keeps the .pdf name read below.
    prepareJournal();
    m_dialogs->modalDrivers.enqueue(chooseFirst());
    m_dialogs->modalDrivers.enqueue(typePin(SoftHsmToken::pin()));
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    QCOMPARE(signatures().size(), 1);
    const QByteArray signedPage = Fixtures::readFile(
        m_folder->file(QStringLiteral("Documenti_Allegati/Cantiere Nord - Pag. 2 del 03-03-2026.pdf")));
    QVERIFY(!signedPage.isEmpty());
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("firmata.pdf"));
    QByteArray tampered = signedPage;
    // XOR with 0x20 flips one bit of the byte a quarter of the way in, so the file differs by a
    // single byte.
    tampered[tampered.size() / 4] = char(tampered.at(tampered.size() / 4) ^ 0x20); // inside the signed bytes
    const QString broken = elsewhere.filePath(QStringLiteral("alterata.pdf"));
    const QString other = elsewhere.filePath(QStringLiteral("altro.pdf"));
    // Three candidates, in a folder apart from the archive's: the intact copy, the altered copy,
    // and a bare PDF with no signature.
    for (const auto &[path, bytes] : {std::pair{copy, signedPage}, std::pair{broken, tampered},
                                      std::pair{other, QByteArray("%PDF-1.4\n%%EOF\n")}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Cleared so the checks below see only what the imports produce.
    m_dialogs->clear();
    // Each import opens a file dialog, and the queued name answers it.
    m_dialogs->fileNames.enqueue(broken);
    click(screen.btnImportaFirmata);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QVERIFY2(m_dialogs->lastMessage().contains(QStringLiteral("non è integra")), qPrintable(m_dialogs->lastMessage()));
    m_dialogs->fileNames.enqueue(other);
    click(screen.btnImportaFirmata);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    // Neither refused file adds a register entry.
    QCOMPARE(signatures().size(), 1);
    m_dialogs->fileNames.enqueue(copy);
    click(screen.btnImportaFirmata);
    // Three file dialogs so far, one per import, each recorded with its caption.
    QCOMPARE(m_dialogs->texts(QStringLiteral("file")).size(), 3);
    QCOMPARE(m_dialogs->texts(QStringLiteral("file")).first(), QStringLiteral("Importa pagina firmata"));
    QVERIFY2(m_dialogs->lastMessage().startsWith(QStringLiteral(
                 "La pagina n. 2 firmata da Mario Rossi (codice fiscale RSSMRA80A01H501U) è stata importata")),
             qPrintable(m_dialogs->lastMessage()));
    // The intact copy is recorded as a second signature of the same page.
    QCOMPARE(signatures().size(), 2);
    // Cancelling the file choice does nothing.
    m_dialogs->clear();
    // No name is queued, so the file dialog returns without a choice.
    click(screen.btnImportaFirmata);
    QVERIFY(m_dialogs->messages().isEmpty());
    QCOMPARE(signatures().size(), 2);
}

void TestSigningScreens::printScreenOpensTheSettings()
{
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    QCOMPARE(screen.btnImpostazioniFirma->text(), QStringLiteral("Impostazioni della firma..."));
    // No driver is queued, so the settings screen is closed with its cancel.
    click(screen.btnImpostazioniFirma);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmImpostazioniFirma")});
    QVERIFY(!QFile::exists(SignatureSettings::path())); // closed without saving
}

QTEST_MAIN(TestSigningScreens)
#include "test_signing_screens.moc"

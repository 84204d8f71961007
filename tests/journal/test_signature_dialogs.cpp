// The dialogs of the digital signature, driven as the user drives them: the choice of the
// certificate, the PIN and the signature settings.
#include "foundation/ProgramFolder.h"
#include "foundation/ui/PictureButton.h"
#include "signing/SignatureSettings.h"
#include "signing/ui/ImpostazioniFirma.h"
#include "signing/ui/InserimentoPin.h"
#include "signing/ui/SceltaCertificato.h"

#include "ConfigHome.h"
#include "ScreenFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFolder.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using Fixtures::click;

namespace {

// Builds a token certificate with a fixed issuer and uses the holder's UTF-8 bytes as its der, so
// certificates with different holders also differ in their der bytes.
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

// The clock is read once, in UTC, so the validity dates built from it and the dates the tests
// expect on screen come from the same instant.
const QDateTime kNow = QDateTime::currentDateTimeUtc();

// The first certificate runs from a fixed start until two years after kNow, so it stays valid
// whenever the tests run; the second ended on 10 January 2023 and is always expired.
QList<TokenCertificate> twoCertificates()
{
    return {certificate(QStringLiteral("Mario Rossi"), QStringLiteral("RSSMRA80A01H501U"),
                        QDateTime(QDate(2024, 2, 1), QTime(9, 0), Qt::UTC), kNow.addYears(2)),
            certificate(QStringLiteral("Anna Verdi"), QStringLiteral("VRDNNA70B41F205Z"),
                        QDateTime(QDate(2020, 1, 10), QTime(9, 0), Qt::UTC),
                        QDateTime(QDate(2023, 1, 10), QTime(9, 0), Qt::UTC))};
}

} // namespace

// Each private slot drives one of the three signature screens; the fields hold the fixtures that
// init creates and cleanup tears down.
class TestSignatureDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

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
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ConfigHome> m_config;
};

// Qt Test calls init before each test function, so every test starts with a fresh folder, a fresh
// set of scripted dialogs and a fresh configuration home.
void TestSignatureDialogs::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_config = std::make_unique<ConfigHome>();
}

// The QVERIFY makes a test fail if a window is left showing, and the fixtures are then released in
// the reverse order of their creation.
void TestSignatureDialogs::cleanup()
{
    QVERIFY(Fixtures::hideAllWindows());
    m_config.reset();
    m_dialogs.reset();
    m_folder.reset();
}

void TestSignatureDialogs::certificateChoiceShowsEachCertificate()
{
    // The screen is built directly rather than through choose, so its list can be read without
    // running it modally.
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
    // The start 2024-02-01 09:00 UTC shows as 01/02/2024; the end is derived from kNow converted
    // to local time and formatted dd/MM/yyyy, as the screen is expected to do.
    QCOMPARE(first,
             QStringList({"Mario Rossi", "RSSMRA80A01H501U", "ArubaPEC S.p.A. NG CA 3", "01/02/2024",
                          kNow.addYears(2).toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy"))}));
    // The fifth column of the second row shows when that certificate expired.
    QCOMPARE(list->topLevelItem(1)->text(4), QStringLiteral("10/01/2023"));
    // With no choice made, the first row is already current.
    QCOMPARE(list->currentItem(), list->topLevelItem(0)); // Enter signs with the first one
}

void TestSignatureDialogs::certificateChoice_data()
{
    // A row of -1 is handled by setting a null current item, so no certificate is selected when
    // the button is pressed.
    QTest::addColumn<int>("row");     // the row chosen; -1: none
    QTest::addColumn<QString>("how"); // "button", "double-click", "cancel"
    QTest::addColumn<int>("chosen");  // what the screen gives
    QTest::addColumn<QString>("warning");
    QTest::newRow("first, button") << 0 << "button" << 0 << QString();
    QTest::newRow("first, double-click") << 0 << "double-click" << 0 << QString();
    // Cancelling gives -1 even though row 0 is selected, and it shows no warning.
    QTest::newRow("cancelled") << 0 << "cancel" << -1 << QString();
    // Choosing the expired second certificate gives -1 with a warning, and the screen stays open
    // so another certificate can be chosen.
    QTest::newRow("expired") << 1 << "button" << -1
                             << "Il certificato di Anna Verdi è scaduto il 10/01/2023: una firma fatta con esso non è "
                                "valida.\r\n\r\nScegliere un altro certificato.";
    QTest::newRow("none chosen") << -1 << "button" << -1 << "Scegliere un certificato dall'elenco.";
}

void TestSignatureDialogs::certificateChoice()
{
    QFETCH(int, row);
    QFETCH(QString, how);
    QFETCH(int, chosen);
    QFETCH(QString, warning);
    bool stayedOpen = false;
    // The driver captures by reference and records, right after the action, whether the screen is
    // still visible; the test expects it to stay open exactly when a warning is expected.
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmSceltaCertificato *>(d);
        QVERIFY(screen);
        QTreeWidgetItem *item = row < 0 ? nullptr : screen->lstCertificati->topLevelItem(row);
        screen->lstCertificati->setCurrentItem(item);
        if (how == QLatin1String("cancel")) {
            click(screen->btnAnnulla);
        } else if (how == QLatin1String("double-click")) {
            const QRect r = screen->lstCertificati->visualItemRect(item);
            // A single click comes before the double-click, both at the centre of the item's
            // rectangle, in the order in which a real mouse delivers them.
            QTest::mouseClick(screen->lstCertificati->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(screen->lstCertificati->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            click(screen->btnAvanti);
        }
        stayedOpen = screen->isVisible();
    });
    // choose returns the index of the accepted certificate, or -1 when nothing is accepted.
    QCOMPARE(TfrmSceltaCertificato::choose(nullptr, twoCertificates()), chosen);
    // An empty warning in the data means that no message box may appear at all.
    QCOMPARE(m_dialogs->messages(), warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(stayedOpen, !warning.isEmpty());
}

void TestSignatureDialogs::pinIsMaskedAndHandedOver()
{
    QString heading;
    // The echo mode starts as Normal, so the check for Password below passes only if the driver
    // actually read a masked field.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString left;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmInserimentoPin *>(d);
        QVERIFY(screen);
        heading = screen->findChild<QLabel *>(QStringLiteral("lblTitolare"))->text();
        echo = screen->txtPin->echoMode();
        // Focus is checked only after the window becomes active, because the application's focus
        // widget belongs to the active window.
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QCOMPARE(QApplication::focusWidget(), screen->txtPin);
        QTest::keyClicks(screen->txtPin, QStringLiteral("12345678"));
        QTest::keyClick(screen->txtPin, Qt::Key_Return);
        // The field is read after Return has submitted the PIN, to check that it no longer holds
        // it.
        left = screen->txtPin->text();
    });
    QByteArray pin;
    // ask returns true and fills the byte array only when the PIN is submitted.
    QVERIFY(TfrmInserimentoPin::ask(nullptr, twoCertificates().first(), &pin));
    QCOMPARE(pin, QByteArray("12345678"));
    QCOMPARE(echo, QLineEdit::Password);
    QCOMPARE(heading, QStringLiteral("Firma di Mario Rossi (RSSMRA80A01H501U)"));
    QVERIFY(left.isEmpty()); // the field lets go of the PIN as it hands it over
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestSignatureDialogs::pinEmptyIsAskedAgain()
{
    bool stayedOpen = false;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmInserimentoPin *>(d);
        // The signing button is pressed with the field still empty.
        click(screen->btnFirma);
        stayedOpen = screen->isVisible();
    });
    QByteArray pin;
    // ask still ends with false, while the driver saw the screen stay open with a request for the
    // PIN.
    QVERIFY(!TfrmInserimentoPin::ask(nullptr, twoCertificates().first(), &pin));
    QVERIFY(stayedOpen);
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Inserire il PIN della smart card.")});
}

void TestSignatureDialogs::pinCancelled()
{
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmInserimentoPin *>(d);
        QTest::keyClicks(screen->txtPin, QStringLiteral("1234"));
        click(screen->btnAnnulla);
    });
    QByteArray pin;
    QVERIFY(!TfrmInserimentoPin::ask(nullptr, twoCertificates().first(), &pin));
    // The typed "1234" never reaches the caller when the screen is cancelled.
    QVERIFY(pin.isEmpty());
}

void TestSignatureDialogs::settingsScreenStartsFromTheDefaults()
{
    // Built without any saved settings, the screen shows the default module, an empty time-stamp
    // address and the PAdES option.
    TfrmImpostazioniFirma screen(nullptr);
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Impostazioni della firma digitale"));
    QCOMPARE(screen.txtModulo->text(), SignatureSettings::defaultModule());
    QVERIFY(screen.txtMarca->text().isEmpty());
    QVERIFY(screen.optPades->isChecked());
    QVERIFY(!screen.optCades->isChecked());
}

void TestSignatureDialogs::settingsScreenSaves()
{
    // The queued file name answers the file dialog that the browse button opens.
    m_dialogs->fileNames.enqueue(QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"));
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmImpostazioniFirma *>(d);
        click(screen->btnSfoglia);
        // The spaces around the address are trimmed on saving, as the comparison with timeStampUrl
        // below shows.
        screen->txtMarca->setText(QStringLiteral(" http://127.0.0.1:3180/tsa "));
        // The click lands 8 pixels in from the left at mid-height, where the radio indicator sits,
        // so the selection goes through the mouse rather than setChecked.
        QTest::mouseClick(screen->optCades, Qt::LeftButton, {}, QPoint(8, screen->optCades->height() / 2));
        click(screen->btnSalva);
    });
    TfrmImpostazioniFirma::open(nullptr);
    QVERIFY(m_dialogs->messages().isEmpty());
    // texts("file") gives the titles of the file dialogs that were shown.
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
    // The saved settings live under the configuration home, so the program folder must hold no
    // entries at all.
    QVERIFY(QDir(ProgramFolder::path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestSignatureDialogs::settingsScreenRefuses_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing module")
        << "/nessuna/libreria.so" << QString()
        << "Il modulo PKCS#11 \"/nessuna/libreria.so\" non esiste.\r\n\r\nIndicare la libreria del lettore di smart "
           "card (per le carte CNS e CIE, quella di OpenSC: opensc-pkcs11.so).";
    // A module of blanks is trimmed to nothing, so the message quotes an empty name.
    QTest::newRow("no module") << "  " << QString()
                               << "Il modulo PKCS#11 \"\" non esiste.\r\n\r\nIndicare la libreria del lettore di smart "
                                  "card (per le carte CNS e CIE, quella di OpenSC: opensc-pkcs11.so).";
    QTest::newRow("address without scheme")
        << "/usr/lib/softhsm/libsofthsm2.so"
        << "tsa.example.it"
        << "L'indirizzo del servizio di marca temporale non è valido: deve cominciare con \"http://\" o \"https://\" "
           "(oppure restare vuoto).";
}

// For each refused input the screen stays open, exactly one message is shown and no settings file
// is written.
void TestSignatureDialogs::settingsScreenRefuses()
{
    QFETCH(QString, module);
    QFETCH(QString, url);
    QFETCH(QString, message);
    bool stayedOpen = false;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmImpostazioniFirma *>(d);
        screen->txtModulo->setText(module);
        screen->txtMarca->setText(url);
        click(screen->btnSalva);
        stayedOpen = screen->isVisible();
    });
    TfrmImpostazioniFirma::open(nullptr);
    QVERIFY(stayedOpen);
    QCOMPARE(m_dialogs->messages(), QStringList{message});
    QVERIFY(!QFile::exists(SignatureSettings::path()));
}

// Even after a valid module is typed, cancelling must leave no settings file behind.
void TestSignatureDialogs::settingsScreenCancelWritesNothing()
{
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmImpostazioniFirma *>(d);
        screen->txtModulo->setText(QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"));
        click(screen->btnAnnulla);
    });
    TfrmImpostazioniFirma::open(nullptr);
    QVERIFY(!QFile::exists(SignatureSettings::path()));
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSignatureDialogs)
#include "test_signature_dialogs.moc"

// Signing a journal page from the print screen with a SoftHSM2 token, driven as the user drives
// it: the signed file and its record, a wrong PIN, cancelling, pages not saved, a missing module,
// and importing a page signed elsewhere.
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/ui/PictureButton.h"
#include "journal/SealRegister.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/StampaGiornale.h"
#include "signing/SignatureSettings.h"
#include "signing/ui/InserimentoPin.h"
#include "signing/ui/SceltaCertificato.h"

#include "ConfigHome.h"
#include "Fixtures.h"
#include "ScreenFixtures.h"
#include "ScriptedDialogs.h"
#include "SoftHsmToken.h"
#include "TestFolder.h"

#include <QDirIterator>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Fixtures::click;

namespace {

// Field values for one journal page, where only the date and the note change between the two
// pages; the number is the same on both.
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
    // The driver receives whichever modal dialog the seam opens next; the QVERIFY fails the test
    // if that dialog is not the certificate choice.
    return [](QDialog *d) {
        auto *screen = qobject_cast<TfrmSceltaCertificato *>(d);
        QVERIFY(screen);
        click(screen->btnAvanti);
    };
}

ScriptedDialogs::Driver typePin(const QString &pin)
{
    // pin is captured by value because the driver runs later, when the PIN dialog actually opens,
    // after typePin has returned.
    return [pin](QDialog *d) {
        auto *screen = qobject_cast<TfrmInserimentoPin *>(d);
        QVERIFY(screen);
        QTest::keyClicks(screen->txtPin, pin);
        click(screen->btnFirma);
    };
}

// Every file under `folder` whose bytes hold `secret`.
QStringList filesHolding(const QString &folder, const QByteArray &secret)
{
    QStringList out;
    // Hidden makes dot files count too and Subdirectories makes the walk recursive, so a secret in
    // any nested or hidden file is still found.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // Each file is read whole and searched as raw bytes, so the match does not depend on the
        // file being text.
        if (Fixtures::readFile(f).contains(secret))
            out << f;
    }
    return out;
}

} // namespace

// The SoftHSM2 token and the editor live for the whole test case, while the folder, the dialog
// seam and the config home are made fresh for each test.
class TestPrintScreenSigning : public QObject {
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

private:
    // The journal "Cantiere Nord" of two pages, page 2 shown in the editor, the settings naming
    // the SoftHSM2 module in `format`.
    void prepareJournal(SignatureSettings::Format format = SignatureSettings::Format::Pades);
    // Only the entries of the register whose event is a signature, so the seals written by
    // printing are left out of the count.
    QList<SealEntry> signatures() const;

    std::unique_ptr<SoftHsmToken> m_token;
    TfrmGiornale *m_editor = nullptr;
    QString m_archive;
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ConfigHome> m_config;
};

void TestPrintScreenSigning::initTestCase()
{
    m_token = std::make_unique<SoftHsmToken>();
    // The editor is also stored in the global frmGiornale, which is how the print screen, built
    // with this editor, can find it.
    frmGiornale = m_editor = new TfrmGiornale;
}

void TestPrintScreenSigning::cleanupTestCase()
{
    // The editor is deleted before the global is cleared and the token is released, the reverse of
    // the order they were made in.
    delete m_editor;
    frmGiornale = nullptr;
    m_token.reset();
}

void TestPrintScreenSigning::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // ConfigHome gives each test its own settings location, so settings saved in one test cannot
    // leak into the next.
    m_config = std::make_unique<ConfigHome>();
}

void TestPrintScreenSigning::cleanup()
{
    // Windows are hidden before the seam and the folders go, so no screen is left open over files
    // that are about to be removed.
    QVERIFY(Fixtures::hideAllWindows());
    m_config.reset();
    m_dialogs.reset();
    // The members are reset in the reverse order of init.
    m_folder.reset();
}

void TestPrintScreenSigning::prepareJournal(SignatureSettings::Format format)
{
    m_archive = m_folder->file(QStringLiteral("Cantiere Nord.cnt"));
    QVERIFY(Fixtures::writeArchive(m_archive, Layouts::journal(),
                                   {page("02/03/2026", "Scavi"), page("03/03/2026", "Getto della platea")}));
    m_editor->lblFile->setText(m_archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Nord"));
    // Page 2 is read back from the archive as stored, so the editor starts showing exactly the
    // saved record.
    const std::optional<Record> shown = Record::read(m_archive, Layouts::journal(), 2);
    QVERIFY(shown);
    m_editor->browse->show(*shown);
    // The position label tells the print screen which stored page is shown; a test clears it to
    // stand for a page that was never saved.
    m_editor->lblPosizione->setText(QStringLiteral("2"));
    SignatureSettings settings;
    settings.module = SoftHsmToken::modulePath();
    settings.format = format;
    // Settings are saved into this test's config home; the module path points at the SoftHSM2
    // library.
    QVERIFY(settings.save());
}

QList<SealEntry> TestPrintScreenSigning::signatures() const
{
    QList<SealEntry> out;
    for (const SealEntry &e : SealRegister::read(SealRegister::pathFor(m_archive)).entries)
        if (e.event == QLatin1String(SealRegister::kSignatureEvent))
            out.append(e);
    return out;
}

// The do-while(0) wrapper lets the macro be used as a single statement followed by a semicolon;
// when the token could not be set up, the test is skipped with the token's own explanation.
#define REQUIRE_TOKEN()                                                                                                \
    do {                                                                                                               \
        if (!m_token->ok())                                                                                            \
            QSKIP(qPrintable(m_token->problem()));                                                                     \
    } while (0)

void TestPrintScreenSigning::printScreenSignsTheStoredPage_data()
{
    QTest::addColumn<bool>("cades");
    QTest::addColumn<QString>("fileName");
    // PAdES keeps the .pdf name and CAdES adds .p7m; in both names the page date 03/03/2026
    // appears with dashes.
    QTest::newRow("PAdES") << false << "Cantiere Nord - Pag. 2 del 03-03-2026.pdf";
    QTest::newRow("p7m") << true << "Cantiere Nord - Pag. 2 del 03-03-2026.pdf.p7m";
}

void TestPrintScreenSigning::printScreenSignsTheStoredPage()
{
    REQUIRE_TOKEN();
    QFETCH(bool, cades);
    QFETCH(QString, fileName);
    prepareJournal(cades ? SignatureSettings::Format::Cades : SignatureSettings::Format::Pades);
    // Drivers are taken from the queue in the order the modal dialogs open: first the certificate
    // choice, then the PIN.
    m_dialogs->modalDrivers.enqueue(chooseFirst());
    m_dialogs->modalDrivers.enqueue(typePin(SoftHsmToken::pin()));
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    // The "modal" texts record the class name of each modal dialog that opened, in order.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList({"TfrmSceltaCertificato", "TfrmInserimentoPin"}));
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    QVERIFY2(m_dialogs->lastMessage().startsWith(QStringLiteral(
                 "La pagina n. 2 è stata firmata digitalmente da Mario Rossi (codice fiscale RSSMRA80A01H501U)")),
             qPrintable(m_dialogs->lastMessage()));
    QVERIFY2(m_dialogs->lastMessage().contains(fileName), qPrintable(m_dialogs->lastMessage()));
    const QString signedFile = m_folder->file(QStringLiteral("Documenti_Allegati/") + fileName);
    QVERIFY(QFile::exists(signedFile));
    const QList<SealEntry> entries = signatures();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().position, 2);
    QVERIFY(entries.first().details.contains(QStringLiteral("Mario Rossi")));
    QVERIFY(entries.first().details.contains(QStringLiteral("RSSMRA80A01H501U")));
    // A successful signature leaves the print screen open.
    QVERIFY(screen.isVisible()); // the user may still print the page
    // The PIN is nowhere on disk: not in the register, the settings or the signed file.
    QCOMPARE(filesHolding(m_folder->path(), SoftHsmToken::pin().toUtf8()), QStringList());
    QCOMPARE(filesHolding(m_config->path(), SoftHsmToken::pin().toUtf8()), QStringList());
}

void TestPrintScreenSigning::wrongPinIsToldAndAskedAgain()
{
    REQUIRE_TOKEN();
    prepareJournal();
    m_dialogs->modalDrivers.enqueue(chooseFirst());
    // The first PIN dialog gets a wrong PIN and the second gets the token's real one, so signing
    // should succeed on the second try.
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
    // The failed try records nothing, so only the successful signature is in the register.
    QCOMPARE(signatures().size(), 1);
}

void TestPrintScreenSigning::signingStopsWhereTheUserCancels_data()
{
    QTest::addColumn<bool>("atCertificate");
    QTest::newRow("certificate choice") << true;
    QTest::newRow("PIN") << false;
}

void TestPrintScreenSigning::signingStopsWhereTheUserCancels()
{
    REQUIRE_TOKEN();
    QFETCH(bool, atCertificate);
    prepareJournal();
    // When cancelling at the certificate choice no driver is queued at all; cancelling at the PIN
    // needs a certificate chosen first.
    if (!atCertificate)
        m_dialogs->modalDrivers.enqueue(chooseFirst());
    // The next screen is left with its cancel (the seam closes it).
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    // One modal dialog opens when cancelling at the certificate choice and two when cancelling at
    // the PIN.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")).size(), atCertificate ? 1 : 2);
    QVERIFY(m_dialogs->messages().isEmpty());
    // The attachments folder is never created, so cancelling writes no file at all.
    QVERIFY(!QDir(m_folder->file(QStringLiteral("Documenti_Allegati"))).exists());
    QVERIFY(signatures().isEmpty());
}

void TestPrintScreenSigning::signingAPageNotSavedAsksToSaveIt()
{
    prepareJournal();
    // With the position cleared, the screen treats the shown page as one not saved yet.
    m_editor->lblPosizione->clear();
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("La pagina non è ancora salvata: salvarla prima di firmarla.")});
    // The refusal comes before any certificate or PIN dialog opens.
    QVERIFY(m_dialogs->texts(QStringLiteral("modal")).isEmpty());
}

// The signature covers the page as stored: a page changed on the screen and not saved is not
// signed, whatever the user believes.
void TestPrintScreenSigning::signingAPageChangedOnTheScreenAsksToSaveIt()
{
    prepareJournal();
    // Editing a field of the shown page makes it differ from the stored record, which is the case
    // this test covers.
    m_editor->txtMeteo->setText(QStringLiteral("Pioggia"));
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnFirma);
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("La pagina mostrata ha modifiche non salvate: salvarla "
                                        "prima di firmarla (si firma la pagina come è salvata).")});
    QVERIFY(m_dialogs->texts(QStringLiteral("modal")).isEmpty());
}

void TestPrintScreenSigning::signingWithoutTheModuleSaysWhereToSetIt()
{
    prepareJournal();
    SignatureSettings settings;
    // The module path names a file that does not exist in the test folder; saving it replaces the
    // SoftHSM2 path written by prepareJournal.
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
    // The module is checked before any dialog opens, so the user is told where to set it without
    // being asked for a certificate.
    QVERIFY(m_dialogs->texts(QStringLiteral("modal")).isEmpty());
}

// A page signed here, taken elsewhere and brought back is recorded again; the same file with one
// byte changed, or a file that is no page, is refused and nothing is recorded.
void TestPrintScreenSigning::importBringsInASignedPageAndRefusesOthers()
{
    REQUIRE_TOKEN();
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
    // The byte at a quarter of the file gets bit 0x20 flipped, changing one byte while the file
    // stays the same size.
    tampered[tampered.size() / 4] = char(tampered.at(tampered.size() / 4) ^ 0x20); // inside the signed bytes
    const QString broken = elsewhere.filePath(QStringLiteral("alterata.pdf"));
    const QString other = elsewhere.filePath(QStringLiteral("altro.pdf"));
    // The three files are a true copy, the altered copy and a minimal PDF that holds no signed
    // page; each QFile closes when its loop pass ends.
    for (const auto &[path, bytes] : {std::pair{copy, signedPage}, std::pair{broken, tampered},
                                      std::pair{other, QByteArray("%PDF-1.4\n%%EOF\n")}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The log of earlier dialogs is cleared so the counts below cover the imports only.
    m_dialogs->clear();
    // Each queued name answers the next file dialog, in the order the imports are clicked.
    m_dialogs->fileNames.enqueue(broken);
    click(screen.btnImportaFirmata);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QVERIFY2(m_dialogs->lastMessage().contains(QStringLiteral("non è integra")), qPrintable(m_dialogs->lastMessage()));
    m_dialogs->fileNames.enqueue(other);
    click(screen.btnImportaFirmata);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    // Neither refused file added an entry.
    QCOMPARE(signatures().size(), 1);
    m_dialogs->fileNames.enqueue(copy);
    click(screen.btnImportaFirmata);
    // One file dialog opened for each of the three imports.
    QCOMPARE(m_dialogs->texts(QStringLiteral("file")).size(), 3);
    QCOMPARE(m_dialogs->texts(QStringLiteral("file")).first(), QStringLiteral("Importa pagina firmata"));
    QVERIFY2(m_dialogs->lastMessage().startsWith(QStringLiteral(
                 "La pagina n. 2 firmata da Mario Rossi (codice fiscale RSSMRA80A01H501U) è stata importata")),
             qPrintable(m_dialogs->lastMessage()));
    // Importing the true copy adds a second signature entry for the same page.
    QCOMPARE(signatures().size(), 2);
    // Cancelling the file choice does nothing.
    m_dialogs->clear();
    click(screen.btnImportaFirmata);
    QVERIFY(m_dialogs->messages().isEmpty());
    QCOMPARE(signatures().size(), 2);
}

void TestPrintScreenSigning::printScreenOpensTheSettings()
{
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    QCOMPARE(screen.btnImpostazioniFirma->text(), QStringLiteral("Impostazioni della firma..."));
    click(screen.btnImpostazioniFirma);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmImpostazioniFirma")});
    // This test never called prepareJournal, so the settings file appears only if the settings
    // dialog saves it, and it did not.
    QVERIFY(!QFile::exists(SignatureSettings::path())); // closed without saving
}

QTEST_MAIN(TestPrintScreenSigning)
#include "test_print_screen_signing.moc"

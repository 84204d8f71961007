/*
 * Exercises signing through a PKCS#11 smart card, using a SoftHSM2 token that the test builds. It
 * opens the module, lists the certificates on the token, logs in with wrong and right PINs and
 * signs with the key obtained. Other tests cover the mapping of PKCS#11 login answers and token
 * flags to user messages, and the loading, saving and validation of signature settings.
 * initTestCase builds the shared token once and REQUIRE_TOKEN skips tests when it is not usable.
 * Tests that change a token's state build a further SoftHsmToken before opening the module.
 */
#include "ConfigHome.h"
#include "SoftHsmToken.h"
#include "TestFolder.h"
#include "signing/CertificateNames.h"
#include "signing/PinFailure.h"
#include "signing/SignatureSettings.h"
#include "signing/SigningToken.h"

#include <QtTest>

#include <openssl/cms.h>
#include <openssl/pem.h>

#include <memory>

#include <p11-kit/pkcs11.h>

// The smart card as the signing reaches it, on a SoftHSM2 token made by the test.
class TestSigning : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void listsTheHolderCertificate();
    void listsEverySignersCertificate();
    void wrongPinIsRefusedAndWiped();
    void wrongPinTellsTheTriesLeft();
    void rightPinGivesAKeyThatSigns();
    void missingModuleIsRefused_data();
    void missingModuleIsRefused();
    void pinFailureMessage_data();
    void pinFailureMessage();

    void settingsDefaultToOpenScWithoutTimeStamp();
    void settingsKeptInTheUsersConfiguration_data();
    void settingsKeptInTheUsersConfiguration();
    void settingsIgnoreABadTimeStampAddress();
    void timeStampAddress_data();
    void timeStampAddress();

private:
    // Made in initTestCase and released in cleanupTestCase. Tests that do not change the token
    // read it.
    std::unique_ptr<SoftHsmToken> m_token;
};

void TestSigning::initTestCase() { m_token = std::make_unique<SoftHsmToken>(); }
void TestSigning::cleanupTestCase() { m_token.reset(); }

// The do/while(0) wrapper makes the macro a single statement. A token that could not be built
// skips the test, with the reason, instead of failing it.
#define REQUIRE_TOKEN()                                                                                                \
    do {                                                                                                               \
        if (!m_token->ok())                                                                                            \
            QSKIP(qPrintable(m_token->problem()));                                                                     \
    } while (0)

void TestSigning::listsTheHolderCertificate()
{
    REQUIRE_TOKEN();
    QString error;
    std::unique_ptr<SigningToken> token = SigningToken::open(SoftHsmToken::modulePath(), &error);
    QVERIFY2(token, qPrintable(error));
    const QList<TokenCertificate> certs = token->certificates();
    QCOMPARE(certs.size(), 1);
    const TokenCertificate &c = certs.first();
    QCOMPARE(c.holder, QStringLiteral("Mario Rossi"));
    QCOMPARE(c.fiscalCode, QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(c.issuer, QStringLiteral("Cantilog CA di Prova"));
    QCOMPARE(c.label, QStringLiteral("Firma"));
    // The one-byte id 0x01 given to the default signer's objects.
    QCOMPARE(c.id, QByteArray("\x01", 1));
    QVERIFY(c.validFrom < QDateTime::currentDateTimeUtc());
    // The certificate must be valid from before now until more than four years ahead, with times
    // in UTC.
    QVERIFY(c.validUntil > QDateTime::currentDateTimeUtc().addYears(4));
    QCOMPARE(c.validFrom.timeSpec(), Qt::UTC);
    // The certificate is the one the authority issued.
    QFile pem(m_token->certificatePath(SoftHsmToken::defaultSigner()));
    QVERIFY(pem.open(QIODevice::ReadOnly));
    const QByteArray text = pem.readAll();
    // Reads the PEM the authority wrote and re-encodes it as DER. The certificate read from the
    // token must match those bytes exactly.
    BIO *bio = BIO_new_mem_buf(text.constData(), int(text.size()));
    X509 *issued = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    QVERIFY(issued);
    unsigned char *der = nullptr;
    // With der null, i2d_X509 allocates the buffer; it is released with OPENSSL_free.
    const int length = i2d_X509(issued, &der);
    QCOMPARE(c.der, QByteArray(reinterpret_cast<const char *>(der), length));
    OPENSSL_free(der);
    X509_free(issued);
}

void TestSigning::listsEverySignersCertificate()
{
    REQUIRE_TOKEN();
    SoftHsmToken token;
    QVERIFY2(token.ok(), qPrintable(token.problem()));
    // A second signing certificate, of another person, on the same token.
    SoftHsmToken::Signer other = SoftHsmToken::defaultSigner();
    other.commonName = QStringLiteral("Luigi Bianchi");
    other.fiscalCode = QStringLiteral("BNCLGU75C12F205X");
    other.keyLabel = QStringLiteral("Firma Bianchi");
    other.id = QByteArray("\x02", 1);
    QVERIFY2(token.addSigner(other), qPrintable(token.problem()));
    QString error;
    std::unique_ptr<SigningToken> t = SigningToken::open(SoftHsmToken::modulePath(), &error);
    QVERIFY2(t, qPrintable(error));
    QStringList holders;
    for (const TokenCertificate &c : t->certificates())
        holders << c.holder + QLatin1Char('/') + c.fiscalCode;
    // Sorted before comparing, because the test does not depend on the order certificates()
    // returns.
    holders.sort();
    QCOMPARE(holders,
             QStringList(
                 {QStringLiteral("Luigi Bianchi/BNCLGU75C12F205X"), QStringLiteral("Mario Rossi/RSSMRA80A01H501U")}));
}

void TestSigning::wrongPinIsRefusedAndWiped()
{
    REQUIRE_TOKEN();
    QString error;
    std::unique_ptr<SigningToken> token = SigningToken::open(SoftHsmToken::modulePath(), &error);
    QVERIFY2(token, qPrintable(error));
    QByteArray pin("999999");
    // shared is an implicitly shared copy. It reads as zeros only if login overwrites the common
    // buffer in place instead of detaching from it.
    const QByteArray shared = pin; // the same bytes, as a caller's copy would hold them
    std::unique_ptr<TokenKey> key = token->login(token->certificates().first(), pin, &error);
    QVERIFY(!key);
    QVERIFY(pin.isEmpty());
    // The PIN is wiped even when login fails: every one of the six bytes is zeroed, and pin itself
    // is left empty.
    QCOMPARE(shared, QByteArray(6, '\0'));
    QVERIFY2(error.startsWith(QStringLiteral("Il PIN non è corretto.")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("CKR_PIN_INCORRECT")), qPrintable(error));
}

// The tries left are the token's state after the refused PIN, not the one it had when it was
// opened: SoftHSM2 raises its "count low" flag at the first wrong PIN.
void TestSigning::wrongPinTellsTheTriesLeft()
{
    REQUIRE_TOKEN();
    SoftHsmToken fresh;
    QVERIFY2(fresh.ok(), qPrintable(fresh.problem()));
    QString error;
    std::unique_ptr<SigningToken> token = SigningToken::open(SoftHsmToken::modulePath(), &error);
    QVERIFY2(token, qPrintable(error));
    QByteArray pin("000000");
    QVERIFY(!token->login(token->certificates().first(), pin, &error));
    // The whole message is compared, including the \r\n line breaks and the warning that follows
    // from the flag raised by the refused try.
    QCOMPARE(error,
             QStringLiteral("Il PIN non è corretto.\r\n\r\nAttenzione: restano pochi tentativi prima che il PIN "
                            "si blocchi.\r\n\r\nRisposta della smart card: CKR_PIN_INCORRECT."));
    // The right PIN still opens the key.
    pin = SoftHsmToken::pin().toUtf8();
    QVERIFY2(token->login(token->certificates().first(), pin, &error), qPrintable(error));
}

void TestSigning::rightPinGivesAKeyThatSigns()
{
    REQUIRE_TOKEN();
    QString error;
    std::unique_ptr<SigningToken> token = SigningToken::open(SoftHsmToken::modulePath(), &error);
    QVERIFY2(token, qPrintable(error));
    QByteArray pin = SoftHsmToken::pin().toUtf8();
    const QByteArray shared = pin;
    std::unique_ptr<TokenKey> key = token->login(token->certificates().first(), pin, &error);
    QVERIFY2(key, qPrintable(error));
    // On success the PIN is wiped too, over its full length.
    QCOMPARE(shared, QByteArray(SoftHsmToken::pin().size(), '\0'));
    QVERIFY(key->certificate());
    QVERIFY(key->privateKey());
    QCOMPARE(CertificateNames::holder(key->certificate()), QStringLiteral("Mario Rossi"));

    // A detached CAdES signature made with the key verifies against the test authority.
    const QByteArray data("Pagina del giornale dei lavori");
    BIO *in = BIO_new_mem_buf(data.constData(), int(data.size()));
    // CMS_DETACHED leaves the data out of the CMS, so it must be passed again to CMS_verify.
    // CMS_CADES adds the CAdES signing-certificate attribute.
    CMS_ContentInfo *cms =
        CMS_sign(key->certificate(), key->privateKey(), nullptr, in, CMS_BINARY | CMS_DETACHED | CMS_CADES);
    BIO_free(in);
    QVERIFY(cms);
    X509_STORE *store = X509_STORE_new();
    QVERIFY(X509_STORE_load_file(store, QFile::encodeName(m_token->caCertificatePath()).constData()));
    BIO *content = BIO_new_mem_buf(data.constData(), int(data.size()));
    const int verified = CMS_verify(cms, nullptr, store, content, nullptr, CMS_BINARY);
    BIO_free(content);
    // The same signature over other bytes does not verify.
    const QByteArray other("Pagina del giornale dei lavorI");
    BIO *changed = BIO_new_mem_buf(other.constData(), int(other.size()));
    const int forged = CMS_verify(cms, nullptr, store, changed, nullptr, CMS_BINARY);
    BIO_free(changed);
    // Everything is freed before the comparisons, since a failing QCOMPARE returns at once and
    // would leak these objects.
    X509_STORE_free(store);
    CMS_ContentInfo_free(cms);
    QCOMPARE(verified, 1);
    QCOMPARE(forged, 0);
}

void TestSigning::missingModuleIsRefused_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("message");
    // Rows cover an empty path, a path that does not exist and an existing file that is not a
    // loadable library. Each has its own message prefix.
    QTest::newRow("empty") << QString() << QStringLiteral("Nessun modulo PKCS#11 indicato");
    QTest::newRow("missing") << QStringLiteral("/nessuna/cartella/modulo.so")
                             << QStringLiteral("Il modulo PKCS#11 \"/nessuna/cartella/modulo.so\" non esiste.");
    QTest::newRow("not a module") << QStringLiteral("/etc/hostname")
                                  << QStringLiteral("Impossibile caricare il modulo PKCS#11 \"/etc/hostname\".");
}

void TestSigning::missingModuleIsRefused()
{
    QFETCH(QString, module);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!SigningToken::open(module, &error));
    // Only the prefix must match, so text added after it does not break the test.
    QVERIFY2(error.startsWith(message), qPrintable(error));
}

void TestSigning::pinFailureMessage_data()
{
    QTest::addColumn<qulonglong>("answer");
    QTest::addColumn<qulonglong>("flags");
    QTest::addColumn<QString>("message");
    // Every message ends with this tail followed by the card's answer.
    const QString tail = QStringLiteral("\r\n\r\nRisposta della smart card: ");
    QTest::newRow("wrong") << qulonglong(CKR_PIN_INCORRECT) << qulonglong(0)
                           << QStringLiteral("Il PIN non è corretto.") + tail + QStringLiteral("CKR_PIN_INCORRECT.");
    QTest::newRow("few tries left") << qulonglong(CKR_PIN_INCORRECT) << qulonglong(CKF_USER_PIN_COUNT_LOW)
                                    << QStringLiteral("Il PIN non è corretto.\r\n\r\nAttenzione: restano pochi "
                                                      "tentativi prima che il PIN si blocchi.") +
            tail + QStringLiteral("CKR_PIN_INCORRECT.");
    QTest::newRow("last try") << qulonglong(CKR_PIN_INCORRECT)
                              << qulonglong(CKF_USER_PIN_COUNT_LOW | CKF_USER_PIN_FINAL_TRY)
                              << QStringLiteral("Il PIN non è corretto.\r\n\r\nAttenzione: resta un solo tentativo, "
                                                "poi il PIN si blocca.") +
            tail + QStringLiteral("CKR_PIN_INCORRECT.");
    // An incorrect PIN together with the locked flag gives the locked message, not the
    // incorrect-PIN one.
    QTest::newRow("locked by this try") << qulonglong(CKR_PIN_INCORRECT) << qulonglong(CKF_USER_PIN_LOCKED)
                                        << QStringLiteral("Il PIN è bloccato: la smart card non accetta altri "
                                                          "tentativi. Sbloccarlo con il PUK (il codice di sblocco "
                                                          "della carta).") +
            tail + QStringLiteral("CKR_PIN_INCORRECT.");
    QTest::newRow("locked") << qulonglong(CKR_PIN_LOCKED) << qulonglong(0)
                            << QStringLiteral("Il PIN è bloccato: la smart card non accetta altri tentativi. "
                                              "Sbloccarlo con il PUK (il codice di sblocco della carta).") +
            tail + QStringLiteral("CKR_PIN_LOCKED.");
    QTest::newRow("card removed") << qulonglong(CKR_DEVICE_REMOVED) << qulonglong(0)
                                  << QStringLiteral("La smart card è stata tolta dal lettore.") + tail +
            QStringLiteral("CKR_DEVICE_REMOVED.");
    // An answer outside the listed cases gets a general message, with the code printed in hex.
    QTest::newRow("unknown answer") << qulonglong(0x80000123UL) << qulonglong(0)
                                    << QStringLiteral("La smart card non ha accettato l'accesso.") + tail +
            QStringLiteral("0x80000123.");
}

void TestSigning::pinFailureMessage()
{
    QFETCH(qulonglong, answer);
    QFETCH(qulonglong, flags);
    QFETCH(QString, message);
    QCOMPARE(PinFailure::message(answer, flags), message);
}

void TestSigning::settingsDefaultToOpenScWithoutTimeStamp()
{
    ConfigHome home;
    SignatureSettings s;
    // Preset before loading, so the test shows that load clears a field the file does not set,
    // instead of keeping the old value.
    s.timeStampUrl = QStringLiteral("http://rimasto.example");
    // With no settings file, load still succeeds and gives the default module, no time-stamp and
    // the PAdES format.
    QVERIFY(SignatureSettings::load(&s));
    QCOMPARE(s.module, SignatureSettings::defaultModule());
    QVERIFY(s.module.endsWith(QLatin1String("/opensc-pkcs11.so")));
    QVERIFY(s.timeStampUrl.isEmpty());
    QCOMPARE(s.format, SignatureSettings::Format::Pades);
    QVERIFY(!QFile::exists(SignatureSettings::path())); // reading writes nothing
}

void TestSigning::settingsKeptInTheUsersConfiguration_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("cades");
    // One row per format. The second row also stores a time-stamp address, so both empty and
    // non-empty addresses go through a save and load.
    QTest::newRow("PAdES, no time-stamp") << "/usr/lib/softhsm/libsofthsm2.so" << QString() << false;
    QTest::newRow("p7m with time-stamp") << "/opt/lettore/libbit4xpki.so"
                                         << "https://tsa.example.it/tsa" << true;
}

void TestSigning::settingsKeptInTheUsersConfiguration()
{
    QFETCH(QString, module);
    QFETCH(QString, url);
    QFETCH(bool, cades);
    ConfigHome home;
    TestFolder folder; // the shared program folder
    SignatureSettings s;
    s.module = module;
    s.timeStampUrl = url;
    s.format = cades ? SignatureSettings::Format::Cades : SignatureSettings::Format::Pades;
    QVERIFY(s.save());
    // The settings file lies under the user's configuration home, at a fixed relative path.
    QCOMPARE(SignatureSettings::path(), home.path() + QStringLiteral("/Cantilog/FirmaDigitale.ini"));
    QVERIFY(QFile::exists(SignatureSettings::path()));
    // Saving must leave the shared program folder empty; settings are kept per user.
    QVERIFY(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    SignatureSettings back;
    QVERIFY(SignatureSettings::load(&back));
    QCOMPARE(back.module, module);
    QCOMPARE(back.timeStampUrl, url);
    QCOMPARE(back.format, s.format);
}

// An address edited by hand into something else is not used: the signature goes without a
// time-stamp rather than to an unknown place.
void TestSigning::settingsIgnoreABadTimeStampAddress()
{
    ConfigHome home;
    QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/Cantilog")));
    QFile f(SignatureSettings::path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written directly, bypassing save: an empty module, a file: address and the p7m format.
    f.write("[Firma digitale]\nModuloPKCS11=\nMarcaTemporale=file:///etc/passwd\nFormato=p7m\n");
    f.close();
    SignatureSettings s;
    QVERIFY(SignatureSettings::load(&s));
    // The empty module gives the default, the file: address is dropped and the format comes back
    // as PAdES.
    QCOMPARE(s.module, SignatureSettings::defaultModule());
    QVERIFY(s.timeStampUrl.isEmpty());
    QCOMPARE(s.format, SignatureSettings::Format::Pades);
}

void TestSigning::timeStampAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("valid");
    // Empty is valid and means no time-stamp. Otherwise the address must use http or https, name a
    // host and contain no blanks.
    QTest::newRow("none") << QString() << true;
    QTest::newRow("http") << "http://127.0.0.1:8080/tsa" << true;
    QTest::newRow("https") << "https://timestamp.example.it" << true;
    QTest::newRow("no scheme") << "timestamp.example.it" << false;
    QTest::newRow("file") << "file:///tmp/x" << false;
    QTest::newRow("no host") << "http://" << false;
    QTest::newRow("blank inside") << "http://tsa example.it" << false;
}

void TestSigning::timeStampAddress()
{
    QFETCH(QString, url);
    QFETCH(bool, valid);
    QCOMPARE(SignatureSettings::validTimeStampUrl(url), valid);
}

QTEST_GUILESS_MAIN(TestSigning)
#include "test_signing.moc"

// The access password and its store: the scrambling, reading and writing the store, and the
// login and change of the password as the screens ask them.
#include "foundation/ProgramFolder.h"
#include "shell/Password.h"

#include "PasswordFixtures.h"
#include "TestFolder.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <optional>

using namespace PasswordFixtures;

namespace {

// Builds the 255 characters U+0001 to U+00FF, every code whose full value fits the 8 bits that
// scrambling keeps. The loop starts at 1, so U+0000 is left out.
QString everyStorableCharacter()
{
    QString all;
    for (char16_t c = 1; c <= 0xFF; ++c)
        all += QChar(c);
    return all;
}

// Repeats A to Z for as many characters as asked, so 30 gives A…Z followed by ABCD. The result is
// always upper-case, which lets the login rows compare it against its toLower() form.
QString longPassword(int length)
{
    QString p;
    for (int i = 0; i < length; ++i)
        p += QChar(u'A' + i % 26);
    return p;
}

// A folder nothing can be written into, not even by root; false where the system cannot.
bool lockFolder(const QString &path, bool lock)
{
    // These are the owner permissions put back on unlock: read, write and execute.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Unlocking clears the immutable attribute first, because Linux refuses permission changes on
    // an immutable folder. The exit code of chattr is ignored, since the attribute may never have
    // been set.
    if (!lock) {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QFile::setPermissions(path, open);
        return true;
    }
    // The first attempt only drops the write bit, which is enough for an ordinary user.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    // Tries to create a file named probe and removes it at once, so a successful probe leaves the
    // folder as it was.
    auto writable = [&] {
        QFile probe(path + QStringLiteral("/probe"));
        const bool ok = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return ok;
    };
    // Permissions alone stopped the write, so chattr is not needed.
    if (!writable())
        return true;
    // Writing still works, as it does for root, which ignores permission bits, so the folder is
    // also made immutable. False means even that failed, with the write bit already dropped; the
    // caller therefore unlocks before skipping.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    return !writable();
}

} // namespace

// These declarations let the enum results serve as QTest::addColumn types and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Password::LoginResult)
Q_DECLARE_METATYPE(Password::ChangeResult)

class TestPasswordStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scramble_data();
    void scramble();
    void roundTrip_data();
    void roundTrip();
    void unscramble_data();
    void unscramble();
    void storeReading_data();
    void storeReading();
    void storeWriting();
    void shippedStore();
    void login_data();
    void login();
    void change_data();
    void change();
    void missingStore();
    void unwritableStore();

private:
    // Each test writes its store into this folder and then calls the Password functions with no
    // path. Each function therefore works on the store found here. The folder is made in init and
    // released in cleanup.
    std::unique_ptr<TestFolder> m_folder;
};

// Every test starts with an empty folder, so no store exists until a test writes one; missingStore
// depends on this.
void TestPasswordStore::init() { m_folder = std::make_unique<TestFolder>(); }

void TestPasswordStore::cleanup() { m_folder.reset(); }

// Each row pairs a plain text with its expected hex: two upper-case digits per character. An empty
// text gives an empty hex.
void TestPasswordStore::scramble_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("hex");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one letter") << "A"
                                << "4A";
    QTest::newRow("two letters") << "AB"
                                 << "4A99";
    QTest::newRow("initial password") << "CANTILOG" << QString::fromLatin1(kCantilogHex);
    QTest::newRow("PASSWORD") << "PASSWORD" << QString::fromLatin1(kPasswordHex);
    QTest::newRow("accented") << u"È"_qs << "C3";
    // Only the low 8 bits of a character are kept: U+0100 scrambles as a zero byte.
    QTest::newRow("beyond U+00FF") << u"\u0100"_qs << "0B";
    // The euro sign is also beyond U+00FF, so only its low 8 bits are scrambled, as with U+0100
    // above.
    QTest::newRow("euro sign") << u"€"_qs << "A7";
}

void TestPasswordStore::scramble()
{
    QFETCH(QString, plain);
    QFETCH(QString, hex);
    QCOMPARE(Password::scramble(plain), hex);
}

void TestPasswordStore::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("every storable character") << everyStorableCharacter();
    QTest::newRow("300 characters") << longPassword(300);
    QTest::newRow("256 characters") << longPassword(256);
    QTest::newRow("blanks and controls") << QStringLiteral(" \t A \x01 ");
}

// For each row, the hex must be exactly twice as long as the text, contain only upper-case digits,
// and unscramble back to the same text. The rows cover all 255 storable characters and lengths of
// 256 and 300, both above 255.
void TestPasswordStore::roundTrip()
{
    QFETCH(QString, plain);
    const QString hex = Password::scramble(plain);
    QCOMPARE(hex.size(), plain.size() * 2);
    // A hex text equal to its own toUpper() holds no lower-case digits.
    QCOMPARE(hex, hex.toUpper());
    QCOMPARE(Password::unscramble(hex), std::optional<QString>(plain));
}

// The rules pinned here: hex digits are read in either case. A lone trailing digit is dropped
// without being checked, so "4AZ" still gives "A". Any full pair that is not two hex digits
// rejects the whole text, and this includes a blank, a sign or the "x" of a 0x prefix.
void TestPasswordStore::unscramble_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("upper case") << "4A99" << true << "AB";
    QTest::newRow("lower case") << "4a99" << true << "AB";
    QTest::newRow("odd length ignores last digit") << "4A9" << true << "A";
    QTest::newRow("odd last character not even a digit") << "4AZ" << true << "A";
    QTest::newRow("single digit") << "4" << true << "";
    QTest::newRow("initial password") << QString::fromLatin1(kCantilogHex) << true << "CANTILOG";
    // The zero byte comes back as U+0000. U+0100 also scrambles to this "0B", so it returns as
    // U+0000, not as itself.
    QTest::newRow("zero byte") << "0B" << true << QString(QChar(u'\0'));
    QTest::newRow("not hex") << "4G" << false << "";
    QTest::newRow("not hex in second pair") << "4A9Z" << false << "";
    QTest::newRow("blank in pair") << " 4A" << false << "";
    QTest::newRow("sign in pair") << "-1" << false << "";
    QTest::newRow("hex prefix") << "0x4A" << false << "";
}

// For a rejected row only the missing value is checked; the plain column is not used.
void TestPasswordStore::unscramble()
{
    QFETCH(QString, hex);
    QFETCH(bool, ok);
    QFETCH(QString, plain);
    const std::optional<QString> result = Password::unscramble(hex);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, plain);
}

// The store has a section and a key whose value is the scrambled password. A missing store, an
// empty store, or a store without that section or key all read successfully as an empty text.
// Section and key names match in any case, LF line ends work, and hex that cannot be read fails
// the read.
void TestPasswordStore::storeReading_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("stored");
    // readStored gives the same empty text for a missing store as for an empty one. login, by
    // contrast, reports StoreMissing.
    QTest::newRow("missing store") << false << QByteArray() << true << "";
    QTest::newRow("empty store") << true << QByteArray() << true << "";
    QTest::newRow("other section") << true << QByteArray("[Altro]\r\nValore=" + kCantilogHex + "\r\n") << true << "";
    QTest::newRow("other key") << true << QByteArray("[Accesso]\r\nChiave=" + kCantilogHex + "\r\n") << true << "";
    QTest::newRow("initial password") << true << storeText(kCantilogHex) << true << "CANTILOG";
    QTest::newRow("LF line ends") << true << QByteArray("[Accesso]\nValore=" + kPasswordHex + "\n") << true
                                  << "PASSWORD";
    QTest::newRow("names in other case") << true << QByteArray("[ACCESSO]\r\nvalore=" + kPasswordHex + "\r\n") << true
                                         << "PASSWORD";
    // The odd trailing digit is dropped, just as unscramble drops it.
    QTest::newRow("odd length") << true << storeText(kCantilogHex + "7") << true << "CANTILOG";
    QTest::newRow("lower-case hex") << true << storeText(kCantilogHex.toLower()) << true << "CANTILOG";
    QTest::newRow("malformed") << true << storeText("48DE35XX") << false << "";
    // Bytes that are not hex digits fail the read, in the same way as malformed hex.
    QTest::newRow("binary garbage") << true << QByteArray("[Accesso]\r\nValore=\xff\xfe\r\n") << false << "";
    // A stored value that unscrambles with blanks around it is compared trimmed.
    QTest::newRow("blanks around") << true << storeText(Password::scramble(QStringLiteral("  PASSWORD \t")).toLatin1())
                                   << true << "PASSWORD";
}

// When present is false nothing is written, and the folder stays empty from init.
void TestPasswordStore::storeReading()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(QString, stored);
    if (present)
        m_folder->write(QString::fromLatin1(Password::kStoreFile), content);
    const std::optional<QString> result = Password::readStored();
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, stored);
}

void TestPasswordStore::storeWriting()
{
    // A new store holds the section and key with the upper-case hex value.
    QVERIFY(Password::writeStored(QStringLiteral("PASSWORD")));
    // Reads back the raw bytes of the store, so the exact text written can be searched.
    const QByteArray written = storeBytes(*m_folder);
    QVERIFY2(written.contains("[Accesso]"), written.constData());
    QVERIFY2(written.contains("Valore=" + kPasswordHex), written.constData());
    QCOMPARE(Password::readStored(), std::optional<QString>(QStringLiteral("PASSWORD")));

    // Rewriting keeps whatever else the store holds.
    m_folder->write(QString::fromLatin1(Password::kStoreFile),
                    "; installazione\r\n[Accesso]\r\nValore=" + kPasswordHex +
                        "\r\nAltro=1\r\n[Extra]\r\nChiave=valore\r\n");
    // The file being rewritten also holds a comment line, another key in the same section and a
    // second section. All of them must survive the rewrite.
    QVERIFY(Password::writeStored(QStringLiteral("CANTILOG")));
    const QByteArray rewritten = storeBytes(*m_folder);
    QVERIFY2(rewritten.contains("; installazione"), rewritten.constData());
    QVERIFY2(rewritten.contains("Valore=" + kCantilogHex), rewritten.constData());
    // The old value must be replaced, not kept alongside the new one.
    QVERIFY2(!rewritten.contains(kPasswordHex), rewritten.constData());
    QVERIFY2(rewritten.contains("Altro=1"), rewritten.constData());
    QVERIFY2(rewritten.contains("[Extra]") && rewritten.contains("Chiave=valore"), rewritten.constData());
}

// Checks that the store shipped with the program holds the initial password and that it accepts
// that password typed in lower case.
void TestPasswordStore::shippedStore()
{
    // QFile::copy does not overwrite an existing file. This works only because init leaves the
    // folder without a store.
    QVERIFY(QFile::copy(QStringLiteral(CANTILOG_SOURCE_DIR "/assets/unins000.dll"), Password::storePath()));
    QCOMPARE(Password::readStored(), std::optional<QString>(QString::fromLatin1(Password::kInitialPassword)));
    QCOMPARE(Password::login(QStringLiteral("cantilog")), Password::LoginResult::Accepted);
}

// Login trims blanks and control characters from both ends of the entry and upper-cases ASCII
// letters only, then compares the result with the stored text upper-cased in the same way.
void TestPasswordStore::login_data()
{
    using R = Password::LoginResult;
    QTest::addColumn<QString>("stored"); // plain password written into the store; "<none>": no store
    QTest::addColumn<QString>("entry");
    QTest::addColumn<R>("result");
    QTest::newRow("same") << "CANTILOG"
                          << "CANTILOG" << R::Accepted;
    QTest::newRow("lower case") << "CANTILOG"
                                << "cantilog" << R::Accepted;
    QTest::newRow("mixed case") << "CANTILOG"
                                << "CanTiLog" << R::Accepted;
    QTest::newRow("blanks around") << "CANTILOG"
                                   << "  cantilog   " << R::Accepted;
    QTest::newRow("controls around") << "CANTILOG"
                                     << "\tcantilog\r\n"
                                     << R::Accepted;
    QTest::newRow("blank inside") << "CANTILOG"
                                  << "canti log" << R::Wrong;
    QTest::newRow("another word") << "CANTILOG"
                                  << "cantiere" << R::Wrong;
    QTest::newRow("prefix") << "CANTILOG"
                            << "cantilo" << R::Wrong;
    QTest::newRow("longer") << "CANTILOG"
                            << "cantilogs" << R::Wrong;
    // Three blanks trim to an empty entry, which does not match the non-empty stored password.
    QTest::newRow("blank entry") << "CANTILOG"
                                 << "   " << R::Wrong;
    // Accented letters are not upper-cased on either side.
    QTest::newRow("accented same") << u"PERCHÈ"_qs << u"perchÈ"_qs << R::Accepted;
    // "perchè" becomes "PERCHè", which does not match the stored "PERCHÈ". With "PERCHè" stored,
    // as in the next row, the two sides match.
    QTest::newRow("accented other case") << u"PERCHÈ"_qs << u"perchè"_qs << R::Wrong;
    QTest::newRow("accented lower stored") << u"PERCHè"_qs << u"perchè"_qs << R::Accepted;
    QTest::newRow("300 characters") << longPassword(300) << longPassword(300).toLower() << R::Accepted;
    QTest::newRow("300 characters, last differs") << longPassword(300) << longPassword(299) + u'X' << R::Wrong;
    // With no store, the result is StoreMissing whatever is entered, even a blank entry.
    QTest::newRow("no store") << "<none>"
                              << "cantilog" << R::StoreMissing;
    QTest::newRow("no store, blank entry") << "<none>"
                                           << " " << R::StoreMissing;
    // An empty stored password together with an empty entry is still Wrong, so an empty password
    // never lets anyone in.
    QTest::newRow("empty stored, blank entry") << ""
                                               << "" << R::Wrong;
}

void TestPasswordStore::login()
{
    QFETCH(QString, stored);
    QFETCH(QString, entry);
    QFETCH(Password::LoginResult, result);
    if (stored != QLatin1String("<none>"))
        writeStore(*m_folder, Password::scramble(stored).toLatin1());
    QCOMPARE(Password::login(entry), result);
}

// The old entry is checked as at login. The new entry is trimmed and its ASCII letters upper-cased
// before it is stored. New entry and confirmation are compared trimmed but with case counting, and
// any character above U+00FF is refused. storedAfter is what readStored returns once the change is
// done.
void TestPasswordStore::change_data()
{
    using R = Password::ChangeResult;
    QTest::addColumn<QString>("oldEntry");
    QTest::addColumn<QString>("newEntry");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<R>("result");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("changed") << "CANTILOG"
                             << "NUOVA"
                             << "NUOVA" << R::Changed << "NUOVA";
    // " cantilog " trims and upper-cases to the stored password, and "nuova" is stored as "NUOVA".
    QTest::newRow("old in lower case, new upper-cased") << " cantilog "
                                                        << "nuova"
                                                        << "nuova" << R::Changed << "NUOVA";
    QTest::newRow("new trimmed, compared trimmed") << "CANTILOG"
                                                   << "  nuova"
                                                   << "nuova\t" << R::Changed << "NUOVA";
    // è is not upper-cased, so "perchè" is stored as "PERCHè".
    QTest::newRow("accented kept as typed") << "CANTILOG" << u"perchè"_qs << u"perchè"_qs << R::Changed << u"PERCHè"_qs;
    QTest::newRow("300 characters") << "CANTILOG" << longPassword(300) << longPassword(300) << R::Changed
                                    << longPassword(300);
    QTest::newRow("old wrong") << "CANTIERE"
                               << "NUOVA"
                               << "NUOVA" << R::OldWrong << "CANTILOG";
    // Blanks trim to an empty old entry, which is refused as wrong.
    QTest::newRow("old blank") << "  "
                               << "NUOVA"
                               << "NUOVA" << R::OldWrong << "CANTILOG";
    QTest::newRow("confirmation differs") << "CANTILOG"
                                          << "NUOVA"
                                          << "NUOVE" << R::NotConfirmed << "CANTILOG";
    // Letter case counts in the confirmation, although both would store the same.
    QTest::newRow("confirmation differs in case") << "CANTILOG"
                                                  << "Nuova"
                                                  << "nuova" << R::NotConfirmed << "CANTILOG";
    QTest::newRow("confirmation with inner blank") << "CANTILOG"
                                                   << "nuova"
                                                   << "nu ova" << R::NotConfirmed << "CANTILOG";
    // Beyond U+00FF only the low 8 bits would be stored, locking the user out.
    QTest::newRow("euro sign refused") << "CANTILOG" << u"100€"_qs << u"100€"_qs << R::NotStorable << "CANTILOG";
    QTest::newRow("Latin Extended refused") << "CANTILOG" << u"Ābc"_qs << u"Ābc"_qs << R::NotStorable << "CANTILOG";
    // A character outside the Basic Multilingual Plane is a UTF-16 surrogate pair. Both halves are
    // above U+00FF, so it is refused.
    QTest::newRow("outside the BMP refused")
        << "CANTILOG" << u"a\U0001F600"_qs << u"a\U0001F600"_qs << R::NotStorable << "CANTILOG";
    // U+00FF is the highest character accepted.
    QTest::newRow("U+00FF accepted") << "CANTILOG" << u"ÿ"_qs << u"ÿ"_qs << R::Changed << u"ÿ"_qs;
}

// Every row starts from the initial password. Any result other than Changed must leave the file
// byte for byte as it was. After Changed, the new entry exactly as typed must log in; for example,
// "perchè" is upper-cased to "PERCHè" at login and matches what was stored.
void TestPasswordStore::change()
{
    QFETCH(QString, oldEntry);
    QFETCH(QString, newEntry);
    QFETCH(QString, confirmation);
    QFETCH(Password::ChangeResult, result);
    QFETCH(QString, storedAfter);
    writeStore(*m_folder, kCantilogHex);
    const QByteArray before = storeBytes(*m_folder);
    QCOMPARE(Password::change(oldEntry, newEntry, confirmation), result);
    QCOMPARE(Password::readStored(), std::optional<QString>(storedAfter));
    if (result != Password::ChangeResult::Changed)
        QCOMPARE(storeBytes(*m_folder), before);
    else
        QCOMPARE(Password::login(newEntry), Password::LoginResult::Accepted);
}

// The folder from init has no store. Both login and change must report it missing, change must not
// create one, and both messages must name the missing file, the program folder and the word
// "manca", never the wrong-password text.
void TestPasswordStore::missingStore()
{
    QVERIFY(!QFileInfo::exists(Password::storePath()));
    QCOMPARE(Password::login(QStringLiteral("cantilog")), Password::LoginResult::StoreMissing);
    QCOMPARE(Password::change(QStringLiteral("cantilog"), QStringLiteral("nuova"), QStringLiteral("nuova")),
             Password::ChangeResult::StoreMissing);
    QVERIFY2(!QFileInfo::exists(Password::storePath()), "no store may be created in place of the missing one");
    for (const QString &message : {Password::loginMessage(Password::LoginResult::StoreMissing),
                                   Password::changeMessage(Password::ChangeResult::StoreMissing)}) {
        QVERIFY2(message.contains(QLatin1String("unins000.dll")) && message.contains(QLatin1String("manca")),
                 qPrintable(message));
        // The folder path appears in the message with native separators, so the test compares
        // against that same form.
        QVERIFY2(message.contains(QDir::toNativeSeparators(ProgramFolder::path())), qPrintable(message));
        QVERIFY(!message.contains(QLatin1String("password errata")));
    }
}

// The store is written first, then the folder is locked so that change cannot replace the store.
// The result must be Failure, with the old bytes kept.
void TestPasswordStore::unwritableStore()
{
    writeStore(*m_folder, kCantilogHex);
    const QByteArray before = storeBytes(*m_folder);
    // A lock attempt that fails may still have dropped the write bit, so the folder is unlocked
    // before skipping.
    if (!lockFolder(m_folder->path(), true)) {
        lockFolder(m_folder->path(), false);
        QSKIP("this system cannot make a folder read-only");
    }
    const Password::ChangeResult result =
        Password::change(QStringLiteral("cantilog"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    // The folder is unlocked before the comparisons. A failing QCOMPARE returns at once, and the
    // locked state must not outlive the test.
    lockFolder(m_folder->path(), false);
    QCOMPARE(result, Password::ChangeResult::Failure);
    QCOMPARE(storeBytes(*m_folder), before);

    // A store that cannot be read at all (a folder in its place) is a failure too.
    QVERIFY(QFile::remove(Password::storePath()));
    // With a folder standing at the store path, the path exists but cannot be read. This gives
    // ReadFailure at login rather than StoreMissing.
    QVERIFY(QDir().mkdir(Password::storePath()));
    QCOMPARE(Password::readStored(), std::nullopt);
    QCOMPARE(Password::change(QStringLiteral("cantilog"), QStringLiteral("nuova"), QStringLiteral("nuova")),
             Password::ChangeResult::Failure);
    QCOMPARE(Password::login(QStringLiteral("cantilog")), Password::LoginResult::ReadFailure);
}

QTEST_MAIN(TestPasswordStore)
#include "test_password_store.moc"

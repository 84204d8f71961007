/*
 * Checks and changes the access password, which is kept scrambled in an INI store in the program
 * folder. scramble and unscramble run a 16-bit key through the characters, and readStored and
 * writeStored move the value in and out of the store. login and change compare entries after
 * normalising them, the same way the stored value was normalised when it was written.
 */
#include "shell/Password.h"

#include "foundation/FileFailure.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"

#include <algorithm>

namespace Password {

namespace {

// The sum and product are computed as unsigned and truncated, so the key wraps modulo 65536. The
// key advances on the scrambled byte, which scramble produces and unscramble reads, so both
// functions walk the same key sequence.
std::uint16_t nextKey(std::uint16_t key, int c)
{
    return std::uint16_t((unsigned(key) + unsigned(c)) * kKeyMultiplier + kKeyAddend);
}

// Accepts hex digits in either case; anything else gives -1.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

QString storeSection() { return QString::fromLatin1(kSection); }
QString storeKey() { return QString::fromLatin1(kKey); }

} // namespace

QString scramble(const QString &plain)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(plain.size() * 2);
    std::uint16_t key = kKeyStart;
    for (QChar ch : plain) {
        // Only the low 8 bits of each character are kept, XORed with the key's high byte. The
        // result is written as two hex digits, so 0x3A becomes "3A".
        const int c = (ch.unicode() & 0xFF) ^ (key >> 8);
        out += QLatin1Char(digits[c >> 4]);
        out += QLatin1Char(digits[c & 0xF]);
        key = nextKey(key, c);
    }
    return out;
}

std::optional<QString> unscramble(const QString &hex)
{
    // Halving the length drops an odd last digit, and an empty value unscrambles to an empty
    // string.
    const qsizetype n = hex.size() / 2;
    QString out;
    out.reserve(n);
    std::uint16_t key = kKeyStart;
    for (qsizetype i = 0; i < n; ++i) {
        const int high = hexValue(hex[2 * i]), low = hexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        const int c = high * 16 + low;
        out += QChar(char16_t(c ^ (key >> 8)));
        key = nextKey(key, c);
    }
    return out;
}

QString storePath() { return ProgramFolder::file(QString::fromLatin1(kStoreFile)); }

std::optional<QString> readStored()
{
    IniFile store(storePath());
    // A store that cannot be loaded, or a value containing a non-hex pair, yields nothing rather
    // than an empty password.
    if (!store.load())
        return std::nullopt;
    const std::optional<QString> plain = unscramble(store.value(storeSection(), storeKey()));
    if (!plain)
        return std::nullopt;
    return Text::trimBlanks(*plain);
}

bool writeStored(const QString &password)
{
    IniFile store(storePath());
    if (!store.load())
        return false;
    store.setValue(storeSection(), storeKey(), scramble(password));
    return store.save();
}

// The entry is upper-cased and then trimmed. change stores a normalised value, so the stored text
// is upper-case as well, which makes the comparison ignore case for a-z.
QString normalised(const QString &entry) { return Text::trimBlanks(Text::upperAscii(entry)); }

bool isStorable(const QString &password)
{
    // Only characters up to U+00FF survive scramble's 8-bit truncation; any character above that
    // would be stored altered.
    return std::all_of(password.begin(), password.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

LoginResult login(const QString &entry)
{
    const std::optional<QString> stored = readStored();
    if (!stored)
        return LoginResult::ReadFailure;
    // A blank entry never opens the program, not even when the store holds no password.
    const QString given = normalised(entry);
    return !given.isEmpty() && given == *stored ? LoginResult::Accepted : LoginResult::Wrong;
}

QString loginMessage(LoginResult result)
{
    // Any value not listed here, ReadFailure included, gets the reading-error message.
    switch (result) {
    case LoginResult::Accepted:
        return {};
    case LoginResult::Wrong:
        return QStringLiteral("Attenzione: password errata.");
    case LoginResult::ReadFailure:
        break;
    }
    return QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                          "password. Si consiglia di reinstallare il software.");
}

ChangeResult change(const QString &oldEntry, const QString &newEntry, const QString &confirmation)
{
    const std::optional<QString> stored = readStored();
    if (!stored)
        return ChangeResult::Failure;
    // The checks run in a fixed order: readable store, old password, confirmation, storable
    // characters, then the write. The first check that fails decides the result.
    const QString old = normalised(oldEntry);
    if (old.isEmpty() || old != *stored)
        return ChangeResult::OldWrong;
    // The confirmation is compared after trimming but without upper-casing, so entries that differ
    // only in case count as not confirmed.
    if (Text::trimBlanks(newEntry) != Text::trimBlanks(confirmation))
        return ChangeResult::NotConfirmed;
    const QString password = normalised(newEntry);
    if (!isStorable(password))
        return ChangeResult::NotStorable;
    return writeStored(password) ? ChangeResult::Changed : ChangeResult::Failure;
}

QString changeMessage(ChangeResult result)
{
    switch (result) {
    case ChangeResult::Changed:
        return QStringLiteral("Modifica della password completata con successo.");
    case ChangeResult::OldWrong:
        return QStringLiteral("Attenzione: vecchia password errata.");
    case ChangeResult::NotConfirmed:
        return QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                              "E' necessario reinserire entrambi i valori.");
    case ChangeResult::NotStorable:
        return QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi. "
                              "E' necessario reinserire entrambi i valori.");
    case ChangeResult::Failure:
        break;
    }
    // The message for a write failure is passed through FileFailure::explain.
    return FileFailure::explain(
        QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                       "password. Si consiglia di reinstallare il software."));
}

bool loginEnabled(const QString &entry) { return !Text::trimBlanks(entry).isEmpty(); }

// The OK button needs all three fields to be non-blank; whether they match is left to change().
bool changeEnabled(const QString &oldEntry, const QString &newEntry, const QString &confirmation)
{
    return loginEnabled(oldEntry) && loginEnabled(newEntry) && loginEnabled(confirmation);
}

} // namespace Password

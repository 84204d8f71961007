#pragma once

#include <QByteArray>

class TestFolder;

// Helpers for the tests of the access password and its store.
namespace PasswordFixtures {

// The scrambled forms of a few passwords, worked out by hand from the key constants.
inline const QByteArray kCantilogHex = "48DE357F697B9F37";
inline const QByteArray kPasswordHex = "5B1F5885F53B13A0";

// "[Accesso]" with "Valore" set to `hex`, as the Windows profile functions write it.
QByteArray storeText(const QByteArray &hex);
// Writes the store of `folder` holding the scrambled password `hex`.
void writeStore(const TestFolder &folder, const QByteArray &hex);
// The bytes of the store of `folder`.
QByteArray storeBytes(const TestFolder &folder);

} // namespace PasswordFixtures

/*
 * Writes and reads the password store file of a test folder, in its INI text form with CR LF line
 * ends.
 */
#include "PasswordFixtures.h"

#include "shell/Password.h"

#include "TestFolder.h"

namespace PasswordFixtures {

// One section holding one key, each line ended by CR LF.
QByteArray storeText(const QByteArray &hex) { return "[Accesso]\r\nValore=" + hex + "\r\n"; }

void writeStore(const TestFolder &folder, const QByteArray &hex)
{
    folder.write(QString::fromLatin1(Password::kStoreFile), storeText(hex));
}

QByteArray storeBytes(const TestFolder &folder) { return folder.read(QString::fromLatin1(Password::kStoreFile)); }

} // namespace PasswordFixtures

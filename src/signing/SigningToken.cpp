/*
 * Opens a signing token in two steps: it loads the PKCS#11 module, then hands the shared module to
 * Pkcs11Token. A failed load returns nullptr.
 */
#include "signing/SigningToken.h"

#include "signing/Pkcs11Module.h"
#include "signing/Pkcs11Token.h"

std::unique_ptr<SigningToken> SigningToken::open(const QString &modulePath, QString *error)
{
    std::shared_ptr<Pkcs11Module> module = Pkcs11Module::load(modulePath, error);
    return module ? Pkcs11Token::open(std::move(module), error) : nullptr;
}

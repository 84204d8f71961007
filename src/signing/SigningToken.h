#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

#include <openssl/evp.h>
#include <openssl/x509.h>

// A certificate with its private key on a smart card or USB token, reached through the
// PKCS#11 module of the user's own settings.
struct TokenCertificate {
    QString label;        // the key's label on the token
    QByteArray id;        // the PKCS#11 object id pairing the certificate with its key
    QString holder;       // the subject's common name
    QString fiscalCode;   // from the subject's serialNumber "TINIT-...", without the prefix
    QString issuer;       // the issuer's common name (or organisation)
    QDateTime validFrom;  // UTC
    QDateTime validUntil; // UTC
    QByteArray der;       // the certificate itself
};

// The key of one certificate, logged in and ready to sign. The token stays logged in while it
// lives; the OpenSSL objects belong to it.
class TokenKey {
public:
    virtual ~TokenKey() = default;
    virtual X509 *certificate() const = 0;
    virtual EVP_PKEY *privateKey() const = 0;
};

class SigningToken {
public:
    virtual ~SigningToken() = default;

    // Loads the module and finds the first token with a certificate; nullptr with an Italian
    // message in error when the module cannot be loaded or no token is present.
    static std::unique_ptr<SigningToken> open(const QString &modulePath, QString *error);

    virtual QList<TokenCertificate> certificates() const = 0;

    // Logs in with the PIN and returns the key of the certificate. The PIN is wiped in place
    // whatever the outcome. A wrong PIN gives the token's message and, when the token tells,
    // the tries left.
    virtual std::unique_ptr<TokenKey> login(const TokenCertificate &certificate, QByteArray &pin, QString *error) = 0;
};

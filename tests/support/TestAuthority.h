#pragma once

#include "signing/SigningToken.h"

#include <QString>

#include <memory>

// A certification authority made with the openssl program for a test: its certificate alone in
// a folder (the trust folder of the test), a signer with an Italian subject (CN "Mario Rossi",
// serialNumber "TINIT-RSSMRA80A01H501U") and a time-stamp authority with its configuration for
// `openssl ts -reply`.
class TestAuthority {
public:
    explicit TestAuthority(const QString &folder);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    QString trustFolder() const; // holds only the authority's certificate
    QString caCertificate() const;
    QString signerKey() const;
    QString signerCertificate() const;
    QString tsaConfig() const;

    // A signer key held in files, standing where a token's key stands.
    std::unique_ptr<TokenKey> signer() const;
    // Another key and certificate of the same authority ("NAME.key", "NAME.pem"), valid from now
    // for `days`; the certificate's path, or empty with error() set.
    QString issue(const QString &name, const QString &subject, int days);
    std::unique_ptr<TokenKey> keyOf(const QString &name) const;

private:
    bool run(const QStringList &args);

    QString m_folder;
    QString m_error;
};

#pragma once

#include "signing/SigningToken.h"

#include <vector>

class Pkcs11Module;
struct PKCS11_cert_st;

// The certificates of every token a PKCS#11 module shows (a reader may hold a card with a
// signature and an authentication certificate, a computer several readers).
class Pkcs11Token final : public SigningToken {
public:
    // nullptr with an Italian message when the module shows no token with a certificate.
    static std::unique_ptr<SigningToken> open(std::shared_ptr<Pkcs11Module> module, QString *error);

    QList<TokenCertificate> certificates() const override;
    std::unique_ptr<TokenKey> login(const TokenCertificate &certificate, QByteArray &pin, QString *error) override;

private:
    struct Entry {
        TokenCertificate certificate;
        unsigned int slot; // index in the module's slots
        PKCS11_cert_st *object;
    };
    explicit Pkcs11Token(std::shared_ptr<Pkcs11Module> module) : m_module(std::move(module)) {}

    std::shared_ptr<Pkcs11Module> m_module;
    std::vector<Entry> m_entries;
};

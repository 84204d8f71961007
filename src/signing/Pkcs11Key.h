#pragma once

#include "signing/SigningToken.h"

class Pkcs11Module;
struct PKCS11_slot_st;

// A key on a logged-in token. Logs out and frees its OpenSSL objects before the module may go.
class Pkcs11Key final : public TokenKey {
public:
    // Takes `certificate` and `key` over.
    Pkcs11Key(std::shared_ptr<Pkcs11Module> module, PKCS11_slot_st *slot, X509 *certificate, EVP_PKEY *key);
    ~Pkcs11Key() override;
    Pkcs11Key(const Pkcs11Key &) = delete;
    Pkcs11Key &operator=(const Pkcs11Key &) = delete;

    X509 *certificate() const override { return m_certificate; }
    EVP_PKEY *privateKey() const override { return m_key; }

private:
    std::shared_ptr<Pkcs11Module> m_module;
    PKCS11_slot_st *m_slot;
    X509 *m_certificate;
    EVP_PKEY *m_key;
};

/*
 * Frees the key and certificate and logs the slot out, while m_module still keeps the library
 * loaded.
 */
#include "signing/Pkcs11Key.h"

#include "signing/Pkcs11Module.h"

Pkcs11Key::Pkcs11Key(std::shared_ptr<Pkcs11Module> module, PKCS11_slot_st *slot, X509 *certificate, EVP_PKEY *key)
    : m_module(std::move(module)), m_slot(slot), m_certificate(certificate), m_key(key)
{}

Pkcs11Key::~Pkcs11Key()
{
    EVP_PKEY_free(m_key);
    X509_free(m_certificate);
    PKCS11_logout(m_slot);
}

#pragma once

#include <QString>

#include <memory>

#include <libp11.h>

// A PKCS#11 module loaded into the program and the list of its slots. Shared by the token and
// the keys taken from it, so that the library stays loaded while any of them lives.
class Pkcs11Module {
public:
    // nullptr with an Italian message in error when the module cannot be loaded.
    static std::shared_ptr<Pkcs11Module> load(const QString &path, QString *error);
    ~Pkcs11Module();
    Pkcs11Module(const Pkcs11Module &) = delete;
    Pkcs11Module &operator=(const Pkcs11Module &) = delete;

    PKCS11_SLOT *slotList() const { return m_slots; }
    unsigned int slotCount() const { return m_count; }
    // The token's PIN state as it is now (CKF_USER_PIN_* flags of its token information), read
    // from the module itself: libp11 keeps the state it saw when the slots were listed.
    unsigned long tokenFlags(PKCS11_SLOT *slot) const;

private:
    Pkcs11Module() = default;
    PKCS11_CTX *m_ctx = nullptr;
    bool m_loaded = false;
    PKCS11_SLOT *m_slots = nullptr;
    unsigned int m_count = 0;
    void *m_library = nullptr; // the module's handle, for the token information
};

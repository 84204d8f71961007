/*
 * Loads a PKCS#11 module through libp11 and lists its slots; the destructor releases these in
 * reverse order. load checks the path, loads the library and enumerates the slots. It then takes a
 * second handle to the same library, so that tokenFlags can call the module directly. Each failure
 * leaves an Italian message and returns nullptr, and the partly built object is freed by its
 * shared pointer.
 */
#include "signing/Pkcs11Module.h"

#include <QFile>
#include <QFileInfo>

#include <p11-kit/pkcs11.h>

#include <dlfcn.h>

std::shared_ptr<Pkcs11Module> Pkcs11Module::load(const QString &path, QString *error)
{
    std::shared_ptr<Pkcs11Module> module(new Pkcs11Module);
    if (path.trimmed().isEmpty()) {
        *error = QStringLiteral("Nessun modulo PKCS#11 indicato nelle impostazioni della firma digitale.");
        return nullptr;
    }
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("Il modulo PKCS#11 \"%1\" non esiste.\r\n\r\nControllare le impostazioni della "
                                "firma digitale.")
                     .arg(path);
        return nullptr;
    }
    module->m_ctx = PKCS11_CTX_new();
    const QByteArray name = QFile::encodeName(path);
    // m_loaded records success, so the destructor unloads only a context that was loaded.
    module->m_loaded = module->m_ctx && PKCS11_CTX_load(module->m_ctx, name.constData()) == 0;
    if (!module->m_loaded) {
        *error = QStringLiteral("Impossibile caricare il modulo PKCS#11 \"%1\".\r\n\r\nControllare le impostazioni "
                                "della firma digitale.")
                     .arg(path);
        return nullptr;
    }
    if (PKCS11_enumerate_slots(module->m_ctx, &module->m_slots, &module->m_count) != 0) {
        // Cleared so the destructor does not release a slot list that was never handed out.
        module->m_slots = nullptr;
        module->m_count = 0;
        *error = QStringLiteral("Il modulo PKCS#11 non riesce a leggere i lettori di smart card.");
        return nullptr;
    }
    // The library libp11 has just loaded: the same handle, nothing loaded anew.
    module->m_library = dlopen(name.constData(), RTLD_NOW | RTLD_NOLOAD);
    return module;
}

Pkcs11Module::~Pkcs11Module()
{
    if (m_slots)
        PKCS11_release_all_slots(m_ctx, m_slots, m_count);
    // The extra handle from RTLD_NOLOAD is dropped before libp11 unloads the module.
    if (m_library)
        dlclose(m_library);
    if (m_loaded)
        PKCS11_CTX_unload(m_ctx);
    if (m_ctx)
        PKCS11_CTX_free(m_ctx);
}

unsigned long Pkcs11Module::tokenFlags(PKCS11_SLOT *slot) const
{
    if (!m_library || !slot)
        return 0;
    auto getList = reinterpret_cast<CK_C_GetFunctionList>(dlsym(m_library, "C_GetFunctionList"));
    CK_FUNCTION_LIST_PTR functions = nullptr;
    // A missing entry point or a failed call gives 0, meaning no PIN flags are known.
    if (!getList || getList(&functions) != CKR_OK || !functions)
        return 0;
    CK_TOKEN_INFO info = {};
    if (functions->C_GetTokenInfo(PKCS11_get_slotid_from_slot(slot), &info) != CKR_OK)
        return 0;
    return info.flags;
}

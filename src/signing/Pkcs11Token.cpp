/*
 * Lists the end-entity certificates of every initialized token a PKCS#11 module shows, and logs in
 * to the token that holds a chosen one. open walks the slots and keeps one Entry per certificate,
 * with its slot index and libp11 object; non-repudiation certificates are put first. login finds
 * the entry again by DER and id, logs in with the PIN and wipes it. It then returns a Pkcs11Key
 * that shares the module.
 */
#include "signing/Pkcs11Token.h"

#include "signing/CertificateNames.h"
#include "signing/PinFailure.h"
#include "signing/Pkcs11Key.h"
#include "signing/Pkcs11Module.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace {

// Wipes the bytes where they are, in every copy that shares them.
void wipe(QByteArray &pin)
{
    if (!pin.isEmpty())
        OPENSSL_cleanse(const_cast<char *>(pin.constData()), size_t(pin.size()));
    pin.clear();
}

TokenCertificate describe(const PKCS11_CERT *cert)
{
    TokenCertificate c;
    c.label = QString::fromUtf8(cert->label ? cert->label : "");
    c.id = QByteArray(reinterpret_cast<const char *>(cert->id), qsizetype(cert->id_len));
    c.holder = CertificateNames::holder(cert->x509);
    c.fiscalCode = CertificateNames::fiscalCode(cert->x509);
    c.issuer = CertificateNames::issuer(cert->x509);
    c.validFrom = CertificateNames::validFrom(cert->x509);
    c.validUntil = CertificateNames::validUntil(cert->x509);
    unsigned char *der = nullptr;
    // i2d_X509 allocates der itself when given a null pointer; on failure c.der stays empty.
    const int length = i2d_X509(cert->x509, &der);
    if (length > 0)
        c.der = QByteArray(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);
    return c;
}

// A certificate for signing documents comes first: non-repudiation in its key usage.
bool forSigning(const X509 *x509) { return X509_get_key_usage(const_cast<X509 *>(x509)) & KU_NON_REPUDIATION; }

// The token's answer to the last call, when libp11 passed it on.
unsigned long tokenAnswer()
{
    unsigned long answer = 0;
    // Drains the whole OpenSSL error queue and keeps the reason of the last error from libp11's
    // PKCS#11 library code; the result is 0 when there is none.
    while (const unsigned long e = ERR_get_error()) {
        if (ERR_GET_LIB(e) == ERR_get_CKR_code())
            answer = ERR_GET_REASON(e);
    }
    return answer;
}

} // namespace

std::unique_ptr<SigningToken> Pkcs11Token::open(std::shared_ptr<Pkcs11Module> module, QString *error)
{
    std::unique_ptr<Pkcs11Token> token(new Pkcs11Token(module));
    bool anyToken = false;
    for (unsigned int i = 0; i < module->slotCount(); ++i) {
        PKCS11_SLOT *slot = module->slotList() + i;
        if (!slot->token || !slot->token->initialized)
            continue;
        anyToken = true;
        PKCS11_CERT *certs = nullptr;
        unsigned int count = 0;
        if (PKCS11_enumerate_certs(slot->token, &certs, &count) != 0)
            continue;
        for (unsigned int c = 0; c < count; ++c) {
            // Authorities' certificates travel on some cards beside the holder's.
            if (!certs[c].x509 || X509_check_ca(certs[c].x509) != 0)
                continue;
            token->m_entries.push_back({describe(&certs[c]), i, &certs[c]});
        }
    }
    // Failed enumerations leave errors queued; clearing them keeps them away from a later
    // tokenAnswer.
    ERR_clear_error();
    // stable_sort keeps slot and card order within each group; the comparator only puts a
    // non-repudiation certificate before one without it.
    std::stable_sort(token->m_entries.begin(), token->m_entries.end(), [](const Entry &a, const Entry &b) {
        return forSigning(a.object->x509) && !forSigning(b.object->x509);
    });
    // anyToken tells an empty card apart from no card at all.
    if (token->m_entries.empty()) {
        *error = anyToken
            ? QStringLiteral("La smart card inserita non contiene certificati di firma.")
            : QStringLiteral("Nessuna smart card trovata.\r\n\r\nInserire la smart card (o il dispositivo "
                             "USB di firma) e riprovare.");
        return nullptr;
    }
    return token;
}

QList<TokenCertificate> Pkcs11Token::certificates() const
{
    QList<TokenCertificate> list;
    for (const Entry &e : m_entries)
        list.append(e.certificate);
    return list;
}

std::unique_ptr<TokenKey> Pkcs11Token::login(const TokenCertificate &certificate, QByteArray &pin, QString *error)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) {
        return e.certificate.der == certificate.der && e.certificate.id == certificate.id;
    });
    if (found == m_entries.end()) {
        wipe(pin);
        *error = QStringLiteral("Il certificato scelto non è sulla smart card inserita.");
        return nullptr;
    }
    PKCS11_SLOT *slot = m_module->slotList() + found->slot;
    int loggedIn = 0;
    // Cleared first, so tokenAnswer sees only the errors of this login.
    ERR_clear_error();
    // Logs in only when the slot is not logged in already, and a failed query counts as logged
    // out. The PIN is wiped right after the call, before any error path.
    if (PKCS11_is_logged_in(slot, 0, &loggedIn) != 0 || !loggedIn) {
        const int rc = PKCS11_login(slot, 0, pin.constData());
        wipe(pin);
        if (rc != 0) {
            const unsigned long answer = tokenAnswer();
            *error = PinFailure::message(answer, m_module->tokenFlags(slot));
            return nullptr;
        }
    }
    wipe(pin);
    PKCS11_KEY *key = PKCS11_find_key(found->object);
    EVP_PKEY *privateKey = key ? PKCS11_get_private_key(key) : nullptr;
    ERR_clear_error();
    if (!privateKey) {
        // Logs out again, since no key object will own the session.
        PKCS11_logout(slot);
        *error = QStringLiteral("La smart card non contiene la chiave privata del certificato scelto.");
        return nullptr;
    }
    // The certificate is duplicated because the entry's copy stays with libp11; the key takes over
    // both objects.
    return std::make_unique<Pkcs11Key>(m_module, slot, X509_dup(found->object->x509), privateKey);
}

/*
 * Produces a DER-encoded CMS signature with a token's certificate and private key, optionally adds
 * a time-stamp, and reports failures as Italian text through error, returning an empty array.
 */
#include "signing/CmsSignature.h"

#include "signing/SigningToken.h"
#include "signing/TimeStamp.h"

#include <openssl/cms.h>
#include <openssl/err.h>

namespace CmsSignature {

QByteArray sign(const QByteArray &content, const TokenKey &key, Content kind, const QString &timeStampUrl,
                QString *error)
{
    // The BIO reads the caller's bytes in place; it can be freed right after CMS_sign because,
    // without CMS_STREAM or CMS_PARTIAL, the content is digested during the call.
    BIO *in = BIO_new_mem_buf(content.constData(), int(content.size()));
    // CMS_CADES adds the ESS signing-certificate-v2 attribute (SHA-256 of the signer's certificate).
    const unsigned flags = CMS_BINARY | CMS_CADES | (kind == Content::Detached ? CMS_DETACHED : 0u);
    CMS_ContentInfo *cms = in ? CMS_sign(key.certificate(), key.privateKey(), nullptr, in, flags) : nullptr;
    BIO_free(in);
    QByteArray der;
    if (!cms) {
        // Takes the most recent OpenSSL error for the message; zero means none was recorded.
        const unsigned long code = ERR_peek_last_error();
        *error = QStringLiteral("Attenzione: la firma non è stata apposta: il dispositivo di firma non ha firmato "
                                "il documento (%1).")
                     .arg(QString::fromLatin1(code ? ERR_reason_error_string(code) : "errore sconosciuto"));
        ERR_clear_error();
        return der;
    }
    // The first signer info is the one CMS_sign made with this key; the time-stamp attaches to it.
    CMS_SignerInfo *signer = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
    // A blank URL skips time-stamping; a failed time-stamp leaves der empty, with error left to
    // TimeStamp::add.
    if (timeStampUrl.trimmed().isEmpty() || TimeStamp::add(signer, timeStampUrl.trimmed(), error)) {
        unsigned char *bytes = nullptr;
        const int length = i2d_CMS_ContentInfo(cms, &bytes);
        if (length > 0)
            der = QByteArray(reinterpret_cast<const char *>(bytes), length);
        else
            *error = QStringLiteral("Attenzione: la firma non è stata apposta: firma non codificabile.");
        OPENSSL_free(bytes);
    }
    // Clearing the queue keeps errors from this call out of later OpenSSL error checks.
    ERR_clear_error();
    CMS_ContentInfo_free(cms);
    return der;
}

} // namespace CmsSignature

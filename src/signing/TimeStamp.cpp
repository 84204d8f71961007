/*
 * Gets and checks RFC 3161 time-stamp tokens over one CMS signer's signature value. add() hashes
 * the signature bytes with SHA-256 into a request carrying a random nonce, and posts it over HTTP
 * through ask(). It then checks the reply's status, imprint and nonce, and stores the token as an
 * unsigned attribute of the signer. check() reads that attribute back, verifies the imprint
 * against the same signature bytes, verifies the token's own signature against a store as a
 * separate step, and reports the service's time.
 */
#include "signing/TimeStamp.h"

#include "signing/CertificateNames.h"

#include <QUrl>

#include <memory>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/http.h>
#include <openssl/rand.h>
#include <openssl/ts.h>

namespace TimeStamp {

namespace {

// Lets std::unique_ptr free each OpenSSL type with its own free function, so every early return in
// this file releases what it built.
template <typename T, void (*Free)(T *)>
struct Deleter {
    void operator()(T *p) const { Free(p); }
};
using Request = std::unique_ptr<TS_REQ, Deleter<TS_REQ, TS_REQ_free>>;
using Response = std::unique_ptr<TS_RESP, Deleter<TS_RESP, TS_RESP_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Pkcs7 = std::unique_ptr<PKCS7, Deleter<PKCS7, PKCS7_free>>;
using VerifyContext = std::unique_ptr<TS_VERIFY_CTX, Deleter<TS_VERIFY_CTX, TS_VERIFY_CTX_free>>;
using TstInfo = std::unique_ptr<TS_TST_INFO, Deleter<TS_TST_INFO, TS_TST_INFO_free>>;

// These are the raw bytes of the signer's signature value. Both add() and check() hash these same
// bytes, so a token obtained for one signature matches only that signature.
QByteArray signatureValue(CMS_SignerInfo *signer)
{
    const ASN1_OCTET_STRING *value = CMS_SignerInfo_get0_signature(signer);
    return QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(value)), ASN1_STRING_length(value));
}

// Builds a version-1 request whose imprint is the SHA-256 of the signature. It carries an 8-byte
// random nonce (an integer from 0 to 2^64-1) and asks the service to include its certificate in
// the reply. The chain of && stops at the first failing step, and on any failure the request is
// dropped and nullptr is returned.
Request requestFor(const QByteArray &signature)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    Request request(TS_REQ_new());
    TS_MSG_IMPRINT *imprint = TS_MSG_IMPRINT_new();
    X509_ALGOR *algorithm = X509_ALGOR_new();
    unsigned char random[8];
    BIGNUM *number = nullptr;
    ASN1_INTEGER *nonce = nullptr;
    bool ok = request && imprint && algorithm &&
        EVP_Digest(signature.constData(), size_t(signature.size()), digest, &size, EVP_sha256(), nullptr) &&
        X509_ALGOR_set0(algorithm, OBJ_nid2obj(NID_sha256), V_ASN1_NULL, nullptr) &&
        TS_MSG_IMPRINT_set_algo(imprint, algorithm) && TS_MSG_IMPRINT_set_msg(imprint, digest, int(size)) &&
        TS_REQ_set_version(request.get(), 1) && TS_REQ_set_msg_imprint(request.get(), imprint) &&
        RAND_bytes(random, sizeof random) == 1 && (number = BN_bin2bn(random, sizeof random, nullptr)) &&
        (nonce = BN_to_ASN1_INTEGER(number, nullptr)) && TS_REQ_set_nonce(request.get(), nonce) &&
        TS_REQ_set_cert_req(request.get(), 1);
    // The set calls above store their own copies, so these locals are freed here whether or not
    // the request was built. Each free call accepts nullptr.
    ASN1_INTEGER_free(nonce);
    BN_free(number);
    X509_ALGOR_free(algorithm);
    TS_MSG_IMPRINT_free(imprint);
    if (!ok)
        request.reset();
    return request;
}

QString serviceFailure(const QString &url, const QString &why)
{
    return QStringLiteral("Attenzione: il servizio di marca temporale %1 non ha rilasciato la marca: %2.")
        .arg(url, why);
}

// Only plain http addresses are accepted here. Port 80 is used when the address names no port, and
// "/" when it has no path. A query is kept after '?'.
Response ask(const QString &url, TS_REQ *request, QString *error)
{
    const QUrl parsed(url);
    if (parsed.scheme() != QLatin1String("http") || parsed.host().isEmpty()) {
        *error = QStringLiteral("Attenzione: l'indirizzo del servizio di marca temporale deve iniziare con "
                                "\"http://\" (%1).")
                     .arg(url);
        return nullptr;
    }
    const QByteArray host = parsed.host().toUtf8();
    const QByteArray port = QByteArray::number(parsed.port(80));
    QByteArray path = parsed.path(QUrl::FullyEncoded).toUtf8();
    if (path.isEmpty())
        path = "/";
    if (parsed.hasQuery())
        path += '?' + parsed.query(QUrl::FullyEncoded).toUtf8();
    // The request is written as DER into a memory BIO, which becomes the POST body.
    Bio body(BIO_new(BIO_s_mem()));
    if (!body || i2d_TS_REQ_bio(body.get(), request) != 1) {
        *error = serviceFailure(url, QStringLiteral("richiesta non preparata"));
        return nullptr;
    }
    // Without a proxy the connection is tried once: OpenSSL's own connect would retry a refused one
    // until the time-out.
    const char *proxy = OSSL_HTTP_adapt_proxy(nullptr, nullptr, host.constData(), 0);
    BIO *connection = nullptr;
    // When OSSL_HTTP_adapt_proxy finds a proxy for this host, connection stays nullptr and
    // OSSL_HTTP_transfer connects through that proxy itself.
    if (!proxy) {
        connection = BIO_new_connect((host + ':' + port).constData());
        if (!connection || BIO_do_connect(connection) <= 0) {
            BIO_free_all(connection);
            *error = serviceFailure(url, QStringLiteral("servizio non raggiungibile"));
            return nullptr;
        }
    }
    // Sends one POST with content type application/timestamp-query, without TLS, expecting an
    // ASN.1 reply. It uses a 30-second time-out and no keep-alive, and the same connection BIO
    // serves for both sending and reading.
    Bio reply(OSSL_HTTP_transfer(nullptr, host.constData(), port.constData(), path.constData(), 0, proxy, nullptr,
                                 connection, connection, nullptr, nullptr, 0, nullptr, "application/timestamp-query",
                                 body.get(), nullptr, 1, 0, 30, 0));
    // Freed in both cases; BIO_free_all is harmless on the nullptr left by the proxy path.
    BIO_free_all(connection);
    if (!reply) {
        *error = serviceFailure(url, QStringLiteral("servizio non raggiungibile o risposta non valida"));
        return nullptr;
    }
    // The reply BIO holds the response body, which is parsed as a DER TimeStampResp.
    Response response(d2i_TS_RESP_bio(reply.get(), nullptr));
    if (!response)
        *error = serviceFailure(url, QStringLiteral("risposta non leggibile"));
    return response;
}

} // namespace

// Each failure sets an Italian message and returns false before the signer is touched. The signer
// changes only in the final step, on success.
bool add(CMS_SignerInfo *signer, const QString &url, QString *error)
{
    Request request = requestFor(signatureValue(signer));
    if (!request) {
        *error = serviceFailure(url, QStringLiteral("richiesta non preparata"));
        return false;
    }
    Response response = ask(url, request.get(), error);
    if (!response)
        return false;
    // Status 0 (granted) and 1 (granted with modifications) are the RFC 3161 values that come with
    // a token. Any other status is a refusal.
    const long status = ASN1_INTEGER_get(TS_STATUS_INFO_get0_status(TS_RESP_get_status_info(response.get())));
    if (status != 0 && status != 1) {
        *error = serviceFailure(url, QStringLiteral("richiesta rifiutata (stato %1)").arg(status));
        return false;
    }
    // The token must be over this signature and answer this request.
    VerifyContext context(TS_REQ_to_TS_VERIFY_CTX(request.get(), nullptr));
    // Whether the service itself is trusted is for the check of the signature to say.
    if (context)
        TS_VERIFY_CTX_set_flags(context.get(), TS_VFY_VERSION | TS_VFY_IMPRINT | TS_VFY_NONCE);
    // The context built from the request holds its imprint and nonce. Without the nonce check, a
    // reply to some other request over the same signature would also pass.
    if (!context || TS_RESP_verify_response(context.get(), response.get()) != 1) {
        *error = serviceFailure(url, QStringLiteral("la marca ricevuta non corrisponde alla firma"));
        return false;
    }
    // i2d_PKCS7 allocates der, and the add1 call keeps its own copy, so der is freed here either
    // way. The token is stored as a DER SEQUENCE, the form that check() decodes.
    PKCS7 *token = TS_RESP_get_token(response.get());
    unsigned char *der = nullptr;
    const int length = i2d_PKCS7(token, &der);
    const bool added = length > 0 &&
        CMS_unsigned_add1_attr_by_NID(signer, NID_id_smime_aa_timeStampToken, V_ASN1_SEQUENCE, der, length) == 1;
    OPENSSL_free(der);
    if (!added)
        *error = serviceFailure(url, QStringLiteral("marca non aggiunta alla firma"));
    return added;
}

// Uses the first time-stamp attribute only. present is set as soon as the attribute exists, even
// if it later fails to decode, so a caller can tell an unreadable token from no token.
Check check(CMS_SignerInfo *signer, X509_STORE *store)
{
    Check c;
    const int index = CMS_unsigned_get_attr_by_NID(signer, NID_id_smime_aa_timeStampToken, -1);
    if (index < 0)
        return c;
    c.present = true;
    ASN1_TYPE *value = X509_ATTRIBUTE_get0_type(CMS_unsigned_get_attr(signer, index), 0);
    if (!value || value->type != V_ASN1_SEQUENCE)
        return c;
    // d2i_PKCS7 advances p, so a separate pointer is used rather than the attribute's own data
    // field.
    const unsigned char *p = value->value.sequence->data;
    Pkcs7 token(d2i_PKCS7(nullptr, &p, value->value.sequence->length));
    if (!token)
        return c;
    const QByteArray signature = signatureValue(signer);
    // Each run builds a fresh context over the signature bytes with TS_VFY_DATA, so the imprint is
    // recomputed from them. The data BIO passes to the context once set, which is why it is freed
    // by hand only when the context could not be made.
    const auto verify = [&](int flags) {
        VerifyContext context(TS_VERIFY_CTX_new());
        BIO *data = BIO_new_mem_buf(signature.constData(), int(signature.size()));
        if (!context || !data) {
            BIO_free(data);
            return false;
        }
        TS_VERIFY_CTX_set_flags(context.get(), flags | TS_VFY_VERSION | TS_VFY_DATA);
        TS_VERIFY_CTX_set_data(context.get(), data);
        if (flags & TS_VFY_SIGNATURE) {
            X509_STORE_up_ref(store); // the context frees what it is given
            TS_VERIFY_CTX_set_store(context.get(), store);
        }
        return TS_RESP_verify_token(context.get(), token.get()) == 1;
    };
    c.matches = verify(0);
    // matches needs no store. trusted is tried only when the imprint matched and a store was
    // given, so a null store always gives trusted false.
    c.trusted = c.matches && store && verify(TS_VFY_SIGNATURE);
    // Failed verifications leave errors on OpenSSL's queue. Clearing them keeps them from
    // surfacing in later, unrelated calls.
    ERR_clear_error();
    // The time is filled in whenever the token decodes, whether or not it matched.
    TstInfo info(PKCS7_to_TS_TST_INFO(token.get()));
    if (info)
        c.time = CertificateNames::dateTime(TS_TST_INFO_get_time(info.get()));
    return c;
}

} // namespace TimeStamp

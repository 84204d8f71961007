/*
 * Checks a signed file, either a PDF with a PAdES signature or a CMS envelope, and fills a Report.
 * check picks the path by the file's first bytes. checkPdf takes the CMS and the covered bytes
 * from PdfSignedParts, while checkEnvelope parses DER or Base64 and takes the content out of the
 * envelope. Both hand over to checkCms, which verifies the signature and the time-stamp and then
 * judges trust against the store built from the trust folders. Trust is judged at the time-stamp's
 * time, else at the signing time, else now. Integrity (intact, problem) and trust (trusted,
 * trustProblem) are reported separately.
 */
#include "signing/SignatureCheck.h"

#include "signing/CertificateNames.h"
#include "signing/PdfSignedParts.h"
#include "signing/TimeStamp.h"
#include "signing/TrustStore.h"

#include <openssl/cms.h>
#include <openssl/err.h>

#include <memory>

namespace SignatureCheck {

namespace {

struct CmsFree {
    void operator()(CMS_ContentInfo *p) const { CMS_ContentInfo_free(p); }
};
struct StoreFree {
    void operator()(X509_STORE *p) const { X509_STORE_free(p); }
};
struct CertsFree {
    // Frees the stack and every certificate in it, as CMS_get1_certs gives each one a reference.
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
};
using Cms = std::unique_ptr<CMS_ContentInfo, CmsFree>;
using Certs = std::unique_ptr<STACK_OF(X509), CertsFree>;

// A PDF may start with up to 1,024 bytes before its header; a DER envelope starts with a SEQUENCE.
bool looksLikePdf(const QByteArray &file) { return !file.startsWith('\x30') && file.left(1024).contains("%PDF-"); }

// A ".p7m" is DER, though some programs write it in Base64.
Cms parseEnvelope(const QByteArray &file, bool *wholeFile)
{
    // wholeFile is true only when parsing consumed every byte, so data trailing the DER is
    // reported.
    const auto parse = [wholeFile](const QByteArray &der) {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
        Cms cms(d2i_CMS_ContentInfo(nullptr, &p, long(der.size())));
        *wholeFile = cms && p == reinterpret_cast<const unsigned char *>(der.constData()) + der.size();
        return cms;
    };
    Cms cms = parse(file);
    if (!cms) {
        // trimmed drops the whitespace around the text, and any decoding error gives no envelope.
        const auto decoded = QByteArray::fromBase64Encoding(file.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            cms = parse(*decoded);
    }
    return cms;
}

QDateTime signingTimeOf(CMS_SignerInfo *signer)
{
    const int index = CMS_signed_get_attr_by_NID(signer, NID_pkcs9_signingTime, -1);
    if (index < 0)
        return QDateTime();
    const ASN1_TYPE *value = X509_ATTRIBUTE_get0_type(CMS_signed_get_attr(signer, index), 0);
    // A signing time may be a UTCTime or a GeneralizedTime; both are ASN.1 strings in the same
    // union, read through its utctime member.
    if (!value || (value->type != V_ASN1_UTCTIME && value->type != V_ASN1_GENERALIZEDTIME))
        return QDateTime();
    return CertificateNames::dateTime(value->value.utctime);
}

QString chainProblem(int code)
{
    switch (code) {
    // Issuer, self-signed and signature errors all mean the chain does not reach a trusted
    // authority.
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
        return QStringLiteral("il certificato non è emesso da un'autorità fidata");
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return QStringLiteral("un certificato della catena non era valido al momento della firma");
    default:
        return QStringLiteral("la catena dei certificati non è valida (%1)")
            .arg(QString::fromLatin1(X509_verify_cert_error_string(code)));
    }
}

// Whether `certificate` chains to the store at `time`, the other certificates of the signature
// helping as intermediates.
bool chains(X509_STORE *store, X509 *certificate, STACK_OF(X509) * others, const QDateTime &time, QString *problem)
{
    X509_STORE_CTX *context = X509_STORE_CTX_new();
    bool ok = context && X509_STORE_CTX_init(context, store, certificate, others);
    if (ok) {
        // Verifies at the given time instead of now, so a certificate that has expired since still
        // passes for a signature made while it was valid.
        X509_STORE_CTX_set_time(context, 0, time_t(time.toSecsSinceEpoch()));
        ok = X509_verify_cert(context) == 1;
        if (!ok)
            *problem = chainProblem(X509_STORE_CTX_get_error(context));
    }
    X509_STORE_CTX_free(context);
    return ok;
}

// Fills the signer's part of the report and the trust; `content` is the detached content or null.
void checkCms(CMS_ContentInfo *cms, BIO *content, BIO *out, const QStringList &trustFolders, Report *r)
{
    CMS_SignerInfo *signer = nullptr;
    STACK_OF(CMS_SignerInfo) *signers = CMS_get0_SignerInfos(cms);
    if (signers && sk_CMS_SignerInfo_num(signers) > 0)
        signer = sk_CMS_SignerInfo_value(signers, 0);
    if (!signer) {
        r->intact = false;
        r->problem = QStringLiteral("il file non contiene una firma");
        return;
    }
    Certs certificates(CMS_get1_certs(cms));
    // Matches the signer to one of the envelope's certificates, so that get0_algs below can return
    // it.
    CMS_set1_signers_certs(cms, certificates.get(), CMS_NOINTERN);
    X509 *certificate = nullptr;
    CMS_SignerInfo_get0_algs(signer, nullptr, &certificate, nullptr, nullptr);
    if (!certificate) {
        r->intact = false;
        r->problem = QStringLiteral("il certificato del firmatario non è nel file");
        return;
    }
    r->signer = CertificateNames::holder(certificate);
    r->fiscalCode = CertificateNames::fiscalCode(certificate);
    r->issuer = CertificateNames::issuer(certificate);
    r->validFrom = CertificateNames::validFrom(certificate);
    r->validUntil = CertificateNames::validUntil(certificate);
    r->signingTime = signingTimeOf(signer);

    std::unique_ptr<X509_STORE, StoreFree> store(TrustStore::make(trustFolders));
    // An earlier false, such as trailing data, skips CMS_verify. CMS_NO_SIGNER_CERT_VERIFY leaves
    // the chain to chains below, checked at the signing time. CMS_BINARY keeps the content's line
    // ends as they are.
    r->intact =
        r->intact && CMS_verify(cms, nullptr, nullptr, content, out, CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) == 1;
    // Keeps an earlier problem, such as trailing data, rather than overwriting it.
    if (!r->intact && r->problem.isEmpty())
        r->problem = QStringLiteral("i dati firmati sono stati modificati dopo la firma");
    const TimeStamp::Check stamp = TimeStamp::check(signer, store.get());
    // A time-stamp that does not match breaks integrity, but only when nothing else already did.
    if (stamp.present && !stamp.matches && r->intact) {
        r->intact = false;
        r->problem = QStringLiteral("la marca temporale non corrisponde alla firma");
    }
    if (stamp.matches)
        r->timestampTime = stamp.time;

    // For example, with no time-stamp but a signing time on a past day, the certificate's validity
    // and chain are checked for that day.
    const QDateTime at = r->timestampTime.isValid() ? r->timestampTime
        : r->signingTime.isValid()                  ? r->signingTime
                                                    : QDateTime::currentDateTimeUtc();
    // Both bounds are inclusive; an invalid validFrom counts as not valid.
    r->validAtSigningTime = r->validFrom.isValid() && r->validFrom <= at && at <= r->validUntil;
    QString problem;
    // Only the first trust problem is kept; chains writes its own into problem.
    if (!store)
        problem = QStringLiteral("le autorità fidate non sono state caricate");
    else if (!r->validAtSigningTime)
        problem = QStringLiteral("il certificato del firmatario non era valido al momento della firma");
    else if (!chains(store.get(), certificate, certificates.get(), at, &problem))
        ;
    else if (stamp.present && !stamp.trusted)
        problem = QStringLiteral("la marca temporale non è emessa da un'autorità fidata");
    r->trusted = problem.isEmpty();
    r->trustProblem = problem;
    ERR_clear_error();
}

void checkPdf(const QByteArray &file, const QStringList &trustFolders, Report *r)
{
    r->format = Format::Pades;
    const PdfSignedParts::Parts parts = PdfSignedParts::read(file);
    r->metadata = parts.metadata;
    if (!parts.readable) {
        r->problem = QStringLiteral("il PDF è danneggiato o incompleto");
        return;
    }
    if (parts.cms.isEmpty()) {
        r->problem = parts.signature ? QStringLiteral("lo spazio della firma nel PDF è stato alterato")
                                     : QStringLiteral("il PDF non contiene una firma");
        return;
    }
    const unsigned char *p = reinterpret_cast<const unsigned char *>(parts.cms.constData());
    Cms cms(d2i_CMS_ContentInfo(nullptr, &p, long(parts.cms.size())));
    if (!cms) {
        r->problem = QStringLiteral("la firma contenuta nel PDF non è leggibile");
        return;
    }
    // Bytes after the covered range make the file not intact, even when the CMS verifies.
    r->intact = parts.wholeFile;
    if (!parts.wholeFile)
        r->problem = QStringLiteral("il file contiene dati aggiunti dopo la firma");
    r->document = file;
    // The covered bytes are the detached content that CMS_verify hashes.
    BIO *content = BIO_new_mem_buf(parts.covered.constData(), int(parts.covered.size()));
    checkCms(cms.get(), content, nullptr, trustFolders, r);
    BIO_free(content);
}

void checkEnvelope(const QByteArray &file, const QStringList &trustFolders, Report *r)
{
    bool wholeFile = false;
    Cms cms = parseEnvelope(file, &wholeFile);
    // An envelope without embedded content cannot be checked here.
    if (!cms || CMS_get0_content(cms.get()) == nullptr || *CMS_get0_content(cms.get()) == nullptr) {
        r->problem = QStringLiteral("il file non è un documento firmato leggibile");
        return;
    }
    r->format = Format::Cades;
    r->intact = wholeFile;
    if (!wholeFile)
        r->problem = QStringLiteral("il file contiene dati aggiunti dopo la firma");
    BIO *out = BIO_new(BIO_s_mem());
    checkCms(cms.get(), nullptr, out, trustFolders, r);
    // r->document stays empty unless the signature verified.
    if (r->intact) {
        char *bytes = nullptr;
        const long length = BIO_get_mem_data(out, &bytes);
        r->document = QByteArray(bytes, qsizetype(length));
        // Metadata is found only when the content is a PDF; otherwise it stays empty.
        r->metadata = PdfSignedParts::metadata(r->document);
    }
    BIO_free(out);
}

} // namespace

Report check(const QByteArray &file, const QStringList &trustFolders)
{
    Report r;
    if (looksLikePdf(file))
        checkPdf(file, trustFolders, &r);
    else
        checkEnvelope(file, trustFolders, &r);
    // Clears the OpenSSL errors left by either path, so they do not show up in later calls.
    ERR_clear_error();
    return r;
}

QString formatName(Format format)
{
    switch (format) {
    case Format::Pades:
        return QStringLiteral("PAdES");
    case Format::Cades:
        return QStringLiteral("CAdES");
    case Format::Unknown:
        break;
    }
    // Format::Unknown gives an empty name.
    return QString();
}

QString trustText(const Report &report)
{
    if (report.trusted)
        return QStringLiteral("Affidabilità: il certificato del firmatario è stato emesso da un'autorità fidata (%1).")
            .arg(report.issuer);
    // An empty trustProblem, for example when checking stopped before the signer was found, gets a
    // generic reason.
    return QStringLiteral("Affidabilità: firma NON riconosciuta: %1.")
        .arg(report.trustProblem.isEmpty() ? QStringLiteral("il firmatario non è stato verificato")
                                           : report.trustProblem);
}

} // namespace SignatureCheck

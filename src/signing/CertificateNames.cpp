/*
 * Reads the fields a person sees from an X.509 certificate through OpenSSL. Every name lookup goes
 * through entry, which takes the first matching attribute of a name and returns it as trimmed
 * UTF-8 text, empty when absent or unconvertible. dateTime converts validity times to UTC.
 */
#include "signing/CertificateNames.h"

#include <openssl/asn1.h>
#include <openssl/objects.h>

#include <ctime>

namespace {

QString entry(const X509_NAME *name, int nid)
{
    // A start position of -1 finds the first entry with this NID; later duplicates are ignored.
    const int at = X509_NAME_get_index_by_NID(name, nid, -1);
    if (at < 0)
        return {};
    const ASN1_STRING *value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at));
    unsigned char *utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, value);
    if (length < 0)
        return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(utf8), length).trimmed();
    // ASN1_STRING_to_UTF8 allocates the buffer, so it is freed once copied into the QString.
    OPENSSL_free(utf8);
    return text;
}

} // namespace

namespace CertificateNames {

QDateTime dateTime(const ASN1_TIME *t)
{
    struct tm parts = {};
    if (!t || ASN1_TIME_to_tm(t, &parts) != 1)
        return {};
    // struct tm counts years from 1900 and months from 0, hence the two offsets.
    return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                     QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
}

QString holder(const X509 *certificate)
{
    const X509_NAME *subject = X509_get_subject_name(certificate);
    const QString cn = entry(subject, NID_commonName);
    if (!cn.isEmpty())
        return cn;
    // Without a common name, given name and surname are joined; trimming drops the space when
    // either is missing, giving an empty string when both are.
    return (entry(subject, NID_givenName) + QLatin1Char(' ') + entry(subject, NID_surname)).trimmed();
}

QString fiscalCode(const X509 *certificate)
{
    const QString serial = entry(X509_get_subject_name(certificate), NID_serialNumber);
    // "TINIT-" in the qualified certificates; "IT:" in older ones.
    for (const QLatin1String prefix : {QLatin1String("TINIT-"), QLatin1String("IT:")}) {
        // The prefix match ignores case and the rest is upper-cased, so tinit-ab12 gives AB12; a
        // serial with neither prefix gives an empty string.
        if (serial.startsWith(prefix, Qt::CaseInsensitive))
            return serial.mid(prefix.size()).toUpper();
    }
    return {};
}

QString issuer(const X509 *certificate)
{
    const X509_NAME *name = X509_get_issuer_name(certificate);
    const QString cn = entry(name, NID_commonName);
    return cn.isEmpty() ? entry(name, NID_organizationName) : cn;
}

QDateTime validFrom(const X509 *certificate) { return dateTime(X509_get0_notBefore(certificate)); }
QDateTime validUntil(const X509 *certificate) { return dateTime(X509_get0_notAfter(certificate)); }

} // namespace CertificateNames

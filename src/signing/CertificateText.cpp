/*
 * Gives the same certificate readings as CertificateNames under different rules: every public
 * function returns an empty or invalid value for a null certificate, entry does not trim, holder
 * falls back to the organisation rather than to given name and surname, and fiscalCode keeps an
 * unprefixed serial.
 */
#include "signing/CertificateText.h"

#include <ctime>

namespace CertificateText {

namespace {

QString entry(const X509_NAME *name, int nid)
{
    const int index = X509_NAME_get_index_by_NID(name, nid, -1);
    if (index < 0)
        return QString();
    const ASN1_STRING *data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
    unsigned char *utf8 = nullptr;
    // OpenSSL allocates the UTF-8 copy, which is freed after conversion; a negative length means
    // the value could not be converted.
    const int length = ASN1_STRING_to_UTF8(&utf8, data);
    if (length < 0)
        return QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(utf8), length);
    OPENSSL_free(utf8);
    return text;
}

QString nameOf(const X509_NAME *name)
{
    const QString common = entry(name, NID_commonName);
    return common.isEmpty() ? entry(name, NID_organizationName) : common;
}

} // namespace

QString holder(X509 *certificate) { return certificate ? nameOf(X509_get_subject_name(certificate)) : QString(); }

QString fiscalCode(X509 *certificate)
{
    if (!certificate)
        return QString();
    // Trimmed before the prefix test, so leading spaces do not hide TINIT-; with neither prefix
    // the whole trimmed serial is returned as it is, so ab12 stays ab12 and is not upper-cased.
    QString serial = entry(X509_get_subject_name(certificate), NID_serialNumber).trimmed();
    for (const QLatin1String prefix : {QLatin1String("TINIT-"), QLatin1String("IT:")})
        if (serial.startsWith(prefix, Qt::CaseInsensitive))
            return serial.mid(prefix.size()).toUpper();
    return serial;
}

QString issuer(X509 *certificate) { return certificate ? nameOf(X509_get_issuer_name(certificate)) : QString(); }

QDateTime validFrom(X509 *certificate)
{
    return certificate ? toDateTime(X509_get0_notBefore(certificate)) : QDateTime();
}

QDateTime validUntil(X509 *certificate)
{
    return certificate ? toDateTime(X509_get0_notAfter(certificate)) : QDateTime();
}

QDateTime toDateTime(const ASN1_TIME *time)
{
    std::tm tm{};
    // ASN1_TIME_to_tm returns 0 on failure; otherwise the tm fields are shifted from their 1900
    // and zero-based origins.
    if (!time || !ASN1_TIME_to_tm(time, &tm))
        return QDateTime();
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

} // namespace CertificateText

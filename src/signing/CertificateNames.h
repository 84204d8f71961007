#pragma once

#include <QDateTime>
#include <QString>

#include <openssl/x509.h>

// What a person reads of a certificate: the holder's name and fiscal code, the issuer, the
// validity (the Italian qualified certificates name the holder in the subject's common name and
// give the fiscal code in its serialNumber as "TINIT-" followed by the code).
namespace CertificateNames {
QString holder(const X509 *certificate);
QString fiscalCode(const X509 *certificate); // empty when the subject has none
QString issuer(const X509 *certificate);
QDateTime validFrom(const X509 *certificate);  // UTC
QDateTime validUntil(const X509 *certificate); // UTC
QDateTime dateTime(const ASN1_TIME *time);     // UTC; invalid when it cannot be read
} // namespace CertificateNames

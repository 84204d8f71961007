#pragma once

#include <QDateTime>
#include <QString>

#include <openssl/asn1.h>
#include <openssl/x509.h>

// What a signer's certificate says in words, as the screens and the cli show it.
namespace CertificateText {

QString holder(X509 *certificate); // the subject's common name (or organisation)
// The subject's serialNumber without its "TINIT-" (or older "IT:") prefix: the fiscal code.
QString fiscalCode(X509 *certificate);
QString issuer(X509 *certificate); // the issuer's common name (or organisation)
QDateTime validFrom(X509 *certificate);
QDateTime validUntil(X509 *certificate);

QDateTime toDateTime(const ASN1_TIME *time); // UTC; invalid when it cannot be read

} // namespace CertificateText

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <openssl/cms.h>
#include <openssl/x509.h>

// RFC 3161 time-stamps of a CMS signature: asked of a time-stamp service over HTTP and kept as
// the signer's unsigned attribute id-aa-signatureTimeStampToken.
namespace TimeStamp {

// Asks the service at `url` (http://) for a token over the signer's signature value and adds it
// to the signer; false with an Italian message in `error`.
bool add(CMS_SignerInfo *signer, const QString &url, QString *error);

struct Check {
    bool present = false;
    bool matches = false; // the token's imprint is the hash of this signature
    bool trusted = false; // the token's signature chains to a trusted authority
    QDateTime time;       // UTC, the time the service gives
};
// Reads and checks the signer's time-stamp token, if any, against `store`.
Check check(CMS_SignerInfo *signer, X509_STORE *store);

} // namespace TimeStamp

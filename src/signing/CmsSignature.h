#pragma once

#include <QByteArray>
#include <QString>

class TokenKey;

// CMS SignedData made the way Italian signing programs make it: CAdES-BES (SHA-256, the
// signing-certificate-v2 attribute), DER-encoded, with an RFC 3161 time-stamp of the signature
// as an unsigned attribute when a time-stamp service is named (CAdES-T).
namespace CmsSignature {

enum class Content { Detached, Enveloped };

// Signs `content` with the key; empty with an Italian message in `error` on failure.
QByteArray sign(const QByteArray &content, const TokenKey &key, Content kind, const QString &timeStampUrl,
                QString *error);

} // namespace CmsSignature

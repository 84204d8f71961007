#pragma once

#include <QByteArray>
#include <QString>

class TokenKey;

// PAdES baseline signatures of a PDF: an incremental update adds a signature field whose
// /Contents holds a detached CAdES signature (sub-filter ETSI.CAdES.detached) of every byte of
// the file but that hole. With a time-stamp service the signature is B-T, otherwise B-B.
namespace PadesSignature {

// The signed file, or empty with an Italian message in `error`. `reason` is the signature's /Reason.
QByteArray sign(const QByteArray &pdf, const TokenKey &key, const QString &reason, const QString &timeStampUrl,
                QString *error);

} // namespace PadesSignature

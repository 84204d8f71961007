#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The check of a signed file, a PDF with a PAdES signature or a ".p7m" CAdES envelope:
// whether the signed bytes are intact and whether the signer's certificate chains to a trusted
// authority, told apart.
namespace SignatureCheck {

enum class Format { Unknown, Pades, Cades };

struct Report {
    Format format = Format::Unknown;
    bool intact = false;
    QString problem; // why the file is not intact
    QString signer;
    QString fiscalCode;
    QString issuer;
    QDateTime signingTime;   // UTC, as the signer claims it; invalid when not given
    QDateTime timestampTime; // UTC, from a time-stamp over the signature; invalid when none
    QDateTime validFrom, validUntil;
    bool validAtSigningTime = false; // at the time-stamp's time when there is one
    bool trusted = false;
    QString trustProblem; // why the signature is not trusted
    QByteArray document;  // the signed PDF: the whole file, or the envelope's content
    QString metadata;     // the signed PDF's XMP metadata
};

// Checks the file's bytes; the authorities are those of TrustStore and of `trustFolders`.
Report check(const QByteArray &file, const QStringList &trustFolders = {});

QString formatName(Format format); // "PAdES", "CAdES", empty for Unknown
// Whether the signer is trusted, in plain Italian, as the screens show it.
QString trustText(const Report &report);

} // namespace SignatureCheck

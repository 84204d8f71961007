#pragma once

#include "journal/SealRegister.h"

#include <QByteArray>
#include <QString>

class TokenKey;

// Digitally signed journal pages: a page's PDF signed with the user's smart card (PAdES, or a
// CAdES ".p7m" envelope), or a page signed elsewhere brought in, is kept in "Documenti_Allegati"
// under the journal's name, the page's number and date, and recorded as a `firma` entry in the
// seal register. Each signer makes a file of their own: a second signature of the same page is a
// second file ("... (2).pdf") and a second entry.
namespace PageSigning {

enum class Format { Pades, Cades };

// The page a signed Cantilog PDF holds, as its XMP metadata names it.
struct PageRef {
    QString journal;
    qint64 position = 0;
    QByteArray recordSha256; // hex
};
// False when the metadata names no Cantilog page (or more than one).
bool pageOf(const QString &metadata, PageRef *page);

// The signer, the fiscal code, the signed file's name and its SHA-256 of a `firma` entry.
struct SignatureDetails {
    QString signer;
    QString fiscalCode;
    QString fileName;
    QByteArray fileSha256; // hex
};
SignatureDetails detailsOf(const SealEntry &entry);

struct Result {
    bool done = false;
    bool fileFailure = false; // a file could not be read or written (else the program refused)
    QString message;          // in Italian: what went wrong, or what was done
    QString filePath;         // the signed file in "Documenti_Allegati"
    SignatureDetails details;
    qint64 entry = 0; // the register's `firma` entry
    QByteArray signedFile;
};

// Renders page `position` as `pdf journal` does (sealing it), signs it with `key` (B-T when
// `timeStampUrl` is not empty), saves it and records the signature.
Result signPage(const QString &archivePath, qint64 position, const TokenKey &key, Format format,
                const QString &timeStampUrl);

// Brings in the signed file at `filePath`: it must be intact, hold a page of this journal (of
// `position`, unless 0) with a record the register knows for it; saved and recorded like a
// signature made here. Refused with an Italian message otherwise.
Result importSigned(const QString &archivePath, qint64 position, const QString &filePath);

// The file name of a signed page: "NAME - Pag. N del DD-MM-YYYY.pdf" (".pdf.p7m" for CAdES),
// with " (2)", " (3)", ... when the folder already holds one.
QString freeFileName(const QString &folder, const QString &journalName, qint64 position, const QString &date,
                     Format format);

} // namespace PageSigning

#pragma once

#include "journal/SealRegister.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Sealed pages: printing a stored page records its record's SHA-256 in the journal's seal
// register, later changes are recorded too, and the check tells which pages still agree.
namespace Seals {

// Lower-case hex SHA-256 of one stored record (12,179 bytes for a journal page).
QByteArray recordSha256(const QByteArray &record);
// "Impronta 1A2B 3C4D 5E6F 7A8B": the first 16 hex digits in capitals, in groups of four.
QString fingerprint(const QByteArray &sha256Hex);

// What the printed page shows of its seal.
struct PageSeal {
    qint64 entry = 0;     // the register's entry of the seal
    QByteArray sha256;    // hex
    QString changedAfter; // "dd/mm/yyyy" of the print the page was changed after; empty if never
};
// The fingerprint line and, for a changed page, the line under it.
QString sealLine(const PageSeal &seal);
QString changeLine(const PageSeal &seal);

// What a seal records of a stored page.
struct StoredPage {
    qint64 position = 0;
    QByteArray sha256; // hex, of the bytes stored at `position`
    QString date;
    QString journalNumber;
    QByteArray pictures; // the photo annex printed with the page (see SealEntry::pictures)
};
StoredPage storedPage(qint64 position, const QByteArray &record);
// The pictures a seal entry covers (its one detail); empty for an entry of a page sealed alone.
QByteArray picturesOf(const SealEntry &seal);
// Seals each page unless the register already holds a seal of that position for the same
// record hash and the same pictures; `seals` gets one PageSeal per page, in order. False when the register cannot be
// read or written (nothing is then reported sealed).
bool seal(const QString &archivePath, const QList<StoredPage> &pages, QList<PageSeal> *seals);

// What the register says about overwriting the page at `position`, whose stored bytes are given.
struct SaveCheck {
    bool readable = true;  // false when the register cannot be read
    bool recorded = false; // the register holds entries of the page: a change is recorded
    bool sealed = false;   // the stored record itself was sealed: Save asks first
    QString sealDate;      // the day of that seal, "dd/mm/yyyy"
    QByteArray oldSha256;
};
SaveCheck beforeSave(const QString &archivePath, qint64 position, const QByteArray &stored);
// The confirmation asked before saving over a sealed page.
QString saveQuestion(const SaveCheck &check);
// Appends "modifica" (old and new hash) for a recorded page whose record changed; true when
// there was nothing to record or it reached the disk.
bool afterSave(const QString &archivePath, qint64 position, const SaveCheck &check, const QByteArray &saved);

// The whole check of a journal: the register's chain and every sealed page.
// A digitally signed page is Signed while its record is one that was signed, SignedChanged
// once it was changed after (with a register entry); Altered wins over both.
enum class PageState { Intact, Changed, Altered, Signed, SignedChanged };
struct PageCheck {
    qint64 position = 0;
    QString date; // the page's date as the register last recorded it
    PageState state = PageState::Intact;
};
struct Verification {
    bool readable = true;   // the archive and the register could be read
    qint64 brokenAt = 0;    // the first register entry no longer trusted; 0 when whole
    QList<PageCheck> pages; // the sealed pages in position order
};
Verification verify(const QString &archivePath);
// "intatta", "modificata", "alterata", "firmata", "modificata dopo la firma"
QString stateText(PageState state);
// The line of a sealed page in the check's list: page, date and state in columns.
QString listLine(const PageCheck &page);
QString registerText(const Verification &v); // "registro integro" or where the chain breaks
bool passed(const Verification &v);

// The message when the register cannot be read or written.
QString registerFailureMessage();
// The warning after printing pages whose seals could not be written.
QString unsealedMessage();

} // namespace Seals

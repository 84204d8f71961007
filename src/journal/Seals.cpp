/*
 * Records and checks the seals of journal pages on top of the seal register. `seal` appends a
 * "sigillo" entry for each printed page whose record hash, together with the pictures printed with
 * it, has no seal yet, and reports each page's entry number. `beforeSave` and `afterSave` bracket
 * a save: the first takes the stored record's hash and whether a seal covers it, the second
 * appends a "modifica" entry when a recorded page's bytes changed. `verify` replays the register
 * page by page and compares the result with the archive's records and the attached picture files.
 */
#include "journal/Seals.h"

#include "archive/ArchiveFile.h"
#include "archive/Attachments.h"
#include "archive/LayoutFields.h"
#include "archive/ListLines.h"
#include "archive/Record.h"
#include "foundation/FileFailure.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

#include <openssl/evp.h>

namespace Seals {

namespace {

bool isSeal(const SealEntry &e) { return e.event == QLatin1String(SealRegister::kSealEvent); }
bool isChange(const SealEntry &e) { return e.event == QLatin1String(SealRegister::kChangeEvent); }
bool isSignature(const SealEntry &e) { return e.event == QLatin1String(SealRegister::kSignatureEvent); }

// What one seal covers: the record and the pictures printed with it.
QByteArray sealed(const QByteArray &recordSha, const QByteArray &pictures)
{
    // A seal with pictures keys as "hash|1:..,3:.."; without pictures the key is the bare record
    // hash, so both kinds can coexist for one page.
    return pictures.isEmpty() ? recordSha : recordSha + '|' + pictures;
}

// The first seal of `position` for the record hash `sha`, or nullptr.
const SealEntry *sealOf(const QList<SealEntry> &entries, qint64 position, const QByteArray &sha)
{
    // Matches the record hash only, so a seal made with pictures also counts.
    for (const SealEntry &e : entries)
        if (e.position == position && isSeal(e) && e.recordSha256 == sha)
            return &e;
    return nullptr;
}

// The seals of the register's pages of interest by record hash, and for each page the time of
// the print that its latest recorded change came after.
struct SealIndex {
    QSet<qint64> positions;                         // the pages of interest
    QHash<QPair<qint64, QByteArray>, qint64> seals; // the first entry of each
    QHash<qint64, QString> lastSeal, changedAfter;  // times as the register holds them

    // Keeps the first entry number per (page, key), so a page sealed again unchanged reports its
    // original seal. A change after any seal records that seal's time. A later seal does not clear
    // it; only the next change after a seal replaces it.
    void add(const SealEntry &e)
    {
        if (!positions.contains(e.position))
            return;
        if (isSeal(e)) {
            const QByteArray key = sealed(e.recordSha256, picturesOf(e));
            if (!seals.contains({e.position, key}))
                seals.insert({e.position, key}, e.number);
            lastSeal.insert(e.position, e.time);
        } else if (isChange(e) && lastSeal.contains(e.position)) {
            changedAfter.insert(e.position, lastSeal.value(e.position));
        }
    }
    qint64 sealOf(qint64 position, const QByteArray &sha, const QByteArray &pictures) const
    {
        // Gives 0 when no seal matches, since real entry numbers start at 1.
        return seals.value({position, sealed(sha, pictures)});
    }
    QString changedAfterDay(qint64 position) const { return SealRegister::dayOfTime(changedAfter.value(position)); }
};

SealEntry entryFor(const char *event, const StoredPage &page)
{
    SealEntry e;
    e.event = QLatin1String(event);
    e.position = page.position;
    e.date = page.date;
    e.journalNumber = page.journalNumber;
    e.recordSha256 = page.sha256;
    // The pictures text travels as the entry's single detail, which `picturesOf` reads back.
    if (!page.pictures.isEmpty())
        e.details = {QString::fromLatin1(page.pictures)};
    return e;
}

// What the register says of one page, entry after entry.
struct History {
    QByteArray last; // the hash the record should have now
    QString date;
    bool changed = false;
    bool gap = false; // the record changed once without an entry
    QSet<QByteArray> signedHashes;
    QByteArray pictures; // what the last print with an annex sealed of the record as it is now
};

// Whether every picture a seal covers ("slot:sha256,...") is still the file the page names
// in that slot, with the same bytes.
bool picturesUnchanged(const QByteArray &sealedPictures, const QByteArray &record)
{
    // Each part "slot:hash" names attachment slots 1 to 3. Slot 2 maps to the field one after
    // File01, and the file it names is read and hashed with the same function as records.
    const RecordLayout &layout = Layouts::journal();
    const int firstFile = journalField("File01").index;
    for (const QByteArray &part : sealedPictures.split(',')) {
        const qsizetype colon = part.indexOf(':');
        const int slot = part.left(colon).toInt();
        // A part without a colon, or with a slot outside 1 to 3, fails the whole check.
        if (colon < 0 || slot < 1 || slot > 3)
            return false;
        const QString name = Record::decodeField(layout, record.constData(), firstFile + slot - 1, true);
        QByteArray bytes;
        // A file that cannot be read counts the same as a changed one.
        if (Attachments::read(name, &bytes) != Attachments::Read::Done || recordSha256(bytes) != part.mid(colon + 1))
            return false;
    }
    return true;
}

} // namespace

QByteArray recordSha256(const QByteArray &record)
{
    // OpenSSL uses the processor's SHA instructions, which the check of a whole journal needs.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // On failure it falls back to Qt; both give lowercase hex, so hashes compare equal whichever
    // produced them.
    if (!EVP_Digest(record.constData(), size_t(record.size()), digest, &size, EVP_sha256(), nullptr))
        return QCryptographicHash::hash(record, QCryptographicHash::Sha256).toHex();
    return QByteArray(reinterpret_cast<const char *>(digest), int(size)).toHex();
}

// `pictures` stays empty here, so an entry built from this page carries no details.
StoredPage storedPage(qint64 position, const QByteArray &record)
{
    const RecordLayout &layout = Layouts::journal();
    StoredPage p;
    p.position = position;
    p.sha256 = recordSha256(record);
    p.date = Record::decodeField(layout, record.constData(), journalField("Data").index, true);
    p.journalNumber = Record::decodeField(layout, record.constData(), journalField("Numero").index, true);
    return p;
}

QByteArray picturesOf(const SealEntry &seal)
{
    // A picture list is taken only from a seal with exactly one detail; other events give empty.
    return isSeal(seal) && seal.details.size() == 1 ? seal.details.first().toLatin1() : QByteArray();
}

QString fingerprint(const QByteArray &sha256Hex)
{
    // The first 16 hex digits, upper-cased in groups of four, as "Impronta 0A1B 2C3D 4E5F 6071".
    const QString digits = QString::fromLatin1(sha256Hex.left(16)).toUpper();
    QStringList groups;
    for (int i = 0; i < digits.size(); i += 4)
        groups << digits.mid(i, 4);
    return QStringLiteral("Impronta ") + groups.join(QLatin1Char(' '));
}

QString sealLine(const PageSeal &seal)
{
    return fingerprint(seal.sha256) + QStringLiteral("   -   Registro dei sigilli: voce n. ") +
        QString::number(seal.entry);
}

QString changeLine(const PageSeal &seal)
{
    // Empty when no change followed a seal, so callers can omit the line.
    if (seal.changedAfter.isEmpty())
        return QString();
    return QStringLiteral("Pagina modificata dopo la stampa del ") + seal.changedAfter;
}

bool seal(const QString &archivePath, const QList<StoredPage> &pages, QList<PageSeal> *seals)
{
    QList<PageSeal> result(pages.size());
    QList<SealEntry> appended;
    SealIndex index;
    QSet<qint64> positions;
    for (const StoredPage &p : pages)
        positions.insert(p.position);
    const auto decide = [&](const QList<SealEntry> &current) {
        // `decide` runs under the register's lock, so the index is rebuilt from what the file
        // holds then.
        index = SealIndex();
        index.positions = positions;
        for (const SealEntry &e : current)
            index.add(e);
        QList<SealEntry> out;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            result[i].sha256 = pages[i].sha256;
            // Sealed pages get no new entry; the pictures count, so the same record printed with
            // different pictures is sealed again.
            if (!index.sealOf(pages[i].position, pages[i].sha256, pages[i].pictures)) {
                out.append(entryFor(SealRegister::kSealEvent, pages[i]));
                // Nonzero so that `sealOf` treats the page as sealed when the same page appears
                // again later in `pages`, avoiding a duplicate entry.
                out.last().number = current.size() + out.size(); // provisional: the append numbers it
                index.add(out.last());
            }
        }
        return out;
    };
    // `wanted` limits both `current` and the index to the printed pages.
    if (!SealRegister::append(SealRegister::pathFor(archivePath), decide, &appended,
                              [&](qint64 position) { return positions.contains(position); }))
        return false;
    // Replaces the provisional numbers, which counted only the filtered entries, with the file's
    // own.
    for (const SealEntry &e : appended) // the numbers the file gave them
        index.seals.insert({e.position, sealed(e.recordSha256, picturesOf(e))}, e.number);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        result[i].entry = index.sealOf(pages[i].position, pages[i].sha256, pages[i].pictures);
        result[i].changedAfter = index.changedAfterDay(pages[i].position);
    }
    *seals = result;
    return true;
}

SaveCheck beforeSave(const QString &archivePath, qint64 position, const QByteArray &stored)
{
    SaveCheck check;
    QList<SealEntry> entries;
    // Only entries of this page are parsed; `readable` is false only when an existing register
    // cannot be read.
    check.readable = SealRegister::entriesOf(
        SealRegister::pathFor(archivePath), [position](qint64 p) { return p == position; }, &entries);
    check.oldSha256 = recordSha256(stored);
    // Any entry of the page, of any event, makes later saves of it recorded as changes.
    check.recorded = !entries.isEmpty();
    if (const SealEntry *e = sealOf(entries, position, check.oldSha256)) {
        check.sealed = true;
        check.sealDate = e->dateOfTime();
    }
    return check;
}

QString saveQuestion(const SaveCheck &check)
{
    return QStringLiteral("Attenzione: questa pagina è stata stampata e sigillata il ") + check.sealDate +
        QStringLiteral(". La copia stampata e firmata non corrisponderà più alla pagina salvata e la modifica "
                       "sarà annotata nel registro dei sigilli.\r\n\r\nSi conferma il salvataggio delle "
                       "modifiche?");
}

bool afterSave(const QString &archivePath, qint64 position, const SaveCheck &check, const QByteArray &saved)
{
    const QByteArray sha = recordSha256(saved);
    // A page never sealed or signed gets no entry, and saving identical bytes records nothing.
    if (!check.recorded || sha == check.oldSha256)
        return true;
    const auto decide = [&](const QList<SealEntry> &) {
        SealEntry e = entryFor(SealRegister::kChangeEvent, storedPage(position, saved));
        e.oldSha256 = check.oldSha256;
        return QList<SealEntry>{e};
    };
    // `wanted` rejects every position, so `decide` receives an empty list and the existing lines
    // are not parsed.
    return SealRegister::append(SealRegister::pathFor(archivePath), decide, nullptr, [](qint64) { return false; });
}

Verification verify(const QString &archivePath)
{
    Verification v;
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archivePath));
    v.readable = c.readable;
    v.brokenAt = c.brokenAt;
    QHash<qint64, History> pages;
    for (const SealEntry &e : c.entries) {
        History &h = pages[e.position];
        // A signature names the record it signed, which need not be the latest one; it anchors
        // the page only when nothing else of it was recorded.
        if (isSignature(e)) {
            h.signedHashes.insert(e.recordSha256);
            if (!h.last.isEmpty())
                continue;
        }
        // For a change the hash before it must match the last known one; for a seal the record
        // itself must. A mismatch means the record changed once without an entry.
        const QByteArray before = isChange(e) ? e.oldSha256 : e.recordSha256;
        if (!h.last.isEmpty() && before != h.last)
            h.gap = true;
        // Pictures sealed with an earlier record no longer speak for the page.
        if (e.recordSha256 != h.last)
            h.pictures.clear();
        if (!picturesOf(e).isEmpty())
            h.pictures = picturesOf(e);
        // Once any change is recorded the page reads as changed, even if sealed again afterwards.
        h.changed = h.changed || isChange(e);
        h.last = e.recordSha256;
        h.date = e.date;
    }
    QHash<qint64, QByteArray> onDisk;
    QSet<qint64> picturesChanged;
    if (!pages.isEmpty()) {
        // No page beyond the highest one in the register is of interest.
        const qint64 highest = *std::max_element(pages.keyBegin(), pages.keyEnd());
        const int size = Layouts::journal().recordSize();
        ArchiveFile file(archivePath, size);
        const bool read =
            QFile::exists(archivePath) && file.open() && file.scan([&](qint64 position, const char *bytes) {
                const auto page = pages.constFind(position);
                if (page == pages.constEnd())
                    return position < highest;
                // `fromRawData` does not copy, so the record is used only inside the callback.
                const QByteArray record = QByteArray::fromRawData(bytes, size);
                onDisk.insert(position, recordSha256(record));
                if (!page->pictures.isEmpty() && !picturesUnchanged(page->pictures, record))
                    picturesChanged.insert(position);
                return position < highest;
            });
        v.readable = v.readable && read;
    }
    QList<qint64> positions = pages.keys();
    std::sort(positions.begin(), positions.end());
    for (qint64 position : positions) {
        const History &h = pages[position];
        PageCheck p;
        p.position = position;
        p.date = h.date;
        // A page missing from the archive has an empty on-disk hash and so counts as altered.
        if (h.gap || onDisk.value(position) != h.last || picturesChanged.contains(position))
            p.state = PageState::Altered;
        else if (!h.signedHashes.isEmpty())
            p.state = h.signedHashes.contains(onDisk.value(position)) ? PageState::Signed : PageState::SignedChanged;
        else
            p.state = h.changed ? PageState::Changed : PageState::Intact;
        v.pages.append(p);
    }
    return v;
}

QString stateText(PageState state)
{
    switch (state) {
    case PageState::Intact:
        return QStringLiteral("intatta");
    case PageState::Changed:
        return QStringLiteral("modificata");
    case PageState::Signed:
        return QStringLiteral("firmata");
    case PageState::SignedChanged:
        return QStringLiteral("modificata dopo la firma");
    case PageState::Altered:
        // Any value outside the cases also falls through to "alterata".
        break;
    }
    return QStringLiteral("alterata");
}

QString listLine(const PageCheck &page)
{
    return QStringLiteral("Pag. ") + ListLines::padCut(QString::number(page.position), 8) + QStringLiteral("Data: ") +
        ListLines::padCut(page.date, 12) + QStringLiteral("Stato: ") + stateText(page.state);
}

QString registerText(const Verification &v)
{
    if (v.brokenAt == 0)
        return QStringLiteral("registro integro");
    return QStringLiteral("registro interrotto dalla voce %1").arg(v.brokenAt);
}

bool passed(const Verification &v)
{
    // Changed and signed-then-changed pages still pass; only a broken chain, an unreadable file or
    // an altered page fails.
    return v.readable && v.brokenAt == 0 &&
        std::none_of(v.pages.begin(), v.pages.end(), [](const PageCheck &p) { return p.state == PageState::Altered; });
}

QString registerFailureMessage()
{
    return FileFailure::explain(
        QStringLiteral("Attenzione: il sistema non permette di accedere al registro dei sigilli del "
                       "Cantilog.\r\n\r\nAccertarsi di possedere i privilegi di scrittura nella cartella di "
                       "installazione del programma."));
}

QString unsealedMessage()
{
    return FileFailure::explain(
        QStringLiteral("Attenzione: la stampa è stata eseguita ma le pagine non sono state sigillate perché il "
                       "sistema non permette di scrivere il registro dei sigilli del Cantilog.\r\n\r\nAccertarsi "
                       "di possedere i privilegi di scrittura nella cartella di installazione del programma."));
}

} // namespace Seals

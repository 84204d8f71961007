/*
 * Signs a journal page, or imports a page signed elsewhere, keeping the signed file among the
 * attachments and recording it in the seal register. signPage renders the page to a temporary PDF
 * through JournalPrint and reads the page reference back from the PDF's XMP metadata. It then
 * signs the PDF as PAdES or a CAdES envelope and hands it to keep. importSigned instead verifies
 * the file with SignatureCheck and matches its reference to this journal, the page, and a record
 * hash that the archive or register knows; it then calls keep too. keep saves the bytes before
 * appending the register entry.
 */
#include "journal/PageSigning.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Attachments.h"
#include "archive/Record.h"
#include "foundation/DurableFile.h"
#include "journal/JournalPrint.h"
#include "journal/Seals.h"
#include "signing/CertificateNames.h"
#include "signing/CmsSignature.h"
#include "signing/PadesSignature.h"
#include "signing/PdfSignedParts.h"
#include "signing/SignatureCheck.h"
#include "signing/SigningToken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>

namespace PageSigning {

namespace {

// Imported files above 64 MiB are refused before they are read into memory.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

QString refused(const QString &why)
{
    return QStringLiteral("Attenzione: il file firmato non è stato importato: %1.").arg(why);
}

// The page's date and number as the record at `position` holds them now.
bool storedPage(const QString &archivePath, qint64 position, Seals::StoredPage *page)
{
    ArchiveFile file(archivePath, Layouts::journal().recordSize());
    qint64 records = 0;
    QByteArray record;
    // Tests existence before opening, so the check never makes a file. A position beyond the
    // record count also fails.
    if (!QFileInfo::exists(archivePath) || !file.open() || !file.count(&records) || position > records ||
        !file.read(position, &record))
        return false;
    *page = Seals::storedPage(position, record);
    return true;
}

// Saves the signed bytes in "Documenti_Allegati" and appends the `firma` entry.
Result keep(const QString &archivePath, const Seals::StoredPage &page, const QByteArray &recordSha256,
            const QByteArray &signedFile, Format format, const QString &signer, const QString &fiscalCode)
{
    Result r;
    const QString folder = Attachments::folder();
    const QString name = freeFileName(folder, JournalPrint::journalName(archivePath), page.position, page.date, format);
    // When the folder or the file cannot be written, no register entry is appended.
    if (!QDir().mkpath(folder) || !DurableFile::save(folder + name, signedFile)) {
        r.message = Attachments::copyFailureMessage();
        r.fileFailure = true;
        return r;
    }
    r.filePath = folder + name;
    r.signedFile = signedFile;
    r.details = {signer, fiscalCode, name, Seals::recordSha256(signedFile)};
    // The callback ignores the entries already in the register and always proposes exactly one
    // entry. Its record hash is the one passed in (from the PDF's metadata), not one computed from
    // the record now.
    const auto decide = [&](const QList<SealEntry> &) {
        SealEntry e;
        e.event = QLatin1String(SealRegister::kSignatureEvent);
        e.position = page.position;
        e.date = page.date;
        e.journalNumber = page.journalNumber;
        e.recordSha256 = recordSha256;
        // This order (signer, fiscal code, file name, file hash) is the order detailsOf reads
        // back.
        e.details = QStringList{r.details.signer, r.details.fiscalCode, r.details.fileName,
                                QString::fromLatin1(r.details.fileSha256)};
        return QList<SealEntry>{e};
    };
    QList<SealEntry> appended;
    // An append that reports success but hands back no entry still counts as a failure, since the
    // entry number is needed for the message.
    if (!SealRegister::append(SealRegister::pathFor(archivePath), decide, &appended, [](qint64) { return false; }) ||
        appended.isEmpty()) {
        r.message = Seals::registerFailureMessage();
        r.fileFailure = true;
        return r;
    }
    r.entry = appended.first().number;
    r.done = true;
    return r;
}

QString signerText(const QString &signer, const QString &fiscalCode)
{
    // Without a fiscal code only the holder's name is shown; otherwise the code follows it in
    // brackets.
    return fiscalCode.isEmpty() ? signer : QStringLiteral("%1 (codice fiscale %2)").arg(signer, fiscalCode);
}

} // namespace

bool pageOf(const QString &metadata, PageRef *page)
{
    // Matches one line "Cantilog NAME, pagina N, SHA-256 del record: HASH" with 64 lowercase hex
    // digits; uppercase hex does not match.
    static const QRegularExpression line(
        QStringLiteral("^Cantilog (.+), pagina (\\d+), SHA-256 del record: ([0-9a-f]{64})$"));
    QXmlStreamReader xml(metadata);
    QString description;
    bool inDescription = false;
    // Only `li` elements inside `description` count, and each replaces the one before, so the last
    // such item is the one checked.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("description"))
            inDescription = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("description"))
            inDescription = false;
        else if (inDescription && xml.isStartElement() && xml.name() == QLatin1String("li"))
            description = xml.readElementText();
    }
    const QStringList lines = description.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly one non-empty line is accepted, so a description naming two pages is refused.
    if (lines.size() != 1)
        return false;
    const QRegularExpressionMatch m = line.match(lines.first().trimmed());
    if (!m.hasMatch())
        return false;
    page->journal = m.captured(1);
    page->position = m.captured(2).toLongLong();
    page->recordSha256 = m.captured(3).toLatin1();
    // A match with "pagina 0" fills the fields but returns false. Digits too long for qint64 also
    // convert to 0 and fail here.
    return page->position > 0;
}

SignatureDetails detailsOf(const SealEntry &entry)
{
    SignatureDetails d;
    const QStringList &f = entry.details;
    // Entries with fewer than four details give empty details rather than indexing past the list.
    if (f.size() >= 4)
        d = {f[0], f[1], f[2], f[3].toLatin1()};
    return d;
}

QString freeFileName(const QString &folder, const QString &journalName, qint64 position, const QString &date,
                     Format format)
{
    // For journal "Scuola", page 12 and date "dd/mm/yyyy", the base is "Scuola - Pag. 12 del
    // dd-mm-yyyy". With no date the " del" part is left out.
    QString base = QStringLiteral("%1 - Pag. %2").arg(journalName, QString::number(position));
    if (!date.trimmed().isEmpty())
        base += QStringLiteral(" del ") + QString(date.trimmed()).replace(QLatin1Char('/'), QLatin1Char('-'));
    // A character no file name may hold on either system becomes a blank.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    base.replace(unsafe, QStringLiteral(" "));
    const QString extension = format == Format::Cades ? QStringLiteral(".pdf.p7m") : QStringLiteral(".pdf");
    QString name = base + extension;
    // Numbering starts at 2, so the first name already taken becomes "... (2).pdf", then "(3)",
    // and so on.
    for (int n = 2; QFileInfo::exists(folder + name); ++n)
        name = QStringLiteral("%1 (%2)%3").arg(base, QString::number(n), extension);
    return name;
}

Result signPage(const QString &archivePath, qint64 position, const TokenKey &key, Format format,
                const QString &timeStampUrl)
{
    Result r;
    // The temporary file is opened only to claim a unique name, then closed so that JournalPrint
    // can write to that path. QTemporaryFile removes it when pdfFile goes out of scope.
    QTemporaryFile pdfFile(QDir::tempPath() + QStringLiteral("/cantilog-XXXXXX.pdf"));
    if (!pdfFile.open()) {
        r.message = JournalPrint::message(JournalPrint::Result::OutputFailed);
        r.fileFailure = true;
        return r;
    }
    pdfFile.close();
    const JournalPrint::Result printed = JournalPrint::writePagePdf(archivePath, position, pdfFile.fileName());
    if (printed != JournalPrint::Result::Done) {
        r.message = printed == JournalPrint::Result::NoPage ? JournalPrint::noPageMessage(position)
                                                            : JournalPrint::message(printed);
        // A page that does not exist is a refusal; any other print failure is a file failure.
        r.fileFailure = printed != JournalPrint::Result::NoPage;
        return r;
    }
    QFile rendered(pdfFile.fileName());
    if (!rendered.open(QIODevice::ReadOnly)) {
        r.message = JournalPrint::message(JournalPrint::Result::OutputFailed);
        r.fileFailure = true;
        return r;
    }
    const QByteArray pdf = rendered.readAll();
    rendered.close();
    PageRef ref;
    Seals::StoredPage page;
    // The reference is read from the PDF just written, so the hash recorded is the one printed
    // into the page.
    if (!pageOf(PdfSignedParts::metadata(pdf), &ref) || !storedPage(archivePath, position, &page)) {
        r.message = Archives::accessFailureMessage();
        r.fileFailure = true;
        return r;
    }
    const QString reason = QStringLiteral("Cantilog %1, pagina %2").arg(ref.journal, QString::number(position));
    const QByteArray signedFile = format == Format::Pades
        ? PadesSignature::sign(pdf, key, reason, timeStampUrl, &r.message)
        : CmsSignature::sign(pdf, key, CmsSignature::Content::Enveloped, timeStampUrl, &r.message);
    // An empty result means the signing failed: the signer has already written its reason into
    // r.message, and done stays false.
    if (signedFile.isEmpty())
        return r;
    const QString signer = CertificateNames::holder(key.certificate());
    const QString fiscalCode = CertificateNames::fiscalCode(key.certificate());
    // keep's Result replaces r entirely, so only its fields and the message set below are
    // returned.
    r = keep(archivePath, page, ref.recordSha256, signedFile, format, signer, fiscalCode);
    if (r.done)
        r.message = QStringLiteral("La pagina n. %1 è stata firmata digitalmente da %2 e salvata nei documenti "
                                   "allegati come \"%3\" (registro dei sigilli: voce n. %4).")
                        .arg(QString::number(position), signerText(signer, fiscalCode), r.details.fileName,
                             QString::number(r.entry));
    return r;
}

Result importSigned(const QString &archivePath, qint64 position, const QString &filePath)
{
    Result r;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) {
        r.message = refused(QStringLiteral("il file non può essere letto"));
        // An over-large file is a refusal rather than a read failure, so fileFailure stays false
        // for it.
        r.fileFailure = file.size() <= kLargestFile;
        return r;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const SignatureCheck::Report report = SignatureCheck::check(bytes);
    if (report.format == SignatureCheck::Format::Unknown) {
        r.message = refused(QStringLiteral("non è un PDF firmato né un file \".p7m\""));
        return r;
    }
    if (!report.intact) {
        r.message = refused(QStringLiteral("la firma non è integra (%1)").arg(report.problem));
        return r;
    }
    PageRef ref;
    // The journal name is the archive's file name without extensions, compared without regard to
    // case with the name in the metadata.
    const QString journal = QFileInfo(archivePath).completeBaseName();
    if (!pageOf(report.metadata, &ref)) {
        r.message = refused(QStringLiteral("il documento firmato non è una pagina stampata da un Cantilog"));
        return r;
    }
    // Position 0 accepts any page of this journal; otherwise the metadata's page must equal
    // `position`.
    if (ref.journal.compare(journal, Qt::CaseInsensitive) != 0 || (position > 0 && ref.position != position)) {
        r.message = refused(QStringLiteral("il documento firmato è la pagina n. %1 del Cantilog %2, non la pagina %3 "
                                           "del Cantilog %4")
                                .arg(QString::number(ref.position), ref.journal,
                                     position > 0 ? QStringLiteral("n. %1").arg(position) : QStringLiteral("indicata"),
                                     journal));
        return r;
    }
    Seals::StoredPage page;
    QList<SealEntry> entries;
    if (!storedPage(archivePath, ref.position, &page)) {
        r.message = refused(QStringLiteral("la pagina n. %1 non esiste nel Cantilog").arg(ref.position));
        return r;
    }
    if (!SealRegister::entriesOf(
            SealRegister::pathFor(archivePath), [&](qint64 p) { return p == ref.position; }, &entries)) {
        r.message = Seals::registerFailureMessage();
        r.fileFailure = true;
        return r;
    }
    // A page edited since it was printed still qualifies when any register entry for that position
    // carries the signed record's hash.
    const bool known = page.sha256 == ref.recordSha256 ||
        std::any_of(entries.begin(), entries.end(),
                    [&](const SealEntry &e) { return e.recordSha256 == ref.recordSha256; });
    if (!known) {
        r.message = refused(QStringLiteral("il documento firmato non corrisponde a nessuna versione registrata della "
                                           "pagina n. %1")
                                .arg(ref.position));
        return r;
    }
    // Anything SignatureCheck does not call CAdES is kept as PAdES, which gives it the ".pdf"
    // extension.
    const Format format = report.format == SignatureCheck::Format::Cades ? Format::Cades : Format::Pades;
    r = keep(archivePath, page, ref.recordSha256, bytes, format, report.signer, report.fiscalCode);
    if (r.done) {
        r.message = QStringLiteral("La pagina n. %1 firmata da %2 è stata importata nei documenti allegati come "
                                   "\"%3\" (registro dei sigilli: voce n. %4).")
                        .arg(QString::number(ref.position), signerText(report.signer, report.fiscalCode),
                             r.details.fileName, QString::number(r.entry));
        // An intact signature without a trusted certificate is still imported; the trust text is
        // added to the message.
        if (!report.trusted)
            r.message += QStringLiteral("\r\n\r\n") + SignatureCheck::trustText(report);
    }
    return r;
}

} // namespace PageSigning

/*
 * Turns journal pages stored in the archive into printed reports and PDF files, sealing each
 * stored page in the seal register before it is printed. fill lays a page's fields into the
 * journal page layout, sheets prepares that page followed by any continuation sheets, and
 * sheetsAfter adds the photo annex; the seal texts are filled in between these steps. writePagePdf
 * reads one record, seals it and writes a PDF for that page, while writeJournalPdf reads the
 * archive twice: first to collect and seal the selected pages, then to print each one, checking
 * that its record did not change in between. Outcomes come back as Result values, which message
 * turns into the program's text.
 */
#include "journal/JournalPrint.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/SheetFill.h"
#include "foundation/DurableFile.h"
#include "foundation/FileFailure.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"
#include "journal/ContinuationSheets.h"
#include "journal/JournalLayouts.h"
#include "journal/Journals.h"
#include "journal/PhotoAnnex.h"
#include "journal/TitlePage.h"
#include "report/ReportRenderer.h"

#include <QFileInfo>
#include <QHash>
#include <QPdfWriter>

namespace JournalPrint {

namespace {

// Maps each report text box to the journal field it shows; only the Numero and Oggetto rows carry
// a third text ("CANTILOG N. ", "OGGETTO:  "), which SheetFill::texts receives along with the
// field.
constexpr SheetFill::Row kFilled[] = {
    {"txtNumero", journalField("Numero"), "CANTILOG N. "},
    {"txtOggetto", journalField("Oggetto"), "OGGETTO:  "},
    {"txtCommittente", journalField("Committente")},
    {"txtImpresa", journalField("Impresa")},
    {"txtDirettore", journalField("Direttore")},
    {"txtResponsabile", journalField("Responsabile")},
    {"txtData", journalField("Data")},
    {"txtNatura", journalField("Natura")},
    {"txtTotale", journalField("Totale")},
    {"txtMeteo", journalField("Meteo")},
    {"txtAnnotazioni", journalField("Annotazioni")},
    {"txtOperai", journalField("Operai")},
    {"txtOsservazioni", journalField("Osservazioni")},
};

// A stored page whose seal could not be written still shows its fingerprint, as not sealed.
void fillUnsealed(Report::Report &report, const QByteArray &sha256)
{
    // Clearing txtModificata keeps a change line left by an earlier fill of the same report off a
    // page printed unsealed.
    Report::setTexts(
        report,
        {{QStringLiteral("txtImpronta"),
          Seals::fingerprint(sha256) + QStringLiteral("   -   non sigillata: registro dei sigilli non scrivibile")},
         {QStringLiteral("txtModificata"), QString()}});
}

QString noFingerprint() { return QStringLiteral("Impronta non disponibile: pagina non salvata in archivio"); }

// The XMP description of a sealed PDF: the whole hash of each page's record.
QString hashesDescription(const QString &archivePath, const QList<Seals::StoredPage> &pages)
{
    QStringList lines;
    // One line per page, built from the archive's base name: "/dati/Alfa.cnt" at position 4 gives
    // "Cantilog Alfa, pagina 4, SHA-256 del record: " followed by that record's full hash text,
    // and the lines are joined with LF.
    const QString name = QFileInfo(archivePath).completeBaseName();
    for (const Seals::StoredPage &p : pages)
        lines << QStringLiteral("Cantilog %1, pagina %2, SHA-256 del record: %3")
                     .arg(name, QString::number(p.position), QString::fromLatin1(p.sha256));
    return lines.join(QLatin1Char('\n'));
}

// The record stored at `position` when it is exactly `page` as the editor holds it.
std::optional<QByteArray> storedAsShown(const QString &archivePath, const Record &page, const QString &position)
{
    bool ok = false;
    // A blank or non-numeric position, as an unsaved page has, or a position of zero or less means
    // there is no stored record to seal; " 7 " trims to 7 and is read.
    const qint64 p = Text::trimBlanks(position).toLongLong(&ok);
    if (!ok || p <= 0)
        return std::nullopt;
    ArchiveFile file(archivePath, Layouts::journal().recordSize());
    QByteArray stored;
    // A missing archive, a failed open or a failed read all give nullopt, so the page prints as
    // having no fingerprint instead of failing.
    if (!QFileInfo::exists(archivePath) || !file.open() || !file.read(p, &stored))
        return std::nullopt;
    file.close();
    // The stored bytes must equal the editor's page encoded byte for byte; any unsaved edit would
    // make the sheet differ from the record that the seal covers.
    if (stored != page.encode())
        return std::nullopt;
    return stored;
}

} // namespace

void fillSeal(Report::Report &report, const Seals::PageSeal &seal)
{
    Report::setTexts(report,
                     {{QStringLiteral("txtImpronta"), Seals::sealLine(seal)},
                      {QStringLiteral("txtModificata"), Seals::changeLine(seal)}});
}

bool sealForPrint(Report::Report &report, const QString &archivePath, const Record &page, const QString &position,
                  const QByteArray &pictures)
{
    const std::optional<QByteArray> stored = storedAsShown(archivePath, page, position);
    // An unsaved page, or one that differs from its record, prints without being sealed; this is
    // not a register failure, so true is returned.
    if (!stored) {
        Report::setTexts(report, {{QStringLiteral("txtImpronta"), noFingerprint()}});
        return true;
    }
    QList<Seals::PageSeal> seals;
    // storedAsShown already accepted this position as a positive number, so it is parsed again
    // here without a check.
    Seals::StoredPage p = Seals::storedPage(Text::trimBlanks(position).toLongLong(), *stored);
    p.pictures = pictures;
    // Only this one page is sealed; on failure its record's fingerprint is still shown, marked as
    // not sealed, and false tells the caller that the register could not be written.
    if (!Seals::seal(archivePath, {p}, &seals)) {
        fillUnsealed(report, p.sha256);
        return false;
    }
    fillSeal(report, seals.first());
    return true;
}

void fillPreviewSeal(Report::Report &report, const QString &archivePath, const Record &page, const QString &position)
{
    // Shows the same fingerprint sealForPrint would, taken from the record's SHA-256, but calls no
    // sealing, so the preview can be shown any number of times.
    const std::optional<QByteArray> stored = storedAsShown(archivePath, page, position);
    Report::setTexts(report,
                     {{QStringLiteral("txtImpronta"),
                       stored ? Seals::fingerprint(Seals::recordSha256(*stored)) +
                               QStringLiteral("   -   anteprima: la pagina è sigillata quando si stampa")
                              : noFingerprint()}});
}

void fill(Report::Report &report, const Record &page, const QString &position)
{
    report.page().setOrientation(Report::Orientation::Portrait);
    QList<Report::MemoText> texts = SheetFill::texts(kFilled, page);
    // Every call overwrites the same boxes, so one report can be refilled page after page; a
    // position of " 12" gives "Pag. 12", and an empty position leaves just "Pag. ".
    texts.append({QStringLiteral("txtPagina"), QStringLiteral("Pag. ") + Text::trimBlanks(position)});
    Report::setTexts(report, texts);
}

void setTitle(Report::Report &report, const QString &journalName, const QString &position)
{
    // With a report named R, journal "Alfa" and position " 3", the title becomes "R Alfa - Pag.
    // 3"; an empty name or blank position drops its part, so a whole-journal title is "R Alfa".
    QString title = report.name();
    if (!journalName.isEmpty())
        title += QLatin1Char(' ') + journalName;
    if (!Text::trimBlanks(position).isEmpty())
        title += QStringLiteral(" - Pag. ") + Text::trimBlanks(position);
    report.setTitle(title);
}

QString journalName(const QString &archivePath) { return Journals::nameOfItem(QFileInfo(archivePath).fileName()); }

Report::PreparedReport sheets(Report::Report &report, const QString &printDate)
{
    // Continuation sheets are taken from the filled report before it is prepared, and they are
    // appended after the page's own prepared sheet, so the page always comes first.
    const QList<Report::PreparedPage> continuation = ContinuationSheets::sheets(report, printDate);
    report.prepare(printDate);
    if (continuation.isEmpty())
        return report.prepared();
    Report::PreparedReport out = report.prepared();
    out.pages.append(continuation);
    return out;
}

Report::PreparedReport prepared(const Record &page, const QString &position)
{
    Report::Report report(JournalLayouts::journalPage());
    fill(report, page, position);
    return sheets(report, Formats::todayText());
}

QString continuationNotice(const Record &page)
{
    // Indexed by the values ContinuationSheets::overflowing returns, so those must stay within
    // these three entries and in this order.
    static const char *const names[] = {"annotazioni", "operai e mezzi", "osservazioni"};
    Report::Report report(JournalLayouts::journalPage());
    fill(report, page, QString());
    const QString today = Formats::todayText();
    QStringList texts;
    for (int k : ContinuationSheets::overflowing(report, today))
        texts.append(QLatin1String(names[k]));
    if (texts.isEmpty())
        return QString();
    // The count comes from the plan, not from the number of overflowing texts: two overflowing
    // texts planned on three sheets give "3 fogli di continuazione (annotazioni, osservazioni)",
    // and a one-sheet plan uses the singular wording.
    const qsizetype count = ContinuationSheets::plan(report, today).size();
    return QStringLiteral("Attenzione: la pagina si stamperà con %1 (%2).")
        .arg(count == 1 ? QStringLiteral("un foglio di continuazione")
                        : QStringLiteral("%1 fogli di continuazione").arg(count),
             texts.join(QStringLiteral(", ")));
}

Report::PreparedReport sheetsAfter(const Record &page, const QString &position, const QString &journalName, bool photos)
{
    // With photos false there are no annex sheets and pictures gives an empty text, so the seal
    // covers no pictures.
    return photos ? PhotoAnnex::sheets(page, position, journalName) : Report::PreparedReport();
}

QByteArray pictures(const Record &page, bool photos) { return photos ? PhotoAnnex::sealText(page) : QByteArray(); }

Result writePagePdf(const QString &archivePath, qint64 position, const QString &pdfPath, bool photos)
{
    const RecordLayout &layout = Layouts::journal();
    ArchiveFile file(archivePath, layout.recordSize());
    QByteArray stored;
    qint64 records = 0;
    // Open and count failures both give AccessFailed; a position past the last record, such as 9
    // in an archive of 8, gives NoPage.
    if (!file.open() || !file.count(&records))
        return Result::AccessFailed;
    if (records < position)
        return Result::NoPage;
    if (!file.read(position, &stored))
        return Result::AccessFailed;
    file.close();
    const Record page = Record::decode(layout, stored.constData());
    QList<Seals::StoredPage> pages{Seals::storedPage(position, stored)};
    pages.first().pictures = pictures(page, photos);
    QList<Seals::PageSeal> seals;
    // The PDF is written whether or not the seal was, and the result then reads Unsealed instead
    // of failing.
    const bool sealed = Seals::seal(archivePath, pages, &seals);
    Report::Report report(JournalLayouts::journalPage());
    const QString name = journalName(archivePath);
    fill(report, page, QString::number(position));
    setTitle(report, name, QString::number(position));
    if (sealed)
        fillSeal(report, seals.first());
    else
        fillUnsealed(report, pages.first().sha256);
    // The order is the page, its continuation sheets, then the photo annex; the XMP description
    // carries the full hash of this one record.
    Report::PreparedReport printed = sheets(report, Formats::todayText());
    printed.pages.append(sheetsAfter(page, QString::number(position), name, photos).pages);
    if (!ReportRenderer::writePdf(printed, pdfPath, hashesDescription(archivePath, pages)))
        return Result::OutputFailed;
    return sealed ? Result::Done : Result::Unsealed;
}

bool Selection::includes(const QString &pageDate) const
{
    // With no bound, every page is included, even one whose date cannot be read; with any bound,
    // an unreadable date leaves the page out, and each bound is inclusive.
    if (!from.isValid() && !to.isValid())
        return true;
    const std::optional<QDate> day = Formats::readDate(pageDate);
    return day && (!from.isValid() || *day >= from) && (!to.isValid() || *day <= to);
}

namespace {

// The stored pages of the selection, in archive order, with what their seals cover.
Result selectedPages(ArchiveFile &file, const Selection &selection, QList<Seals::StoredPage> *pages)
{
    const RecordLayout &layout = Layouts::journal();
    qint64 total = 0;
    // Opens the caller's file and leaves it open, because writeJournalPdf scans the same file
    // again to print.
    if (!file.open() || !file.count(&total))
        return Result::AccessFailed;
    // No records at all gives Empty, kept apart from EmptyPeriod, where records exist but none is
    // selected.
    if (total == 0)
        return Result::Empty;
    if (!file.scan([&](qint64 position, const char *bytes) {
            Seals::StoredPage p = Seals::storedPage(position, QByteArray::fromRawData(bytes, layout.recordSize()));
            if (!selection.includes(p.date))
                return true;
            // Pages outside the period were skipped before their pictures were gathered; the
            // callback returns true for every record, so the whole archive is visited.
            p.pictures = pictures(Record::decode(layout, bytes), selection.photos);
            pages->append(p);
            return true;
        }))
        return Result::AccessFailed;
    return pages->isEmpty() ? Result::EmptyPeriod : Result::Done;
}

} // namespace

Result checkPages(const QString &archivePath, const Selection &selection)
{
    ArchiveFile file(archivePath, Layouts::journal().recordSize());
    qint64 total = 0;
    if (!file.open() || !file.count(&total))
        return Result::AccessFailed;
    if (total == 0)
        return Result::Empty;
    // Without bounds, every page is selected, so a non-empty archive needs no scan.
    if (!selection.from.isValid() && !selection.to.isValid())
        return Result::Done;
    const RecordLayout &layout = Layouts::journal();
    constexpr int date = journalField("Data").index;
    bool any = false;
    // Only the date field is decoded, and the callback returns false at the first page in the
    // period, which stops the scan there.
    if (!file.scan([&](qint64, const char *bytes) {
            any = selection.includes(Record::decodeField(layout, bytes, date, true));
            return !any;
        }))
        return Result::AccessFailed;
    return any ? Result::Done : Result::EmptyPeriod;
}

Result writeJournalPdf(const QString &archivePath, const QString &pdfPath, const Progress &progress,
                       const Selection &selection)
{
    const RecordLayout &layout = Layouts::journal();
    ArchiveFile file(archivePath, layout.recordSize());
    QList<Seals::StoredPage> pages;
    const Result selected = selectedPages(file, selection, &pages);
    if (selected != Result::Done)
        return selected;
    // Maps each selected position to its index in pages, the same index later used to read seals,
    // so the second scan finds a record's entry without searching.
    QHash<qint64, qsizetype> place;
    for (qsizetype i = 0; i < pages.size(); ++i)
        place.insert(pages[i].position, i);
    QList<Seals::PageSeal> seals;
    // All selected pages are sealed together before anything is written; if that fails, sealed is
    // false and every page prints its fingerprint as not sealed.
    const bool sealed = Seals::seal(archivePath, pages, &seals);
    const qint64 total = pages.size();
    const QString name = journalName(archivePath);

    // Written aside and renamed over the old file only when complete.
    DurableFile saved(pdfPath);
    if (!saved.open(QIODevice::WriteOnly))
        return Result::OutputFailed;
    bool outputFailed = false, cancelled = false, read = false;
    {
        QPdfWriter writer(&saved);
        ReportRenderer::prepareArchivalPdf(
            writer, QString::fromUtf8(JournalLayouts::journalPage().reportName) + QLatin1Char(' ') + name,
            hashesDescription(archivePath, pages));
        ReportRenderer::PagedOutput out(&writer);
        // One report, refilled for every page, as the print screen does.
        const QString printDate = Formats::todayText();
        Report::Report report(JournalLayouts::journalPage());
        // The callback is told 0 of total before the first page; stopping here, or a failed title
        // page, returns without commit, so the old file at pdfPath stays.
        if (progress && !progress(0, total))
            return Result::Cancelled;
        if (selection.titlePage && !out.add(TitlePage::prepared(TitlePage::load())))
            return Result::OutputFailed;
        qint64 done = 0;
        // Records are read again, not taken from the first scan; any position with no entry in
        // place was not selected and is skipped.
        read = file.scan([&](qint64 position, const char *bytes) {
            const auto at = place.constFind(position);
            if (at == place.constEnd())
                return true;
            const qsizetype i = *at;
            const Record page = Record::decode(layout, bytes);
            fill(report, page, QString::number(position));
            // A page changed between the two readings prints what it is now, unsealed.
            const QByteArray record = QByteArray::fromRawData(bytes, layout.recordSize());
            const QByteArray sha = Seals::recordSha256(record);
            // The fresh hash is compared with the first reading's when unsealed, or with the
            // sealed hash otherwise. Every branch sets both seal boxes, so nothing from the
            // previous page's seal stays on the reused report.
            if (!sealed && sha == pages[i].sha256)
                fillUnsealed(report, sha);
            else if (sealed && sha == seals[i].sha256)
                fillSeal(report, seals[i]);
            else
                Report::setTexts(
                    report,
                    {{QStringLiteral("txtImpronta"), noFingerprint()}, {QStringLiteral("txtModificata"), QString()}});
            // A failed write of the page or of its annex stops the scan and is reported as
            // OutputFailed.
            if (!out.add(sheets(report, printDate)) ||
                !out.add(sheetsAfter(page, QString::number(position), name, selection.photos))) {
                outputFailed = true;
                return false;
            }
            // done counts printed pages only, so it reaches total once every selected page is out;
            // false from progress stops the scan.
            if (progress && !progress(++done, total)) {
                cancelled = true;
                return false;
            }
            return true;
        });
        file.close();
        // finish runs even after a stop; its failure also counts as OutputFailed.
        if (!out.finish())
            outputFailed = true;
    }
    // Cancelled takes precedence over an output failure, and both take precedence over a failed
    // read; only a run with none of these reaches commit, which puts the new file in place.
    if (cancelled)
        return Result::Cancelled;
    if (outputFailed)
        return Result::OutputFailed;
    if (!read)
        return Result::AccessFailed;
    if (!saved.commit())
        return Result::OutputFailed;
    return sealed ? Result::Done : Result::Unsealed;
}

QString noPageMessage(qint64 position)
{
    // A positive position is named in the message; zero or less gives the general wording.
    return position > 0 ? QStringLiteral("Attenzione: la pagina n. %1 non esiste nel Cantilog.").arg(position)
                        : QStringLiteral("Attenzione: la pagina indicata non esiste nel Cantilog.");
}

QString message(Result result)
{
    switch (result) {
    case Result::Empty:
        return QStringLiteral("Attenzione: il Cantilog non contiene nessuna pagina.");
    case Result::EmptyPeriod:
        return QStringLiteral("Attenzione: il Cantilog non contiene nessuna pagina con la data compresa nel "
                              "periodo indicato.");
    case Result::NoPage:
        // Result carries no position, so NoPage gets the general wording; a caller that knows the
        // position can use noPageMessage.
        return noPageMessage(0);
    case Result::AccessFailed:
        return Archives::accessFailureMessage();
    case Result::Unsealed:
        return Seals::unsealedMessage();
    case Result::OutputFailed:
        return FileFailure::explain(QStringLiteral("Attenzione: il sistema non permette di creare il file PDF.\r\n\r\n"
                                                   "Accertarsi che il documento non sia già aperto."));
    // Done and Cancelled have no message and fall through to an empty string.
    case Result::Done:
    case Result::Cancelled:
        break;
    }
    return QString();
}

} // namespace JournalPrint

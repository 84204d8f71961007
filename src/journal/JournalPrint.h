#pragma once

#include "archive/Record.h"
#include "journal/Seals.h"
#include "report/Report.h"

#include <QDate>

#include <functional>

// The journal page report: one A4 sheet per page, filled from the page as it stands.
namespace JournalPrint {

// Fills the report from `page` (the editor's fields, multi-line texts with CR LF) and the
// page's position text (empty for a page not saved yet). Every value is taken trimmed.
void fill(Report::Report &report, const Record &page, const QString &position);
// Names the journal in the document's title: "Cantilog NAME - Pag. N" (or the whole journal).
void setTitle(Report::Report &report, const QString &journalName, const QString &position);
// The journal's name of an archive path ("NAME.cnt").
QString journalName(const QString &archivePath);
// The sheets one page prints on, in order: the page itself, then its continuation sheets when a
// long text overflows its box. `report` holds the page filled (and its seal); it is prepared.
Report::PreparedReport sheets(Report::Report &report, const QString &printDate);
// The page's sheets as the print screen prints them, without a seal.
Report::PreparedReport prepared(const Record &page, const QString &position);
// What the page editor's status line says of a page that needs continuation sheets; empty
// when the page fits its sheet.
QString continuationNotice(const Record &page);

// The seal under the frame: the fingerprint with the register's entry, and under it when the page
// was changed after a print.
void fillSeal(Report::Report &report, const Seals::PageSeal &seal);

// The page shown in the editor about to be printed: a stored page whose record on disk is what
// is printed gets sealed and its fingerprint filled in; any other page prints saying that it has
// none. False when the register could not be written: the page then prints its fingerprint
// saying that it is not sealed.
// `pictures` is what the seal covers of the annex printed with it.
bool sealForPrint(Report::Report &report, const QString &archivePath, const Record &page, const QString &position,
                  const QByteArray &pictures = QByteArray());
// The same for the preview, which shows the fingerprint the page would print with and seals nothing.
void fillPreviewSeal(Report::Report &report, const QString &archivePath, const Record &page, const QString &position);

// Unsealed: the output was written, but the seal register could not be (the pages say so).
// NoPage: the position is beyond the journal's last page. EmptyPeriod: no page is dated within
// the period asked.
enum class Result { Done, Unsealed, Empty, EmptyPeriod, NoPage, AccessFailed, OutputFailed, Cancelled };
// The program's message for a result that has one (empty for Done and Cancelled).
QString message(Result result);
// A page position beyond the journal's last page (0: the position is not named).
QString noPageMessage(qint64 position);

// The sheets printed after a page: its photo annex, when it has pictures and `photos` is asked.
// The seal of a page printed with its annex covers the pictures too (`pictures`).
Report::PreparedReport sheetsAfter(const Record &page, const QString &position, const QString &journalName,
                                   bool photos = true);
QByteArray pictures(const Record &page, bool photos = true);

// One stored page (1-based position) as a PDF file, sealed, followed by its photo annex unless
// `photos` is false; its XMP metadata holds the hash.
Result writePagePdf(const QString &archivePath, qint64 position, const QString &pdfPath, bool photos = true);

// Which pages the whole-journal PDF holds: those dated from `from` to `to` (an invalid date sets
// no bound; with a bound, a page whose date is not a date is left out), with or without their
// photo annexes, with or without the title page before them.
struct Selection {
    QDate from, to;
    bool photos = true;
    bool titlePage = false;
    bool includes(const QString &pageDate) const;
};

// Every page of the selection in archive order, each followed by its annex, in one PDF file,
// every page sealed first; nothing is written when no page is selected (Empty, EmptyPeriod).
// `progress` is told the pages done out of the total and returns false to stop.
using Progress = std::function<bool(qint64 done, qint64 total)>;
// Whether writeJournalPdf has pages to write: Done, Empty, EmptyPeriod or AccessFailed.
Result checkPages(const QString &archivePath, const Selection &selection = {});
Result writeJournalPdf(const QString &archivePath, const QString &pdfPath, const Progress &progress = {},
                       const Selection &selection = {});

} // namespace JournalPrint

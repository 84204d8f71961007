/*
 * Runs the report commands: RTF of one journal page, and PDFs of journal pages, the title page and
 * a list read from standard input. Arguments are parsed first and any usage error returns before a
 * journal is resolved; the archive then comes from journalArchive, whose empty result ends the
 * command with the status it set. Journal print outcomes become exit codes in journalResult, while
 * the title and list reports are built as a Report::PreparedReport and written by the shared
 * writePdf helper.
 */
#include "cli/Commands.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "foundation/Formats.h"
#include "journal/JournalPrint.h"
#include "journal/JournalRtf.h"
#include "journal/TitlePage.h"
#include "report/ListSummary.h"
#include "report/ReportRenderer.h"

namespace Cli {

namespace {

// A missing page, an empty journal or an empty period is a ProgramWarning with a message, an
// unreadable archive is AccessFailure, and an output failure or cancellation ends in the generic
// PDF failure for out. position is used only for the NoPage message, so the whole-journal call
// passes 0.
int journalResult(JournalPrint::Result r, qint64 position, const QString &out, Io &io)
{
    switch (r) {
    case JournalPrint::Result::Done:
        return Success;
    case JournalPrint::Result::NoPage:
        printMessage(io.err, JournalPrint::noPageMessage(position));
        return ProgramWarning;
    case JournalPrint::Result::Unsealed: // the PDF is written; its pages say they are not sealed
        printMessage(io.err, JournalPrint::message(r));
        return Success;
    case JournalPrint::Result::Empty:
    case JournalPrint::Result::EmptyPeriod:
        printMessage(io.err, JournalPrint::message(r));
        return ProgramWarning;
    case JournalPrint::Result::AccessFailed:
        printMessage(io.err, JournalPrint::message(r));
        return AccessFailure;
    case JournalPrint::Result::OutputFailed:
    case JournalPrint::Result::Cancelled:
        break;
    }
    return pdfFailure(io, out);
}

// Any render failure is reported as a PDF failure for out, with no finer reason.
int writePdf(const Report::PreparedReport &report, const QString &out, Io &io)
{
    if (ReportRenderer::writePdf(report, out))
        return Success;
    return pdfFailure(io, out);
}

} // namespace

// pdf journal NAME POSITION OUT [--no-photos]
// pdf journal NAME all OUT [--from DD/MM/YYYY] [--to DD/MM/YYYY] [--no-photos]
int pdfJournal(const QStringList &args, Io &io)
{
    QStringList positional;
    JournalPrint::Selection selection;
    bool period = false;
    // Options may sit anywhere among the positional arguments; an option that takes a value
    // consumes the next argument by advancing i.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--no-photos")) {
            selection.photos = false;
        } else if (a == QLatin1String("--from") || a == QLatin1String("--to")) {
            // A trailing --from or --to with nothing after it, or text readDate cannot parse, both
            // give nullopt and stop with a usage error.
            const std::optional<QDate> day = i + 1 < args.size() ? Formats::readDate(args.at(i + 1)) : std::nullopt;
            if (!day)
                return usage(io, a + QStringLiteral(" vuole una data GG/MM/AAAA"));
            (a == QLatin1String("--from") ? selection.from : selection.to) = *day;
            // period records that a date was given, so that a single-page request with dates can
            // be refused below.
            period = true;
            ++i;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage(io, QStringLiteral("opzione sconosciuta: ") + a);
        } else {
            positional << a;
        }
    }
    // Options are already removed, so pdf journal Cantiere 3 out.pdf --no-photos leaves exactly
    // three positionals: Cantiere, 3 and out.pdf.
    if (positional.size() != 3)
        return usage(io, QStringLiteral("pdf journal vuole NOME, POSIZIONE (o all) e il FILE PDF"));
    const bool all = positional.at(1) == QLatin1String("all");
    const qint64 position = all ? 0 : positionOf(positional.at(1));
    if (!all && position == 0)
        return usage(io, QStringLiteral("posizione non valida: ") + positional.at(1));
    if (!all && period)
        return usage(io, QStringLiteral("--from e --to valgono solo con all"));
    // Dates are compared only when both are given; a range open at one end passes as is.
    if (selection.from.isValid() && selection.to.isValid() && selection.from > selection.to)
        return usage(io, QStringLiteral("la data --from viene dopo la data --to"));
    int status = Success;
    const QString archive = journalArchive(positional.at(0), io, &status);
    if (archive.isEmpty())
        return status;
    const QString out = positional.at(2);
    if (all)
        return journalResult(JournalPrint::writeJournalPdf(archive, out, {}, selection), 0, out, io);
    // A single page passes only the photo flag; the period fields cannot be set here because dates
    // were refused above.
    return journalResult(JournalPrint::writePagePdf(archive, position, out, selection.photos), position, out, io);
}

// pdf title OUT
int pdfTitle(const QStringList &args, Io &io)
{
    if (args.size() != 1)
        return usage(io, QStringLiteral("pdf title vuole il FILE PDF"));
    // nullopt means the title page values could not be read, reported as an access failure before
    // any PDF is attempted.
    const std::optional<QStringList> values = TitlePage::read();
    if (!values) {
        printMessage(io.err, TitlePage::accessFailureMessage());
        return AccessFailure;
    }
    return writePdf(TitlePage::prepared(*values), args.at(0), io);
}

// pdf list TITLE OUT, the lines on standard input
int pdfList(const QStringList &args, Io &io)
{
    if (args.size() != 2)
        return usage(io, QStringLiteral("pdf list vuole il TITOLO e il FILE PDF"));
    QStringList lines;
    // Exactly one trailing newline is dropped so a final line end adds no empty last row: input a,
    // newline, b, newline gives the rows a and b, and empty input gives no rows instead of one
    // empty row.
    QString input = io.in.readAll();
    if (input.endsWith(QLatin1Char('\n')))
        input.chop(1);
    if (!input.isEmpty())
        for (QString line : input.split(QLatin1Char('\n'))) {
            // Strips the carriage return left by CRLF line ends, so such input yields the same
            // rows.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            lines << line;
        }
    return writePdf(ListSummary::prepared(args.at(0), lines, Formats::todayText()), args.at(1), io);
}

// rtf NAME POSITION
int rtfCommand(const QStringList &args, Io &io)
{
    if (args.size() != 2)
        return usage(io, QStringLiteral("rtf vuole il NOME del Cantilog e la POSIZIONE della pagina"));
    const qint64 position = positionOf(args.at(1));
    if (position == 0)
        return usage(io, QStringLiteral("posizione non valida: ") + args.at(1));
    int status = Success;
    const QString archive = journalArchive(args.at(0), io, &status);
    if (archive.isEmpty())
        return status;
    bool pastEnd = false;
    // pastEnd separates a position beyond the last page, reported as a missing page with
    // ProgramWarning, from an unreadable archive, reported with AccessFailure.
    const std::optional<Record> page = Record::read(archive, Layouts::journal(), position, &pastEnd);
    if (!page) {
        printMessage(io.err, pastEnd ? JournalPrint::noPageMessage(position) : Archives::accessFailureMessage());
        return pastEnd ? ProgramWarning : AccessFailure;
    }
    QString path;
    // On success write fills path with where the RTF was written, and that path is the command's
    // only output.
    if (!JournalRtf::write(*page, &path)) {
        printMessage(io.err, JournalRtf::failureMessage());
        return AccessFailure;
    }
    io.out << path << '\n';
    io.out.flush();
    return Success;
}

} // namespace Cli

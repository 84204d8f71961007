// Continuation sheets: a journal page whose long texts overflow their boxes goes on on sheets
// printed right after it, in the page's PDF, the whole journal's PDF and the cli's.
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "foundation/Formats.h"
#include "journal/ContinuationSheets.h"
#include "journal/JournalLayouts.h"
#include "journal/JournalPrint.h"
#include "report/Report.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "ReportProbe.h"
#include "TestFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Every fixture page is dated with this, and continuation headers are expected to repeat it, as in
// "Segue pagina n. 1 del 01/03/2026".
const QString kDate = QStringLiteral("01/03/2026");

// One journal page with a fixed header; the three free texts go to Annotazioni, Operai and
// Osservazioni, and the last two default to empty.
Fixtures::Fields page(const QString &note, const QString &workers = QString(), const QString &remarks = QString())
{
    return {{"Numero", "7"},         {"Data", kDate},       {"Committente", "Comune di Lucca"},
            {"Impresa", "Edil srl"}, {"Oggetto", "Scuola"}, {"Direttore", "Ing. Neri"},
            {"Annotazioni", note},   {"Operai", workers},   {"Osservazioni", remarks}};
}

// Encodes the fields with the journal layout, then decodes the bytes, so the record is read the
// same way one from an archive would be.
Record recordOf(const Fixtures::Fields &fields)
{
    const QByteArray bytes = Fixtures::record(Layouts::journal(), fields);
    return Record::decode(Layouts::journal(), bytes.constData());
}

// `count` words, each told apart by its number: "a0001 a0002 ...".
QString words(const QString &prefix, int count)
{
    QStringList out;
    // arg(i, 4, 10, '0') pads the number to four digits, e.g. 7 becomes "0007", so every word is
    // the prefix plus exactly four digits, the form numbered() matches.
    for (int i = 1; i <= count; ++i)
        out.append(prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    return out.join(QLatin1Char(' '));
}

// `count` short lines joined with CR LF, as the editor stores them.
QString lines(const QString &prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    return out.join(QStringLiteral("\r\n"));
}

// How many lines the page's annotations box holds, as the report lays it out.
int boxLines()
{
    Report::Report report(JournalLayouts::journalPage());
    // 200 lines is far more than the box holds, so the fitted line count gives the box's capacity,
    // not the text's length.
    JournalPrint::fill(report, recordOf(page(lines(QStringLiteral("r"), 200))), QStringLiteral("1"));
    return Report::fit(*report.findMemo(u"txtAnnotazioni")).lines;
}

// Tests that read text out of a PDF skip when pdftotext is not on the PATH.
bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// The text of one page of the PDF (0: every page), in reading order.
QString pdfText(const QString &pdf, int pageNumber = 0)
{
    // -f and -l set to the same number restrict output to that page; the trailing "-" sends the
    // text to standard output.
    QStringList args;
    if (pageNumber > 0)
        args << QStringLiteral("-f") << QString::number(pageNumber) << QStringLiteral("-l")
             << QString::number(pageNumber);
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // A run that times out after 30 seconds or exits with an error yields an empty string, which
    // matches no words, so later comparisons fail.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The numbered words of `prefix` found in `text`, in order.
QStringList numbered(const QString &prefix, const QString &text)
{
    QStringList found;
    // The word boundary before the prefix keeps counts apart: prefix "parola" does not match
    // inside "dparola0001", since 'd' is a word character.
    const QRegularExpression word(QStringLiteral("\\b") + prefix + QStringLiteral("\\d{4}\\b"));
    for (const QRegularExpressionMatch &m : word.globalMatch(text))
        found.append(m.captured());
    return found;
}

// The expected list of the same words words() and lines() produce, in order, for comparison with
// numbered().
QStringList numberedFrom(const QString &prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    return out;
}

// Counts pages from the file's bytes, with no need for pdftotext.
int pdfPages(const QString &pdf) { return Fixtures::countPdfPages(Fixtures::readFile(pdf)); }

} // namespace

class TestContinuation : public QObject {
    Q_OBJECT

private slots:
    void aFittingPagePrintsOneSheetAsBefore_data();
    void aFittingPagePrintsOneSheetAsBefore();
    void theFitSplitsTheTextWhereTheBoxEnds();
    void anOverflowingTextGoesOnOnAContinuationSheet();
    void longTextsInSeveralFieldsFillAsManySheetsAsNeeded();
    void everySheetCarriesTheHeaderTheSealAndTheSignatures();
    void theWholeJournalPutsEachContinuationAfterItsPage();
    void theCliWritesThePageWithItsContinuation();
    void theNoticeNamesTheOverflowingTexts();
};

void TestContinuation::aFittingPagePrintsOneSheetAsBefore_data()
{
    QTest::addColumn<QString>("note");
    QTest::newRow("empty") << QString();
    QTest::newRow("short") << QStringLiteral("Getto del solaio.\r\nControllo armature.");
    // The boundary case: exactly as many lines as the box holds, so one more would overflow.
    QTest::newRow("exactly the box") << lines(QStringLiteral("r"), boxLines());
}

// The page's sheet is laid out exactly as the report lays out the page alone, and no other follows.
void TestContinuation::aFittingPagePrintsOneSheetAsBefore()
{
    QFETCH(QString, note);
    const Record record = recordOf(page(note, QStringLiteral("Muratore Rossi")));
    // The sheets for page "4" are compared pixel for pixel with the same page filled and prepared
    // on its own.
    const Report::PreparedReport sheets = JournalPrint::prepared(record, QStringLiteral("4"));
    Report::Report alone(JournalLayouts::journalPage());
    JournalPrint::fill(alone, record, QStringLiteral("4"));
    alone.prepare(Formats::todayText());
    QCOMPARE(sheets.pages.size(), 1);
    QCOMPARE(ReportProbe::pageImage(sheets.pages.first(), 100),
             ReportProbe::pageImage(alone.prepared().pages.first(), 100));
    // The three continuation marks are drawn but hold no lines.
    for (const char *mark : {"txtSegueAnnotazioni", "txtSegueOperai", "txtSegueOsservazioni"})
        QVERIFY(ReportProbe::drawnObject(sheets, QString::fromLatin1(mark))->lines.isEmpty());
    QVERIFY(JournalPrint::continuationNotice(record).isEmpty());
}

void TestContinuation::theFitSplitsTheTextWhereTheBoxEnds()
{
    const int box = boxLines();
    // A sanity range for the measured capacity; the failure message shows the value.
    QVERIFY2(box > 10 && box < 30, qPrintable(QString::number(box)));
    Report::Report report(JournalLayouts::journalPage());
    JournalPrint::fill(report, recordOf(page(lines(QStringLiteral("r"), box + 2))), QString());
    Report::MemoFit fit = Report::fit(*report.findMemo(u"txtAnnotazioni"));
    QCOMPARE(fit.lines, box);
    // With box + 2 lines the rest is the last two lines joined by LF, not CR LF, e.g. for box 20:
    // "r0021\nr0022".
    QCOMPARE(fit.rest, lines(QStringLiteral("r"), box + 2).split(QStringLiteral("\r\n")).mid(box).join('\n'));

    // A wrapped paragraph goes on from the first word not drawn.
    const QString text = words(QStringLiteral("w"), 400);
    // The same report is refilled with one wrapped 400-word paragraph.
    JournalPrint::fill(report, recordOf(page(text)), QString());
    fit = Report::fit(*report.findMemo(u"txtAnnotazioni"));
    QCOMPARE(fit.lines, box);
    QVERIFY(fit.rest.startsWith(QLatin1Char('w')));
    // The rest starts at a word, with no leading blank, and is a suffix of the original text.
    QVERIFY(text.endsWith(fit.rest));
    report.prepare(Formats::todayText());
    const QStringList shown = ReportProbe::drawnObject(report.prepared(), u"txtAnnotazioni")->lines;
    // The drawn lines plus the rest give all 400 words once, in order, so no word is lost or
    // repeated at the split.
    QCOMPARE(numbered(QStringLiteral("w"), shown.join(QLatin1Char(' '))) + numbered(QStringLiteral("w"), fit.rest),
             numberedFrom(QStringLiteral("w"), 400));
}

void TestContinuation::anOverflowingTextGoesOnOnAContinuationSheet()
{
    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Scuola.cnt"));
    const QString note = words(QStringLiteral("parola"), 272); // 3,000 characters in one paragraph
    // Each word is 10 characters with one blank between words: 272 * 11 - 1 = 2991.
    QCOMPARE(note.size(), 272 * 11 - 1);
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page(note)}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    QCOMPARE(pdfPages(pdf), 2);
    const QString first = pdfText(pdf, 1), second = pdfText(pdf, 2);
    QVERIFY2(first.contains(QStringLiteral("(segue nel foglio di continuazione)")), qPrintable(first));
    QVERIFY2(second.contains(QStringLiteral("Segue pagina n. 1 del 01/03/2026")), qPrintable(second));
    QVERIFY(second.contains(QStringLiteral("ANNOTAZIONI SPECIALI E GENERALI:")));
    // Operai is empty, so its heading does not appear on the continuation; only the overflowing
    // text gets one.
    QVERIFY(!second.contains(QStringLiteral("OPERAI E MEZZI D'OPERA:")));
    QVERIFY(second.contains(QStringLiteral("Pag. 1 - foglio di continuazione 1 di 1")));
    // Every word once, in order, split between the page and its continuation.
    const QStringList onPage = numbered(QStringLiteral("parola"), first);
    // Both the page and the continuation must hold part of the paragraph.
    QVERIFY(onPage.size() > 100 && onPage.size() < 272);
    QCOMPARE(onPage + numbered(QStringLiteral("parola"), second), numberedFrom(QStringLiteral("parola"), 272));
}

void TestContinuation::longTextsInSeveralFieldsFillAsManySheetsAsNeeded()
{
    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Scuola.cnt"));
    // 428 short lines in each of the first two texts (2,994 characters), a long paragraph in the third.
    const QString many = lines(QStringLiteral("b"), 428), more = lines(QStringLiteral("c"), 428);
    // 428 five-character lines plus 427 CR LF pairs: 428 * 5 + 427 * 2 = 2994.
    QCOMPARE(many.size(), 2994);
    QVERIFY(
        Fixtures::writeArchive(archive, Layouts::journal(), {page(many, more, words(QStringLiteral("dparola"), 250))}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    const int pages = pdfPages(pdf);
    const int box = boxLines();
    // The page's boxes, then about 65 lines a continuation sheet.
    QVERIFY2(pages >= 1 + (2 * (428 - box)) / 70 && pages <= 2 + (2 * (428 - box) + 60) / 60,
             qPrintable(QString::number(pages)));
    QStringList b, c, d;
    // Words are gathered page by page; every sheet after the first must name its page and count
    // itself out of pages - 1 continuations.
    for (int n = 1; n <= pages; ++n) {
        const QString text = pdfText(pdf, n);
        b += numbered(QStringLiteral("b"), text);
        c += numbered(QStringLiteral("c"), text);
        d += numbered(QStringLiteral("dparola"), text);
        if (n > 1) {
            QVERIFY2(text.contains(QStringLiteral("Segue pagina n. 1 del 01/03/2026")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("foglio di continuazione %1 di %2").arg(n - 1).arg(pages - 1)),
                     qPrintable(text));
        }
    }
    // Joined across pages, each text is complete and in order.
    QCOMPARE(b, numberedFrom(QStringLiteral("b"), 428));
    QCOMPARE(c, numberedFrom(QStringLiteral("c"), 428));
    QCOMPARE(d, numberedFrom(QStringLiteral("dparola"), 250));
    // The observations end on the last sheet; only the sheets before it say that a text goes on.
    const QString last = pdfText(pdf, pages);
    QVERIFY2(last.contains(QStringLiteral("OSSERVAZIONI E ISTRUZIONI:")), qPrintable(last));
    QVERIFY(!last.contains(QStringLiteral("(segue nel foglio successivo)")));
    // The first continuation says more follows; the page bounds above guarantee more than two
    // pages.
    QVERIFY(pdfText(pdf, 2).contains(QStringLiteral("(segue nel foglio successivo)")));
}

void TestContinuation::everySheetCarriesTheHeaderTheSealAndTheSignatures()
{
    // 300 lines overflow onto several sheets; this test checks the prepared sheets directly,
    // without writing a PDF.
    const Record record = recordOf(page(lines(QStringLiteral("r"), 300)));
    Report::Report report(JournalLayouts::journalPage());
    JournalPrint::fill(report, record, QStringLiteral("12"));
    // Set after fill, so the continuation sheets must copy the value from the filled report.
    Report::setTexts(report, {{QStringLiteral("txtImpronta"), QStringLiteral("Impronta 1A2B 3C4D 5E6F 7A8B")}});
    const Report::PreparedReport sheets = JournalPrint::sheets(report, kDate);
    // One sheet for the page plus one per planned continuation; at least five, so the checks below
    // run on several sheets.
    QCOMPARE(sheets.pages.size(), 1 + int(ContinuationSheets::plan(report, kDate).size()));
    QVERIFY(sheets.pages.size() >= 5);
    // Starts at 1 to skip the journal page itself and check only continuation sheets.
    for (qsizetype n = 1; n < sheets.pages.size(); ++n) {
        // Returns the lines of the first object with that name on sheet n, or an empty list when
        // none exists, so a missing object fails its comparison.
        const auto lines = [&](const char *name) {
            for (const Report::DrawnObject &d : sheets.pages[n].objects)
                if (d.name == QLatin1String(name))
                    return d.lines;
            return QStringList();
        };
        // The header is built from Numero "7"; txtSegue combines the page number "12" passed to
        // fill with kDate.
        QCOMPARE(lines("txtNumero"), QStringList{"CANTILOG N. 7"});
        QCOMPARE(lines("txtCommittente"), QStringList{"Comune di Lucca"});
        QCOMPARE(lines("txtDirettore"), QStringList{"Ing. Neri"});
        QCOMPARE(lines("txtSegue"), QStringList{"Segue pagina n. 12 del 01/03/2026"});
        QCOMPARE(lines("txtImpronta"), QStringList{"Impronta 1A2B 3C4D 5E6F 7A8B"});
        QCOMPARE(lines("Memo1"), QStringList{"L'IMPRESA:"});
        QCOMPARE(lines("Memo2"), QStringList{"IL DIRETTORE DEI LAVORI:"});
        QCOMPARE(lines("Memo8"), QStringList{"IL RESPONSABILE DEL PROCEDIMENTO:"});
        QCOMPARE(lines("txtTitolo1"), QStringList{"ANNOTAZIONI SPECIALI E GENERALI:"});
        // The text stays inside the frame, above the signatures.
        for (const Report::DrawnObject &d : sheets.pages[n].objects)
            if (d.name.startsWith(QLatin1String("txtTesto")))
                QVERIFY(d.rect.bottom() <= 272.0);
    }
}

void TestContinuation::theWholeJournalPutsEachContinuationAfterItsPage()
{
    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Scuola.cnt"));
    // Only the middle page overflows, so its one continuation sits at PDF page 3, between page 2
    // and the third journal page.
    QVERIFY(Fixtures::writeArchive(
        archive, Layouts::journal(),
        {page(QStringLiteral("primo")), page(words(QStringLiteral("parola"), 272)), page(QStringLiteral("terzo"))}));
    const QString pdf = folder.file(QStringLiteral("all.pdf"));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, pdf), JournalPrint::Result::Done);
    QCOMPARE(pdfPages(pdf), 4);
    QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("primo")));
    QVERIFY(pdfText(pdf, 2).contains(QStringLiteral("Pag. 2")));
    QVERIFY(pdfText(pdf, 3).contains(QStringLiteral("Segue pagina n. 2 del 01/03/2026")));
    QVERIFY(pdfText(pdf, 4).contains(QStringLiteral("terzo")));
    // Page 0 reads the whole document: every word appears once and in order across the page and
    // its continuation.
    QCOMPARE(numbered(QStringLiteral("parola"), pdfText(pdf)), numberedFrom(QStringLiteral("parola"), 272));
}

void TestContinuation::theCliWritesThePageWithItsContinuation()
{
    TestFolder folder;
    QVERIFY(Fixtures::writeArchive(folder.file(QStringLiteral("Scuola.cnt")), Layouts::journal(),
                                   {page(QStringLiteral("corta")), page(lines(QStringLiteral("r"), 60))}));
    const QString out = folder.file(QStringLiteral("p.pdf"));
    // Each position is written to the same file, overwriting the previous run: the short page
    // gives 1 sheet, the 60-line page gives 2.
    for (const auto &[position, pages] : {std::pair{"1", 1}, std::pair{"2", 2}}) {
        const CliRunner::Run r =
            CliRunner::inProcess({"--folder", folder.path(), "pdf", "journal", "Scuola", position, out});
        QCOMPARE(r.status, 0);
        QCOMPARE(pdfPages(out), pages);
    }
    const CliRunner::Run all =
        CliRunner::inProcess({"--folder", folder.path(), "pdf", "journal", "Scuola", "all", out});
    QCOMPARE(all.status, 0);
    // "all" gives the 1 + 2 sheets in one file.
    QCOMPARE(pdfPages(out), 3);
    // Page counts are read from the PDF bytes, so they are checked before the skip; only the text
    // check needs pdftotext.
    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QCOMPARE(numbered(QStringLiteral("r"), pdfText(out)), numberedFrom(QStringLiteral("r"), 60));
}

void TestContinuation::theNoticeNamesTheOverflowingTexts()
{
    // The notice for one overflowing text uses the singular and names only the annotations.
    QCOMPARE(JournalPrint::continuationNotice(recordOf(page(words(QStringLiteral("parola"), 272)))),
             QStringLiteral("Attenzione: la pagina si stamperà con un foglio di continuazione (annotazioni)."));
    // The note is empty while the other two texts overflow, so the notice names those two, in
    // field order, with the sheet count taken from the plan.
    const Record two = recordOf(page(QString(), lines(QStringLiteral("b"), 428), lines(QStringLiteral("c"), 428)));
    Report::Report report(JournalLayouts::journalPage());
    JournalPrint::fill(report, two, QString());
    const qsizetype sheets = ContinuationSheets::plan(report, kDate).size();
    QVERIFY(sheets > 10);
    QCOMPARE(JournalPrint::continuationNotice(two),
             QStringLiteral("Attenzione: la pagina si stamperà con %1 fogli di continuazione (operai e mezzi, "
                            "osservazioni).")
                 .arg(sheets));
}

QTEST_MAIN(TestContinuation)
#include "test_continuation.moc"

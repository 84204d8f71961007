// The report engine and the printed outputs: layouts read back from what was drawn, band
// splitting, wrapping and cutting, clipping and fill in pixels, the journal page RTF document,
// the title-page settings file, the whole-journal PDF and their cantilog-cli commands.
#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/SheetFill.h"
#include "foundation/Formats.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"
#include "journal/JournalLayouts.h"
#include "journal/JournalPrint.h"
#include "journal/JournalRtf.h"
#include "journal/TitlePage.h"
#include "report/ListSummary.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"
#include "support/ReportProbe.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace Report;

namespace {

// Distances on the drawn page are in millimetres, so a tolerance of 0.01 absorbs rounding from
// unit conversions without hiding a misplaced object.
constexpr double kTolerance = 0.01; // mm
const QString kPrintDate = QStringLiteral("01/03/2026");

// Inclusive comparison: a difference of exactly the tolerance still counts as near.
bool near(double a, double b, double tolerance = kTolerance) { return qAbs(a - b) <= tolerance; }

// Builds a journal record from field name to value pairs. Fields left out of the map stay as a
// fresh record leaves them, and the hash's iteration order does not matter because each field is
// set independently.
Record journalPage(const QHash<QString, QString> &values)
{
    Record r(Layouts::journal());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        Fixtures::setField(r, it.key(), it.value());
    return r;
}

// A page with every field filled. The client keeps surrounding blanks and the notes end with a CR
// LF, so the fill tests can check trimming and that no empty last line appears.
Record fullPage()
{
    return journalPage({{"Numero", "12/2026"},
                        {"Data", "10/12/2026"},
                        {"Committente", "  Comune di Pisa  "},
                        {"Impresa", "Edilizia Rossi S.r.l."},
                        {"Oggetto", "Scuola elementare"},
                        {"Meteo", "Sereno"},
                        {"Natura", "Argilla"},
                        {"Totale", "5"},
                        {"Annotazioni", "Scavo lato nord.\r\nGetto del magrone.\r\n"},
                        {"Operai", "Muratore Rossi Mario"},
                        {"Osservazioni", "Nessuna"},
                        {"Direttore", "Ing. Bianchi"},
                        {"Responsabile", "Arch. Verdi"}});
}

// Opens or creates the archive with the journal's record size and appends each page's encoded
// bytes in list order. The position readers later use follows that order, starting at 1.
void appendPages(const QString &path, const QList<Record> &pages)
{
    ArchiveFile file(path, Layouts::journal().recordSize());
    QVERIFY(file.open());
    for (const Record &r : pages)
        QVERIFY(file.append(r.encode()) > 0);
}

// Converts millimetres to pixels as mm × dpi / 25.4, truncated toward zero. At 150 dpi, 190 mm
// gives 1122.05 and so pixel 1122.
QColor pixelAtMm(const QImage &image, double xMm, double yMm, double dpi)
{
    return image.pixelColor(int(xMm * dpi / 25.4), int(yMm * dpi / 25.4));
}

// The lines of every drawn object of that name, page after page.
QStringList drawnLines(const PreparedReport &prepared, const QString &name)
{
    // Concatenates lines in the order the probe returns objects, so a band split over pages yields
    // its lines in reading order when the probe lists pages in sequence.
    QStringList lines;
    for (const DrawnObject &d : ReportProbe::drawnObjects(prepared))
        if (d.name == name)
            lines += d.lines;
    return lines;
}

} // namespace

// QtTest runs each private slot as a test in declaration order, with init before and cleanup after
// every one. A slot ending in _data supplies the rows for the slot of the same name.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    // Fixes the program's idea of today, so any text that takes the current date is the same on
    // every run.
    void init() { Formats::setToday(QDate(2026, 3, 1)); }
    // Hands back a null date after each test, so the fixed day does not leak into other test
    // classes.
    void cleanup() { Formats::setToday(QDate()); }

    // ---- layouts ----
    void sheetLayouts_data();
    void sheetLayouts();
    void drawingOrderIsStoredOrder();
    void listLayoutPositions();
    void orientation();
    void memoTextOperations();
    void singleLineTextIsCentredInItsBox();
    void alignment();

    // ---- band report ----
    void longListSplitsAcrossPages();
    void emptyList();
    void listLineIsCutNotWrapped();
    void dateExpression();

    // ---- wrapping and clipping ----
    void wrapInsideBoxAndClipAtBottom();
    void singleLineCutAtRightEdge_data();
    void singleLineCutAtRightEdge();
    void clippingInPixels();
    void fillInPixels();

    // ---- journal page fill ----
    void journalPageFill();
    void fillTableGivesTrimmedFieldsPrefixesAndJoinedValues();
    void recordReadAtPosition();
    void unsavedPageHasNoNumber();

    // ---- title page ----
    void titlePageFill();
    void titlePageSettingsRoundTrip();
    void titlePageValuesStayOnTheirLine_data();
    void titlePageValuesStayOnTheirLine();
    void titlePageSettingsWrittenElsewhere();
    void titlePageSettingsMissing();
    void titlePageSettingsKeepOtherContent();

    // ---- RTF ----
    void rtfEmptyPage();
    void rtfValues_data();
    void rtfValues();
    void rtfReplacesOldFileAndLeavesNoTemporary();
    void rtfFailureKeepsOldDocument();

    // ---- PDF ----
    void journalPdf();
    void journalPdfProgressAndCancel();
    void journalPdfEmptyAndMissing();

    // ---- cantilog-cli ----
    void cliPdf();
    void cliPdfUsage_data();
    void cliPdfUsage();
    void cliRtf();
    void pdfsAreArchival_data();
    void pdfsAreArchival();
};

// Positions and sizes of the stored layouts, as the drawn objects report them.
void TestReport::sheetLayouts_data()
{
    // The integer picks both the layout table to check against and the function that prepares the
    // matching report.
    QTest::addColumn<int>("layout"); // 0 journal page, 1 title page
    QTest::newRow("journal page") << 0;
    QTest::newRow("title page") << 1;
}

// Prepare places every object of a sheet where its layout row says, from the printable area's
// corner, with its kind; lines keep no thickness and pictures are loaded.
void TestReport::sheetLayouts()
{
    QFETCH(int, layout);
    const LayoutTable &table = layout == 0 ? JournalLayouts::journalPage() : JournalLayouts::titlePage();
    // Both sheets are prepared with full content: the journal with page number 3, the title page
    // with all nine values set to "x", so every memo has something to lay out.
    const PreparedReport prepared = layout == 0 ? JournalPrint::prepared(fullPage(), QStringLiteral("3"))
                                                : TitlePage::prepared(QStringList(9, QStringLiteral("x")));
    QCOMPARE(prepared.pages.size(), 1);
    QCOMPARE(prepared.pages[0].paper, QSizeF(210.0, 297.0));
    // One drawn object for each layout row, so no row is dropped or duplicated.
    QCOMPARE(prepared.pages[0].objects.size(), qsizetype(table.objects.size()));
    for (const ObjectRow &row : table.objects) {
        const QString name = QString::fromLatin1(row.name);
        const DrawnObject *d = ReportProbe::drawnObject(prepared, name);
        QVERIFY2(d, row.name);
        // A line is drawn with zero extent across its thickness: a vertical line keeps only its
        // height, a horizontal one only its width.
        const double width = row.kind == RowKind::VerticalLine ? 0 : row.width;
        const double height = row.kind == RowKind::HorizontalLine ? 0 : row.height;
        // Layout rows are relative to the printable area, so the expected position adds the
        // table's margins to each row's left and top.
        const QRectF expected(row.left + table.marginLeft, row.top + table.marginTop, width, height);
        QVERIFY2(near(d->rect.left(), expected.left()) && near(d->rect.top(), expected.top()) &&
                     near(d->rect.width(), expected.width()) && near(d->rect.height(), expected.height()),
                 row.name);
        const bool line = row.kind == RowKind::HorizontalLine || row.kind == RowKind::VerticalLine;
        // Only the two line kinds map to drawn lines, and the vertical flag must follow the row
        // kind exactly.
        QCOMPARE(d->kind == ObjectKind::Line, line);
        QCOMPARE(d->vertical, row.kind == RowKind::VerticalLine);
        QCOMPARE(d->kind == ObjectKind::Memo, row.kind == RowKind::Memo);
        if (row.kind == RowKind::Picture)
            QVERIFY2(!d->picture.isNull(), row.name);
        // Every text line drawn starts inside its box.
        for (const QPointF &o : d->origins)
            QVERIFY(d->rect.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(o));
    }
    // A few places as the page shows them, so that the table itself is checked too.
    const DrawnObject *first = ReportProbe::drawnObject(prepared, layout == 0 ? u"txtAnnotazioni" : u"imgLogo");
    QVERIFY(first);
    // Absolute millimetre positions, so a table whose rows and margins both shift by the same
    // amount cannot pass unnoticed.
    QCOMPARE(first->rect.topLeft(), layout == 0 ? QPointF(12.0, 68.0) : QPointF(40.6, 65.0));
}

void TestReport::drawingOrderIsStoredOrder()
{
    // An empty page number is enough here, because only the order of objects is compared.
    const PreparedReport prepared = JournalPrint::prepared(fullPage(), QString());
    const auto &table = JournalLayouts::journalPage().objects;
    QCOMPARE(prepared.pages[0].objects.size(), qsizetype(table.size()));
    // The table uses size_t and the page's list uses qsizetype, hence the casts at each index.
    for (size_t i = 0; i < table.size(); ++i)
        QCOMPARE(prepared.pages[0].objects[qsizetype(i)].name, QString::fromLatin1(table[i].name));
    // The beige long boxes come after the blue title bars they sit under.
    const auto index = [&](const char *n) {
        for (qsizetype i = 0; i < prepared.pages[0].objects.size(); ++i)
            if (prepared.pages[0].objects[i].name == QLatin1String(n))
                return i;
        return qsizetype(-1);
    };
    QVERIFY(index("Shape2") < index("Shape3"));
    QVERIFY(index("Shape3") < index("txtAnnotazioni"));
}

void TestReport::listLayoutPositions()
{
    // Two list lines and the caller's print date. The report's own name is fixed and differs from
    // the title passed in.
    const PreparedReport p = ListSummary::prepared(QStringLiteral("Riepilogo pagine Cantilog"),
                                                   {QStringLiteral("uno"), QStringLiteral("due")}, kPrintDate);
    QCOMPARE(p.name, QStringLiteral("Riepilogo dati"));
    QCOMPARE(p.pages.size(), 1);
    QCOMPARE(p.pages[0].paper, QSizeF(297.0, 210.0));
    QCOMPARE(p.pages[0].orientation, Orientation::Landscape);
    const DrawnObject *title = ReportProbe::drawnObject(p, u"txtTitolo");
    const DrawnObject *list = ReportProbe::drawnObject(p, u"txtRiepilogo");
    const DrawnObject *footer = ReportProbe::drawnObject(p, u"txtPagina");
    QVERIFY(title && list && footer);
    // 10 mm margins; the bands stack from the top margin.
    QVERIFY(near(title->rect.left(), 12.0) && near(title->rect.top(), 11.0));
    QVERIFY(near(title->rect.width(), 273.0) && near(title->rect.height(), 5.0));
    QVERIFY(near(list->rect.left(), 13.0) && near(list->rect.top(), 18.0));
    // The list band is as tall as its lines: two lines of kLineUnits each, converted to
    // millimetres.
    const double listHeight = mmFromUnits(2 * ListSummary::kLineUnits);
    QVERIFY(near(list->rect.height(), listHeight));
    QVERIFY(near(footer->rect.left(), 13.0));
    // The footer sits below the list band, a 10-unit gap (about 2.65 mm) and a further 2 mm.
    QVERIFY(near(footer->rect.top(), 18.0 + listHeight + mmFromUnits(10) + 2.0));
    QCOMPARE(list->lines, QStringList({"uno", "due"}));
    QCOMPARE(title->lines, QStringList({"Riepilogo pagine Cantilog"}));
    // Lines follow one another at the Courier New 8 pt pitch.
    QVERIFY(near(list->origins[1].y() - list->origins[0].y(), 3.392, 0.001));
}

void TestReport::orientation()
{
    // A new report takes its paper from the layout, here portrait A4.
    Report::Report r(JournalLayouts::journalPage());
    QCOMPARE(r.page().paper, QSizeF(210.0, 297.0));
    // Setting the orientation it already has leaves the paper alone. Changing it swaps width and
    // height, and setting landscape twice does not swap back.
    r.page().setOrientation(Orientation::Portrait);
    QCOMPARE(r.page().paper, QSizeF(210.0, 297.0));
    r.page().setOrientation(Orientation::Landscape);
    QCOMPARE(r.page().paper, QSizeF(297.0, 210.0));
    r.page().setOrientation(Orientation::Landscape);
    QCOMPARE(r.page().paper, QSizeF(297.0, 210.0));
    Report::Report list(ListSummary::layout());
    QCOMPARE(list.page().paper, QSizeF(297.0, 210.0));
    // Printable area with 10 mm on each side: 297 − 20 = 277 wide and 210 − 20 = 190 high.
    QCOMPARE(list.page().printable(), QRectF(10, 10, 277, 190));
}

void TestReport::memoTextOperations()
{
    Report::Report r(JournalLayouts::journalPage());
    // findMemo returns null both for an object that exists but is not a memo and for a name not in
    // the layout.
    QVERIFY(!r.findMemo(u"Shape2")); // a shape, not a memo
    QVERIFY(!r.findMemo(u"txtNessuno"));
    ReportObject *m = r.findMemo(u"txtOperai");
    QVERIFY(m);
    // setText splits on CR LF, lone LF and lone CR alike, giving four lines here and no empty ones
    // between CR and LF.
    m->setText(QStringLiteral("uno\r\ndue\ntre\rquattro"));
    QCOMPARE(m->lines, QStringList({"uno", "due", "tre", "quattro"}));
    // Empty text leaves no lines at all rather than one empty line.
    m->setText(QString());
    QVERIFY(m->lines.isEmpty());
    m->appendLine(QStringLiteral("a"));
    m->appendLine(QStringLiteral("b"));
    // text() joins the lines with a single LF, whatever breaks the text was set with.
    QCOMPARE(m->text(), QStringLiteral("a\nb"));
    m->clearLines();
    QVERIFY(m->lines.isEmpty());
    // Units are 1/96 inch: 96 units give 25.4 mm, and heightUnits converts back to the same 96.
    m->setHeightUnits(96);
    QVERIFY(near(m->rect.height(), 25.4));
    QVERIFY(near(m->heightUnits(), 96));
    // The journal sheet has no bands, only the list layout has MasterData.
    QVERIFY(!r.findBand(u"MasterData"));
    Report::Report list(ListSummary::layout());
    Band *band = list.findBand(u"MasterData");
    QVERIFY(band && band->canSplit);
    band->setHeightUnits(10);
    // 10 units × 25.4 / 96 = 2.6458 mm.
    QVERIFY(near(band->height, 2.6458, 0.001));
    // Design texts stay until the program sets its own.
    Report::Report fresh(JournalLayouts::journalPage());
    // Memos keep the text stored in the layout until a fill replaces it.
    QCOMPARE(fresh.findMemo(u"txtData")->text(), QStringLiteral("GG/MM/AAAA"));
}

void TestReport::singleLineTextIsCentredInItsBox()
{
    const PreparedReport p = JournalPrint::prepared(fullPage(), QStringLiteral("1"));
    // Each of these memos holds a single line, so the test can look at vertical centring without
    // wrapping getting in the way.
    for (const char *name : {"txtNumero", "txtCommittente", "txtData", "Memo3"}) {
        const DrawnObject *d = ReportProbe::drawnObject(p, QString::fromLatin1(name));
        QVERIFY(d);
        QCOMPARE(d->lines.size(), 1);
        // The baseline lies below the box's middle and above its bottom.
        const double baseline = d->origins[0].y();
        QVERIFY2(baseline > d->rect.center().y() && baseline < d->rect.bottom(), name);
    }
    // A top-aligned box starts its first line near the top.
    const DrawnObject *notes = ReportProbe::drawnObject(p, u"txtAnnotazioni");
    // 3.5 mm is roughly one line of text from the top edge.
    QVERIFY(notes->origins[0].y() < notes->rect.top() + 3.5);
}

void TestReport::alignment()
{
    const PreparedReport p = JournalPrint::prepared(fullPage(), QStringLiteral("17"));
    const DrawnObject *page = ReportProbe::drawnObject(p, u"txtPagina");   // right
    const DrawnObject *numero = ReportProbe::drawnObject(p, u"txtNumero"); // left
    const DrawnObject *memo1 = ReportProbe::drawnObject(p, u"Memo1");      // centre
    QCOMPARE(page->lines, QStringList{"Pag. 17"});
    QVERIFY(page->origins[0].x() > page->rect.left() + 5); // pushed to the right edge
    // Left-aligned text starts 2 units, about 0.53 mm, inside the box.
    QVERIFY(near(numero->origins[0].x(), numero->rect.left() + mmFromUnits(2)));
    const double leftGap = memo1->origins[0].x() - memo1->rect.left();
    // A centred short line starts more than 10 mm in, but before the box's middle.
    QVERIFY(leftGap > 10 && leftGap < memo1->rect.width() / 2);
}

void TestReport::longListSplitsAcrossPages()
{
    QStringList lines;
    // Zero-padded numbers keep every line distinct, so a lost, doubled or reordered line shows up
    // in the comparison.
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Riga %1").arg(i, 3, 10, QLatin1Char('0'));
    const PreparedReport p = ListSummary::prepared(QStringLiteral("Titolo"), lines, kPrintDate);
    // At 3.392 mm a line, the 190 mm printable height holds about 56 lines, and the first page
    // also carries the title, so 150 lines need at least three pages.
    QVERIFY(p.pages.size() >= 3);
    QCOMPARE(drawnLines(p, QStringLiteral("txtRiepilogo")), lines); // none lost, none repeated
    int titles = 0, footers = 0;
    for (const DrawnObject &d : ReportProbe::drawnObjects(p)) {
        if (d.name == u"txtTitolo") {
            ++titles;
            // The title band prints only on the first page and the footer only on the last.
            QCOMPARE(d.page, 1);
        }
        if (d.name == u"txtPagina") {
            ++footers;
            QCOMPARE(d.page, int(p.pages.size()));
        }
        for (const QPointF &o : d.origins)
            QVERIFY(o.y() <= 200.0); // above the bottom margin
    }
    QCOMPARE(titles, 1);
    QCOMPARE(footers, 1);
    // Continuation pages start at the top margin; the footer follows the band's end.
    double lastBaseline = 0;
    for (const PreparedPage &page : p.pages) {
        for (const DrawnObject &d : page.objects)
            if (d.name == u"txtRiepilogo") {
                QVERIFY(d.rect.top() >= 10.0 - kTolerance);
                QVERIFY(d.rect.bottom() <= 200.0 + kTolerance);
                // After the loop this holds the baseline of the last list line on the last page.
                lastBaseline = d.origins.last().y();
            }
    }
    // The footer is the last object drawn on the last page.
    const DrawnObject &last = p.pages.last().objects.last();
    QCOMPARE(last.name, QStringLiteral("txtPagina"));
    QVERIFY(last.rect.top() > lastBaseline);
    // The footer starts within one line pitch, the 10-unit gap and 2 mm of the last baseline.
    QVERIFY(last.rect.top() < lastBaseline + 3.392 + mmFromUnits(10) + 2.0 + kTolerance);
    // A page holds as many lines as fit: the first page's last line is close to the margin.
    const DrawnObject *first = ReportProbe::drawnObject(p, u"txtRiepilogo");
    // The first page is filled up to within two line pitches of the bottom margin, so a split does
    // not waste space.
    QVERIFY(first->origins.last().y() > 200.0 - 3.392 * 2);
}

void TestReport::emptyList()
{
    const PreparedReport p =
        ListSummary::prepared(QStringLiteral("Riepilogo attrezzature in inventario"), {}, kPrintDate);
    QCOMPARE(p.pages.size(), 1);
    QVERIFY(drawnLines(p, QStringLiteral("txtRiepilogo")).isEmpty());
    const DrawnObject *footer = ReportProbe::drawnObject(p, u"txtPagina");
    QVERIFY(footer);
    // Title band 8 mm, then a 10-unit band holding no text, then the footer.
    QVERIFY(near(footer->rect.top(), 10.0 + 8.0 + mmFromUnits(10) + 2.0));
    QCOMPARE(footer->lines, QStringList{"Stampa eseguita in data 01/03/2026"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtTitolo")->lines, QStringList{"Riepilogo attrezzature in inventario"});
}

void TestReport::listLineIsCutNotWrapped()
{
    // 400 characters, far wider than the list box.
    const QString longLine = QString(400, QLatin1Char('X'));
    const PreparedReport p = ListSummary::prepared(QStringLiteral("T"), {longLine, QStringLiteral("dopo")}, kPrintDate);
    const QStringList drawn = drawnLines(p, QStringLiteral("txtRiepilogo"));
    // The long line stays one line: cut, not wrapped, and the following line is not pushed away.
    QCOMPARE(drawn.size(), 2);
    QVERIFY(drawn[0].size() < longLine.size());
    QVERIFY(longLine.startsWith(drawn[0]));
    // Courier New 8 pt: 1.693 mm a character; the box holds 273 mm less its inner margins.
    QVERIFY(drawn[0].size() >= 158 && drawn[0].size() <= 161);
    QCOMPARE(drawn[1], QStringLiteral("dopo"));
}

void TestReport::dateExpression()
{
    // The date is the caller's, whatever the day the report is prepared.
    const PreparedReport p = ListSummary::prepared(QStringLiteral("T"), {}, QStringLiteral("31/01/2027"));
    QCOMPARE(ReportProbe::drawnObject(p, u"txtPagina")->lines, QStringList{"Stampa eseguita in data 31/01/2027"});
    // evaluate replaces only the [DATE] token. An unknown bracketed name is left as written.
    QCOMPARE(evaluate(QStringLiteral("[DATE] e [ALTRO]"), QStringLiteral("31/01/2027")),
             QStringLiteral("31/01/2027 e [ALTRO]"));
    // The journal page's memos do not evaluate expressions.
    Record page = fullPage();
    // A journal memo given the token literally must show it unchanged.
    Fixtures::setField(page, u"Osservazioni", QStringLiteral("[DATE]"));
    const Report::PreparedReport report = JournalPrint::prepared(page, QString());
    QCOMPARE(ReportProbe::drawnObject(report, u"txtOsservazioni")->lines, QStringList{"[DATE]"});
}

void TestReport::wrapInsideBoxAndClipAtBottom()
{
    Record page = fullPage();
    QString words;
    // 60 repeats of two words: 1200 characters with a space after every word.
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("calcestruzzo armato ");
    QStringList many;
    // 100 short lines, far more than the observations box can hold.
    for (int i = 1; i <= 100; ++i)
        many << QStringLiteral("riga %1").arg(i);
    Fixtures::setField(page, u"Annotazioni", words);
    Fixtures::setField(page, u"Osservazioni", many.join(QStringLiteral("\r\n")));
    const PreparedReport p = JournalPrint::prepared(page, QString());

    const DrawnObject *notes = ReportProbe::drawnObject(p, u"txtAnnotazioni");
    QVERIFY(notes->lines.size() > 3);
    // Joining with spaces and collapsing blanks gives back the original words, so wrapping happens
    // at spaces and drops nothing.
    QCOMPARE(notes->lines.join(QLatin1Char(' ')).simplified(), words.simplified()); // wrapped, nothing lost
    for (const QString &l : notes->lines)
        QVERIFY(l.startsWith(QLatin1String("calcestruzzo")) || l.startsWith(QLatin1String("armato")));

    const DrawnObject *obs = ReportProbe::drawnObject(p, u"txtOsservazioni");
    QVERIFY(obs->lines.size() > 10 && obs->lines.size() < 100); // clipped at the box's bottom
    // The lines that fit are the first ones, in order; clipping drops only the tail.
    QCOMPARE(obs->lines, many.mid(0, obs->lines.size()));
    QCOMPARE(obs->rect.height(), 59.0); // the box never grows
    for (const QPointF &o : obs->origins)
        QVERIFY(o.y() <= obs->rect.bottom());
    // Wrap on: an unbroken word longer than the box is broken, not lost.
    Fixtures::setField(page, u"Operai", QString(300, QLatin1Char('M')));
    const Report::PreparedReport report = JournalPrint::prepared(page, QString());
    const DrawnObject *workers = ReportProbe::drawnObject(report, u"txtOperai");
    QVERIFY(workers->lines.size() >= 2);
    // Joined with nothing in between, the pieces give back the whole word, so the break falls
    // inside the word and loses no character.
    QCOMPARE(workers->lines.join(QString()), QString(300, QLatin1Char('M')));
}

void TestReport::singleLineCutAtRightEdge_data()
{
    // Fields whose memos print a single line without wrapping.
    QTest::addColumn<QString>("field");
    QTest::newRow("client") << "Committente";
    QTest::newRow("weather") << "Meteo";
    QTest::newRow("director") << "Direttore";
}

void TestReport::singleLineCutAtRightEdge()
{
    QFETCH(QString, field);
    Record page = fullPage();
    // 250 wide letters, more than any of these boxes can show.
    const QString value = QString(250, QLatin1Char('W'));
    Fixtures::setField(page, field, value);
    const Report::PreparedReport report = JournalPrint::prepared(page, QString());
    // Each field prints in the memo named "txt" followed by the field's name.
    const DrawnObject *d = ReportProbe::drawnObject(report, QStringLiteral("txt") + field);
    QCOMPARE(d->lines.size(), 1); // wrap off: one line, cut
    QVERIFY(d->lines[0].size() < value.size());
    QVERIFY(!d->lines[0].isEmpty());
}

// Text never paints outside its box: a cut value leaves the blue band beside it untouched.
void TestReport::clippingInPixels()
{
    // 300 dpi makes each pixel about 0.085 mm, fine enough to sample the 1 mm strip between the
    // two boxes.
    constexpr double dpi = 300;
    Record page = fullPage();
    // A cut single-line value that would run into the blue shape if it were not clipped.
    Fixtures::setField(page, u"Committente", QString(250, QLatin1Char('W')));
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    Fixtures::setField(page, u"Annotazioni", many.join(QStringLiteral("\r\n")));
    const QImage image = ReportProbe::pageImage(JournalPrint::prepared(page, QString()).pages[0], dpi);
    const QColor blue(0x64, 0x95, 0xED), beige(0xF5, 0xF5, 0xDC);
    // txtCommittente ends at 198.0 mm; Shape6 goes on to 199.0 mm.
    bool whiteInside = false;
    // 20.2 to 23.6 mm covers the height of the client's row. At 300 dpi, 198.5 mm is pixel 2344.
    for (double y = 20.2; y < 23.6; y += 0.1) {
        QCOMPARE(pixelAtMm(image, 198.5, y, dpi), blue);
        // This blue has HSL lightness (237 + 100) / 2 = 168, so a pixel above 200 at 150 mm must
        // be the light text drawn over the band.
        if (pixelAtMm(image, 150.0, y, dpi).lightness() > 200)
            whiteInside = true;
    }
    QVERIFY(whiteInside); // the text itself is there
    // txtAnnotazioni ends at 127.0 mm; the beige Shape2 below it shows no ink.
    for (double x = 12.5; x < 60; x += 0.2)
        QCOMPARE(pixelAtMm(image, x, 127.4, dpi), beige);
}

void TestReport::fillInPixels()
{
    constexpr double dpi = 150;
    // 150 dpi: 190 mm is pixel 1122 and 120 mm is pixel 708.
    const QImage journal = ReportProbe::pageImage(JournalPrint::prepared(fullPage(), QString()).pages[0], dpi);
    QCOMPARE(pixelAtMm(journal, 190.0, 120.0, dpi), QColor(0xF5, 0xF5, 0xDC)); // beige box
    QCOMPARE(pixelAtMm(journal, 190.0, 27.0, dpi), QColor(0x64, 0x95, 0xED));  // blue header
    QCOMPARE(pixelAtMm(journal, 100.0, 5.0, dpi), QColor(Qt::white));          // paper
    const QImage list =
        ReportProbe::pageImage(ListSummary::prepared(QStringLiteral("T"), {}, kPrintDate).pages[0], dpi);
    // 13.5 mm lies inside the title box, which runs from 11 to 16 mm.
    QCOMPARE(pixelAtMm(list, 20.0, 13.5, dpi), QColor(0x70, 0x80, 0x90)); // slate grey title
    // 40 mm is below the footer, which starts at about 22.6 mm on an empty list, so only paper
    // shows there.
    QCOMPARE(pixelAtMm(list, 20.0, 40.0, dpi), QColor(Qt::white));
}

void TestReport::journalPageFill()
{
    // The page number is passed with blanks around it, and the footer shows it trimmed.
    const PreparedReport p = JournalPrint::prepared(fullPage(), QStringLiteral(" 3 "));
    QCOMPARE(p.name, QStringLiteral("Cantilog"));
    QCOMPARE(ReportProbe::drawnObject(p, u"txtNumero")->lines, QStringList{"CANTILOG N. 12/2026"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtPagina")->lines, QStringList{"Pag. 3"});
    // The object's prefix is followed by two spaces before the value.
    QCOMPARE(ReportProbe::drawnObject(p, u"txtOggetto")->lines, QStringList{"OGGETTO:  Scuola elementare"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtCommittente")->lines, QStringList{"Comune di Pisa"}); // trimmed
    QCOMPARE(ReportProbe::drawnObject(p, u"txtTotale")->lines, QStringList{"5"});
    // The trailing CR LF of the notes yields no empty last line.
    QCOMPARE(ReportProbe::drawnObject(p, u"txtAnnotazioni")->lines,
             QStringList({"Scavo lato nord.", "Getto del magrone."}));
    // Fixed captions in the layout are printed as stored.
    QCOMPARE(ReportProbe::drawnObject(p, u"titCommittente")->lines, QStringList{"COMMITTENTE:"});
    QCOMPARE(ReportProbe::drawnObject(p, u"Memo8")->lines, QStringList{"IL RESPONSABILE DEL PROCEDIMENTO:"});
}

namespace {
// Trims surname and name separately and joins them with one space, so " Rossi " and "Anna  " give
// "Rossi Anna".
QString bothNames(const Record &r)
{
    return Text::trimBlanks(r.value(workerField("Cognome"))) + QLatin1Char(' ') +
        Text::trimBlanks(r.value(workerField("Nome")));
}
// Each row names the memo, the field it reads, a prefix, and optionally a function that builds the
// text from the whole record. The first row has no field and relies on its function.
constexpr SheetFill::Row kCardRows[] = {
    {"txtIstruttore", {}, "", &bothNames},
    {"txtComuneRes", workerField("ComuneRes"), "Comune di "},
    {"txtCap", workerField("Cap")},
};
} // namespace

void TestReport::fillTableGivesTrimmedFieldsPrefixesAndJoinedValues()
{
    Record worker(Layouts::workers());
    Fixtures::setField(worker, u"Cognome", QStringLiteral(" Rossi "));
    Fixtures::setField(worker, u"Nome", QStringLiteral("Anna  "));
    Fixtures::setField(worker, u"ComuneRes", QStringLiteral("  Lucca"));
    // One text per row, in row order, whether or not the field holds anything.
    const QList<MemoText> texts = SheetFill::texts(kCardRows, worker);
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0].memo, QStringLiteral("txtIstruttore"));
    QCOMPARE(texts[0].text, QStringLiteral("Rossi Anna"));
    QCOMPARE(texts[1].text, QStringLiteral("Comune di Lucca"));
    // An unset field with no prefix gives an empty text.
    QCOMPARE(texts[2].text, QString());
    // Set into a report: each named memo takes its text; a name without a memo is passed over.
    Report::Report r(JournalLayouts::journalPage());
    // The shape name and the unknown name are passed over without effect, while the memo's text is
    // split into lines as setText does.
    setTexts(r,
             {{QStringLiteral("txtMeteo"), QStringLiteral("Sole\nVento")},
              {QStringLiteral("Shape2"), QStringLiteral("x")},
              {QStringLiteral("txtNessuno"), QStringLiteral("x")}});
    QCOMPARE(r.findMemo(u"txtMeteo")->lines, QStringList({"Sole", "Vento"}));
}

void TestReport::recordReadAtPosition()
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Cantiere.cnt"));
    appendPages(path, {fullPage(), journalPage({{"Numero", "2/2026"}})});
    // Positions count from 1, so 2 is the second page appended.
    const std::optional<Record> second = Record::read(path, Layouts::journal(), 2);
    QVERIFY(second);
    QCOMPARE(second->value(journalField("Numero")), QStringLiteral("2/2026"));
    // Past the last page, at position 0 and in a folder that does not exist, read gives no record
    // rather than failing.
    QVERIFY(!Record::read(path, Layouts::journal(), 3));
    QVERIFY(!Record::read(path, Layouts::journal(), 0));
    QVERIFY(!Record::read(folder.file(QStringLiteral("nessuna/Cantiere.cnt")), Layouts::journal(), 1));
}

void TestReport::unsavedPageHasNoNumber()
{
    // A fresh journal record stands for a page never saved: it has no number to print.
    const PreparedReport p = JournalPrint::prepared(Record(Layouts::journal()), QString());
    // Prefixes stay even when the value is empty, so the footer reads "Pag. " with its trailing
    // space.
    QCOMPARE(ReportProbe::drawnObject(p, u"txtPagina")->lines, QStringList{"Pag. "});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtOggetto")->lines, QStringList{"OGGETTO:  "});
    // An empty value may be drawn as no lines or as one empty line; both are accepted.
    QVERIFY(ReportProbe::drawnObject(p, u"txtCommittente")->lines.isEmpty() ||
            ReportProbe::drawnObject(p, u"txtCommittente")->lines == QStringList{""});
    // Filling the same report again replaces every variable text.
    Report::Report r(JournalLayouts::journalPage());
    JournalPrint::fill(r, fullPage(), QStringLiteral("2"));
    // The second fill must clear what the first one set, not keep it where the new values are
    // empty.
    JournalPrint::fill(r, Record(Layouts::journal()), QString());
    QCOMPARE(r.findMemo(u"txtPagina")->lines, QStringList{"Pag. "});
    QVERIFY(r.findMemo(u"txtAnnotazioni")->lines.isEmpty());
}

void TestReport::titlePageFill()
{
    // Nine empty values, one for each title page field.
    const PreparedReport empty = TitlePage::prepared(QStringList(9));
    QCOMPARE(empty.name, QStringLiteral("Frontespizio Cantilog"));
    QCOMPARE(ReportProbe::drawnObject(empty, u"txtComune")->lines, QStringList{"Comune di "});
    QCOMPARE(ReportProbe::drawnObject(empty, u"txtProvincia")->lines, QStringList{"Provincia di "});
    QVERIFY(ReportProbe::drawnObject(empty, u"txtNumero")->lines.isEmpty() ||
            ReportProbe::drawnObject(empty, u"txtNumero")->lines == QStringList{""});
    const PreparedReport p = TitlePage::prepared(
        {"  Cascina ", "Pisa", "7", "Comune", "Impresa", "Oggetto", "Contratto", "Ing. Bianchi", "Arch. Verdi"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtComune")->lines, QStringList{"Comune di Cascina"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtProvincia")->lines, QStringList{"Provincia di Pisa"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtNumero")->lines, QStringList{"7"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtEstremi")->lines, QStringList{"Contratto"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtResponsabile")->lines, QStringList{"Arch. Verdi"});
    // The fixed statement must fit on one line at the title page's font and width.
    QCOMPARE(ReportProbe::drawnObject(p, u"txtCampo24")->lines.size(), 1); // the fixed statement fits its line
    QVERIFY(ReportProbe::drawnObject(p, u"txtCampo24")->lines[0].endsWith(QLatin1String("conservazione")));
    QVERIFY(ReportProbe::drawnObject(p, u"txtCampo24")
                ->lines[0]
                .contains(QLatin1String("art. 66 del D.P.R. n. 380 del 2001")));
    QVERIFY(ReportProbe::drawnObject(p, u"Memo1")->lines[0].endsWith(QLatin1String("del Cantilog")));
}

void TestReport::titlePageSettingsRoundTrip()
{
    TestFolder folder;
    // Nine values covering surrounding blanks, accented letters, guillemets, a backslash, an
    // equals sign and an empty last value.
    const QStringList values = {" Cascina ",
                                "Pisa",
                                "7/2026",
                                "Comune di Cascina è",
                                "Edilizia «Rossi» S.r.l.",
                                "Scuola \\ palestra",
                                "Rep. n. 12 = 2026",
                                "Ing. Bianchi",
                                ""};
    QVERIFY(TitlePage::save(values));
    const QByteArray bytes = folder.read(QStringLiteral("Cantilog.ini"));
    // The file starts straight with the section header, with no blank line or byte order mark
    // before it.
    QVERIFY(bytes.startsWith("[Frontespizio Registro]"));
    QVERIFY(bytes.contains("\nComune=Cascina\n") || bytes.contains("\nComune=Cascina\r\n"));
    // Non-ASCII characters are written as single bytes, one per character, not as UTF-8 sequences.
    QVERIFY(bytes.contains("Committente=Comune di Cascina \xE8"));
    QVERIFY(bytes.contains("Impresa=Edilizia \xABRossi\xBB S.r.l."));
    QVERIFY(bytes.contains("Oggetto=Scuola \\ palestra"));
    QVERIFY(bytes.contains("Estremi=Rep. n. 12 = 2026"));
    // Keys are written with no space before the equals sign.
    QVERIFY(!bytes.contains("Comune ="));
    QStringList expected = values;
    // Only the town's blanks are lost, since it is saved trimmed. Every other value reads back
    // exactly.
    expected[0] = QStringLiteral("Cascina");
    QCOMPARE(TitlePage::load(), expected);
    // Saving what was read gives the same bytes.
    QVERIFY(TitlePage::save(TitlePage::load()));
    // A second save over what was just loaded must reproduce the same bytes, so load and save
    // agree on every escape and line ending.
    QCOMPARE(folder.read(QStringLiteral("Cantilog.ini")), bytes);
}

void TestReport::titlePageValuesStayOnTheirLine_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("lineBreak");
    // The four ways a pasted value can carry a break, NUL included.
    const QList<QPair<const char *, QString>> breaks = {
        {"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}, {"NUL", QString(QChar(0))}};
    for (const TitlePage::Field &f : TitlePage::fields())
        for (const auto &[name, text] : breaks)
            QTest::addRow("%s, %s", f.key, name) << int(&f - TitlePage::fields().data()) << text;
}

// A value pasted with line breaks is kept as one line of its section: the text after a break
// never becomes a section or a key of its own.
void TestReport::titlePageValuesStayOnTheirLine()
{
    QFETCH(int, field);
    QFETCH(QString, lineBreak);
    TestFolder folder;
    QStringList values;
    for (int i = 0; i < 9; ++i)
        values << QStringLiteral("Valore %1").arg(i);
    // The pasted text looks like a section header and a key, so any break that survived into the
    // file would create them.
    values[field] = QStringLiteral("prima") + lineBreak + QStringLiteral("[Altro]") + lineBreak +
        QStringLiteral("Comune=x") + lineBreak + QStringLiteral("fine");
    QVERIFY(TitlePage::save(values));
    const QByteArray bytes = folder.read(QStringLiteral("Cantilog.ini"));
    // One bracket belongs to the real header and one to the pasted "[Altro]", which stays inside
    // its value.
    QCOMPARE(bytes.count('['), 2); // the section's header and the pasted text
    QVERIFY(bytes.startsWith("[Frontespizio Registro]"));
    QCOMPARE(bytes.count('\r'), 0);
    QCOMPARE(bytes.count('\0'), 0);
    // One header and nine key lines make ten lines, so nine line feeds between them after
    // trimming.
    QCOMPARE(bytes.trimmed().count('\n'), 9);
    // Each break is replaced by as many spaces as it has characters, so a CR LF becomes two
    // spaces.
    const QString blanks = QString(lineBreak.size(), u' ');
    values[field] = QStringLiteral("prima") + blanks + QStringLiteral("[Altro]") + blanks + QStringLiteral("Comune=x") +
        blanks + QStringLiteral("fine");
    QCOMPARE(TitlePage::load(), values);
}

void TestReport::titlePageSettingsWrittenElsewhere()
{
    TestFolder folder;
    // A file with CR LF endings, a lowercase key, single-byte accented and quote characters, and
    // an empty value. The subject key is missing entirely.
    folder.write(QStringLiteral("Cantilog.ini"),
                 "[Frontespizio Registro]\r\nComune=Citt\xE0 di Castello\r\nProvincia=Perugia\r\n"
                 "Numero=3\r\ncommittente=Regione \x93Umbria\x94\r\nImpresa=\r\n"
                 "Direttore=Ing. Neri\r\nResponsabile=Arch. Gialli\r\n");
    const QStringList v = TitlePage::load();
    QCOMPARE(v.size(), 9);
    QCOMPARE(v[0], QStringLiteral("Città di Castello"));
    QCOMPARE(v[1], QStringLiteral("Perugia"));
    QCOMPARE(v[2], QStringLiteral("3"));
    QCOMPARE(v[3], QStringLiteral("Regione “Umbria”")); // keys compared without regard to case
    QCOMPARE(v[4], QString());
    QCOMPARE(v[5], QString()); // missing key
    QCOMPARE(v[7], QStringLiteral("Ing. Neri"));
    QCOMPARE(v[8], QStringLiteral("Arch. Gialli"));
    // The cli prints it the same way.
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "pdf", "title", folder.file("t.pdf")});
    QCOMPARE(r.status, 0);
    QVERIFY(Fixtures::countPdfPages(folder.read(QStringLiteral("t.pdf"))) == 1);
}

void TestReport::titlePageSettingsMissing()
{
    TestFolder folder;
    // No settings file gives nine empty values.
    QCOMPARE(TitlePage::load(), QStringList(9));
    folder.write(QStringLiteral("Cantilog.ini"), "[Altro]\r\nComune=No\r\n");
    // A file without the title page section also gives nine empty values, and keys in another
    // section are ignored.
    QCOMPARE(TitlePage::load(), QStringList(9));
}

void TestReport::titlePageSettingsKeepOtherContent()
{
    TestFolder folder;
    // A comment line, another section, and an old value in the title page section.
    folder.write(QStringLiteral("Cantilog.ini"),
                 "; note\n[Altro]\nChiave=Valore\n[Frontespizio Registro]\nComune=Vecchio\n");
    // Only one value is given. The other keys are still written, empty.
    QVERIFY(TitlePage::save(QStringList{"Nuovo"}));
    const QByteArray bytes = folder.read(QStringLiteral("Cantilog.ini"));
    QVERIFY(bytes.contains("; note"));
    QVERIFY(bytes.contains("[Altro]\nChiave=Valore"));
    QVERIFY(bytes.contains("Comune=Nuovo"));
    // The old value is replaced, not kept next to the new one.
    QVERIFY(!bytes.contains("Vecchio"));
    QVERIFY(bytes.contains("Responsabile="));
    // A settings file that cannot be written reports it.
    QFile::remove(folder.file(QStringLiteral("Cantilog.ini")));
    // A folder with the settings file's name cannot be opened as a file, so saving must fail.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cantilog.ini")));
    QVERIFY(!TitlePage::save(QStringList(9)));
}

void TestReport::rtfEmptyPage()
{
    // The document of an empty page: a title, a rule, then each caption in bold followed by its
    // empty value, all in one line with no line breaks.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}{\\f1\\fnil Verdana;}}"
        "{\\colortbl ;\\red0\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs24 CANTILOG\\f1\\fs16"
        "\\par \\fs24 ________________________________________________"
        "\\par"
        "\\par \\pard\\f0\\fs20 Cantilog n.\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Data:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Committente:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Impresa affidataria o esecutrice:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Oggetto dei Lavori:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Meteo:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Natura dei terreni:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Numero operai impiegati:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b ANNOTAZIONI SPECIALI E GENERALI:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b OPERAI E MEZZI:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b OSSERVAZIONI E ISTRUZIONI:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Direttore dei Lavori:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Responsabile del Procedimento:\\b0\\f1  \\f0 \\b"
        "\\par"
        "\\par }";
    QCOMPARE(JournalRtf::document(Record(Layouts::journal())), expected);
    // The rule under the title is 48 underscores.
    QCOMPARE(expected.count('_'), 48);
    QVERIFY(!expected.contains('\n'));
}

void TestReport::rtfValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "Sereno" << QByteArray("Sereno");
    // Blanks and tabs around a value are trimmed.
    QTest::newRow("trimmed") << "  Sereno \t" << QByteArray("Sereno");
    QTest::newRow("backslash") << "C:\\Cantiere" << QByteArray("C:\\\\Cantiere");
    // Backslash and braces are escaped with a backslash, so a value can never open a group or a
    // control word.
    QTest::newRow("braces") << "{nota}" << QByteArray("\\{nota\\}");
    QTest::newRow("control word") << "\\par fine" << QByteArray("\\\\par fine");
    // Each CR LF, and a lone LF, becomes a \line break. An empty line between two breaks is kept
    // as two \line words.
    QTest::newRow("CR LF") << "riga uno\r\nriga due" << QByteArray("riga uno\\line riga due");
    QTest::newRow("empty line kept") << "a\r\n\r\nb" << QByteArray("a\\line \\line b");
    QTest::newRow("lone LF") << "a\nb" << QByteArray("a\\line b");
    // Characters are written as single bytes in the document's declared code page, 1252.
    QTest::newRow("accent one byte") << "città è" << QByteArray("citt\xE0 \xE8");
    QTest::newRow("euro") << "100 €" << QByteArray("100 \x80");
    // A character that code page lacks is written as a question mark.
    QTest::newRow("not in code page") << "Ωmega" << QByteArray("?mega");
}

void TestReport::rtfValues()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    QCOMPARE(JournalRtf::rtfValue(value), written);
    // The value must be written the same way whatever field it sits in.
    for (const char *field : {"Numero", "Meteo", "Annotazioni", "Responsabile"}) {
        Record page(Layouts::journal());
        Fixtures::setField(page, QString::fromLatin1(field), value);
        const QByteArray doc = JournalRtf::document(page);
        QVERIFY2(
            doc.contains("\\b0\\f1  \\f0 " + written + (qstrcmp(field, "Responsabile") == 0 ? "\\b\\par" : "\\par")),
            field);
        QVERIFY(doc.endsWith("\\par }"));
    }
}

void TestReport::rtfReplacesOldFileAndLeavesNoTemporary()
{
    TestFolder folder;
    // An old file much longer than the new document: if the old file were not fully replaced, its
    // tail would show in the comparison.
    folder.write(QStringLiteral("Cantilog.rtf"), QByteArray(50000, 'x'));
    QString path;
    // write reports where it put the document through the optional path argument.
    QVERIFY(JournalRtf::write(fullPage(), &path));
    QCOMPARE(path, folder.file(QStringLiteral("Cantilog.rtf")));
    QCOMPARE(folder.read(QStringLiteral("Cantilog.rtf")), JournalRtf::document(fullPage()));
    QVERIFY(JournalRtf::write(Record(Layouts::journal())));
    QCOMPARE(folder.read(QStringLiteral("Cantilog.rtf")), JournalRtf::document(Record(Layouts::journal())));
    // Hidden files are listed too, so a temporary file left behind would show.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Cantilog.rtf"});
}

void TestReport::rtfFailureKeepsOldDocument()
{
    TestFolder folder;
    // A folder with the document's name makes writing fail.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cantilog.rtf"))); // cannot be replaced
    QVERIFY(!JournalRtf::write(fullPage()));
    // The folder has no files: the failed write leaves no temporary file behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(JournalRtf::failureMessage(),
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                            "Accertarsi che il documento non sia già aperto."));
}

void TestReport::journalPdf()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Cantiere.cnt"));
    QList<Record> pages;
    for (int i = 1; i <= 4; ++i) {
        // Four copies of the full page, numbered 1 to 4.
        Record r = fullPage();
        Fixtures::setField(r, u"Numero", QString::number(i));
        pages << r;
    }
    appendPages(archive, pages);
    const QString all = folder.file(QStringLiteral("all.pdf"));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, all), JournalPrint::Result::Done);
    const QByteArray pdf = Fixtures::readFile(all);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(Fixtures::countPdfPages(pdf), 4);
    const QString one = folder.file(QStringLiteral("one.pdf"));
    // A single page taken by its position, counting from 1.
    QCOMPARE(JournalPrint::writePagePdf(archive, 2, one), JournalPrint::Result::Done);
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(one)), 1);
    // Position 5 in a four-page archive has no page.
    QCOMPARE(JournalPrint::writePagePdf(archive, 5, one), JournalPrint::Result::NoPage);
    // A missing output folder is reported as an output failure, separately from the page checks.
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("no/such/dir.pdf"))),
             JournalPrint::Result::OutputFailed);
}

void TestReport::journalPdfProgressAndCancel()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Cantiere.cnt"));
    appendPages(archive, QList<Record>(5, fullPage()));
    QList<QPair<qint64, qint64>> calls;
    const QString out = folder.file(QStringLiteral("j.pdf"));
    // The callback receives pages done and the total, and returning true lets the run go on.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, out,
                                           [&](qint64 done, qint64 total) {
                                               calls.append({done, total});
                                               return true;
                                           }),
             JournalPrint::Result::Done);
    // Five pages give six calls: once at 0 before any page, then after each page up to 5.
    QCOMPARE(calls.size(), 6);
    QCOMPARE(calls.first(), (QPair<qint64, qint64>(0, 5)));
    QCOMPARE(calls.last(), (QPair<qint64, qint64>(5, 5)));
    const QString cancelled = folder.file(QStringLiteral("c.pdf"));
    // The callback returns false when 2 pages are done, so the run stops and writes nothing to the
    // target.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, cancelled, [](qint64 done, qint64) { return done < 2; }),
             JournalPrint::Result::Cancelled);
    QVERIFY(!QFile::exists(cancelled));
    // A cancelled or failed run leaves an earlier document as it was.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, out, [](qint64 done, qint64) { return done < 3; }),
             JournalPrint::Result::Cancelled);
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(out)), 5);
    // Only j.pdf remains: no partial or temporary PDF is left.
    QCOMPARE(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden), QStringList{"j.pdf"});
}

void TestReport::journalPdfEmptyAndMissing()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Vuoto.cnt"));
    // A zero-byte archive holds no pages.
    folder.write(QStringLiteral("Vuoto.cnt"), QByteArray());
    const QString out = folder.file(QStringLiteral("v.pdf"));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, out), JournalPrint::Result::Empty);
    QVERIFY(!QFile::exists(out));
    // A folder where the archive should be is reported as an access failure, not as an empty
    // archive.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cartella.cnt")));
    QCOMPARE(JournalPrint::writeJournalPdf(folder.file(QStringLiteral("Cartella.cnt")), out),
             JournalPrint::Result::AccessFailed);
}

void TestReport::cliPdf()
{
    TestFolder folder;
    // Three identical pages, so position 2 and "all" can both be checked.
    appendPages(folder.file(QStringLiteral("Cantiere.cnt")), QList<Record>(3, fullPage()));
    const QString f = folder.path();
    // The journal command takes the archive name without its extension, then a position or "all",
    // then the output path.
    CliRunner::Run r = CliRunner::inProcess({"--folder", f, "pdf", "journal", "Cantiere", "2", f + "p.pdf"});
    QCOMPARE(r.status, 0);
    // Success prints nothing on standard output.
    QVERIFY(r.out.isEmpty());
    QCOMPARE(Fixtures::countPdfPages(folder.read("p.pdf")), 1);
    r = CliRunner::inProcess({"--folder", f, "pdf", "journal", "Cantiere", "all", f + "a.pdf"});
    QCOMPARE(r.status, 0);
    QCOMPARE(Fixtures::countPdfPages(folder.read("a.pdf")), 3);
    r = CliRunner::inProcess({"--folder", f, "pdf", "journal", "Cantiere", "9", f + "x.pdf"});
    // Exit status 1 is used for a missing page and for an empty archive; status 2 marks a usage
    // error and 3 an output failure.
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("Attenzione: la pagina n. 9 non esiste nel Cantilog.\n"));
    folder.write("Vuoto.cnt", QByteArray());
    r = CliRunner::inProcess({"--folder", f, "pdf", "journal", "Vuoto", "all", f + "v.pdf"});
    QCOMPARE(r.status, 1);
    // The list command reads its lines from standard input, with mixed CR LF and LF endings.
    r = CliRunner::inProcess({"--folder", f, "pdf", "list", "Riepilogo pagine Cantilog", f + "l.pdf"},
                             "uno\r\ndue\ntre\n");
    QCOMPARE(r.status, 0);
    QCOMPARE(Fixtures::countPdfPages(folder.read("l.pdf")), 1);
    // An empty input still gives a one-page list.
    r = CliRunner::inProcess({"--folder", f, "pdf", "list", "Vuoto", f + "e.pdf"}, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(Fixtures::countPdfPages(folder.read("e.pdf")), 1);
    // An output folder that does not exist gives status 3 and a message on standard error.
    r = CliRunner::inProcess({"--folder", f, "pdf", "title", f + "no/dir/t.pdf"});
    QCOMPARE(r.status, 3);
    QVERIFY(!r.err.isEmpty());
}

void TestReport::cliPdfUsage_data()
{
    QTest::addColumn<QStringList>("args");
    // Each row is a usage error: a missing or unknown kind, a missing output, a position that is
    // not a number from 1 up, or an extra argument.
    QTest::newRow("no kind") << QStringList{"pdf"};
    QTest::newRow("unknown kind") << QStringList{"pdf", "poster", "x.pdf"};
    QTest::newRow("journal missing out") << QStringList{"pdf", "journal", "Cantiere", "1"};
    QTest::newRow("journal bad position") << QStringList{"pdf", "journal", "Cantiere", "zero", "x.pdf"};
    QTest::newRow("journal position 0") << QStringList{"pdf", "journal", "Cantiere", "0", "x.pdf"};
    QTest::newRow("title extra") << QStringList{"pdf", "title", "a.pdf", "b.pdf"};
    QTest::newRow("list missing out") << QStringList{"pdf", "list", "Titolo"};
    QTest::newRow("rtf missing position") << QStringList{"rtf", "Cantiere"};
    QTest::newRow("rtf bad position") << QStringList{"rtf", "Cantiere", "-1"};
}

void TestReport::cliPdfUsage()
{
    QFETCH(QStringList, args);
    TestFolder folder;
    const CliRunner::Run r = CliRunner::inProcess(QStringList{"--folder", folder.path()} + args);
    // Usage errors give status 2, and no output file is created, even when a row names x.pdf.
    QCOMPARE(r.status, 2);
    QVERIFY(!QFile::exists(folder.file("x.pdf")));
}

void TestReport::cliRtf()
{
    TestFolder folder;
    Record page = fullPage();
    // Braces, a CR LF and a backslash in the second page's observations, to check escaping end to
    // end.
    Fixtures::setField(page, u"Osservazioni", QStringLiteral("{a}\r\nb\\c"));
    appendPages(folder.file(QStringLiteral("Cantiere.cnt")), {fullPage(), page});
    CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "rtf", "Cantiere", "2"});
    QCOMPARE(r.status, 0);
    // The rtf command writes Cantilog.rtf in the folder and prints its path, followed by a line
    // feed.
    QCOMPARE(r.out, folder.file(QStringLiteral("Cantilog.rtf")) + QLatin1Char('\n'));
    const QByteArray doc = folder.read(QStringLiteral("Cantilog.rtf"));
    QCOMPARE(doc, JournalRtf::document(page));
    // Braces become \{ and \}, the break becomes \line and the backslash is doubled.
    QVERIFY(doc.contains("OSSERVAZIONI E ISTRUZIONI:\\b0\\f1  \\f0 \\{a\\}\\line b\\\\c\\par"));
    // There is no third page, so the command gives status 1.
    r = CliRunner::inProcess({"--folder", folder.path(), "rtf", "Cantiere", "3"});
    QCOMPARE(r.status, 1);
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QFile::remove(folder.file(QStringLiteral("Cantilog.rtf")));
    // A folder in place of the document makes the write fail, and the command gives status 3 with
    // the export message.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cantilog.rtf")));
    r = CliRunner::inProcess({"--folder", folder.path(), "rtf", "Cantiere", "1"});
    QCOMPARE(r.status, 3);
    QVERIFY(r.err.startsWith(QLatin1String("Attenzione: il sistema non permette di esportare i dati.\n")));
}

void TestReport::pdfsAreArchival_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("input");
    QTest::newRow("journal page") << QStringList{"pdf", "journal", "Cantiere", "1"} << QString();
    QTest::newRow("whole journal") << QStringList{"pdf", "journal", "Cantiere", "all"} << QString();
    QTest::newRow("title page") << QStringList{"pdf", "title"} << QString();
    QTest::newRow("list") << QStringList{"pdf", "list", "Riepilogo"} << QStringLiteral("uno\ndue\n");
}

// Every written PDF declares PDF/A-1b, names Cantilog as author and carries the same creation
// date in its info and in its XMP metadata, as a conservation system checks.
void TestReport::pdfsAreArchival()
{
    QFETCH(QStringList, command);
    QFETCH(QString, input);
    TestFolder folder;
    // Two pages, so both the single-page and the whole-journal commands find their page.
    appendPages(folder.file(QStringLiteral("Cantiere.cnt")), QList<Record>(2, fullPage()));
    const QString out = folder.file(QStringLiteral("out.pdf"));
    // The output path is appended as the last argument of every command.
    const CliRunner::Run r =
        CliRunner::inProcess(QStringList{"--folder", folder.path()} + command + QStringList{out}, input);
    QCOMPARE(r.status, 0);
    const QByteArray pdf = Fixtures::readFile(out);
    QVERIFY(pdf.contains("pdfaid:part=\"1\""));
    QVERIFY(pdf.contains("pdfaid:conformance=\"B\""));
    QVERIFY(pdf.contains("<dc:creator><rdf:Seq><rdf:li>Cantilog</rdf:li></rdf:Seq></dc:creator>"));
    QVERIFY(pdf.contains("xmp:CreatorTool=\"Cantilog\""));
    // The info dictionary's date is taken as 14 digits: year, month, day, hour, minute, second.
    const QRegularExpression info(QStringLiteral("/CreationDate \\(D:(\\d{14})"));
    const QRegularExpression xmp(
        QStringLiteral("xmp:CreateDate=\"(\\d{4})-(\\d\\d)-(\\d\\d)T(\\d\\d):(\\d\\d):(\\d\\d)"));
    const QString text = QString::fromLatin1(pdf);
    const QRegularExpressionMatch infoDate = info.match(text), xmpDate = xmp.match(text);
    QVERIFY(infoDate.hasMatch());
    QVERIFY(xmpDate.hasMatch());
    QString xmpDigits;
    // The six XMP date parts, joined, must equal those 14 digits.
    for (int i = 1; i <= 6; ++i)
        xmpDigits += xmpDate.captured(i);
    QCOMPARE(xmpDigits, infoDate.captured(1));
    const QRegularExpression title(
        QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">([^<]+)</rdf:li>"));
    QVERIFY(title.match(text).hasMatch());
}

// QTEST_MAIN generates main() to run this class. The moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestReport)
#include "test_report.moc"

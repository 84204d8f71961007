// The report engine's layouts read back from what was drawn: the sheets and the list, drawing
// order, orientation, memo text and alignment, and lists split across pages.
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "foundation/Formats.h"
#include "journal/JournalLayouts.h"
#include "journal/JournalPrint.h"
#include "journal/TitlePage.h"
#include "report/ListSummary.h"
#include "report/Report.h"
#include "support/ReportProbe.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "ReportFixtures.h"

#include <QtTest>

using namespace Report;
using namespace ReportFixtures;
using Fixtures::journalPage;

namespace {

constexpr double kTolerance = 0.01; // mm

bool near(double a, double b, double tolerance = kTolerance) { return qAbs(a - b) <= tolerance; }

// The lines of every drawn object of that name, page after page.
QStringList drawnLines(const PreparedReport &prepared, const QString &name)
{
    QStringList lines;
    for (const DrawnObject &d : ReportProbe::drawnObjects(prepared))
        if (d.name == name)
            lines += d.lines;
    return lines;
}

} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT

private slots:
    void init() { Formats::setToday(QDate(2026, 3, 1)); }
    void cleanup() { Formats::setToday(QDate()); }

    void sheetLayouts_data();
    void sheetLayouts();
    void drawingOrderIsStoredOrder();
    void listLayoutPositions();
    void orientation();
    void memoTextOperations();
    void singleLineTextIsCentredInItsBox();
    void alignment();
    void longListSplitsAcrossPages();
    void emptyList();
    void listLineIsCutNotWrapped();
    void dateExpression();
};

// Positions and sizes of the stored layouts, as the drawn objects report them.
void TestReportLayout::sheetLayouts_data()
{
    QTest::addColumn<int>("layout"); // 0 journal page, 1 title page
    QTest::newRow("journal page") << 0;
    QTest::newRow("title page") << 1;
}

// Prepare places every object of a sheet where its layout row says, from the printable area's
// corner, with its kind; lines keep no thickness and pictures are loaded.
void TestReportLayout::sheetLayouts()
{
    QFETCH(int, layout);
    const LayoutTable &table = layout == 0 ? JournalLayouts::journalPage() : JournalLayouts::titlePage();
    const PreparedReport prepared = layout == 0 ? JournalPrint::prepared(fullPage(), QStringLiteral("3"))
                                                : TitlePage::prepared(QStringList(9, QStringLiteral("x")));
    QCOMPARE(prepared.pages.size(), 1);
    QCOMPARE(prepared.pages[0].paper, QSizeF(210.0, 297.0));
    QCOMPARE(prepared.pages[0].objects.size(), qsizetype(table.objects.size()));
    for (const ObjectRow &row : table.objects) {
        const QString name = QString::fromLatin1(row.name);
        const DrawnObject *d = ReportProbe::drawnObject(prepared, name);
        QVERIFY2(d, row.name);
        const double width = row.kind == RowKind::VerticalLine ? 0 : row.width;
        const double height = row.kind == RowKind::HorizontalLine ? 0 : row.height;
        const QRectF expected(row.left + table.marginLeft, row.top + table.marginTop, width, height);
        QVERIFY2(near(d->rect.left(), expected.left()) && near(d->rect.top(), expected.top()) &&
                     near(d->rect.width(), expected.width()) && near(d->rect.height(), expected.height()),
                 row.name);
        const bool line = row.kind == RowKind::HorizontalLine || row.kind == RowKind::VerticalLine;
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
    QCOMPARE(first->rect.topLeft(), layout == 0 ? QPointF(12.0, 68.0) : QPointF(40.6, 65.0));
}

void TestReportLayout::drawingOrderIsStoredOrder()
{
    const PreparedReport prepared = JournalPrint::prepared(fullPage(), QString());
    const auto &table = JournalLayouts::journalPage().objects;
    QCOMPARE(prepared.pages[0].objects.size(), qsizetype(table.size()));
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

void TestReportLayout::listLayoutPositions()
{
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
    const double listHeight = mmFromUnits(2 * ListSummary::kLineUnits);
    QVERIFY(near(list->rect.height(), listHeight));
    QVERIFY(near(footer->rect.left(), 13.0));
    QVERIFY(near(footer->rect.top(), 18.0 + listHeight + mmFromUnits(10) + 2.0));
    QCOMPARE(list->lines, QStringList({"uno", "due"}));
    QCOMPARE(title->lines, QStringList({"Riepilogo pagine Cantilog"}));
    // Lines follow one another at the Courier New 8 pt pitch.
    QVERIFY(near(list->origins[1].y() - list->origins[0].y(), 3.392, 0.001));
}

void TestReportLayout::orientation()
{
    Report::Report r(JournalLayouts::journalPage());
    QCOMPARE(r.page().paper, QSizeF(210.0, 297.0));
    r.page().setOrientation(Orientation::Portrait);
    QCOMPARE(r.page().paper, QSizeF(210.0, 297.0));
    r.page().setOrientation(Orientation::Landscape);
    QCOMPARE(r.page().paper, QSizeF(297.0, 210.0));
    r.page().setOrientation(Orientation::Landscape);
    QCOMPARE(r.page().paper, QSizeF(297.0, 210.0));
    Report::Report list(ListSummary::layout());
    QCOMPARE(list.page().paper, QSizeF(297.0, 210.0));
    QCOMPARE(list.page().printable(), QRectF(10, 10, 277, 190));
}

void TestReportLayout::memoTextOperations()
{
    Report::Report r(JournalLayouts::journalPage());
    QVERIFY(!r.findMemo(u"Shape2")); // a shape, not a memo
    QVERIFY(!r.findMemo(u"txtNessuno"));
    ReportObject *m = r.findMemo(u"txtOperai");
    QVERIFY(m);
    m->setText(QStringLiteral("uno\r\ndue\ntre\rquattro"));
    QCOMPARE(m->lines, QStringList({"uno", "due", "tre", "quattro"}));
    m->setText(QString());
    QVERIFY(m->lines.isEmpty());
    m->appendLine(QStringLiteral("a"));
    m->appendLine(QStringLiteral("b"));
    QCOMPARE(m->text(), QStringLiteral("a\nb"));
    m->clearLines();
    QVERIFY(m->lines.isEmpty());
    m->setHeightUnits(96);
    QVERIFY(near(m->rect.height(), 25.4));
    QVERIFY(near(m->heightUnits(), 96));
    QVERIFY(!r.findBand(u"MasterData"));
    Report::Report list(ListSummary::layout());
    Band *band = list.findBand(u"MasterData");
    QVERIFY(band && band->canSplit);
    band->setHeightUnits(10);
    QVERIFY(near(band->height, 2.6458, 0.001));
    // Design texts stay until the program sets its own.
    Report::Report fresh(JournalLayouts::journalPage());
    QCOMPARE(fresh.findMemo(u"txtData")->text(), QStringLiteral("GG/MM/AAAA"));
}

void TestReportLayout::singleLineTextIsCentredInItsBox()
{
    const PreparedReport p = JournalPrint::prepared(fullPage(), QStringLiteral("1"));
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
    QVERIFY(notes->origins[0].y() < notes->rect.top() + 3.5);
}

void TestReportLayout::alignment()
{
    const PreparedReport p = JournalPrint::prepared(fullPage(), QStringLiteral("17"));
    const DrawnObject *page = ReportProbe::drawnObject(p, u"txtPagina");   // right
    const DrawnObject *numero = ReportProbe::drawnObject(p, u"txtNumero"); // left
    const DrawnObject *memo1 = ReportProbe::drawnObject(p, u"Memo1");      // centre
    QCOMPARE(page->lines, QStringList{"Pag. 17"});
    QVERIFY(page->origins[0].x() > page->rect.left() + 5); // pushed to the right edge
    QVERIFY(near(numero->origins[0].x(), numero->rect.left() + mmFromUnits(2)));
    const double leftGap = memo1->origins[0].x() - memo1->rect.left();
    QVERIFY(leftGap > 10 && leftGap < memo1->rect.width() / 2);
}

void TestReportLayout::longListSplitsAcrossPages()
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Riga %1").arg(i, 3, 10, QLatin1Char('0'));
    const PreparedReport p = ListSummary::prepared(QStringLiteral("Titolo"), lines, kPrintDate);
    QVERIFY(p.pages.size() >= 3);
    QCOMPARE(drawnLines(p, QStringLiteral("txtRiepilogo")), lines); // none lost, none repeated
    int titles = 0, footers = 0;
    for (const DrawnObject &d : ReportProbe::drawnObjects(p)) {
        if (d.name == u"txtTitolo") {
            ++titles;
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
                lastBaseline = d.origins.last().y();
            }
    }
    const DrawnObject &last = p.pages.last().objects.last();
    QCOMPARE(last.name, QStringLiteral("txtPagina"));
    QVERIFY(last.rect.top() > lastBaseline);
    QVERIFY(last.rect.top() < lastBaseline + 3.392 + mmFromUnits(10) + 2.0 + kTolerance);
    // A page holds as many lines as fit: the first page's last line is close to the margin.
    const DrawnObject *first = ReportProbe::drawnObject(p, u"txtRiepilogo");
    QVERIFY(first->origins.last().y() > 200.0 - 3.392 * 2);
}

void TestReportLayout::emptyList()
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

void TestReportLayout::listLineIsCutNotWrapped()
{
    const QString longLine = QString(400, QLatin1Char('X'));
    const PreparedReport p = ListSummary::prepared(QStringLiteral("T"), {longLine, QStringLiteral("dopo")}, kPrintDate);
    const QStringList drawn = drawnLines(p, QStringLiteral("txtRiepilogo"));
    QCOMPARE(drawn.size(), 2);
    QVERIFY(drawn[0].size() < longLine.size());
    QVERIFY(longLine.startsWith(drawn[0]));
    // Courier New 8 pt: 1.693 mm a character; the box holds 273 mm less its inner margins.
    QVERIFY(drawn[0].size() >= 158 && drawn[0].size() <= 161);
    QCOMPARE(drawn[1], QStringLiteral("dopo"));
}

void TestReportLayout::dateExpression()
{
    // The date is the caller's, whatever the day the report is prepared.
    const PreparedReport p = ListSummary::prepared(QStringLiteral("T"), {}, QStringLiteral("31/01/2027"));
    QCOMPARE(ReportProbe::drawnObject(p, u"txtPagina")->lines, QStringList{"Stampa eseguita in data 31/01/2027"});
    QCOMPARE(evaluate(QStringLiteral("[DATE] e [ALTRO]"), QStringLiteral("31/01/2027")),
             QStringLiteral("31/01/2027 e [ALTRO]"));
    // The journal page's memos do not evaluate expressions.
    Record page = fullPage();
    Fixtures::setField(page, u"Osservazioni", QStringLiteral("[DATE]"));
    const Report::PreparedReport report = JournalPrint::prepared(page, QString());
    QCOMPARE(ReportProbe::drawnObject(report, u"txtOsservazioni")->lines, QStringList{"[DATE]"});
}

QTEST_MAIN(TestReportLayout)
#include "test_report_layout.moc"

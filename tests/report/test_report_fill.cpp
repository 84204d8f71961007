// What the report engine puts in its boxes: wrapping and cutting text, clipping and fill in pixels,
// and the journal page filled from its record.
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/SheetFill.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"
#include "journal/JournalLayouts.h"
#include "journal/JournalPrint.h"
#include "report/ListSummary.h"
#include "report/Report.h"
#include "support/ReportProbe.h"

#include "Fixtures.h"
#include "ReportFixtures.h"
#include "TestFolder.h"

#include <QtTest>

using namespace Report;
using namespace ReportFixtures;
using Fixtures::appendPages;
using Fixtures::journalPage;

namespace {

// Converts millimetres to pixels at 25.4 mm an inch and truncates toward zero, so 198.5 mm at 300
// dpi gives 198.5 * 300 / 25.4 = 2344.49, which is pixel column 2344.
QColor pixelAtMm(const QImage &image, double xMm, double yMm, double dpi)
{
    return image.pixelColor(int(xMm * dpi / 25.4), int(yMm * dpi / 25.4));
}

// Trims each name on its own before joining with one space, so " Rossi " and "Anna  " become
// "Rossi Anna", with no doubled or trailing blanks.
QString bothNames(const Record &r)
{
    return Text::trimBlanks(r.value(workerField("Cognome"))) + QLatin1Char(' ') +
        Text::trimBlanks(r.value(workerField("Nome")));
}
// Three kinds of row: one built by a function from several fields, with no single field; one with
// a fixed prefix put before the trimmed value; one plain field. The test below reads them back in
// this order.
constexpr SheetFill::Row kCardRows[] = {
    {"txtIstruttore", {}, "", &bothNames},
    {"txtComuneRes", workerField("ComuneRes"), "Comune di "},
    {"txtCap", workerField("Cap")},
};

} // namespace

class TestReportFill : public QObject {
    Q_OBJECT

private slots:
    // Qt runs init and cleanup around each test function, so each one sees the same fixed day and
    // leaves a null QDate behind.
    void init() { Formats::setToday(QDate(2026, 3, 1)); }
    void cleanup() { Formats::setToday(QDate()); }

    void wrapInsideBoxAndClipAtBottom();
    void singleLineCutAtRightEdge_data();
    void singleLineCutAtRightEdge();
    void clippingInPixels();
    void fillInPixels();
    void journalPageFill();
    void fillTableGivesTrimmedFieldsPrefixesAndJoinedValues();
    void recordReadAtPosition();
    void unsavedPageHasNoNumber();
};

void TestReportFill::wrapInsideBoxAndClipAtBottom()
{
    Record page = fullPage();
    QString words;
    // 60 repeats of two words make 120 words, far more than one line holds; the prefix check below
    // proves every break falls at a space, never inside a word.
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("calcestruzzo armato ");
    QStringList many;
    // A hundred short lines joined with CRLF: more than the 59 mm box can hold. The drawn lines
    // must be the first ones, in order, with the rest dropped rather than squeezed in.
    for (int i = 1; i <= 100; ++i)
        many << QStringLiteral("riga %1").arg(i);
    Fixtures::setField(page, u"Annotazioni", words);
    Fixtures::setField(page, u"Osservazioni", many.join(QStringLiteral("\r\n")));
    const PreparedReport p = JournalPrint::prepared(page, QString());

    const DrawnObject *notes = ReportProbe::drawnObject(p, u"txtAnnotazioni");
    QVERIFY(notes->lines.size() > 3);
    QCOMPARE(notes->lines.join(QLatin1Char(' ')).simplified(), words.simplified()); // wrapped, nothing lost
    for (const QString &l : notes->lines)
        QVERIFY(l.startsWith(QLatin1String("calcestruzzo")) || l.startsWith(QLatin1String("armato")));

    const DrawnObject *obs = ReportProbe::drawnObject(p, u"txtOsservazioni");
    QVERIFY(obs->lines.size() > 10 && obs->lines.size() < 100); // clipped at the box's bottom
    QCOMPARE(obs->lines, many.mid(0, obs->lines.size()));
    QCOMPARE(obs->rect.height(), 59.0); // the box never grows
    for (const QPointF &o : obs->origins)
        QVERIFY(o.y() <= obs->rect.bottom());
    // Wrap on: an unbroken word longer than the box is broken, not lost.
    Fixtures::setField(page, u"Operai", QString(300, QLatin1Char('M')));
    // Prepared again because the page record changed after the first preparation; the 300 letters
    // must come back whole when the wrapped lines are joined.
    const Report::PreparedReport report = JournalPrint::prepared(page, QString());
    const DrawnObject *workers = ReportProbe::drawnObject(report, u"txtOperai");
    QVERIFY(workers->lines.size() >= 2);
    QCOMPARE(workers->lines.join(QString()), QString(300, QLatin1Char('M')));
}

// Each row names a record field; the memo checked is "txt" plus that name, for example "txtMeteo".
void TestReportFill::singleLineCutAtRightEdge_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("client") << "Committente";
    QTest::newRow("weather") << "Meteo";
    QTest::newRow("director") << "Direttore";
}

void TestReportFill::singleLineCutAtRightEdge()
{
    QFETCH(QString, field);
    Record page = fullPage();
    // 250 wide letters, which is more than any of these single-line boxes can show, so the value
    // must be cut.
    const QString value = QString(250, QLatin1Char('W'));
    Fixtures::setField(page, field, value);
    const Report::PreparedReport report = JournalPrint::prepared(page, QString());
    const DrawnObject *d = ReportProbe::drawnObject(report, QStringLiteral("txt") + field);
    QCOMPARE(d->lines.size(), 1); // wrap off: one line, cut
    QVERIFY(d->lines[0].size() < value.size());
    QVERIFY(!d->lines[0].isEmpty());
}

// Text never paints outside its box: a cut value leaves the blue band beside it untouched.
void TestReportFill::clippingInPixels()
{
    // At 300 dpi a 0.1 mm step is about 1.18 pixels, so each step of the loop below lands on a
    // different pixel row.
    constexpr double dpi = 300;
    Record page = fullPage();
    Fixtures::setField(page, u"Committente", QString(250, QLatin1Char('W')));
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    Fixtures::setField(page, u"Annotazioni", many.join(QStringLiteral("\r\n")));
    const QImage image = ReportProbe::pageImage(JournalPrint::prepared(page, QString()).pages[0], dpi);
    const QColor blue(0x64, 0x95, 0xED), beige(0xF5, 0xF5, 0xDC);
    // txtCommittente ends at 198.0 mm; Shape6 goes on to 199.0 mm.
    bool whiteInside = false;
    // Samples a thin column at 198.5 mm, between the text box's end and the blue shape's end; any
    // ink that spilled past the box would change these pixels.
    for (double y = 20.2; y < 23.6; y += 0.1) {
        QCOMPARE(pixelAtMm(image, 198.5, y, dpi), blue);
        if (pixelAtMm(image, 150.0, y, dpi).lightness() > 200)
            whiteInside = true;
    }
    QVERIFY(whiteInside); // the text itself is there
    // txtAnnotazioni ends at 127.0 mm; the beige Shape2 below it shows no ink.
    for (double x = 12.5; x < 60; x += 0.2)
        QCOMPARE(pixelAtMm(image, x, 127.4, dpi), beige);
}

void TestReportFill::fillInPixels()
{
    // 150 dpi is enough here, since every sample point sits well inside a solid fill rather than
    // near an edge.
    constexpr double dpi = 150;
    const QImage journal = ReportProbe::pageImage(JournalPrint::prepared(fullPage(), QString()).pages[0], dpi);
    QCOMPARE(pixelAtMm(journal, 190.0, 120.0, dpi), QColor(0xF5, 0xF5, 0xDC)); // beige box
    QCOMPARE(pixelAtMm(journal, 190.0, 27.0, dpi), QColor(0x64, 0x95, 0xED));  // blue header
    QCOMPARE(pixelAtMm(journal, 100.0, 5.0, dpi), QColor(Qt::white));          // paper
    const QImage list =
        ReportProbe::pageImage(ListSummary::prepared(QStringLiteral("T"), {}, kPrintDate).pages[0], dpi);
    QCOMPARE(pixelAtMm(list, 20.0, 13.5, dpi), QColor(0x70, 0x80, 0x90)); // slate grey title
    QCOMPARE(pixelAtMm(list, 20.0, 40.0, dpi), QColor(Qt::white));
}

void TestReportFill::journalPageFill()
{
    // The page number is passed with blanks around it, and "Pag. 3" shows that it is trimmed
    // before use.
    const PreparedReport p = JournalPrint::prepared(fullPage(), QStringLiteral(" 3 "));
    QCOMPARE(p.name, QStringLiteral("Cantilog"));
    QCOMPARE(ReportProbe::drawnObject(p, u"txtNumero")->lines, QStringList{"CANTILOG N. 12/2026"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtPagina")->lines, QStringList{"Pag. 3"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtOggetto")->lines, QStringList{"OGGETTO:  Scuola elementare"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtCommittente")->lines, QStringList{"Comune di Pisa"}); // trimmed
    QCOMPARE(ReportProbe::drawnObject(p, u"txtTotale")->lines, QStringList{"5"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtAnnotazioni")->lines,
             QStringList({"Scavo lato nord.", "Getto del magrone."}));
    QCOMPARE(ReportProbe::drawnObject(p, u"titCommittente")->lines, QStringList{"COMMITTENTE:"});
    // Fixed design labels such as these are left as drawn in the layout; filling touches only the
    // variable texts.
    QCOMPARE(ReportProbe::drawnObject(p, u"Memo8")->lines, QStringList{"IL RESPONSABILE DEL PROCEDIMENTO:"});
}

void TestReportFill::fillTableGivesTrimmedFieldsPrefixesAndJoinedValues()
{
    Record worker(Layouts::workers());
    Fixtures::setField(worker, u"Cognome", QStringLiteral(" Rossi "));
    Fixtures::setField(worker, u"Nome", QStringLiteral("Anna  "));
    Fixtures::setField(worker, u"ComuneRes", QStringLiteral("  Lucca"));
    // One MemoText comes back for each row, in row order, with the memo name taken from the row.
    const QList<MemoText> texts = SheetFill::texts(kCardRows, worker);
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0].memo, QStringLiteral("txtIstruttore"));
    QCOMPARE(texts[0].text, QStringLiteral("Rossi Anna"));
    QCOMPARE(texts[1].text, QStringLiteral("Comune di Lucca"));
    QCOMPARE(texts[2].text, QString());
    // Set into a report: each named memo takes its text; a name without a memo is passed over.
    Report::Report r(JournalLayouts::journalPage());
    // Shape2 is a shape and txtNessuno exists nowhere in the layout; both are skipped without
    // error, and "\n" in the text splits into separate lines.
    setTexts(r,
             {{QStringLiteral("txtMeteo"), QStringLiteral("Sole\nVento")},
              {QStringLiteral("Shape2"), QStringLiteral("x")},
              {QStringLiteral("txtNessuno"), QStringLiteral("x")}});
    QCOMPARE(r.findMemo(u"txtMeteo")->lines, QStringList({"Sole", "Vento"}));
}

void TestReportFill::recordReadAtPosition()
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Cantiere.cnt"));
    appendPages(path, {fullPage(), journalPage({{"Numero", "2/2026"}})});
    // Positions count from 1: position 2 is the second appended page, while 0 and 3 (past the two
    // records) give an empty optional, as does a path inside a missing folder.
    const std::optional<Record> second = Record::read(path, Layouts::journal(), 2);
    QVERIFY(second);
    QCOMPARE(second->value(journalField("Numero")), QStringLiteral("2/2026"));
    QVERIFY(!Record::read(path, Layouts::journal(), 3));
    QVERIFY(!Record::read(path, Layouts::journal(), 0));
    QVERIFY(!Record::read(folder.file(QStringLiteral("nessuna/Cantiere.cnt")), Layouts::journal(), 1));
}

void TestReportFill::unsavedPageHasNoNumber()
{
    // An empty record leaves only the fixed prefixes, with their own spacing, e.g. "OGGETTO:"
    // followed by two blanks.
    const PreparedReport p = JournalPrint::prepared(Record(Layouts::journal()), QString());
    QCOMPARE(ReportProbe::drawnObject(p, u"txtPagina")->lines, QStringList{"Pag. "});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtOggetto")->lines, QStringList{"OGGETTO:  "});
    // Either no lines or a single empty line is accepted for an empty field.
    QVERIFY(ReportProbe::drawnObject(p, u"txtCommittente")->lines.isEmpty() ||
            ReportProbe::drawnObject(p, u"txtCommittente")->lines == QStringList{""});
    // Filling the same report again replaces every variable text.
    Report::Report r(JournalLayouts::journalPage());
    JournalPrint::fill(r, fullPage(), QStringLiteral("2"));
    // The second fill, from an empty record, must clear the page number and notes left by the
    // first; nothing from the earlier fill may carry over.
    JournalPrint::fill(r, Record(Layouts::journal()), QString());
    QCOMPARE(r.findMemo(u"txtPagina")->lines, QStringList{"Pag. "});
    QVERIFY(r.findMemo(u"txtAnnotazioni")->lines.isEmpty());
}

QTEST_MAIN(TestReportFill)
#include "test_report_fill.moc"

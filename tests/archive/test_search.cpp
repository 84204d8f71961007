/*
 * Tests journal search from the stored pages through to the printed list. Fixtures write sample
 * pages to a journal path inside a TestFolder. Search then runs over that journal with
 * JournalSearch's design and one filter text per slot of its filter table, and the tests check
 * which record positions, counted from 1, the result lines carry. The same Search builds single
 * result lines through lineFormat and rereads a listed record by its position, while ListLines
 * supplies the count texts and the find-in-list step. The command line runs in process through
 * CliRunner, and its output, error text and status must agree with the lines Search itself
 * produces.
 */
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/ListLines.h"
#include "archive/Record.h"
#include "archive/Search.h"
#include "cli/Cli.h"
#include "journal/JournalSearch.h"

#include <QtTest>

using Fields = Fixtures::Fields;
// QTest::addColumn and QFETCH can carry Fields in test data only once it is declared as a
// metatype.
Q_DECLARE_METATYPE(Fields)

namespace {

// Builds one journal record of the layout's fixed size from (field, text) pairs, so a test can
// write it or format it without a file.
QByteArray page(const Fields &fields) { return Fixtures::record(Layouts::journal(), fields); }

void writeJournal(const QString &path, const QList<Fields> &pages)
{
    QVERIFY(Fixtures::writeArchive(path, Layouts::journal(), pages));
}

// The filter texts in the order of the journal's filter table, from (record field, text) pairs.
QStringList filterTexts(const Fields &filters)
{
    // Slots of fields that are not named stay empty strings. A name that matches no filter aborts
    // the whole test run through qFatal, so a misspelt field cannot pass as an empty filter.
    const SearchDesign &d = JournalSearch::design();
    QStringList texts(int(d.filters.size()));
    for (const auto &[field, text] : filters) {
        bool found = false;
        // The loop does not stop at the first match, so a field read by two filters would get the
        // text in both slots.
        for (int i = 0; i < int(d.filters.size()); ++i)
            if (field == d.layout->fieldName(d.filters[i].field.index)) {
                texts[i] = text;
                found = true;
            }
        if (!found)
            qFatal("no filter on field %s", qPrintable(field));
    }
    return texts;
}

// Reduces the result lines to record positions, the form in which the expected lists are written.
QList<qint64> positions(const QList<ListLine> &lines)
{
    QList<qint64> out;
    for (const ListLine &l : lines)
        out.append(l.position);
    return out;
}

// Pages of a small journal; each filter's field holds a word no other field of the journal holds.
const QList<Fields> &sampleJournal()
{
    // Built once and shared by every test that reads it. Page 3's Oggetto ends with a blank and
    // holds a capital È, and the filter rows rely on both.
    static const QList<Fields> pages = {
        {{"Numero", "1"},
         {"Data", "02/01/2024"},
         {"Oggetto", "Scavo per Fondazione"},
         {"Meteo", "Sereno"},
         {"Natura", "argilla"},
         {"Totale", "5"},
         {"Annotazioni", "getto del magrone\nsoletta"},
         {"Operai", "Muratore Bianchi Luca, Escavatore"},
         {"Osservazioni", "verificare armature"},
         {"Direttore", "Ing. Rossi"},
         {"Responsabile", "Geom. Verdi"}},
        {{"Numero", "2"},
         {"Data", "01/03/2024"},
         {"Oggetto", "Muri in elevazione"},
         {"Meteo", "pioggia"},
         {"Natura", "ghiaia"},
         {"Totale", "12"},
         {"Annotazioni", "casseri"},
         {"Operai", "Carpentiere Neri Ugo"},
         {"Osservazioni", "nessuna"},
         {"Direttore", "Ing. Grossi"},
         {"Responsabile", "Geom. Verdi"}},
        {{"Numero", "3"},
         {"Data", "15/02/2024"},
         {"Oggetto", "CAFFÈ e fondazione "},
         {"Meteo", "nuvoloso"},
         {"Natura", "roccia"},
         {"Totale", "7"},
         {"Annotazioni", "perché sì"},
         {"Operai", "Gruista"},
         {"Osservazioni", "ok"},
         {"Direttore", "Arch. Bassi"},
         {"Responsabile", "Dott. Neri"}},
    };
    return pages;
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void filters_data();
    void filters();
    void eachFilterReadsItsOwnField_data();
    void eachFilterReadsItsOwnField();
    void resultLine_data();
    void resultLine();
    void listOrder_data();
    void listOrder();
    void countTexts();
    void findInList_data();
    void findInList();
    void rereadTakesTheRecordAtItsPosition();
    void rereadRefusesAChangedRecord();
    void lineBreaksListOnOneLine_data();
    void lineBreaksListOnOneLine();
    void archiveFailure();
    void cliPrintsLinesThenCount();
    void cliRejectsBadFilters_data();
    void cliRejectsBadFilters();
    void cliAccessFailure();
};

// Together the rows show the filter rules. Only A-Z letters are folded for case. A key matches
// anywhere in its field, blanks included. A text of blanks alone is no filter. When several
// filters are filled, all of them must match.
void TestSearch::filters_data()
{
    QTest::addColumn<Fields>("filters");
    QTest::addColumn<QList<qint64>>("listed"); // positions, in list order

    // List order: 01/03 (page 2), 02/01 (page 1), 15/02 (page 3).
    QTest::newRow("none filled lists every page") << Fields{} << QList<qint64>{2, 1, 3};
    // A text of blanks alone is not a filter, so this row lists all three pages and counts 0
    // filled filters.
    QTest::newRow("only blanks is not a filter")
        << Fields{{"Oggetto", "   "}, {"Meteo", " "}} << QList<qint64>{2, 1, 3};
    QTest::newRow("lower case finds a capital") << Fields{{"Oggetto", "fondazione"}} << QList<qint64>{1, 3};
    QTest::newRow("capitals find lower case") << Fields{{"Meteo", "PIOGGIA"}} << QList<qint64>{2};
    QTest::newRow("trailing blank is part of the key") << Fields{{"Oggetto", "Fondazione "}} << QList<qint64>{3};
    // " fondazione" matches page 1's "per Fondazione" and page 3's "e fondazione". " sereno" fails
    // because page 1's Meteo begins with that word, with no blank before it.
    QTest::newRow("leading blank is part of the key") << Fields{{"Oggetto", " fondazione"}} << QList<qint64>{1, 3};
    QTest::newRow("leading blank needs a blank before") << Fields{{"Meteo", " sereno"}} << QList<qint64>{};
    QTest::newRow("inner blanks must match") << Fields{{"Oggetto", "per fond"}} << QList<qint64>{1};
    QTest::newRow("accented capital is not folded") << Fields{{"Annotazioni", "PERCHÉ"}} << QList<qint64>{};
    QTest::newRow("accented small finds itself") << Fields{{"Annotazioni", "perché"}} << QList<qint64>{3};
    QTest::newRow("accented small misses a capital") << Fields{{"Oggetto", "caffè"}} << QList<qint64>{};
    // "cafFÈ" matches "CAFFÈ" because its A-Z letters fold, while the È must be typed just as it
    // is stored.
    QTest::newRow("A-Z folded around an accent") << Fields{{"Oggetto", "cafFÈ"}} << QList<qint64>{3};
    QTest::newRow("anywhere in a multi-line field") << Fields{{"Annotazioni", "soletta"}} << QList<qint64>{1};
    QTest::newRow("two filters, both match")
        << Fields{{"Oggetto", "fondazione"}, {"Meteo", "seren"}} << QList<qint64>{1};
    QTest::newRow("two filters, one misses") << Fields{{"Oggetto", "muri"}, {"Meteo", "seren"}} << QList<qint64>{};
    // Matching pages come out in list order, so page 2 (01/03) comes before page 1 (02/01) even
    // though it is stored later.
    QTest::newRow("same key in two pages") << Fields{{"Responsabile", "verdi"}} << QList<qint64>{2, 1};
    QTest::newRow("key longer than the field") << Fields{{"Totale", "12345678901"}} << QList<qint64>{};
    QTest::newRow("no page matches") << Fields{{"Direttore", "Zanetti"}} << QList<qint64>{};
}

void TestSearch::filters()
{
    QFETCH(Fields, filters);
    QFETCH(QList<qint64>, listed);
    TestFolder folder;
    const QString path = Archives::journalPath(QStringLiteral("prova"));
    writeJournal(path, sampleJournal());

    const Search search(JournalSearch::design());
    const Search::Outcome outcome = search.run(path, filterTexts(filters));
    QVERIFY(outcome.ok);
    QCOMPARE(positions(outcome.lines), listed);
    // The expected count of filled filters uses Search::isFilled itself, so entries of blanks
    // alone count as zero.
    int filled = 0;
    for (const auto &f : filters)
        filled += Search::isFilled(f.second) ? 1 : 0;
    QCOMPARE(outcome.filled, filled);
}

// Makes one row per filter slot. It also checks that the slots follow the controls' screen order,
// and it takes the field name by dropping the "txt" prefix, so txtMeteo gives Meteo.
void TestSearch::eachFilterReadsItsOwnField_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    const SearchDesign &d = JournalSearch::design();
    const QStringList controls = {"txtData",        "txtOggetto", "txtMeteo",        "txtNatura",    "txtTotale",
                                  "txtAnnotazioni", "txtOperai",  "txtOsservazioni", "txtDirettore", "txtResponsabile"};
    QCOMPARE(int(d.filters.size()), int(controls.size()));
    for (int i = 0; i < controls.size(); ++i) {
        QCOMPARE(QLatin1String(d.filters[i].control), controls.at(i)); // screen and Enter order
        QTest::newRow(d.filters[i].control) << controls.at(i) << controls.at(i).mid(3);
    }
}

void TestSearch::eachFilterReadsItsOwnField()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    TestFolder folder;
    const QString path = Archives::journalPath(QStringLiteral("campi"));
    // Page 1 holds the key in the filter's own field; page 2 holds it in every other field.
    Fields own, others;
    // Page 1 holds "Qz" only in the filter's own field, and page 2 holds it in every other field.
    // Searching for "qZ" in that one slot must list page 1 alone, which checks both the field each
    // slot reads and the A-Z case folding.
    for (int i = 0; i < Layouts::journal().fieldCount(); ++i) {
        const QString name = Layouts::journal().fieldName(i);
        (name == field ? own : others).append({name, QStringLiteral("Qz")});
    }
    writeJournal(path, {own, others});

    const SearchDesign &d = JournalSearch::design();
    QStringList texts(int(d.filters.size()));
    for (int i = 0; i < int(d.filters.size()); ++i)
        if (control == QLatin1String(d.filters[i].control))
            texts[i] = QStringLiteral("qZ");
    const Search::Outcome outcome = Search(d).run(path, texts);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.filled, 1);
    QCOMPARE(positions(outcome.lines), QList<qint64>{1});
}

// The expected lines show the format: the date in 12 columns; "Direttore: " and the name padded or
// cut to 30, then two blanks; "Operai n. " and Totale padded or cut to 10, then two blanks; then
// "Oggetto: " and the object trimmed but never cut. For example, "Ing. Bartolomeo Massimiliano
// Rossi" keeps only its first 30 characters, "…Massimiliano R".
void TestSearch::resultLine_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("line");

    QTest::newRow("padded columns")
        << Fields{{"Data", "02/01/2024"}, {"Direttore", "Ing. Rossi"}, {"Totale", "5"}, {"Oggetto", "Scavo"}}
        << QStringLiteral(
               "02/01/2024  Direttore: Ing. Rossi                      Operai n. 5           Oggetto: Scavo");
    QTest::newRow("blanks removed, long columns cut, object in full")
        << Fields{{"Data", "  1/3/2024 "},
                  {"Direttore", "Ing. Bartolomeo Massimiliano Rossi"},
                  {"Totale", "dodici operai oggi"},
                  {"Oggetto", " Muri  di un oggetto molto lungo  "}}
        << QStringLiteral("1/3/2024    Direttore: Ing. Bartolomeo Massimiliano R  Operai n. dodici ope"
                          "  Oggetto: Muri  di un oggetto molto lungo");
    QTest::newRow("empty page")
        << Fields{}
        << QStringLiteral("            Direttore:                                 Operai n.             Oggetto: ");
    QTest::newRow("accents kept")
        << Fields{{"Data", "03/03/2024"}, {"Direttore", "Niccolò"}, {"Totale", "3"}, {"Oggetto", "Città €"}}
        << QStringLiteral(
               "03/03/2024  Direttore: Niccolò                         Operai n. 3           Oggetto: Città €");
}

void TestSearch::resultLine()
{
    QFETCH(Fields, fields);
    QFETCH(QString, line);
    const Search search(JournalSearch::design());
    // build reads the raw bytes of a record, so a line can be checked without any archive file.
    QCOMPARE(search.lineFormat().build(page(fields).constData()), line);
}

// Only the Data field differs between pages, and the lines begin with it. The expected orders fit
// A-Z compared as capitals and other characters compared by their code: "Zx" before "[x" before
// "_x", digits before letters, "è" after "z". Equal lines keep their archive order.
void TestSearch::listOrder_data()
{
    QTest::addColumn<QStringList>("dates"); // the pages' dates, in archive order
    QTest::addColumn<QList<qint64>>("listed");

    QTest::newRow("day of the month first") << QStringList{"02/01/2024", "01/03/2024"} << QList<qint64>{2, 1};
    QTest::newRow("letters without regard to case") << QStringList{"b2", "A1", "a3"} << QList<qint64>{2, 3, 1};
    QTest::newRow("other characters by code") << QStringList{"_x", "ax", "Zx", "[x"} << QList<qint64>{2, 3, 4, 1};
    QTest::newRow("accented letter after every A-Z") << QStringList{"èa", "za", "Ea"} << QList<qint64>{3, 2, 1};
    QTest::newRow("equal lines keep archive order")
        << QStringList{"x", "a", "x", "X", "a"} << QList<qint64>{2, 5, 1, 3, 4};
    QTest::newRow("digits before letters") << QStringList{"a", "9", "A"} << QList<qint64>{2, 1, 3};
}

void TestSearch::listOrder()
{
    QFETCH(QStringList, dates);
    QFETCH(QList<qint64>, listed);
    TestFolder folder;
    const QString path = Archives::journalPath(QStringLiteral("ordine"));
    QList<Fields> pages;
    for (const QString &d : dates)
        pages.append({{"Data", d}, {"Oggetto", QStringLiteral("lavori")}});
    writeJournal(path, pages);
    const Search::Outcome outcome = Search(JournalSearch::design()).run(path, filterTexts({}));
    QVERIFY(outcome.ok);
    QCOMPARE(positions(outcome.lines), listed);
}

void TestSearch::countTexts()
{
    // Before any search the text says "elenco". countText, used after a search, says "riepilogo"
    // with the number as given, 0 included.
    QCOMPARE(ListLines::initialCountText(), QStringLiteral("Il presente elenco contiene 0 schede."));
    QCOMPARE(ListLines::countText(0), QStringLiteral("Il presente riepilogo contiene 0 schede."));
    QCOMPARE(ListLines::countText(10000), QStringLiteral("Il presente riepilogo contiene 10000 schede."));
}

// Replays the clicks of a find button. Each click passes the current selection and the remembered
// text, and returns the new selection.
void TestSearch::findInList_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");       // before the first click
    QTest::addColumn<QStringList>("clicks"); // the find text of each click
    QTest::addColumn<QList<int>>("rows");    // the selection after each click

    const QStringList items = {"Alfa rossi", "beta", "Gamma ROSSI", "delta", "rossini"};
    // "rossi" is in rows 0, 2 and 4 ("rossini" contains it), so repeated clicks select 0, 2 and 4,
    // then wrap round to 0.
    QTest::newRow("repeated text cycles and wraps")
        << items << -1 << QStringList{"rossi", "rossi", "rossi", "rossi"} << QList<int>{0, 2, 4, 0};
    // A changed text, here "ross" after "rossi", searches again from row 0 instead of from after
    // the selection.
    QTest::newRow("new text starts from the top")
        << items << 3 << QStringList{"rossi", "rossi", "ross"} << QList<int>{0, 2, 0};
    QTest::newRow("the same text in other capitals is a repeat")
        << items << -1 << QStringList{"rossi", "ROSSI", "Rossi"} << QList<int>{0, 2, 4};
    QTest::newRow("new text not in row 0 searches from the top")
        << items << 4 << QStringList{"delta", "delta"} << QList<int>{3, 3};
    QTest::newRow("a different text after a cycle")
        << items << -1 << QStringList{"rossi", "rossi", "gamma", "rossi"} << QList<int>{0, 2, 2, 0};
    QTest::newRow("no match keeps the selection") << items << 3 << QStringList{"omega", "omega"} << QList<int>{3, 3};
    // With no selection (-1), a click that finds nothing still selects row 0.
    QTest::newRow("no selection becomes row 0 even without a match")
        << items << -1 << QStringList{"omega"} << QList<int>{0};
    QTest::newRow("empty text matches nothing") << items << 2 << QStringList{"", ""} << QList<int>{2, 2};
    // A repeated search starts after the selection, so when only the selected row matches, the
    // wrap brings that row back as the last candidate.
    QTest::newRow("only the selected row matches: it is found last")
        << items << -1 << QStringList{"beta", "beta", "beta"} << QList<int>{1, 1, 1};
    QTest::newRow("accented capitals are not folded")
        << QStringList{"CAFFÈ", "caffè"} << -1 << QStringList{"caffè", "caffè"} << QList<int>{1, 1};
    QTest::newRow("blanks are part of the text")
        << QStringList{"ab", "a b"} << -1 << QStringList{"a b"} << QList<int>{1};
}

void TestSearch::findInList()
{
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, rows);
    QString remembered;
    const auto text = [&](int row) { return items.at(row); };
    // remembered carries over from click to click and holds the last click's text with only A-Z
    // lowered, which is why "ROSSI" counts as a repeat of "rossi".
    for (int i = 0; i < clicks.size(); ++i) {
        selected = ListLines::find(int(items.size()), text, selected, clicks.at(i), &remembered);
        QCOMPARE(selected, rows.at(i));
        QCOMPARE(remembered, ListLines::lowerAscii(clicks.at(i)));
    }
    QString none;
    // An empty list gives -1 whatever the text.
    QCOMPARE(ListLines::find(0, text, -1, QStringLiteral("x"), &none), -1);
}

// Pages 1 and 3 give the same line text, so only the position kept in each line tells which record
// to reread. Meteo is not part of the line, and it shows which record came back.
void TestSearch::rereadTakesTheRecordAtItsPosition()
{
    TestFolder folder;
    const QString path = Archives::journalPath(QStringLiteral("doppie"));
    const Fields same = {{"Data", "01/01/2024"}, {"Direttore", "Rossi"}, {"Oggetto", "Muri"}};
    writeJournal(path,
                 {same + Fields{{"Meteo", "primo"}}, {{"Data", "05/05/2024"}}, same + Fields{{"Meteo", "terzo"}}});
    const Search search(JournalSearch::design());
    const Search::Outcome outcome = search.run(path, filterTexts({{"Oggetto", "muri"}}));
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.lines.size(), 2);
    QCOMPARE(outcome.lines.at(0).text, outcome.lines.at(1).text);
    QCOMPARE(positions(outcome.lines), (QList<qint64>{1, 3}));

    const int meteo = journalField("Meteo").index;
    for (const auto &[row, expected] : {std::pair{0, "primo"}, std::pair{1, "terzo"}}) {
        QByteArray record;
        QVERIFY(search.reread(path, outcome.lines.at(row), &record));
        QCOMPARE(Record::decodeField(Layouts::journal(), record.constData(), meteo), QString::fromLatin1(expected));
    }
}

// Positions run from 1 to the record count, so 0 and 3 are both refused for a journal of two
// pages.
void TestSearch::rereadRefusesAChangedRecord()
{
    TestFolder folder;
    const QString path = Archives::journalPath(QStringLiteral("cambiata"));
    writeJournal(path, {{{"Data", "01/01/2024"}, {"Oggetto", "Muri"}}, {{"Data", "02/01/2024"}}});
    const Search search(JournalSearch::design());
    const Search::Outcome outcome = search.run(path, filterTexts({}));
    QCOMPARE(outcome.lines.size(), 2);
    const ListLine first = outcome.lines.at(0);

    QByteArray record;
    ListLine beyond = first;
    beyond.position = 3;
    QVERIFY(!search.reread(path, beyond, &record));
    ListLine none = first;
    none.position = 0;
    QVERIFY(!search.reread(path, none, &record));

    // Another copy of the program overwrote page 1 since the search.
    ArchiveFile file(path, Layouts::journal().recordSize());
    QVERIFY(file.open());
    QVERIFY(Fixtures::rewrite(file, 1, page({{"Data", "09/09/2024"}, {"Oggetto", "Tetto"}})));
    file.close();
    QVERIFY(!search.reread(path, first, &record));
    QVERIFY(search.reread(path, outcome.lines.at(1), &record));
}

// Each row stores a text with control characters and gives how the list line shows it. Every
// control character becomes one blank, so CR LF becomes two blanks, and U+0081 and U+009D are
// treated the same way.
void TestSearch::lineBreaksListOnOneLine_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown"); // as the same line shows it
    QTest::newRow("CR LF in the object") << "Oggetto"
                                         << "Muri\r\nnord"
                                         << "Muri  nord";
    QTest::newRow("LF in a padded column") << "Direttore"
                                           << "Ing.\nRossi"
                                           << "Ing. Rossi";
    QTest::newRow("tab and CR") << "Oggetto"
                                << "a\tb\rc"
                                << "a b c";
    QTest::newRow("undefined code page bytes") << "Oggetto" << QStringLiteral("a\u0081b\u009Dc") << "a b c";
}

// Every control character of a listed field is one blank: the item is one row of the list and
// one line of the cli's output, and choosing it still finds its record.
void TestSearch::lineBreaksListOnOneLine()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TestFolder folder;
    const QString path = Archives::journalPath(QStringLiteral("righe"));
    const Fields other = {{"Data", "01/01/2024"}, {"Direttore", "Verdi"}, {"Oggetto", "Tetto"}};
    const auto pageWith = [&](const QString &value) {
        Fields f = {{"Data", "02/01/2024"}, {"Direttore", "Bianchi"}, {"Oggetto", "Scavo"}};
        for (auto &[name, text] : f)
            if (name == field)
                text = value;
        return f;
    };
    // Page 2 holds the stored text. Its expected line is built from the same page with the shown
    // text instead, so the comparison checks only how control characters are replaced.
    const Fields listed = pageWith(stored);
    writeJournal(path, {other, listed});
    const Search search(JournalSearch::design());
    const Search::Outcome outcome = search.run(path, filterTexts({}));
    QCOMPARE(outcome.lines.size(), 2);
    const ListLine line = outcome.lines.at(1);
    QCOMPARE(line.position, 2);
    QCOMPARE(line.text, search.lineFormat().build(page(pageWith(shown)).constData()));
    QByteArray record;
    QVERIFY(search.reread(path, line, &record));
    // reread returns the record's bytes unchanged, control characters included, even though its
    // line shows blanks.
    QCOMPARE(record, page(listed));

    const CliRunner::Run r = CliRunner::inProcess({"search", "journal", "righe"});
    QCOMPARE(r.status, 0);
    // The CLI prints each list line on its own line, then the count, then a final LF, so the split
    // ends with an empty item.
    QCOMPARE(r.out.split(QLatin1Char('\n')),
             (QStringList{outcome.lines.at(0).text, line.text, ListLines::countText(2), QString()}));
}

// A path inside a folder that does not exist makes the run fail with no lines, rather than succeed
// with an empty list.
void TestSearch::archiveFailure()
{
    TestFolder folder;
    const Search::Outcome outcome =
        Search(JournalSearch::design()).run(folder.file(QStringLiteral("manca/x.cnt")), filterTexts({}));
    QVERIFY(!outcome.ok);
    QVERIFY(outcome.lines.isEmpty());
}

void TestSearch::cliPrintsLinesThenCount()
{
    TestFolder folder;
    writeJournal(Archives::journalPath(QStringLiteral("prova")), sampleJournal());
    const Search search(JournalSearch::design());

    CliRunner::Run r =
        CliRunner::inProcess({"search", "journal", "prova", "--Oggetto=fondazione", "--Responsabile=ver"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    const QString page1 = search.lineFormat().build(page(sampleJournal().at(0)).constData());
    QCOMPARE(r.out, page1 + "\nIl presente riepilogo contiene 1 schede.\n");

    // The trailing blank is part of the key, so only page 3's "fondazione " matches. The output
    // splits into its line, the count and the empty remainder.
    r = CliRunner::inProcess({"search", "journal", "prova", "--Oggetto=Fondazione "});
    QCOMPARE(r.out.split('\n').size(), 3);
    QVERIFY(r.out.startsWith("15/02/2024"));

    r = CliRunner::inProcess({"search", "journal", "prova"});
    QCOMPARE(r.status, 0);
    const QStringList lines = r.out.split('\n');
    QCOMPARE(lines.size(), 5); // three pages, the count, the final line end
    QVERIFY(lines.at(0).startsWith("01/03/2024") && lines.at(1).startsWith("02/01/2024") &&
            lines.at(2).startsWith("15/02/2024"));
    QCOMPARE(lines.at(3), QStringLiteral("Il presente riepilogo contiene 3 schede."));

    // With no match only the count line is printed, still ending in LF.
    r = CliRunner::inProcess({"search", "journal", "prova", "--Meteo=zzz"});
    QCOMPARE(r.out, QStringLiteral("Il presente riepilogo contiene 0 schede.\n"));
}

void TestSearch::cliRejectsBadFilters_data()
{
    QTest::addColumn<QStringList>("args");
    // The rows are malformed commands: no name, an option where the name should be, an unknown
    // archive, a field with no filter such as Numero, an option without "=", a plain argument, and
    // a repeated filter.
    QTest::newRow("no journal") << QStringList{"search", "journal"};
    QTest::newRow("filter instead of a name") << QStringList{"search", "journal", "--Meteo=x"};
    QTest::newRow("unknown archive") << QStringList{"search", "garage", "x"};
    QTest::newRow("not a filter field") << QStringList{"search", "journal", "prova", "--Numero=1"};
    QTest::newRow("no equals sign") << QStringList{"search", "journal", "prova", "--Meteo"};
    QTest::newRow("not an option") << QStringList{"search", "journal", "prova", "Meteo=x"};
    QTest::newRow("same filter twice") << QStringList{"search", "journal", "prova", "--Meteo=a", "--Meteo=b"};
}

void TestSearch::cliRejectsBadFilters()
{
    QFETCH(QStringList, args);
    TestFolder folder;
    const CliRunner::Run r = CliRunner::inProcess(args);
    QCOMPARE(r.status, int(Cli::UsageError));
    // A usage error writes only to the error stream and leaves standard output empty.
    QCOMPARE(r.out, QString());
    QVERIFY(!r.err.isEmpty());
}

void TestSearch::cliAccessFailure()
{
    TestFolder folder;
    // A folder with the journal's file name stands where the file should be. The CLI must report
    // this as AccessFailure, with the fixed message on the error stream and nothing on standard
    // output.
    QVERIFY(QDir().mkpath(folder.file(QStringLiteral("chiuso.cnt")))); // a folder, not a journal
    const CliRunner::Run r = CliRunner::inProcess({"search", "journal", "chiuso"});
    QCOMPARE(r.status, int(Cli::AccessFailure));
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err,
             QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\n"
                            "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                            "installazione del programma.\n"));
}

QTEST_MAIN(TestSearch)
#include "test_search.moc"

// Workers found and listed: the search by each filter and its lines, the contracts due and their
// lines.
#include "support/Fixtures.h"
#include "support/TestFolder.h"
#include "support/WorkerFixtures.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/Search.h"
#include "workers/ContractSummary.h"
#include "workers/WorkerSearch.h"

#include <QtTest>

using Fields = Fixtures::Fields;
// Registers Fields as a Qt metatype so the data-driven tests can carry it in a QTest column with
// addColumn<Fields> and read it back with QFETCH.
Q_DECLARE_METATYPE(Fields)

namespace {

using Fixtures::writeWorkers;

// Builds the raw bytes of one workers record from (field, text) pairs without writing any file.
// The contract tests hand these bytes straight to ContractSummary through constData().
QByteArray worker(const Fields &fields) { return Fixtures::record(Layouts::workers(), fields); }

// Keeps only the text of each listed line and drops its archive position, so whole lines can be
// compared in one QCOMPARE.
QStringList texts(const QList<ListLine> &lines)
{
    QStringList out;
    for (const ListLine &l : lines)
        out << l.text;
    return out;
}

// The filter texts of the worker search in table order, from (record field, text) pairs.
QStringList filterTexts(const Fields &filters)
{
    // The worker search takes one text per filter slot. Each pair is therefore placed at the index
    // of the filter whose record field has that name. For example, {{"Codice", "autista"}} fills
    // only the slot of the filter on Codice.
    const SearchDesign &d = WorkerSearch::design();
    // Starting with one empty string per filter leaves every filter not named in the pairs empty,
    // and an empty filter does not restrict the search.
    QStringList out(int(d.filters.size()));
    // A pair whose field belongs to no filter is dropped without notice. If two filters used the
    // same field, both slots would get the text.
    for (const auto &[field, text] : filters)
        for (int i = 0; i < int(d.filters.size()); ++i)
            if (field == d.layout->fieldName(d.filters[i].field.index))
                out[i] = text;
    return out;
}

} // namespace

class TestWorkersSearch : public QObject {
    Q_OBJECT

private slots:
    void everyFilterMatchesItsOwnField();
    void searchFoldsOnlyAsciiAndKeepsBlanks_data();
    void searchFoldsOnlyAsciiAndKeepsBlanks();
    void searchLineColumns();
    void contractRule_data();
    void contractRule();
    void contractSummarySkipsUnreadableRecords();
    void contractLineColumns();
};

// Uses the one-based archive position to identify the record: record k is written k-th, so filter
// k must list only position k+1.
void TestWorkersSearch::everyFilterMatchesItsOwnField()
{
    // Record k holds the word "marca<k>" in the field of filter k only; filtering on filter k
    // lists that record alone.
    TestFolder folder;
    const SearchDesign &design = WorkerSearch::design();
    // The whole test, and the QStringList(10) at its end, rely on the design having exactly ten
    // filters.
    QCOMPARE(design.filters.size(), std::size_t(10));
    QList<Fields> records;
    for (std::size_t k = 0; k < design.filters.size(); ++k) {
        // The stored word is upper case and wrapped in other text. This checks that a filter
        // matches a substring regardless of ASCII case. With k from 0 to 9, no word is a prefix of
        // another.
        records.append(
            {{"Cognome", QStringLiteral("Persona%1").arg(k)},
             {Layouts::workers().fieldName(design.filters[k].field.index), QStringLiteral("x MARCA%1 y").arg(k)}});
    }
    writeWorkers(records);
    const Search search(design);
    for (std::size_t k = 0; k < design.filters.size(); ++k) {
        QStringList filters(int(design.filters.size()));
        // Only slot k is filled; the other nine stay empty.
        filters[int(k)] = QStringLiteral("marca%1").arg(k);
        const Search::Outcome out = search.run(Archives::workersPath(), filters);
        QVERIFY(out.ok);
        QCOMPARE(out.lines.size(), 1);
        QCOMPARE(out.lines.first().position, qint64(k + 1));
    }
    // Ten empty filters list every record.
    QCOMPARE(search.run(Archives::workersPath(), QStringList(10)).lines.size(), records.size());
}

void TestWorkersSearch::searchFoldsOnlyAsciiAndKeepsBlanks_data()
{
    QTest::addColumn<Fields>("filters");
    QTest::addColumn<QStringList>("surnames");
    // The expected order puts "rossi" between "Grossi" and "Rossini". The listing is therefore
    // sorted without regard to case; a case-sensitive sort would put "Rossini" before "rossi".
    QTest::newRow("no filter: every worker by surname")
        << Fields{} << QStringList{"Bianchi", "Grossi", "rossi", "Rossini"};
    // "ROSS" is folded to match inside "Grossi" as well as at the start of the other two surnames.
    QTest::newRow("ross: Rossi, Grossi, Rossini")
        << Fields{{"Cognome", "ROSS"}} << QStringList{"Grossi", "rossi", "Rossini"};
    // The filter is not trimmed, so the blank after "ross" must appear in the field too, and no
    // record has it there.
    QTest::newRow("trailing blank is part of the key") << Fields{{"Cognome", "ross "}} << QStringList{};
    // "lun" matches two Familiari values and "autista" matches two Codice values. Only one record
    // matches both, so the filters are combined with AND.
    QTest::newRow("two filters: both must match")
        << Fields{{"Familiari", "lun"}, {"Codice", "autista"}} << QStringList{"Rossini"};
    // A filter made only of blanks counts as empty. Only the job filter restricts the search, and
    // it matches both "Autista" and "autista di gru".
    QTest::newRow("blank filter is ignored")
        << Fields{{"Note", "   "}, {"Codice", "Autista"}} << QStringList{"Bianchi", "Rossini"};
    // Only ASCII letters are folded, so "È" does not find the stored "è bravo".
    QTest::newRow("accented capital is not folded") << Fields{{"Note", QStringLiteral("È")}} << QStringList{};
}

void TestWorkersSearch::searchFoldsOnlyAsciiAndKeepsBlanks()
{
    QFETCH(Fields, filters);
    QFETCH(QStringList, surnames);
    TestFolder folder;
    writeWorkers({
        {{"Cognome", "rossi"}, {"Nome", "Mario"}, {"Codice", "Muratore"}, {"Familiari", "lunedì"}},
        {{"Cognome", "Grossi"}, {"Codice", "Carpentiere"}, {"Note", QStringLiteral("è bravo")}},
        {{"Cognome", "Rossini"}, {"Codice", "Autista"}, {"Familiari", "Lun-Ven"}},
        {{"Cognome", "Bianchi"}, {"Codice", "autista di gru"}},
    });
    const Search::Outcome out = Search(WorkerSearch::design()).run(Archives::workersPath(), filterTexts(filters));
    QVERIFY(out.ok);
    QStringList listed;
    for (const ListLine &l : out.lines)
        listed << l.text.section(QLatin1Char(' '), 0, 0);
    QCOMPARE(listed, surnames);
}

void TestWorkersSearch::searchLineColumns()
{
    TestFolder folder;
    writeWorkers({
        {{"Cognome", "Abbondanzieri Castelfranchi"},
         {"Nome", "Massimiliano"},
         {"CodFisc", "RSSMRA80A01H501U"},
         {"Codice", "Operatore macchine movimento terra"},
         {"Recapito", "333 1234567 ore pasti"},
         {"Note", "  patente C  "}},
        {{"Cognome", "Neri"}},
    });
    // In the expected line, the name column is 28 characters wide, so the 27-character surname
    // plus one blank fills it and the first name is cut off entirely.
    const Search::Outcome out = Search(WorkerSearch::design()).run(Archives::workersPath(), QStringList(10));
    QCOMPARE(
        texts(out.lines),
        (QStringList{
            "Abbondanzieri Castelfranchi   C.F. RSSMRA80A01H501U  Mans. Operatore macchine movim  Tel. 333 1234567 or"
            "  Note: patente C",
            QStringLiteral("Neri ").leftJustified(28) + "  C.F. " + QString(16, ' ') + "  Mans. " + QString(24, ' ') +
                "  Tel. " + QString(14, ' ') + "  Note: ",
        }));
    QCOMPARE(out.lines.first().text.indexOf("C.F."), 30); // "C.F." after 28 characters and two blanks
}

void TestWorkersSearch::contractRule_data()
{
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("listed");
    // Today is 10/06/2024.
    QTest::newRow("notice starts today") << "20/06/2024"
                                         << "10" << true;
    QTest::newRow("notice starts tomorrow") << "20/06/2024"
                                            << "9" << false;
    QTest::newRow("notice started yesterday") << "20/06/2024"
                                              << "11" << true;
    QTest::newRow("expires today, no notice") << "10/06/2024"
                                              << "0" << true;
    QTest::newRow("expires tomorrow, no notice") << "11/06/2024"
                                                 << "0" << false;
    QTest::newRow("expired a year ago") << "10/06/2023"
                                        << "0" << true;
    QTest::newRow("across the year, a day short") << "10/06/2025"
                                                  << "364" << false;
    // From 10/06/2024 to 10/06/2025 there are 365 days, because 29 February 2024 comes before
    // June. A notice of 365 therefore reaches today, and 364 stops one day short.
    QTest::newRow("across the year, exactly") << "10/06/2025"
                                              << "365" << true;
    // Day and month may have one digit. 1 July minus 21 days is 10 June, which is today.
    QTest::newRow("one-digit date as Save accepts it") << "1/7/2024"
                                                       << "21" << true;
    // An expiry that cannot be read as a real date, or a notice that is empty, not a number or
    // negative, keeps the record off the list.
    QTest::newRow("expiry that is no day") << "31/02/2024"
                                           << "0" << false;
    QTest::newRow("expiry not a date") << "presto"
                                       << "0" << false;
    QTest::newRow("notice not a number") << "01/01/2020"
                                         << "tre" << false;
    QTest::newRow("notice empty") << "01/01/2020"
                                  << "" << false;
    QTest::newRow("negative notice") << "01/01/2020"
                                     << "-1" << false;
}

void TestWorkersSearch::contractRule()
{
    QFETCH(QString, expiry);
    QFETCH(QString, notice);
    QFETCH(bool, listed);
    const QByteArray record = worker({{"Cognome", "Rossi"}, {"Scadenza", expiry}, {"Preavviso", notice}});
    // Today is passed in explicitly, so every row is checked against the fixed date 10/06/2024 and
    // not against the clock.
    const std::optional<QString> line = ContractSummary::pick(record.constData(), QDate(2024, 6, 10));
    QCOMPARE(line.has_value(), listed);
    if (line)
        QCOMPARE(*line, ContractSummary::lineFormat().build(record.constData()));
}

void TestWorkersSearch::contractSummarySkipsUnreadableRecords()
{
    TestFolder folder;
    // Of the five records, the second has no real date and the third has a notice that is not a
    // number, so both are skipped. The fifth falls due on 25/06, after today. That leaves
    // positions 1 and 4.
    writeWorkers({
        {{"Cognome", "Verdi"}, {"Scadenza", "01/06/2024"}, {"Preavviso", "0"}},
        {{"Cognome", "Aldo"}, {"Scadenza", "31/02/2024"}, {"Preavviso", "0"}},
        {{"Cognome", "Bruno"}, {"Scadenza", "01/06/2024"}, {"Preavviso", "x"}},
        {{"Cognome", "Neri"}, {"Scadenza", "20/06/2024"}, {"Preavviso", "10"}},
        {{"Cognome", "Gialli"}, {"Scadenza", "30/06/2024"}, {"Preavviso", "5"}},
    });
    const ListLines::Collected list = ContractSummary::build(Archives::workersPath(), QDate(2024, 6, 10));
    QVERIFY(list.ok);
    QCOMPARE(list.lines.size(), 2);
    QVERIFY(list.lines.at(0).text.startsWith("Neri "));
    // Lines are sorted by their text, so position 4 comes first. Each line still carries its own
    // archive position.
    QCOMPARE(list.lines.at(0).position, 4);
    QVERIFY(list.lines.at(1).text.startsWith("Verdi "));
    QCOMPARE(list.lines.at(1).position, 1);

    QByteArray record;
    // The position stored in the chosen line is what lets the summary read the record back from
    // the archive.
    QVERIFY(Summary(ContractSummary::design()).reread(Archives::workersPath(), list.lines.at(0), &record));
    QCOMPARE(Record::decode(Layouts::workers(), record.constData()).value(workerField("Cognome")), "Neri");

    // An empty archive gives an empty list.
    QVERIFY(Fixtures::writeArchive(Archives::workersPath(), Layouts::workers(), {}));
    const ListLines::Collected empty = ContractSummary::build(Archives::workersPath(), QDate(2024, 6, 10));
    QVERIFY(empty.ok && empty.lines.isEmpty());
}

void TestWorkersSearch::contractLineColumns()
{
    // In the expected line, the name column is 30 wide, so two letters of the first name fit after
    // the surname and its blank. The total "1234567890,1234" is cut to its first 12 characters.
    // Acquisto is trimmed because it is the last column.
    const QByteArray full = worker({{"Cognome", "Abbondanzieri Castelfranchi"},
                                    {"Nome", "Massimiliano"},
                                    {"Recapito", "333 1234567 ore pasti"},
                                    {"Scadenza", "01/06/2024"},
                                    {"Totale", "1234567890,1234"},
                                    {"Rata", "1000,00"},
                                    {"Acquisto", " Tempo determinato "}});
    QCOMPARE(ContractSummary::lineFormat().build(full.constData()),
             QStringLiteral("Abbondanzieri Castelfranchi Ma  Tel. 333 1234567   Scad. 01/06/2024  Tot. € "
                            "1234567890,1  Rata: € 1000,00       Tipo: Tempo determinato"));
    const QString empty = ContractSummary::lineFormat().build(worker({{"Cognome", "Neri"}}).constData());
    QVERIFY(empty.endsWith(QStringLiteral("  Tipo: ")));
    // The length of an all-empty line is the sum of each padded column and each label. The widths
    // are 30, 12, 10, 12, 12 and 0; the labels are "  Tel. " (7), "  Scad. " (8), "  Tot. € " (9),
    // "  Rata: € " (10) and "  Tipo: " (8). The total is 118 characters.
    QCOMPARE(empty.size(), 30 + 7 + 12 + 8 + 10 + 9 + 12 + 10 + 12 + 8);
}

QTEST_MAIN(TestWorkersSearch)
#include "test_workers_search.moc"

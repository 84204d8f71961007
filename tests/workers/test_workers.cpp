/*
 * Tests the worker registry's non-screen parts through data-driven Qt Test slots: date reading,
 * the ordered Save checks on an editor record, the worker search and its list line, the contract
 * summary, the spreadsheet export and the printed card. Most tests create a TestFolder, write
 * fixed-layout records into the workers archive with writeWorkers, then run the code under test on
 * Archives::workersPath() and compare texts, record positions or whole files byte for byte. The
 * helpers in the anonymous namespace turn (field, text) pairs into record bytes, a filter list in
 * the search design's order, or an editor record that already passes Save, so each data row only
 * has to state what it breaks.
 */
#include "support/Fixtures.h"
#include "support/ReportProbe.h"
#include "support/TestFolder.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/Search.h"
#include "foundation/Formats.h"
#include "report/Report.h"
#include "workers/ContractSummary.h"
#include "workers/WorkerCard.h"
#include "workers/WorkerRecord.h"
#include "workers/WorkerSearch.h"
#include "workers/WorkerSheet.h"

#include <QtTest>

using Fields = Fixtures::Fields;
// Registers the list of (field, text) pairs with Qt's meta-type system so that
// QTest::addColumn<Fields> and QFETCH can carry it as a data column.
Q_DECLARE_METATYPE(Fields)

namespace {

// Raw bytes of one workers-layout record built from the given pairs; the ContractSummary tests
// pass them on as a const char pointer.
QByteArray worker(const Fields &fields) { return Fixtures::record(Layouts::workers(), fields); }

void writeWorkers(const QList<Fields> &records)
{
    // QVERIFY returns only from this helper, so a failed write is recorded as a failure but the
    // calling test goes on running.
    QVERIFY(Fixtures::writeArchive(Archives::workersPath(), Layouts::workers(), records));
}

// Drops each line's record position and keeps only its shown text, so that whole list lines can be
// compared as one QStringList.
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
    // Makes one empty slot per filter of the design and fills the slot whose field matches. A
    // field that no filter names is dropped silently, and a field given twice keeps its later
    // text. An empty slot is read as no filter, the same as the QStringList(10) passed elsewhere.
    const SearchDesign &d = WorkerSearch::design();
    QStringList out(int(d.filters.size()));
    for (const auto &[field, text] : filters)
        for (int i = 0; i < int(d.filters.size()); ++i)
            if (field == QLatin1String(d.filters[i].field))
                out[i] = text;
    return out;
}

// Editor texts of a record that passes Save, with some fields replaced.
Record editorTexts(const Fields &changes)
{
    // The blank record for 10/06/2024 supplies the proposed dates and notice days. Surname, first
    // name and job are then set, so the record passes every Save check. The changes are applied
    // last so that they can override those three names.
    Record r = WorkerRecord::rules().blankRecord(Record(Layouts::workers()), QDate(2024, 6, 10));
    Fixtures::setField(r, u"Cognome", "Rossi");
    Fixtures::setField(r, u"Nome", "Mario");
    Fixtures::setField(r, u"Codice", "Muratore");
    for (const auto &[field, text] : changes)
        Fixtures::setField(r, field, text);
    return r;
}

// Expected bytes of one data cell in the exported sheet: left-aligned, with the sdnum attribute
// and a CRLF ending. The text must already be escaped and in the file's single-byte encoding.
QByteArray cell(const QByteArray &text)
{
    return "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + text + "</td>\r\n";
}

} // namespace

class TestWorkers : public QObject {
    Q_OBJECT

private slots:
    void readDate_data();
    void readDate();
    void saveChecks_data();
    void saveChecks();
    void saveDateMessagesCarryTheTypedText();
    void everyFilterMatchesItsOwnField();
    void searchFoldsOnlyAsciiAndKeepsBlanks_data();
    void searchFoldsOnlyAsciiAndKeepsBlanks();
    void searchLineColumns();
    void contractRule_data();
    void contractRule();
    void contractSummarySkipsUnreadableRecords();
    void contractLineColumns();
    void blankRecordIsDueTheDayItIsSaved();
    void sheetFileByteForByte();
    void emptyRegistryExportsTenEmptyRows();
    void cardLayoutPlacesTheRows();
    void cardFillsTheEditorTexts();
};

// Accepted forms are a one- or two-digit day and month and an exactly four-digit year, with blanks
// trimmed at both ends. Days the calendar lacks, year 0, other separators, inner blanks, signs,
// non-ASCII digits and empty text are all refused.
void TestWorkers::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: refused
    QTest::newRow("dd/mm/yyyy") << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("one-digit day and month") << "5/3/2024" << QDate(2024, 3, 5);
    QTest::newRow("blanks at both ends") << " 29/02/2024\t" << QDate(2024, 2, 29);
    QTest::newRow("last day of the calendar") << "31/12/9999" << QDate(9999, 12, 31);
    QTest::newRow("31 February") << "31/02/2024" << QDate();
    QTest::newRow("29 February of a common year") << "29/02/2023" << QDate();
    QTest::newRow("31 April") << "31/04/2024" << QDate();
    QTest::newRow("day 0") << "00/01/2024" << QDate();
    QTest::newRow("month 13") << "01/13/2024" << QDate();
    QTest::newRow("year 0") << "01/01/0000" << QDate();
    QTest::newRow("two-digit year") << "01/01/24" << QDate();
    QTest::newRow("five-digit year") << "01/01/20245" << QDate();
    QTest::newRow("three-digit day") << "001/01/2024" << QDate();
    QTest::newRow("other separator") << "01-01-2024" << QDate();
    QTest::newRow("missing month") << "01//2024" << QDate();
    QTest::newRow("missing year") << "01/01/" << QDate();
    QTest::newRow("trailing text") << "01/01/2024x" << QDate();
    QTest::newRow("inner blank") << "01/ 1/2024" << QDate();
    QTest::newRow("sign") << "+1/01/2024" << QDate();
    QTest::newRow("non-ASCII digit") << QStringLiteral("0\u0661/01/2024") << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestWorkers::readDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const std::optional<QDate> read = Formats::readDate(text);
    // A refused text must give an empty optional rather than an invalid QDate, and the validity of
    // the date column says which outcome is expected.
    QCOMPARE(read.has_value(), date.isValid());
    if (read)
        QCOMPARE(*read, date);
}

void TestWorkers::saveChecks_data()
{
    QTest::addColumn<Fields>("changes");
    // The focus is compared as "txt" plus the layout's field name, which matches the editor's
    // control names, and begins is only a prefix of the message.
    QTest::addColumn<QString>("focus"); // empty: Save passes; "-": the focus stays
    QTest::addColumn<QString>("begins");
    QTest::addColumn<int>("kind");
    // The kinds are stored as plain ints so that the column needs no registered enum type.
    const int warning = SaveProblem::Warning;
    const int plain = SaveProblem::Plain;
    const QString missing = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");

    // Each row breaks every check from its own on, so that only the order picks the message.
    QTest::newRow("all blank: surname first") << Fields{{"Cognome", " "},   {"Nome", ""},     {"Codice", ""},
                                                        {"Decorrenza", ""}, {"Scadenza", ""}, {"Preavviso", ""}}
                                              << "txtCognome" << missing + "il cognome del lavoratore." << warning;
    QTest::newRow("first name") << Fields{{"Nome", "\t"}, {"Codice", ""}, {"Decorrenza", ""}, {"Preavviso", ""}}
                                << "txtNome" << missing + "il nome del lavoratore." << warning;
    QTest::newRow("job") << Fields{{"Codice", ""}, {"Decorrenza", ""}, {"Preavviso", ""}} << "txtCodice"
                         << missing + "la mansione del lavoratore." << warning;
    // Emptiness is checked for both dates before either is parsed: with a blank start and an
    // expiry of "xx", the blank start is reported.
    QTest::newRow("start date empty before expiry not a date")
        << Fields{{"Decorrenza", "  "}, {"Scadenza", "xx"}, {"Preavviso", ""}} << "txtDecorrenza"
        << missing + "la data di decorrenza del contratto di assunzione." << warning;
    // A start that is no day plus a blank expiry reports the blank expiry, which confirms that
    // both emptiness checks come before any date check.
    QTest::newRow("expiry empty before start not a date")
        << Fields{{"Decorrenza", "31/02/2024"}, {"Scadenza", ""}, {"Preavviso", ""}} << "txtScadenza"
        << missing + "la data di scadenza del contratto di assunzione." << warning;
    // When both dates are unreadable, the start is reported first, as a Plain message that quotes
    // the typed text.
    QTest::newRow("start not a date before expiry")
        << Fields{{"Decorrenza", "31/02/2024"}, {"Scadenza", "32/01/2024"}, {"Preavviso", ""}} << "txtDecorrenza"
        << "Attenzione: la data di decorrenza del contratto 31/02/2024 non esiste." << plain;
    QTest::newRow("expiry not a date before the notice days")
        << Fields{{"Scadenza", "1.1.2025"}, {"Preavviso", ""}} << "txtScadenza"
        << "Attenzione: la data di scadenza del contratto 1.1.2025 non esiste." << plain;
    // "-" means the focus index is negative: the date-order problem moves the focus to no control.
    QTest::newRow("start after expiry before the notice days")
        << Fields{{"Decorrenza", "01/03/2024"}, {"Scadenza", "28/02/2024"}, {"Preavviso", ""}} << "-"
        << "Attenzione: la data di scadenza del contratto (28/02/2024) non può essere anteriore a quella di "
           "decorrenza (01/03/2024)."
        << plain;
    // A notice made only of blanks counts as missing, just as the blank surname and first name do.
    QTest::newRow("notice days") << Fields{{"Preavviso", " "}} << "txtPreavviso"
                                 << "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso."
                                 << warning;
    QTest::newRow("equal dates pass") << Fields{{"Decorrenza", "15/07/2024"}, {"Scadenza", "15/07/2024"}} << ""
                                      << "" << 0;
    // This row passes only if the texts are compared as dates: as strings, "9/7/2024" sorts after
    // "10/7/2024" and would be refused as expiring before the start.
    QTest::newRow("one-digit dates, a day apart") << Fields{{"Decorrenza", "9/7/2024"}, {"Scadenza", "10/7/2024"}} << ""
                                                  << "" << 0;
    // With no changes, editorTexts alone must pass, which keeps every other row's failure down to
    // its own changes.
    QTest::newRow("blank record with the three names") << Fields{} << ""
                                                       << "" << 0;
}

void TestWorkers::saveChecks()
{
    QFETCH(Fields, changes);
    QFETCH(QString, focus);
    QFETCH(QString, begins);
    QFETCH(int, kind);
    const std::optional<SaveProblem> failure = WorkerRecord::rules().checkSave(editorTexts(changes));
    // A problem is expected exactly when the focus column is non-empty.
    QCOMPARE(failure.has_value(), !focus.isEmpty());
    if (!failure)
        return;
    // A prefix test is enough here because the second sentence after the break is covered in
    // saveDateMessagesCarryTheTypedText. The message is printed when the test fails.
    QVERIFY2(failure->message.startsWith(begins), qPrintable(failure->message));
    QCOMPARE(int(failure->kind), kind);
    // A non-negative focus index is mapped to its field name, and a negative one becomes "-" so
    // that it can be compared with the data column.
    QCOMPARE(failure->focus.index >= 0 ? QStringLiteral("txt") + Layouts::workers().fieldName(failure->focus.index)
                                       : QStringLiteral("-"),
             focus);
}

void TestWorkers::saveDateMessagesCarryTheTypedText()
{
    // The whole message: the text without its blanks, the LF CR LF CR break, the second sentence.
    std::optional<SaveProblem> f = WorkerRecord::rules().checkSave(editorTexts({{"Decorrenza", "  31/02/2024 "}}));
    QVERIFY(f);
    QCOMPARE(f->message,
             QStringLiteral("Attenzione: la data di decorrenza del contratto 31/02/2024 non esiste.\n\r\n\r"
                            "Per poter salvare la scheda è necessario indicare una data valida nel "
                            "formato gg/mm/aaaa."));
    // A typed text holding a placeholder is shown as typed.
    f = WorkerRecord::rules().checkSave(editorTexts({{"Scadenza", "%2 %1"}}));
    QVERIFY(f);
    QVERIFY(f->message.startsWith(QStringLiteral("Attenzione: la data di scadenza del contratto %2 %1 non esiste.")));

    // Both texts are quoted trimmed but not reformatted: " 2/3/2024" appears as "2/3/2024" and not
    // as 02/03/2024. Because 1 March is before 2 March, the date-order check fires.
    f = WorkerRecord::rules().checkSave(editorTexts({{"Decorrenza", " 2/3/2024"}, {"Scadenza", "01/03/2024 "}}));
    QVERIFY(f);
    QCOMPARE(f->message,
             QStringLiteral("Attenzione: la data di scadenza del contratto (01/03/2024) non può essere "
                            "anteriore a quella di decorrenza (2/3/2024).\n\r\n\rPer poter salvare la "
                            "scheda è necessario indicare un intervallo di tempo valido."));
}

void TestWorkers::everyFilterMatchesItsOwnField()
{
    // Record k holds the word "marca<k>" in the field of filter k only; filtering on filter k
    // lists that record alone.
    TestFolder folder;
    const SearchDesign &design = WorkerSearch::design();
    // The test relies on exactly ten filters, as does the QStringList(10) at the end.
    QCOMPARE(design.filters.size(), std::size_t(10));
    QList<Fields> records;
    // Each record's filter text is upper-case and surrounded by other words, so a hit also proves
    // substring matching and ASCII case folding. The surnames differ from record to record.
    for (std::size_t k = 0; k < design.filters.size(); ++k) {
        // Every filter must name a real field of the workers layout, or a record could not carry
        // its marker there.
        QVERIFY(Layouts::workers().indexOf(design.filters[k].field) >= 0);
        records.append({{"Cognome", QStringLiteral("Persona%1").arg(k)},
                        {QString::fromLatin1(design.filters[k].field), QStringLiteral("x MARCA%1 y").arg(k)}});
    }
    writeWorkers(records);
    const Search search(design);
    for (std::size_t k = 0; k < design.filters.size(); ++k) {
        QStringList filters(int(design.filters.size()));
        filters[int(k)] = QStringLiteral("marca%1").arg(k);
        const Search::Outcome out = search.run(Archives::workersPath(), filters);
        QVERIFY(out.ok);
        QCOMPARE(out.lines.size(), 1);
        // Positions are 1-based record numbers, so record k of the list is at k + 1.
        QCOMPARE(out.lines.first().position, qint64(k + 1));
    }
    // Ten empty filters list every record.
    QCOMPARE(search.run(Archives::workersPath(), QStringList(10)).lines.size(), records.size());
}

void TestWorkers::searchFoldsOnlyAsciiAndKeepsBlanks_data()
{
    QTest::addColumn<Fields>("filters");
    QTest::addColumn<QStringList>("surnames");
    // The lower-case "rossi" sorts between "Grossi" and "Rossini", so the list is ordered without
    // regard to case. A plain code-point order would put it last.
    QTest::newRow("no filter: every worker by surname")
        << Fields{} << QStringList{"Bianchi", "Grossi", "rossi", "Rossini"};
    // "ROSS" also hits "Grossi", so each key matches anywhere inside the field, with ASCII case
    // folded.
    QTest::newRow("ross: Rossi, Grossi, Rossini")
        << Fields{{"Cognome", "ROSS"}} << QStringList{"Grossi", "rossi", "Rossini"};
    // The key is not trimmed: "ross " needs a blank after "ross", and no surname has one.
    QTest::newRow("trailing blank is part of the key") << Fields{{"Cognome", "ross "}} << QStringList{};
    // "lun" matches both availability texts and "autista" matches both jobs, but only one record
    // meets both filters.
    QTest::newRow("two filters: both must match")
        << Fields{{"Familiari", "lun"}, {"Codice", "autista"}} << QStringList{"Rossini"};
    // A key made only of blanks is dropped, unlike the trailing blank of a real key above.
    QTest::newRow("blank filter is ignored")
        << Fields{{"Note", "   "}, {"Codice", "Autista"}} << QStringList{"Bianchi", "Rossini"};
    // "È" does not find "è bravo": only ASCII letters are folded.
    QTest::newRow("accented capital is not folded") << Fields{{"Note", QStringLiteral("È")}} << QStringList{};
}

void TestWorkers::searchFoldsOnlyAsciiAndKeepsBlanks()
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

void TestWorkers::searchLineColumns()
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
    const Search::Outcome out = Search(WorkerSearch::design()).run(Archives::workersPath(), QStringList(10));
    // The columns are: surname, a blank and the first name, cut or padded to 28; then "C.F. " and
    // 16 characters, "Mans. " and 24, "Tel. " and 14. Each column is preceded by two blanks. The
    // notes come last, trimmed and not padded. The 27-letter surname plus its blank fills all 28
    // places, so the first name disappears. A record with no first name keeps "Neri " with its
    // blank.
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

void TestWorkers::contractRule_data()
{
    // A record is listed when today is on or after its expiry minus the notice days; today is
    // 10/06/2024 in every row.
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
    // 10/06/2024 to 10/06/2025 is 365 days, because February 2025 has 28 days. Minus 364 days
    // gives 11/06/2024, one day short, and minus 365 gives today.
    QTest::newRow("across the year, a day short") << "10/06/2025"
                                                  << "364" << false;
    QTest::newRow("across the year, exactly") << "10/06/2025"
                                              << "365" << true;
    // 1 July minus 21 days is 10 June, because June has 30 days; one-digit day and month are read
    // as Save reads them.
    QTest::newRow("one-digit date as Save accepts it") << "1/7/2024"
                                                       << "21" << true;
    // An expiry that is no day or no date, and a notice that is empty, not a number or negative,
    // all leave the record out.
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

void TestWorkers::contractRule()
{
    QFETCH(QString, expiry);
    QFETCH(QString, notice);
    QFETCH(bool, listed);
    const QByteArray record = worker({{"Cognome", "Rossi"}, {"Scadenza", expiry}, {"Preavviso", notice}});
    // pick gives the line to show only for a listed record, and that line must be the one the line
    // format builds from the same bytes.
    const std::optional<QString> line = ContractSummary::pick(record.constData(), QDate(2024, 6, 10));
    QCOMPARE(line.has_value(), listed);
    if (line)
        QCOMPARE(*line, ContractSummary::lineFormat().build(record.constData()));
}

void TestWorkers::contractSummarySkipsUnreadableRecords()
{
    TestFolder folder;
    // Of the five records, the second has an expiry that is no day and the third a notice that is
    // no number, so both are skipped. The last falls due on 25/06, after today. That leaves record
    // 4, due today, and record 1, past due.
    writeWorkers({
        {{"Cognome", "Verdi"}, {"Scadenza", "01/06/2024"}, {"Preavviso", "0"}},
        {{"Cognome", "Aldo"}, {"Scadenza", "31/02/2024"}, {"Preavviso", "0"}},
        {{"Cognome", "Bruno"}, {"Scadenza", "01/06/2024"}, {"Preavviso", "x"}},
        {{"Cognome", "Neri"}, {"Scadenza", "20/06/2024"}, {"Preavviso", "10"}},
        {{"Cognome", "Gialli"}, {"Scadenza", "30/06/2024"}, {"Preavviso", "5"}},
    });
    const ListLines::Collected list = ContractSummary::build(Archives::workersPath(), QDate(2024, 6, 10));
    QVERIFY(list.ok);
    // The list is not in file order: record 4 comes before record 1, and each line keeps its
    // 1-based record number.
    QCOMPARE(list.lines.size(), 2);
    QVERIFY(list.lines.at(0).text.startsWith("Neri "));
    QCOMPARE(list.lines.at(0).position, 4);
    QVERIFY(list.lines.at(1).text.startsWith("Verdi "));
    QCOMPARE(list.lines.at(1).position, 1);

    QByteArray record;
    // reread fetches the bytes of the record behind a list line through that line's position.
    QVERIFY(Summary(ContractSummary::design()).reread(Archives::workersPath(), list.lines.at(0), &record));
    QCOMPARE(Record::decode(Layouts::workers(), record.constData()).value("Cognome"), "Neri");

    // An empty archive gives an empty list.
    QVERIFY(Fixtures::writeArchive(Archives::workersPath(), Layouts::workers(), {}));
    const ListLines::Collected empty = ContractSummary::build(Archives::workersPath(), QDate(2024, 6, 10));
    QVERIFY(empty.ok && empty.lines.isEmpty());
}

void TestWorkers::contractLineColumns()
{
    const QByteArray full = worker({{"Cognome", "Abbondanzieri Castelfranchi"},
                                    {"Nome", "Massimiliano"},
                                    {"Recapito", "333 1234567 ore pasti"},
                                    {"Scadenza", "01/06/2024"},
                                    {"Totale", "1234567890,1234"},
                                    {"Rata", "1000,00"},
                                    {"Acquisto", " Tempo determinato "}});
    // Every column is cut or padded to a fixed width. The 15-character total is cut to 12 as
    // "1234567890,1", the instalment is padded to 12, and the type is trimmed and not padded
    // because it is the last column.
    QCOMPARE(ContractSummary::lineFormat().build(full.constData()),
             QStringLiteral("Abbondanzieri Castelfranchi Ma  Tel. 333 1234567   Scad. 01/06/2024  Tot. € "
                            "1234567890,1  Rata: € 1000,00       Tipo: Tempo determinato"));
    const QString empty = ContractSummary::lineFormat().build(worker({{"Cognome", "Neri"}}).constData());
    QVERIFY(empty.endsWith(QStringLiteral("  Tipo: ")));
    // For a record with only a surname, the width is fixed: 30 for the name, then each label with
    // its two blanks (7, 8, 9, 10, 8) and the values padded to 12, 10, 12 and 12. The empty type
    // adds nothing.
    QCOMPARE(empty.size(), 30 + 7 + 12 + 8 + 10 + 9 + 12 + 10 + 12 + 8);
}

void TestWorkers::blankRecordIsDueTheDayItIsSaved()
{
    // The dates that a new record proposes pass Save and list the worker the same day.
    const QDate today(2024, 2, 29);
    Record r = WorkerRecord::rules().blankRecord(Record(Layouts::workers()), today);
    Fixtures::setField(r, u"Cognome", "Rossi");
    Fixtures::setField(r, u"Nome", "Ada");
    Fixtures::setField(r, u"Codice", "Muratore");
    // checkSave returning no problem means the proposed start date, expiry date and notice days
    // all pass Save as they are.
    QVERIFY(!WorkerRecord::rules().checkSave(r));
    const QByteArray stored = r.encode();
    // The blank record's expiry is the given day with zero notice days, so the worker falls due on
    // that day and not on the day before.
    QVERIFY(ContractSummary::pick(stored.constData(), today));
    QVERIFY(!ContractSummary::pick(stored.constData(), today.addDays(-1)));
}

void TestWorkers::sheetFileByteForByte()
{
    TestFolder folder;
    writeWorkers({
        {{"Cognome", " Rossi "},
         {"Nome", " Mario"},
         {"CodFisc", "RSSMRA80A01H501U"},
         {"Note", "<a> & b"},
         {"Familiari", QStringLiteral("lunedì")},
         {"Carta", "4111111111111111"},
         {"Scadenza", "31/12/2030"},
         {"Totale", "1500,00"},
         {"Codice", "Muratore"}},
        {{"Cognome", "Neri"}, {"Iban", "IT60X0542811101000000123456"}},
    });
    const SheetDesign &design = WorkerSheet::design();
    const QString path = Spreadsheet::path(design);
    // The export's file name is fixed, inside the test folder.
    QCOMPARE(path, folder.file("Personale_Interno.xls"));
    QCOMPARE(Spreadsheet::exportArchive(Archives::workersPath(), WorkerSheet::design(), path),
             Spreadsheet::ExportResult::Done);

    // The sheet is an HTML table with spreadsheet XML in the head, CRLF line endings and a
    // windows-1252 charset.
    QByteArray expected =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n"
        "<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
        "<!--[if gte mso 9]><xml>\r\n<x:ExcelWorkbook>\r\n<x:ExcelWorksheets>\r\n<x:ExcelWorksheet>\r\n"
        "<x:Name>Personale Interno</x:Name>\r\n"
        "<x:WorksheetOptions>\r\n<x:Selected/>\r\n<x:Panes>\r\n<x:Pane>\r\n<x:Number>1</x:Number>\r\n"
        "<x:ActiveRow>3</x:ActiveRow>\r\n</x:Pane>\r\n</x:Panes>\r\n<x:ProtectContents>False</x:ProtectContents>\r\n"
        "<x:ProtectObjects>False</x:ProtectObjects>\r\n<x:ProtectScenarios>False</x:ProtectScenarios>\r\n"
        "</x:WorksheetOptions>\r\n</x:ExcelWorksheet>\r\n</x:ExcelWorksheets>\r\n</x:ExcelWorkbook>\r\n"
        "</xml><![endif]-->\r\n</head>\r\n<body>\r\n<table x:str>\r\n<tr>\r\n";
    // There are 25 columns, each with its bold header and width in the file. Non-ASCII letters are
    // written as single bytes in the declared charset.
    const QList<QPair<QByteArray, int>> headers = {
        {"Cognome e nome", 250},
        {"Codice fiscale", 200},
        {"Data di nascita", 200},
        {"Comune / Stato estero di nascita", 250},
        {"Partita IVA", 200},
        {"Indirizzo di residenza", 250},
        {"Comune di residenza", 250},
        {"Recapito preferenziale", 250},
        {"Tel. casa", 200},
        {"Tel. cellulare", 200},
        {"E-mail", 250},
        {"Categoria", 250},
        {"Qualifica principale", 250},
        {"Giorni e orari disponibilit\xE0", 300},
        {"IBAN", 300},
        {"Intestatario C/C", 250},
        {"Modalit\xE0 di pagamento", 250},
        {"Equipaggiamento assegnato", 300},
        {"Tipo documento", 250},
        {"Numero documento", 250},
        {"Ente rilascio", 250},
        {"Data rilascio", 200},
        {"Data scadenza", 200},
        {"Mansione", 250},
        {"Note", 300},
    };
    for (const auto &[header, width] : headers)
        expected += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">" +
            header + "</td>\r\n";
    expected += "</tr>\r\n";
    // Columns: name, fiscal code, 12 empty up to the availability, then 9 empty, job, notes.
    expected += "<tr>\r\n" + cell("Rossi Mario") + cell("RSSMRA80A01H501U");
    // Columns 3 to 13 of the 25 are empty, then the availability, then columns 15 to 23, then job
    // and notes.
    for (int i = 0; i < 11; ++i)
        expected += cell("");
    expected += cell("luned\xEC");
    for (int i = 0; i < 9; ++i)
        expected += cell("");
    // The notes are HTML-escaped, so <, > and & become entities.
    expected += cell("Muratore") + cell("&lt;a&gt; &amp; b") + "</tr>\r\n";
    // A worker without a first name: the surname alone.
    expected += "<tr>\r\n" + cell("Neri");
    // Columns 2 to 14 are empty, the IBAN is column 15, and the 10 columns after it are empty.
    for (int i = 0; i < 13; ++i)
        expected += cell("");
    expected += cell("IT60X0542811101000000123456");
    for (int i = 0; i < 10; ++i)
        expected += cell("");
    expected += "</tr>\r\n</table>\r\n</body>\r\n</html>\r\n";
    QCOMPARE(Fixtures::readFile(path), expected);

    // The grid keeps the row number and the blank after a surname alone.
    QList<QStringList> rows;
    // The grid rows for the screen start with the record number, and, unlike the file, they keep
    // the blank after a surname that has no first name.
    QVERIFY(Spreadsheet::gridRows(Archives::workersPath(), design, &rows));
    QCOMPARE(rows.at(1).mid(0, 2), (QStringList{"2", "Neri "}));
    QCOMPARE(design.grid[15].width, 250); // IBAN: 250 in the grid, 300 in the file
}

void TestWorkers::emptyRegistryExportsTenEmptyRows()
{
    TestFolder folder;
    const QString path = Spreadsheet::path(WorkerSheet::design());
    QCOMPARE(Spreadsheet::exportArchive(Archives::workersPath(), WorkerSheet::design(), path),
             Spreadsheet::ExportResult::Done);
    const QByteArray file = Fixtures::readFile(path);
    // An empty archive still gives ten empty rows. The file has 54 CRLFs up to the header row (28
    // prelude lines, 25 header cells and </tr>), then 27 for each row (<tr>, 25 cells, </tr>),
    // then 3 closing tags.
    QCOMPARE(file.count("\r\n"), 54 + 10 * 27 + 3);
    QCOMPARE(file.count(cell("")), 10 * 25);
    QVERIFY(QFile::exists(Archives::workersPath())); // created empty
    // An archive that cannot be opened is no export: the old file stays.
    QVERIFY(QFile::remove(Archives::workersPath()));
    // A directory with the archive's file name makes the archive impossible to open as a file.
    QVERIFY(QDir(folder.path()).mkdir("Dipendenti.pro"));
    QCOMPARE(Spreadsheet::exportArchive(Archives::workersPath(), WorkerSheet::design(), path),
             Spreadsheet::ExportResult::AccessFailed);
    // The failed export leaves the earlier file's bytes unchanged.
    QCOMPARE(Fixtures::readFile(path), file);
}

void TestWorkers::cardLayoutPlacesTheRows()
{
    Report::Report report(WorkerCard::layout());
    QCOMPARE(report.name(), "Scheda Lavoratore");
    // The blank record is filled with a fixed print day and time so that the footer text can be
    // compared exactly.
    WorkerCard::fill(report, WorkerRecord::rules().blankRecord(Record(Layouts::workers()), QDate(2024, 6, 10)),
                     QDate(2024, 6, 10), QTime(14, 5, 9));
    report.prepare(QStringLiteral("10/06/2024"));
    const Report::PreparedReport &p = report.prepared();
    QCOMPARE(p.pages.size(), 1);
    QCOMPARE(p.pages[0].paper, QSizeF(210.0, 297.0));
    // There are 41 rows of three objects each (box, caption memo and value memo), plus five more
    // on the page.
    QCOMPARE(p.pages[0].objects.size(), 5 + 3 * 41);
    // Positions from the paper's corner: the 10 mm margins, then the layout's own.
    const auto rectOf = [&](const char *name) {
        const Report::DrawnObject *d = ReportProbe::drawnObject(p, QString::fromLatin1(name));
        return d ? d->rect : QRectF();
    };
    // The positions are doubles in millimetres, so each edge is compared within 1e-6 rather than
    // exactly.
    const auto near = [](const QRectF &a, const QRectF &b) {
        return qAbs(a.left() - b.left()) < 1e-6 && qAbs(a.top() - b.top()) < 1e-6 &&
            qAbs(a.width() - b.width()) < 1e-6 && qAbs(a.height() - b.height()) < 1e-6;
    };
    // The 10 mm page margin plus the layout's own 1 mm gives 11.
    QVERIFY(near(rectOf("Shape1"), QRectF(11.0, 11.0, 188.0, 5.8)));
    QVERIFY(near(rectOf("Line2"), QRectF(52.0, 17.0, 0, 204.6)));
    QVERIFY(near(rectOf("txtCalce"), QRectF(12.0, 228.0, 185.8, 4.2)));
    QVERIFY(near(rectOf("Shape2"), QRectF(11.0, 17.0, 188.0, 4.6))); // row 1
    QVERIFY(near(rectOf("Memo1"), QRectF(12.0, 17.5, 37.8, 3.5)));
    QVERIFY(near(rectOf("txtIstruttore"), QRectF(54.0, 17.5, 144.0, 3.5)));
    // The rows are 5 mm apart: row 1 starts at 17, so row 41 starts at 17 + 40 × 5 = 217.
    QVERIFY(near(rectOf("Shape43"), QRectF(11.0, 217.0, 188.0, 4.6))); // row 41 ends at 211.6 + 10
    QVERIFY(near(rectOf("txtRata"), QRectF(54.0, 217.5, 144.0, 3.5)));
    // The filled boxes lie under their memos; each row's caption reads as the card says.
    QCOMPARE(p.pages[0].objects.at(0).name, "Shape1");
    QCOMPARE(p.pages[0].objects.at(1).name, "titArcataSup");
    QCOMPARE(ReportProbe::drawnObject(p, u"Shape1")->fill, QColor(0xB0, 0xC4, 0xDE));
    QCOMPARE(ReportProbe::drawnObject(p, u"Shape23")->fill, QColor(0xFF, 0xD7, 0x00));
    QCOMPARE(ReportProbe::drawnObject(p, u"Memo41")->lines, QStringList{QStringLiteral("Importo rata: €")});
    // The footer quotes the day and time passed to fill, the time to the second.
    QCOMPARE(ReportProbe::drawnObject(p, u"txtCalce")->lines,
             QStringList{"Stampa eseguita in data 10/06/2024 alle ore 14:05:09"});
}

void TestWorkers::cardFillsTheEditorTexts()
{
    Report::Report report(WorkerCard::layout());
    Record w = WorkerRecord::rules().blankRecord(Record(Layouts::workers()), QDate(2024, 6, 10));
    Fixtures::setField(w, u"Cognome", " Rossi ");
    Fixtures::setField(w, u"Nome", "Mario ");
    Fixtures::setField(w, u"ComuneNasc", "Roma");
    Fixtures::setField(w, u"Preavviso", "45");
    Fixtures::setField(w, u"Note", QString(400, QLatin1Char('n')) + " fine");
    // The page is set to landscape before filling to show that fill puts it back to portrait.
    report.page().setOrientation(Report::Orientation::Landscape);
    WorkerCard::fill(report, w, QDate(2024, 6, 10), QTime(9, 0, 0));
    QCOMPARE(report.page().orientation, Report::Orientation::Portrait);
    const auto memo = [&](const char *name) { return report.findMemo(QString::fromLatin1(name))->text(); };
    // The surname and first name are trimmed and joined by one blank.
    QCOMPARE(memo("txtIstruttore"), "Rossi Mario");
    QCOMPARE(memo("txtComuneNasc"), "Roma "); // no province: a blank after the municipality
    QCOMPARE(memo("txtComuneRes"), " ");      // neither: a single blank
    // The blank record's dates and amounts reach the card as the record holds them, and an empty
    // fiscal code stays empty.
    QCOMPARE(memo("txtDecorrenza"), "10/06/2024");
    QCOMPARE(memo("txtScadenza"), "10/06/2024");
    QCOMPARE(memo("txtTotale"), "0,00");
    QCOMPARE(memo("txtRata"), "0,00");
    QCOMPARE(memo("txtCodFisc"), "");
    // Every value memo comes from one field or two; the notice days are printed nowhere.
    for (const WorkerCard::Row &row : WorkerCard::rows()) {
        QVERIFY(Layouts::workers().indexOf(row.field) >= 0);
        QVERIFY(QLatin1String(row.field) != QLatin1String("Preavviso"));
    }
    report.prepare(QStringLiteral("10/06/2024"));
    const Report::DrawnObject *notes = ReportProbe::drawnObject(report.prepared(), u"txtNote");
    QVERIFY(notes);
    QCOMPARE(notes->lines.size(), 1); // cut at the box's edge, never wrapped
    QVERIFY(notes->lines.first().startsWith("nnnn") && !notes->lines.first().contains("fine"));
    // Save requires the notice days, but the value 45 must appear in no drawn text on the card.
    for (const Report::DrawnObject &d : ReportProbe::drawnObjects(report.prepared()))
        QVERIFY2(!d.lines.contains("45"), qPrintable(d.name));
}

QTEST_MAIN(TestWorkers)
#include "test_workers.moc"

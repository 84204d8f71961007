// Items found and listed: the equipment search, and the revisions due or overdue with their lines.
#include "support/EquipmentFixtures.h"
#include "support/Fixtures.h"
#include "support/TestFolder.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "equipment/EquipmentSearch.h"
#include "equipment/Revisions.h"
#include "foundation/Formats.h"

#include <QtTest>

namespace {

using Fixtures::Fields;
using Fixtures::writeInventory;

// Collects each line's text in list order, so a whole result can be checked with one comparison
// while the record positions are checked apart.
QStringList texts(const QList<ListLine> &lines)
{
    QStringList out;
    for (const ListLine &l : lines)
        out << l.text;
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestEquipmentSearchRevisions : public QObject {
    Q_OBJECT

private slots:
    void searchDesign();
    void revisionInclusion_data();
    void revisionInclusion();
    void revisionSummariesSkipUnreadableRecords();
    void revisionLines();
};

// Checks the search form (ten filters, each bound to a control named "txt" plus its field's name,
// the last on Note) and then runs one search over a three-record archive.
void TestEquipmentSearchRevisions::searchDesign()
{
    TestFolder folder;
    const SearchDesign &design = EquipmentSearch::design();
    QCOMPARE(design.filters.size(), std::size_t(10));
    for (const SearchFilter &f : design.filters)
        QCOMPARE(QLatin1String(f.control), QLatin1String("txt") + Layouts::equipment().fieldName(f.field.index));
    QCOMPARE(design.filters.front().label, "Codice attrezzatura:");
    QCOMPARE(design.filters.back().field.index, equipmentField("Note").index);
    QCOMPARE(design.printTitle, "Riepilogo attrezzature in inventario");

    writeInventory({
        {{"Codice", "T2"},
         {"Ditta", "Edil Forniture"},
         {"Marca", "Hilti"},
         {"DataSca", "01/02/2025"},
         {"TelAss", "0612345"},
         {"Note", "in cantiere"}},
        {{"Codice", "X9"}, {"Ditta", "Altro fornitore"}},
        {{"Codice", "t1"}, {"Ditta", "EDIL FORNITURE srl"}},
    });
    // Only the seventh filter is filled and the other nine stay empty. "edil forn" matches the
    // Ditta of T2 and t1 without regard to case, but not "Altro fornitore", so X9 is left out.
    QStringList filters(10);
    filters[6] = "edil forn";
    const Search::Outcome found = Search(design).run(Archives::equipmentPath(), filters);
    QVERIFY(found.ok);
    // t1 comes before T2, so the lines follow the code with case ignored, not the order written.
    // Each empty field still takes its full padded width: code, brand of 30, "Scad." date, phone
    // of 15, then the notes.
    QCOMPARE(texts(found.lines),
             (QStringList{"Cod. t1                         " + QString(30, ' ') + "  Scad.             Tel. ass. " +
                              QString(15, ' ') + " Note: ",
                          "Cod. T2                         Hilti                           Scad. 01/02/2025  "
                          "Tel. ass. 0612345         Note: in cantiere"}));
    // T2 was written first, and its position is 1 although it is listed second, so position is the
    // record's 1-based place in the archive.
    QCOMPARE(found.lines.at(1).position, 1);
}

// Today is 10/06/2024 in every row. DueOrOverdue lists a record when the date minus the notice
// days is not after today: 20/06 less 10 gives 10/06, which is listed, and less 9 gives 11/06,
// which is not. Overdue lists only dates before today and ignores the notice. Only a flag of "No",
// blanks trimmed, is listed; "Sì" or an empty flag is not. For example, 05/01/2025 less 240 gives
// 10/05/2024 and 31/12/2026 less 999 gives 06/04/2024, and both are listed.
void TestEquipmentSearchRevisions::revisionInclusion_data()
{
    QTest::addColumn<int>("summary");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("done");
    QTest::addColumn<bool>("listed");
    // Today is 10/06/2024.
    const int due = int(Revisions::Summary::DueOrOverdue), over = int(Revisions::Summary::Overdue);
    QTest::newRow("due: notice reaches today") << due << "20/06/2024"
                                               << "10"
                                               << "No" << true;
    QTest::newRow("over: notice does not count") << over << "20/06/2024"
                                                 << "10"
                                                 << "No" << false;
    QTest::newRow("due: one notice day short") << due << "20/06/2024"
                                               << "9"
                                               << "No" << false;
    QTest::newRow("due: today, no notice") << due << "10/06/2024"
                                           << "0"
                                           << "No" << true;
    QTest::newRow("over: today is not past") << over << "10/06/2024"
                                             << "0"
                                             << "No" << false;
    QTest::newRow("due: yesterday") << due << "09/06/2024"
                                    << "0"
                                    << "No" << true;
    QTest::newRow("over: yesterday") << over << "09/06/2024"
                                     << "0"
                                     << "No" << true;
    QTest::newRow("due: tomorrow") << due << "11/06/2024"
                                   << "0"
                                   << "No" << false;
    QTest::newRow("due: done long ago") << due << "01/01/2000"
                                        << "0" << QStringLiteral("Sì") << false;
    QTest::newRow("over: done long ago") << over << "01/01/2000"
                                         << "0" << QStringLiteral("Sì") << false;
    QTest::newRow("due: flag with blanks") << due << "01/01/2000"
                                           << "0"
                                           << " No " << true;
    QTest::newRow("due: no flag stored") << due << "01/01/2000"
                                         << "0"
                                         << "" << false;
    QTest::newRow("due: across the year") << due << "05/01/2025"
                                          << "240"
                                          << "No" << true;
    QTest::newRow("due: large notice") << due << "31/12/2026"
                                       << "999"
                                       << "No" << true;
}

void TestEquipmentSearchRevisions::revisionInclusion()
{
    QFETCH(int, summary);
    QFETCH(QString, date);
    QFETCH(QString, notice);
    QFETCH(QString, done);
    QFETCH(bool, listed);
    // A fixed today keeps every row independent of the clock.
    const QDate today(2024, 6, 10);
    const auto kind = Revisions::Summary(summary);
    // An engaged optional means the three texts could be read. The bool says whether the record is
    // listed.
    QCOMPARE(Revisions::isListed(kind, date, notice, done, today), std::optional<bool>(listed));

    // The same rule decides the stored record's place in the collected list.
    TestFolder folder;
    // One stored record with exactly these fields must give one collected line when listed and
    // none otherwise, matching isListed.
    writeInventory({{{"Codice", "X"}, {"DataSca", date}, {"Preavviso", notice}, {"Effettuata", done}}});
    const ListLines::Collected collected = Revisions::collect(Archives::equipmentPath(), kind, today);
    QVERIFY(collected.ok);
    QCOMPARE(collected.lines.size(), listed ? 1 : 0);
}

// BAD-DATE (31/02 is no date) drops out of both summaries. BAD-NOTICE drops out only where the
// notice days are read.
void TestEquipmentSearchRevisions::revisionSummariesSkipUnreadableRecords()
{
    TestFolder folder;
    const QDate today(2024, 6, 10);
    writeInventory({
        {{"Codice", "b2"}, {"DataSca", "01/06/2024"}, {"Preavviso", "0"}, {"Effettuata", "No"}},
        {{"Codice", "BAD-DATE"}, {"DataSca", "31/02/2024"}, {"Preavviso", "0"}, {"Effettuata", "No"}},
        {{"Codice", "BAD-NOTICE"}, {"DataSca", "01/06/2024"}, {"Preavviso", "x"}, {"Effettuata", "No"}},
        {{"Codice", "A1"}, {"DataSca", "01/06/2024"}, {"Preavviso", "0"}, {"Effettuata", "No"}},
        {{"Codice", "a3"}, {"DataSca", "20/06/2024"}, {"Preavviso", "15"}, {"Effettuata", "No"}},
    });
    // A notice that is not a number makes the record unreadable, and the result is nullopt rather
    // than false.
    QCOMPARE(Revisions::isListed(Revisions::Summary::DueOrOverdue, "01/06/2024", "x", "No", today), std::nullopt);
    // A two-digit year is rejected, while the next line shows that one-digit day and month are
    // accepted.
    QCOMPARE(Revisions::isListed(Revisions::Summary::Overdue, "1/6/24", "0", "No", today), std::nullopt);
    QCOMPARE(Revisions::isListed(Revisions::Summary::Overdue, "1/6/2024", "0", "No", today), std::optional<bool>(true));

    // Skips the five characters of "Cod. " and trims the 25-character code column.
    const auto codes = [](const ListLines::Collected &c) {
        QStringList out;
        for (const ListLine &l : c.lines)
            out << l.text.mid(5, 25).trimmed();
        return out;
    };
    const ListLines::Collected due =
        Revisions::collect(Archives::equipmentPath(), Revisions::Summary::DueOrOverdue, today);
    QVERIFY(due.ok);
    // a3 is listed because 20/06 less 15 gives 05/06. The order A1, a3, b2 is by code with case
    // ignored, not the archive order b2, A1, a3.
    QCOMPARE(codes(due), (QStringList{"A1", "a3", "b2"}));
    // The overdue summary does not read the notice days.
    const ListLines::Collected over = Revisions::collect(Archives::equipmentPath(), Revisions::Summary::Overdue, today);
    QCOMPARE(codes(over), (QStringList{"A1", "b2", "BAD-NOTICE"}));
    // BAD-NOTICE is the third record written, so its line carries position 3.
    QCOMPARE(over.lines.at(2).position, 3);

    QByteArray record;
    // The screen reads a chosen line's record again through its list design.
    const Summary overdueList(Revisions::listDesign(Revisions::Summary::Overdue));
    QVERIFY(overdueList.reread(Archives::equipmentPath(), over.lines.at(2), &record));
    // The record read back is the one the line was made from.
    QCOMPARE(Record::decode(Layouts::equipment(), record.constData()).value(equipmentField("Codice")), "BAD-NOTICE");
}

// Long values are cut to their columns. The 30 C's become 25. The brand is trimmed, then cut to
// its 30 characters, "Caterpillar 320 escavatore cin". The phone is cut to 15, "+39 06 12345678".
// In the notes, CR, LF and tab each become a space, which is why two spaces follow "prima riga".
void TestEquipmentSearchRevisions::revisionLines()
{
    TestFolder folder;
    writeInventory({
        {{"Codice", QString(30, 'C')},
         {"Marca", "  Caterpillar 320 escavatore cingolato grande  "},
         {"DataSca", "01/01/2024"},
         {"TelAss", "+39 06 1234567890"},
         {"Effettuata", "No"},
         {"Note", "prima riga\r\nseconda\triga"}},
        {{"Codice", "Z"}, {"DataSca", "01/01/2024"}, {"Effettuata", "No"}},
    });
    // Both dates, 01/01/2024, are before 10/06/2024, so both records are overdue.
    const ListLines::Collected c =
        Revisions::collect(Archives::equipmentPath(), Revisions::Summary::Overdue, QDate(2024, 6, 10));
    QCOMPARE(texts(c.lines),
             (QStringList{"Cod. " + QString(25, 'C') +
                              "  Caterpillar 320 escavatore cin  Scad. 01/01/2024  "
                              "Tel. ass. +39 06 12345678 Note: prima riga  seconda riga",
                          "Cod. Z" + QString(24, ' ') + "  " + QString(30, ' ') + "  Scad. 01/01/2024  Tel. ass. " +
                              QString(15, ' ') + " Note: "}));
    // The caption begins with a blank, and the comparison holds it exactly.
    QCOMPARE(Revisions::variant(Revisions::Summary::DueOrOverdue).caption,
             " Riepilogo revisioni in scadenza o scadute");
    QCOMPARE(Revisions::variant(Revisions::Summary::Overdue).printTitle, "Riepilogo revisioni scadute");
}

QTEST_MAIN(TestEquipmentSearchRevisions)
#include "test_equipment_search_revisions.moc"

// What an item is worth and how it prints: amounts as stored, the total value of the inventory,
// and the item's card.
#include "support/EquipmentFixtures.h"
#include "support/Fixtures.h"
#include "support/ReportProbe.h"
#include "support/TestFolder.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "equipment/EquipmentCard.h"
#include "equipment/TotalValue.h"
#include "foundation/Amounts.h"
#include "foundation/Formats.h"
#include "report/Pictures.h"

#include <QtTest>

namespace {

using Fixtures::Fields;
using Fixtures::writeInventory;

} // namespace

Q_DECLARE_METATYPE(QList<Fields>)

class TestEquipmentValueCard : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a typed amount with the text left in the field after normalising. Amounts are
    // rounded half up to at most four decimals and always shown with at least two. A lone point is
    // read as the decimal comma, while points before a comma are thousands separators. Anything
    // else unreadable becomes "0,00".
    void amountNormalisation_data();
    void amountNormalisation();
    void totals_data();
    void totals();
    void totalOfManyRecordsAndLines();
    void cardLayoutAndFill();
};

void TestEquipmentValueCard::amountNormalisation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("blanks") << "   "
                            << "0,00";
    QTest::newRow("whole") << "12"
                           << "12,00";
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50";
    QTest::newRow("leading comma") << ",5"
                                   << "0,50";
    QTest::newRow("leading zeros") << "0012"
                                   << "12,00";
    QTest::newRow("two decimals stay") << "12,10"
                                       << "12,10";
    QTest::newRow("three decimals stay") << "12,345"
                                         << "12,345";
    QTest::newRow("rounded to four") << "12,34567"
                                     << "12,3457";
    // 0,00005 rounds up to 0,0001 at the fourth decimal, while 0,00004 in the next row rounds down
    // to zero and shows as "0,00".
    QTest::newRow("half up") << "0,00005"
                             << "0,0001";
    QTest::newRow("below half") << "0,00004"
                                << "0,00";
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("trailing comma") << "12,"
                                    << "12,00";
    QTest::newRow("comma alone") << ","
                                 << "0,00";
    QTest::newRow("blanks around") << " 7,1 "
                                   << "7,10";
    QTest::newRow("letters") << "12a"
                             << "0,00";
    // With no comma present, a single point is taken as the decimal separator. Several points, as
    // in the rows below, are taken as thousands separators.
    QTest::newRow("lone point: decimal comma") << "45000.50"
                                               << "45000,50";
    QTest::newRow("points before the comma: thousands") << "1.250,50"
                                                        << "1250,50";
    QTest::newRow("several points: thousands") << "1.250.000"
                                               << "1250000,00";
    QTest::newRow("point after the comma dropped") << "12,5."
                                                   << "12,50";
    QTest::newRow("point alone") << "."
                                 << "0,00";
    QTest::newRow("fifteen digits") << "123456789012345"
                                    << "123456789012345,00";
}

void TestEquipmentValueCard::amountNormalisation()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QCOMPARE(Amounts::normalise(typed), left);
    // Leaving the field again changes nothing.
    QCOMPARE(Amounts::normalise(left), left);
}

// The "lines" column counts summary lines: blank values get no line, while unreadable values keep
// their line, add nothing and are reported in the total text with singular or plural wording. Per
// the "binary remainders" row, 0,10 + 0,20 must total exactly 0,30.
void TestEquipmentValueCard::totals_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("total");
    QTest::newRow("empty archive") << QStringList{} << 0 << QStringLiteral("€ 0,00");
    QTest::newRow("two values") << QStringList{"1250,00", "12,50"} << 2 << QStringLiteral("€ 1262,50");
    QTest::newRow("binary remainders") << QStringList{"0,10", "0,20"} << 2 << QStringLiteral("€ 0,30");
    QTest::newRow("three values") << QStringList{"1000,00", "250,50", "0,50"} << 3 << QStringLiteral("€ 1251,00");
    QTest::newRow("four decimals kept") << QStringList{"0,125", "0,0005"} << 2 << QStringLiteral("€ 0,1255");
    QTest::newRow("blank value left out") << QStringList{"10,00", "   ", "5,00"} << 2 << QStringLiteral("€ 15,00");
    QTest::newRow("unreadable value counts 0, and is told")
        << QStringList{"10,00", "1,2,3", "5,00"} << 3 << QStringLiteral("€ 15,00 (1 valore non leggibile escluso)");
    QTest::newRow("two unreadable") << QStringList{"10,00", "1.250,00", "dieci", "5,00"} << 4
                                    << QStringLiteral("€ 15,00 (2 valori non leggibili esclusi)");
    QTest::newRow("only unreadable") << QStringList{"abc"} << 1
                                     << QStringLiteral("€ 0,00 (1 valore non leggibile escluso)");
}

void TestEquipmentValueCard::totals()
{
    QFETCH(QStringList, values);
    QFETCH(int, lines);
    QFETCH(QString, total);
    TestFolder folder;
    QList<Fields> records;
    // Each value gets its own record, with the index as its code.
    for (int i = 0; i < values.size(); ++i)
        records.append({{"Codice", QString::number(i)}, {"Euro", values.at(i)}});
    writeInventory(records);
    const TotalValue::Outcome outcome = TotalValue::compute(Archives::equipmentPath());
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.lines.size(), lines);
    QCOMPARE(outcome.total, total);
    // The blanks around the total are dropped in the printed title, so it matches the bare total
    // after the fixed prefix.
    QCOMPARE(TotalValue::printTitle(" " + outcome.total + " "), "Valore totale attrezzature: " + total);
}

void TestEquipmentValueCard::totalOfManyRecordsAndLines()
{
    TestFolder folder;
    QList<Fields> records;
    // Codes run from C999 down to C000, zero-padded to three digits, so archive order is the
    // reverse of code order.
    for (int i = 0; i < 1000; ++i)
        records.append({{"Codice", QStringLiteral("C%1").arg(999 - i, 3, 10, QLatin1Char('0'))}, {"Euro", "0,10"}});
    records.append({{"Codice", QString(30, 'L')},
                    {"Marca", "Liebherr"},
                    {"TelAss", "333"},
                    {"Euro", "1234567,8912345"},
                    {"Note", "gru a torre"}});
    writeInventory(records);
    const TotalValue::Outcome outcome = TotalValue::compute(Archives::equipmentPath());
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.lines.size(), 1001);
    // Worked out: 1000 × 0,10 = 100, plus 1234567,8912345 gives 1234667,8912345, shown rounded to
    // four decimals as 1234667,8912.
    QCOMPARE(outcome.total, QStringLiteral("€ 1234667,8912")); // the whole value counts, not the line's
    // Lines are sorted by code, so the first is C000. It was written as the 1000th record, and its
    // position is therefore 1000, counted from 1.
    QCOMPARE(outcome.lines.first().text.left(8), "Cod. C00");
    QCOMPARE(outcome.lines.first().position, 1000);
    // Within the line, the code is cut to 25 columns, the brand is padded to 30, the phone is
    // padded to 15, and the value is rounded to four decimals.
    QCOMPARE(outcome.lines.last().text,
             "Cod. " + QString(25, 'L') + "  Liebherr" + QString(22, ' ') + "  Tel. ass. 333" + QString(12, ' ') +
                 QStringLiteral("  Valore: € 1234567,8912  gru a torre"));
    QByteArray record;
    // Rereading by the line's stored position recovers the full record, including fields that the
    // line does not carry.
    QVERIFY(Summary(TotalValue::design()).reread(Archives::equipmentPath(), outcome.lines.last(), &record));
    QCOMPARE(Record::decode(Layouts::equipment(), record.constData()).value(equipmentField("Marca")), "Liebherr");
}

void TestEquipmentValueCard::cardLayoutAndFill()
{
    Record item(Layouts::equipment());
    Fixtures::setField(item, u"Codice", "  GRU-01 ");
    Fixtures::setField(item, u"Euro", "0,00");
    Fixtures::setField(item, u"Descrizione", QStringLiteral("Gru a torre più alta"));
    Fixtures::setField(item, u"Note", "ultima riga");
    Fixtures::setField(item, u"Preavviso", "30");
    Fixtures::setField(item, u"Effettuata", QStringLiteral("Sì"));

    Report::Report report(EquipmentCard::layout());
    QCOMPARE(report.name(), "Scheda informativa");
    // The page is set to landscape on purpose, to check that fill puts the card back to portrait
    // A4 (210 × 297 mm).
    report.page().setOrientation(Report::Orientation::Landscape);
    EquipmentCard::fill(report, item, EquipmentCard::footer(QDate(2024, 6, 10), QTime(14, 5, 9)));
    QCOMPARE(report.page().orientation, Report::Orientation::Portrait);
    // The date passed to prepare does not reach the footer. The footer below carries the date and
    // time given to EquipmentCard::footer.
    report.prepare(QStringLiteral("10/12/2026"));
    const Report::PreparedReport &card = report.prepared();
    QCOMPARE(card.pages.size(), 1);
    QCOMPARE(card.pages.first().paper, QSizeF(210, 297));

    const auto placed = [&](const char *name) {
        const Report::DrawnObject *d = ReportProbe::drawnObject(card, QString::fromLatin1(name));
        if (!d)
            qFatal("%s not drawn", name);
        return d;
    };
    // Positions from the printable area's corner, 10 mm in from the paper's.
    QCOMPARE(placed("txtTitolo")->rect, QRectF(33.0, 13.0, 165.0, 9.0));
    QCOMPARE(placed("titCampo01")->rect, QRectF(13.0, 34.0, 52.0, 6.0));
    QCOMPARE(placed("txtCampo24")->rect, QRectF(70.0, 264.0, 128.0, 6.0));
    QCOMPARE(placed("txtCalce")->rect, QRectF(13.0, 279.0, 185.0, 6.0));
    QCOMPARE(placed("linSepara02")->rect.top(), 275.0);
    QVERIFY(!placed("imgLogo")->picture.isNull());
    QCOMPARE(placed("titCampo03")->memo.fill, QColor(0x00, 0x80, 0x80));
    QCOMPARE(placed("txtTitolo")->memo.fill, QColor(0xFF, 0x8C, 0x00));

    QCOMPARE(placed("txtTitolo")->lines, QStringList{"SCHEDA ATTREZZATURA"});
    QCOMPARE(placed("titCampo01")->lines, QStringList{"Codice attrezzatura:"});
    // The code prints trimmed of the blanks it was stored with.
    QCOMPARE(placed("txtCampo01")->lines, QStringList{"GRU-01"});
    QCOMPARE(placed("txtCampo03")->lines, QStringList{"0,00"});
    QCOMPARE(placed("titCampo09")->lines, QStringList{QStringLiteral("Modalità di utilizzo:")});
    QCOMPARE(placed("txtCampo05")->lines, QStringList{QStringLiteral("Gru a torre più alta")});
    QCOMPARE(placed("titCampo20")->lines, QStringList{"Note:"});
    QCOMPARE(placed("txtCampo20")->lines, QStringList{"ultima riga"});
    // Captions 21 and 24 print empty along with their values, and field 2 prints empty because it
    // was never set.
    for (const char *empty : {"titCampo21", "txtCampo21", "titCampo24", "txtCampo24", "txtCampo02"})
        QVERIFY2(placed(empty)->lines.isEmpty(), empty);
    QCOMPARE(placed("txtCalce")->lines, QStringList{"Stampa eseguita in data 10/06/2024 alle ore 14:05:09"});
    // Neither the notice days nor the flag are printed.
    for (const Report::DrawnObject &d : ReportProbe::drawnObjects(card))
        QVERIFY(!d.lines.contains("30") && !d.lines.contains(QStringLiteral("Sì")));
}

QTEST_MAIN(TestEquipmentValueCard)
#include "test_equipment_value_card.moc"

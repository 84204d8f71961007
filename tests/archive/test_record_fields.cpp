// The fields of a record: the offsets of each layout, the Windows-1252 text, blanks, the
// conversions on storing, readers kept inside their field, CR LF in multi-line texts, and the line
// breaks of a message.
#include "Fixtures.h"

#include "archive/Record.h"
#include "foundation/Text.h"

#include <QtTest>

namespace {

using Fixtures::layoutNamed;
using Fixtures::recordWith;

} // namespace

// Qt Test drives each check through its slot; each _data slot fills a table of rows, and the slot
// of the same name reads each row back with QFETCH and runs once per row.
class TestRecordFields : public QObject {
    Q_OBJECT

private slots:
    void layoutOffsets_data();
    void layoutOffsets();
    void cp1252_data();
    void cp1252();
    void trimBlanks_data();
    void trimBlanks();
    void messageLines_data();
    void messageLines();
    void storeConversions_data();
    void storeConversions();
    void readersStayInsideTheirField();
    void multiLineTextsKeepCrLf();
};

// Each row pairs a layout with its record size and the start offset of every field, in field
// order. The gap between two neighbours is a field's width: the journal's field 1 runs from 51 to
// 62, eleven bytes, and the equipment's field 0 from 0 to 31, one length byte plus 30 characters.
void TestRecordFields::layoutOffsets_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("offsets");
    QTest::newRow("journal") << "journal" << 12179
                             << QList<int>{0,    51,    62,    313,   564,   815,   1066,  1317,  1568, 4569,
                                           7570, 10571, 10622, 10673, 10924, 11175, 11426, 11677, 11928};
    QTest::newRow("equipment") << "equipment" << 3448
                               << QList<int>{0,    31,   82,   98,   149,  400,  451,  502,  553,  804,
                                             1055, 1066, 1117, 1168, 1199, 1210, 1214, 1265, 1386, 1437,
                                             1688, 1939, 1942, 2193, 2444, 2695, 2946, 3197};
    QTest::newRow("workers") << "workers" << 4043
                             << QList<int>{0,    51,   102,  119,  121,  132,  183,  186,  198,  249,  255,  306,  309,
                                           360,  611,  662,  713,  764,  815,  866,  917,  1168, 1219, 1247, 1298, 1349,
                                           1400, 1411, 1662, 1783, 2034, 2085, 2136, 2187, 2198, 2209, 2240, 2291, 2342,
                                           2393, 2404, 2415, 2419, 2435, 2486, 2537, 2788, 3039, 3290, 3541, 3792};
}

void TestRecordFields::layoutOffsets()
{
    QFETCH(QString, archive);
    QFETCH(int, size);
    QFETCH(QList<int>, offsets);
    const RecordLayout *layout = layoutNamed(archive);
    QVERIFY(layout);
    QCOMPARE(layout->recordSize(), size);
    // Comparing the counts first makes a layout with extra or missing fields fail here, not
    // somewhere inside the loop.
    QCOMPARE(layout->fieldCount(), offsets.size());
    for (int i = 0; i < offsets.size(); ++i)
        QCOMPARE(layout->offset(i), offsets.at(i));
}

// Each row pairs a text with its Windows-1252 bytes. A character with no code in that table
// becomes '?', and a character outside the BMP, though it is two UTF-16 units, becomes a single
// '?'.
void TestRecordFields::cp1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "Via Roma 1" << QByteArray("Via Roma 1");
    QTest::newRow("accents") << QStringLiteral("perché è già") << QByteArray("perch\xE9 \xE8 gi\xE0");
    QTest::newRow("euro and quotes") << QStringLiteral("€ “x” – …") << QByteArray("\x80 \x93x\x94 \x96 \x85");
    QTest::newRow("greek is ?") << QStringLiteral("αβ") << QByteArray("??");
    QTest::newRow("outside the BMP is one ?") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    // U+0081 and byte 0x81 map to each other in both directions, although the code page assigns no
    // character to 0x81.
    QTest::newRow("undefined 0x81 round-trips") << QString(QChar(0x81)) << QByteArray("\x81");
}

void TestRecordFields::cp1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Text::toCp1252(text), bytes);
    // The reverse is checked only where no '?' was produced, because '?' is also an ordinary
    // character and cannot give back the one it replaced.
    if (!bytes.contains('?'))
        QCOMPARE(Text::fromCp1252(bytes), text);
}

// Only the ends are trimmed. Blanks and control characters there are removed, inner blanks stay,
// and a text of blanks alone becomes empty. U+00A0 is not a control character, so it is kept.
void TestRecordFields::trimBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("blanks") << "  a b  "
                            << "a b";
    QTest::newRow("controls") << "\t\r\na\x01"
                              << "a";
    QTest::newRow("only blanks") << "   "
                                 << "";
    QTest::newRow("no-break space stays") << QStringLiteral("\u00A0a") << QStringLiteral("\u00A0a");
}

void TestRecordFields::trimBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(Text::trimBlanks(text), trimmed);
}

// Each row types a text into one field, then checks the bytes stored at that field's offset and
// the text read back. In these rows the equipment and workers fields trim the text and store a
// leading length byte, while the journal field keeps its blanks and ends the text with a zero.
void TestRecordFields::storeConversions_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored"); // the field's bytes up to its capacity + 1
    QTest::addColumn<QString>("loaded");
    QTest::newRow("journal keeps blanks") << "journal"
                                          << "Numero"
                                          << "  12 " << QByteArray("  12 \0", 6) << "  12 ";
    QTest::newRow("equipment trims") << "equipment"
                                     << "Codice"
                                     << "  A1 "
                                     << QByteArray("\x02"
                                                   "A1",
                                                   3)
                                     << "A1";
    QTest::newRow("workers trims") << "workers"
                                   << "Sesso"
                                   << " M " << QByteArray("\x01M", 2) << "M";
    // Sesso holds one character, so "MF" keeps only "M" and its length byte is 1.
    QTest::newRow("cut to capacity (string)") << "workers"
                                              << "Sesso"
                                              << "MF" << QByteArray("\x01M", 2) << "M";
    QTest::newRow("full char array has no zero") << "journal"
                                                 << "Data"
                                                 << "01/02/20255" << QByteArray("01/02/2025\0", 11) << "01/02/2025";
    // The ì is stored as one code-page byte, so the length byte counts two characters and the text
    // loads back unchanged.
    QTest::newRow("Si as stored") << "equipment"
                                  << "Effettuata" << QStringLiteral("Sì") << QByteArray("\x02S\xEC", 3)
                                  << QStringLiteral("Sì");
}

void TestRecordFields::storeConversions()
{
    QFETCH(QString, archive);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QFETCH(QString, loaded);
    const RecordLayout &layout = *layoutNamed(archive);
    const int i = Fixtures::fieldIndex(layout, field);
    const QByteArray bytes = recordWith(layout, i, typed);
    // Whatever the field, recordWith must return a whole record of the layout's fixed size.
    QCOMPARE(bytes.size(), layout.recordSize());
    // Only the first stored.size() bytes from the field's offset are compared, so any bytes after
    // them in the field are not checked.
    QCOMPARE(bytes.mid(layout.offset(i), stored.size()), stored);
    QCOMPARE(Record::decodeField(layout, bytes.constData(), i), loaded);
}

void TestRecordFields::readersStayInsideTheirField()
{
    // A length byte larger than the capacity reads capacity characters; a char array with no zero
    // ends at its field's end, never running into the next field.
    const RecordLayout &eq = Layouts::equipment();
    QByteArray bytes(eq.recordSize(), 'x');
    // A length byte of 200 is larger than the field; reading must stop after 30 characters and not
    // continue into the fields that follow.
    bytes[0] = char(200); // Codice has capacity 30
    QCOMPARE(Record::decodeField(eq, bytes.constData(), 0, true), QString(30, QLatin1Char('x')));

    const RecordLayout &j = Layouts::journal();
    QByteArray page(j.recordSize(), 'y');
    // Journal field 1 spans offsets 51 to 62. With every byte 'y' and no zero, exactly those 11
    // bytes are read.
    QCOMPARE(Record::decodeField(j, page.constData(), 1), QString(11, QLatin1Char('y')));
}

void TestRecordFields::multiLineTextsKeepCrLf()
{
    // The 3000 characters of a long text count each CR LF as two.
    QString typed;
    // The 1000 lines of "ab\n" make 3000 characters. toCrLf turns each line into four characters,
    // 4000 in all, and the stored text is cut to 3000 characters: 750 whole "ab\r\n" units, with
    // each CR LF counted as two.
    for (int i = 0; i < 1000; ++i)
        typed += QStringLiteral("ab\n");
    const RecordLayout &j = Layouts::journal();
    const int field = journalField("Annotazioni").index;
    const QByteArray bytes = recordWith(j, field, Text::toCrLf(typed));
    const QString stored = Record::decodeField(j, bytes.constData(), field);
    QCOMPARE(stored.size(), 3000);
    QVERIFY(stored.startsWith(QStringLiteral("ab\r\nab\r\n")));
    // fromCrLf turns each stored CR LF back into a single LF for editing.
    QCOMPARE(Text::fromCrLf(stored).left(6), QStringLiteral("ab\nab\n"));
}

// A message shows each of its line breaks as one: the LF CR pairs of some messages too.
void TestRecordFields::messageLines_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // "\n\r" is one break, just as "\r\n" is, so two such pairs give two LFs. A lone CR is also
    // one LF.
    QTest::newRow("LF CR LF CR") << QStringLiteral("a\n\r\n\rb") << QStringLiteral("a\n\nb");
    QTest::newRow("CR LF CR LF") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a\n\nb");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\nb");
    QTest::newRow("one line") << QStringLiteral("a b") << QStringLiteral("a b");
}

void TestRecordFields::messageLines()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(Text::messageLines(message), shown);
}

// QTEST_MAIN supplies main() for this test object. The .moc include brings in the meta-object code
// that moc generates for a Q_OBJECT class declared inside a .cpp file.
QTEST_MAIN(TestRecordFields)
#include "test_record_fields.moc"

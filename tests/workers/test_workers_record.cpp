// A worker's record before it is stored: dates as typed, Save's checks in their order and their
// messages, and the dates a new record proposes.
#include "support/Fixtures.h"

#include "archive/Record.h"
#include "foundation/Formats.h"
#include "workers/ContractSummary.h"
#include "workers/WorkerRecord.h"

#include <QtTest>

using Fields = Fixtures::Fields;
// Registers Fields so that it can be a QtTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Fields)

namespace {

// Editor texts of a record that passes Save, with some fields replaced.
Record editorTexts(const Fields &changes)
{
    // The record starts as the blank record dated 10 June 2024, and the three names that Save asks
    // for first are filled in. Together with the last row of saveChecks_data, this shows that the
    // result passes Save.
    Record r = WorkerRecord::rules().blankRecord(Record(Layouts::workers()), QDate(2024, 6, 10));
    Fixtures::setField(r, u"Cognome", "Rossi");
    Fixtures::setField(r, u"Nome", "Mario");
    Fixtures::setField(r, u"Codice", "Muratore");
    // Changes are set by field name in list order, so a later pair for the same field overwrites
    // an earlier one.
    for (const auto &[field, text] : changes)
        Fixtures::setField(r, field, text);
    return r;
}

} // namespace

// A plain QObject, because these cases call the record rules and Formats directly, with no screen.
class TestWorkersRecord : public QObject {
    Q_OBJECT

private slots:
    void readDate_data();
    void readDate();
    void saveChecks_data();
    void saveChecks();
    void saveDateMessagesCarryTheTypedText();
    void blankRecordIsDueTheDayItIsSaved();
};

// Accepted texts have one or two digits for the day and month and four for the year, with '/' only
// and blanks trimmed at both ends. The day must exist in that month and year, so '29/02/2024'
// reads and '29/02/2023' does not. Year 0, a two- or five-digit year, a three-digit day, a sign,
// an inner blank, trailing text and a non-ASCII digit are all refused.
void TestWorkersRecord::readDate_data()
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

// has_value must match the row date's validity. Only a date that was read is compared, since an
// empty optional holds nothing to compare.
void TestWorkersRecord::readDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const std::optional<QDate> read = Formats::readDate(text);
    QCOMPARE(read.has_value(), date.isValid());
    if (read)
        QCOMPARE(*read, date);
}

// Each row gives the field changes to the passing record, the focus the failure must carry
// (written as 'txt' plus the field name), the start of the message, and its kind as an int.
void TestWorkersRecord::saveChecks_data()
{
    QTest::addColumn<Fields>("changes");
    QTest::addColumn<QString>("focus"); // empty: Save passes; "-": the focus stays
    QTest::addColumn<QString>("begins");
    QTest::addColumn<int>("kind");
    // The kinds are stored as ints so that they fit a QtTest column. A passing row uses 0 and is
    // never compared.
    const int warning = SaveProblem::Warning;
    const int plain = SaveProblem::Plain;
    const QString missing = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");

    // Each row breaks every check from its own on, so that only the order picks the message.
    QTest::newRow("all blank: surname first") << Fields{{"Cognome", " "},   {"Nome", ""},     {"Codice", ""},
                                                        {"Decorrenza", ""}, {"Scadenza", ""}, {"Preavviso", ""}}
                                              << "txtCognome" << missing + "il cognome del lavoratore." << warning;
    // Taken together, the rows fix this order of checks: surname, first name, job, empty start,
    // empty expiry, start not a date, expiry not a date, expiry before start, and notice days.
    QTest::newRow("first name") << Fields{{"Nome", "\t"}, {"Codice", ""}, {"Decorrenza", ""}, {"Preavviso", ""}}
                                << "txtNome" << missing + "il nome del lavoratore." << warning;
    QTest::newRow("job") << Fields{{"Codice", ""}, {"Decorrenza", ""}, {"Preavviso", ""}} << "txtCodice"
                         << missing + "la mansione del lavoratore." << warning;
    QTest::newRow("start date empty before expiry not a date")
        << Fields{{"Decorrenza", "  "}, {"Scadenza", "xx"}, {"Preavviso", ""}} << "txtDecorrenza"
        << missing + "la data di decorrenza del contratto di assunzione." << warning;
    // Both dates are checked for emptiness before either is read as a date, so the nonexistent
    // start '31/02/2024' is not the one reported.
    QTest::newRow("expiry empty before start not a date")
        << Fields{{"Decorrenza", "31/02/2024"}, {"Scadenza", ""}, {"Preavviso", ""}} << "txtScadenza"
        << missing + "la data di scadenza del contratto di assunzione." << warning;
    // Both dates are filled and neither exists; the start is reported. Messages about a date are
    // 'plain' and quote the text as it was typed.
    QTest::newRow("start not a date before expiry")
        << Fields{{"Decorrenza", "31/02/2024"}, {"Scadenza", "32/01/2024"}, {"Preavviso", ""}} << "txtDecorrenza"
        << "Attenzione: la data di decorrenza del contratto 31/02/2024 non esiste." << plain;
    QTest::newRow("expiry not a date before the notice days")
        << Fields{{"Scadenza", "1.1.2025"}, {"Preavviso", ""}} << "txtScadenza"
        << "Attenzione: la data di scadenza del contratto 1.1.2025 non esiste." << plain;
    // '-' stands for a focus index below 0. The wrong order of dates names no field to focus.
    QTest::newRow("start after expiry before the notice days")
        << Fields{{"Decorrenza", "01/03/2024"}, {"Scadenza", "28/02/2024"}, {"Preavviso", ""}} << "-"
        << "Attenzione: la data di scadenza del contratto (28/02/2024) non può essere anteriore a quella di "
           "decorrenza (01/03/2024)."
        << plain;
    // A single blank counts as missing, just like an empty text.
    QTest::newRow("notice days") << Fields{{"Preavviso", " "}} << "txtPreavviso"
                                 << "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso."
                                 << warning;
    // Only an expiry strictly before the start fails, so equal dates pass.
    QTest::newRow("equal dates pass") << Fields{{"Decorrenza", "15/07/2024"}, {"Scadenza", "15/07/2024"}} << ""
                                      << "" << 0;
    // The dates are compared as dates, not as text. As strings, '9/7/2024' sorts after
    // '10/7/2024', yet it is the earlier day.
    QTest::newRow("one-digit dates, a day apart") << Fields{{"Decorrenza", "9/7/2024"}, {"Scadenza", "10/7/2024"}} << ""
                                                  << "" << 0;
    QTest::newRow("blank record with the three names") << Fields{} << ""
                                                       << "" << 0;
}

// A row holds when Save fails exactly when a focus is given. The message is checked by its opening
// only, because its second sentence is checked in full in saveDateMessagesCarryTheTypedText.
void TestWorkersRecord::saveChecks()
{
    QFETCH(Fields, changes);
    QFETCH(QString, focus);
    QFETCH(QString, begins);
    QFETCH(int, kind);
    const std::optional<SaveProblem> failure = WorkerRecord::rules().checkSave(editorTexts(changes));
    QCOMPARE(failure.has_value(), !focus.isEmpty());
    if (!failure)
        return;
    QVERIFY2(failure->message.startsWith(begins), qPrintable(failure->message));
    QCOMPARE(int(failure->kind), kind);
    // A focus index of 0 or more becomes 'txt' plus the layout's field name at that index;
    // anything below 0 becomes '-'.
    QCOMPARE(failure->focus.index >= 0 ? QStringLiteral("txt") + Layouts::workers().fieldName(failure->focus.index)
                                       : QStringLiteral("-"),
             focus);
}

void TestWorkersRecord::saveDateMessagesCarryTheTypedText()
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

    // Blanks are trimmed in the order message too: ' 2/3/2024' is quoted as '2/3/2024', with no
    // padding to two digits.
    f = WorkerRecord::rules().checkSave(editorTexts({{"Decorrenza", " 2/3/2024"}, {"Scadenza", "01/03/2024 "}}));
    QVERIFY(f);
    QCOMPARE(f->message,
             QStringLiteral("Attenzione: la data di scadenza del contratto (01/03/2024) non può essere "
                            "anteriore a quella di decorrenza (2/3/2024).\n\r\n\rPer poter salvare la "
                            "scheda è necessario indicare un intervallo di tempo valido."));
}

void TestWorkersRecord::blankRecordIsDueTheDayItIsSaved()
{
    // The dates that a new record proposes pass Save and list the worker the same day.
    const QDate today(2024, 2, 29);
    // The blank record proposes its dates from the day passed in, here a leap day.
    Record r = WorkerRecord::rules().blankRecord(Record(Layouts::workers()), today);
    Fixtures::setField(r, u"Cognome", "Rossi");
    Fixtures::setField(r, u"Nome", "Ada");
    Fixtures::setField(r, u"Codice", "Muratore");
    QVERIFY(!WorkerRecord::rules().checkSave(r));
    const QByteArray stored = r.encode();
    // pick reads the encoded bytes, as they would be stored. The worker must be picked on the day
    // itself and not on the day before.
    QVERIFY(ContractSummary::pick(stored.constData(), today));
    QVERIFY(!ContractSummary::pick(stored.constData(), today.addDays(-1)));
}

// Runs every slot of this class as one test executable.
QTEST_MAIN(TestWorkersRecord)
#include "test_workers_record.moc"

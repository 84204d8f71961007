// The rules of the checks: VAT numbers and the offices that issued them, fiscal codes, payment
// cards and IBANs, each with the outcome the user reads.
#include "CheckMessages.h"

#include "checks/Checks.h"

#include <QtTest>

using Checks::Outcome;
using namespace CheckMessages;

// Registers Outcome::Kind with Qt's meta-type system. QTest::addColumn needs this before the kind
// can be a column of the data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(Outcome::Kind)

namespace {

// Adds the four columns shared by the vatNumber, fiscalCode, paymentCard and iban tables. Each row
// then streams its values in this exact order: entry, kind, text, staysOpen.
void addOutcomeColumns()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Outcome::Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("staysOpen");
}

// Compares a checker's Outcome with the expected columns of the row QTest is running. QFETCH works
// inside this helper because it reads that current row, so the helper may only be called from a
// test function whose _data table used addOutcomeColumns. The text is compared first, so when both
// text and kind differ, the failure report shows the differing message.
void verifyOutcome(const Outcome &outcome)
{
    QFETCH(Outcome::Kind, kind);
    QFETCH(QString, text);
    QFETCH(bool, staysOpen);
    QCOMPARE(outcome.text, text);
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.staysOpen, staysOpen);
}

} // namespace

// Table-driven tests of the four checkers and of the VAT office lookup. Each pair of slots is a
// _data table and a test function that QTest runs once per row, with the row name as its tag.
class TestChecksRules : public QObject {
    Q_OBJECT

private slots:
    void vatNumber_data();
    void vatNumber();
    void vatOffices_data();
    void vatOffices();
    void fiscalCode_data();
    void fiscalCode();
    void paymentCard_data();
    void paymentCard();
    void iban_data();
    void iban();
};

void TestChecksRules::vatNumber_data()
{
    addOutcomeColumns();
    const auto I = Outcome::Information, W = Outcome::Warning;
    // Published VAT numbers of Italian companies; check digits verified by hand.
    QTest::newRow("Modena 036") << "00159560366" << I << vatValid("Modena") << false;
    QTest::newRow("Roma 2 100") << "00905811006" << I << vatValid("Roma 2") << false;
    QTest::newRow("Roma 2 100 b") << "01114601006" << I << vatValid("Roma 2") << false;
    QTest::newRow("Torino 001") << "00488410010" << I << vatValid("Torino") << false;
    QTest::newRow("Milano 1 015") << "00743110157" << I << vatValid("Milano 1") << false;
    QTest::newRow("Viterbo 056") << "07643520567" << I << vatValid("Viterbo") << false;
    // The office comes from the eighth to tenth digits. Here 0,5,8 give "058", which names Roma 1.
    // In 00159560366 the same digits give "036" for Modena, and in 12345671015 they give "101" for
    // Bologna 2.
    QTest::newRow("Roma 1 058") << "00000000588" << I << vatValid("Roma 1") << false;
    QTest::newRow("accented office 040") << "12345670405" << I << vatValid("Forlì") << false;
    QTest::newRow("Monza 096") << "12345670967" << I << vatValid("Monza (Milano 2)") << false;
    // Codes 101 and 120 both name Bologna 2, and 102 and 121 both name Napoli 2. The lookup
    // therefore maps more than one code to the same office.
    QTest::newRow("Bologna 2 by 101") << "12345671015" << I << vatValid("Bologna 2") << false;
    QTest::newRow("Bologna 2 by 120") << "12345671205" << I << vatValid("Bologna 2") << false;
    QTest::newRow("Napoli 2 by 102") << "12345671023" << I << vatValid("Napoli 2") << false;
    QTest::newRow("Napoli 2 by 121") << "12345671213" << I << vatValid("Napoli 2") << false;
    // A right check digit with an office code outside the table: no office name.
    QTest::newRow("office 000") << "12345670009" << I << vatValid(QString()) << false;
    // 12345671106 cuts out "110", which passes the check digit but names no office, so the valid
    // message carries an empty name.
    QTest::newRow("office 110") << "12345671106" << I << vatValid(QString()) << false;
    QTest::newRow("zero everywhere") << "00000000000" << I << vatValid(QString()) << false;

    // Wrong check digits, swapped digits and non-digit characters all give the same kVatWrong
    // warning. As with the valid rows, staysOpen is false here, unlike the length rows below.
    QTest::newRow("check digit off by one") << "00159560367" << W << kVatWrong << false;
    QTest::newRow("two digits swapped") << "00195560366" << W << kVatWrong << false;
    QTest::newRow("wrong check digit") << "02757330189" << W << kVatWrong << false;
    // A letter or blank inside an 11-character entry is judged by the check rather than the
    // length, so it reads as wrong, not as too short.
    QTest::newRow("letter inside") << "0015956036A" << W << kVatWrong << false;
    QTest::newRow("blank inside") << "00159 60366" << W << kVatWrong << false;
    QTest::newRow("lower-case letter") << "0015956o366" << W << kVatWrong << false;

    // Only a length other than 11 keeps the screen open. The entry is not trimmed, so one blank
    // before or after a valid number makes 12 characters and gives kVatLength.
    QTest::newRow("empty") << "" << W << kVatLength << true;
    QTest::newRow("ten digits") << "0015956036" << W << kVatLength << true;
    QTest::newRow("twelve digits") << "001595603660" << W << kVatLength << true;
    QTest::newRow("leading blank counts") << " 00159560366" << W << kVatLength << true;
    QTest::newRow("trailing blank counts") << "00159560366 " << W << kVatLength << true;
}

void TestChecksRules::vatNumber()
{
    QFETCH(QString, entry);
    // The entry goes to the checker exactly as written in the row, so any trimming or case
    // handling the rows expect must come from the checker itself.
    verifyOutcome(Checks::vatNumber(entry));
}

void TestChecksRules::vatOffices_data()
{
    // vatOffice is tested alone, given the three-character office code as it would be cut from a
    // VAT number.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("office");
    QTest::newRow("first") << "001"
                           << "Torino";
    QTest::newRow("Aosta") << "007"
                           << "Aosta";
    QTest::newRow("Genova 1") << "010"
                              << "Genova 1";
    QTest::newRow("Reggio Emilia") << "035"
                                   << "Reggio Emilia";
    QTest::newRow("Massa Carrara") << "045"
                                   << "Massa Carrara";
    QTest::newRow("Aquila") << "066"
                            << "Aquila";
    QTest::newRow("Reggio Calabria") << "080"
                                     << "Reggio Calabria";
    QTest::newRow("Oristano") << "095"
                              << "Oristano";
    QTest::newRow("Prato") << "097"
                           << "Prato (Firenze 2)";
    QTest::newRow("Brescia 2") << "098"
                               << "Brescia 2";
    QTest::newRow("Chiavari") << "099"
                              << "Chiavari (Genova 2)";
    // Codes 103, 119 and 122 lie between or beyond the pairs that do name offices (101–102 and
    // 120–121), and return an empty name.
    QTest::newRow("103 unknown") << "103"
                                 << "";
    QTest::newRow("119 unknown") << "119"
                                 << "";
    QTest::newRow("122 unknown") << "122"
                                 << "";
    // "58" and " 58" return nothing, although "058" names Roma 1. The code is matched as text,
    // with no zero padding and no trimming.
    QTest::newRow("compared as text") << "58"
                                      << "";
    QTest::newRow("compared as text, blank") << " 58"
                                             << "";
}

void TestChecksRules::vatOffices()
{
    QFETCH(QString, code);
    QFETCH(QString, office);
    QCOMPARE(Checks::vatOffice(code), office);
}

void TestChecksRules::fiscalCode_data()
{
    addOutcomeColumns();
    const auto I = Outcome::Information, W = Outcome::Warning;
    // Textbook codes (Mario Rossi, Matteo Moretti); check characters verified by hand.
    QTest::newRow("textbook") << "RSSMRA85T10A562S" << I << kCfValid << false;
    QTest::newRow("textbook 2") << "MRTMTT25D09F205Z" << I << kCfValid << false;
    QTest::newRow("textbook 3") << "VRDGPP13R10B293P" << I << kCfValid << false;
    // Case does not matter: lower-case and mixed-case forms of a valid code give the same kCfValid
    // outcome.
    QTest::newRow("lower case") << "rssmra85t10a562s" << I << kCfValid << false;
    QTest::newRow("mixed case") << "RssMra85T10a562S" << I << kCfValid << false;
    // Duplicate codes replace digits by letters (2 -> N) and get a new check letter.
    QTest::newRow("substituted digit") << "RSSMRA85T10A56NH" << I << kCfValid << false;
    // Keeping the check letter S of the unsubstituted code makes the code wrong. The check letter
    // is therefore computed over the substituted N, not over the digit it stands for.
    QTest::newRow("substituted digit, old letter") << "RSSMRA85T10A56NS" << W << kCfWrong << false;

    // Each of these keeps 16 characters, so each reaches the check and gives kCfWrong with
    // staysOpen false, rather than a length message.
    QTest::newRow("wrong check letter") << "RSSMRA85T10A562T" << W << kCfWrong << false;
    QTest::newRow("wrong check letter 2") << "BNCGVN80A01H501X" << W << kCfWrong << false;
    QTest::newRow("changed digit") << "RSSMRA85T10A563S" << W << kCfWrong << false;
    // A digit in the last place is rejected as wrong, even though every other character is still
    // in place.
    QTest::newRow("last is a digit") << "RSSMRA85T10A5620" << W << kCfWrong << false;
    QTest::newRow("blank inside") << "RSSMRA85 10A562S" << W << kCfWrong << false;
    QTest::newRow("hyphen inside") << "RSSMRA-5T10A562S" << W << kCfWrong << false;
    // Accented letters are not accepted, in upper or lower case. The UTF-16 literal keeps À as one
    // character, so the entry still has 16 characters and fails the check, not the length.
    QTest::newRow("accented letter") << u"RSSMRÀ85T10A562S"_qs << W << kCfWrong << false;
    QTest::newRow("accented lower letter") << u"rssmrà85t10a562s"_qs << W << kCfWrong << false;

    // Only a length other than 16 keeps the screen open. As with the VAT number, a trailing blank
    // is counted, giving 17.
    QTest::newRow("empty") << "" << W << kCfLength << true;
    QTest::newRow("fifteen") << "RSSMRA85T10A562" << W << kCfLength << true;
    QTest::newRow("seventeen") << "RSSMRA85T10A562SS" << W << kCfLength << true;
    QTest::newRow("trailing blank counts") << "RSSMRA85T10A562S " << W << kCfLength << true;
}

void TestChecksRules::fiscalCode()
{
    QFETCH(QString, entry);
    verifyOutcome(Checks::fiscalCode(entry));
}

void TestChecksRules::paymentCard_data()
{
    addOutcomeColumns();
    const auto I = Outcome::Information, W = Outcome::Warning;
    // The kind name the rows expect for numbers starting 30, 36 or 38.
    const QString diners = QStringLiteral("Diner's Club / Carte Blanche");
    // Test numbers published by the card networks and payment processors.
    for (const char *n : {"4111111111111111", "4012888888881881", "4222222222222"})
        QTest::newRow(n) << n << I << cardValid(n, "Visa") << false;
    for (const char *n : {"5555555555554444", "5105105105105100"})
        QTest::newRow(n) << n << I << cardValid(n, "MasterCard") << false;
    // MasterCard's 2-series, 2221 to 2720.
    for (const char *n : {"2223003122003222", "2221000000000009", "2720000000000005", "2720990000000007"})
        QTest::newRow(n) << n << I << cardValid(n, "MasterCard") << false;
    // Within the 3 family, the second digit picks the kind: 34 and 37 are American Express; 30, 36
    // and 38 Diner's Club; 31, 33 and 35 JCB. The 32 and 39 rows further down name no kind.
    for (const char *n : {"378282246310005", "371449635398431", "340000000000009"})
        QTest::newRow(n) << n << I << cardValid(n, "American Express") << false;
    for (const char *n : {"30569309025904", "38520000023237", "36227206271667"})
        QTest::newRow(n) << n << I << cardValid(n, diners) << false;
    for (const char *n : {"3530111333300000", "3566002020360505", "3100000000000003", "3300000000000001"})
        QTest::newRow(n) << n << I << cardValid(n, "JCB") << false;
    for (const char *n : {"6011111111111117", "6011000990139424"})
        QTest::newRow(n) << n << I << cardValid(n, "Discover") << false;

    // Length is not judged, only the digit sum. In a Luhn sum of 42, the 4 is doubled to 8 and the
    // 2 is added, giving 10, a multiple of 10, so even two digits pass.
    QTest::newRow("Visa of two digits") << "42" << I << cardValid("42", "Visa") << false;
    // Valid numbers of the 3 family with an unknown second character: valid, no kind.
    QTest::newRow("32 family") << "3200000000000002" << I << cardValidNoKind("3200000000000002") << false;
    QTest::newRow("39 family") << "3900000000000005" << I << cardValidNoKind("3900000000000005") << false;
    // The kind by two characters reads the text as typed: "3 " names no kind.
    QTest::newRow("blank after the 3") << "3 0569309025904" << I << cardValidNoKind("3 0569309025904") << false;
    // Blanks between groups are skipped by the check but kept in the message, which repeats the
    // grouped text.
    QTest::newRow("blanks in groups") << "4111 1111 1111 1111" << I << cardValid("4111 1111 1111 1111", "Visa")
                                      << false;
    QTest::newRow("Amex in groups") << "3782 822463 10005" << I << cardValid("3782 822463 10005", "American Express")
                                    << false;
    // Leading and trailing blanks are trimmed before the message is built, so the expected text
    // has none.
    QTest::newRow("entry trimmed in message")
        << "  4111111111111111 " << I << cardValid("4111111111111111", "Visa") << false;
    // Only the digits among the first 20 characters are checked; the message repeats it all.
    QTest::newRow("21st digit ignored") << "411111111111111111150" << I << cardValid("411111111111111111150", "Visa")
                                        << false;
    // This entry has 24 characters. The first 20 hold 4111111111111111 and a trailing blank, so
    // the four digits after them are ignored.
    QTest::newRow("digits after 20 characters ignored")
        << "4111 1111 1111 1111 1111" << I << cardValid("4111 1111 1111 1111 1111", "Visa") << false;
    QTest::newRow("20 digits valid") << "41111111111111111115" << I << cardValid("41111111111111111115", "Visa")
                                     << false;

    QTest::newRow("Visa changed digit") << "4111111111111112" << W << kCardWrong << false;
    QTest::newRow("MasterCard swapped digits") << "5555555555545444" << W << kCardWrong << false;
    QTest::newRow("Amex changed digit") << "378282246310006" << W << kCardWrong << false;
    // Changing the 20th digit from 5 to 6 breaks the sum, which shows the 20th character is still
    // inside the checked span.
    QTest::newRow("20th digit matters") << "41111111111111111116" << W << kCardWrong << false;
    // Starting with 2 outside MasterCard's range, or with 0, 1, 7, 8, 9: not a card.
    QTest::newRow("2220") << "2220000000000000" << W << kCardWrong << false;
    QTest::newRow("2721") << "2721000000000004" << W << kCardWrong << false;
    QTest::newRow("2 alone") << "2000000000000006" << W << kCardWrong << false;
    // An all-zero number gives a zero sum, yet it is wrong, so the leading digit is judged apart
    // from the sum.
    QTest::newRow("starts with 0") << "0000000000000000" << W << kCardWrong << false;
    QTest::newRow("starts with 1") << "1000000000000008" << W << kCardWrong << false;
    QTest::newRow("starts with 7") << "7000000000000005" << W << kCardWrong << false;
    QTest::newRow("starts with 8") << "8000000000000003" << W << kCardWrong << false;
    QTest::newRow("starts with 9") << "9000000000000001" << W << kCardWrong << false;
    // Text with no digit at all gives kCardWrong, not kCardEmpty. The empty message is kept for
    // entries left blank.
    QTest::newRow("no digits") << "abc" << W << kCardWrong << false;
    QTest::newRow("single 0") << "0" << W << kCardWrong << false;
    // Twenty hyphens fill the whole checked span, so the valid Visa number after them is never
    // seen.
    QTest::newRow("digits only after 20 characters")
        << "--------------------4111111111111111" << W << kCardWrong << false;

    // Only an entry with nothing left after trimming keeps the screen open. Tab, carriage return
    // and newline are trimmed like blanks.
    QTest::newRow("empty") << "" << W << kCardEmpty << true;
    QTest::newRow("blanks only") << "   " << W << kCardEmpty << true;
    QTest::newRow("control characters only") << "\t\r\n" << W << kCardEmpty << true;
}

void TestChecksRules::paymentCard()
{
    QFETCH(QString, entry);
    verifyOutcome(Checks::paymentCard(entry));
}

void TestChecksRules::iban_data()
{
    addOutcomeColumns();
    const auto I = Outcome::Information, W = Outcome::Warning;
    // The standard examples of the national IBAN registries.
    QTest::newRow("Italy") << "IT60X0542811101000000123456" << I << kIbanValid << false;
    // Lower case and blanks around the number are accepted, so neither case nor surrounding blanks
    // affect the outcome.
    QTest::newRow("Italy lower case") << "it60x0542811101000000123456" << I << kIbanValid << false;
    QTest::newRow("Italy, blanks around") << "  IT60X0542811101000000123456 " << I << kIbanValid << false;
    QTest::newRow("San Marino") << "SM86U0322509800000000270100" << I << kIbanValid << false;
    QTest::newRow("France") << "FR1420041010050500013M02606" << I << kIbanValid << false;
    QTest::newRow("Monaco") << "MC5811222000010123456789030" << I << kIbanValid << false;
    QTest::newRow("Greece") << "GR1601101250000000012300695" << I << kIbanValid << false;
    // Blanks inside count in the length but not in the check (Iceland, 26 characters).
    QTest::newRow("26 and a blank") << "IS1401592600 76545510730339" << I << kIbanValid << false;
    // The word "IBAN" is dropped before the check (Israel and Emirates, 23 characters).
    QTest::newRow("IBAN word") << "IBANIL620108000000099999999" << I << kIbanValid << false;
    QTest::newRow("iban word") << "ibanAE070331234567890123456" << I << kIbanValid << false;
    // Dropping the word does not excuse a wrong remainder: changing the last digit still gives
    // kIbanWrong.
    QTest::newRow("IBAN word, wrong") << "IBANIL620108000000099999998" << W << kIbanWrong << false;

    // Changing a digit, the two check digits or the letter after them breaks the check. Each gives
    // kIbanWrong with staysOpen false.
    QTest::newRow("Italy changed digit") << "IT60X0542811101000000123457" << W << kIbanWrong << false;
    QTest::newRow("Italy changed check") << "IT61X0542811101000000123456" << W << kIbanWrong << false;
    QTest::newRow("Italy changed CIN") << "IT60Y0542811101000000123456" << W << kIbanWrong << false;
    QTest::newRow("Italy wrong") << "IT02A0301503200000003517230" << W << kIbanWrong << false;
    // A hyphen or an accented letter leaves the length at 27, so these fail the check rather than
    // the length.
    QTest::newRow("hyphen") << "IT60X0542811101000000-23456" << W << kIbanWrong << false;
    QTest::newRow("accented letter") << u"IT60È0542811101000000123456"_qs << W << kIbanWrong << false;

    // Every row that passes has 27 characters after trimming. The 26- and 28-character rows and
    // the 33-character grouped form give kIbanLength and keep the screen open, so inner blanks
    // count toward the length even though the check skips them.
    QTest::newRow("empty") << "" << W << kIbanLength << true;
    QTest::newRow("groups of four") << "IT60 X054 2811 1010 0000 0123 456" << W << kIbanLength << true;
    QTest::newRow("26") << "IT60X054281110100000012345" << W << kIbanLength << true;
    QTest::newRow("28") << "IT60X05428111010000001234560" << W << kIbanLength << true;
}

void TestChecksRules::iban()
{
    QFETCH(QString, entry);
    verifyOutcome(Checks::iban(entry));
}

QTEST_MAIN(TestChecksRules)
#include "test_checks_rules.moc"

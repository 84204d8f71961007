// The title page of the journal: its report filled from the settings, and the settings file read,
// written and kept with the rest of its content.
#include "archive/RecordLayout.h"
#include "foundation/Formats.h"
#include "journal/TitlePage.h"
#include "report/Report.h"
#include "support/ReportProbe.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Report;

// Drives TitlePage directly, without a screen: filling the report, and loading and saving the
// Frontespizio Registro section of Cantilog.ini.
class TestTitlePageSettings : public QObject {
    Q_OBJECT

private slots:
    // Each test runs with today's date fixed to one day; cleanup sets a null QDate after it.
    void init() { Formats::setToday(QDate(2026, 3, 1)); }
    void cleanup() { Formats::setToday(QDate()); }

    void titlePageFill();
    void titlePageSettingsRoundTrip();
    void titlePageValuesStayOnTheirLine_data();
    void titlePageValuesStayOnTheirLine();
    void titlePageSettingsWrittenElsewhere();
    void titlePageSettingsMissing();
    void titlePageSettingsKeepOtherContent();
};

void TestTitlePageSettings::titlePageFill()
{
    // With nine empty values the labelled lines still draw their prefixes, while Numero draws
    // either nothing or a single empty line.
    const PreparedReport empty = TitlePage::prepared(QStringList(9));
    QCOMPARE(empty.name, QStringLiteral("Frontespizio Cantilog"));
    QCOMPARE(ReportProbe::drawnObject(empty, u"txtComune")->lines, QStringList{"Comune di "});
    QCOMPARE(ReportProbe::drawnObject(empty, u"txtProvincia")->lines, QStringList{"Provincia di "});
    QVERIFY(ReportProbe::drawnObject(empty, u"txtNumero")->lines.isEmpty() ||
            ReportProbe::drawnObject(empty, u"txtNumero")->lines == QStringList{""});
    // The leading and trailing blanks of "  Cascina " are trimmed, so the drawn line is "Comune di
    // Cascina" with a single space after the prefix.
    const PreparedReport p = TitlePage::prepared(
        {"  Cascina ", "Pisa", "7", "Comune", "Impresa", "Oggetto", "Contratto", "Ing. Bianchi", "Arch. Verdi"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtComune")->lines, QStringList{"Comune di Cascina"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtProvincia")->lines, QStringList{"Provincia di Pisa"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtNumero")->lines, QStringList{"7"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtEstremi")->lines, QStringList{"Contratto"});
    QCOMPARE(ReportProbe::drawnObject(p, u"txtResponsabile")->lines, QStringList{"Arch. Verdi"});
    // txtCampo24 holds fixed text with no field value, and it must fit on one drawn line.
    QCOMPARE(ReportProbe::drawnObject(p, u"txtCampo24")->lines.size(), 1); // the fixed statement fits its line
    QVERIFY(ReportProbe::drawnObject(p, u"txtCampo24")->lines[0].endsWith(QLatin1String("conservazione")));
    QVERIFY(ReportProbe::drawnObject(p, u"txtCampo24")
                ->lines[0]
                .contains(QLatin1String("art. 66 del D.P.R. n. 380 del 2001")));
    QVERIFY(ReportProbe::drawnObject(p, u"Memo1")->lines[0].endsWith(QLatin1String("del Cantilog")));
}

void TestTitlePageSettings::titlePageSettingsRoundTrip()
{
    TestFolder folder;
    // The values hold accented letters, guillemets, a backslash and an equals sign, to check that
    // each is written literally; the last value is empty.
    const QStringList values = {" Cascina ",
                                "Pisa",
                                "7/2026",
                                "Comune di Cascina è",
                                "Edilizia «Rossi» S.r.l.",
                                "Scuola \\ palestra",
                                "Rep. n. 12 = 2026",
                                "Ing. Bianchi",
                                ""};
    QVERIFY(TitlePage::save(values));
    const QByteArray bytes = folder.read(QStringLiteral("Cantilog.ini"));
    QVERIFY(bytes.startsWith("[Frontespizio Registro]"));
    // Only surrounding blanks are removed on save, so " Cascina " is stored as "Cascina"; keys are
    // written with no blank before "=".
    QVERIFY(bytes.contains("\nComune=Cascina\n") || bytes.contains("\nComune=Cascina\r\n"));
    QVERIFY(bytes.contains("Committente=Comune di Cascina \xE8"));
    QVERIFY(bytes.contains("Impresa=Edilizia \xABRossi\xBB S.r.l."));
    QVERIFY(bytes.contains("Oggetto=Scuola \\ palestra"));
    QVERIFY(bytes.contains("Estremi=Rep. n. 12 = 2026"));
    QVERIFY(!bytes.contains("Comune ="));
    QStringList expected = values;
    expected[0] = QStringLiteral("Cascina");
    // Load returns the saved values except the trimmed first one, so only that entry differs from
    // the input.
    QCOMPARE(TitlePage::load(), expected);
    // Saving what was read gives the same bytes.
    QVERIFY(TitlePage::save(TitlePage::load()));
    QCOMPARE(folder.read(QStringLiteral("Cantilog.ini")), bytes);
}

void TestTitlePageSettings::titlePageValuesStayOnTheirLine_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("lineBreak");
    const QList<QPair<const char *, QString>> breaks = {
        {"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}, {"NUL", QString(QChar(0))}};
    // One row for each pair of field and break kind: 9 fields × 4 breaks gives 36 rows; the field
    // index is the entry's offset in fields().
    for (const TitlePage::Field &f : TitlePage::fields())
        for (const auto &[name, text] : breaks)
            QTest::addRow("%s, %s", f.key, name) << int(&f - TitlePage::fields().data()) << text;
}

// A value pasted with line breaks is kept as one line of its section: the text after a break
// never becomes a section or a key of its own.
void TestTitlePageSettings::titlePageValuesStayOnTheirLine()
{
    QFETCH(int, field);
    QFETCH(QString, lineBreak);
    TestFolder folder;
    QStringList values;
    for (int i = 0; i < 9; ++i)
        values << QStringLiteral("Valore %1").arg(i);
    // The value holds three breaks, each followed by text shaped like a section header or a key.
    values[field] = QStringLiteral("prima") + lineBreak + QStringLiteral("[Altro]") + lineBreak +
        QStringLiteral("Comune=x") + lineBreak + QStringLiteral("fine");
    QVERIFY(TitlePage::save(values));
    const QByteArray bytes = folder.read(QStringLiteral("Cantilog.ini"));
    // The file holds exactly two '[': the real header and the pasted "[Altro]", which now sits
    // inside a value.
    QCOMPARE(bytes.count('['), 2); // the section's header and the pasted text
    QVERIFY(bytes.startsWith("[Frontespizio Registro]"));
    QCOMPARE(bytes.count('\r'), 0);
    QCOMPARE(bytes.count('\0'), 0);
    // After trimming, the header and nine keys make ten lines joined by nine LFs; a break that
    // leaked into the file would add more.
    QCOMPARE(bytes.trimmed().count('\n'), 9);
    // Each break character becomes one blank: CR LF has size 2 and gives two blanks, the others
    // give one.
    const QString blanks = QString(lineBreak.size(), u' ');
    values[field] = QStringLiteral("prima") + blanks + QStringLiteral("[Altro]") + blanks + QStringLiteral("Comune=x") +
        blanks + QStringLiteral("fine");
    QCOMPARE(TitlePage::load(), values);
}

void TestTitlePageSettings::titlePageSettingsWrittenElsewhere()
{
    TestFolder folder;
    // The file is written as another program might write it: CR LF line ends, single-byte accented
    // text, a key in lower case, an empty Impresa, and no Oggetto or Estremi.
    folder.write(QStringLiteral("Cantilog.ini"),
                 "[Frontespizio Registro]\r\nComune=Citt\xE0 di Castello\r\nProvincia=Perugia\r\n"
                 "Numero=3\r\ncommittente=Regione \x93Umbria\x94\r\nImpresa=\r\n"
                 "Direttore=Ing. Neri\r\nResponsabile=Arch. Gialli\r\n");
    const QStringList v = TitlePage::load();
    QCOMPARE(v.size(), 9);
    QCOMPARE(v[0], QStringLiteral("Città di Castello"));
    QCOMPARE(v[1], QStringLiteral("Perugia"));
    QCOMPARE(v[2], QStringLiteral("3"));
    QCOMPARE(v[3], QStringLiteral("Regione “Umbria”")); // keys compared without regard to case
    QCOMPARE(v[4], QString());
    QCOMPARE(v[5], QString()); // missing key
    QCOMPARE(v[7], QStringLiteral("Ing. Neri"));
    QCOMPARE(v[8], QStringLiteral("Arch. Gialli"));
    // The cli prints it the same way.
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "pdf", "title", folder.file("t.pdf")});
    QCOMPARE(r.status, 0);
    QVERIFY(Fixtures::countPdfPages(folder.read(QStringLiteral("t.pdf"))) == 1);
}

void TestTitlePageSettings::titlePageSettingsMissing()
{
    TestFolder folder;
    // Both a missing file and a file without the section give nine empty values.
    QCOMPARE(TitlePage::load(), QStringList(9));
    folder.write(QStringLiteral("Cantilog.ini"), "[Altro]\r\nComune=No\r\n");
    QCOMPARE(TitlePage::load(), QStringList(9));
}

void TestTitlePageSettings::titlePageSettingsKeepOtherContent()
{
    TestFolder folder;
    folder.write(QStringLiteral("Cantilog.ini"),
                 "; note\n[Altro]\nChiave=Valore\n[Frontespizio Registro]\nComune=Vecchio\n");
    // Only the first value is given; the comment line and the other section must survive, the old
    // Comune must be replaced, and the remaining keys are still written, empty.
    QVERIFY(TitlePage::save(QStringList{"Nuovo"}));
    const QByteArray bytes = folder.read(QStringLiteral("Cantilog.ini"));
    QVERIFY(bytes.contains("; note"));
    QVERIFY(bytes.contains("[Altro]\nChiave=Valore"));
    QVERIFY(bytes.contains("Comune=Nuovo"));
    QVERIFY(!bytes.contains("Vecchio"));
    QVERIFY(bytes.contains("Responsabile="));
    // A settings file that cannot be written reports it.
    QFile::remove(folder.file(QStringLiteral("Cantilog.ini")));
    // A folder under the file's name makes the write fail, and save then returns false.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cantilog.ini")));
    QVERIFY(!TitlePage::save(QStringList(9)));
}

QTEST_MAIN(TestTitlePageSettings)
#include "test_title_page_settings.moc"

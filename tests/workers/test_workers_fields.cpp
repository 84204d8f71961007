// The fields of the workers editor as the user types into them: key filters, rewrites on leaving,
// limits, Enter and Tab order, the province lists; the check, e-mail, attachments and help buttons.
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/ui/AllegaCartella.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/PictureButton.h"
#include "workers/ui/Istruttori.h"

#include "Fixtures.h"
#include "ScreenFixtures.h"
#include "WorkersScreensTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>

namespace {

using Fixtures::click;

// Sends one Return press and release to the given widget; the tests use it to press Enter on the
// last field.
void pressEnter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

} // namespace

// Each slot is one QtTest case, and each slot ending in _data fills a table that QtTest runs the
// slot of the same name over, once per row.
class TestWorkersFields : public WorkersScreensTest {
    Q_OBJECT

private slots:
    void keyFilters_data();
    void keyFilters();
    void leavingRewrites_data();
    void leavingRewrites();
    void limitsFromTheRecordLayout();
    void enterAndTabOrder();
    void provinceLists();
    void checkButtons_data();
    void checkButtons();
    void emailButton_data();
    void emailButton();
    void attachmentsOfTheWorker();
    void helpOfTheEditor();
};

// Each row gives a field name from the workers layout, the keys typed into it one by one, and the
// text its line edit must then show. For example, VAT '01a2.3-4 5' keeps only '012345'; the total
// '1250.5e' keeps the point and drops 'e'; the instalment '-12,50 ' loses the sign and the blank;
// the fiscal code 'rss mra' becomes 'RSSMRA' while typing; the surname keeps its blanks, and a
// date is left as typed.
void TestWorkersFields::keyFilters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("VAT digits only") << "Iva"
                                     << "01a2.3-4 5"
                                     << "012345";
    QTest::newRow("card digits only") << "Carta"
                                      << "4111 1111x"
                                      << "41111111";
    QTest::newRow("notice digits only") << "Preavviso"
                                        << "1a5"
                                        << "15";
    QTest::newRow("total digits and comma") << "Totale"
                                            << "1250.5e"
                                            << "1250.5";
    QTest::newRow("instalment digits and comma") << "Rata"
                                                 << "-12,50 "
                                                 << "12,50";
    QTest::newRow("fiscal code upper case, blanks gone at once") << "CodFisc"
                                                                 << "rss mra"
                                                                 << "RSSMRA";
    QTest::newRow("sex upper case") << "Sesso"
                                    << "f"
                                    << "F";
    QTest::newRow("IBAN upper case") << "Iban"
                                     << "it60x05"
                                     << "IT60X05";
    QTest::newRow("province of birth upper case") << "ProvNasc"
                                                  << "rm"
                                                  << "RM";
    QTest::newRow("province of residence upper case") << "ProvRes"
                                                      << " to"
                                                      << "TO";
    QTest::newRow("e-mail trimmed") << "Email"
                                    << " rossi@example.it "
                                    << "rossi@example.it";
    QTest::newRow("free text keeps everything") << "Cognome"
                                                << " de Luca "
                                                << " de Luca ";
    QTest::newRow("dates are typed") << "Decorrenza"
                                     << "1/7/2024"
                                     << "1/7/2024";
}

// The field name is turned into its layout index to find the control. lineOf gives a province
// combo's own line edit, so the text is read where the keys end up.
void TestWorkersFields::keyFilters()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    openEditor();
    QWidget *control = m_editor->browse->control(Fixtures::fieldIndex(Layouts::workers(), field));
    QLineEdit *line = lineOf(control);
    QVERIFY(line);
    // The line is cleared first so that the shown text comes from the typed keys alone. The keys
    // go to the control itself, so a combo box passes them on to its line edit the way it would in
    // use.
    line->clear();
    control->setFocus();
    QTest::keyClicks(control, typed);
    QCOMPARE(line->text(), shown);
}

// Each row gives a field, the text typed into the emptied field, and what the field must hold once
// the focus leaves it. An amount gets a comma and at least two decimals: '12' becomes '12,00',
// ',5' becomes '0,50' and '' becomes '0,00'. Points are dropped, so '1.250,5' becomes '1250,50'. A
// second comma is refused while typing, so '1,2,3' arrives as '1,23'. Four decimals stay, so
// '3,14159' rounds to '3,1416'. A blank notice becomes '0'.
void TestWorkersFields::leavingRewrites_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    QTest::newRow("whole amount") << "Totale"
                                  << "12"
                                  << "12,00";
    QTest::newRow("comma first") << "Rata"
                                 << ",5"
                                 << "0,50";
    QTest::newRow("second comma refused") << "Totale"
                                          << "1,2,3"
                                          << "1,23";
    QTest::newRow("thousands points") << "Rata"
                                      << "1.250,5"
                                      << "1250,50";
    QTest::newRow("empty amount") << "Rata"
                                  << ""
                                  << "0,00";
    QTest::newRow("four decimals kept") << "Totale"
                                        << "3,14159"
                                        << "3,1416";
    QTest::newRow("empty notice") << "Preavviso"
                                  << " "
                                  << "0";
    QTest::newRow("notice kept") << "Preavviso"
                                 << "30"
                                 << "30";
}

void TestWorkersFields::leavingRewrites()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, left);
    openEditor();
    auto *line = qobject_cast<QLineEdit *>(m_editor->browse->control(Fixtures::fieldIndex(Layouts::workers(), field)));
    // QTRY_COMPARE waits until the focus has really arrived, because typing before that would not
    // reach the line.
    line->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), line);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
    // The expected text is read only after the focus has moved on to the surname, which is the
    // leaving these rows are about.
    m_editor->txtCognome->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_editor->txtCognome);
    QCOMPARE(line->text(), left);
}

// Every field takes its record field's capacity, except the instalment's 15.
void TestWorkersFields::limitsFromTheRecordLayout()
{
    const RecordLayout &layout = Layouts::workers();
    // Controls 0 to 44 are the 45 layout fields in layout order. Combos are checked through their
    // line edits.
    for (int i = 0; i < 45; ++i) {
        QLineEdit *line = lineOf(m_editor->browse->control(i));
        QVERIFY2(line, layout.field(i).name);
        // The instalment is the single exception: its record field holds 50 characters, as the
        // last check confirms, but the user may type only 15.
        const int expected = layout.fieldName(i) == QLatin1String("Rata") ? 15 : layout.field(i).capacity;
        QCOMPARE(line->maxLength(), expected);
    }
    QCOMPARE(layout.field(workerField("Rata").index).capacity, 50);
}

// Enter and Tab walk the 45 fields in the record's order; from the last, Enter returns to the first.
void TestWorkersFields::enterAndTabOrder()
{
    openEditor();
    // The checks read QApplication::focusWidget, which needs the editor to be the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    const RecordLayout &layout = Layouts::workers();
    // Both keys start from the surname, which is control 0. The 44 presses must land on controls 1
    // to 44 in turn.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        m_editor->txtCognome->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_editor->txtCognome);
        for (int i = 1; i < 45; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), m_editor->browse->control(i));
        }
        // Control 44 is the instalment field, which the last line checks against the layout. Only
        // Enter is pressed there, and it wraps back to the surname.
        QCOMPARE(QApplication::focusWidget(), m_editor->txtRata);
        if (key == Qt::Key_Return) {
            pressEnter(m_editor->txtRata);
            QCOMPARE(QApplication::focusWidget(), m_editor->txtCognome);
        }
    }
    QCOMPARE(layout.fieldName(44), QStringLiteral("Rata"));
}

// Both province combos must hold 112 codes, from 'AG' first to 'VV' last, in QStringList::sort
// order. There must be no duplicate, since the set built from them still counts 112. The lists are
// checked before the editor is opened, so they must be filled when it is built.
void TestWorkersFields::provinceLists()
{
    for (QComboBox *box : {m_editor->txtProvNasc, m_editor->txtProvRes}) {
        QCOMPARE(box->count(), 112);
        QCOMPARE(box->itemText(0), QStringLiteral("AG"));
        QCOMPARE(box->itemText(111), QStringLiteral("VV"));
        QStringList codes;
        for (int i = 0; i < box->count(); ++i)
            codes << box->itemText(i);
        QStringList sorted = codes;
        sorted.sort();
        QCOMPARE(codes, sorted);
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 112);
    }
    // Any two characters are accepted, listed or not.
    openEditor();
    m_editor->txtProvNasc->setFocus();
    // 'zz' reaches the current record as 'ZZ' without the focus leaving the field. The upper-case
    // filter applies, and the value does not have to be one of the listed codes.
    QTest::keyClicks(m_editor->txtProvNasc, QStringLiteral("zz"));
    QCOMPARE(m_editor->browse->current().value(workerField("ProvNasc")), QStringLiteral("ZZ"));
}

// Each row gives the button, the field it reads, the text placed in that field, the class name of
// the check screen that must open, the line edit inside that screen, and the text that entry must
// show. For a text of digits such as ' 01234567890 ', the fiscal code button opens the VAT screen
// with the trimmed digits; an empty text still opens the fiscal code screen. The IBAN's trailing
// blank is also trimmed.
void TestWorkersFields::checkButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("entryText");
    QTest::newRow("fiscal code") << "btnCodFisc"
                                 << "txtCodFisc"
                                 << "RSSMRA80A01H501U"
                                 << "TfrmCodFisc"
                                 << "txtCodFisc"
                                 << "RSSMRA80A01H501U";
    QTest::newRow("fiscal code of digits") << "btnCodFisc"
                                           << "txtCodFisc"
                                           << " 01234567890 "
                                           << "TfrmPartitaIva"
                                           << "txtPartitaIva"
                                           << "01234567890";
    QTest::newRow("empty fiscal code") << "btnCodFisc"
                                       << "txtCodFisc"
                                       << ""
                                       << "TfrmCodFisc"
                                       << "txtCodFisc"
                                       << "";
    QTest::newRow("VAT number") << "btnIva"
                                << "txtIva"
                                << "07643520567"
                                << "TfrmPartitaIva"
                                << "txtPartitaIva"
                                << "07643520567";
    QTest::newRow("IBAN") << "btnIban"
                          << "txtIban"
                          << "IT60X0542811101000000123456 "
                          << "TfrmIban"
                          << "txtIban"
                          << "IT60X0542811101000000123456";
    QTest::newRow("card") << "btnCarta"
                          << "txtCarta"
                          << "4111111111111111"
                          << "TfrmCarta"
                          << "txtNumero"
                          << "4111111111111111";
}

// Each check screen opens modally through the seam with the field's text, and gives nothing back.
void TestWorkersFields::checkButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, screen);
    QFETCH(QString, entry);
    QFETCH(QString, entryText);
    openEditor();
    auto *line = m_editor->findChild<QLineEdit *>(field);
    line->setText(text);
    const Record before = m_editor->browse->current();
    QString seen;
    QString outcome;
    // The driver runs when the check screen opens modally. It records the entry text, presses the
    // screen's check button and keeps the message that the check produced.
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        QCOMPARE(dialog->parentWidget(), m_editor);
        // A missing entry is recorded as '(none)', so the comparison fails on a readable value
        // rather than on a null pointer.
        seen = dialog->findChild<QLineEdit *>(entry) ? dialog->findChild<QLineEdit *>(entry)->text() : "(none)";
        click(dialog->findChild<QPushButton *>(QStringLiteral("btnControlla")));
        outcome = m_dialogs->lastMessage();
    });
    click(m_editor->findChild<QAbstractButton *>(button));
    // Exactly one modal screen must open, and it must be of the expected class.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{screen});
    QCOMPARE(seen, entryText);
    QVERIFY(!outcome.isEmpty()); // the check screen judged the text it was given
    // The records are compared in encoded form, so a change to any byte of any field fails the
    // row.
    QCOMPARE(m_editor->browse->current().encode(), before.encode());
}

// The button must open a mailto: URL built from the field text. An empty field still opens a bare
// 'mailto:'.
void TestWorkersFields::emailButton_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    QTest::newRow("address") << "anna.grossi@example.it"
                             << "mailto:anna.grossi@example.it";
    QTest::newRow("empty") << ""
                           << "mailto:";
}

// The opened URL is recorded under 'open', and no message may be shown, even when the address is
// empty.
void TestWorkersFields::emailButton()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    openEditor();
    m_editor->txtEmail->setText(address);
    click(m_editor->btnEmail);
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")), QStringList{url});
    QVERIFY(m_dialogs->messages().isEmpty());
}

// The attachments screen must open in mode 'istruttori'. The description typed there and applied
// reaches the editor's current record as Desc02 without any Save.
void TestWorkersFields::attachmentsOfTheWorker()
{
    openEditor();
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->modeWord(), QStringLiteral("istruttori"));
        screen->txtDesc02->setText(QStringLiteral("Contratto"));
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    QCOMPARE(m_editor->browse->current().value(workerField("Desc02")), QStringLiteral("Contratto"));
}

// The help is opened twice, each time with its own queued driver, so a second opening must show
// the same text. The text is split on blank lines into eight paragraphs, and the checked sentences
// sit at indices 1, 5 and 7.
void TestWorkersFields::helpOfTheEditor()
{
    openEditor();
    for (int round = 0; round < 2; ++round) {
        m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
            auto *help = qobject_cast<TfrmGuida *>(dialog);
            QVERIFY(help);
            QCOMPARE(help->lblTitolo->text(), QStringLiteral("Applicazione Anagrafica Lavoratori."));
            const QStringList paragraphs = help->txtGuida->toPlainText().split(QStringLiteral("\n\n"));
            QCOMPARE(paragraphs.size(), 8);
            QVERIFY(paragraphs.at(1).contains(QStringLiteral("gli altri titoli posseduti")));
            QVERIFY(paragraphs.at(1).contains(QStringLiteral("Il campo \"Note\" può")));
            QVERIFY(paragraphs.at(5).contains(QStringLiteral("Il campo \"E-mail\" è affiancato")));
            QVERIFY(paragraphs.at(7).endsWith(QStringLiteral("stampata su carta.")));
        });
        click(m_editor->cmdGuida);
    }
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")).size(), 2);
}

// Builds the test executable's main, which creates the application object that the widgets need
// and runs every slot.
QTEST_MAIN(TestWorkersFields)
#include "test_workers_fields.moc"

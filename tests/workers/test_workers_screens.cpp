// The workers registry as the user drives it: the editor, its checks and buttons, the search
// (from the editor and from a journal page), the contract summary, the export and the card.
#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/ui/AllegaCartella.h"
#include "archive/ui/BrowseEdit.h"
#include "checks/ui/Carta.h"
#include "checks/ui/CodFisc.h"
#include "checks/ui/Iban.h"
#include "checks/ui/PartitaIva.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"
#include "foundation/ui/Guida.h"
#include "journal/ui/Giornale.h"
#include "shell/ui/Avvio.h"
#include "shell/ui/Screens.h"
#include "support/ReportProbe.h"
#include "workers/WorkerHelp.h"
#include "workers/WorkerRecord.h"
#include "workers/ui/AnteprimaIstruttore.h"
#include "workers/ui/DaRinnovare.h"
#include "workers/ui/ExpIstruttori.h"
#include "workers/ui/Istruttori.h"
#include "workers/ui/StampaIstruttore.h"
#include "workers/ui/TrovaIstruttori.h"
#include "workers/ui/WorkerCardScreen.h"

#include "Fixtures.h"
#include "ScreenFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFolder.h"
#include "foundation/ui/ClickLabel.h"
#include "foundation/ui/PictureButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

using Fields = Fixtures::Fields;

// The day that initTestCase fixes through Formats::setToday, in the form the editor writes. The
// dates of a blank record and the card's expiry and footer carry it.
const QString kToday = QStringLiteral("10/06/2024");
// Save's message after a new record has been appended.
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// Save's message after a loaded record has been overwritten in place.
const QString kOverwritten =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// The break that date messages put between their two sentences: LF CR LF CR.
const QString kBreak = QStringLiteral("\n\r\n\r");

// On a null button, QVERIFY fails and returns from this helper before mouseClick would be called.
void click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

using Fixtures::doubleClickRow;

// Sends one Return press to the widget; it is used to press Enter on the last field.
void pressEnter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

// The line edit a field's text is typed into (a combo edit's own line edit).
QLineEdit *lineOf(QWidget *control)
{
    // A combo gives its own line edit, which is null when the combo is not editable. Any other
    // widget that is not a QLineEdit gives null.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}

// Three workers are written in this order, at positions 1 to 3. With today at 10 June 2024, the
// first expires on 20 June with 10 notice days, the second on 20 June with 9, and the third
// expired on 1 January 2023 with 0. contractSummary relies on these numbers.
const QList<Fields> kWorkers = {
    {{"Cognome", "Rossi"},
     {"Nome", "Mario"},
     {"Codice", "Autista"},
     {"CodFisc", "RSSMRA80A01H501U"},
     {"Recapito", "333 1234567"},
     {"Decorrenza", "01/07/2023"},
     {"Scadenza", "20/06/2024"},
     {"Preavviso", "10"},
     {"Totale", "1500,00"},
     {"Rata", "500,00"},
     {"Acquisto", "Tempo determinato"}},
    {{"Cognome", "Bianchi"},
     {"Nome", "Luca"},
     {"Codice", "Muratore"},
     {"Familiari", "lun-ven 8-17"},
     {"Scadenza", "20/06/2024"},
     {"Preavviso", "9"},
     {"Note", "patente C"}},
    {{"Cognome", "Grossi"},
     {"Nome", "Anna"},
     {"Codice", "Geometra"},
     {"Scadenza", "01/01/2023"},
     {"Preavviso", "0"},
     {"Email", "anna.grossi@example.it"}},
};

// Reads the record at a position counted from 1, the same number the editor shows after a Save. A
// failed read gives an empty record, so the later comparisons fail on values rather than on an
// empty optional.
Record stored(qint64 position)
{
    std::optional<Record> r = Record::read(Archives::workersPath(), Layouts::workers(), position);
    return r ? *r : Record(Layouts::workers());
}

// Counts the records of the workers archive, opened with the layout's record size. It gives -1
// when the file cannot be opened or counted, so a test can tell a missing file from an empty one.
qint64 storedCount()
{
    ArchiveFile file(Archives::workersPath(), Layouts::workers().recordSize());
    qint64 n = -1;
    if (!file.open() || !file.count(&n))
        return -1;
    return n;
}

} // namespace

// The start screen, the editor and the journal are built once and shared by every test. Each test
// gets a new folder and new scripted dialogs, so only what is left in the widgets carries over
// from one test to the next.
class TestWorkersScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void registryDay();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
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
    void searchAndReload();
    void importIntoAJournalPage_data();
    void importIntoAJournalPage();
    void contractSummary();
    void previewAndPrintTheCard();
    void exportTheRegistry();
    void exportAnEmptyRegistry();
    void storedTextComesBackAsItWas();

private:
    // A QVERIFY here returns only from this helper: the failure is recorded, but the calling test
    // goes on.
    void writeWorkers(const QList<Fields> &workers)
    {
        QVERIFY(Fixtures::writeArchive(Archives::workersPath(), Layouts::workers(), workers));
    }
    void openEditor();

    // A temporary folder for each test. The workers archive and the export file are read from it.
    std::unique_ptr<TestFolder> m_folder;
    // Records the messages, confirmations, opened URLs and modal screens, and answers them from
    // the queues that a test fills before it clicks.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Raw pointers to the shared screens, deleted in cleanupTestCase.
    TfrmAvvio *m_start = nullptr;
    TfrmIstruttori *m_editor = nullptr;
    TfrmGiornale *m_journal = nullptr;
};

// Today is fixed before any screen is built, so every date the screens propose is 10 June 2024.
// Each screen is stored both in the program's global pointer and in its area, so the program's own
// lookups reach these instances.
void TestWorkersScreens::initTestCase()
{
    Formats::setToday(QDate(2024, 6, 10));
    frmAvvio = m_start = new TfrmAvvio;
    frmIstruttori = m_editor = new TfrmIstruttori;
    frmGiornale = m_journal = new TfrmGiornale;
    Areas::start.set(m_start);
    Areas::workers.set(m_editor);
}

// A new folder and new scripted dialogs for each test, so no file, queued answer or recorded
// message leaks into the next test.
void TestWorkersScreens::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestWorkersScreens::cleanup()
{
    // Every window is hidden first, so the next test has to open the editor again from the start
    // screen.
    QVERIFY(Fixtures::hideAllWindows());
    m_dialogs.reset();
    m_folder.reset();
}

void TestWorkersScreens::cleanupTestCase()
{
    // The screens are deleted in the reverse order of their creation, then the globals are cleared
    // so that nothing is left pointing at a deleted screen.
    for (QWidget *w :
         {static_cast<QWidget *>(m_journal), static_cast<QWidget *>(m_editor), static_cast<QWidget *>(m_start)}) {
        delete w;
    }
    frmAvvio = nullptr;
    frmIstruttori = nullptr;
    frmGiornale = nullptr;
}

// Opens the editor through the start screen's button, as a user would. The editor must then be
// shown and the start screen hidden.
void TestWorkersScreens::openEditor()
{
    m_start->showMaximized();
    click(m_start->btnAnagrafica);
    QVERIFY(m_editor->isVisible());
    QVERIFY(!m_start->isVisible());
}

// From the start screen: a blank record, Save's warnings with their focus, two workers stored,
// a wrong date order and a day that does not exist, browsing, an overwrite, and back.
void TestWorkersScreens::registryDay()
{
    m_start->showMaximized();
    // The test opens the editor here with appAnagrafica and comes back later with infAnagrafica;
    // openEditor uses btnAnagrafica.
    click(m_start->appAnagrafica);
    QVERIFY(m_editor->isVisible());
    QVERIFY(!m_start->isVisible());
    QCOMPARE(m_editor->windowTitle(), QStringLiteral(" Cantilog - Anagrafica Lavoratori"));
    QCOMPARE(m_editor->panInfo->text(), QStringLiteral("Pronto per salvare una nuova scheda..."));
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    // QTRY waits, because the focus reaches the surname only after events have been processed.
    QTRY_COMPARE(QApplication::focusWidget(), m_editor->txtCognome);
    // The editor starts on the blank record for today, compared byte for byte through encode.
    QCOMPARE(m_editor->browse->current().encode(),
             WorkerRecord::rules().blankRecord(Record(Layouts::workers()), Formats::today()).encode());

    // Save on the blank record must warn about the surname and store nothing; the count of 0 also
    // shows that the archive could be opened.
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del lavoratore."));
    QCOMPARE(QApplication::focusWidget(), m_editor->txtCognome);
    QCOMPARE(storedCount(), 0);

    QTest::keyClicks(m_editor->txtCognome, QStringLiteral("Verdi"));
    QTest::keyClicks(m_editor->txtNome, QStringLiteral("Giuseppe"));
    QTest::keyClicks(m_editor->txtCodice, QStringLiteral("Carpentiere"));
    // Typed in lower case; it must be stored in upper case, through the key filter alone.
    QTest::keyClicks(m_editor->txtCodFisc, QStringLiteral("vrdgpp70b02f205z"));
    // setCurrentText bypasses the keyboard, yet 'MI' must still reach the stored record.
    m_editor->txtProvRes->setCurrentText(QStringLiteral("MI"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    const Record first = stored(1);
    QCOMPARE(first.value(u"CodFisc"), QStringLiteral("VRDGPP70B02F205Z"));
    QCOMPARE(first.value(u"ProvRes"), QStringLiteral("MI"));
    // The fields left untouched keep the blank record's values: both dates are today, the notice
    // is '0' and the instalment is '0,00'.
    QCOMPARE(first.value(u"Decorrenza"), kToday);
    QCOMPARE(first.value(u"Scadenza"), kToday);
    QCOMPARE(first.value(u"Preavviso"), QStringLiteral("0"));
    QCOMPARE(first.value(u"Rata"), QStringLiteral("0,00"));

    // New must clear every field and the position, set the combo index to -1, and put the focus
    // back on the surname.
    click(m_editor->cmdNuovo);
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QVERIFY(m_editor->txtCognome->text().isEmpty());
    QVERIFY(m_editor->txtProvRes->currentText().isEmpty());
    QCOMPARE(m_editor->txtProvRes->currentIndex(), -1);
    QCOMPARE(QApplication::focusWidget(), m_editor->txtCognome);
    // setText runs no key filter, and only the three names are filled, so the dates keep the blank
    // record's values.
    m_editor->txtCognome->setText(QStringLiteral("Neri"));
    m_editor->txtNome->setText(QStringLiteral("Paola"));
    m_editor->txtCodice->setText(QStringLiteral("Geometra"));

    // A day the calendar does not have.
    m_editor->txtDecorrenza->setText(QStringLiteral("31/02/2024"));
    // The focus is elsewhere when Save runs. The failing start date must still take the focus.
    m_editor->txtCognome->setFocus();
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(),
             "Attenzione: la data di decorrenza del contratto 31/02/2024 non esiste." + kBreak +
                 "Per poter salvare la scheda è necessario indicare una data valida nel "
                 "formato gg/mm/aaaa.");
    QCOMPARE(QApplication::focusWidget(), m_editor->txtDecorrenza);

    // The contract ends before it starts: the focus stays where it was.
    m_editor->txtDecorrenza->setText(QStringLiteral("01/03/2024"));
    m_editor->txtScadenza->setText(QStringLiteral("28/02/2024"));
    m_editor->txtNome->setFocus();
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(),
             "Attenzione: la data di scadenza del contratto (28/02/2024) non può essere "
             "anteriore a quella di decorrenza (01/03/2024)." +
                 kBreak +
                 "Per poter salvare la scheda è necessario indicare un intervallo di tempo "
                 "valido.");
    QCOMPARE(QApplication::focusWidget(), m_editor->txtNome);
    // Neither failed Save may write anything, so the archive still holds one record.
    QCOMPARE(storedCount(), 1);

    // The same day in both is a valid contract.
    m_editor->txtScadenza->setText(QStringLiteral("01/03/2024"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));

    // First must load position 1, combo value included.
    click(m_editor->cmdPrimo);
    QCOMPARE(m_editor->txtCognome->text(), QStringLiteral("Verdi"));
    QCOMPARE(m_editor->txtProvRes->currentText(), QStringLiteral("MI"));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    // Changing a loaded record and saving overwrites it in place, so the count stays 2.
    m_editor->txtTelCel->setText(QStringLiteral("347 7654321"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    QCOMPARE(stored(1).value(u"TelCel"), QStringLiteral("347 7654321"));
    QCOMPARE(storedCount(), 2);
    click(m_editor->cmdAvanti);
    QCOMPARE(m_editor->txtCognome->text(), QStringLiteral("Neri"));

    // Leaving and coming back shows a blank record.
    click(m_editor->cmdEsci);
    QVERIFY(!m_editor->isVisible());
    QVERIFY(m_start->isVisible());
    // A label rather than a button, so it is clicked with QTest directly instead of through
    // click().
    QTest::mouseClick(m_start->infAnagrafica, Qt::LeftButton);
    QVERIFY(m_editor->isVisible());
    QVERIFY(m_editor->txtCognome->text().isEmpty());
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
}

void TestWorkersScreens::saveChecksInOrder_data()
{
    // Each row gives field texts set straight into the editor, the kind of the single message Save
    // must show, and the object name of the widget that must then hold the focus.
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("focus");
    // Holds the three names, so that only the dates and notice days decide those rows.
    const Fields complete = {{"Cognome", "Verdi"}, {"Nome", "Ugo"}, {"Codice", "Autista"}};
    QTest::newRow("no first name") << Fields{{"Cognome", "Verdi"}, {"Nome", " "}} << "warning"
                                   << "txtNome";
    QTest::newRow("no job") << Fields{{"Cognome", "Verdi"}, {"Nome", "Ugo"}} << "warning"
                            << "txtCodice";
    // The expiry 'x' shows that the empty start is reported before the expiry is read.
    QTest::newRow("no start") << (complete + Fields{{"Decorrenza", ""}, {"Scadenza", "x"}}) << "warning"
                              << "txtDecorrenza";
    // The empty expiry comes before the start 'x' is read as a date.
    QTest::newRow("no expiry before a wrong start")
        << (complete + Fields{{"Decorrenza", "x"}, {"Scadenza", ""}}) << "warning"
        << "txtScadenza";
    // '30/02/2025' does not exist. It gives a 'plain' message and puts the focus on the expiry.
    QTest::newRow("expiry not a day") << (complete + Fields{{"Scadenza", "30/02/2025"}}) << "plain"
                                      << "txtScadenza";
    QTest::newRow("no notice days") << (complete + Fields{{"Preavviso", ""}}) << "warning"
                                    << "txtPreavviso";
}

// Each check stops Save with its kind of message and focus, before any file is touched.
void TestWorkersScreens::saveChecksInOrder()
{
    QFETCH(Fields, fields);
    QFETCH(QString, kind);
    QFETCH(QString, focus);
    openEditor();
    // browse->control also takes a field name. lineOf reaches the line edits of the province
    // combos.
    for (const auto &[field, text] : fields)
        lineOf(m_editor->browse->control(field))->setText(text);
    m_editor->txtNote->setFocus(); // not left through the notice days, so an empty one stays empty
    click(m_editor->cmdSalva);
    // Save must stop at the first failing check and show exactly one message.
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->lastKind(), kind);
    QVERIFY(m_editor->focusWidget());
    QCOMPARE(m_editor->focusWidget()->objectName(), focus);
    // There must be either no archive file or an empty one.
    QVERIFY(!QFileInfo::exists(Archives::workersPath()) || storedCount() == 0);
    // No position is shown, because the record was never stored.
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
}

void TestWorkersScreens::keyFilters_data()
{
    // Each row gives the field, the keys typed, and the text shown afterwards. For example, VAT
    // '01a2.3-4 5' keeps '012345'; the instalment '-12,50 ' keeps '12,50'; the fiscal code 'rss
    // mra' becomes 'RSSMRA' while typing; the e-mail loses its blanks at both ends; the surname
    // and a date stay as typed.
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

void TestWorkersScreens::keyFilters()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    openEditor();
    QWidget *control = m_editor->browse->control(field);
    QLineEdit *line = lineOf(control);
    QVERIFY(line);
    // The line is cleared so that only the typed keys decide the text. The keys go to the control,
    // so a combo handles them as it would in use.
    line->clear();
    control->setFocus();
    QTest::keyClicks(control, typed);
    QCOMPARE(line->text(), shown);
}

void TestWorkersScreens::leavingRewrites_data()
{
    // Each row gives the field, the text typed, and the text after leaving. Amounts end up with a
    // comma and at least two decimals, so ',5' becomes '0,50'. Points are dropped, so '1.250,5'
    // becomes '1250,50'. A second comma is refused while typing, so '1,2,3' arrives as '1,23'.
    // '3,14159' rounds to four decimals, '3,1416'. A blank notice becomes '0'.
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

void TestWorkersScreens::leavingRewrites()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, left);
    openEditor();
    auto *line = qobject_cast<QLineEdit *>(m_editor->browse->control(field));
    // The focus must arrive before the selection is deleted and the text typed. It must then have
    // moved to the surname before the result is read, since the rewrite under test comes from
    // leaving the field.
    line->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), line);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
    m_editor->txtCognome->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_editor->txtCognome);
    QCOMPARE(line->text(), left);
}

// Every field takes its record field's capacity, except the instalment's 15.
void TestWorkersScreens::limitsFromTheRecordLayout()
{
    const RecordLayout &layout = Layouts::workers();
    // Controls 0 to 44 follow the layout's order. Combos are checked through their line edits.
    for (int i = 0; i < 45; ++i) {
        QLineEdit *line = lineOf(m_editor->browse->control(i));
        QVERIFY2(line, layout.field(i).name);
        // The instalment may take 15 typed characters although its record field holds 50.
        const int expected = layout.fieldName(i) == QLatin1String("Rata") ? 15 : layout.field(i).capacity;
        QCOMPARE(line->maxLength(), expected);
    }
    QCOMPARE(layout.field(layout.indexOf(u"Rata")).capacity, 50);
}

// Enter and Tab walk the 45 fields in the record's order; from the last, Enter returns to the first.
void TestWorkersScreens::enterAndTabOrder()
{
    openEditor();
    // The focus checks need the editor to be the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    const RecordLayout &layout = Layouts::workers();
    // From the surname, which is control 0, each of the 44 presses must land on the next control.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        m_editor->txtCognome->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_editor->txtCognome);
        for (int i = 1; i < 45; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), m_editor->browse->control(i));
        }
        // The last control is the instalment. Only Enter is pressed there, and it returns to the
        // surname.
        QCOMPARE(QApplication::focusWidget(), m_editor->txtRata);
        if (key == Qt::Key_Return) {
            pressEnter(m_editor->txtRata);
            QCOMPARE(QApplication::focusWidget(), m_editor->txtCognome);
        }
    }
    QCOMPARE(layout.fieldName(44), QStringLiteral("Rata"));
}

void TestWorkersScreens::provinceLists()
{
    // Each combo must hold 112 codes from 'AG' to 'VV', in sorted order and with no duplicate.
    // They are checked before the editor is opened.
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
    // 'zz' becomes 'ZZ' in the current record while typing, even though it is not a listed code.
    QTest::keyClicks(m_editor->txtProvNasc, QStringLiteral("zz"));
    QCOMPARE(m_editor->browse->current().value(u"ProvNasc"), QStringLiteral("ZZ"));
}

void TestWorkersScreens::checkButtons_data()
{
    // Each row gives the button, its field, the text in that field, the check screen's class name,
    // the entry inside that screen, and the text that entry must show. A fiscal code made of
    // digits opens the VAT screen with the blanks trimmed, and an empty one still opens the fiscal
    // code screen.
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
void TestWorkersScreens::checkButtons()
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
    // The driver records the screen's entry, or '(none)' if it is missing, presses its check
    // button and keeps the message that the check produced.
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        QCOMPARE(dialog->parentWidget(), m_editor);
        seen = dialog->findChild<QLineEdit *>(entry) ? dialog->findChild<QLineEdit *>(entry)->text() : "(none)";
        click(dialog->findChild<QPushButton *>(QStringLiteral("btnControlla")));
        outcome = m_dialogs->lastMessage();
    });
    click(m_editor->findChild<QAbstractButton *>(button));
    // Exactly one modal screen must open, and it must be of the expected class.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{screen});
    QCOMPARE(seen, entryText);
    QVERIFY(!outcome.isEmpty()); // the check screen judged the text it was given
    // The encoded record must be unchanged byte for byte.
    QCOMPARE(m_editor->browse->current().encode(), before.encode());
}

void TestWorkersScreens::emailButton_data()
{
    // An empty field still opens a bare 'mailto:'.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    QTest::newRow("address") << "anna.grossi@example.it"
                             << "mailto:anna.grossi@example.it";
    QTest::newRow("empty") << ""
                           << "mailto:";
}

void TestWorkersScreens::emailButton()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    openEditor();
    m_editor->txtEmail->setText(address);
    click(m_editor->btnEmail);
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")), QStringList{url});
    // Opening the mail URL must show no message, even when the address is empty.
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestWorkersScreens::attachmentsOfTheWorker()
{
    openEditor();
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        QVERIFY(screen);
        // The screen opens in mode 'istruttori'. Applying a description must set Desc02 in the
        // editor's current record without any Save.
        QCOMPARE(screen->modeWord(), QStringLiteral("istruttori"));
        screen->txtDesc02->setText(QStringLiteral("Contratto"));
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    QCOMPARE(m_editor->browse->current().value(u"Desc02"), QStringLiteral("Contratto"));
}

void TestWorkersScreens::helpOfTheEditor()
{
    openEditor();
    // The help is opened twice, with one queued driver for each opening. Both openings must show
    // the same title and the same eight paragraphs separated by blank lines.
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

// From the editor: the filters, the sorted lines, and the chosen worker loaded with its
// position; the next Save overwrites it.
void TestWorkersScreens::searchAndReload()
{
    // Writes the three workers at positions 1 to 3.
    writeWorkers(kWorkers);
    openEditor();
    QStringList lines;
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmTrovaIstruttori *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Trova lavoratori in archivio"));
        QCOMPARE(screen->modeWord(), QStringLiteral("istruttori"));
        // The screen has ten filters. Only the first is set here.
        QCOMPARE(screen->filters.size(), 10);
        // 'ross' matches two of the three workers: one surname only when case is ignored, the
        // other only inside the word.
        screen->filters.at(0)->setText(QStringLiteral("ross"));
        click(screen->btnCerca);
        lines = screen->panContainer->texts();
        QCOMPARE(screen->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
        doubleClickRow(screen->panContainer->lstRecords, 1); // Rossi, stored first
        QVERIFY(!screen->isVisible());
    });
    click(m_editor->cmdTrova);
    QCOMPARE(lines.size(), 2);
    // The lines are sorted by name, so the worker stored third comes first.
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Grossi Anna")));
    // The name is padded to 28 characters and the job to 24, with fixed labels between them. An
    // empty note still ends the line with 'Note: '.
    QCOMPARE(lines.at(1),
             QStringLiteral("Rossi Mario").leftJustified(28) + "  C.F. RSSMRA80A01H501U  Mans. " +
                 QStringLiteral("Autista").leftJustified(24) + "  Tel. 333 1234567     Note: ");
    // The chosen worker is loaded with its stored position, so the next Save overwrites position 1
    // and the count stays 3.
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_editor->txtCognome->text(), QStringLiteral("Rossi"));
    QCOMPARE(m_editor->txtTotale->text(), QStringLiteral("1500,00"));
    m_editor->txtNote->setText(QStringLiteral("rinnovato"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    QCOMPARE(stored(1).value(u"Note"), QStringLiteral("rinnovato"));
    QCOMPARE(storedCount(), 3);
}

void TestWorkersScreens::importIntoAJournalPage_data()
{
    // Each row gives the text already in the field and the text after the import. An entry with
    // trailing blanks loses them before ', ' and the job and name are added. A field holding only
    // a blank and a newline is replaced by the job and name.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("after an entry") << "Rossi  "
                                    << "Rossi, Muratore Bianchi Luca";
    QTest::newRow("into an empty field") << " \n"
                                         << "Muratore Bianchi Luca";
}

// The page editor's import button opens the search in mode "giornale"; the chosen worker's job
// and name are added to the workers-and-machines field, and nothing is saved.
void TestWorkersScreens::importIntoAJournalPage()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    writeWorkers(kWorkers);
    m_journal->txtOperai->setPlainText(before);
    // The archive is kept as hex before the import, to prove afterwards that not one byte changed.
    const QString workersArchive = Fixtures::readFile(Archives::workersPath()).toHex();
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmTrovaIstruttori *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->parentWidget(), m_journal);
        QCOMPARE(screen->modeWord(), QStringLiteral("giornale"));
        // The third filter, 'murat', must leave exactly one line, for the worker with the matching
        // job.
        screen->filters.at(2)->setText(QStringLiteral("murat"));
        click(screen->btnCerca);
        QCOMPARE(screen->panContainer->lstRecords->count(), 1);
        doubleClickRow(screen->panContainer->lstRecords, 0);
    });
    click(m_journal->impLavoratori);
    QCOMPARE(m_journal->txtOperai->toPlainText(), after);
    // The page's position stays empty, because the import does not save the page.
    QVERIFY(m_journal->lblPosizione->text().isEmpty());
    QCOMPARE(QString(Fixtures::readFile(Archives::workersPath()).toHex()), workersArchive);
}

// Today 10 June: expiry 20 June with 10 notice days is listed, with 9 it is not; one that
// expired long ago is; a chosen line loads its worker.
void TestWorkersScreens::contractSummary()
{
    writeWorkers(kWorkers);
    openEditor();
    QStringList lines;
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmDaRinnovare *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Riepilogo contratti in scadenza o scaduti"));
        lines = screen->panRiepilogo->texts();
        // Row 1 is the worker stored first; the lines are sorted by name, as in the search.
        doubleClickRow(screen->panRiepilogo->lstRecords, 1);
        QVERIFY(!screen->isVisible());
    });
    click(m_editor->cmdScaduti);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Grossi Anna")));
    // The name is padded to 30 characters, followed by the phone, expiry, total, instalment and
    // contract type at fixed widths.
    QCOMPARE(lines.at(1),
             QStringLiteral("Rossi Mario").leftJustified(30) + "  Tel. 333 1234567   Scad. 20/06/2024" +
                 "  Tot. € 1500,00     " + "  Rata: € 500,00      " + "  Tipo: Tempo determinato");
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_editor->txtAcquisto->text(), QStringLiteral("Tempo determinato"));

    // A worker saved from a blank record is due today.
    click(m_editor->cmdNuovo);
    m_editor->txtCognome->setText(QStringLiteral("Zeta"));
    m_editor->txtNome->setText(QStringLiteral("Ugo"));
    m_editor->txtCodice->setText(QStringLiteral("Manovale"));
    click(m_editor->cmdSalva);
    m_dialogs->modalDrivers.enqueue(
        [&](QDialog *dialog) { lines = qobject_cast<TfrmDaRinnovare *>(dialog)->panRiepilogo->texts(); });
    click(m_editor->cmdScaduti);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(2).startsWith(QStringLiteral("Zeta Ugo")));
    // The second driver picks no line, so the editor keeps the record just saved.
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("4"));
}

// The card shows the editor's fields as they stand, unsaved changes included; the preview and
// the printer get one page.
void TestWorkersScreens::previewAndPrintTheCard()
{
    openEditor();
    // The values are set without saving: a surname with blanks around it, and notice days of 45,
    // which must not appear on the card.
    m_editor->txtCognome->setText(QStringLiteral(" Rossi "));
    m_editor->txtNome->setText(QStringLiteral("Mario"));
    m_editor->txtComuneNasc->setText(QStringLiteral("Roma"));
    m_editor->txtPreavviso->setText(QStringLiteral("45"));
    QByteArray pdf;
    // The preview hook reads the PDF that the printer wrote, so its pages can be counted.
    m_dialogs->onPreview = [&](QPrinter *printer) { pdf = Fixtures::readFile(printer->outputFileName()); };
    QStringList name, birth, expiry, instalment, foot;
    bool noticeShown = false;
    // Shared by both drivers. It presses the screen's button, which must close the screen, then
    // keeps the lines drawn for the name, birth place, expiry, instalment and footer, and looks
    // for '45' in every drawn object.
    const auto read = [&](QDialog *dialog) {
        auto *screen = qobject_cast<WorkerCardScreen *>(dialog);
        QVERIFY(screen);
        click(screen->btnStampa);
        QVERIFY(!screen->isVisible());
        const Report::PreparedReport &card = screen->repDocumento.prepared();
        name = ReportProbe::drawnObject(card, u"txtIstruttore")->lines;
        birth = ReportProbe::drawnObject(card, u"txtComuneNasc")->lines;
        expiry = ReportProbe::drawnObject(card, u"txtScadenza")->lines;
        instalment = ReportProbe::drawnObject(card, u"txtRata")->lines;
        foot = ReportProbe::drawnObject(card, u"txtCalce")->lines;
        for (const Report::DrawnObject &object : ReportProbe::drawnObjects(card))
            noticeShown = noticeShown || object.lines.contains(QStringLiteral("45"));
    };
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral(" Anteprima di stampa"));
        QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("btnStampa"))->text(),
                 QStringLiteral("Mostra anteprima"));
        read(dialog);
    });
    click(m_editor->cmdAnteprima);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmAnteprimaIstruttore")});
    QCOMPARE(Fixtures::countPdfPages(pdf), 1);
    // The surname is trimmed and joined with the name. The birth place keeps a trailing blank. The
    // expiry and instalment come from the blank record.
    QCOMPARE(name, QStringList{QStringLiteral("Rossi Mario")});
    QCOMPARE(birth, QStringList{QStringLiteral("Roma ")});
    QCOMPARE(expiry, QStringList{kToday});
    QCOMPARE(instalment, QStringList{QStringLiteral("0,00")});
    QVERIFY(foot.value(0).startsWith("Stampa eseguita in data " + kToday + " alle ore "));
    QVERIFY(!noticeShown);

    // Print: the printer dialog first; cancelling prints nothing and still closes.
    m_editor->txtNome->setText(QStringLiteral("Maria"));
    // The recorded calls are cleared, so the 'modal' list holds only the print screen.
    m_dialogs->clear();
    m_dialogs->printAnswers.enqueue(true);
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral(" Stampa scheda"));
        read(dialog);
    });
    click(m_editor->cmdStampa);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmStampaIstruttore")});
    // One printer dialog is shown, and printing never goes through the preview hook.
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    // The first name changed after the preview shows up without any Save.
    QCOMPARE(name, QStringList{QStringLiteral("Rossi Maria")});
    QVERIFY(m_dialogs->texts(QStringLiteral("preview")).isEmpty());
}

// The grid of the archive, then "Personale_Interno.xls" written from it and opened on Yes;
// the contract data never reach the file.
void TestWorkersScreens::exportTheRegistry()
{
    writeWorkers(kWorkers);
    openEditor();
    QStringList firstRow;
    int rows = 0;
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmExpIstruttori *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Esporta archivio lavoratori in Microsoft Excel"));
        QCOMPARE(screen->panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
        // There is one grid row for each stored worker. The first three of the 26 cells hold the
        // position, the name (surname before first name) and the fiscal code.
        rows = screen->grid()->rowCount();
        for (int c = 0; c < screen->grid()->columnCount(); ++c)
            firstRow << screen->grid()->cell(0, c);
        // Queued from inside the driver, so that it serves the help screen that the export screen
        // opens.
        m_dialogs->modalDrivers.enqueue([&](QDialog *help) {
            QCOMPARE(qobject_cast<TfrmGuida *>(help)->lblTitolo->text(),
                     QStringLiteral("Esportazione archivio lavoratori in Microsoft Excel."));
            QCOMPARE(qobject_cast<TfrmGuida *>(help)->txtGuida->toPlainText().split(QStringLiteral("\n\n")).size(), 3);
        });
        click(screen->cmdGuida);
        // Two answers are queued. exportAnEmptyRegistry shows that a No at the second one leaves
        // the written file unopened.
        m_dialogs->confirmations << true << true;
        click(screen->cmdEsporta);
    });
    click(m_editor->cmdEsporta);
    QCOMPARE(rows, 3);
    QCOMPARE(firstRow.size(), 26);
    QCOMPARE(firstRow.mid(0, 3), (QStringList{"1", "Rossi Mario", "RSSMRA80A01H501U"}));
    const QString file = m_folder->file(QStringLiteral("Personale_Interno.xls"));
    const QByteArray bytes = Fixtures::readFile(file);
    QCOMPARE(bytes.count("\r\n"), 138);
    QVERIFY(bytes.contains("<x:Name>Personale Interno</x:Name>"));
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Rossi Mario</td>"));
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">patente C</td>"));
    // The contract type and total are in the archive, but they must not reach the file.
    QVERIFY(!bytes.contains("Tempo determinato"));
    QVERIFY(!bytes.contains("1500,00"));
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")).size(), 2);
    // The file is opened through its fully encoded file URL.
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")),
             QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)});
}

void TestWorkersScreens::exportAnEmptyRegistry()
{
    openEditor();
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmExpIstruttori *>(dialog);
        // With an empty archive the grid still shows ten rows. The file gets those ten rows with
        // 25 empty cells each, and the No answer opens nothing.
        QCOMPARE(screen->grid()->rowCount(), 10);
        m_dialogs->confirmations << true << false;
        click(screen->cmdEsporta);
    });
    click(m_editor->cmdEsporta);
    const QByteArray bytes = Fixtures::readFile(m_folder->file(QStringLiteral("Personale_Interno.xls")));
    QCOMPARE(bytes.count("<td style=\"text-align: left;\" sdnum=\"1040;0;@\"></td>"), 10 * 25);
    QVERIFY(m_dialogs->texts(QStringLiteral("open")).isEmpty());
}

// A record written by another copy of the program or a script: a 50-character instalment in a
// field the user may type 15 into, an amount in another form, a tab in a note. Shown whole, left
// as it is when the fields are only walked through, stored back byte for byte when unchanged; an
// edited field is stored with the store conversions, the others keep their bytes.
void TestWorkersScreens::storedTextComesBackAsItWas()
{
    // Exactly 50 characters, the stored capacity, well beyond the 15 the user may type.
    const QString rata = QStringLiteral("500,00 al mese per dodici mesi, saldo a fine lavori").left(50);
    Fields worker;
    // Copies the first worker without its two amounts, then adds them in forms the editor would
    // never write, plus a note holding a tab.
    for (const QPair<QString, QString> &field : kWorkers.first())
        if (field.first != QLatin1String("Rata") && field.first != QLatin1String("Totale"))
            worker.append(field);
    worker.append(QPair<QString, QString>(QStringLiteral("Rata"), rata));
    worker.append(QPair<QString, QString>(QStringLiteral("Totale"), QStringLiteral("6.000")));
    worker.append(QPair<QString, QString>(QStringLiteral("Note"), QStringLiteral("turno\tnotte")));
    writeWorkers({kWorkers.at(1), worker});
    // The whole archive file, both records, before any editing.
    const QByteArray before = m_folder->read(QStringLiteral("Dipendenti.pro"));

    openEditor();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    click(m_editor->cmdUltimo);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(m_editor->txtRata->text(), rata);
    // The focus enters and leaves both amount fields. The texts loaded from the file must stay as
    // they are, unlike the typed texts in leavingRewrites.
    for (QLineEdit *line : {m_editor->txtTotale, m_editor->txtRata, m_editor->txtCognome}) {
        line->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), line);
    }
    QCOMPARE(m_editor->txtRata->text(), rata);
    QCOMPARE(m_editor->txtTotale->text(), QStringLiteral("6.000"));
    // Save with nothing edited must write the file back identical byte for byte.
    click(m_editor->cmdSalva);
    QCOMPARE(m_folder->read(QStringLiteral("Dipendenti.pro")), before);

    // Typing over the selection replaces the first name.
    m_editor->txtNome->selectAll();
    QTest::keyClicks(m_editor->txtNome, QStringLiteral("Mario Luigi"));
    click(m_editor->cmdSalva);
    const QByteArray after = m_folder->read(QStringLiteral("Dipendenti.pro"));
    const RecordLayout &layout = Layouts::workers();
    const int size = layout.recordSize();
    // The first record's bytes must be untouched.
    QCOMPARE(after.left(size), before.left(size));
    QCOMPARE(stored(2).value(u"Nome"), QStringLiteral("Mario Luigi"));
    // Every field of record 2 except the first name must keep its stored bytes. Each field's slot
    // is its capacity plus one byte, found at the layout offset after one record's size.
    for (int i = 0; i < layout.fieldCount(); ++i) {
        if (layout.fieldName(i) == QLatin1String("Nome"))
            continue;
        const int at = size + layout.offset(i);
        const int slot = layout.field(i).capacity + 1;
        QVERIFY2(after.mid(at, slot) == before.mid(at, slot), layout.field(i).name);
    }
}

// Runs every slot of this class as one test executable.
QTEST_MAIN(TestWorkersScreens)
#include "test_workers_screens.moc"

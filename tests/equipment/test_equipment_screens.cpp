// A day with the inventory on its screens: items typed into the editor and stored, browsed,
// duplicated, found by supplier and reloaded, imported into a journal page, listed by their
// revision dates, totalled, exported and printed as cards.
#include "support/Fixtures.h"
#include "support/ReportProbe.h"
#include "support/ScreenFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/ui/AllegaCartella.h"
#include "archive/ui/AttachmentSlots.h"
#include "archive/ui/BrowseEdit.h"
#include "equipment/EquipmentSheet.h"
#include "equipment/ui/Attrezzature.h"
#include "equipment/ui/ExpAttrezzature.h"
#include "equipment/ui/Scadenze.h"
#include "equipment/ui/Scadute.h"
#include "equipment/ui/TrovaAttrezzature.h"
#include "equipment/ui/ValoreTotale.h"
#include "foundation/Formats.h"
#include "foundation/ui/Calendario.h"
#include "foundation/ui/ClickLabel.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/ScreenLink.h"
#include "journal/ui/Giornale.h"
#include "shell/ui/Avvio.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

using Fields = Fixtures::Fields;

// What the user types for one item; the other fields stay as New leaves them.
struct Item {
    // Text fields are typed key by key into the editor, so they pass through its key filters. The
    // amount uses the comma as its decimal mark, and the stored amount can differ from what is
    // typed here.
    const char *code, *make, *description, *amount, *supplier;
    // Never typed: the calendar driver in typeItem selects it, because the revision date field is
    // read-only.
    QDate revision;
    // Replaces the editor's default "0". The summaries use it as the number of days before the
    // revision date that an item starts being listed.
    const char *notice;
    // Set straight on the check box. The archive stores it as "Sì" or "No".
    bool done;
};

// "12,5" is stored as "12,50" when the amount field is left. Due 20/06/2024 with 10 days' notice,
// so it is listed from 10/06 and overdue from 21/06.
const Item kDrill{"TR-01", "Bosch GBH 5-40", "Trapano a percussione", "12,5", "Edil Forniture", {2024, 6, 20}, "10",
                  false};
// "1250" is stored as "1250,00". Due 01/06/2024 with 5 days' notice, so it is already listed on
// 27/05.
const Item kMixer{"BT-02", "Imer Syntesi", "Betoniera", "1250", "Noleggi Centro", {2024, 6, 1}, "5", false};
// ",125" becomes "0,125". Four decimals are allowed, so nothing is rounded. Marked done, so no
// summary lists it despite the past date.
const Item kLevel{"LV-03", "Leica Rugby", "Livella laser", ",125", "Edil Forniture", {2024, 1, 31}, "0", true};

using Fixtures::doubleClickRow;
using Fixtures::itemTexts;

// Reads the record at a 1-based position straight from the archive file, bypassing the editor. If
// the read fails, it returns a blank record of the same layout, so a missing record fails a value
// comparison instead of throwing from value().
Record stored(qint64 position)
{
    const std::optional<Record> r = Record::read(Archives::equipmentPath(), Layouts::equipment(), position);
    return r.value_or(Record(Layouts::equipment()));
}

// The start screen the editor goes back to.
class StartScreen : public QWidget {
public:
    // The object name and the registration in Areas::start let the editor's Exit find this widget
    // and show it. helpHintsAndExit checks that.
    StartScreen()
    {
        setObjectName(QStringLiteral("frmAvvio"));
        Areas::start.set(this);
    }
};

} // namespace

// Qt Test calls init before each slot and cleanup after it, so every test starts with a new
// folder, new dialogs, a new editor and a blank archive.
class TestEquipmentScreens : public QObject {
    Q_OBJECT

private slots:
    // Builds the fixtures in the order the editor needs them: folder, dialog script, start screen,
    // fixed date, then the editor itself.
    void init();
    // Tears down in reverse and clears the fixed date, so one test's state cannot reach the next.
    void cleanup();

    void opensOnABlankNewRecord();
    void enteringThreeItemsStoresThemAsTyped();
    void amountAndNoticeKeysAndLeaving_data();
    void amountAndNoticeKeysAndLeaving();
    void saveWithTheCaretInTheAmountStoresItAsShown_data();
    void saveWithTheCaretInTheAmountStoresItAsShown();
    void amountTypedOrPastedIsStoredAsMeant_data();
    void amountTypedOrPastedIsStoredAsMeant();
    void enterWalksTheFieldsAndTheDateOpensTheCalendar();
    void saveNamesTheFirstEmptyMandatoryField_data();
    void saveNamesTheFirstEmptyMandatoryField();
    void browsingAndReloadingTheRevisionBox();
    void duplicateKeepsTheFieldsAndDropsAttachments();
    void searchBySupplierReloadsIntoTheEditor();
    void journalPageImportsTheDescription_data();
    void journalPageImportsTheDescription();
    void summariesFollowTheDate_data();
    void summariesFollowTheDate();
    void summaryLineOpensItsRecord();
    void totalValueOfTheInventory();
    void totalValueTellsTheValuesItCouldNotRead();
    void exportWritesTheGridAndOffersToOpenIt();
    void exportAnswersAndFailures();
    void exportOfAnEmptyArchive();
    void cardPrintsTheControlsAsShown();
    void helpHintsAndExit();
    void startScreenColumnOpensTheEditor();

private:
    // Enters one item through the visible controls and ends by pressing Save. Whatever Save
    // reports stays in m_dialogs.
    void typeItem(const Item &item);
    // Stores kDrill, kMixer and kLevel at positions 1 to 3, then clears the dialog log.
    void enterItems();

    // Created before the editor, so the archive and any exported files land in a folder that this
    // test alone uses.
    std::unique_ptr<TestFolder> m_folder;
    // Holds the queues of scripted answers and the log of every message, confirmation, print and
    // modal dialog raised during the test.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<StartScreen> m_start;
    // Destroyed first in cleanup, while the start screen and dialog script it may call still
    // exist.
    std::unique_ptr<TfrmAttrezzature> m_editor;
};

// Fixes today as 10/06/2024 before the editor is built. The printed footer and the default summary
// dates depend on it.
void TestEquipmentScreens::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_start = std::make_unique<StartScreen>();
    Formats::setToday(QDate(2024, 6, 10));
    m_editor = std::make_unique<TfrmAttrezzature>();
    m_editor->show();
    // Focus checks through QApplication::focusWidget only hold while the editor is the active
    // window, so the test waits for that here.
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
}

void TestEquipmentScreens::cleanup()
{
    // The editor goes first, while its dialogs and the start screen are still alive.
    m_editor.reset();
    // Closes any top-level windows a failed test left open, such as a modal screen whose driver
    // stopped at a failed check.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    m_start.reset();
    m_dialogs.reset();
    m_folder.reset();
    // A null date clears the fixed day for whatever runs next.
    Formats::setToday(QDate());
}

// Types the item as a user does: Enter from field to field, the calendar for the revision date.
void TestEquipmentScreens::typeItem(const Item &item)
{
    TfrmAttrezzature &e = *m_editor;
    // New clears the editor and puts the caret in the code field. That focus check is the only
    // thing proving the form is ready.
    QTest::mouseClick(e.cmdNuovo, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), e.txtCodice);
    QTest::keyClicks(e.txtCodice, QLatin1String(item.code));
    // Return moves on to the type field, which is left untouched. A second Return reaches the
    // amount.
    QTest::keyClick(e.txtCodice, Qt::Key_Return);
    QTest::keyClick(e.txtTipologia, Qt::Key_Return);
    // Selecting first replaces the default "0,00". Typing after it would produce text such as
    // "0,0012,5".
    e.txtEuro->selectAll();
    QTest::keyClicks(e.txtEuro, QLatin1String(item.amount));
    // Leaving the amount field normalises it, for example "12,5" to "12,50", before Save runs.
    QTest::keyClick(e.txtEuro, Qt::Key_Return);
    QTest::keyClicks(e.txtMarca, QLatin1String(item.make));
    QTest::keyClick(e.txtMarca, Qt::Key_Return);
    QTest::keyClicks(e.txtDescrizione, QLatin1String(item.description));
    // Description to supplier is not an Enter step in this walk, so focus is set directly.
    e.txtDitta->setFocus();
    QTest::keyClicks(e.txtDitta, QLatin1String(item.supplier));
    // The calendar is modal and blocks until closed, so its driver is queued before the key that
    // opens it. The driver picks the item's date and presses import, which writes the date into
    // the field.
    m_dialogs->modalDrivers.enqueue([date = item.revision](QDialog *d) {
        auto *calendar = qobject_cast<TfrmCalendario *>(d);
        QVERIFY(calendar);
        calendar->calAppuntamenti->setSelectedDate(date);
        QTest::mouseClick(calendar->btnImporta, Qt::LeftButton);
    });
    e.txtDataSca->setFocus();
    // The date field is read-only, so a key press is the only way the user can reach the calendar.
    QTest::keyClick(e.txtDataSca, Qt::Key_Space);
    // Replaces the default "0" rather than appending to it.
    e.txtPreavviso->selectAll();
    QTest::keyClicks(e.txtPreavviso, QLatin1String(item.notice));
    e.chkEffettuata->setChecked(item.done);
    // With no position shown, Save appends a new record. lblPosizione then shows its 1-based
    // position.
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
}

void TestEquipmentScreens::enterItems()
{
    for (const Item &item : {kDrill, kMixer, kLevel})
        typeItem(item);
    // Three saves from a blank archive must leave the last one at position 3. Anything else means
    // a save failed or overwrote a record.
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("3"));
    // Drops the three "inserted" messages, so later checks on messages() or lastKind() see only
    // the test's own actions.
    m_dialogs->clear();
}

void TestEquipmentScreens::opensOnABlankNewRecord()
{
    TfrmAttrezzature &e = *m_editor;
    // The leading space is part of the title as the editor sets it.
    QCOMPARE(e.windowTitle(), QStringLiteral(" Cantilog - Inventario Attrezzature"));
    QCOMPARE(e.txtEuro->text(), QStringLiteral("0,00"));
    QCOMPARE(e.txtPreavviso->text(), QStringLiteral("0"));
    QVERIFY(!e.chkEffettuata->isChecked());
    QVERIFY(e.lblPosizione->text().isEmpty());
    QVERIFY(e.txtDataSca->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), e.txtCodice);
    QCOMPARE(e.panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // Limits from the record's capacities, in screen order.
    const QList<QLineEdit *> lines{e.txtCodice,    e.txtTipologia,     e.txtEuro,       e.txtMarca,    e.txtDescrizione,
                                   e.txtMatricola, e.txtAlimentazione, e.txtDimensioni, e.txtUtilizzo, e.txtDocumento,
                                   e.txtDataAcq,   e.txtGaranzia,      e.txtPersona,    e.txtTelAss,   e.txtDataSca,
                                   e.txtPreavviso, e.txtDitta,         e.txtTitolare,   e.txtRecapito, e.txtPagamento,
                                   e.txtNote};
    QList<int> limits;
    for (const QLineEdit *l : lines)
        limits.append(l->maxLength());
    QCOMPARE(limits,
             (QList<int>{30, 50, 15, 50, 250, 50, 50, 50, 250, 250, 10, 50, 50, 30, 10, 3, 50, 120, 50, 250, 250}));
    // The tab order is the screen order, the check box after the notice days.
    e.txtPreavviso->setFocus();
    // Checks that the check box sits between the notice days and the supplier in the tab chain,
    // even though it sits elsewhere on screen.
    QTest::keyClick(e.txtPreavviso, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e.chkEffettuata);
    QTest::keyClick(e.chkEffettuata, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e.txtDitta);
    // Shown again after leaving, it starts blank again.
    e.txtCodice->setText(QStringLiteral("X"));
    e.lblPosizione->setText(QStringLiteral("4"));
    e.hide();
    e.show();
    QVERIFY(e.txtCodice->text().isEmpty());
    QVERIFY(e.lblPosizione->text().isEmpty());
}

void TestEquipmentScreens::enteringThreeItemsStoresThemAsTyped()
{
    typeItem(kDrill);
    // Only one message after the first save: the "inserted" notice. No warning, since all
    // mandatory fields were filled.
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("La scheda corrente è stata inserita in archivio.")});
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    typeItem(kMixer);
    typeItem(kLevel);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("3"));

    // Stored amounts after leaving the field. ",125" gains a leading zero but keeps all three
    // decimals.
    const QList<QPair<const Item *, QString>> expected{{&kDrill, "12,50"}, {&kMixer, "1250,00"}, {&kLevel, "0,125"}};
    for (qint64 p = 1; p <= 3; ++p) {
        const Item &item = *expected.at(p - 1).first;
        const Record r = stored(p);
        QCOMPARE(r.value(equipmentField("Codice")), QLatin1String(item.code));
        // Each value is read back from the archive file, not from the screen, so this checks what
        // Save actually wrote.
        QCOMPARE(r.value(equipmentField("Euro")), expected.at(p - 1).second); // normalised when the field was left
        QCOMPARE(r.value(equipmentField("Descrizione")), QLatin1String(item.description));
        QCOMPARE(r.value(equipmentField("DataSca")), Formats::dateText(item.revision));
        QCOMPARE(r.value(equipmentField("Preavviso")), QLatin1String(item.notice));
        QCOMPARE(r.value(equipmentField("Effettuata")), item.done ? QStringLiteral("Sì") : QStringLiteral("No"));
    }
    // Three appends give a file of exactly three times 3448 bytes. The later overwrite tests
    // compare against the same size.
    QCOMPARE(QFileInfo(Archives::equipmentPath()).size(), 3 * 3448);
}

void TestEquipmentScreens::amountAndNoticeKeysAndLeaving_data()
{
    // The amount and notice fields share one test body. The data names the field by its object
    // name.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // Text right after typing, once the key filter has dropped refused characters.
    QTest::addColumn<QString>("shown");
    // Text after Tab takes focus away and the field normalises itself.
    QTest::addColumn<QString>("left");
    // Letters, the point, the minus and the space are all dropped as keys, leaving "12,5". Leaving
    // the field pads it to two decimals.
    QTest::newRow("amount: letters, point, minus, blank refused") << "txtEuro"
                                                                  << "1a2,.- 5"
                                                                  << "12,5"
                                                                  << "12,50";
    QTest::newRow("amount: leading zeros") << "txtEuro"
                                           << "0012"
                                           << "0012"
                                           << "12,00";
    // Typing accepts more than four decimals. Leaving rounds them, so 12,34567 becomes 12,3457.
    QTest::newRow("amount: four decimals at most") << "txtEuro"
                                                   << "12,34567"
                                                   << "12,34567"
                                                   << "12,3457";
    // The second comma is refused as a key, so "1,2,3" arrives as "1,23" and already has two
    // decimals.
    QTest::newRow("amount: a second comma never reaches the field") << "txtEuro"
                                                                    << "1,2,3"
                                                                    << "1,23"
                                                                    << "1,23";
    // A comma alone and an empty field both read as zero when left.
    QTest::newRow("amount: comma alone") << "txtEuro"
                                         << ","
                                         << ","
                                         << "0,00";
    QTest::newRow("amount: left empty") << "txtEuro"
                                        << ""
                                        << ""
                                        << "0,00";
    // The notice field keeps digits only, so "1a,5" becomes "15". Left empty, it falls back to
    // "0".
    QTest::newRow("notice: digits only") << "txtPreavviso"
                                         << "1a,5"
                                         << "15"
                                         << "15";
    QTest::newRow("notice: left empty") << "txtPreavviso"
                                        << ""
                                        << ""
                                        << "0";
}

void TestEquipmentScreens::amountAndNoticeKeysAndLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    // findChild by object name, so the data rows must use the editor's exact field names.
    auto *edit = m_editor->findChild<QLineEdit *>(field);
    edit->setFocus();
    edit->selectAll();
    // Clears the default "0,00" or "0" through a key press, so the empty row really starts from
    // nothing.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    QTest::keyClick(edit, Qt::Key_Tab);
    // Tab must move focus out of the field. The leave handling runs only if it does.
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), left);
}

void TestEquipmentScreens::saveWithTheCaretInTheAmountStoresItAsShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Here Save is clicked while the amount still holds the raw text. The shown and stored value
    // must be the normalised one, as if the field had been left first.
    QTest::newRow("one decimal") << "7,5"
                                 << "7,50";
    // The trailing comma is refused as it is typed, so the field holds "12,5" before Save pads it.
    QTest::newRow("trailing comma") << "12,5,"
                                    << "12,50";
    // Points before a comma are taken as thousands separators and removed.
    QTest::newRow("thousands points") << "1.250,50"
                                      << "1250,50";
}

void TestEquipmentScreens::saveWithTheCaretInTheAmountStoresItAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TfrmAttrezzature &e = *m_editor;
    typeItem(kDrill);
    e.txtEuro->setFocus();
    e.txtEuro->selectAll();
    QTest::keyClicks(e.txtEuro, typed);
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(e.txtEuro->text(), shown);
    QCOMPARE(stored(1).value(equipmentField("Euro")), shown);
}

void TestEquipmentScreens::amountTypedOrPastedIsStoredAsMeant_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    // Each rule is checked twice, once key by key and once as one paste, since a paste skips the
    // per-key filter.
    const struct {
        const char *name, *text, *left;
    } rows[] = {
        {"points before the comma separate thousands", "1.250,50", "1250,50"},
        {"a lone point is the decimal comma", "45000.50", "45000,50"},
        {"several points separate thousands", "1.250.000", "1250000,00"},
        {"a second comma is refused", "12,5,", "12,50"},
        {"a point after the comma is refused", "1,5.25", "1,525"},
        {"a comma after a decimal point is refused", "45000.50,", "45000,50"},
        {"a second decimal point is refused", "2.5.1", "2,51"},
    };
    // Row names carry the "typed" or "pasted" prefix, which keeps the 14 generated rows unique.
    for (const auto &row : rows)
        for (const bool pasted : {false, true})
            QTest::addRow("%s, %s", pasted ? "pasted" : "typed", row.name) << pasted << row.text << row.left;
}

void TestEquipmentScreens::amountTypedOrPastedIsStoredAsMeant()
{
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, left);
    TfrmAttrezzature &e = *m_editor;
    // Stores kDrill first, so the Save below overwrites record 1 and stored(1) reads the new
    // amount.
    typeItem(kDrill);
    e.txtEuro->setFocus();
    e.txtEuro->selectAll();
    if (pasted) {
        // Ctrl+V pastes from the system clipboard, so the text goes there first. This replaces
        // whatever the clipboard held.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(e.txtEuro, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(e.txtEuro, text);
    }
    // Normalisation must happen on leaving, before Save, because the screen text is compared
    // first.
    QTest::keyClick(e.txtEuro, Qt::Key_Tab);
    QCOMPARE(e.txtEuro->text(), left);
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(stored(1).value(equipmentField("Euro")), left);
}

void TestEquipmentScreens::enterWalksTheFieldsAndTheDateOpensTheCalendar()
{
    TfrmAttrezzature &e = *m_editor;
    // After New, focus is on the code field. Each Return must land on the next field in this list.
    const QList<QLineEdit *> order{e.txtCodice,    e.txtTipologia,     e.txtEuro,       e.txtMarca,    e.txtDescrizione,
                                   e.txtMatricola, e.txtAlimentazione, e.txtDimensioni, e.txtUtilizzo, e.txtDocumento,
                                   e.txtDataAcq,   e.txtGaranzia,      e.txtPersona,    e.txtTelAss,   e.txtDataSca};
    for (QLineEdit *field : order) {
        QCOMPARE(QApplication::focusWidget(), field);
        // Return in the date field opens the calendar instead of moving on, so the walk stops
        // there.
        if (field != e.txtDataSca)
            QTest::keyClick(field, Qt::Key_Return);
    }
    // Enter in the revision date opens the calendar on that field; "Annulla" changes nothing.
    m_dialogs->modalDrivers.enqueue([](QDialog *d) {
        auto *calendar = qobject_cast<TfrmCalendario *>(d);
        QVERIFY(calendar);
        QCOMPARE(calendar->modeWord(), QStringLiteral("datasca"));
        QTest::mouseClick(calendar->btnAnnulla, Qt::LeftButton);
    });
    QTest::keyClick(e.txtDataSca, Qt::Key_Return);
    // The modal log records each dialog's class name. Exactly one entry means a single Return
    // opened a single calendar.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmCalendario")});
    QVERIFY(e.txtDataSca->text().isEmpty());
    // Return in each later field, with focus set explicitly each time. The focus check below then
    // only proves the last step, from notes back to code.
    for (QLineEdit *field : {e.txtPreavviso, e.txtDitta, e.txtTitolare, e.txtRecapito, e.txtPagamento, e.txtNote}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), e.txtCodice); // from the notes back to the code
    // Backspace empties the date; the typed character never reaches it.
    e.txtDataSca->setText(QStringLiteral("20/06/2024"));
    QTest::keyClick(e.txtDataSca, Qt::Key_Backspace);
    QVERIFY(e.txtDataSca->text().isEmpty());
}

void TestEquipmentScreens::saveNamesTheFirstEmptyMandatoryField_data()
{
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("warning");
    // The warning texts are matched in full, accented letters included.
    const QString code = "Attenzione: per salvare la scheda è necessario indicare il codice attrezzatura.";
    const QString make = "Attenzione: per salvare la scheda è necessario indicare la marca e il modello "
                         "dell'attrezzatura.";
    const QString description = "Attenzione: per salvare la scheda è necessario indicare la descrizione "
                                "dell'attrezzatura da importare nel Cantilog.";
    const QString amount = "Attenzione: per salvare la scheda è necessario indicare il valore in euro "
                           "dell'attrezzatura.";
    const QString date = "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della "
                         "prossima revisione.";
    const QString notice = "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso sulla data "
                           "della revisione.";
    // With every mandatory field blank, the code is reported. The other rows show the order of
    // checks: code, make, description, amount, date, notice.
    QTest::newRow("all six") << QStringList{"txtCodice", "txtMarca",   "txtDescrizione",
                                            "txtEuro",   "txtDataSca", "txtPreavviso"}
                             << "txtCodice" << code;
    // Each row lists the blanked fields out of check order, so only the order inside Save decides
    // which field is named.
    QTest::newRow("make before the date") << QStringList{"txtDataSca", "txtMarca"} << "txtMarca" << make;
    QTest::newRow("description before the amount")
        << QStringList{"txtEuro", "txtDescrizione"} << "txtDescrizione" << description;
    // Two spaces in the amount count as no amount, even though a blank amount left by Tab becomes
    // "0,00".
    QTest::newRow("amount of blanks") << QStringList{"txtEuro"} << "txtEuro" << amount;
    QTest::newRow("date before the notice") << QStringList{"txtPreavviso", "txtDataSca"} << "txtDataSca" << date;
    QTest::newRow("notice") << QStringList{"txtPreavviso"} << "txtPreavviso" << notice;
}

void TestEquipmentScreens::saveNamesTheFirstEmptyMandatoryField()
{
    QFETCH(QStringList, empty);
    QFETCH(QString, focus);
    QFETCH(QString, warning);
    TfrmAttrezzature &e = *m_editor;
    // Fills the four mandatory fields that start empty. The amount and notice already hold "0,00"
    // and "0", so each row starts from a record that would save.
    e.txtCodice->setText(QStringLiteral("C1"));
    e.txtMarca->setText(QStringLiteral("Hilti"));
    e.txtDescrizione->setText(QStringLiteral("Tassellatore"));
    e.txtDataSca->setText(QStringLiteral("20/06/2024"));
    for (const QString &name : empty)
        e.findChild<QLineEdit *>(name)->setText(QStringLiteral("  "));
    // Focus starts on a field that is never mandatory. Landing on the named field proves Save
    // moved it there.
    e.txtTipologia->setFocus();
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QCOMPARE(m_dialogs->messages(), QStringList{warning});
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A refused save must not even create the archive file.
    QVERIFY(!QFile::exists(Archives::equipmentPath()));
}

void TestEquipmentScreens::browsingAndReloadingTheRevisionBox()
{
    enterItems();
    TfrmAttrezzature &e = *m_editor;
    // First, Last, Back and Forward walk the records by position. Each check reads both the label
    // and a field loaded from disk.
    QTest::mouseClick(e.cmdPrimo, Qt::LeftButton);
    QCOMPARE(e.lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(e.txtCodice->text(), QStringLiteral("TR-01"));
    QVERIFY(!e.chkEffettuata->isChecked());
    QTest::mouseClick(e.cmdUltimo, Qt::LeftButton);
    QCOMPARE(e.txtCodice->text(), QStringLiteral("LV-03"));
    QVERIFY(e.chkEffettuata->isChecked()); // stored "Sì"
    QTest::mouseClick(e.cmdIndietro, Qt::LeftButton);
    QCOMPARE(e.txtCodice->text(), QStringLiteral("BT-02"));
    QVERIFY(!e.chkEffettuata->isChecked()); // stored "No"
    // Back reloads the stored normalised amount, not the "1250" that was typed.
    QCOMPARE(e.txtEuro->text(), QStringLiteral("1250,00"));
    QTest::mouseClick(e.cmdAvanti, Qt::LeftButton);
    QCOMPARE(e.lblPosizione->text(), QStringLiteral("3"));
    // A change saved over the record shown.
    e.txtNote->setText(QStringLiteral("tarata"));
    // The check box has to be cleared by hand. The next Save must turn it into "No" in the record
    // shown.
    e.chkEffettuata->setChecked(false);
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    // A save with a position shown reports a change, not an insertion.
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    QCOMPARE(stored(3).value(equipmentField("Note")), QStringLiteral("tarata"));
    QCOMPARE(stored(3).value(equipmentField("Effettuata")), QStringLiteral("No"));
    // The file size is unchanged, so the save overwrote record 3 instead of appending a fourth.
    QCOMPARE(QFileInfo(Archives::equipmentPath()).size(), 3 * 3448);
    QVERIFY(m_dialogs->texts(QStringLiteral("error")).isEmpty());
}

void TestEquipmentScreens::duplicateKeepsTheFieldsAndDropsAttachments()
{
    TfrmAttrezzature &e = *m_editor;
    // With no position shown there is nothing to duplicate. Only a warning results, and the
    // archive is unchanged.
    QTest::mouseClick(e.cmdDuplica, Qt::LeftButton); // a new record cannot be duplicated
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    enterItems();
    QTest::mouseClick(e.cmdPrimo, Qt::LeftButton);
    // Attachments given through the attachment screen, under the editor's caller key.
    m_dialogs->modalDrivers.enqueue([](QDialog *d) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(d);
        QVERIFY(screen);
        QCOMPARE(screen->modeWord(), QStringLiteral("attrezzature"));
        screen->txtFile01->setText(QStringLiteral("libretto.pdf"));
        screen->txtDesc01->setText(QStringLiteral("Libretto d'uso"));
        QTest::mouseClick(screen->btnApplica, Qt::LeftButton);
    });
    // The attachments reach the archive only on the Save that follows.
    QTest::mouseClick(e.cmdFile, Qt::LeftButton);
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(stored(1).value(equipmentField("File01")), QStringLiteral("libretto.pdf"));
    QCOMPARE(stored(1).value(equipmentField("Desc01")), QStringLiteral("Libretto d'uso"));

    // Focus starts away from the code, so the later focus check proves Duplicate moved it.
    e.txtTipologia->setFocus();
    m_dialogs->clear();
    QTest::mouseClick(e.cmdDuplica, Qt::LeftButton);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    // After Duplicate the form is a new record: no position, the old field values, empty
    // attachment slots.
    QVERIFY(e.lblPosizione->text().isEmpty());
    QCOMPARE(e.txtCodice->text(), QStringLiteral("TR-01"));
    QCOMPARE(e.txtEuro->text(), QStringLiteral("12,50"));
    QCOMPARE(QApplication::focusWidget(), e.txtCodice);
    QVERIFY(e.browse->attachments().file(1)->text().isEmpty());
    e.txtCodice->setText(QStringLiteral("TR-04"));
    // The copy is appended as record 4. Record 1 keeps its attachment.
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(e.lblPosizione->text(), QStringLiteral("4"));
    const Record copy = stored(4);
    QCOMPARE(copy.value(equipmentField("Codice")), QStringLiteral("TR-04"));
    QCOMPARE(copy.value(equipmentField("Descrizione")), QStringLiteral("Trapano a percussione"));
    QVERIFY(copy.value(equipmentField("File01")).isEmpty());
}

void TestEquipmentScreens::searchBySupplierReloadsIntoTheEditor()
{
    enterItems();
    TfrmAttrezzature &e = *m_editor;
    QStringList listed;
    m_dialogs->modalDrivers.enqueue([&listed](QDialog *d) {
        auto *screen = qobject_cast<TfrmTrovaAttrezzature *>(d);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Trova attrezzature in inventario"));
        QCOMPARE(screen->modeWord(), QStringLiteral("attrezzature"));
        // The supplier is searched with "edil" in lower case and still matches the two "Edil
        // Forniture" items, but not the mixer.
        screen->findChild<QLineEdit *>(QStringLiteral("txtDitta"))->setText(QStringLiteral("edil"));
        QTest::mouseClick(screen->btnCerca, Qt::LeftButton);
        // The list text is copied while the modal is still open. The screen is destroyed once it
        // closes.
        listed = itemTexts(screen->panContainer->lstRecords);
        QCOMPARE(screen->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
        // The first row is LV-03, because rows come in code order. A double-click loads it and
        // closes the search.
        doubleClickRow(screen->panContainer->lstRecords, 0);
    });
    QTest::mouseClick(e.cmdTrova, Qt::LeftButton);
    QCOMPARE(listed.size(), 2);
    QVERIFY(listed.at(0).startsWith(QStringLiteral("Cod. LV-03"))); // code order
    QVERIFY(listed.at(1).startsWith(QStringLiteral("Cod. TR-01")));
    // The editor shows the record's archive position, 3, not its row in the list.
    QCOMPARE(e.lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(e.txtCodice->text(), QStringLiteral("LV-03"));
    QVERIFY(e.chkEffettuata->isChecked());
    QVERIFY(!e.findChild<TfrmTrovaAttrezzature *>()); // destroyed after use
}

void TestEquipmentScreens::journalPageImportsTheDescription_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("field with text") << "  Escavatore "
                                     << "Escavatore, Trapano a percussione";
    QTest::newRow("blank field") << "   "
                                 << "Trapano a percussione";
}

void TestEquipmentScreens::journalPageImportsTheDescription()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    enterItems();
    // Clears the editor after enterItems. The emptiness checked at the end then means the journal
    // import loaded nothing into it.
    m_editor->browse->cmdNuovo();
    TfrmGiornale page;
    // txtOperai is a plain-text box on the journal page. The import appends to whatever it holds.
    page.txtOperai->setPlainText(before);
    m_dialogs->modalDrivers.enqueue([](QDialog *d) {
        auto *screen = qobject_cast<TfrmTrovaAttrezzature *>(d);
        QVERIFY(screen);
        // Opened from the journal, the search runs in its "giornale" mode. Picking a row returns
        // the description to the page instead of loading the record into the editor.
        QCOMPARE(screen->modeWord(), QStringLiteral("giornale"));
        screen->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("trapano"));
        QTest::mouseClick(screen->btnCerca, Qt::LeftButton);
        QCOMPARE(screen->panContainer->lstRecords->count(), 1);
        doubleClickRow(screen->panContainer->lstRecords, 0);
    });
    QTest::mouseClick(page.impAttrezzature, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmTrovaAttrezzature")});
    // Existing text is trimmed and joined with ", ". A box holding only blanks gets the
    // description alone.
    QCOMPARE(page.txtOperai->toPlainText(), after);
    // Nothing was loaded into the equipment editor.
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QVERIFY(m_editor->txtCodice->text().isEmpty());
}

void TestEquipmentScreens::summariesFollowTheDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("due");
    QTest::addColumn<QStringList>("overdue");
    // The drill is due 20/06 with 10 days' notice, the mixer 01/06 with 5, the level is done.
    QTest::newRow("end of May") << QDate(2024, 5, 27) << QStringList{"BT-02"} << QStringList{};
    QTest::newRow("the mixer's day") << QDate(2024, 6, 1) << QStringList{"BT-02"} << QStringList{};
    QTest::newRow("tenth day before the drill's")
        << QDate(2024, 6, 10) << QStringList{"BT-02", "TR-01"} << QStringList{"BT-02"};
    QTest::newRow("after both") << QDate(2024, 6, 21) << QStringList{"BT-02", "TR-01"} << QStringList{"BT-02", "TR-01"};
}

void TestEquipmentScreens::summariesFollowTheDate()
{
    // The date is set after enterItems, so the items are stored under the fixed 10/06 date but
    // listed under this one.
    QFETCH(QDate, today);
    QFETCH(QStringList, due);
    QFETCH(QStringList, overdue);
    enterItems();
    Formats::setToday(today);
    // Each summary line starts with "Cod. ". The code is read from the 25 characters after those
    // five, then trimmed.
    const auto codes = [](const QStringList &lines) {
        QStringList out;
        for (const QString &line : lines)
            out.append(line.mid(5, 25).trimmed());
        return out;
    };
    QStringList listed;
    QString caption;
    // One driver serves both summaries through their common SummaryScreen type. It keeps the
    // caption and codes of whichever screen it is handed.
    const auto lister = [&](QDialog *d) {
        auto *summary = qobject_cast<SummaryScreen *>(d);
        QVERIFY(summary);
        caption = summary->windowTitle();
        listed = codes(itemTexts(summary->panRiepilogo->lstRecords));
    };
    m_dialogs->modalDrivers.enqueue(lister);
    QTest::mouseClick(m_editor->cmdScadenze, Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral(" Riepilogo revisioni in scadenza o scadute"));
    // The due list includes overdue items. On 27/05 only the mixer is inside its 5-day notice
    // window.
    QCOMPARE(listed, due);
    m_dialogs->modalDrivers.enqueue(lister);
    QTest::mouseClick(m_editor->cmdScadute, Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral(" Riepilogo revisioni scadute"));
    // Overdue means strictly after the revision date. On 01/06 the mixer is due but not yet
    // overdue.
    QCOMPARE(listed, overdue);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), (QStringList{"TfrmScadenze", "TfrmScadute"}));
}

void TestEquipmentScreens::summaryLineOpensItsRecord()
{
    enterItems();
    // Starts from a blank form. Loading position 1 afterwards can then only come from the summary.
    m_editor->browse->cmdNuovo();
    // On 01/07 both open items are overdue. The list holds BT-02 then TR-01, so row 1 is the
    // drill.
    Formats::setToday(QDate(2024, 7, 1));
    m_dialogs->modalDrivers.enqueue([](QDialog *d) {
        auto *summary = qobject_cast<TfrmScadute *>(d);
        QVERIFY(summary);
        doubleClickRow(summary->panRiepilogo->lstRecords, 1); // TR-01, after BT-02
    });
    QTest::mouseClick(m_editor->cmdScadute, Qt::LeftButton);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_editor->txtCodice->text(), QStringLiteral("TR-01"));
    // The next Save overwrites it.
    m_editor->txtNote->setText(QStringLiteral("in officina"));
    QTest::mouseClick(m_editor->cmdSalva, Qt::LeftButton);
    QCOMPARE(stored(1).value(equipmentField("Note")), QStringLiteral("in officina"));
    // The Save after the double-click overwrites record 1. The file keeps three records.
    QCOMPARE(QFileInfo(Archives::equipmentPath()).size(), 3 * 3448);
}

void TestEquipmentScreens::totalValueOfTheInventory()
{
    enterItems();
    QString total, title;
    QStringList listed;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmValoreTotale *>(d);
        QVERIFY(screen);
        // Size of the totals screen as built.
        QCOMPARE(screen->size(), QSize(862, 590));
        total = screen->lblTotale->text();
        listed = itemTexts(screen->panRiepilogo->lstRecords);
        const Report::PreparedReport report = screen->panRiepilogo->listReport();
        // The report title repeats the total shown on the screen.
        title = ReportProbe::drawnObject(report, u"txtTitolo")->lines.value(0);
        // Double-clicking row 0 loads BT-02, position 2, into the editor and closes the totals
        // screen.
        doubleClickRow(screen->panRiepilogo->lstRecords, 0); // BT-02
    });
    QTest::mouseClick(m_editor->cmdCapitale, Qt::LeftButton);
    QCOMPARE(total, QStringLiteral("€ 1262,625")); // 12,50 + 1250,00 + 0,125
    QCOMPARE(title, QStringLiteral("Valore totale attrezzature: € 1262,625"));
    QCOMPARE(listed.size(), 3);
    // Each row shows the stored amount text, not a recomputed one.
    QVERIFY(listed.at(0).contains(QStringLiteral("  Valore: € 1250,00")));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(m_editor->txtCodice->text(), QStringLiteral("BT-02"));
}

void TestEquipmentScreens::totalValueTellsTheValuesItCouldNotRead()
{
    // Values another copy of the program or a script stored as they were typed.
    QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(),
                                   {{{"Codice", "A1"}, {"Euro", "10,00"}},
                                    {{"Codice", "A2"}, {"Euro", "1.250,00"}},
                                    {{"Codice", "A3"}, {"Euro", "dieci euro"}}}));
    QString total, title;
    bool whole = false;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmValoreTotale *>(d);
        QVERIFY(screen);
        total = screen->lblTotale->text();
        // True when the label is wide enough for its whole text, so the long "excluded" note is
        // not cut off on screen.
        whole = screen->lblTotale->sizeHint().width() <= screen->lblTotale->width();
        const Report::PreparedReport report = screen->panRiepilogo->listReport();
        title = ReportProbe::drawnObject(report, u"txtTitolo")->lines.value(0);
        // Closes without loading anything, so the editor stays as it was.
        screen->reject();
    });
    QTest::mouseClick(m_editor->cmdCapitale, Qt::LeftButton);
    // "1.250,00" and "dieci euro" were written straight into the archive, bypassing the editor's
    // normalisation. The total cannot read either one: it adds only 10,00 and reports 2
    // exclusions.
    QCOMPARE(total, QStringLiteral("€ 10,00 (2 valori non leggibili esclusi)"));
    QVERIFY(whole);
    QCOMPARE(title, QStringLiteral("Valore totale attrezzature: € 10,00 (2 valori non leggibili esclusi)"));
}

void TestEquipmentScreens::exportWritesTheGridAndOffersToOpenIt()
{
    enterItems();
    const QString file = m_folder->file(QStringLiteral("Attrezzature.xls"));
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmExpAttrezzature *>(d);
        QVERIFY(screen);
        // Size of the export screen and layout of its grid, as built.
        QCOMPARE(screen->size(), QSize(862, 560));
        QCOMPARE(screen->panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
        QCOMPARE(screen->grdRecords->objectName(), QStringLiteral("grdRecords"));
        QCOMPARE(screen->grdRecords->rowHeight(0), 21);
        QCOMPARE(screen->grdRecords->columnWidth(5), 280);
        QVERIFY(screen->grdRecords->alternatingRowColors());
        const SheetGridModel *grid = screen->grid();
        QCOMPARE(grid->rowCount(), 3);
        // 22 columns for the 3 records. Column 0 holds the position, column 3 the amount, column
        // 20 the done flag.
        QCOMPARE(grid->columnCount(), 22);
        QCOMPARE(grid->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Valore in euro"));
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1"));
        QCOMPARE(grid->cell(1, 1), QStringLiteral("BT-02"));
        QCOMPARE(grid->cell(2, 3), QStringLiteral("0,125"));
        QCOMPARE(grid->cell(2, 20), QStringLiteral("Sì"));
        // The file is written from the grid as shown, not from the archive changed meanwhile.
        QVERIFY(Fixtures::writeArchive(Archives::equipmentPath(), Layouts::equipment(), {}));
        QTest::mouseClick(screen->cmdEsporta, Qt::LeftButton);
        // Exporting leaves the screen open. Only Exit closes it.
        QVERIFY(screen->isVisible());
        QTest::mouseClick(screen->cmdEsci, Qt::LeftButton);
    });
    QTest::mouseClick(m_editor->cmdEsporta, Qt::LeftButton);
    // The first confirmation asks whether to export, the second whether to open the finished file.
    // The default answers lead to the file being opened.
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")),
             (QStringList{Spreadsheet::confirmMessage(), Spreadsheet::doneMessage()}));
    // Opening is logged as the file's URL.
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")), QStringList{QUrl::fromLocalFile(file).toString()});
    const QByteArray bytes = Fixtures::readFile(file);
    // 50 head lines, 3 rows of 23 lines each and 3 closing lines make 122 CRLF line ends.
    QCOMPARE(bytes.count("\r\n"), 122); // 50 lines of head, 3 rows of 23, 3 closing
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Livella laser</td>"));
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">S\xEC</td>"));
}

void TestEquipmentScreens::exportAnswersAndFailures()
{
    enterItems();
    // The screen is built directly, so cmdEsportaClick can be called without a modal driver.
    TfrmExpAttrezzature screen(m_editor.get());
    screen.show();
    const QString file = m_folder->file(QStringLiteral("Attrezzature.xls"));
    // Declining the first confirmation writes nothing.
    m_dialogs->confirmations.enqueue(false); // not now
    screen.cmdEsportaClick();
    QVERIFY(!QFile::exists(file));
    // Yes to exporting, no to opening: the file exists but nothing is opened.
    m_dialogs->confirmations.append({true, false}); // written, not opened
    screen.cmdEsportaClick();
    QVERIFY(QFile::exists(file));
    QVERIFY(m_dialogs->texts(QStringLiteral("open")).isEmpty());
    // A file that cannot be replaced: the plain message, nothing opened.
    QFile::remove(file);
    // A directory now stands at the file's path, so writing it must fail.
    QVERIFY(QDir().mkpath(file + QStringLiteral("/dentro")));
    m_dialogs->clear();
    screen.cmdEsportaClick();
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(), Spreadsheet::failureMessage());
    // After a failure only the export confirmation was asked. The offer to open never comes.
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")).size(), 1);
    QVERIFY(m_dialogs->texts(QStringLiteral("open")).isEmpty());
}

void TestEquipmentScreens::exportOfAnEmptyArchive()
{
    TfrmExpAttrezzature screen(m_editor.get());
    screen.show();
    // An empty archive still fills the grid with 10 blank rows.
    QCOMPARE(screen.grid()->rowCount(), 10);
    QVERIFY(screen.grid()->cell(0, 0).isEmpty());
    m_dialogs->confirmations.append({true, false});
    screen.cmdEsportaClick();
    const QByteArray bytes = Fixtures::readFile(m_folder->file(QStringLiteral("Attrezzature.xls")));
    // The 10 blank rows are written as 10 × 21 empty left-aligned text cells.
    QCOMPARE(bytes.count("<td style=\"text-align: left;\" sdnum=\"1040;0;@\"></td>"), 10 * 21);
}

void TestEquipmentScreens::cardPrintsTheControlsAsShown()
{
    TfrmAttrezzature &e = *m_editor;
    // A blank new record: captions with empty values, "0,00" as the value.
    m_dialogs->printAnswers.enqueue(true);
    QTest::mouseClick(e.cmdStampa, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    // Reads the lines drawn for a named object in the card the editor last prepared.
    const auto memo = [&](const char *name) {
        return ReportProbe::drawnObject(e.repScheda.prepared(), QString::fromLatin1(name))->lines;
    };
    QCOMPARE(memo("txtTitolo"), QStringList{"SCHEDA ATTREZZATURA"});
    QCOMPARE(memo("titCampo03"), QStringList{"Valore in euro:"});
    QCOMPARE(memo("txtCampo03"), QStringList{"0,00"});
    // Joined so that an empty line list and a single empty line both pass.
    QCOMPARE(memo("txtCampo01").join(QString()), QString());
    // Unsaved changes print as shown, trimmed; nothing is stored.
    enterItems();
    // Changed on screen but not saved. The card must print these values, the code trimmed.
    e.txtCodice->setText(QStringLiteral("  TR-99 "));
    e.txtNote->setText(QStringLiteral("da revisionare"));
    m_dialogs->printAnswers.enqueue(true);
    QTest::mouseClick(e.cmdStampa, Qt::LeftButton);
    QCOMPARE(memo("txtCampo01"), QStringList{"TR-99"});
    // The revision date comes from LV-03, which enterItems left loaded.
    QCOMPARE(memo("txtCampo15"), QStringList{"31/01/2024"});
    QCOMPARE(memo("txtCampo20"), QStringList{"da revisionare"});
    // The footer uses the fixed date from init. The time after it is not checked.
    QVERIFY(memo("txtCalce").value(0).startsWith(QStringLiteral("Stampa eseguita in data 10/06/2024 alle ore ")));
    // Printing stores nothing and leaves the field untrimmed.
    QCOMPARE(stored(3).value(equipmentField("Codice")), QStringLiteral("LV-03"));
    QCOMPARE(e.txtCodice->text(), QStringLiteral("  TR-99 "));
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestEquipmentScreens::helpHintsAndExit()
{
    TfrmAttrezzature &e = *m_editor;
    QString title, text;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *help = qobject_cast<TfrmGuida *>(d);
        QVERIFY(help);
        title = help->lblTitolo->text();
        text = help->txtGuida->toPlainText();
    });
    // The driver only reads the help screen and never closes it. Any leftover window is closed by
    // cleanup.
    QTest::mouseClick(e.cmdGuida, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Applicazione Inventario Attrezzature."));
    // Nine paragraphs separated by blank lines.
    QCOMPARE(text.split(QStringLiteral("\n\n")).size(), 9);
    QVERIFY(text.contains(QStringLiteral("all'attrezzatura oppure una sua foto.")));

    // Hovering a button shows its hint in panInfo. QTRY waits because the hint follows from an
    // event.
    QTest::mouseMove(e.cmdCapitale);
    QTRY_COMPARE(e.panInfo->text(),
                 QStringLiteral("Calcola il valore totale delle attrezzature presenti nell'inventario."));
    // A point on the data panel but off every field clears the hint.
    QTest::mouseMove(e.panDati, QPoint(418, 296)); // beside the fields
    QTRY_VERIFY(e.panInfo->text().isEmpty());

    // Exit hides the editor and shows the start screen registered in init.
    QTest::mouseClick(e.cmdEsci, Qt::LeftButton);
    QVERIFY(!e.isVisible());
    QVERIFY(m_start->isVisible());
}

void TestEquipmentScreens::startScreenColumnOpensTheEditor()
{
    m_editor->txtCodice->setText(QStringLiteral("resto"));
    m_editor->hide();
    // The start screen finds the editor through Areas::equipment under this name.
    m_editor->setObjectName(QStringLiteral("frmAttrezzature"));
    Areas::equipment.set(m_editor.get());
    TfrmAvvio start;
    start.show();
    QTest::mouseClick(start.infAttrezzature, Qt::LeftButton);
    // The result is kept before unregistering, because a failing QVERIFY returns at once.
    // Otherwise the registration would survive into later tests.
    const bool opened = m_editor->isVisible() && !start.isVisible();
    Areas::equipment.set(nullptr);
    QVERIFY(opened);
    // Text typed before hiding is gone once the start screen reopens the editor.
    QVERIFY(m_editor->txtCodice->text().isEmpty()); // a blank new record each time
}

QTEST_MAIN(TestEquipmentScreens)
#include "test_equipment_screens.moc"

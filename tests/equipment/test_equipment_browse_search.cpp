// Stored items in the equipment editor: browsed and saved over, duplicated without their
// attachments, found by supplier and reloaded, imported into a journal page.
#include "support/EquipmentScreensTest.h"
#include "support/ScreenFixtures.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/ui/AllegaCartella.h"
#include "archive/ui/AttachmentSlots.h"
#include "archive/ui/BrowseEdit.h"
#include "equipment/ui/Attrezzature.h"
#include "equipment/ui/TrovaAttrezzature.h"
#include "foundation/ui/PictureButton.h"
#include "journal/ui/Giornale.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using Fixtures::doubleClickRow;
using Fixtures::itemTexts;

} // namespace

// enterItems() stores the three items used by these tests; the checks below show them at positions
// 1 to 3 as TR-01, BT-02 and LV-03.
class TestEquipmentBrowseSearch : public EquipmentScreensTest {
    Q_OBJECT

private slots:
    void browsingAndReloadingTheRevisionBox();
    void duplicateKeepsTheFieldsAndDropsAttachments();
    void searchBySupplierReloadsIntoTheEditor();
    void journalPageImportsTheDescription_data();
    void journalPageImportsTheDescription();
};

void TestEquipmentBrowseSearch::browsingAndReloadingTheRevisionBox()
{
    enterItems();
    TfrmAttrezzature &e = *m_editor;
    // First and Last jump to positions 1 and 3; Back from the last shows position 2 and Forward
    // returns to 3, so the save below lands on record 3.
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
    // The stored amount shows with a decimal comma and no thousands point.
    QCOMPARE(e.txtEuro->text(), QStringLiteral("1250,00"));
    QTest::mouseClick(e.cmdAvanti, Qt::LeftButton);
    QCOMPARE(e.lblPosizione->text(), QStringLiteral("3"));
    // A change saved over the record shown.
    e.txtNote->setText(QStringLiteral("tarata"));
    e.chkEffettuata->setChecked(false);
    // Save on a shown position replaces that record; its message differs from the one for a newly
    // inserted record.
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    // stored(p) reads record p back from the archive, so these checks are on the file, not on the
    // screen.
    QCOMPARE(stored(3).value(equipmentField("Note")), QStringLiteral("tarata"));
    QCOMPARE(stored(3).value(equipmentField("Effettuata")), QStringLiteral("No"));
    // The file stays three records long, which shows the save wrote over record 3 instead of
    // adding a fourth.
    QCOMPARE(QFileInfo(Archives::equipmentPath()).size(), 3 * 3448);
    // No error dialog was raised at any step of the browse and save.
    QVERIFY(m_dialogs->texts(QStringLiteral("error")).isEmpty());
}

void TestEquipmentBrowseSearch::duplicateKeepsTheFieldsAndDropsAttachments()
{
    TfrmAttrezzature &e = *m_editor;
    QTest::mouseClick(e.cmdDuplica, Qt::LeftButton); // a new record cannot be duplicated
    // Duplica on the blank new record only warns.
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    enterItems();
    QTest::mouseClick(e.cmdPrimo, Qt::LeftButton);
    // Attachments given through the attachment screen, under the editor's caller key.
    m_dialogs->modalDrivers.enqueue([](QDialog *d) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(d);
        QVERIFY(screen);
        // modeWord names the caller of the attachment screen, here the equipment editor.
        QCOMPARE(screen->modeWord(), QStringLiteral("attrezzature"));
        screen->txtFile01->setText(QStringLiteral("libretto.pdf"));
        screen->txtDesc01->setText(QStringLiteral("Libretto d'uso"));
        QTest::mouseClick(screen->btnApplica, Qt::LeftButton);
    });
    QTest::mouseClick(e.cmdFile, Qt::LeftButton);
    // The attachments reach the archive only through Save, which writes them into record 1.
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(stored(1).value(equipmentField("File01")), QStringLiteral("libretto.pdf"));
    QCOMPARE(stored(1).value(equipmentField("Desc01")), QStringLiteral("Libretto d'uso"));

    // Focus is moved off the code field so the focus check after duplicating proves Duplica put it
    // back on txtCodice.
    e.txtTipologia->setFocus();
    // Cleared so that lastKind reflects only the Duplica click.
    m_dialogs->clear();
    QTest::mouseClick(e.cmdDuplica, Qt::LeftButton);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    // An empty position means the editor now holds an unsaved new record carrying the copied
    // fields.
    QVERIFY(e.lblPosizione->text().isEmpty());
    QCOMPARE(e.txtCodice->text(), QStringLiteral("TR-01"));
    QCOMPARE(e.txtEuro->text(), QStringLiteral("12,50"));
    QCOMPARE(QApplication::focusWidget(), e.txtCodice);
    // The first attachment slot is empty in the copy, while record 1 keeps its file.
    QVERIFY(e.browse->attachments().file(1)->text().isEmpty());
    // The copy is saved under a new code and goes to position 4, after the three entered items.
    e.txtCodice->setText(QStringLiteral("TR-04"));
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(e.lblPosizione->text(), QStringLiteral("4"));
    const Record copy = stored(4);
    QCOMPARE(copy.value(equipmentField("Codice")), QStringLiteral("TR-04"));
    // The description comes over unchanged from record 1.
    QCOMPARE(copy.value(equipmentField("Descrizione")), QStringLiteral("Trapano a percussione"));
    QVERIFY(copy.value(equipmentField("File01")).isEmpty());
}

void TestEquipmentBrowseSearch::searchBySupplierReloadsIntoTheEditor()
{
    enterItems();
    TfrmAttrezzature &e = *m_editor;
    QStringList listed;
    // listed is captured by reference so the rows read inside the dialog can be checked after it
    // has closed.
    m_dialogs->modalDrivers.enqueue([&listed](QDialog *d) {
        auto *screen = qobject_cast<TfrmTrovaAttrezzature *>(d);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Trova attrezzature in inventario"));
        QCOMPARE(screen->modeWord(), QStringLiteral("attrezzature"));
        // "edil" in the supplier field matches two of the three items, listed in code order rather
        // than entry order.
        screen->findChild<QLineEdit *>(QStringLiteral("txtDitta"))->setText(QStringLiteral("edil"));
        QTest::mouseClick(screen->btnCerca, Qt::LeftButton);
        listed = itemTexts(screen->panContainer->lstRecords);
        QCOMPARE(screen->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
        // Double-clicking the first row, LV-03, closes the search and loads that record into the
        // editor at its stored position 3.
        doubleClickRow(screen->panContainer->lstRecords, 0);
    });
    QTest::mouseClick(e.cmdTrova, Qt::LeftButton);
    QCOMPARE(listed.size(), 2);
    QVERIFY(listed.at(0).startsWith(QStringLiteral("Cod. LV-03"))); // code order
    QVERIFY(listed.at(1).startsWith(QStringLiteral("Cod. TR-01")));
    QCOMPARE(e.lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(e.txtCodice->text(), QStringLiteral("LV-03"));
    QVERIFY(e.chkEffettuata->isChecked());
    QVERIFY(!e.findChild<TfrmTrovaAttrezzature *>()); // destroyed after use
}

void TestEquipmentBrowseSearch::journalPageImportsTheDescription_data()
{
    // before is the journal field's text before the import, after the text expected once the pick
    // is imported.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Surrounding blanks are trimmed and the description is appended after ", ".
    QTest::newRow("field with text") << "  Escavatore "
                                     << "Escavatore, Trapano a percussione";
    // A field of blanks only is replaced by the description alone, with no separator.
    QTest::newRow("blank field") << "   "
                                 << "Trapano a percussione";
}

void TestEquipmentBrowseSearch::journalPageImportsTheDescription()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    enterItems();
    // cmdNuovo puts the editor on a blank new record, so the final checks can tell whether the
    // pick was loaded into it.
    m_editor->browse->cmdNuovo();
    TfrmGiornale page;
    page.txtOperai->setPlainText(before);
    m_dialogs->modalDrivers.enqueue([](QDialog *d) {
        auto *screen = qobject_cast<TfrmTrovaAttrezzature *>(d);
        QVERIFY(screen);
        // Opened from the journal page, the search reports "giornale" as its caller.
        QCOMPARE(screen->modeWord(), QStringLiteral("giornale"));
        // "trapano" matches the description of one item only.
        screen->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("trapano"));
        QTest::mouseClick(screen->btnCerca, Qt::LeftButton);
        QCOMPARE(screen->panContainer->lstRecords->count(), 1);
        doubleClickRow(screen->panContainer->lstRecords, 0);
    });
    QTest::mouseClick(page.impAttrezzature, Qt::LeftButton);
    // Exactly one modal dialog opened, the search screen.
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmTrovaAttrezzature")});
    QCOMPARE(page.txtOperai->toPlainText(), after);
    // Nothing was loaded into the equipment editor.
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QVERIFY(m_editor->txtCodice->text().isEmpty());
}

QTEST_MAIN(TestEquipmentBrowseSearch)
#include "test_equipment_browse_search.moc"

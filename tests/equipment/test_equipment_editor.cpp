// The equipment editor as the user types into it: a blank new record, items typed and stored, the
// amount and notice fields, Enter and the calendar, Save's warnings, help, hints and the way in
// and out.
#include "support/EquipmentScreensTest.h"

#include "archive/Archives.h"
#include "archive/Record.h"
#include "equipment/ui/Attrezzature.h"
#include "foundation/Formats.h"
#include "foundation/ui/Calendario.h"
#include "foundation/ui/ClickLabel.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/ScreenLink.h"
#include "shell/ui/Avvio.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// typeItem() types and saves one of the fixed items kDrill, kMixer and kLevel, which several tests
// below use as their stored record.
class TestEquipmentEditor : public EquipmentScreensTest {
    Q_OBJECT

private slots:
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
    void helpHintsAndExit();
    void startScreenColumnOpensTheEditor();
};

void TestEquipmentEditor::opensOnABlankNewRecord()
{
    TfrmAttrezzature &e = *m_editor;
    // The title starts with a space, as the screen sets it.
    QCOMPARE(e.windowTitle(), QStringLiteral(" Cantilog - Inventario Attrezzature"));
    // A new record starts with amount 0,00, notice 0 and the check box clear.
    QCOMPARE(e.txtEuro->text(), QStringLiteral("0,00"));
    QCOMPARE(e.txtPreavviso->text(), QStringLiteral("0"));
    QVERIFY(!e.chkEffettuata->isChecked());
    QVERIFY(e.lblPosizione->text().isEmpty());
    // The revision date cannot be typed into; it is filled from the calendar and emptied with
    // Backspace, as tested further down.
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
    // Each limit pairs with the field at the same index in lines, for example 15 for txtEuro and 3
    // for txtPreavviso.
    QCOMPARE(limits,
             (QList<int>{30, 50, 15, 50, 250, 50, 50, 50, 250, 250, 10, 50, 50, 30, 10, 3, 50, 120, 50, 250, 250}));
    // The tab order is the screen order, the check box after the notice days.
    e.txtPreavviso->setFocus();
    QTest::keyClick(e.txtPreavviso, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e.chkEffettuata);
    QTest::keyClick(e.chkEffettuata, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e.txtDitta);
    // Shown again after leaving, it starts blank again.
    e.txtCodice->setText(QStringLiteral("X"));
    e.lblPosizione->setText(QStringLiteral("4"));
    // Hiding and showing again puts the editor back on a blank new record.
    e.hide();
    e.show();
    QVERIFY(e.txtCodice->text().isEmpty());
    QVERIFY(e.lblPosizione->text().isEmpty());
}

void TestEquipmentEditor::enteringThreeItemsStoresThemAsTyped()
{
    typeItem(kDrill);
    // messages() holds every message shown so far; after the first item it holds only the insert
    // message.
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("La scheda corrente è stata inserita in archivio.")});
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    typeItem(kMixer);
    typeItem(kLevel);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("3"));

    // Each item is paired with its amount as stored after the field was left, with two decimals
    // for the first two and three kept in 0,125.
    const QList<QPair<const Item *, QString>> expected{{&kDrill, "12,50"}, {&kMixer, "1250,00"}, {&kLevel, "0,125"}};
    for (qint64 p = 1; p <= 3; ++p) {
        const Item &item = *expected.at(p - 1).first;
        const Record r = stored(p);
        QCOMPARE(r.value(equipmentField("Codice")), QLatin1String(item.code));
        QCOMPARE(r.value(equipmentField("Euro")), expected.at(p - 1).second); // normalised when the field was left
        QCOMPARE(r.value(equipmentField("Descrizione")), QLatin1String(item.description));
        // The revision date is stored as Formats::dateText renders it.
        QCOMPARE(r.value(equipmentField("DataSca")), Formats::dateText(item.revision));
        QCOMPARE(r.value(equipmentField("Preavviso")), QLatin1String(item.notice));
        // The check box is stored as the word "Sì" or "No".
        QCOMPARE(r.value(equipmentField("Effettuata")), item.done ? QStringLiteral("Sì") : QStringLiteral("No"));
    }
    // Three stored records make the file exactly three times 3448 bytes.
    QCOMPARE(QFileInfo(Archives::equipmentPath()).size(), 3 * 3448);
}

void TestEquipmentEditor::amountAndNoticeKeysAndLeaving_data()
{
    // field is the edit's object name, typed the keys sent, shown the text before leaving and left
    // the text after Tab.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("left");
    // Only digits and one comma get through while typing: "1a2,.- 5" keeps 1, 2, the comma and 5,
    // giving "12,5", and leaving pads it to two decimals.
    QTest::newRow("amount: letters, point, minus, blank refused") << "txtEuro"
                                                                  << "1a2,.- 5"
                                                                  << "12,5"
                                                                  << "12,50";
    // Leading zeros stay while typing and are dropped only on leaving.
    QTest::newRow("amount: leading zeros") << "txtEuro"
                                           << "0012"
                                           << "0012"
                                           << "12,00";
    // Five decimals are kept while typing and rounded to four on leaving: 12,34567 becomes
    // 12,3457.
    QTest::newRow("amount: four decimals at most") << "txtEuro"
                                                   << "12,34567"
                                                   << "12,34567"
                                                   << "12,3457";
    // The second comma is refused as a key, so the 3 follows the first decimal.
    QTest::newRow("amount: a second comma never reaches the field") << "txtEuro"
                                                                    << "1,2,3"
                                                                    << "1,23"
                                                                    << "1,23";
    // A comma alone, like an empty field, becomes 0,00 on leaving.
    QTest::newRow("amount: comma alone") << "txtEuro"
                                         << ","
                                         << ","
                                         << "0,00";
    QTest::newRow("amount: left empty") << "txtEuro"
                                        << ""
                                        << ""
                                        << "0,00";
    // The notice takes digits only, and an empty notice becomes 0 on leaving.
    QTest::newRow("notice: digits only") << "txtPreavviso"
                                         << "1a,5"
                                         << "15"
                                         << "15";
    QTest::newRow("notice: left empty") << "txtPreavviso"
                                        << ""
                                        << ""
                                        << "0";
}

void TestEquipmentEditor::amountAndNoticeKeysAndLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    auto *edit = m_editor->findChild<QLineEdit *>(field);
    edit->setFocus();
    // Select all and Delete remove the initial 0,00 or 0 so only the typed keys remain.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    // Tab leaves the field, which is when its text is normalised.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), left);
}

void TestEquipmentEditor::saveWithTheCaretInTheAmountStoresItAsShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Save with the caret still in the amount normalises it before storing, with no Tab needed.
    QTest::newRow("one decimal") << "7,5"
                                 << "7,50";
    // The second comma is refused, leaving 12,5, which Save pads to 12,50.
    QTest::newRow("trailing comma") << "12,5,"
                                    << "12,50";
    // Points before the comma are thousands separators and are dropped.
    QTest::newRow("thousands points") << "1.250,50"
                                      << "1250,50";
}

void TestEquipmentEditor::saveWithTheCaretInTheAmountStoresItAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TfrmAttrezzature &e = *m_editor;
    // kDrill is stored at position 1, so Save below writes over it with the new amount.
    typeItem(kDrill);
    e.txtEuro->setFocus();
    // With all selected, the typed or pasted text replaces the whole amount.
    e.txtEuro->selectAll();
    QTest::keyClicks(e.txtEuro, typed);
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(e.txtEuro->text(), shown);
    QCOMPARE(stored(1).value(equipmentField("Euro")), shown);
}

void TestEquipmentEditor::amountTypedOrPastedIsStoredAsMeant_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    // Each rule is run twice, typed and pasted, to show paste follows the key rules: "45000.50"
    // reads as 45000,50, "1.250.000" as 1250000,00, and "2.5.1" loses its second point to give
    // 2,51.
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
    for (const auto &row : rows)
        for (const bool pasted : {false, true})
            QTest::addRow("%s, %s", pasted ? "pasted" : "typed", row.name) << pasted << row.text << row.left;
}

void TestEquipmentEditor::amountTypedOrPastedIsStoredAsMeant()
{
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, left);
    TfrmAttrezzature &e = *m_editor;
    typeItem(kDrill);
    e.txtEuro->setFocus();
    e.txtEuro->selectAll();
    if (pasted) {
        // Pasting goes through the clipboard and Ctrl+V so the field's own paste handling runs
        // instead of a plain setText.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(e.txtEuro, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(e.txtEuro, text);
    }
    QTest::keyClick(e.txtEuro, Qt::Key_Tab);
    QCOMPARE(e.txtEuro->text(), left);
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(stored(1).value(equipmentField("Euro")), left);
}

void TestEquipmentEditor::enterWalksTheFieldsAndTheDateOpensTheCalendar()
{
    TfrmAttrezzature &e = *m_editor;
    // The Enter order stops at txtDataSca because Enter there opens the calendar instead of moving
    // on.
    const QList<QLineEdit *> order{e.txtCodice,    e.txtTipologia,     e.txtEuro,       e.txtMarca,    e.txtDescrizione,
                                   e.txtMatricola, e.txtAlimentazione, e.txtDimensioni, e.txtUtilizzo, e.txtDocumento,
                                   e.txtDataAcq,   e.txtGaranzia,      e.txtPersona,    e.txtTelAss,   e.txtDataSca};
    for (QLineEdit *field : order) {
        QCOMPARE(QApplication::focusWidget(), field);
        // Each Return moves focus to the next field, checked on the loop's next turn.
        if (field != e.txtDataSca)
            QTest::keyClick(field, Qt::Key_Return);
    }
    // Enter in the revision date opens the calendar on that field; "Annulla" changes nothing.
    m_dialogs->modalDrivers.enqueue([](QDialog *d) {
        auto *calendar = qobject_cast<TfrmCalendario *>(d);
        QVERIFY(calendar);
        // The calendar's mode names the field it was opened for.
        QCOMPARE(calendar->modeWord(), QStringLiteral("datasca"));
        QTest::mouseClick(calendar->btnAnnulla, Qt::LeftButton);
    });
    QTest::keyClick(e.txtDataSca, Qt::Key_Return);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmCalendario")});
    // Annulla leaves the date as empty as it was.
    QVERIFY(e.txtDataSca->text().isEmpty());
    // From the notice on, each field is focused by hand; Return in the last one, txtNote, wraps
    // round to the code.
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

void TestEquipmentEditor::saveNamesTheFirstEmptyMandatoryField_data()
{
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("warning");
    // One warning for each of the six mandatory fields.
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
    // Save checks code, make, description, amount, date and notice in that order and stops at the
    // first blank one, whatever order the names have in empty.
    QTest::newRow("all six") << QStringList{"txtCodice", "txtMarca",   "txtDescrizione",
                                            "txtEuro",   "txtDataSca", "txtPreavviso"}
                             << "txtCodice" << code;
    QTest::newRow("make before the date") << QStringList{"txtDataSca", "txtMarca"} << "txtMarca" << make;
    QTest::newRow("description before the amount")
        << QStringList{"txtEuro", "txtDescrizione"} << "txtDescrizione" << description;
    // An amount of blanks counts as empty rather than as zero.
    QTest::newRow("amount of blanks") << QStringList{"txtEuro"} << "txtEuro" << amount;
    QTest::newRow("date before the notice") << QStringList{"txtPreavviso", "txtDataSca"} << "txtDataSca" << date;
    QTest::newRow("notice") << QStringList{"txtPreavviso"} << "txtPreavviso" << notice;
}

void TestEquipmentEditor::saveNamesTheFirstEmptyMandatoryField()
{
    QFETCH(QStringList, empty);
    QFETCH(QString, focus);
    QFETCH(QString, warning);
    TfrmAttrezzature &e = *m_editor;
    // The four other mandatory fields get text, while amount and notice keep their starting 0,00
    // and 0, which count as given.
    e.txtCodice->setText(QStringLiteral("C1"));
    e.txtMarca->setText(QStringLiteral("Hilti"));
    e.txtDescrizione->setText(QStringLiteral("Tassellatore"));
    e.txtDataSca->setText(QStringLiteral("20/06/2024"));
    for (const QString &name : empty)
        e.findChild<QLineEdit *>(name)->setText(QStringLiteral("  "));
    // Focus is put elsewhere so the focus check proves Save moved it to the named field.
    e.txtTipologia->setFocus();
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QCOMPARE(m_dialogs->messages(), QStringList{warning});
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A refused save writes no archive file at all.
    QVERIFY(!QFile::exists(Archives::equipmentPath()));
}

void TestEquipmentEditor::helpHintsAndExit()
{
    TfrmAttrezzature &e = *m_editor;
    QString title, text;
    // The driver copies the help's title and text out while the dialog is open, for checks after
    // the click returns.
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *help = qobject_cast<TfrmGuida *>(d);
        QVERIFY(help);
        title = help->lblTitolo->text();
        text = help->txtGuida->toPlainText();
    });
    QTest::mouseClick(e.cmdGuida, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Applicazione Inventario Attrezzature."));
    // The help text has nine paragraphs separated by blank lines.
    QCOMPARE(text.split(QStringLiteral("\n\n")).size(), 9);
    QVERIFY(text.contains(QStringLiteral("all'attrezzatura oppure una sua foto.")));

    // Hovering a button shows its hint in panInfo; QTRY_COMPARE waits until the hint appears.
    QTest::mouseMove(e.cmdCapitale);
    QTRY_COMPARE(e.panInfo->text(),
                 QStringLiteral("Calcola il valore totale delle attrezzature presenti nell'inventario."));
    QTest::mouseMove(e.panDati, QPoint(418, 296)); // beside the fields
    QTRY_VERIFY(e.panInfo->text().isEmpty());

    // Esci hides the editor and shows the start screen again.
    QTest::mouseClick(e.cmdEsci, Qt::LeftButton);
    QVERIFY(!e.isVisible());
    QVERIFY(m_start->isVisible());
}

void TestEquipmentEditor::startScreenColumnOpensTheEditor()
{
    // Text left in the code field shows whether opening from the start screen blanks the editor.
    m_editor->txtCodice->setText(QStringLiteral("resto"));
    m_editor->hide();
    // The editor is given its object name and registered in Areas::equipment before the start
    // screen is built and clicked.
    m_editor->setObjectName(QStringLiteral("frmAttrezzature"));
    Areas::equipment.set(m_editor.get());
    TfrmAvvio start;
    start.show();
    QTest::mouseClick(start.infAttrezzature, Qt::LeftButton);
    // The result is taken and the registration cleared before QVERIFY, since a failing QVERIFY
    // returns from the test at once and would leave the editor registered.
    const bool opened = m_editor->isVisible() && !start.isVisible();
    Areas::equipment.set(nullptr);
    QVERIFY(opened);
    QVERIFY(m_editor->txtCodice->text().isEmpty()); // a blank new record each time
}

QTEST_MAIN(TestEquipmentEditor)
#include "test_equipment_editor.moc"

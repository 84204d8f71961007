// The editor kit: screens built from a record layout and their tables, the per-field rules of
// the browse/edit protocol.
#include "Fixtures.h"
#include "ScriptedDialogs.h"
#include "StandInEditor.h"
#include "TestFolder.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/Widgets.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "archive/ui/FieldAccess.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>

namespace {

// Stand-ins for the functions an editor supplies.
QString amountStub(const QString &text)
{
    // A blank text (after trimBlanks) becomes "0,00"; any other text gets '!' added, so "12"
    // becomes "12!", which shows that the hook ran exactly once.
    return Text::trimBlanks(text).isEmpty() ? QStringLiteral("0,00") : text + u'!';
}
// A blank text becomes "0", so a cleared Preavviso reads "0" once focus leaves it.
QString zeroIfEmpty(const QString &text) { return Text::trimBlanks(text).isEmpty() ? QStringLiteral("0") : text; }
// upper and trimmed are the load and store hooks of Marca: "fiat panda" is shown as "FIAT PANDA",
// and "  fiat  " is stored as "fiat".
QString upper(const QString &text) { return Text::upperAscii(text); }
QString trimmed(const QString &text) { return Text::trimBlanks(text); }

// The second member is the hook run when focus leaves the field; Marca has none, only the load and
// store hooks in the third and fourth members, as hooksOnLeaveLoadAndStore checks.
constexpr FieldRule kEquipmentRules[] = {
    {equipmentField("Euro"), &amountStub},
    {equipmentField("Preavviso"), &zeroIfEmpty},
    {equipmentField("Marca"), nullptr, &upper, &trimmed},
};

// Defaults that cmdNuovo applies: Fixed writes the given text, Today writes the date from Formats
// (15/03/2024 under init), and Keep leaves the field's current text. Fields not listed are
// emptied, as blankRecordDefaults shows for Codice and Note.
constexpr BlankField kEquipmentBlank[] = {
    {equipmentField("Euro"), BlankField::Fixed, "0,00"},
    {equipmentField("Preavviso"), BlankField::Fixed, "0"},
    {equipmentField("DataSca"), BlankField::Today},
    {equipmentField("Tipologia"), BlankField::Keep},
};
// The record rules take the layout through its accessor function, the blank table, and an empty
// third member.
const RecordRules kEquipmentRecord{&Layouts::equipment, kEquipmentBlank, {}};

} // namespace

class TestEditorKit : public QObject {
    Q_OBJECT
private slots:
    // init fixes today's date so that Today defaults can be predicted; cleanup sets an invalid
    // date to undo it for later tests.
    void init() { Formats::setToday(QDate(2024, 3, 15)); }
    void cleanup() { Formats::setToday(QDate()); }

    void fieldsTakeTheirLayoutCapacity_data();
    void fieldsTakeTheirLayoutCapacity();
    void memoIsCutOnStoringOnly();
    void memoKeepsNoBreakSpaces();
    void singleLineFieldsTakeControlsAsBlanks_data();
    void singleLineFieldsTakeControlsAsBlanks();
    void recordButtonsRunTheProtocol();
    void blankRecordDefaults();
    void checkBoxYesNo_data();
    void checkBoxYesNo();
    void hooksOnLeaveLoadAndStore();
    void enterOrderOnAKitScreen();
};

// Each row is an archive name that Fixtures::layoutNamed resolves to its layout.
void TestEditorKit::fieldsTakeTheirLayoutCapacity_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("journal") << "journal";
    QTest::newRow("equipment") << "equipment";
    QTest::newRow("workers") << "workers";
}

// Every single-line field's limit is its record field's capacity; every field has its frame and
// the tab order is the table's.
void TestEditorKit::fieldsTakeTheirLayoutCapacity()
{
    QFETCH(QString, archive);
    const RecordLayout &layout = *Fixtures::layoutNamed(archive);
    StandInEditor editor(layout, QString(), MessageKind::Error);
    int lines = 0;
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const QString name = layout.fieldName(i);
        // Every field of the layout must have a control, not only the single-line ones.
        QWidget *control = editor.browse->control(i);
        QVERIFY2(control, qPrintable(name));
        // Only line edits carry a length limit; each one must also have a frame widget named "eff"
        // followed by the field name.
        if (auto *e = qobject_cast<QLineEdit *>(control)) {
            QCOMPARE(e->maxLength(), layout.field(i).capacity);
            QVERIFY2(editor.findChild<QWidget *>(QStringLiteral("eff") + name), qPrintable(name));
            ++lines;
        }
    }
    // Requiring more than five line edits keeps the loop above from passing with nothing checked.
    QVERIFY(lines > 5);
    // The tab order is followed along the focus chain, skipping widgets that take no focus; after
    // each field the next one reached must be the next entry of editor.fields.
    for (qsizetype i = 1; i < editor.fields.size(); ++i) {
        QWidget *previous = editor.browse->control(editor.fields.at(i - 1).field.index);
        QWidget *next = previous->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next, editor.browse->control(editor.fields.at(i).field.index));
    }
}

void TestEditorKit::memoIsCutOnStoringOnly()
{
    StandInEditor editor(Layouts::journal(), QString(), MessageKind::Plain);
    auto *memo = qobject_cast<QPlainTextEdit *>(editor.control(QStringLiteral("Annotazioni")));
    QVERIFY(memo);
    // The control accepts all 3500 characters; only the encode and decode round trip below cuts
    // the value, to 3000.
    memo->setPlainText(QString(3500, u'x'));
    QCOMPARE(memo->toPlainText().size(), 3500);
    const Record stored = Record::decode(Layouts::journal(), editor.browse->current().encode().constData());
    QCOMPARE(stored.value(journalField("Annotazioni")).size(), 3000);
}

void TestEditorKit::memoKeepsNoBreakSpaces()
{
    StandInEditor editor(Layouts::journal(), QString(), MessageKind::Plain);
    auto *memo = qobject_cast<QPlainTextEdit *>(editor.control(QStringLiteral("Operai")));
    memo->setPlainText(QStringLiteral("Rossi\u00A0Mario\nBianchi"));
    // The no-break space stays as it is, while the memo's line feed becomes CR LF in the stored
    // value.
    QCOMPARE(editor.browse->current().value(journalField("Operai")), QStringLiteral("Rossi\u00A0Mario\r\nBianchi"));
}

void TestEditorKit::singleLineFieldsTakeControlsAsBlanks_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("taken");
    // Each control character becomes one blank, so CR LF gives two blanks ("Rossi  Mario"), and
    // DEL, C1 controls, and line and paragraph separators each give one; printable characters, the
    // no-break space among them, are kept.
    QTest::newRow("LF") << "Rossi\nMario"
                        << "Rossi Mario";
    QTest::newRow("CR LF") << "Rossi\r\nMario"
                           << "Rossi  Mario";
    QTest::newRow("CR, tab, DEL") << "a\rb\tc\x7F"
                                  << "a b c ";
    QTest::newRow("C1 and separators") << QStringLiteral("a\u0085b\u2028c\u2029d\u0081") << "a b c d ";
    QTest::newRow("printable kept") << QStringLiteral("Caff\u00E8\u00A0\u20AC 5")
                                    << QStringLiteral("Caff\u00E8\u00A0\u20AC 5");
}

// A line edit keeps the line breaks of pasted text; what a screen takes from it is one line.
void TestEditorKit::singleLineFieldsTakeControlsAsBlanks()
{
    QFETCH(QString, pasted);
    QFETCH(QString, taken);
    QLineEdit line;
    line.setText(pasted);
    QCOMPARE(FieldAccess::text(&line), taken);
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(pasted);
    // An editable combo box yields the same text as a line edit through FieldAccess::text.
    QCOMPARE(FieldAccess::text(&combo), taken);
    // The editors store what they take.
    StandInEditor editor(Layouts::journal(), QString(), MessageKind::Plain);
    auto *field = qobject_cast<QLineEdit *>(editor.control(QStringLiteral("Committente")));
    QVERIFY(field);
    field->setText(pasted);
    QCOMPARE(editor.browse->current().value(journalField("Committente")), taken);
}

// The buttons of the table run the protocol without a handler of the screen.
void TestEditorKit::recordButtonsRunTheProtocol()
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    const QString path = folder.file(QStringLiteral("Attrezzature.pro"));
    StandInEditor editor(Layouts::equipment(), path, MessageKind::Error);
    editor.set(QStringLiteral("Codice"), QStringLiteral("A1"));
    // Saving into the empty file makes the record the first, so the position reads "1"; cmdNuovo
    // then empties the position and Codice, cmdUltimo loads A1 back, and cmdDuplica leaves the
    // position empty again.
    editor.findChild<QAbstractButton *>(QStringLiteral("cmdSalva"))->click();
    QCOMPARE(editor.position(), QStringLiteral("1"));
    editor.findChild<QAbstractButton *>(QStringLiteral("cmdNuovo"))->click();
    QCOMPARE(editor.position(), QString());
    QCOMPARE(editor.get(QStringLiteral("Codice")), QString());
    editor.findChild<QAbstractButton *>(QStringLiteral("cmdUltimo"))->click();
    QCOMPARE(editor.get(QStringLiteral("Codice")), QStringLiteral("A1"));
    editor.findChild<QAbstractButton *>(QStringLiteral("cmdDuplica"))->click();
    QCOMPARE(editor.position(), QString());
    // Each tool's hint reaches the status line.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *save = editor.findChild<QWidget *>(QStringLiteral("cmdSalva"));
    // The window is shown first so that the mouse move at (3, 3), with the same point mapped to
    // global coordinates, reaches a visible button and its hint reaches panInfo.
    QMouseEvent over(QEvent::MouseMove, QPointF(3, 3), save->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(save, &over);
    QCOMPARE(editor.panInfo->text(), QStringLiteral("salva"));
}

void TestEditorKit::blankRecordDefaults()
{
    StandInEditor::Options options;
    options.rules = kEquipmentRules;
    options.record = &kEquipmentRecord;
    StandInEditor editor(Layouts::equipment(), QString(), MessageKind::Error, options);
    for (const char *field : {"Codice", "Tipologia", "Euro", "Preavviso", "DataSca", "Note"})
        editor.set(QLatin1String(field), QStringLiteral("vecchio"));
    editor.set(QStringLiteral("Effettuata"), QStringLiteral("Sì"));
    editor.browse->attachments().file(2)->setText(QStringLiteral("a.pdf"));
    editor.lblPosizione->setText(QStringLiteral("4"));
    editor.browse->cmdNuovo();
    QCOMPARE(editor.get(QStringLiteral("Codice")), QString());
    QCOMPARE(editor.get(QStringLiteral("Note")), QString());
    QCOMPARE(editor.get(QStringLiteral("Tipologia")), QStringLiteral("vecchio")); // kept
    QCOMPARE(editor.get(QStringLiteral("Euro")), QStringLiteral("0,00"));
    QCOMPARE(editor.get(QStringLiteral("Preavviso")), QStringLiteral("0"));
    QCOMPARE(editor.get(QStringLiteral("DataSca")), QStringLiteral("15/03/2024"));
    QCOMPARE(editor.get(QStringLiteral("Effettuata")), QStringLiteral("No"));
    QCOMPARE(editor.browse->attachments().file(2)->text(), QString());
    QCOMPARE(editor.position(), QString());
}

void TestEditorKit::checkBoxYesNo_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("after");
    // Only the exact words "Sì" and "No" change the box; any other text, such as lowercase "si" or
    // an empty text, leaves its earlier state.
    QTest::newRow("Sì ticks") << false << QStringLiteral("Sì") << true;
    QTest::newRow("No unticks") << true << QStringLiteral("No") << false;
    QTest::newRow("other text leaves it ticked") << true << QStringLiteral("si") << true;
    QTest::newRow("other text leaves it unticked") << false << QString() << false;
}

void TestEditorKit::checkBoxYesNo()
{
    QFETCH(bool, before);
    QFETCH(QString, stored);
    QFETCH(bool, after);
    StandInEditor editor(Layouts::equipment(), QString(), MessageKind::Error);
    auto *box = qobject_cast<QCheckBox *>(editor.control(QStringLiteral("Effettuata")));
    QVERIFY(box);
    box->setChecked(before);
    Record r(Layouts::equipment());
    Fixtures::setField(r, u"Effettuata", stored);
    editor.browse->show(r);
    QCOMPARE(box->isChecked(), after);
    // Storing always writes one of the two words.
    const QByteArray bytes = editor.browse->current().encode();
    QCOMPARE(Record::decode(Layouts::equipment(), bytes.constData()).value(equipmentField("Effettuata")),
             after ? QStringLiteral("Sì") : QStringLiteral("No"));
}

void TestEditorKit::hooksOnLeaveLoadAndStore()
{
    StandInEditor::Options options;
    options.rules = kEquipmentRules;
    options.record = &kEquipmentRecord;
    StandInEditor editor(Layouts::equipment(), QString(), MessageKind::Error, options);
    // The window is shown and activated because the leave hooks run only when focus actually moves
    // between the fields.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.activateWindow();
    auto *euro = qobject_cast<QLineEdit *>(editor.control(QStringLiteral("Euro")));
    auto *preavviso = qobject_cast<QLineEdit *>(editor.control(QStringLiteral("Preavviso")));
    auto *codice = qobject_cast<QLineEdit *>(editor.control(QStringLiteral("Codice")));
    euro->setFocus();
    euro->setText(QStringLiteral("12"));
    codice->setFocus();
    QCOMPARE(euro->text(), QStringLiteral("12!")); // rewritten once, on leaving
    preavviso->setFocus();
    preavviso->clear();
    codice->setFocus();
    QCOMPARE(preavviso->text(), QStringLiteral("0"));
    // Leaving Preavviso does not run the hook of Euro again.
    QCOMPARE(euro->text(), QStringLiteral("12!"));

    // Loading shows the hook's text; storing stores the other hook's.
    Record r(Layouts::equipment());
    Fixtures::setField(r, u"Marca", QStringLiteral("fiat panda"));
    editor.browse->show(r);
    QCOMPARE(editor.get(QStringLiteral("Marca")), QStringLiteral("FIAT PANDA"));
    // The store hook trims the stored value, while the control keeps the text as typed.
    editor.set(QStringLiteral("Marca"), QStringLiteral("  fiat  "));
    QCOMPARE(editor.browse->current().value(equipmentField("Marca")), QStringLiteral("fiat"));
    QCOMPARE(editor.get(QStringLiteral("Marca")), QStringLiteral("  fiat  ")); // the screen keeps its text
}

void TestEditorKit::enterOrderOnAKitScreen()
{
    // Each step names the control that Return leaves and the control it moves to, so Codice and
    // Euro send focus back and forth; Euro is given amount input.
    constexpr EnterStep steps[] = {{"txtCodice", "txtEuro"}, {"txtEuro", "txtCodice"}};
    StandInEditor::Options options;
    options.enterOrder = steps;
    options.input.insert(QStringLiteral("Euro"), Input::Amount);
    StandInEditor editor(Layouts::equipment(), QString(), MessageKind::Error, options);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QWidget *codice = editor.control(QStringLiteral("Codice"));
    QWidget *euro = editor.control(QStringLiteral("Euro"));
    codice->setFocus();
    QTest::keyClick(codice, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), euro);
    // The field reached is wholly selected: typing replaces the amount it shows.
    FieldAccess::setText(euro, QStringLiteral("0,00"));
    QTest::keyClick(codice, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), euro);
    QTest::keyClicks(euro, QStringLiteral("1250"));
    QCOMPARE(FieldAccess::text(euro), QStringLiteral("1250"));
    QTest::keyClick(euro, Qt::Key_Enter); // the amount filter lets Enter through to the order
    QCOMPARE(QApplication::focusWidget(), codice);
    // The frame is visible only around the field that holds focus: Codice's frame shows, and
    // Euro's is hidden once focus leaves it.
    QVERIFY(editor.findChild<QWidget *>(QStringLiteral("effCodice"))->isVisible());
    QVERIFY(!editor.findChild<QWidget *>(QStringLiteral("effEuro"))->isVisible());
}

QTEST_MAIN(TestEditorKit)
#include "test_editor_kit.moc"

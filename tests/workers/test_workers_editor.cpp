// The workers editor storing records: a day at the registry from the start screen, Save's checks
// in their order, and stored text that comes back as it was.
#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/Formats.h"
#include "foundation/ui/ClickLabel.h"
#include "foundation/ui/PictureButton.h"
#include "shell/ui/Avvio.h"
#include "workers/WorkerRecord.h"
#include "workers/ui/Istruttori.h"

#include "ScreenFixtures.h"
#include "WorkerFixtures.h"
#include "WorkersScreensTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

using Fields = Fixtures::Fields;
using Fixtures::click;
using Fixtures::writeWorkers;

// The message Save shows after appending a new record to the archive.
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// LF CR LF CR separates the two sentences of a Save date message.
const QString kBreak = QStringLiteral("\n\r\n\r");

} // namespace

// The base class supplies the start screen, the editor, the dialog recorder, the test folder and
// the helpers that read back stored records.
class TestWorkersEditor : public WorkersScreensTest {
    Q_OBJECT

private slots:
    void registryDay();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void storedTextComesBackAsItWas();
};

// From the start screen: a blank record, Save's warnings with their focus, two workers stored,
// a wrong date order and a day that does not exist, browsing, an overwrite, and back.
void TestWorkersEditor::registryDay()
{
    m_start->showMaximized();
    click(m_start->appAnagrafica);
    QVERIFY(m_editor->isVisible());
    QVERIFY(!m_start->isVisible());
    QCOMPARE(m_editor->windowTitle(), QStringLiteral(" Cantilog - Anagrafica Lavoratori"));
    QCOMPARE(m_editor->panInfo->text(), QStringLiteral("Pronto per salvare una nuova scheda..."));
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), m_editor->txtCognome);
    // A new record starts exactly as the rules' blank record for today, compared byte for byte.
    QCOMPARE(m_editor->browse->current().encode(),
             WorkerRecord::rules().blankRecord(Record(Layouts::workers()), Formats::today()).encode());

    // Saving the blank record gives the surname warning, puts the focus back on the surname and
    // stores nothing.
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del lavoratore."));
    QCOMPARE(QApplication::focusWidget(), m_editor->txtCognome);
    QCOMPARE(storedCount(), 0);

    QTest::keyClicks(m_editor->txtCognome, QStringLiteral("Verdi"));
    QTest::keyClicks(m_editor->txtNome, QStringLiteral("Giuseppe"));
    QTest::keyClicks(m_editor->txtCodice, QStringLiteral("Carpentiere"));
    // The fiscal code is typed in lower case and is stored in upper case.
    QTest::keyClicks(m_editor->txtCodFisc, QStringLiteral("vrdgpp70b02f205z"));
    m_editor->txtProvRes->setCurrentText(QStringLiteral("MI"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    const Record first = stored(1);
    QCOMPARE(first.value(workerField("CodFisc")), QStringLiteral("VRDGPP70B02F205Z"));
    QCOMPARE(first.value(workerField("ProvRes")), QStringLiteral("MI"));
    // The dates and amounts that were not typed are stored as the blank record proposed them:
    // today, zero notice days and 0,00.
    QCOMPARE(first.value(workerField("Decorrenza")), kToday);
    QCOMPARE(first.value(workerField("Scadenza")), kToday);
    QCOMPARE(first.value(workerField("Preavviso")), QStringLiteral("0"));
    QCOMPARE(first.value(workerField("Rata")), QStringLiteral("0,00"));

    // New clears the position, the text fields and the combo box, down to index -1, and returns
    // the focus to the surname.
    click(m_editor->cmdNuovo);
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QVERIFY(m_editor->txtCognome->text().isEmpty());
    QVERIFY(m_editor->txtProvRes->currentText().isEmpty());
    QCOMPARE(m_editor->txtProvRes->currentIndex(), -1);
    QCOMPARE(QApplication::focusWidget(), m_editor->txtCognome);
    m_editor->txtCognome->setText(QStringLiteral("Neri"));
    m_editor->txtNome->setText(QStringLiteral("Paola"));
    m_editor->txtCodice->setText(QStringLiteral("Geometra"));

    // A day the calendar does not have.
    m_editor->txtDecorrenza->setText(QStringLiteral("31/02/2024"));
    // The focus is put on the surname first so that the move to the start-date field below can be
    // seen.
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
    // The focus is put on the first name so that the test can show the date-order problem leaves
    // it there.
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
    QCOMPARE(storedCount(), 1);

    // The same day in both is a valid contract.
    m_editor->txtScadenza->setText(QStringLiteral("01/03/2024"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));

    // Browsing back to record 1 and editing it makes Save overwrite that record in place: the
    // count stays at 2.
    click(m_editor->cmdPrimo);
    QCOMPARE(m_editor->txtCognome->text(), QStringLiteral("Verdi"));
    QCOMPARE(m_editor->txtProvRes->currentText(), QStringLiteral("MI"));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    m_editor->txtTelCel->setText(QStringLiteral("347 7654321"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    QCOMPARE(stored(1).value(workerField("TelCel")), QStringLiteral("347 7654321"));
    QCOMPARE(storedCount(), 2);
    click(m_editor->cmdAvanti);
    QCOMPARE(m_editor->txtCognome->text(), QStringLiteral("Neri"));

    // Leaving and coming back shows a blank record.
    click(m_editor->cmdEsci);
    QVERIFY(!m_editor->isVisible());
    QVERIFY(m_start->isVisible());
    // The editor is reopened through the start screen's info label, clicked with the mouse.
    QTest::mouseClick(m_start->infAnagrafica, Qt::LeftButton);
    QVERIFY(m_editor->isVisible());
    QVERIFY(m_editor->txtCognome->text().isEmpty());
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
}

void TestWorkersEditor::saveChecksInOrder_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("focus");
    // Surname, first name and job are filled so that each later row fails only on the check it
    // names.
    const Fields complete = {{"Cognome", "Verdi"}, {"Nome", "Ugo"}, {"Codice", "Autista"}};
    QTest::newRow("no first name") << Fields{{"Cognome", "Verdi"}, {"Nome", " "}} << "warning"
                                   << "txtNome";
    QTest::newRow("no job") << Fields{{"Cognome", "Verdi"}, {"Nome", "Ugo"}} << "warning"
                            << "txtCodice";
    // A blank start with an expiry that is no date gives the start warning, because emptiness
    // comes first.
    QTest::newRow("no start") << (complete + Fields{{"Decorrenza", ""}, {"Scadenza", "x"}}) << "warning"
                              << "txtDecorrenza";
    QTest::newRow("no expiry before a wrong start")
        << (complete + Fields{{"Decorrenza", "x"}, {"Scadenza", ""}}) << "warning"
        << "txtScadenza";
    // An expiry that is no day gives a plain message, not a warning.
    QTest::newRow("expiry not a day") << (complete + Fields{{"Scadenza", "30/02/2025"}}) << "plain"
                                      << "txtScadenza";
    QTest::newRow("no notice days") << (complete + Fields{{"Preavviso", ""}}) << "warning"
                                    << "txtPreavviso";
}

// Each check stops Save with its kind of message and focus, before any file is touched.
void TestWorkersEditor::saveChecksInOrder()
{
    QFETCH(Fields, fields);
    QFETCH(QString, kind);
    QFETCH(QString, focus);
    openEditor();
    // Each field is typed through the line edit of its editor control, which is found by its
    // layout index.
    for (const auto &[field, text] : fields)
        lineOf(m_editor->browse->control(Fixtures::fieldIndex(Layouts::workers(), field)))->setText(text);
    m_editor->txtNote->setFocus(); // not left through the notice days, so an empty one stays empty
    click(m_editor->cmdSalva);
    // Exactly one dialog must be shown: Save stops at its first failed check.
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->lastKind(), kind);
    QVERIFY(m_editor->focusWidget());
    QCOMPARE(m_editor->focusWidget()->objectName(), focus);
    // The archive must either not exist or hold no records, and the position label must stay
    // blank.
    QVERIFY(!QFileInfo::exists(Archives::workersPath()) || storedCount() == 0);
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
}

// A record written by another copy of the program or a script: a 50-character instalment in a
// field the user may type 15 into, an amount in another form, a tab in a note. Shown whole, left
// as it is when the fields are only walked through, stored back byte for byte when unchanged; an
// edited field is stored with the store conversions, the others keep their bytes.
void TestWorkersEditor::storedTextComesBackAsItWas()
{
    // The 50-character instalment is longer than the editor allows to be typed into that field.
    const QString rata = QStringLiteral("500,00 al mese per dodici mesi, saldo a fine lavori").left(50);
    Fields worker;
    // The first fixture worker is copied without its instalment and total, which are replaced by
    // the text forms below.
    for (const QPair<QString, QString> &field : kWorkers.first())
        if (field.first != QLatin1String("Rata") && field.first != QLatin1String("Totale"))
            worker.append(field);
    worker.append(QPair<QString, QString>(QStringLiteral("Rata"), rata));
    worker.append(QPair<QString, QString>(QStringLiteral("Totale"), QStringLiteral("6.000")));
    worker.append(QPair<QString, QString>(QStringLiteral("Note"), QStringLiteral("turno\tnotte")));
    writeWorkers({kWorkers.at(1), worker});
    // The archive's bytes are kept before anything is done, for the byte-for-byte comparisons.
    const QByteArray before = m_folder->read(QStringLiteral("Dipendenti.pro"));

    openEditor();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    click(m_editor->cmdUltimo);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(m_editor->txtRata->text(), rata);
    // Walking the focus in and out of the amount fields must not reformat them. QTRY waits until
    // each focus change has taken effect.
    for (QLineEdit *line : {m_editor->txtTotale, m_editor->txtRata, m_editor->txtCognome}) {
        line->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), line);
    }
    QCOMPARE(m_editor->txtRata->text(), rata);
    QCOMPARE(m_editor->txtTotale->text(), QStringLiteral("6.000"));
    // Saving the unchanged record must leave the archive file identical.
    click(m_editor->cmdSalva);
    QCOMPARE(m_folder->read(QStringLiteral("Dipendenti.pro")), before);

    m_editor->txtNome->selectAll();
    QTest::keyClicks(m_editor->txtNome, QStringLiteral("Mario Luigi"));
    click(m_editor->cmdSalva);
    const QByteArray after = m_folder->read(QStringLiteral("Dipendenti.pro"));
    const RecordLayout &layout = Layouts::workers();
    const int size = layout.recordSize();
    // Record 1 must be untouched after editing record 2.
    QCOMPARE(after.left(size), before.left(size));
    QCOMPARE(stored(2).value(workerField("Nome")), QStringLiteral("Mario Luigi"));
    for (int i = 0; i < layout.fieldCount(); ++i) {
        if (layout.fieldName(i) == QLatin1String("Nome"))
            continue;
        // Each field of record 2 is compared over its capacity plus one byte, starting at the
        // record's offset plus the field's offset. The edited first name is left out.
        const int at = size + layout.offset(i);
        const int slot = layout.field(i).capacity + 1;
        QVERIFY2(after.mid(at, slot) == before.mid(at, slot), layout.field(i).name);
    }
}

QTEST_MAIN(TestWorkersEditor)
#include "test_workers_editor.moc"

// The attachment screen opened from the page editors: its slots, copying into the attachments
// folder, freeing a slot, cancelling, and writing back into the editor that opened it.
#include "StandInEditor.h"
#include "archive/ui/AllegaCartella.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/ui/PictureButton.h"
#include "journal/ui/Giornale.h"

#include "Fixtures.h"
#include "JournalScreensTest.h"
#include "ScreenFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Fixtures::appendPages;
using Fixtures::click;

namespace {

// Question asked when the attachments folder already has a file of the chosen name; it is also
// asked when the same file is chosen for a second slot.
const QString kOverwriteQuestion =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
                   "Si vuole sovrascrivere il file esistente?");

} // namespace

// Each slot drives the attachment screen through a driver queued on the recording dialogs before
// the editor's file button is clicked.
class TestJournalAttachmentScreen : public JournalScreensTest {
    Q_OBJECT

private slots:
    void attachmentsShowTheEditorSlots();
    void attachmentsOverwriteQuestion_data();
    void attachmentsOverwriteQuestion();
    void attachmentsSameFileInTwoSlots();
    void attachmentsCopyFailureKeepsTheOldName();
    void attachmentsNameTheRecordCannotKeepIsRefused();
    void attachmentsFreeAndApply();
    void attachmentsCancelLeavesTheEditor();
    void attachmentsLostWhenMovingBeforeSaving();
    void attachmentsWriteBackByCallerKey_data();
    void attachmentsWriteBackByCallerKey();
    void attachmentsTabOrder();
};

// Slot 1 has blanks around its name and description, slot 2 has a name of blanks only, and slot 3
// is empty; the driver checks how each one is shown.
void TestJournalAttachmentScreen::attachmentsShowTheEditorSlots()
{
    // The file really exists in the attachments folder, so opening slot 1 has a target.
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Documenti_Allegati")));
    m_folder->write(QStringLiteral("Documenti_Allegati/pianta.dwg"), "pianta");
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->browse->attachments().file(1)->setText(QStringLiteral("  pianta.dwg "));
    m_editor->browse->attachments().desc(1)->setText(QStringLiteral(" Pianta "));
    m_editor->browse->attachments().file(2)->setText(QStringLiteral("   "));
    m_editor->browse->attachments().desc(2)->setText(QStringLiteral("senza file"));
    m_editor->browse->attachments().file(3)->clear();
    m_editor->browse->attachments().desc(3)->clear();
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        // The title is compared with its leading blank.
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Allega file"));
        QCOMPARE(screen->txtFile01->text(), QStringLiteral("pianta.dwg"));
        QCOMPARE(screen->txtDesc01->text(), QStringLiteral("Pianta"));
        QCOMPARE(screen->txtFile02->text(), QString());
        QCOMPARE(screen->txtDesc02->text(), QStringLiteral("senza file"));
        QVERIFY(screen->btnApri01->isEnabled());
        // Open is enabled only for the slot with a name; a blank-only name counts as none.
        QVERIFY(!screen->btnApri02->isEnabled());
        QVERIFY(!screen->btnApri03->isEnabled());
        // The file field is read-only, so a name can only come from browsing.
        QVERIFY(screen->txtFile01->isReadOnly());
        click(screen->btnApri01);
    });
    click(m_editor->cmdFile);
    // The open request uses the trimmed name within Documenti_Allegati, as a fully encoded file
    // URL.
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")),
             QStringList{QUrl::fromLocalFile(m_folder->file(QStringLiteral("Documenti_Allegati/pianta.dwg")))
                             .toString(QUrl::FullyEncoded)});
    // Closed without applying: the editor keeps its labels as they were.
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("  pianta.dwg "));
}

// The answer to the overwrite question decides what the folder's file holds: "no" keeps "vecchio"
// and "yes" writes "nuovo" from the source.
void TestJournalAttachmentScreen::attachmentsOverwriteQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no keeps the folder's file") << false << QByteArray("vecchio");
    QTest::newRow("yes replaces it") << true << QByteArray("nuovo");
}

void TestJournalAttachmentScreen::attachmentsOverwriteQuestion()
{
    QFETCH(bool, answer);
    QFETCH(QByteArray, content);
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Documenti_Allegati")));
    m_folder->write(QStringLiteral("Documenti_Allegati/relazione.doc"), "vecchio");
    QTemporaryDir documents;
    // The chosen source has the same name as the file already in the folder, which is what raises
    // the question.
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("relazione.doc"), "nuovo"));
    // The queued answer is used by the single overwrite question asked in this run.
    m_dialogs->confirmations.enqueue(answer);
    AreaScreen::switchTo(m_editor, m_start);
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia02);
        QCOMPARE(screen->txtFile02->text(), QStringLiteral("relazione.doc"));
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")), QStringList{kOverwriteQuestion});
    QCOMPARE(m_folder->read(QStringLiteral("Documenti_Allegati/relazione.doc")), content);
    // The slot takes the name whichever answer is given, since a file of that name is in the
    // folder either way.
    QCOMPARE(m_editor->browse->attachments().file(2)->text(), QStringLiteral("relazione.doc"));
}

// The same source is chosen for slots 1 and 3: the second copy finds the first in the folder and
// the question is asked once.
void TestJournalAttachmentScreen::attachmentsSameFileInTwoSlots()
{
    QTemporaryDir documents;
    const QString source = makeFile(documents.path(), QStringLiteral("foto.jpg"), "jpeg");
    // Both copies read the same source, so the content stays "jpeg" whatever the fixture answers
    // by default when no confirmation is queued.
    m_dialogs->fileNames << source << source;
    AreaScreen::switchTo(m_editor, m_start);
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia01);
        click(screen->btnSfoglia03);
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")), QStringList{kOverwriteQuestion});
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("foto.jpg"));
    QCOMPARE(m_editor->browse->attachments().file(3)->text(), QStringLiteral("foto.jpg"));
    QCOMPARE(m_folder->read(QStringLiteral("Documenti_Allegati/foto.jpg")), QByteArray("jpeg"));
}

void TestJournalAttachmentScreen::attachmentsCopyFailureKeepsTheOldName()
{
    // A plain file named Documenti_Allegati stands where the attachments folder must be, so
    // copying into it fails.
    m_folder->write(QStringLiteral("Documenti_Allegati"), "non una cartella");
    QTemporaryDir documents;
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("nuovo.pdf"), "pdf"));
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->browse->attachments().file(1)->setText(QStringLiteral("vecchio.pdf"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia01);
        // After the failed copy the slot keeps its old name.
        QCOMPARE(screen->txtFile01->text(), QStringLiteral("vecchio.pdf"));
        // A cancelled choice changes nothing either.
        click(screen->btnSfoglia02);
        QVERIFY(screen->txtFile02->text().isEmpty());
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    // The failure is reported once, as an error.
    QCOMPARE(m_dialogs->texts(QStringLiteral("error")).size(), 1);
    QVERIFY(m_dialogs->texts(QStringLiteral("error"))
                .first()
                .startsWith(QStringLiteral("Attenzione: il sistema non permette di copiare il file selezionato")));
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("vecchio.pdf"));
}

void TestJournalAttachmentScreen::attachmentsNameTheRecordCannotKeepIsRefused()
{
    QTemporaryDir documents;
    // A name the page record cannot keep is refused with a warning; the slot keeps "vecchio.pdf".
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("Ωmega.pdf"), "pdf"));
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->browse->attachments().file(1)->setText(QStringLiteral("vecchio.pdf"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia01);
        QCOMPARE(screen->txtFile01->text(), QStringLiteral("vecchio.pdf"));
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QVERIFY(m_dialogs->lastMessage().startsWith(
        QStringLiteral("Attenzione: il nome del file selezionato non può essere conservato nella scheda.")));
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("vecchio.pdf"));
    // The refusal comes before copying, so no copy of the file exists in the folder.
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("Documenti_Allegati/Ωmega.pdf"))));
}

// The clear picture of slot 2 empties the name and disables Open; the description stays, and the
// file in the folder is not deleted.
void TestJournalAttachmentScreen::attachmentsFreeAndApply()
{
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Documenti_Allegati")));
    m_folder->write(QStringLiteral("Documenti_Allegati/contratto.pdf"), "pdf");
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->browse->attachments().file(2)->setText(QStringLiteral("contratto.pdf"));
    m_editor->browse->attachments().desc(2)->setText(QStringLiteral("Contratto d'appalto"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        QVERIFY(screen->btnApri02->isEnabled());
        click(screen->imgCancella02);
        QVERIFY(screen->txtFile02->text().isEmpty());
        QVERIFY(!screen->btnApri02->isEnabled());
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    QVERIFY(m_editor->browse->attachments().file(2)->text().isEmpty());
    QCOMPARE(m_editor->browse->attachments().desc(2)->text(), QStringLiteral("Contratto d'appalto"));
    QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("Documenti_Allegati/contratto.pdf"))));
}

// Cancelling discards the slot changes in the editor, but the copy made while browsing stays in
// the folder, so copying happens at browse time, not on apply.
void TestJournalAttachmentScreen::attachmentsCancelLeavesTheEditor()
{
    QTemporaryDir documents;
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("schizzo.png"), "png"));
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->browse->attachments().file(1)->clear();
    m_editor->browse->attachments().desc(1)->setText(QStringLiteral("prima"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia01);
        screen->txtDesc01->setText(QStringLiteral("dopo"));
        click(screen->btnAnnulla);
        QVERIFY(!screen->isVisible());
    });
    click(m_editor->cmdFile);
    QVERIFY(m_editor->browse->attachments().file(1)->text().isEmpty());
    QCOMPARE(m_editor->browse->attachments().desc(1)->text(), QStringLiteral("prima"));
    QCOMPARE(m_folder->read(QStringLiteral("Documenti_Allegati/schizzo.png")), QByteArray("png"));
}

// Two pages are written straight into the archive before it is opened.
void TestJournalAttachmentScreen::attachmentsLostWhenMovingBeforeSaving()
{
    const QString path = m_folder->file(QStringLiteral("Lavori.cnt"));
    appendPages(path, {page("1", "01/03/2024", "Uno"), page("1", "02/03/2024", "Due")});
    openJournal(QStringLiteral("Lavori.cnt"));
    QTemporaryDir documents;
    m_dialogs->fileNames.enqueue(makeFile(documents.path(), QStringLiteral("foto.jpg"), "jpeg"));
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        click(screen->btnSfoglia01);
        click(screen->btnApplica);
    });
    click(m_editor->cmdFile);
    // Applied but not saved: the attachment sits only in the editor's fields.
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("foto.jpg"));
    click(m_editor->cmdIndietro);
    click(m_editor->cmdAvanti);
    // Moving back and forth reloads page 2 from the archive, so the unsaved attachment is gone
    // from both the editor and the stored page.
    QVERIFY(m_editor->browse->attachments().file(1)->text().isEmpty());
    QVERIFY(storedPage(path, 2).value(journalField("File01")).isEmpty());
}

// Each row gives the caller key expected on the screen and the index of the editor whose file
// button is clicked: 0 journal, 1 equipment, 2 workers.
void TestJournalAttachmentScreen::attachmentsWriteBackByCallerKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("editor");
    QTest::newRow("journal") << "giornale" << 0;
    QTest::newRow("equipment") << "attrezzature" << 1;
    QTest::newRow("workers") << "istruttori" << 2;
}

// Each editor opens the attachment screen with its caller key, and "Applica e chiudi" writes
// into that editor's slots only.
void TestJournalAttachmentScreen::attachmentsWriteBackByCallerKey()
{
    QFETCH(QString, key);
    QFETCH(int, editor);
    // The equipment and workers editors get their caller keys through Options; the journal editor
    // uses "giornale".
    StandInEditor::Options equipmentOptions, workersOptions;
    equipmentOptions.callerKey = "attrezzature";
    workersOptions.callerKey = "istruttori";
    StandInEditor equipment(Layouts::equipment(), m_folder->file(QStringLiteral("Attrezzature.pro")),
                            MessageKind::Error, equipmentOptions);
    StandInEditor workers(Layouts::workers(), m_folder->file(QStringLiteral("Dipendenti.pro")), MessageKind::Error,
                          workersOptions);
    // All three editors start with "prima" in description 3, so a write into the wrong editor
    // would show.
    BrowseEdit *const protocols[] = {m_editor->browse, equipment.browse, workers.browse};
    for (BrowseEdit *p : protocols)
        p->attachments().desc(3)->setText(QStringLiteral("prima"));

    QString modeSeen;
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(dialog);
        QVERIFY(screen);
        modeSeen = screen->modeWord();
        QCOMPARE(screen->txtDesc03->text(), QStringLiteral("prima"));
        screen->txtDesc03->setText(QStringLiteral("  Scheda tecnica  "));
        click(screen->btnApplica);
    });
    QWidget *const screens[] = {m_editor, &equipment, &workers};
    // The button is found by its object name, which is "cmdFile" in all three editors.
    click(screens[editor]->findChild<QAbstractButton *>(QStringLiteral("cmdFile")));
    QCOMPARE(modeSeen, key);
    // Only the editor that opened the screen gets the trimmed "Scheda tecnica"; the other two keep
    // "prima".
    for (int i = 0; i < 3; ++i)
        QCOMPARE(protocols[i]->attachments().desc(3)->text(),
                 i == editor ? QStringLiteral("Scheda tecnica") : QStringLiteral("prima"));
}

// The screen is built on its own, without an editor, since only its focus chain is checked.
void TestJournalAttachmentScreen::attachmentsTabOrder()
{
    TfrmAllegaCartella screen;
    const QStringList order = {"txtFile01",    "btnSfoglia01", "btnApri01",  "txtDesc01", "txtFile02",
                               "btnSfoglia02", "btnApri02",    "txtDesc02",  "txtFile03", "btnSfoglia03",
                               "btnApri03",    "txtDesc03",    "btnApplica", "btnAnnulla"};
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget *w = screen.findChild<QWidget *>(order.at(i));
        QWidget *next = w->nextInFocusChain();
        // Widgets that never take focus are skipped, so the expected order lists only fields and
        // buttons.
        while (next && next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), order.at(i + 1));
    }
}

QTEST_MAIN(TestJournalAttachmentScreen)
#include "test_journal_attachment_screen.moc"

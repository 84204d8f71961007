// The chooser of the journals: the list, opening, deleting and verifying the selected journal, and
// its pictures driven by keyboard.
#include "archive/ArchiveFile.h"
#include "archive/RecordLayout.h"
#include "archive/ui/ResultList.h"
#include "foundation/ui/ButtonKeys.h"
#include "foundation/ui/PictureButton.h"
#include "journal/JournalPrint.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"
#include "journal/ui/ApriGiornale.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/VerificaGiornale.h"

#include "Fixtures.h"
#include "JournalScreensTest.h"
#include "ScreenFixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using Fixtures::appendPages;
using Fixtures::click;

namespace {

// Warning shown by both Open and Delete when the list is empty.
const QString kListEmpty = QStringLiteral("Attenzione: l'elenco non contiene nessun Cantilog.");

} // namespace

class TestJournalChooser : public JournalScreensTest {
    Q_OBJECT

private slots:
    void chooserWithNoJournalWarns();
    void chooserWithoutSelectionWarns();
    void chooserShowsNothingSelectedOnFocus_data();
    void chooserShowsNothingSelectedOnFocus();
    void chooserCountKeptWhenNothingListedOnOpening();
    void chooserDeleteAsksAndRefreshes();
    void chooserDeleteFailureIsAnError();
    void chooserNameWithDots();
    void chooserCancelReturnsToStart();
    void chooserOpensTheListedFileItself();
    void chooserRowOpensByEnter();
    void chooserVerifiesTheSelectedJournal();
    // Last: it installs the program's application-wide button keys.
    void chooserPicturesByKeyboard();
};

// With no archives both buttons warn with the same message, as warnings, and the chooser stays
// open.
void TestJournalChooser::chooserWithNoJournalWarns()
{
    AreaScreen::switchTo(m_chooser, m_start);
    QCOMPARE(m_chooser->lstFiles->count(), 0);
    click(m_chooser->btnApri);
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->messages(), (QStringList{kListEmpty, kListEmpty}));
    QCOMPARE(m_dialogs->texts(QStringLiteral("warning")).size(), 2);
    QVERIFY(m_chooser->isVisible());
}

// With one archive listed but none selected, each button has its own message; no confirmation is
// asked and the file is kept.
void TestJournalChooser::chooserWithoutSelectionWarns()
{
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    click(m_chooser->btnApri);
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->messages(),
             (QStringList{"Attenzione: selezionare dall'elenco il Cantilog prima di premere il pulsante Apri archivio.",
                          "Attenzione: selezionare dall'elenco il Cantilog da eliminare prima di premere il pulsante "
                          "del cestino."}));
    QVERIFY(m_dialogs->texts(QStringLiteral("confirmation")).isEmpty());
    QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("Uno.cnt"))));
}

// Each row is a focus reason for a synthesized FocusIn event.
void TestJournalChooser::chooserShowsNothingSelectedOnFocus_data()
{
    QTest::addColumn<int>("reason");
    QTest::newRow("Tab") << int(Qt::TabFocusReason);
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason);
    QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason);
    QTest::newRow("by the program") << int(Qt::OtherFocusReason);
}

// The view draws its current row like a selected one: the focus alone must not make one.
void TestJournalChooser::chooserShowsNothingSelectedOnFocus()
{
    QFETCH(int, reason);
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    m_folder->write(QStringLiteral("Due.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    QListWidget *list = m_chooser->lstFiles;
    // The FocusIn event is sent directly, so each reason is tried without a real change of focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::FocusReason(reason));
    QApplication::sendEvent(list, &focusIn);
    // -1 means the list has no current row.
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    // The first arrow key selects the first row.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->selectedItems().size(), 1);
}

// Only .cnt files are listed, whatever their case; "c.txt" is left out, and "A.CNT" comes before
// "b.cnt", so sorting ignores case.
void TestJournalChooser::chooserCountKeptWhenNothingListedOnOpening()
{
    m_folder->write(QStringLiteral("b.cnt"), QByteArray());
    m_folder->write(QStringLiteral("A.CNT"), QByteArray());
    m_folder->write(QStringLiteral("c.txt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    QCOMPARE(m_chooser->lstFiles->count(), 2);
    QCOMPARE(m_chooser->lstFiles->item(0)->text(), QStringLiteral("A.CNT"));
    QCOMPARE(m_chooser->lstFiles->item(1)->text(), QStringLiteral("b.cnt"));
    QCOMPARE(m_chooser->lstFiles->item(0)->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 2 Cantilog."));
    m_chooser->hide();

    // After the archives are removed, reopening lists none, yet the count label keeps the earlier
    // 2.
    QFile::remove(m_folder->file(QStringLiteral("b.cnt")));
    QFile::remove(m_folder->file(QStringLiteral("A.CNT")));
    AreaScreen::switchTo(m_chooser, m_start);
    QCOMPARE(m_chooser->lstFiles->count(), 0);
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 2 Cantilog."));
}

void TestJournalChooser::chooserDeleteAsksAndRefreshes()
{
    // A non-empty archive, so deletion removes real content.
    m_folder->write(QStringLiteral("Solo.cnt"), QByteArray(12179, 'x'));
    AreaScreen::switchTo(m_chooser, m_start);
    m_chooser->lstFiles->setCurrentRow(0);

    // "No" to the question leaves the file and the list as they were.
    m_dialogs->confirmations.enqueue(false);
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("confirmation"));
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Si sta per eliminare il Cantilog selezionato. Si ricorda che il file eliminato non potrà "
                            "essere recuperato.\r\n\r\nSi conferma l'eliminazione dell'archivio?"));
    QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("Solo.cnt"))));
    QCOMPARE(m_chooser->lstFiles->count(), 1);

    m_dialogs->confirmations.enqueue(true);
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Il Cantilog è stato eliminato con successo."));
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("Solo.cnt"))));
    QCOMPARE(m_chooser->lstFiles->count(), 0);
    // After deleting, the list and its count are refreshed, the memory label shows "avvio" and the
    // folder label shows the journal folder.
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 0 Cantilog."));
    QCOMPARE(m_chooser->lblMemory->text(), QStringLiteral("avvio"));
    QVERIFY(m_chooser->lblFile->text() == m_folder->path());
}

void TestJournalChooser::chooserDeleteFailureIsAnError()
{
    m_folder->write(QStringLiteral("Bloccato.cnt"), QByteArray());
    m_folder->write(QStringLiteral("Altro.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    m_chooser->lstFiles->setCurrentItem(
        m_chooser->lstFiles->findItems(QStringLiteral("Bloccato.cnt"), Qt::MatchExactly).first());
    // The entry turns into something a file deletion cannot remove.
    QVERIFY(QFile::remove(m_folder->file(QStringLiteral("Bloccato.cnt"))));
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("Bloccato.cnt")));
    m_folder->write(QStringLiteral("Bloccato.cnt/pagina"), "x");

    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("error"));
    QVERIFY(m_dialogs->lastMessage().startsWith(QStringLiteral("Attenzione: il sistema non permette di eliminare")));
    QVERIFY(!m_dialogs->messages().contains(QStringLiteral("Il Cantilog è stato eliminato con successo.")));
    // The refreshed list counts only "Altro.cnt", so the folder named Bloccato.cnt is not listed.
    QCOMPARE(m_chooser->lstFiles->count(), 1);
    QCOMPARE(m_chooser->lblCreati->text(), QStringLiteral("Sono stati creati 1 Cantilog."));
}

void TestJournalChooser::chooserNameWithDots()
{
    // Mixed-case ".Cnt" is accepted, and only the last extension is cut from the shown name.
    m_folder->write(QStringLiteral("Via Roma v1.2.Cnt"), QByteArray());
    openJournal(QStringLiteral("Via Roma v1.2.Cnt"));
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral("Via Roma v1.2"));
    QCOMPARE(m_editor->lblFile->text(), m_folder->file(QStringLiteral("Via Roma v1.2.Cnt")));
}

void TestJournalChooser::chooserCancelReturnsToStart()
{
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    m_chooser->lstFiles->setCurrentRow(0);
    // Cancelling returns to the start screen even with a row selected, and the editor is not
    // shown.
    click(m_chooser->btnAnnulla);
    QVERIFY(!m_chooser->isVisible());
    QVERIFY(m_start->isVisible());
    QVERIFY(!m_editor->isVisible());
}

void TestJournalChooser::chooserOpensTheListedFileItself()
{
    // A journal copied in from elsewhere whose name starts with a blank: opening it must not
    // create (and show) an empty journal of the name without the blank.
    appendPages(m_folder->file(QStringLiteral(" Spazio.cnt")), {page("4", "05/03/2024", "Grandine")});
    openJournal(QStringLiteral(" Spazio.cnt"));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Grandine"));
    // The leading blank stays in the shown name.
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral(" Spazio"));
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("Spazio.cnt"))));
    m_editor->hide();

    AreaScreen::switchTo(m_chooser, m_start);
    m_chooser->lstFiles->setCurrentRow(0);
    // No answer is queued here; the success message shows that the fixture's default answer lets
    // the deletion go ahead, on the file with the blank.
    click(m_chooser->btnElimina);
    QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Il Cantilog è stato eliminato con successo."));
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral(" Spazio.cnt"))));
    QCOMPARE(m_chooser->lstFiles->count(), 0);
}

// Enter on a row opens that journal (a double-click activates the row the same way).
void TestJournalChooser::chooserRowOpensByEnter()
{
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    m_folder->write(QStringLiteral("Due.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    QListWidget *list = m_chooser->lstFiles;
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down); // the first row, "Due.cnt"
    // The second Down moves to "Uno.cnt", the row that Enter then opens.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // QTRY_VERIFY polls until the editor is shown, so opening may happen after the key event
    // returns.
    QTRY_VERIFY(m_editor->isVisible());
    QVERIFY(!m_chooser->isVisible());
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral("Uno"));
    // Opening by Enter gives no warning or message.
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestJournalChooser::chooserVerifiesTheSelectedJournal()
{
    const QString path = m_folder->file(QStringLiteral("Sigilli.cnt"));
    appendPages(path,
                {page("1", "01/01/2024", QStringLiteral("Sole")), page("1", "02/01/2024", QStringLiteral("Nubi"))});
    // Printing seals both pages; the status line below counts 2 sealed.
    QCOMPARE(JournalPrint::writeJournalPdf(path, m_folder->file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    {
        ArchiveFile file(path, Layouts::journal().recordSize());
        QVERIFY(file.open());
        // Page 2 is rewritten with other weather, so its seal no longer matches and it shows as
        // altered.
        QVERIFY(Fixtures::rewrite(file, 2, page("1", "02/01/2024", QStringLiteral("Grandine")).encode()));
    }
    // Page 1 signed digitally as it stands.
    QVERIFY(SealRegister::append(SealRegister::pathFor(path), [&](const QList<SealEntry> &) {
        SealEntry e;
        e.event = QLatin1String(SealRegister::kSignatureEvent);
        e.position = 1;
        e.date = QStringLiteral("01/01/2024");
        e.recordSha256 = Seals::recordSha256(page("1", "01/01/2024", QStringLiteral("Sole")).encode());
        e.details = QStringList{"Mario Rossi", "RSSMRA80A01H501U", "Sigilli - Pag. 1 del 01-01-2024.pdf",
                                QString(64, QLatin1Char('0'))};
        return QList<SealEntry>{e};
    }));
    AreaScreen::switchTo(m_chooser, m_start);
    // Without a selection, Verify warns instead of opening the verification screen.
    click(m_chooser->btnVerifica);
    QCOMPARE(
        m_dialogs->lastMessage(),
        QStringLiteral("Attenzione: selezionare dall'elenco il Cantilog da verificare prima di premere il pulsante "
                       "Verifica."));
    m_chooser->lstFiles->setCurrentItem(m_chooser->lstFiles->item(0));
    QStringList lines, status;
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        auto *screen = qobject_cast<TfrmVerificaGiornale *>(d);
        QVERIFY(screen);
        // Captured inside the driver, while the verification screen is still open.
        lines = screen->panVerifica->texts();
        status = QStringList{screen->panVerifica->lblRigo03->text()};
    });
    click(m_chooser->btnVerifica);
    QCOMPARE(lines,
             QStringList(
                 {"Pag. 1       Data: 01/01/2024  Stato: firmata", "Pag. 2       Data: 02/01/2024  Stato: alterata"}));
    QCOMPARE(status, QStringList{"Pagine sigillate: 2 (firmate digitalmente: 1) - registro integro"});
    // The chooser stays open after the verification screen closes.
    QVERIFY(m_chooser->isVisible());
}

// Tab goes from the list through every picture in reading order; Enter presses the focused one;
// each picture says what it does.
void TestJournalChooser::chooserPicturesByKeyboard()
{
    // The button keys are installed for the whole application, so Enter and keypad Enter reach the
    // focused pictures.
    ButtonKeys::install(*qApp);
    m_folder->write(QStringLiteral("Uno.cnt"), QByteArray());
    AreaScreen::switchTo(m_chooser, m_start);
    // Waiting for activation makes the focus and key events below reach the chooser.
    QVERIFY(QTest::qWaitForWindowActive(m_chooser));
    m_chooser->lstFiles->setFocus(Qt::TabFocusReason);
    const QList<QWidget *> order = {m_chooser->btnApri,     m_chooser->btnFrontespizio, m_chooser->btnElimina,
                                    m_chooser->btnVerifica, m_chooser->btnAnnulla,      m_chooser->imgGuida};
    for (QWidget *expected : order) {
        // Each Tab goes to the widget that has focus at that moment, so the walk follows the real
        // chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
        // QVERIFY2 names the widget that has no tooltip.
        QVERIFY2(!expected->toolTip().isEmpty(), qPrintable(expected->objectName()));
    }
    QCOMPARE(m_chooser->btnElimina->toolTip(), QStringLiteral("Elimina il Cantilog selezionato."));
    m_chooser->btnElimina->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_chooser->btnElimina, Qt::Key_Return); // nothing selected: its warning
    QCOMPARE(m_dialogs->lastMessage(),
             QStringLiteral("Attenzione: selezionare dall'elenco il Cantilog da eliminare prima di premere il "
                            "pulsante del cestino."));
    m_chooser->btnAnnulla->setFocus(Qt::TabFocusReason);
    // Keypad Enter, which needs KeypadModifier, presses the focused picture as well, so cancelling
    // goes back to the start screen.
    QTest::keyClick(m_chooser->btnAnnulla, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!m_chooser->isVisible());
    QVERIFY(m_start->isVisible());
}

// QTEST_MAIN builds the QApplication and runs the slots; the .moc include serves the Q_OBJECT
// class declared here.
QTEST_MAIN(TestJournalChooser)
#include "test_journal_chooser.moc"

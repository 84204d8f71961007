// The page editor of the journal: the page it opens on, duplicating a page, the order of Enter,
// the date field, the hints and the lengths of its fields.
#include "archive/ui/BrowseEdit.h"
#include "foundation/ui/Calendario.h"
#include "foundation/ui/PictureButton.h"
#include "journal/ui/CreaGiornale.h"
#include "journal/ui/Giornale.h"

#include "Fixtures.h"
#include "JournalScreensTest.h"
#include "ScreenFixtures.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Fixtures::appendPages;
using Fixtures::click;

// Each private slot is one Qt Test case, and a slot ending in _data supplies the rows that its
// namesake fetches with QFETCH; the editor, start screen, folder and dialog recorder come from
// JournalScreensTest.
class TestJournalEditor : public JournalScreensTest {
    Q_OBJECT

private slots:
    void editorOpensOnTheLastPage();
    void editorOpensAnEmptyJournalOnANewPage();
    void editorOpensSilentlyOnANewPageWhenTheArchiveFails();
    void duplicate();
    void enterOrder_data();
    void enterOrder();
    void dateField();
    void hints_data();
    void hints();
    void maxLengths();
};

// Twelve pages are appended and the journal is opened; the editor must land on the last page
// (position 12, its weather and date), put focus in the weather field and raise no dialog.
void TestJournalEditor::editorOpensOnTheLastPage()
{
    const QString path = m_folder->file(QStringLiteral("Dodici.cnt"));
    QList<Record> pages;
    // The day is padded to two digits with '0', so i = 3 gives "03/02/2024" and i = 12 gives
    // "12/02/2024".
    for (int i = 1; i <= 12; ++i)
        pages << page(QStringLiteral("3"), QStringLiteral("%1/02/2024").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Meteo %1").arg(i));
    appendPages(path, pages);
    openJournal(QStringLiteral("Dodici.cnt"));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("12"));
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Meteo 12"));
    QCOMPARE(m_editor->txtData->text(), QStringLiteral("12/02/2024"));
    QCOMPARE(m_editor->focusWidget(), m_editor->txtMeteo);
    QVERIFY(m_dialogs->messages().isEmpty());
}

// A non-empty journal is opened first so that the journal-level fields hold values, then an empty
// file is opened on the same screen.
void TestJournalEditor::editorOpensAnEmptyJournalOnANewPage()
{
    appendPages(m_folder->file(QStringLiteral("Pieno.cnt")), {page("9", "01/03/2024", "Nebbia")});
    m_folder->write(QStringLiteral("Vuoto.cnt"), QByteArray());
    openJournal(QStringLiteral("Pieno.cnt"));
    m_editor->hide();
    openJournal(QStringLiteral("Vuoto.cnt"));
    // The empty journal shows a blank page: no position, today's date and an empty weather field.
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QCOMPARE(m_editor->txtData->text(), kToday);
    QVERIFY(m_editor->txtMeteo->text().isEmpty());
    // The journal-level fields stay as the screen last had them.
    QCOMPARE(m_editor->txtNumero->text(), QStringLiteral("9"));
    QCOMPARE(m_editor->txtCommittente->text(), QStringLiteral("Comune di Lucca"));
    // The name label shows the file name without its extension.
    QCOMPARE(m_editor->lblNome->text(), QStringLiteral("Vuoto"));
    QVERIFY(m_dialogs->messages().isEmpty());
}

// The file lives in a folder that does not exist, so reading the archive fails; the editor must
// still open without any message.
void TestJournalEditor::editorOpensSilentlyOnANewPageWhenTheArchiveFails()
{
    m_editor->lblFile->setText(m_folder->file(QStringLiteral("manca/Cartella.cnt")));
    // A stale position and attachment are planted so the test can see that switching to the editor
    // clears them.
    m_editor->lblPosizione->setText(QStringLiteral("4"));
    m_editor->browse->attachments().file(1)->setText(QStringLiteral("vecchio.pdf"));
    AreaScreen::switchTo(m_editor, m_start);
    QVERIFY(m_dialogs->messages().isEmpty());
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QVERIFY(m_editor->browse->attachments().file(1)->text().isEmpty());
    QCOMPARE(m_editor->txtData->text(), kToday);
}

// Duplicating copies the page's text but not its attachments or position, and saving the copy
// appends it as a new page.
void TestJournalEditor::duplicate()
{
    const QString path = m_folder->file(QStringLiteral("Lavori.cnt"));
    Record first = page("5", "02/02/2024", "Sole");
    Fixtures::setField(first, u"File01", QStringLiteral("foto.jpg"));
    Fixtures::setField(first, u"Desc01", QStringLiteral("Foto"));
    appendPages(path, {first});
    openJournal(QStringLiteral("Lavori.cnt"));
    QCOMPARE(m_editor->browse->attachments().file(1)->text(), QStringLiteral("foto.jpg"));

    // On a new page that is not yet saved, duplicating is refused with a warning.
    click(m_editor->cmdNuovo);
    // Clearing the recorder makes lastKind report only the dialog raised by the next click.
    m_dialogs->clear();
    click(m_editor->cmdDuplica);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));

    click(m_editor->cmdPrimo);
    // Focus is moved away first, so the check below proves that duplicating moves it to the
    // weather field.
    m_editor->txtNumero->setFocus();
    m_dialogs->clear();
    click(m_editor->cmdDuplica);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("information"));
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QVERIFY(m_editor->browse->attachments().file(1)->text().isEmpty());
    QVERIFY(m_editor->browse->attachments().desc(1)->text().isEmpty());
    QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Sole"));
    QCOMPARE(m_editor->focusWidget(), m_editor->txtMeteo);
    // The copy had no position, so saving appends it; with one page stored, it becomes page 2.
    click(m_editor->cmdSalva);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(storedPage(path, 2).value(journalField("Meteo")), QStringLiteral("Sole"));
    QVERIFY(storedPage(path, 2).value(journalField("File01")).isEmpty());
    // The first page keeps its attachment, so the copy never shared it.
    QCOMPARE(storedPage(path, 1).value(journalField("File01")), QStringLiteral("foto.jpg"));
}

// Each row names the field holding focus and the field that Enter must move focus to; the last row
// wraps from txtResponsabile back to txtNumero.
void TestJournalEditor::enterOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("numero") << "txtNumero"
                            << "txtData";
    QTest::newRow("committente") << "txtCommittente"
                                 << "txtImpresa";
    QTest::newRow("impresa") << "txtImpresa"
                             << "txtOggetto";
    QTest::newRow("oggetto") << "txtOggetto"
                             << "txtMeteo";
    QTest::newRow("meteo") << "txtMeteo"
                           << "txtNatura";
    QTest::newRow("natura") << "txtNatura"
                            << "txtTotale";
    QTest::newRow("totale") << "txtTotale"
                            << "txtAnnotazioni";
    QTest::newRow("direttore") << "txtDirettore"
                               << "txtResponsabile";
    QTest::newRow("responsabile back to numero") << "txtResponsabile"
                                                 << "txtNumero";
}

void TestJournalEditor::enterOrder()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // The editor is shown again for every row, so each row starts from a freshly opened screen.
    AreaScreen::switchTo(m_editor, m_start);
    // Fields are found by objectName, so a renamed widget makes findChild return null and the row
    // fails.
    auto *field = m_editor->findChild<QWidget *>(from);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(m_editor->focusWidget()->objectName(), to);
}

// The date field is read-only, yet Backspace and Delete clear it, the impData button fills in
// today's date, and any other key opens the calendar.
void TestJournalEditor::dateField()
{
    AreaScreen::switchTo(m_editor, m_start);
    QVERIFY(m_editor->txtData->isReadOnly());
    QTest::keyClick(m_editor->txtData, Qt::Key_Backspace);
    QVERIFY(m_editor->txtData->text().isEmpty());
    click(m_editor->impData);
    QCOMPARE(m_editor->txtData->text(), kToday);
    QTest::keyClick(m_editor->txtData, Qt::Key_Delete);
    QVERIFY(m_editor->txtData->text().isEmpty());

    // The queued driver runs on the next modal dialog. It checks that this is the calendar in mode
    // "datagio", picks 29 February 2024 and imports it, giving "29/02/2024".
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *calendar = qobject_cast<TfrmCalendario *>(dialog);
        QVERIFY(calendar);
        QCOMPARE(calendar->modeWord(), QStringLiteral("datagio"));
        calendar->calAppuntamenti->setSelectedDate(QDate(2024, 2, 29));
        click(calendar->btnImporta);
    });
    QTest::keyClick(m_editor->txtData, Qt::Key_Return); // Enter opens the calendar like any key
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{"TfrmCalendario"});
    QCOMPARE(m_editor->txtData->text(), QStringLiteral("29/02/2024"));
    // This second key opens the calendar again with no driver queued. The date is unchanged, so
    // the key itself is never typed into the field.
    QTest::keyClick(m_editor->txtData, Qt::Key_5);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")).size(), 2);
    QCOMPARE(m_editor->txtData->text(), QStringLiteral("29/02/2024"));
}

// Each row pairs a control's objectName with the hint that the info panel must show while the
// mouse is over it.
void TestJournalEditor::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("salva") << "cmdSalva"
                           << "Salva la scheda corrente in archivio.";
    QTest::newRow("file") << "cmdFile"
                          << "Allega file alla scheda corrente.";
    QTest::newRow("esporta") << "cmdEsporta"
                             << "Esporta e stampa la scheda corrente.";
    QTest::newRow("data")
        << "txtData"
        << "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.";
    QTest::newRow("lavoratori") << "impLavoratori"
                                << "Importa i dati dall'archivio anagrafico dei lavoratori.";
}

// A mouse move onto the control must put its hint in panInfo. A move over the background canvas,
// sent to both the editor and the canvas, must empty it.
void TestJournalEditor::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    AreaScreen::switchTo(m_editor, m_start);
    auto *w = m_editor->findChild<QWidget *>(control);
    QMouseEvent over(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &over);
    QCOMPARE(m_editor->panInfo->text(), hint);
    QWidget *background = m_editor->canvas();
    // 690 - 30 is 660, so the local point is the same one mapped to global coordinates.
    QMouseEvent away(QEvent::MouseMove, QPointF(1010, 690 - 30), background->mapToGlobal(QPointF(1010, 660)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_editor, &away);
    QApplication::sendEvent(background, &away);
    QVERIFY(m_editor->panInfo->text().isEmpty());
}

// Each line edit must have the listed maxLength; txtFile belongs to the journal-creation screen.
// QVERIFY2 names the failing field.
void TestJournalEditor::maxLengths()
{
    const std::pair<QLineEdit *, int> lengths[] = {
        {m_editor->txtNumero, 50},       {m_editor->txtData, 10},     {m_editor->txtCommittente, 250},
        {m_editor->txtImpresa, 250},     {m_editor->txtOggetto, 250}, {m_editor->txtMeteo, 250},
        {m_editor->txtNatura, 250},      {m_editor->txtTotale, 250},  {m_editor->txtDirettore, 50},
        {m_editor->txtResponsabile, 50}, {m_create->txtFile, 250}};
    for (const auto &[field, length] : lengths)
        QVERIFY2(field->maxLength() == length, qPrintable(field->objectName()));
    // These named widgets must exist as children of the editor; the failure message is the missing
    // name.
    for (const char *name :
         {"effNumero", "effData", "effAnnotazioni", "effOperai", "effOsservazioni", "effResponsabile"})
        QVERIFY2(m_editor->findChild<QWidget *>(QLatin1String(name)), name);
}

QTEST_MAIN(TestJournalEditor)
#include "test_journal_editor.moc"

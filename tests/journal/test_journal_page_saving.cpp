// Saving a journal page from the editor: the mandatory fields, failures, what is stored of long or
// pasted text, overwriting a page and a sealed page, and pages that keep their bytes.
#include "archive/RecordLayout.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/Text.h"
#include "foundation/ui/PictureButton.h"
#include "journal/JournalPrint.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"
#include "journal/ui/Giornale.h"

#include "Fixtures.h"
#include "JournalScreensTest.h"
#include "ScreenFixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using Fixtures::appendPages;
using Fixtures::click;

namespace {

// Drives the journal page editor through its Save button and checks three things after each click:
// the messages the scripted dialogs recorded, where the focus went, and the bytes left in the
// archive file. Each test first makes an archive file in m_folder, either empty or filled with
// encoded pages, and opens it through the chooser. The editor then starts on a new page or on the
// last stored one. Saving a page with no position appends a record and reports kAppended, while
// saving a loaded page rewrites it in place and reports kOverwritten. kAccess is the text expected
// when the archive file cannot be reached.
const QString kAccess =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

} // namespace

// QtTest runs these slots in the order they are declared, and each _data slot supplies the rows
// for the slot of the same name without the suffix.
class TestJournalPageSaving : public JournalScreensTest {
    Q_OBJECT

private slots:
    void saveChecksMandatoryFieldsInOrder();
    void saveWithOnlyTheManagerEmpty();
    void saveFailureIsAPlainMessage();
    void saveCutsAnnotationsAt3000Bytes();
    void aPastedNulInAMemoIsStoredAsABlank();
    void saveTellsWhenThePageNeedsAContinuationSheet();
    void saveOverwritesALoadedPage();
    void saveOverASealedPageAsksFirst_data();
    void saveOverASealedPageAsksFirst();
    void unchangedMemosSaveTheSameBytes_data();
    void unchangedMemosSaveTheSameBytes();
};

// All seven journal-level fields are emptied, then Save is pressed once for each mandatory field.
// Every later field is still empty at each press, so seeing only that field's warning proves the
// checks run in this order and stop at the first empty field. txtResponsabile is cleared but has
// no step, so the final Save succeeds without it.
void TestJournalPageSaving::saveChecksMandatoryFieldsInOrder()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    const QString path = m_folder->file(QStringLiteral("Lavori.cnt"));
    openJournal(QStringLiteral("Lavori.cnt"));
    for (QLineEdit *e : {m_editor->txtNumero, m_editor->txtData, m_editor->txtCommittente, m_editor->txtImpresa,
                         m_editor->txtOggetto, m_editor->txtDirettore, m_editor->txtResponsabile})
        e->clear();
    struct Step {
        QLineEdit *field;
        const char *warning;
    };
    const Step steps[] = {
        {m_editor->txtNumero, "Attenzione: per salvare la scheda è necessario indicare il numero del Cantilog."},
        {m_editor->txtData, "Attenzione: per salvare la scheda è necessario indicare la data."},
        {m_editor->txtCommittente, "Attenzione: per salvare la scheda è necessario indicare il Committente."},
        {m_editor->txtImpresa,
         "Attenzione: per salvare la scheda è necessario indicare l'Impresa affidataria o esecutrice."},
        {m_editor->txtOggetto, "Attenzione: per salvare la scheda è necessario indicare l'oggetto dei lavori."},
        {m_editor->txtDirettore, "Attenzione: per salvare la scheda è necessario indicare il Direttore dei Lavori."},
    };
    for (const Step &step : steps) {
        m_dialogs->clear();
        // Focus is parked on txtMeteo so that the focus check below proves Save moved it to the
        // empty field.
        m_editor->txtMeteo->setFocus();
        click(m_editor->cmdSalva);
        QCOMPARE(m_dialogs->messages(), QStringList{QString::fromUtf8(step.warning)});
        QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
        QCOMPARE(m_editor->focusWidget(), step.field);
        // A refused save writes nothing: the file, created empty, still has 0 bytes.
        QCOMPARE(QFileInfo(path).size(), 0);
        // Blanks alone do not fill a field.
        step.field->setText(QStringLiteral("  "));
        // Two blanks make the field non-empty as text, but the same warning must come back, so the
        // check trims before testing.
        click(m_editor->cmdSalva);
        QCOMPARE(m_dialogs->lastMessage(), QString::fromUtf8(step.warning));
        // One letter fills the field, letting the next press reach the next check in the order.
        step.field->setText(QStringLiteral("x"));
    }
    m_dialogs->clear();
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->messages(), QStringList{kAppended});
    // With all six fields filled, exactly one page is appended: pagesIn divides the file size by
    // the record size.
    QCOMPARE(pagesIn(path), 1);
}

// txtResponsabile is the one journal-level field Save does not require. The page is still
// appended, and the other journal-level values are stored as fillJournalLevel typed them.
void TestJournalPageSaving::saveWithOnlyTheManagerEmpty()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    openJournal(QStringLiteral("Lavori.cnt"));
    fillJournalLevel();
    m_editor->txtResponsabile->clear();
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->messages(), QStringList{kAppended});
    QCOMPARE(storedPage(m_folder->file(QStringLiteral("Lavori.cnt")), 1).value(journalField("Direttore")),
             QStringLiteral("Ing. Neri"));
}

void TestJournalPageSaving::saveFailureIsAPlainMessage()
{
    // The editor is shown before lblFile is pointed into a folder that does not exist, so the bad
    // path is met only when Save runs.
    AreaScreen::switchTo(m_editor, m_start);
    m_editor->lblFile->setText(m_folder->file(QStringLiteral("manca/Lavori.cnt")));
    fillJournalLevel();
    click(m_editor->cmdSalva);
    // A failed save is reported as a plain message, not a warning, and no position is given to the
    // page.
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(), kAccess);
    QVERIFY(m_editor->lblPosizione->text().isEmpty());

    m_dialogs->clear();
    // cmdUltimo reads the same missing file and shows the same text, but as an error.
    click(m_editor->cmdUltimo);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("error"));
    QCOMPARE(m_dialogs->lastMessage(), kAccess);
}

void TestJournalPageSaving::saveCutsAnnotationsAt3000Bytes()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    const QString path = m_folder->file(QStringLiteral("Lavori.cnt"));
    openJournal(QStringLiteral("Lavori.cnt"));
    fillJournalLevel();
    QString typed;
    // Each typed line is a three-digit number, 95 letters and an LF, which is 99 characters. The
    // loop stops after 36 lines at 3564 characters, because 35 lines make only 3465.
    for (int line = 0; typed.size() < 3500; ++line)
        typed += QStringLiteral("%1").arg(line, 3, 10, QLatin1Char('0')) + QString(95, QChar(u'a')) + u'\n';
    m_editor->txtAnnotazioni->setPlainText(typed); // 99 characters and one line break per line
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);

    // Stored with CR LF, so each line takes 100 bytes: 30 whole lines fill the 3000 bytes.
    QString expected;
    for (int line = 0; line < 30; ++line)
        expected +=
            QStringLiteral("%1").arg(line, 3, 10, QLatin1Char('0')) + QString(95, QChar(u'a')) + QStringLiteral("\r\n");
    const QByteArray raw = m_folder->read(QStringLiteral("Lavori.cnt"));
    // This is the byte offset of the annotations field inside one record. The file holds a single
    // record, so it is also the offset in the file.
    const int offset = Layouts::journal().offset(journalField("Annotazioni").index);
    QCOMPARE(raw.mid(offset, 3000), expected.toLatin1());
    // The byte just after the 3000 is zero, so the cut did not run into the bytes that follow.
    QCOMPARE(raw.at(offset + 3000), '\0');
    QCOMPARE(m_editor->txtAnnotazioni->toPlainText(), typed); // the screen keeps what was typed
    click(m_editor->cmdPrimo);
    // Reloading the first page shows what was stored, with CR LF turned back into LF, rather than
    // the 36 lines that were typed.
    QCOMPARE(m_editor->txtAnnotazioni->toPlainText(), Text::fromCrLf(expected));
}

void TestJournalPageSaving::aPastedNulInAMemoIsStoredAsABlank()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    openJournal(QStringLiteral("Lavori.cnt"));
    fillJournalLevel();
    m_editor->txtOperai->setFocus();
    // The clipboard holds a NUL between two names and an LF before a third. Pasting with Ctrl+V
    // sends it through the editor's own paste handling.
    QGuiApplication::clipboard()->setText(QStringLiteral("Rossi") + QChar(0) + QStringLiteral("Bianchi\nVerdi"));
    QTest::keyClick(m_editor->txtOperai, Qt::Key_V, Qt::ControlModifier);
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    click(m_editor->cmdPrimo);
    // After a reload the NUL has become a blank, and the LF between the names is kept.
    QCOMPARE(m_editor->txtOperai->toPlainText(), QStringLiteral("Rossi Bianchi\nVerdi"));
}

// The status line says on Save that the page will print with continuation sheets, and keeps
// saying it over the background while that page is shown.
void TestJournalPageSaving::saveTellsWhenThePageNeedsAContinuationSheet()
{
    m_folder->write(QStringLiteral("Lavori.cnt"), QByteArray());
    openJournal(QStringLiteral("Lavori.cnt"));
    fillJournalLevel();
    QStringList rows;
    // 40 short rows trigger the continuation-sheet notice and 10 rows do not; the exact limit is
    // not tested here.
    for (int line = 1; line <= 40; ++line)
        rows.append(QStringLiteral("Riga %1").arg(line));
    m_editor->txtOperai->setPlainText(rows.join(u'\n'));
    const QString notice =
        QStringLiteral("Attenzione: la pagina si stamperà con un foglio di continuazione (operai e mezzi).");
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kAppended);
    QCOMPARE(m_editor->panInfo->text(), notice);
    // (1010, 660) is a point in the canvas's own coordinates. The event is sent directly, so no
    // real pointer is needed.
    QWidget *background = m_editor->canvas();
    QMouseEvent away(QEvent::MouseMove, QPointF(1010, 660), background->mapToGlobal(QPointF(1010, 660)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(background, &away);
    QCOMPARE(m_editor->panInfo->text(), notice);

    // Saved again with a text that fits: the status line no longer says it.
    m_editor->txtOperai->setPlainText(rows.mid(0, 10).join(u'\n'));
    // The page now has a position, so this save rewrites it (kOverwritten), and the shorter text
    // clears the notice.
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    QVERIFY(m_editor->panInfo->text().isEmpty());
    m_editor->txtOperai->setPlainText(rows.join(u'\n'));
    click(m_editor->cmdSalva);
    QCOMPARE(m_editor->panInfo->text(), notice);
    // Another page shown: its background says nothing of the saved one.
    click(m_editor->cmdNuovo);
    // After Nuovo the shown page is new, so the same background move now leaves the status line
    // empty.
    QApplication::sendEvent(background, &away);
    QVERIFY(m_editor->panInfo->text().isEmpty());
}

void TestJournalPageSaving::saveOverwritesALoadedPage()
{
    const QString path = m_folder->file(QStringLiteral("Sette.cnt"));
    QList<Record> pages;
    for (int i = 1; i <= 9; ++i)
        pages << page("1", "01/01/2024", QStringLiteral("Meteo %1").arg(i));
    appendPages(path, pages);
    openJournal(QStringLiteral("Sette.cnt"));
    // BrowseEdit::load takes a 1-based position, as lblPosizione shows, and returns whether the
    // page was loaded.
    QVERIFY(m_editor->browse->load(7));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("7"));
    // The leading blank is kept: Save stores the weather without trimming it.
    m_editor->txtMeteo->setText(QStringLiteral(" Vento forte"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    // Overwriting keeps the count at nine and leaves the neighbouring pages 6 and 8 as they were.
    QCOMPARE(pagesIn(path), 9);
    QCOMPARE(storedPage(path, 7).value(journalField("Meteo")), QStringLiteral(" Vento forte"));
    QCOMPARE(storedPage(path, 6).value(journalField("Meteo")), QStringLiteral("Meteo 6"));
    QCOMPARE(storedPage(path, 8).value(journalField("Meteo")), QStringLiteral("Meteo 8"));
}

void TestJournalPageSaving::saveOverASealedPageAsksFirst_data()
{
    // Each row gives the answer the scripted dialogs return to the one confirmation Save asks.
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes saves and records the change") << true;
    QTest::newRow("No changes nothing") << false;
}

void TestJournalPageSaving::saveOverASealedPageAsksFirst()
{
    QFETCH(bool, yes);
    const QString path = m_folder->file(QStringLiteral("Sigilli.cnt"));
    appendPages(path,
                {page("1", "01/01/2024", QStringLiteral("Sole")), page("1", "02/01/2024", QStringLiteral("Nubi"))});
    // Printing page 2 to PDF seals it, which adds one entry to the seal register, as the No branch
    // confirms.
    QCOMPARE(JournalPrint::writePagePdf(path, 2, m_folder->file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    // The file bytes are kept so the No branch can show that nothing was written.
    const QByteArray before = Fixtures::readFile(path);
    openJournal(QStringLiteral("Sigilli.cnt"));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    m_editor->txtMeteo->setText(QStringLiteral("Pioggia"));
    m_dialogs->confirmations.enqueue(yes);
    click(m_editor->cmdSalva);
    const QStringList asked = m_dialogs->texts(QStringLiteral("confirmation"));
    QCOMPARE(asked.size(), 1);
    // The question names the seal date. It is compared with QDate::currentDate, the date on which
    // the print above ran.
    QVERIFY2(asked.first().contains(QStringLiteral("sigillata il ") +
                                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
             qPrintable(asked.first()));
    // The register is read after Save. Yes adds a second entry with event "modifica", and
    // verification then reports the sealed page as changed.
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(path));
    if (yes) {
        QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
        QCOMPARE(storedPage(path, 2).value(journalField("Meteo")), QStringLiteral("Pioggia"));
        QCOMPARE(c.entries.size(), 2);
        QCOMPARE(c.entries.at(1).event, QStringLiteral("modifica"));
        QCOMPARE(Seals::verify(path).pages.at(0).state, Seals::PageState::Changed);
    } else {
        QCOMPARE(m_dialogs->messages(), asked); // the question alone
        QCOMPARE(Fixtures::readFile(path), before);
        QCOMPARE(c.entries.size(), 1);
        QCOMPARE(m_editor->txtMeteo->text(), QStringLiteral("Pioggia")); // the screen keeps the typing
    }
    // A page never printed saves without a question.
    m_dialogs->clear();
    // Page 1 was never printed, so after Yes or No alike its save asks nothing and only reports
    // the overwrite.
    QVERIFY(m_editor->browse->load(1));
    m_editor->txtMeteo->setText(QStringLiteral("Vento"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->messages(), QStringList{kOverwritten});
}

void TestJournalPageSaving::unchangedMemosSaveTheSameBytes_data()
{
    // For each field whose editor control is a QPlainTextEdit, two rows are added: one with CR LF
    // breaks, one with LF breaks padded up to the field's capacity.
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("lineFeeds");
    const RecordLayout &layout = Layouts::journal();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        if (qobject_cast<QPlainTextEdit *>(m_editor->browse->control(i))) {
            QTest::addRow("%s, CR LF", layout.field(i).name) << layout.fieldName(i) << false;
            QTest::addRow("%s, nearly full with LF only", layout.field(i).name) << layout.fieldName(i) << true;
        }
    }
}

// A page opened and saved without any change keeps its bytes: no-break spaces and every other
// character of Windows-1252 in a multi-line field survive the round trip through the screen, and
// so do the LF-only line breaks of a page written by another program, however full the field.
void TestJournalPageSaving::unchangedMemosSaveTheSameBytes()
{
    QFETCH(QString, field);
    QFETCH(bool, lineFeeds);
    const RecordLayout &layout = Layouts::journal();
    QString text = QStringLiteral("x\u00A0y");
    // The text starts with x, a no-break space and y. It then has one character for each byte from
    // 0x20 to 0xFF decoded as Windows-1252, with CR LF before 0x20, 0x40, and so on up to 0xE0.
    // That makes seven breaks and 3 + 224 + 14 = 241 characters.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte % 32 == 0)
            text += QStringLiteral("\r\n");
        text += Text::fromCp1252(QByteArray(1, char(byte)));
    }
    const int capacity = layout.field(Fixtures::fieldIndex(layout, field)).capacity;
    // In the LF rows the seven breaks become LF, and lines of "\nriga di lavoro" (15 characters)
    // are added until the text reaches the field's capacity.
    if (lineFeeds) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (text.size() < capacity)
            text += QStringLiteral("\nriga di lavoro");
    }
    // The text is cut to the capacity. A cut falling between CR and LF would leave a lone CR, so
    // that CR is dropped.
    text = text.left(capacity);
    if (text.endsWith(u'\r'))
        text.chop(1);
    Record stored = page("1", "01/01/2024", "Sole");
    Fixtures::setField(stored, field, text);
    const QString path = m_folder->file(QStringLiteral("Tutti.cnt"));
    appendPages(path, {stored});
    const QByteArray before = m_folder->read(QStringLiteral("Tutti.cnt"));
    // The no-break space is stored as its single Windows-1252 byte, 0xA0.
    QVERIFY(before.contains("x\xA0y"));
    openJournal(QStringLiteral("Tutti.cnt"));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    // Saving without touching the screen must write back exactly the bytes that were read, LF-only
    // breaks and a nearly full field included.
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    QCOMPARE(m_folder->read(QStringLiteral("Tutti.cnt")), before);
}

QTEST_MAIN(TestJournalPageSaving)
#include "test_journal_page_saving.moc"

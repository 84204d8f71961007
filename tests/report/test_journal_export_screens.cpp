// The screens that export: the whole journal to PDF, of a period and with its title page, and the
// journal page to an RTF document, driven as the user drives them.
#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ui/PictureButton.h"
#include "journal/JournalRtf.h"
#include "journal/SealRegister.h"
#include "journal/TitlePage.h"
#include "journal/ui/CantilogPdf.h"
#include "journal/ui/CreaRTF.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/StampaGiornale.h"
#include "report/ui/ReportOutput.h"

#include "Fixtures.h"
#include "ReportScreensTest.h"
#include "ScreenFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using Fixtures::click;

namespace {

// Answers the whole-journal PDF's screen: the period (empty: no bound) and the photo annexes.
ScriptedDialogs::Driver choosePeriod(const QString &from = QString(), const QString &to = QString(), bool photos = true,
                                     bool titlePage = false)
{
    // The returned driver runs when the period screen opens. Before changing anything it checks
    // the screen's starting state: read-only date fields, photos ticked and title page unticked.
    // So every test that uses it also confirms those defaults.
    return [=](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmCantilogPdf *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QString::fromUtf8(TfrmCantilogPdf::kCaption));
        // The user cannot type in the date fields, but setText still fills them. That is how the
        // test supplies a period without going through a date picker.
        QVERIFY(screen->txtDal->isReadOnly() && screen->txtAl->isReadOnly());
        QVERIFY(screen->chkFoto->isChecked());
        QVERIFY(!screen->chkFrontespizio->isChecked());
        screen->txtDal->setText(from);
        screen->txtAl->setText(to);
        screen->chkFoto->setChecked(photos);
        // The title page box is clicked rather than set with setChecked, so any handler tied to
        // the user's click runs as it would in real use.
        if (titlePage)
            QTest::mouseClick(screen->chkFrontespizio, Qt::LeftButton);
        QTest::mouseClick(screen->btnCrea, Qt::LeftButton);
    };
}

} // namespace

// Each slot prepares an archive or editor state in the shared program folder and queues the
// answers the scripted dialogs will give, in order. It then presses the screen's button and checks
// the files, messages and screen visibility that result.
class TestJournalExportScreens : public ReportScreensTest {
    Q_OBJECT

private slots:
    void wholeJournalToPdf();
    void wholeJournalStartsWithTheTitlePageWhenAsked();
    void wholeJournalNeverReplacesSilently_data();
    void wholeJournalNeverReplacesSilently();
    void wholeJournalOfAPeriod_data();
    void wholeJournalOfAPeriod();
    void wholeJournalPeriodCancelledWritesNothing();
    void wholeJournalEmpty();
    void rtfExportAndOpen_data();
    void rtfExportAndOpen();
    void rtfFailureIsAPlainMessage();
    void rtfOtherModeWordDoesNothing();
};

void TestJournalExportScreens::wholeJournalToPdf()
{
    const QString archive = m_folder->file(QStringLiteral("Cantiere Nord.cnt"));
    {
        // The braces close the ArchiveFile before the screen reads the archive, so the three
        // appended records are on disk by then.
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        for (int i = 0; i < 3; ++i)
            QVERIFY(file.append(Record(Layouts::journal()).encode()) > 0);
    }
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Nord"));
    const QString pdf = m_folder->file(QStringLiteral("Cantiere Nord.pdf"));
    // The queues are used in order: the period screen is answered first, the save dialog then
    // receives the path, and the confirmation accepts the offer to open the finished document.
    m_dialogs->modalDrivers.enqueue(choosePeriod());
    m_dialogs->saveFileNames.enqueue(pdf);
    m_dialogs->confirmations.enqueue(true);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    // The save dialog is shown once and proposes the journal's name with .pdf in the program
    // folder.
    QCOMPARE(m_dialogs->texts(QStringLiteral("save")), QStringList{pdf}); // proposed in the program folder
    // Three empty records give three pages: one per record, with no title page because it was not
    // asked for.
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 3);
    QCOMPARE(m_dialogs->messages().size(), 1);
    QVERIFY(m_dialogs->lastMessage().startsWith(QLatin1String("Il file PDF con tutte le pagine del Cantilog")));
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")).size(), 1);
    // The path handed to the opener is URL-encoded, so the space in "Cantiere Nord" appears as
    // %20.
    QVERIFY(m_dialogs->texts(QStringLiteral("open")).first().endsWith(QLatin1String("Cantiere%20Nord.pdf")));
    QVERIFY(!screen.isVisible());
}

void TestJournalExportScreens::wholeJournalStartsWithTheTitlePageWhenAsked()
{
    // The ini section supplies the title page data, and the test later looks for "Lucca" on the
    // first page to prove it was used.
    m_folder->write(QStringLiteral("Cantilog.ini"), "[Frontespizio Registro]\r\nComune=Lucca\r\nNumero=4\r\n");
    const QString archive = m_folder->file(QStringLiteral("Cantiere Nord.cnt"));
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        for (int i = 0; i < 2; ++i)
            QVERIFY(file.append(Record(Layouts::journal()).encode()) > 0);
    }
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Nord"));
    const QString pdf = m_folder->file(QStringLiteral("Cantiere Nord.pdf"));
    m_dialogs->modalDrivers.enqueue(choosePeriod(QString(), QString(), true, true));
    m_dialogs->saveFileNames.enqueue(pdf);
    m_dialogs->confirmations.enqueue(true);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    // Two records plus the title page give three pages.
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 3);
    // Text extraction needs the external pdftotext tool. Without it only the page count above is
    // checked and the rest of the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess text;
    // -f 1 -l 1 limits extraction to the first page, and "-" sends the text to standard output for
    // reading below.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString first = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(first.contains(QLatin1String("Lucca")), qPrintable(first));
    QVERIFY2(!first.contains(QLatin1String("Impronta")), qPrintable(first)); // not a journal page
}

void TestJournalExportScreens::wholeJournalNeverReplacesSilently_data()
{
    // Each row gives the save dialog's answer, the answer to the replace question, whether that
    // question is expected and whether a PDF is expected to be written.
    QTest::addColumn<QString>("chosen"); // file name in the program folder; empty: cancelled
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    // In the cancelled row the replace answer is never read, because no save happens and so no
    // question is asked.
    QTest::newRow("cancelled") << QString() << true << false << false;
    QTest::newRow("existing, refused") << "Guida.pdf" << false << true << false;
    QTest::newRow("existing, confirmed") << "Guida.pdf" << true << true << true;
    // A name that does not exist yet must be written without any replace question.
    QTest::newRow("new file") << "Cantiere Guida.pdf" << false << false << true;
}

// A journal named like one of the program's documents ("Guida.pdf", the user guide) never
// overwrites it without the user's consent.
void TestJournalExportScreens::wholeJournalNeverReplacesSilently()
{
    QFETCH(QString, chosen);
    QFETCH(bool, replace);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    // Naming the archive "Guida" makes the proposed PDF name collide with the guide already in the
    // folder.
    const QString archive = m_folder->file(QStringLiteral("Guida.cnt"));
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        for (int i = 0; i < 2; ++i)
            QVERIFY(file.append(Record(Layouts::journal()).encode()) > 0);
    }
    const QByteArray guide = "%PDF-1.4 the user guide";
    m_folder->write(QStringLiteral("Guida.pdf"), guide);
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Guida"));
    // An empty path makes the save dialog answer as if the user cancelled.
    const QString target = chosen.isEmpty() ? QString() : m_folder->file(chosen);
    m_dialogs->modalDrivers.enqueue(choosePeriod());
    m_dialogs->saveFileNames.enqueue(target);
    m_dialogs->confirmations.enqueue(replace);
    m_dialogs->confirmations.enqueue(false); // do not open the document
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    // In every row the save dialog proposes Guida.pdf, whatever the user then picks.
    QCOMPARE(m_dialogs->texts(QStringLiteral("save")), QStringList{m_folder->file(QStringLiteral("Guida.pdf"))});
    const QStringList questions = m_dialogs->texts(QStringLiteral("confirmation"));
    // The question counts as asked only if the first confirmation shown begins with the
    // file-exists text for Guida.pdf.
    QCOMPARE(!questions.isEmpty() && questions.first().startsWith(QLatin1String("Il file \"Guida.pdf\" esiste")),
             asked);
    if (written) {
        QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(target)), 2);
        QVERIFY(!screen.isVisible());
    } else {
        // When nothing is written, the print screen stays open, so the user can choose again.
        QVERIFY(screen.isVisible());
        QCOMPARE(questions.size(), asked ? 1 : 0);
    }
    // The guide must stay byte-identical in every row except when it was itself the confirmed
    // target and was overwritten.
    if (!written || target != m_folder->file(QStringLiteral("Guida.pdf")))
        QCOMPARE(m_folder->read(QStringLiteral("Guida.pdf")), guide);
    // Only the new-file row adds a second PDF; in every other row Guida.pdf is the only PDF in the
    // folder.
    QCOMPARE(QDir(m_folder->path()).entryList({"*.pdf"}).size(), chosen == QLatin1String("Cantiere Guida.pdf") ? 2 : 1);
}

void TestJournalExportScreens::wholeJournalOfAPeriod_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("pages"); // -1: the warning, nothing written
    // Traced with the records 01/03, 05/03 and 10/03: a period from 02/03 to 31/03 keeps 05/03 and
    // 10/03, giving 2 pages.
    QTest::newRow("period") << "02/03/2026"
                            << "31/03/2026" << 2;
    // With only a start date of 10/03 and no end, the single page dated 10/03 is kept, which shows
    // the start bound is inclusive.
    QTest::newRow("from only") << "10/03/2026"
                               << "" << 1;
    // No record falls on or after 01/01/2027, so the warning is expected instead of a PDF.
    QTest::newRow("nothing in it") << "01/01/2027"
                                   << "" << -1;
}

void TestJournalExportScreens::wholeJournalOfAPeriod()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, pages);
    const QString archive = m_folder->file(QStringLiteral("Cantiere Sud.cnt"));
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        for (const char *date : {"01/03/2026", "05/03/2026", "10/03/2026"}) {
            Record r(Layouts::journal());
            // Each record carries only a date, so the period filter is the only thing that decides
            // which pages appear.
            r.setValue(journalField("Data"), QString::fromLatin1(date));
            QVERIFY(file.append(r.encode()) > 0);
        }
    }
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Sud"));
    const QString pdf = m_folder->file(QStringLiteral("Cantiere Sud.pdf"));
    // The third argument unticks the photo annexes, so page counts depend only on the dated
    // records.
    m_dialogs->modalDrivers.enqueue(choosePeriod(from, to, false));
    m_dialogs->saveFileNames.enqueue(pdf);
    // This answer declines opening the document once it has been written.
    m_dialogs->confirmations.enqueue(false);
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    if (pages < 0) {
        QCOMPARE(m_dialogs->lastMessage(),
                 QStringLiteral("Attenzione: il Cantilog non contiene nessuna pagina con la data compresa nel periodo "
                                "indicato."));
        // The empty-period warning comes before the save dialog, so no save dialog is shown and no
        // file is created.
        QVERIFY(m_dialogs->texts(QStringLiteral("save")).isEmpty());
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), pages);
    QVERIFY(m_dialogs->lastMessage().startsWith(QLatin1String("Il file PDF con le pagine del Cantilog del periodo")));
}

void TestJournalExportScreens::wholeJournalPeriodCancelledWritesNothing()
{
    const QString archive = m_folder->file(QStringLiteral("Cantiere Est.cnt"));
    {
        ArchiveFile file(archive, Layouts::journal().recordSize());
        QVERIFY(file.open());
        QVERIFY(file.append(Record(Layouts::journal()).encode()) > 0);
    }
    m_editor->lblFile->setText(archive);
    m_editor->lblNome->setText(QStringLiteral("Cantiere Est"));
    // A custom driver replaces choosePeriod here, because the screen has to stay open after the
    // first click so the test can then cancel it.
    m_dialogs->modalDrivers.enqueue([](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmCantilogPdf *>(dialog);
        QVERIFY(screen);
        // A period that ends before it starts is refused and the screen stays.
        screen->txtDal->setText(QStringLiteral("10/03/2026"));
        screen->txtAl->setText(QStringLiteral("01/03/2026"));
        QTest::mouseClick(screen->btnCrea, Qt::LeftButton);
        QVERIFY(screen->isVisible());
        QTest::mouseClick(screen->btnAnnulla, Qt::LeftButton);
    });
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    // Exactly one message appears, the order warning; cancelling afterwards adds no other message.
    QCOMPARE(m_dialogs->messages(), QStringList{"Attenzione: la data iniziale del periodo viene dopo la data finale."});
    QVERIFY(m_dialogs->texts(QStringLiteral("save")).isEmpty());
    // When nothing is exported, no seal register is created for the archive.
    QVERIFY(!QFile::exists(SealRegister::pathFor(archive)));
    QVERIFY(screen.isVisible());
}

void TestJournalExportScreens::wholeJournalEmpty()
{
    // A zero-byte archive holds no records at all.
    m_folder->write(QStringLiteral("Vuoto.cnt"), QByteArray());
    m_editor->lblFile->setText(m_folder->file(QStringLiteral("Vuoto.cnt")));
    m_editor->lblNome->setText(QStringLiteral("Vuoto"));
    TfrmStampaGiornale screen(m_editor);
    screen.show();
    click(screen.btnTuttoPdf);
    // The empty-journal notice is shown as a warning, not as a plain message.
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("warning"));
    QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Attenzione: il Cantilog non contiene nessuna pagina."));
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Vuoto.pdf"))));
    QVERIFY(screen.isVisible()); // the user may still print the page
}

void TestJournalExportScreens::rtfExportAndOpen_data()
{
    // Two confirmations are queued: the first answers whether to export, the second whether to
    // open the finished document.
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<bool>("open");
    QTest::newRow("export and open") << true << true;
    QTest::newRow("export, do not open") << true << false;
    QTest::newRow("no export") << false << false;
}

void TestJournalExportScreens::rtfExportAndOpen()
{
    QFETCH(bool, exporting);
    QFETCH(bool, open);
    fillEditor();
    m_dialogs->confirmations.enqueue(exporting);
    m_dialogs->confirmations.enqueue(open);
    TfrmCreaRTF screen(m_editor);
    // The mode word "giornale" selects the journal page export; any other word makes the button do
    // nothing, as the last test shows.
    screen.setModeWord(QStringLiteral("giornale"));
    screen.show();
    click(screen.btnStampa);
    // The screen closes whether or not the export is accepted.
    QVERIFY(!screen.isVisible());
    const QStringList asked = m_dialogs->texts(QStringLiteral("confirmation"));
    QCOMPARE(asked.value(0), JournalRtf::confirmMessage());
    // The RTF is always written under this fixed name in the program folder.
    const QString path = m_folder->file(QStringLiteral("Cantilog.rtf"));
    if (!exporting) {
        QCOMPARE(asked.size(), 1);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(asked.value(1),
             QStringLiteral("Il file RTF è stato creato con successo.\r\n\r\nSi vuole aprire il documento?"));
    const QByteArray doc = Fixtures::readFile(path);
    // Labels are set in bold between \b and \b0, and each field ends with \par.
    QVERIFY(doc.contains("\\b Meteo:\\b0\\f1  \\f0 Pioggia\\par"));
    // The annotation lines are joined with \line, so they stay within one paragraph.
    QVERIFY(doc.contains("Prima riga\\line Seconda riga \xE8 qui"));
    QVERIFY(doc.contains("Cantilog n.\\b0\\f1  \\f0 7/2026\\par")); // unsaved, trimmed
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")).size(), open ? 1 : 0);
    if (open)
        QVERIFY(m_dialogs->texts(QStringLiteral("open")).first().endsWith(QLatin1String("/Cantilog.rtf")));
}

void TestJournalExportScreens::rtfFailureIsAPlainMessage()
{
    fillEditor();
    // A directory named Cantilog.rtf stops the file from being written, which sends the export
    // down its failure path.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Cantilog.rtf")));
    TfrmCreaRTF screen(m_editor);
    screen.setModeWord(QStringLiteral("giornale"));
    screen.show();
    click(screen.btnStampa);
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("plain"));
    QCOMPARE(m_dialogs->lastMessage(), JournalRtf::failureMessage());
    // The only confirmation shown is the export question, because after a failure the open
    // question is never asked.
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")).size(), 1); // no offer to open
    QVERIFY(!screen.isVisible());
}

void TestJournalExportScreens::rtfOtherModeWordDoesNothing()
{
    TfrmCreaRTF screen(m_editor);
    screen.setModeWord(QStringLiteral("attrezzature"));
    screen.show();
    click(screen.btnStampa);
    // With an unknown mode word, no dialog or message of any kind appears.
    QVERIFY(m_dialogs->shown.isEmpty());
    QVERIFY(screen.isVisible());
}

QTEST_MAIN(TestJournalExportScreens)
#include "test_journal_export_screens.moc"

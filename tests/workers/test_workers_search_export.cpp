// The workers registry found and shown elsewhere: the search from the editor and from a journal
// page, the contract summary, the card previewed and printed, and the export.
#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/PictureButton.h"
#include "journal/ui/Giornale.h"
#include "support/ReportProbe.h"
#include "workers/ui/AnteprimaIstruttore.h"
#include "workers/ui/DaRinnovare.h"
#include "workers/ui/ExpIstruttori.h"
#include "workers/ui/Istruttori.h"
#include "workers/ui/StampaIstruttore.h"
#include "workers/ui/TrovaIstruttori.h"
#include "workers/ui/WorkerCardScreen.h"

#include "ScreenFixtures.h"
#include "WorkerFixtures.h"
#include "WorkersScreensTest.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

namespace {

using Fixtures::click;
using Fixtures::doubleClickRow;
using Fixtures::writeWorkers;

} // namespace

// The base class supplies the editor, the journal page, the test folder and the dialog recorder.
// Each modal driver is queued before the click that opens its screen and receives that dialog.
class TestWorkersSearchExport : public WorkersScreensTest {
    Q_OBJECT

private slots:
    void searchAndReload();
    void importIntoAJournalPage_data();
    void importIntoAJournalPage();
    void contractSummary();
    void previewAndPrintTheCard();
    void exportTheRegistry();
    void exportAnEmptyRegistry();
};

// From the editor: the filters, the sorted lines, and the chosen worker loaded with its
// position; the next Save overwrites it.
void TestWorkersSearchExport::searchAndReload()
{
    // Three workers are written and the search is opened from the editor.
    writeWorkers(kWorkers);
    openEditor();
    QStringList lines;
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmTrovaIstruttori *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Trova lavoratori in archivio"));
        QCOMPARE(screen->modeWord(), QStringLiteral("istruttori"));
        // The screen is expected to have ten filter boxes, matching the ten filters of the search
        // design.
        QCOMPARE(screen->filters.size(), 10);
        // Filter 0 gets "ross", which matches two of the three stored workers as a substring.
        screen->filters.at(0)->setText(QStringLiteral("ross"));
        click(screen->btnCerca);
        // The texts are captured inside the driver and checked after the click returns, while the
        // screen still holds its list.
        lines = screen->panContainer->texts();
        QCOMPARE(screen->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
        // Row 1 of the sorted list is the record stored at position 1. Double-clicking it closes
        // the screen and loads that worker into the editor.
        doubleClickRow(screen->panContainer->lstRecords, 1); // Rossi, stored first
        QVERIFY(!screen->isVisible());
    });
    click(m_editor->cmdTrova);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Grossi Anna")));
    QCOMPARE(lines.at(1),
             QStringLiteral("Rossi Mario").leftJustified(28) + "  C.F. RSSMRA80A01H501U  Mans. " +
                 QStringLiteral("Autista").leftJustified(24) + "  Tel. 333 1234567     Note: ");
    // The loaded position is what makes the next Save overwrite the record instead of appending a
    // new one. The record count therefore stays at 3.
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_editor->txtCognome->text(), QStringLiteral("Rossi"));
    QCOMPARE(m_editor->txtTotale->text(), QStringLiteral("1500,00"));
    m_editor->txtNote->setText(QStringLiteral("rinnovato"));
    click(m_editor->cmdSalva);
    QCOMPARE(m_dialogs->lastMessage(), kOverwritten);
    QCOMPARE(stored(1).value(workerField("Note")), QStringLiteral("rinnovato"));
    QCOMPARE(storedCount(), 3);
}

void TestWorkersSearchExport::importIntoAJournalPage_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Trailing blanks of the existing text are trimmed, then ", " and the job and full name of the
    // chosen worker are added.
    QTest::newRow("after an entry") << "Rossi  "
                                    << "Rossi, Muratore Bianchi Luca";
    // A field holding only blanks and line breaks counts as empty, so the import replaces it with
    // the new text alone.
    QTest::newRow("into an empty field") << " \n"
                                         << "Muratore Bianchi Luca";
}

// The page editor's import button opens the search in mode "giornale"; the chosen worker's job
// and name are added to the workers-and-machines field, and nothing is saved.
void TestWorkersSearchExport::importIntoAJournalPage()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    writeWorkers(kWorkers);
    m_journal->txtOperai->setPlainText(before);
    // The archive bytes are kept as hex so that, after the import, the file can be shown to be
    // unchanged.
    const QString workersArchive = Fixtures::readFile(Archives::workersPath()).toHex();
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmTrovaIstruttori *>(dialog);
        QVERIFY(screen);
        // Opened from the journal page, the search is parented to that page and runs in mode
        // "giornale" instead of "istruttori".
        QCOMPARE(screen->parentWidget(), m_journal);
        QCOMPARE(screen->modeWord(), QStringLiteral("giornale"));
        // The third filter box gets "murat", which matches exactly one stored worker.
        screen->filters.at(2)->setText(QStringLiteral("murat"));
        click(screen->btnCerca);
        QCOMPARE(screen->panContainer->lstRecords->count(), 1);
        doubleClickRow(screen->panContainer->lstRecords, 0);
    });
    click(m_journal->impLavoratori);
    QCOMPARE(m_journal->txtOperai->toPlainText(), after);
    // The journal page's position label stays empty, because the import only edits text and loads
    // no record.
    QVERIFY(m_journal->lblPosizione->text().isEmpty());
    QCOMPARE(QString(Fixtures::readFile(Archives::workersPath()).toHex()), workersArchive);
}

// Today 10 June: expiry 20 June with 10 notice days is listed, with 9 it is not; one that
// expired long ago is; a chosen line loads its worker.
void TestWorkersSearchExport::contractSummary()
{
    writeWorkers(kWorkers);
    openEditor();
    QStringList lines;
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        // The summary screen is expected to show two of the three stored workers.
        auto *screen = qobject_cast<TfrmDaRinnovare *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Riepilogo contratti in scadenza o scaduti"));
        lines = screen->panRiepilogo->texts();
        // Row 1 is the worker at position 1. Double-clicking it closes the summary and loads that
        // worker into the editor.
        doubleClickRow(screen->panRiepilogo->lstRecords, 1);
        QVERIFY(!screen->isVisible());
    });
    click(m_editor->cmdScaduti);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Grossi Anna")));
    QCOMPARE(lines.at(1),
             QStringLiteral("Rossi Mario").leftJustified(30) + "  Tel. 333 1234567   Scad. 20/06/2024" +
                 "  Tot. € 1500,00     " + "  Rata: € 500,00      " + "  Tipo: Tempo determinato");
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_editor->txtAcquisto->text(), QStringLiteral("Tempo determinato"));

    // A worker saved from a blank record is due today.
    click(m_editor->cmdNuovo);
    m_editor->txtCognome->setText(QStringLiteral("Zeta"));
    m_editor->txtNome->setText(QStringLiteral("Ugo"));
    m_editor->txtCodice->setText(QStringLiteral("Manovale"));
    click(m_editor->cmdSalva);
    m_dialogs->modalDrivers.enqueue(
        [&](QDialog *dialog) { lines = qobject_cast<TfrmDaRinnovare *>(dialog)->panRiepilogo->texts(); });
    click(m_editor->cmdScaduti);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(2).startsWith(QStringLiteral("Zeta Ugo")));
    // The new worker is the fourth record saved, so choosing its line loads position 4. In the
    // sorted list it comes last.
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("4"));
}

// The card shows the editor's fields as they stand, unsaved changes included; the preview and
// the printer get one page.
void TestWorkersSearchExport::previewAndPrintTheCard()
{
    openEditor();
    // The surname's blanks are set unsaved. They are trimmed on the card, which is joined from the
    // editor's current texts.
    m_editor->txtCognome->setText(QStringLiteral(" Rossi "));
    m_editor->txtNome->setText(QStringLiteral("Mario"));
    m_editor->txtComuneNasc->setText(QStringLiteral("Roma"));
    m_editor->txtPreavviso->setText(QStringLiteral("45"));
    QByteArray pdf;
    // The preview writes its page to a file, and this hook reads that file as PDF bytes so the
    // pages can be counted.
    m_dialogs->onPreview = [&](QPrinter *printer) { pdf = Fixtures::readFile(printer->outputFileName()); };
    QStringList name, birth, expiry, instalment, foot;
    bool noticeShown = false;
    // Shared by preview and print. It presses the screen's button, checks that the screen closes,
    // and reads the drawn memos of the prepared card.
    const auto read = [&](QDialog *dialog) {
        auto *screen = qobject_cast<WorkerCardScreen *>(dialog);
        QVERIFY(screen);
        click(screen->btnStampa);
        QVERIFY(!screen->isVisible());
        const Report::PreparedReport &card = screen->repDocumento.prepared();
        name = ReportProbe::drawnObject(card, u"txtIstruttore")->lines;
        birth = ReportProbe::drawnObject(card, u"txtComuneNasc")->lines;
        expiry = ReportProbe::drawnObject(card, u"txtScadenza")->lines;
        instalment = ReportProbe::drawnObject(card, u"txtRata")->lines;
        foot = ReportProbe::drawnObject(card, u"txtCalce")->lines;
        for (const Report::DrawnObject &object : ReportProbe::drawnObjects(card))
            noticeShown = noticeShown || object.lines.contains(QStringLiteral("45"));
    };
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral(" Anteprima di stampa"));
        QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("btnStampa"))->text(),
                 QStringLiteral("Mostra anteprima"));
        read(dialog);
    });
    click(m_editor->cmdAnteprima);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmAnteprimaIstruttore")});
    QCOMPARE(Fixtures::countPdfPages(pdf), 1);
    QCOMPARE(name, QStringList{QStringLiteral("Rossi Mario")});
    // With no province, a blank follows the municipality of birth.
    QCOMPARE(birth, QStringList{QStringLiteral("Roma ")});
    // The editor's blank record gives today as the expiry and 0,00 as the instalment.
    QCOMPARE(expiry, QStringList{kToday});
    QCOMPARE(instalment, QStringList{QStringLiteral("0,00")});
    QVERIFY(foot.value(0).startsWith("Stampa eseguita in data " + kToday + " alle ore "));
    QVERIFY(!noticeShown);

    // Print: the printer dialog first; cancelling prints nothing and still closes.
    m_editor->txtNome->setText(QStringLiteral("Maria"));
    // Clears what the recorder has collected, so the counts that follow cover only the print run.
    m_dialogs->clear();
    // Accepts the printer dialog, so the card is sent to the printer once.
    m_dialogs->printAnswers.enqueue(true);
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral(" Stampa scheda"));
        read(dialog);
    });
    click(m_editor->cmdStampa);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{QStringLiteral("TfrmStampaIstruttore")});
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    // The changed first name reaches the printed card without being saved.
    QCOMPARE(name, QStringList{QStringLiteral("Rossi Maria")});
    QVERIFY(m_dialogs->texts(QStringLiteral("preview")).isEmpty());
}

// The grid of the archive, then "Personale_Interno.xls" written from it and opened on Yes;
// the contract data never reach the file.
void TestWorkersSearchExport::exportTheRegistry()
{
    writeWorkers(kWorkers);
    openEditor();
    QStringList firstRow;
    int rows = 0;
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmExpIstruttori *>(dialog);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Esporta archivio lavoratori in Microsoft Excel"));
        QCOMPARE(screen->panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
        // Each grid row holds one record. There are 26 columns: the row number plus the 25 columns
        // of the file.
        rows = screen->grid()->rowCount();
        for (int c = 0; c < screen->grid()->columnCount(); ++c)
            firstRow << screen->grid()->cell(0, c);
        // The help screen is queued from inside the export screen's driver because it opens on top
        // of that screen.
        m_dialogs->modalDrivers.enqueue([&](QDialog *help) {
            QCOMPARE(qobject_cast<TfrmGuida *>(help)->lblTitolo->text(),
                     QStringLiteral("Esportazione archivio lavoratori in Microsoft Excel."));
            QCOMPARE(qobject_cast<TfrmGuida *>(help)->txtGuida->toPlainText().split(QStringLiteral("\n\n")).size(), 3);
        });
        click(screen->cmdGuida);
        // Two confirmations are answered Yes: the first lets the export write the file, the second
        // opens it.
        m_dialogs->confirmations << true << true;
        click(screen->cmdEsporta);
    });
    click(m_editor->cmdEsporta);
    QCOMPARE(rows, 3);
    QCOMPARE(firstRow.size(), 26);
    QCOMPARE(firstRow.mid(0, 3), (QStringList{"1", "Rossi Mario", "RSSMRA80A01H501U"}));
    const QString file = m_folder->file(QStringLiteral("Personale_Interno.xls"));
    const QByteArray bytes = Fixtures::readFile(file);
    // The file has 54 header lines, then 27 lines per record (<tr>, 25 cells, </tr>), then 3
    // closing lines. With three records that is 54 + 81 + 3 = 138.
    QCOMPARE(bytes.count("\r\n"), 138);
    QVERIFY(bytes.contains("<x:Name>Personale Interno</x:Name>"));
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Rossi Mario</td>"));
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">patente C</td>"));
    // The contract type and the total are not among the exported columns.
    QVERIFY(!bytes.contains("Tempo determinato"));
    QVERIFY(!bytes.contains("1500,00"));
    QCOMPARE(m_dialogs->texts(QStringLiteral("confirmation")).size(), 2);
    QCOMPARE(m_dialogs->texts(QStringLiteral("open")),
             QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)});
}

void TestWorkersSearchExport::exportAnEmptyRegistry()
{
    openEditor();
    m_dialogs->modalDrivers.enqueue([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmExpIstruttori *>(dialog);
        // With no archive, the grid still shows ten rows, as the empty registry exports ten empty
        // rows.
        QCOMPARE(screen->grid()->rowCount(), 10);
        // The second confirmation is answered No, so the file is written but not opened.
        m_dialogs->confirmations << true << false;
        click(screen->cmdEsporta);
    });
    click(m_editor->cmdEsporta);
    const QByteArray bytes = Fixtures::readFile(m_folder->file(QStringLiteral("Personale_Interno.xls")));
    // Ten rows of 25 cells each are written, and every cell is empty.
    QCOMPARE(bytes.count("<td style=\"text-align: left;\" sdnum=\"1040;0;@\"></td>"), 10 * 25);
    QVERIFY(m_dialogs->texts(QStringLiteral("open")).isEmpty());
}

QTEST_MAIN(TestWorkersSearchExport)
#include "test_workers_search_export.moc"

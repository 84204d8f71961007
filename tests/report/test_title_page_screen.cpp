// The title page screen, driven as the user drives it: its values loaded and stored, its preview
// and print, the preview window, the order of its fields, and opening it from the chooser.
#include "archive/ui/BrowseEdit.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ui/PictureButton.h"
#include "journal/JournalRtf.h"
#include "journal/SealRegister.h"
#include "journal/TitlePage.h"
#include "journal/ui/ApriGiornale.h"
#include "journal/ui/CantilogPdf.h"
#include "journal/ui/Frontespizio.h"
#include "journal/ui/Giornale.h"
#include "report/ListSummary.h"
#include "report/ui/ReportOutput.h"
#include "support/ReportProbe.h"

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

// The next widget that Tab reaches.
QWidget *nextTabStop(QWidget *w)
{
    // Steps along the focus chain and skips widgets that do not take Tab focus or are hidden
    // within their window, so the result is the widget Tab would actually reach; the loop relies
    // on the chain holding at least one such widget.
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(w->window()));
    return w;
}

// Object names of the nine title page fields, in the order Enter and Tab must visit them;
// titlePageEnterAndTabOrder also pairs index i here with TitlePage::fields()[i], so this order has
// to match that list.
const QStringList kTitleFields = {"txtComune",  "txtProvincia", "txtNumero",    "txtCommittente", "txtImpresa",
                                  "txtOggetto", "txtEstremi",   "txtDirettore", "txtResponsabile"};

} // namespace

// Each slot opens a TfrmFrontespizio over the settings folder m_folder and the dialog recorder
// m_dialogs inherited from ReportScreensTest, then checks what was stored, shown or reported.
class TestTitlePageScreen : public ReportScreensTest {
    Q_OBJECT

private slots:
    void titlePageLoadsAndStoresOnClose();
    void titlePageStoredEvenWithoutOutput();
    void titlePagePastedLineBreaksStayInTheirField();
    void titlePageShowsLongValuesFromTheirStart();
    void titlePagePreviewAndPrint();
    void previewWindowOffersPrintZoomFullScreenClose();
    void titlePageEnterAndTabOrder();
    void titlePageSaveFailureIsReported();
    void chooserOpensTheTitlePage();
};

void TestTitlePageScreen::titlePageLoadsAndStoresOnClose()
{
    // The section is written with CR LF line ends and only four of the nine keys, so the screen
    // must both read that form and leave the other fields empty.
    m_folder->write(QStringLiteral("Cantilog.ini"),
                    "[Frontespizio Registro]\r\nComune=Lucca\r\nProvincia=LU\r\nNumero=4\r\nDirettore=Ing. Neri\r\n");
    {
        TfrmFrontespizio screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral(" Frontespizio Cantilog"));
        QCOMPARE(screen.size(), QSize(646, 632));
        screen.show();
        QCOMPARE(screen.txtComune->text(), QStringLiteral("Lucca"));
        QCOMPARE(screen.txtNumero->text(), QStringLiteral("4"));
        QCOMPARE(screen.txtDirettore->text(), QStringLiteral("Ing. Neri"));
        QCOMPARE(screen.txtImpresa->text(), QString());
        // QTRY_COMPARE waits because focus only reaches the first field once the window is active.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(screen.txtComune));
        // The blanks around the value check that closing trims before storing: "  Edil è srl  "
        // must be stored as "Edil è srl".
        screen.txtImpresa->setText(QStringLiteral("  Edil \xE8 srl  "));
        screen.txtComune->setText(QStringLiteral("Pisa"));
        click(screen.btnChiudi);
        QVERIFY(!screen.isVisible());
    }
    // No message may appear on a normal close, so a successful save stays silent.
    QVERIFY(m_dialogs->messages().isEmpty());
    const QByteArray bytes = m_folder->read(QStringLiteral("Cantilog.ini"));
    // Either line end is accepted, because the stored form may differ from the CR LF the test
    // wrote.
    QVERIFY(bytes.contains("Impresa=Edil \xE8 srl\n") || bytes.contains("Impresa=Edil \xE8 srl\r\n"));
    // A fresh screen must show both edits and also the untouched Provincia, which proves that the
    // save kept the values it did not change.
    TfrmFrontespizio again;
    again.show();
    QCOMPARE(again.txtComune->text(), QStringLiteral("Pisa"));
    QCOMPARE(again.txtImpresa->text(), QStringLiteral("Edil è srl"));
    QCOMPARE(again.txtProvincia->text(), QStringLiteral("LU"));
    again.reject();
}

void TestTitlePageScreen::titlePageStoredEvenWithoutOutput()
{
    TfrmFrontespizio screen;
    screen.show();
    screen.txtOggetto->setText(QStringLiteral("Ponte sul Serchio"));
    // Escape closes the dialog through reject, not through btnChiudi, and the value must still be
    // stored.
    QTest::keyClick(&screen, Qt::Key_Escape); // any way of closing stores the values
    QVERIFY(!screen.isVisible());
    // Index 5 is txtOggetto, the sixth entry in kTitleFields order.
    QCOMPARE(TitlePage::load().value(5), QStringLiteral("Ponte sul Serchio"));
    QVERIFY(m_dialogs->texts(QStringLiteral("print")).isEmpty());
    QVERIFY(m_dialogs->texts(QStringLiteral("preview")).isEmpty());
}

void TestTitlePageScreen::titlePagePastedLineBreaksStayInTheirField()
{
    TfrmFrontespizio screen;
    screen.show();
    screen.txtResponsabile->setText(QStringLiteral("Arch. Gialli"));
    // The clipboard text mixes CR LF and LF and looks like a section header and a key, to check
    // that neither survives as its own line in the file.
    QApplication::clipboard()->setText(QStringLiteral("Comune di Lucca\r\n[Altro]\nProvincia=LU"));
    screen.txtComune->setFocus();
    screen.txtComune->paste();
    QVERIFY(screen.txtComune->text().contains(QLatin1Char('\n'))); // the field keeps what was pasted
    QTest::keyClick(&screen, Qt::Key_Escape);
    const QStringList stored = TitlePage::load();
    // Each break character becomes one blank: "\r\n" gives two blanks and "\n" gives one, so
    // "Lucca\r\n[Altro]\nProvincia" is read back as "Lucca  [Altro] Provincia".
    QCOMPARE(stored.value(0), QStringLiteral("Comune di Lucca  [Altro] Provincia=LU"));
    // Field 8 keeps its own value, so the pasted "Provincia=LU" did not become a key that
    // overwrote another field.
    QCOMPARE(stored.value(8), QStringLiteral("Arch. Gialli"));
}

// A stored value wider than its field is shown from its first letter, as it reads.
void TestTitlePageScreen::titlePageShowsLongValuesFromTheirStart()
{
    // The text is far wider than either field; it goes into both Oggetto and Committente so that
    // two fields are checked.
    const QByteArray longText = "Ristrutturazione della scuola elementare di via Roma, con adeguamento sismico e "
                                "rifacimento della copertura e degli impianti";
    m_folder->write(QStringLiteral("Cantilog.ini"),
                    "[Frontespizio Registro]\r\nOggetto=" + longText + "\r\nCommittente=" + longText + "\r\n");
    TfrmFrontespizio screen;
    screen.show();
    QCOMPARE(screen.txtOggetto->text(), QString::fromLatin1(longText));
    // A cursor position of 0 means the line edit is scrolled to show the text's start, not its
    // end.
    QCOMPARE(screen.txtOggetto->cursorPosition(), 0);
    QCOMPARE(screen.txtCommittente->cursorPosition(), 0);
    screen.reject();
}

void TestTitlePageScreen::titlePagePreviewAndPrint()
{
    TfrmFrontespizio screen;
    screen.show();
    screen.txtComune->setText(QStringLiteral("  Lucca  "));
    QByteArray pdf;
    // The preview hook gets the printer the screen used; its output file holds the rendered PDF,
    // which is read before the preview returns.
    m_dialogs->onPreview = [&](QPrinter *printer) { pdf = Fixtures::readFile(printer->outputFileName()); };
    click(screen.btnAnteprima);
    QCOMPARE(Fixtures::countPdfPages(pdf), 1);
    // The report trims the field, so "  Lucca  " is drawn as "Comune di Lucca"; the empty
    // Provincia field still draws its prefix.
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtComune")->lines,
             QStringList{"Comune di Lucca"});
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtProvincia")->lines,
             QStringList{"Provincia di "});
    // Preview must not write the settings, because the file is only written when the screen
    // closes.
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Cantilog.ini")))); // only closing writes it
    // The queued false answers the print dialog; the print request is still recorded and repScheda
    // is prepared again from the current text, so "Pisa" is drawn.
    m_dialogs->printAnswers.enqueue(false);
    screen.txtComune->setText(QStringLiteral("Pisa"));
    click(screen.btnStampa);
    QCOMPARE(m_dialogs->texts(QStringLiteral("print")).size(), 1);
    QCOMPARE(ReportProbe::drawnObject(screen.repScheda.prepared(), u"txtComune")->lines, QStringList{"Comune di Pisa"});
    QVERIFY(screen.isVisible()); // preview and print leave the screen open
    screen.reject();
}

// The platform's own preview window: captioned with the report's name, at 100 %, offering
// print, zoom, full screen and close and nothing that changes the page.
void TestTitlePageScreen::previewWindowOffersPrintZoomFullScreenClose()
{
    // Removing the recorder lets the real QPrintPreviewDialog run; click blocks inside its modal
    // loop, so the timer below inspects it from within that loop.
    Dialogs::install(nullptr);
    TfrmFrontespizio screen;
    screen.show();
    QString title;
    double zoom = 0;
    bool maximised = false, fullScreen = false, backFromFullScreen = false, closed = false;
    QStringList offered;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The timer polls every 10 ms until the modal preview appears, then stops so that the
        // checks run only once.
        auto *d = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        poll.stop();
        title = d->windowTitle();
        maximised = d->windowState() & Qt::WindowMaximized;
        if (auto *view = d->findChild<QPrintPreviewWidget *>())
            zoom = view->zoomFactor();
        QAction *full = nullptr, *close = nullptr;
        // Only visible actions that have a label count as offered; full screen and close are found
        // by the labels "Schermo intero" and "Chiudi".
        for (QAction *a : d->findChild<QToolBar *>()->actions()) {
            if (a->isSeparator() || !a->isVisible() || a->text().isEmpty())
                continue;
            offered << a->text();
            if (a->text() == QLatin1String("Schermo intero"))
                full = a;
            if (a->text() == QLatin1String("Chiudi"))
                close = a;
        }
        // Triggering twice checks both entering and leaving full screen on the same action.
        if (full) {
            full->trigger();
            fullScreen = d->windowState() & Qt::WindowFullScreen;
            full->trigger();
            backFromFullScreen = !(d->windowState() & Qt::WindowFullScreen);
        }
        if (close) {
            close->trigger();
            closed = !d->isVisible();
        }
        // If close was not found or did not hide the dialog, it is rejected here so that click can
        // return and the test can finish.
        if (d->isVisible())
            d->reject();
    });
    poll.start();
    click(screen.btnAnteprima);
    // The recorder is installed again before the screen closes, so the close goes through it as in
    // the other tests.
    Dialogs::install(m_dialogs.get());
    screen.reject();
    QCOMPARE(title, QStringLiteral("Frontespizio Cantilog"));
    QVERIFY(maximised);
    QCOMPARE(zoom, 1.0);
    // Labels are compared through tr so the check follows the translation in use; on failure the
    // offered labels are printed.
    QVERIFY2(offered.contains(QPrintPreviewDialog::tr("Print")), qPrintable(offered.join(u',')));
    QVERIFY(offered.contains(QPrintPreviewDialog::tr("Zoom in")));
    QVERIFY(offered.contains(QPrintPreviewDialog::tr("Zoom out")));
    // The page may not be changed from the preview, so orientation and page setup must be absent.
    for (const char *changesThePage : {"Portrait", "Landscape", "Page setup"})
        QVERIFY2(!offered.contains(QPrintPreviewDialog::tr(changesThePage)), changesThePage);
    QVERIFY(fullScreen);
    QVERIFY(backFromFullScreen);
    QVERIFY(closed);
}

void TestTitlePageScreen::titlePageEnterAndTabOrder()
{
    TfrmFrontespizio screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    for (int i = 0; i < kTitleFields.size(); ++i) {
        auto *field = screen.findChild<QLineEdit *>(kTitleFields[i]);
        QVERIFY(field);
        field->setFocus();
        // Enter acts like Tab: from the last field (i = 8) focus wraps to index (8 + 1) % 9 = 0,
        // txtComune.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), kTitleFields[(i + 1) % kTitleFields.size()]);
        const TitlePage::Field &spec = TitlePage::fields()[size_t(i)];
        QCOMPARE(field->objectName(), QLatin1String(spec.control));
        QCOMPARE(field->maxLength(), spec.maxLength);
    }
    // After the fields, Tab continues through the three buttons; each pair checks that Tab goes
    // from one widget to the next.
    const QStringList tabOrder = kTitleFields + QStringList{"btnAnteprima", "btnStampa", "btnChiudi"};
    for (int i = 0; i + 1 < tabOrder.size(); ++i)
        QCOMPARE(nextTabStop(screen.findChild<QWidget *>(tabOrder[i]))->objectName(), tabOrder[i + 1]);
    // Style B: the focused field's own background turns yellow.
    screen.txtProvincia->setFocus();
    // The yellow background is set through the style sheet once focus arrives, so QTRY_VERIFY
    // waits; the field that lost focus must not keep it.
    QTRY_VERIFY(screen.txtProvincia->styleSheet().contains(QLatin1String("#FFFF00")));
    QVERIFY(!screen.txtComune->styleSheet().contains(QLatin1String("#FFFF00")));
    screen.reject();
}

void TestTitlePageScreen::titlePageSaveFailureIsReported()
{
    // A folder named Cantilog.ini blocks the settings file from being written, which forces the
    // save to fail.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Cantilog.ini")));
    TfrmFrontespizio screen;
    screen.show();
    screen.txtComune->setText(QStringLiteral("Lucca"));
    click(screen.btnChiudi);
    // Closing the screen still succeeds; the failure is only reported through an error dialog
    // carrying saveFailureMessage.
    QVERIFY(!screen.isVisible()); // still closes
    QCOMPARE(m_dialogs->lastKind(), QStringLiteral("error"));
    QCOMPARE(m_dialogs->lastMessage(), TfrmFrontespizio::saveFailureMessage());
}

void TestTitlePageScreen::chooserOpensTheTitlePage()
{
    TfrmApriGiornale chooser;
    QString shownComune;
    // The file is written after the chooser is built, so the screen must read its values when it
    // opens, not when the chooser is created.
    m_folder->write(QStringLiteral("Cantilog.ini"), "[Frontespizio Registro]\nComune=Viareggio\n");
    // This driver runs while the screen is shown modally; it records the shown Comune and checks
    // that the chooser is the screen's parent.
    m_dialogs->modalDrivers.enqueue([&](QDialog *d) {
        shownComune = static_cast<TfrmFrontespizio *>(d)->txtComune->text();
        QVERIFY(d->parentWidget() == &chooser);
    });
    click(chooser.btnFrontespizio);
    QCOMPARE(m_dialogs->texts(QStringLiteral("modal")), QStringList{"TfrmFrontespizio"});
    QCOMPARE(shownComune, QStringLiteral("Viareggio"));
    // No title page remains as a child of the chooser after it closes, so each click makes a new
    // screen and does not keep it.
    QVERIFY(chooser.findChildren<TfrmFrontespizio *>().isEmpty());
}

QTEST_MAIN(TestTitlePageScreen)
#include "test_title_page_screen.moc"

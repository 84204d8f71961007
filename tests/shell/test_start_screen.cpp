/*
 * Tests the start screen and the dialogs it opens: the layout of the about screen, the colours and
 * target of the splash screen's web link, each start-screen column opening its area and returning
 * to the same maximised start screen, the modal dialogs opened from its icons, the exit code when
 * it closes, and the shape of the help overview. ScriptedDialogs records opened links and modal
 * dialogs, and drives the modal dialogs, so no real dialog waits for a user. The start screen
 * lives in the global frmAvvio, which tests assign and cleanup deletes.
 */
#include "ScriptedDialogs.h"
#include "foundation/Text.h"
#include "foundation/ui/ClickLabel.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/ScreenLink.h"
#include "shell/HelpTexts.h"
#include "shell/ui/Avvio.h"
#include "shell/ui/Info.h"
#include "shell/ui/Splash.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// An area screen that returns to the start screen when closed, as every area does.
class StandInArea : public AreaScreen {
public:
    // A plain area screen named after the area it stands for. Closing it goes back to the global
    // start screen through switchTo.
    explicit StandInArea(const char *name) : AreaScreen(" Area", QSize(200, 200))
    {
        setObjectName(QLatin1String(name));
    }
    void FormClose() override { switchTo(frmAvvio, this); }
};

} // namespace

class TestStartScreen : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void aboutScreenFitsItsText();
    void mailAndWebLinks();
    void startScreenColumnsOpenTheirArea_data();
    void startScreenColumnsOpenTheirArea();
    void startScreenDialogs();
    void closingStartScreenEndsTheProgram();
    void overviewHelpText();
};

// Closes every top-level window, then deletes the global start screen and sets it to null, so that
// no later test sees a stale pointer.
void TestStartScreen::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    delete frmAvvio;
    frmAvvio = nullptr;
}

// The about screen has a fixed canvas. The wrapped logo text must fit its label, leave at most 48
// pixels empty below it, and sit above the mail link. The close button must sit below the web
// link, with at most 40 pixels under it.
void TestStartScreen::aboutScreenFitsItsText()
{
    TfrmInfo info;
    QCOMPARE(info.canvas()->size(), QSize(473, 579));
    auto *text = info.imgLogo->findChild<QLabel *>(QStringLiteral("imgLogoText"));
    QVERIFY(text);
    // heightForWidth gives the height the wrapped text needs at the label's current width.
    const int textBottom = text->y() + text->heightForWidth(text->width());
    QVERIFY(textBottom <= text->geometry().bottom() + 1);
    QVERIFY2(info.imgLogo->height() - textBottom <= 48, "empty block under the text");
    QVERIFY(info.imgLogo->geometry().bottom() < info.imgEmail->y());
    QVERIFY(info.lnkWeb->geometry().bottom() < info.btnChiudi->y());
    QVERIFY2(info.canvas()->height() - info.btnChiudi->geometry().bottom() <= 40, "empty space under Chiudi");
}

void TestStartScreen::mailAndWebLinks()
{
    // The mail target is compared as a whole, quotes included.
    QCOMPARE(TfrmInfo::mailTarget(),
             QStringLiteral("\"mailto:info@cantilog.example?subject=Software Cantilog&body=Salve, desidererei "
                            "avere le seguenti informazioni sul software in oggetto:\""));
    ScriptedDialogs dialogs;
    TfrmSplash splash;
    // Press and release on the globe picture: orange while held, then dark blue, and the page opens.
    auto *globe = splash.imgWeb;
    QTest::mousePress(globe, Qt::LeftButton);
    QCOMPARE(splash.lnkWeb->palette().color(QPalette::WindowText), QColor("#FFA500"));
    QTest::mouseRelease(globe, Qt::LeftButton);
    QCOMPARE(splash.lnkWeb->palette().color(QPalette::WindowText), QColor("#00008B"));
    QCOMPARE(dialogs.texts("open"), QStringList{"https://www.cantilog.example/"});
}

// Nine rows: each of the prefixes app, btn and inf combined with each of the three areas. For
// example, "btnGiornale" must open frmMenuGiornale.
void TestStartScreen::startScreenColumnsOpenTheirArea_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("area");
    for (const char *part : {"app", "btn", "inf"}) {
        QTest::addRow("%sAnagrafica", part) << QString(part) + "Anagrafica"
                                            << "frmIstruttori";
        QTest::addRow("%sAttrezzature", part) << QString(part) + "Attrezzature"
                                              << "frmAttrezzature";
        QTest::addRow("%sGiornale", part) << QString(part) + "Giornale"
                                          << "frmMenuGiornale";
    }
}

void TestStartScreen::startScreenColumnsOpenTheirArea()
{
    QFETCH(QString, control);
    QFETCH(QString, area);
    frmAvvio = new TfrmAvvio;
    frmAvvio->setObjectName("frmAvvio");
    StandInArea standIn(qPrintable(area));
    const QHash<QString, ScreenLink<QWidget> *> links = {{"frmIstruttori", &Areas::workers},
                                                         {"frmAttrezzature", &Areas::equipment},
                                                         {"frmMenuGiornale", &Areas::journal}};
    links.value(area)->set(&standIn);
    frmAvvio->showMaximized();

    QWidget *picture = frmAvvio->findChild<QWidget *>(control);
    QVERIFY(picture);
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(standIn.isVisible());
    QVERIFY(!frmAvvio->isVisible());

    TfrmAvvio *before = frmAvvio;
    standIn.close(); // every area returns to the same start screen, still maximised
    // The pointer is unchanged, so no new start screen was created on return.
    QCOMPARE(frmAvvio, before);
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(frmAvvio->windowState() & Qt::WindowMaximized);
    links.value(area)->set(nullptr);
}

void TestStartScreen::startScreenDialogs()
{
    ScriptedDialogs dialogs;
    TfrmAvvio screen;
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Cantilog"));
    QString helpTitle, helpText;
    dialogs.modalDrivers << [](QDialog *) {} << [](QDialog *) {} << [&](QDialog *d) {
        helpTitle = static_cast<TfrmGuida *>(d)->lblTitolo->text();
        helpText = static_cast<TfrmGuida *>(d)->txtGuida->toPlainText();
    };
    screen.imgInfo->click();
    screen.imgCopyright->click();
    screen.imgGuida->click();
    QCOMPARE(dialogs.texts("modal"), QStringList({"TfrmInfo", "TfrmSplash", "TfrmGuida"}));
    QCOMPARE(helpTitle, QStringLiteral("Uno sguardo a Cantilog."));
    // The help text is kept with CRLF line ends, and the dialog shows it converted by
    // Text::fromCrLf.
    QCOMPARE(helpText, Text::fromCrLf(HelpTexts::overview()));
    QTest::mouseClick(screen.imgSito, Qt::LeftButton);
    QCOMPARE(dialogs.texts("open"), QStringList{"https://www.cantilog.example/"});
    // The dialogs are not left as children of the screen once used.
    QVERIFY(screen.findChildren<QDialog *>().isEmpty()); // fresh screens, destroyed after use
}

// For each of the two ways of closing, the screen closes on the first turn of the event loop. If
// that does not end the loop, the five-second timer ends it with 7, so a failure shows up as 7
// rather than a hang. Getting 0 means that closing the screen quit the application.
void TestStartScreen::closingStartScreenEndsTheProgram()
{
    for (const char *how : {"window", "exit icon"}) {
        TfrmAvvio screen;
        screen.show();
        const bool byWindow = qstrcmp(how, "window") == 0;
        // Wrapping close() in void() gives both branches of the conditional the type void, since
        // close() returns bool.
        QTimer::singleShot(0, &screen, [&] { byWindow ? void(screen.close()) : screen.imgEsci->click(); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }
}

// The overview must begin with its fixed opening sentence and contain at least 15 paragraphs
// separated by blank CRLF lines, none of them blank.
void TestStartScreen::overviewHelpText()
{
    const QString text = HelpTexts::overview();
    QVERIFY(
        text.startsWith(QStringLiteral("Cantilog è un software facile e intuitivo progettato per le imprese edili")));
    const QStringList paragraphs = text.split("\r\n\r\n");
    QVERIFY(paragraphs.size() >= 15);
    for (const QString &p : paragraphs)
        QVERIFY(!p.trimmed().isEmpty());
}

QTEST_MAIN(TestStartScreen)
#include "test_start_screen.moc"

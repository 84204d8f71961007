// The help screen, what the shell opens (the guide among them, a missing file named to the user),
// and fixed windows centred once framed.
#include "ScriptedDialogs.h"
#include "TestFolder.h"

#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"
#include "foundation/ui/ClickLabel.h"
#include "foundation/ui/FixedWindow.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Help.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/ScreenLink.h"
#include "foundation/ui/ShellOpen.h"
#include "foundation/ui/Widgets.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TestHelpAndWindows : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void helpShowsTitleAndTextEachTime();
    void shellTargets_data();
    void shellTargets();
    void guideLinkWithBlanksInFolder();
    void missingFileIsReported();
    void fixedWindowsCentredOnceFramed_data();
    void fixedWindowsCentredOnceFramed();
};

// Runs after every test function and closes each top-level widget still open, so no window shown
// by one test is still up when the next one starts.
void TestHelpAndWindows::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
}

// Both rows run the same centring check on a 300 by 200 window with the same title: one a
// FixedWindow, the other a SecondaryScreen.
void TestHelpAndWindows::fixedWindowsCentredOnceFramed_data()
{
    QTest::addColumn<bool>("secondary");
    QTest::newRow("fixed window") << false;
    QTest::newRow("secondary screen") << true;
}

// The frame is known only once the window is mapped: wherever the window stands before its first
// exposure, it ends centred, frame included.
void TestHelpAndWindows::fixedWindowsCentredOnceFramed()
{
    QFETCH(bool, secondary);
    // Holding either type through a QWidget pointer lets one set of checks serve both rows; the
    // window is destroyed when the test returns.
    std::unique_ptr<QWidget> window;
    if (secondary)
        window = std::make_unique<SecondaryScreen>(nullptr, " Prova", QSize(300, 200));
    else
        window = std::make_unique<FixedWindow>(" Prova", QSize(300, 200));
    window->show();
    // Moving the window to the corner after show() puts it off centre before it is first exposed,
    // so the check below passes only if centring happens once the frame is known.
    window->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QPoint centre = window->screen()->availableGeometry().center();
    // Compares the centre of the frame, not of the client area, with the centre of the available
    // screen area; a Manhattan distance of at most 1 allows one pixel of rounding.
    QTRY_VERIFY((window->frameGeometry().center() - centre).manhattanLength() <= 1);
    // Proves there is a frame at all; without one, frame-inclusive centring could not be told
    // apart from centring the bare client area.
    QVERIFY(window->frameGeometry() != window->geometry());
}

void TestHelpAndWindows::helpShowsTitleAndTextEachTime()
{
    ScriptedDialogs dialogs;
    QStringList seen;
    const auto read = [&](QDialog *d) {
        // The cast is only valid because the dialog Help::show opens is a TfrmGuida; both reads
        // record the title, the text and whether the text is editable.
        auto *help = static_cast<TfrmGuida *>(d);
        seen << help->lblTitolo->text() << help->txtGuida->toPlainText()
             << (help->txtGuida->isReadOnly() ? "read-only" : "editable");
    };
    // One driver is queued per Help::show call below, so each modal help screen is read once.
    dialogs.modalDrivers << read << read;
    QWidget owner;
    Help::show(&owner, "Gestione Cantilog.", "Primo.\r\n\r\nSecondo.");
    Help::show(&owner, "Gestione Cantilog.", "Primo.\r\n\r\nSecondo.");
    // CR LF pairs in the input come back as LF in the plain text: "Primo.\r\n\r\nSecondo." reads
    // "Primo.\n\nSecondo.".
    const QStringList once{"Gestione Cantilog.", "Primo.\n\nSecondo.", "read-only"};
    QCOMPARE(seen, once + once);
    // A help screen left alive with the owner as its parent would still be listed among the
    // owner's children.
    QVERIFY(owner.findChildren<TfrmGuida *>().isEmpty()); // each help screen was destroyed
}

void TestHelpAndWindows::shellTargets_data()
{
    // target is what TMisc::Open is handed; url is what must reach the shell.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("url");
    // DIR stands for a folder of the test, where the files exist.
    QTest::newRow("quoted path") << "\"DIR/Documenti_Allegati/foto.jpg\""
                                 << "file://DIR/Documenti_Allegati/foto.jpg";
    // The blank in the folder name must come out percent-encoded as %20.
    QTest::newRow("path with blanks") << "\"DIR/Cantilog 2026/Guida.pdf\""
                                      << "file://DIR/Cantilog%202026/Guida.pdf";
    QTest::newRow("web address") << "https://www.cantilog.example/"
                                 << "https://www.cantilog.example/";
    // The surrounding quotes are stripped, but the blank in the subject is left as it is.
    QTest::newRow("mail link") << "\"mailto:a@b.it?subject=Software Cantilog\""
                               << "mailto:a@b.it?subject=Software Cantilog";
}

void TestHelpAndWindows::shellTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, url);
    QTemporaryDir dir;
    // Replacing DIR in both strings points the local paths into the temporary folder.
    target.replace("DIR", dir.path());
    url.replace("DIR", dir.path());
    // Only quoted local paths get a file. mid(1, size - 2) strips the two quotes, e.g.
    // "\"/tmp/x/a.jpg\"" gives /tmp/x/a.jpg. Opening for writing creates the file empty, and it is
    // closed when it goes out of scope.
    if (target.startsWith(QLatin1Char('"') + dir.path())) {
        const QString path = target.mid(1, target.size() - 2);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(TMisc::toUrl(target), url);
    ScriptedDialogs dialogs;
    TMisc::Open(target);
    // Exactly one open request carries the expected URL, and no message box is shown.
    QCOMPARE(dialogs.texts("open"), QStringList{url});
    QVERIFY(dialogs.messages().isEmpty());
}

// A file that is not there is named to the user instead of being handed on in silence.
void TestHelpAndWindows::missingFileIsReported()
{
    QTemporaryDir dir;
    // The program folder is an empty temporary folder, so the guide the link looks for is absent.
    ProgramFolder::set(dir.path());
    ScriptedDialogs dialogs;
    TfrmGuida help;
    // Nothing is opened; the last dialog is an error naming the guide's native path and saying it
    // does not exist.
    help.lnkWebClick();
    QCOMPARE(dialogs.texts("open"), QStringList());
    QCOMPARE(dialogs.lastKind(), QStringLiteral("error"));
    QVERIFY2(dialogs.lastMessage().contains(QDir::toNativeSeparators(dir.path() + "/Guida.pdf")) &&
                 dialogs.lastMessage().contains(QStringLiteral("non esiste")),
             qPrintable(dialogs.lastMessage()));
    const QString url = QUrl::fromLocalFile(dir.path() + "/Attrezzature.xls").toString();
    // failureMessage is called directly with a no-program failure; the message must carry both its
    // phrase and the file name taken from the URL.
    QVERIFY(TMisc::failureMessage(url, TMisc::Failure::NoProgram).contains("Nessun programma installato"));
    QVERIFY(TMisc::failureMessage(url, TMisc::Failure::NoProgram).contains("Attrezzature.xls"));
}

void TestHelpAndWindows::guideLinkWithBlanksInFolder()
{
    QTemporaryDir dir;
    // A program folder with blanks in its name checks that the guide's URL is encoded and still
    // maps back to the file.
    const QString folder = dir.path() + "/Programma con spazi";
    QVERIFY(QDir().mkpath(folder));
    ProgramFolder::set(folder);
    QFile guide(folder + "/Guida.pdf");
    QVERIFY(guide.open(QIODevice::WriteOnly));
    guide.close();
    ScriptedDialogs dialogs;
    TfrmGuida help;
    help.lnkWebClick();
    const QString url = dialogs.texts("open").value(0);
    // The URL round-trips to the exact local path, while the blanks appear as %20 in the URL text.
    QCOMPARE(QUrl(url).toLocalFile(), folder + "/Guida.pdf");
    QVERIFY(url.contains("Programma%20con%20spazi"));
}

QTEST_MAIN(TestHelpAndWindows)
#include "test_help_and_windows.moc"

/*
 * Checks how attachment names are judged and used. Only a plain file name, looked up in the
 * Documenti_Allegati folder, may be read, opened or turned into a thumbnail. A chosen file whose
 * own name is not plain is not copied in. Thumbnails are turned upright by the JPEG orientation
 * tag. The TfrmAllegaCartella screen is driven through an AttachmentSlots target and
 * ScriptedDialogs, which supplies chosen file names and records the texts of dialogs. These checks
 * show that crafted names disable Open and carry a warning, while valid pictures get previews.
 */
#include "Fixtures.h"
#include "ScreenFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFolder.h"

#include "archive/Attachments.h"
#include "archive/ui/AllegaCartella.h"
#include "archive/ui/AttachmentSlots.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ui/PictureButton.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A picture of `size` whose top-left quarter is blue and the rest red.
QImage marked(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The quarter is half the width by half the height: for 400x300 that is x < 200 and y < 150.
    // The thumbnail checks find this blue corner to tell how the picture was turned.
    for (int y = 0; y < size.height() / 2; ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

// The test is loose so that scaling and JPEG compression still leave a blue pixel counted as blue:
// blue above 200 and red below 60.
bool bluish(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60; }

} // namespace

class TestAttachments : public QObject {
    Q_OBJECT
private slots:
    void plainNames_data();
    void plainNames();
    void craftedNamesAreNeverRead_data();
    void craftedNamesAreNeverRead();
    void aChosenFileNamedLikeAPathIsNotCopied();
    void thumbnailIsUpright();
    void screenShowsCraftedNamesAsNotValid();
    void screenShowsThumbnails();
    void cleanup();
};

// QtTest runs this after every test function, so a screen left shown by one test cannot affect the
// next.
void TestAttachments::cleanup() { QVERIFY(Fixtures::hideAllWindows()); }

// Blanks around a name, and dots inside it or at its start, are allowed. Empty names, dot names,
// any separator, a drive letter, a share or a control character are not.
void TestAttachments::plainNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("name") << "foto cantiere.jpg" << true;
    QTest::newRow("blanks around") << "  foto.jpg " << true;
    QTest::newRow("dots inside") << "rilievo..finale.png" << true;
    QTest::newRow("leading dots") << "..foto.png" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("dot dot blanks") << " .. " << false;
    QTest::newRow("parent") << "../../../etc/passwd" << false;
    QTest::newRow("parent backslash") << "..\\..\\Windows\\win.ini" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("folder") << "sotto/foto.jpg" << false;
    QTest::newRow("backslash") << "sotto\\foto.jpg" << false;
    QTest::newRow("drive") << "C:\\Windows\\win.ini" << false;
    QTest::newRow("drive relative") << "C:foto.jpg" << false;
    QTest::newRow("network share") << "\\\\server\\share\\foto.jpg" << false;
    QTest::newRow("control character") << "foto\x01.jpg" << false;
}

void TestAttachments::plainNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    TestFolder folder;
    // All five entry points must agree with isPlainName row by row, so no path through the API
    // accepts what another refuses.
    QCOMPARE(Attachments::isPlainName(name), plain);
    QCOMPARE(Attachments::canOpen(name), plain);
    QCOMPARE(Attachments::openTarget(name).isEmpty(), !plain);
    QCOMPARE(Attachments::pathOf(name).isEmpty(), !plain);
    // A plain name resolves into Documenti_Allegati with its blanks trimmed. For example, "
    // foto.jpg " becomes the folder path plus Documenti_Allegati/foto.jpg.
    if (plain)
        QCOMPARE(Attachments::pathOf(name), folder.path() + QStringLiteral("Documenti_Allegati/") + name.trimmed());
    QCOMPARE(Attachments::nameIsStorable(name.trimmed()), plain);
}

void TestAttachments::craftedNamesAreNeverRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../segreto.png";
    // ABSOLUTE is a marker. The test replaces it with the real absolute path of the picture, which
    // exists only once the folder has been made.
    QTest::newRow("absolute") << "ABSOLUTE";
    QTest::newRow("backslash parent") << "..\\segreto.png";
}

void TestAttachments::craftedNamesAreNeverRead()
{
    QFETCH(QString, name);
    TestFolder folder;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    // A picture beside the attachments folder, which a crafted record tries to reach.
    folder.write(QStringLiteral("segreto.png"), Fixtures::pictureFile(marked(QSize(40, 30)), "png"));
    // This copy is literally named "..\segreto.png" inside the attachments folder. A backslash is
    // an ordinary character in names here, so a reader that let the name through would find a real
    // file.
    QVERIFY(QFile::copy(folder.file(QStringLiteral("segreto.png")),
                        Attachments::folder() + QStringLiteral("..\\segreto.png")));
    if (name == QLatin1String("ABSOLUTE"))
        name = folder.file(QStringLiteral("segreto.png"));
    QByteArray bytes;
    // The result must be NotValid, with the buffer left empty. This shows the name is refused
    // before any read, not found missing.
    QCOMPARE(int(Attachments::read(name, &bytes)), int(Attachments::Read::NotValid));
    QVERIFY(bytes.isEmpty());
    QVERIFY(Attachments::thumbnail(name, QSize(64, 64)).isNull());
    // The same picture under a plain name is read.
    QVERIFY(
        QFile::copy(folder.file(QStringLiteral("segreto.png")), Attachments::folder() + QStringLiteral("foto.png")));
    // The same bytes under a plain name, blanks included, read as Done. So the refusal above comes
    // from the name alone.
    QCOMPARE(int(Attachments::read(QStringLiteral(" foto.png "), &bytes)), int(Attachments::Read::Done));
    QVERIFY(!Attachments::thumbnail(QStringLiteral("foto.png"), QSize(64, 64)).isNull());
}

void TestAttachments::aChosenFileNamedLikeAPathIsNotCopied()
{
    TestFolder folder;
    QTemporaryDir documents;
    // A name that this system allows but another would read as a folder and a file.
    const QString source = documents.filePath(QStringLiteral("..\\..\\avvio.bat"));
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("echo");
    f.close();
    // The callback answers true, yet the source's name alone stops the copy, and the attachments
    // folder ends up with no file.
    const Attachments::Result r = Attachments::attach(source, [] { return true; });
    QCOMPARE(int(r.outcome), int(Attachments::Outcome::NameNotStorable));
    QVERIFY(QDir(Attachments::folder()).entryList(QDir::Files).isEmpty());
}

void TestAttachments::thumbnailIsUpright()
{
    TestFolder folder;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    // Stored landscape, tagged "turn 90 degrees clockwise": upright it is portrait, the blue
    // quarter at the top right.
    folder.write(QStringLiteral("Documenti_Allegati/verticale.jpg"),
                 Fixtures::jpegWithOrientation(marked(QSize(400, 300)), 6));
    // The 72x108 box is portrait. The thumbnail must fit inside it and be taller than it is wide.
    const QImage thumb = Attachments::thumbnail(QStringLiteral("verticale.jpg"), QSize(72, 108));
    QVERIFY(!thumb.isNull());
    QVERIFY2(thumb.height() > thumb.width(),
             qPrintable(QStringLiteral("%1x%2").arg(thumb.width()).arg(thumb.height())));
    QVERIFY(thumb.width() <= 72 && thumb.height() <= 108);
    // Upright, the stored top-left blue corner sits at the top right. So the pixel 4 in from the
    // top-right corner is blue and the one at the top left is not.
    QVERIFY(bluish(thumb.pixel(thumb.width() - 4, 4)));
    QVERIFY(!bluish(thumb.pixel(4, 4)));
}

void TestAttachments::screenShowsCraftedNamesAsNotValid()
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    folder.write(QStringLiteral("Documenti_Allegati/pianta.pdf"), "%PDF-1.4");
    QWidget editor;
    AttachmentSlots held(&editor);
    // As a record written by another program may hold them.
    held.file(1)->setText(QStringLiteral("..\\..\\..\\Windows\\System32\\calc.exe"));
    held.file(2)->setText(QStringLiteral("/etc/passwd"));
    held.file(3)->setText(QStringLiteral("pianta.pdf"));
    TfrmAllegaCartella screen(&editor);
    screen.setTarget(&held);
    // Only the third slot, with its plain name, gets an enabled Open. The two crafted slots show
    // "Nome non valido" both in the preview and as the file field's tool tip.
    QVERIFY(!screen.btnApri01->isEnabled());
    QVERIFY(!screen.btnApri02->isEnabled());
    QVERIFY(screen.btnApri03->isEnabled());
    QCOMPARE(screen.imgAnteprima01->text(), QStringLiteral("Nome non valido"));
    QCOMPARE(screen.imgAnteprima02->text(), QStringLiteral("Nome non valido"));
    QCOMPARE(screen.imgAnteprima03->text(), QString());
    QCOMPARE(screen.txtFile01->toolTip(), QStringLiteral("Nome non valido"));
    // Even a handler run directly opens nothing for them.
    screen.btnApriClick(1);
    screen.btnApriClick(2);
    // Open requests reach the scripted dialogs as "open" texts: none for the crafted names, then
    // exactly one for pianta.pdf.
    QVERIFY(dialogs.texts(QStringLiteral("open")).isEmpty());
    screen.btnApriClick(3);
    QCOMPARE(dialogs.texts(QStringLiteral("open")).size(), 1);
    // Freeing the slot takes the warning away.
    QTest::mouseClick(screen.imgCancella01, Qt::LeftButton);
    // Clicking the delete picture of slot 1 clears both the preview text and the tool tip.
    QCOMPARE(screen.imgAnteprima01->text(), QString());
    QCOMPARE(screen.txtFile01->toolTip(), QString());
}

void TestAttachments::screenShowsThumbnails()
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    QTemporaryDir documents;
    const QString photo = documents.filePath(QStringLiteral("getto.jpg"));
    QFile f(photo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Fixtures::jpegWithOrientation(marked(QSize(400, 300)), 6));
    f.close();
    QWidget editor;
    AttachmentSlots held(&editor);
    TfrmAllegaCartella screen(&editor);
    screen.setTarget(&held);
    QVERIFY(screen.imgAnteprima02->pixmap().isNull());
    // The queued path answers the file dialog that Browse opens on slot 2. The field then holds
    // the bare file name, without its folder.
    dialogs.fileNames.enqueue(photo);
    QTest::mouseClick(screen.btnSfoglia02, Qt::LeftButton);
    QCOMPARE(screen.txtFile02->text(), QStringLiteral("getto.jpg"));
    const QPixmap shown = screen.imgAnteprima02->pixmap();
    QVERIFY(!shown.isNull());
    // The photo is stored landscape with orientation 6, so a portrait preview shows the
    // orientation was applied. Slot 1 stays empty, and clearing slot 2 removes its picture.
    QVERIFY(shown.height() > shown.width());
    QVERIFY(screen.imgAnteprima01->pixmap().isNull());
    QTest::mouseClick(screen.imgCancella02, Qt::LeftButton);
    QVERIFY(screen.imgAnteprima02->pixmap().isNull());
}

QTEST_MAIN(TestAttachments)
#include "test_attachments.moc"

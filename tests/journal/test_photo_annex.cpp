// The photo annex printed after a journal page, the pictures it holds in the PDF, and the
// whole-journal PDF of a period.
#include "archive/Attachments.h"
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "foundation/Formats.h"
#include "journal/JournalPrint.h"
#include "journal/PhotoAnnex.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "PhotoFixtures.h"
#include "ReportProbe.h"
#include "SealFixtures.h"
#include "TestFolder.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using PhotoFixtures::marked;
using PhotoFixtures::page;
using PhotoFixtures::sealEntries;
using SealFixtures::pdfText;
using SealFixtures::sha;

namespace {

// A PNG whose right half is transparent.
QByteArray halfTransparentPng(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), QColor(0, 128, 0));
    return Fixtures::pictureFile(image, "png");
}

// Tells a strongly blue pixel: blue channel above 180 and red below 80. The upright test uses it
// to find which corner the blue of the marked picture reaches after rotation.
bool bluish(QRgb c) { return qBlue(c) > 180 && qRed(c) < 80; }

// Returns an empty string when the program cannot start, runs past 60 seconds or exits non-zero,
// so a missing tool shows up to callers as empty output rather than an error.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The images of a PDF as `pdfimages -list` gives them: type, encoding, x-ppi and y-ppi.
struct PdfImage {
    QString type, enc;
    int xppi = 0, yppi = 0;
};
// Skips the two header lines of `pdfimages -list` and splits each row on runs of spaces. Rows with
// fewer than 14 fields, such as the trailing empty line, are dropped. Field 2 is the type, 8 the
// encoding, and 12 and 13 the x and y ppi. If the tool fails, run gives an empty string and the
// list comes back empty.
QList<PdfImage> pdfImages(const QString &pdf)
{
    QList<PdfImage> out;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 14)
            continue;
        out.append({f[2], f[8], f[12].toInt(), f[13].toInt()});
    }
    return out;
}

// Both tools must be on the PATH. Checks that read PDF text or image lists skip themselves when
// this is false, after the checks that need neither tool have already run.
bool hasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty() &&
        !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace

// Each data-driven slot pairs with its _data function, which QtTest calls first to fill the rows.
class TestPhotoAnnex : public QObject {
    Q_OBJECT
private slots:
    void annexSheetsHoldTwoPicturesEach_data();
    void annexSheetsHoldTwoPicturesEach();
    void picturesAreUprightOpaqueAndAtMost200Dpi();
    void pdfHoldsJpegImagesAndStaysArchival();
    void unprintablePicturesBecomeFramedNotes_data();
    void unprintablePicturesBecomeFramedNotes();
    void periodSelectsPagesByDate_data();
    void periodSelectsPagesByDate();
    void cliOptions_data();
    void cliOptions();
};

// The sheet count is the picture count halved and rounded up, at two pictures per sheet: 0 gives
// 0, 1 and 2 give 1, and 3 gives 2.
void TestPhotoAnnex::annexSheetsHoldTwoPicturesEach_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("sheets");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 1;
    QTest::newRow("three") << 3 << 2;
}

void TestPhotoAnnex::annexSheetsHoldTwoPicturesEach()
{
    QFETCH(int, pictures);
    QFETCH(int, sheets);
    TestFolder folder;
    // The attachments folder must exist before the pictures are written into Documenti_Allegati.
    QVERIFY(QDir().mkpath(Attachments::folder()));
    Fixtures::Fields attached;
    // Picture i goes in slot File0i with its caption in Desc0i, so three pictures fill slots 01 to
    // 03.
    for (int i = 1; i <= pictures; ++i) {
        const QString name = QStringLiteral("foto %1.jpg").arg(i);
        folder.write(QStringLiteral("Documenti_Allegati/") + name,
                     Fixtures::pictureFile(marked(QSize(320, 240)), "jpeg"));
        attached.append({QStringLiteral("File0%1").arg(i), name});
        attached.append({QStringLiteral("Desc0%1").arg(i), QStringLiteral("Descrizione numero %1").arg(i)});
    }
    // A document that is not a picture never goes in the annex.
    folder.write(QStringLiteral("Documenti_Allegati/verbale.pdf"), "%PDF-1.4");
    // File03 is free only with fewer than three pictures. With three, verbale.pdf is written but
    // referenced by no slot, and the check that it stays out still holds.
    if (pictures < 3)
        attached.append({QStringLiteral("File03"), QStringLiteral("verbale.pdf")});
    const QString archive = folder.file(QStringLiteral("Ponte Nord.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("05/03/2026"), page("06/03/2026", attached)}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    // Position 2 is the second archive page, dated 06/03/2026, which is the one holding the
    // attachments.
    QCOMPARE(JournalPrint::writePagePdf(archive, 2, pdf), JournalPrint::Result::Done);
    // The PDF holds the journal page itself plus one page per annex sheet.
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 1 + sheets);
    if (!hasPoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString text = pdfText(pdf);
    // The heading and the footer line each appear once per annex sheet, so their counts equal the
    // sheet count.
    QCOMPARE(text.count(QStringLiteral("Allegato fotografico alla pagina n. 2 del 06/03/2026")), sheets);
    QCOMPARE(text.count(QStringLiteral("Cantilog Ponte Nord")), sheets);
    for (int i = 1; i <= pictures; ++i) {
        QVERIFY(text.contains(QStringLiteral("Descrizione numero %1").arg(i)));
        QVERIFY(text.contains(QStringLiteral("File: foto %1.jpg").arg(i)));
    }
    QVERIFY(!text.contains(QStringLiteral("verbale.pdf")));
    if (sheets == 2)
        QVERIFY(text.contains(QStringLiteral("Foglio 2 di 2")));
    // Only the pictures are embedded; the journal page and verbale.pdf add no images.
    QCOMPARE(pdfImages(pdf).size(), pictures);
    // Left out on request.
    QCOMPARE(JournalPrint::writePagePdf(archive, 2, pdf, false), JournalPrint::Result::Done);
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 1);
}

void TestPhotoAnnex::picturesAreUprightOpaqueAndAtMost200Dpi()
{
    TestFolder folder;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    // A phone photo held upright: stored landscape, tagged "turn 90 degrees clockwise".
    folder.write(QStringLiteral("Documenti_Allegati/verticale.jpg"),
                 Fixtures::jpegWithOrientation(marked(QSize(4000, 3000)), 6));
    folder.write(QStringLiteral("Documenti_Allegati/pianta.png"), halfTransparentPng(QSize(3000, 2000)));
    Record record =
        Record::decode(Layouts::journal(),
                       Fixtures::record(Layouts::journal(),
                                        page("06/03/2026", {{"File01", "verticale.jpg"}, {"File02", "pianta.png"}}))
                           .constData());
    // Builds the annex as an in-memory report rather than a PDF, so the drawn images can be
    // inspected pixel by pixel.
    const Report::PreparedReport annex = PhotoAnnex::sheets(record, QStringLiteral("4"), QStringLiteral("Ponte"));
    QCOMPARE(annex.pages.size(), 1);
    const Report::DrawnObject *upright = ReportProbe::drawnObject(annex, u"imgFoto1");
    const Report::DrawnObject *flat = ReportProbe::drawnObject(annex, u"imgFoto2");
    QVERIFY(upright && flat);
    const QImage u = upright->picture, f = flat->picture;
    // Taller than wide and blue at the top right but not the top left shows the rotation was
    // applied, and in the clockwise direction.
    QVERIFY(u.height() > u.width());
    QVERIFY(bluish(u.pixel(u.width() - 10, 10)));
    QVERIFY(!bluish(u.pixel(10, 10)));
    // The transparent right half of the PNG must come out flattened onto white with no alpha
    // channel left.
    QVERIFY(!f.hasAlphaChannel());
    QCOMPARE(f.pixel(f.width() - 10, f.height() / 2), qRgb(255, 255, 255));
    // 200 dots per inch of the box the picture fills: at most 114 mm high.
    const int most = int(114.0 / 25.4 * 200);
    QVERIFY2(u.height() <= most && u.height() >= most - 2, qPrintable(QString::number(u.height())));
    // 190 / 25.4 × 200 = 1496.06, so the 3000 px wide plan may be at most 1496 px wide.
    QVERIFY(f.width() <= int(190.0 / 25.4 * 200));
}

void TestPhotoAnnex::pdfHoldsJpegImagesAndStaysArchival()
{
    if (!hasPoppler())
        QSKIP("pdfimages (poppler-utils) is not installed");
    TestFolder folder;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    folder.write(QStringLiteral("Documenti_Allegati/verticale.jpg"),
                 Fixtures::jpegWithOrientation(marked(QSize(4000, 3000)), 6));
    folder.write(QStringLiteral("Documenti_Allegati/pianta.png"), halfTransparentPng(QSize(3000, 2000)));
    const QString archive = folder.file(QStringLiteral("Ponte.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(),
                                   {page("06/03/2026", {{"File01", "verticale.jpg"}, {"File02", "pianta.png"}})}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    // The same two pictures as above, now written through to a PDF so the embedded streams can be
    // checked.
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    const QList<PdfImage> images = pdfImages(pdf);
    QCOMPARE(images.size(), 2);
    for (const PdfImage &i : images) {
        QCOMPARE(i.type, QStringLiteral("image"));
        QCOMPARE(i.enc, QStringLiteral("jpeg"));
        // Each image must be JPEG-encoded at no more than 200 ppi and at least 150 ppi vertically,
        // catching both oversized and overly shrunk pictures.
        QVERIFY2(i.xppi <= 200 && i.yppi <= 200 && i.yppi >= 150, qPrintable(QString::number(i.yppi)));
    }
    const QByteArray bytes = Fixtures::readFile(pdf);
    // PDF/A-1 allows no soft mask but "/SMask /None".
    static const QRegularExpression softMask(QStringLiteral("/SMask(?!\\s*/None)"));
    QVERIFY(!softMask.match(QString::fromLatin1(bytes)).hasMatch());
    // pdfinfo -meta prints the XMP metadata, where the PDF/A identification must declare part 1,
    // conformance B.
    const QString meta = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    QVERIFY(meta.contains(QStringLiteral("pdfaid:part=\"1\"")));
    QVERIFY(meta.contains(QStringLiteral("pdfaid:conformance=\"B\"")));
}

// Each row names what File01 holds and the note expected in its place. The last five names reach
// outside the attachments folder in different ways and share one note.
void TestPhotoAnnex::unprintablePicturesBecomeFramedNotes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::newRow("unreadable") << "rotta.jpg"
                                << "Immagine non leggibile: rotta.jpg";
    QTest::newRow("missing") << "sparita.jpg"
                             << "Documento allegato non trovato: sparita.jpg";
    QTest::newRow("parent folder") << "../segreto.jpg"
                                   << "Nome di file non valido";
    QTest::newRow("backslash") << "..\\segreto.jpg"
                               << "Nome di file non valido";
    // ABSOLUTE is a marker that the test replaces with the absolute path of the secret picture,
    // since the temporary folder is only known at run time.
    QTest::newRow("absolute") << "ABSOLUTE"
                              << "Nome di file non valido";
    QTest::newRow("drive") << "C:\\segreto.jpg"
                           << "Nome di file non valido";
    QTest::newRow("not a picture elsewhere") << "../../etc/passwd"
                                             << "Nome di file non valido";
}

void TestPhotoAnnex::unprintablePicturesBecomeFramedNotes()
{
    QFETCH(QString, name);
    QFETCH(QString, note);
    TestFolder folder;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    // rotta.jpg exists in the folder but its bytes are text, so it is found yet cannot be decoded.
    folder.write(QStringLiteral("Documenti_Allegati/rotta.jpg"), "questa non è una fotografia");
    // A picture outside the folder that a crafted record points at, also under its crafted name.
    const QByteArray secret = Fixtures::pictureFile(marked(QSize(200, 150)), "jpeg");
    folder.write(QStringLiteral("segreto.jpg"), secret);
    // A file literally named with a backslash is also placed inside the folder. Where backslash is
    // an ordinary name character it exists, so its rejection must come from the name check and not
    // from a missing file.
    folder.write(QStringLiteral("Documenti_Allegati/..\\segreto.jpg"), secret);
    if (name == QLatin1String("ABSOLUTE"))
        name = folder.file(QStringLiteral("segreto.jpg"));
    folder.write(QStringLiteral("Documenti_Allegati/buona.png"), Fixtures::pictureFile(marked(QSize(200, 150)), "png"));
    const QString archive = folder.file(QStringLiteral("Ponte.cnt"));
    QVERIFY(
        Fixtures::writeArchive(archive, Layouts::journal(),
                               {page("06/03/2026", {{"File01", name}, {"Desc01", "Prima"}, {"File02", "buona.png"}})}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    // One journal page plus one sheet: the unprintable slot still takes its place on the sheet as
    // a framed note next to buona.png.
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), 2);
    // The register records the files read from the folder, never one outside it.
    const QList<SealEntry> sealed = sealEntries(archive);
    QCOMPARE(sealed.size(), 1);
    // The picture list pairs slot numbers with hashes, with entries joined by commas. buona.png is
    // slot 2. rotta.jpg was read from the folder, so it is hashed as slot 1 although it is not an
    // image. Missing files and rejected names add nothing.
    QByteArray pictures = "2:" + sha(Fixtures::readFile(folder.file(QStringLiteral("Documenti_Allegati/buona.png"))));
    if (name == QLatin1String("rotta.jpg"))
        pictures.prepend("1:" + sha("questa non è una fotografia") + ',');
    QCOMPARE(Seals::picturesOf(sealed.first()), pictures);
    if (!hasPoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString text = pdfText(pdf).simplified();
    // The whole text is printed on failure, since simplified() joins words split across lines by
    // pdftotext.
    QVERIFY2(text.contains(note), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Prima")));
    // Only buona.png is embedded; the note replaces the picture, and the secret file's bytes never
    // reach the PDF.
    QCOMPARE(pdfImages(pdf).size(), 1);
}

// The archive's four pages carry 01/03, 05/03 and 10/03/2026 and a non-date. Bounds are inclusive,
// an empty bound leaves that side open, and the non-date page appears only when both sides are
// open.
void TestPhotoAnnex::periodSelectsPagesByDate_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("pages"); // the positions printed
    QTest::newRow("whole journal") << ""
                                   << ""
                                   << "1 2 3 4";
    QTest::newRow("period") << "02/03/2026"
                            << "10/03/2026"
                            << "2 3";
    QTest::newRow("bounds included") << "05/03/2026"
                                     << "05/03/2026"
                                     << "2";
    QTest::newRow("from only") << "06/03/2026"
                               << ""
                               << "3";
    QTest::newRow("to only") << ""
                             << "05/03/2026"
                             << "1 2";
    QTest::newRow("none in period") << "01/01/2027"
                                    << ""
                                    << "";
}

void TestPhotoAnnex::periodSelectsPagesByDate()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, pages);
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Ponte.cnt"));
    // Archive order is not date order; a page whose date is not a date is in no period.
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(),
                                   {page("01/03/2026"), page("05/03/2026"), page("10/03/2026"), page("da definire")}));
    JournalPrint::Selection selection;
    // An empty or unreadable string gives a null QDate, which the data rows use to mean no bound
    // on that side.
    selection.from = Formats::readDate(from).value_or(QDate());
    selection.to = Formats::readDate(to).value_or(QDate());
    const QString pdf = folder.file(QStringLiteral("periodo.pdf"));
    const QStringList expected = pages.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const JournalPrint::Result r = JournalPrint::writeJournalPdf(archive, pdf, {}, selection);
    // checkPages must reach the same verdict as the writer without producing a file.
    QCOMPARE(JournalPrint::checkPages(archive, selection),
             expected.isEmpty() ? JournalPrint::Result::EmptyPeriod : JournalPrint::Result::Done);
    if (expected.isEmpty()) {
        QCOMPARE(r, JournalPrint::Result::EmptyPeriod);
        QVERIFY(!QFile::exists(pdf));
        // An empty period leaves no PDF and no seal register behind.
        QVERIFY(!QFile::exists(SealRegister::pathFor(archive)));
        return;
    }
    QCOMPARE(r, JournalPrint::Result::Done);
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), expected.size());
    QStringList sealed;
    // The register must list exactly the printed positions, in print order.
    for (const SealEntry &e : sealEntries(archive))
        sealed << QString::number(e.position);
    QCOMPARE(sealed, expected);
    if (!hasPoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // Each printed page carries "Pag. N" with its archive position, so the captured numbers must
    // match the expected positions in order.
    static const QRegularExpression pag(QStringLiteral("Pag\\. (\\d+)"));
    QStringList printed;
    for (auto m = pag.globalMatch(pdfText(pdf)); m.hasNext();)
        printed << m.next().captured(1);
    QCOMPARE(printed, expected);
}

// Status 0 is success, 1 an empty period and 2 a usage error. The archive has page 1 with one
// picture and page 2 without, so "all" gives 2 pages plus 1 annex sheet, 3 in total. A period is
// refused together with a single position.
void TestPhotoAnnex::cliOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pages"); // in the PDF written; -1: none written
    QTest::newRow("page with annex") << QStringList{"1"} << 0 << 2;
    QTest::newRow("page without") << QStringList{"1", "--no-photos"} << 0 << 1;
    QTest::newRow("all") << QStringList{"all"} << 0 << 3;
    QTest::newRow("all no photos") << QStringList{"all", "--no-photos"} << 0 << 2;
    QTest::newRow("all period") << QStringList{"all", "--from", "02/03/2026", "--to", "31/03/2026"} << 0 << 1;
    QTest::newRow("options first") << QStringList{"--to", "01/03/2026", "all"} << 0 << 2;
    QTest::newRow("empty period") << QStringList{"all", "--from", "01/04/2026"} << 1 << -1;
    QTest::newRow("bad date") << QStringList{"all", "--from", "31/02/2026"} << 2 << -1;
    QTest::newRow("missing date") << QStringList{"all", "--to"} << 2 << -1;
    QTest::newRow("period of one page") << QStringList{"1", "--from", "01/03/2026"} << 2 << -1;
    QTest::newRow("reversed") << QStringList{"all", "--from", "05/03/2026", "--to", "01/03/2026"} << 2 << -1;
    QTest::newRow("unknown option") << QStringList{"all", "--photos"} << 2 << -1;
}

void TestPhotoAnnex::cliOptions()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(int, pages);
    TestFolder folder;
    QVERIFY(QDir().mkpath(Attachments::folder()));
    // uno.jpg is the only attachment, and page 1 is the only page that references it, so at most
    // one annex sheet appears.
    folder.write(QStringLiteral("Documenti_Allegati/uno.jpg"), Fixtures::pictureFile(marked(QSize(300, 200)), "jpeg"));
    QVERIFY(Fixtures::writeArchive(folder.file(QStringLiteral("Ponte.cnt")), Layouts::journal(),
                                   {page("01/03/2026", {{"File01", "uno.jpg"}}), page("05/03/2026")}));
    const QString pdf = folder.file(QStringLiteral("out.pdf"));
    QStringList full{QStringLiteral("pdf"), QStringLiteral("journal"), QStringLiteral("Ponte")};
    // The file name goes right after POSITION or all.
    QStringList rest = args;
    // Finds the first argument that is exactly "all" or digits only. Dates like 01/03/2026 contain
    // slashes and never match, so with options first the output path still lands right after
    // "all".
    const qsizetype target = rest.indexOf(QRegularExpression(QStringLiteral("^(all|\\d+)$")));
    rest.insert(target + 1, pdf);
    full += rest;
    // Runs the command-line entry point in this process and captures its exit status and error
    // output.
    const CliRunner::Run r = CliRunner::inProcess(full);
    QCOMPARE(r.status, status);
    // Every failing row must leave no output file and must say something on the error stream.
    if (pages < 0) {
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!r.err.isEmpty());
        return;
    }
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(pdf)), pages);
}

QTEST_MAIN(TestPhotoAnnex)
#include "test_photo_annex.moc"

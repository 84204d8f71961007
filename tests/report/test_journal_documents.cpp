// The journal's documents: the page as RTF, the whole journal as PDF, their cantilog-cli commands,
// and PDFs made for archiving.
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "foundation/Formats.h"
#include "foundation/IniFile.h"
#include "journal/JournalPrint.h"
#include "journal/JournalRtf.h"
#include "report/Report.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "ReportFixtures.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace Report;
using namespace ReportFixtures;
using Fixtures::appendPages;

// Each test pins the program's "today" to a fixed day and clears it with a null date afterwards,
// so output that depends on the date does not vary between runs.
class TestJournalDocuments : public QObject {
    Q_OBJECT

private slots:
    void init() { Formats::setToday(QDate(2026, 3, 1)); }
    void cleanup() { Formats::setToday(QDate()); }

    void rtfEmptyPage();
    void rtfValues_data();
    void rtfValues();
    void rtfReplacesOldFileAndLeavesNoTemporary();
    void rtfFailureKeepsOldDocument();
    void journalPdf();
    void journalPdfProgressAndCancel();
    void journalPdfEmptyAndMissing();
    void cliPdf();
    void cliPdfUsage_data();
    void cliPdfUsage();
    void cliRtf();
    void pdfsAreArchival_data();
    void pdfsAreArchival();
};

void TestJournalDocuments::rtfEmptyPage()
{
    // The whole document is one line of RTF in code page 1252 with Verdana. Each label is bold in
    // font 0, and each value sits between the switch to font 1 and the switch back to font 0; here
    // every value is empty. The last field differs: bold is turned on again before its \par.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}{\\f1\\fnil Verdana;}}"
        "{\\colortbl ;\\red0\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs24 CANTILOG\\f1\\fs16"
        "\\par \\fs24 ________________________________________________"
        "\\par"
        "\\par \\pard\\f0\\fs20 Cantilog n.\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Data:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Committente:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Impresa affidataria o esecutrice:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Oggetto dei Lavori:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Meteo:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Natura dei terreni:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Numero operai impiegati:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b ANNOTAZIONI SPECIALI E GENERALI:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b OPERAI E MEZZI:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b OSSERVAZIONI E ISTRUZIONI:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Direttore dei Lavori:\\b0\\f1  \\f0 "
        "\\par"
        "\\par \\b Responsabile del Procedimento:\\b0\\f1  \\f0 \\b"
        "\\par"
        "\\par }";
    // An empty record gives exactly the bytes above.
    QCOMPARE(JournalRtf::document(Record(Layouts::journal())), expected);
    // The rule under the title is 48 underscores. The count is taken on the literal, so a
    // miscounted edit of the rule shows up.
    QCOMPARE(expected.count('_'), 48);
    // No line breaks: the parts are separated by control words only.
    QVERIFY(!expected.contains('\n'));
}

void TestJournalDocuments::rtfValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "Sereno" << QByteArray("Sereno");
    // Leading and trailing whitespace, tabs included, is dropped.
    QTest::newRow("trimmed") << "  Sereno \t" << QByteArray("Sereno");
    // Backslash and braces are RTF's own syntax characters, so each is escaped with a backslash,
    // and a value that looks like a control word ends up as plain text.
    QTest::newRow("backslash") << "C:\\Cantiere" << QByteArray("C:\\\\Cantiere");
    QTest::newRow("braces") << "{nota}" << QByteArray("\\{nota\\}");
    QTest::newRow("control word") << "\\par fine" << QByteArray("\\\\par fine");
    // Each line break, whether CR LF or a lone LF, becomes \line followed by a space. Two in a row
    // keep a blank line.
    QTest::newRow("CR LF") << "riga uno\r\nriga due" << QByteArray("riga uno\\line riga due");
    QTest::newRow("empty line kept") << "a\r\n\r\nb" << QByteArray("a\\line \\line b");
    QTest::newRow("lone LF") << "a\nb" << QByteArray("a\\line b");
    // Characters are written as single bytes of code page 1252, and a character the code page
    // lacks becomes '?'.
    QTest::newRow("accent one byte") << "città è" << QByteArray("citt\xE0 \xE8");
    QTest::newRow("euro") << "100 €" << QByteArray("100 \x80");
    QTest::newRow("not in code page") << "Ωmega" << QByteArray("?mega");
}

void TestJournalDocuments::rtfValues()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    // rtfValue alone is checked first, then the same bytes inside a full document.
    QCOMPARE(JournalRtf::rtfValue(value), written);
    // Fields from the start, middle and end of the page are tried. Responsabile is last, so its
    // value is followed by \b before \par, as in the empty page.
    for (const char *field : {"Numero", "Meteo", "Annotazioni", "Responsabile"}) {
        Record page(Layouts::journal());
        Fixtures::setField(page, QString::fromLatin1(field), value);
        const QByteArray doc = JournalRtf::document(page);
        QVERIFY2(
            doc.contains("\\b0\\f1  \\f0 " + written + (qstrcmp(field, "Responsabile") == 0 ? "\\b\\par" : "\\par")),
            field);
        QVERIFY(doc.endsWith("\\par }"));
    }
}

void TestJournalDocuments::rtfReplacesOldFileAndLeavesNoTemporary()
{
    TestFolder folder;
    // A longer file is left in place first. After writing, the content equals the new document
    // exactly, with none of the old bytes left at the end.
    folder.write(QStringLiteral("Cantilog.rtf"), QByteArray(50000, 'x'));
    QString path;
    // The optional out-parameter receives the path written, here the test folder's Cantilog.rtf.
    QVERIFY(JournalRtf::write(fullPage(), &path));
    QCOMPARE(path, folder.file(QStringLiteral("Cantilog.rtf")));
    QCOMPARE(folder.read(QStringLiteral("Cantilog.rtf")), JournalRtf::document(fullPage()));
    // Writing again without asking for the path replaces the document once more.
    QVERIFY(JournalRtf::write(Record(Layouts::journal())));
    QCOMPARE(folder.read(QStringLiteral("Cantilog.rtf")), JournalRtf::document(Record(Layouts::journal())));
    // Only the document remains, with no temporary file beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Cantilog.rtf"});
}

void TestJournalDocuments::rtfFailureKeepsOldDocument()
{
    TestFolder folder;
    // A folder with the document's name cannot be replaced by a file, so the write fails.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cantilog.rtf"))); // cannot be replaced
    QVERIFY(!JournalRtf::write(fullPage()));
    // The failed write leaves no file behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The exact text the user is shown.
    QCOMPARE(JournalRtf::failureMessage(),
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                            "Accertarsi che il documento non sia già aperto."));
}

void TestJournalDocuments::journalPdf()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Cantiere.cnt"));
    QList<Record> pages;
    // Pages are numbered 1 to 4 so each one is distinct.
    for (int i = 1; i <= 4; ++i) {
        Record r = fullPage();
        Fixtures::setField(r, u"Numero", QString::number(i));
        pages << r;
    }
    appendPages(archive, pages);
    const QString all = folder.file(QStringLiteral("all.pdf"));
    // The whole journal gives one PDF page per record.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, all), JournalPrint::Result::Done);
    const QByteArray pdf = Fixtures::readFile(all);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(Fixtures::countPdfPages(pdf), 4);
    const QString one = folder.file(QStringLiteral("one.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 2, one), JournalPrint::Result::Done);
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(one)), 1);
    // Position 5 is past the last of the four pages.
    QCOMPARE(JournalPrint::writePagePdf(archive, 5, one), JournalPrint::Result::NoPage);
    // The output path lies inside folders that do not exist.
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("no/such/dir.pdf"))),
             JournalPrint::Result::OutputFailed);
}

void TestJournalDocuments::journalPdfProgressAndCancel()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Cantiere.cnt"));
    appendPages(archive, QList<Record>(5, fullPage()));
    QList<QPair<qint64, qint64>> calls;
    const QString out = folder.file(QStringLiteral("j.pdf"));
    // The callback gets the pages done and the total, and returns whether to go on.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, out,
                                           [&](qint64 done, qint64 total) {
                                               calls.append({done, total});
                                               return true;
                                           }),
             JournalPrint::Result::Done);
    // Called before the first page and after each page. For 5 pages, done goes 0, 1, 2, 3, 4, 5,
    // which makes 6 calls.
    QCOMPARE(calls.size(), 6);
    QCOMPARE(calls.first(), (QPair<qint64, qint64>(0, 5)));
    QCOMPARE(calls.last(), (QPair<qint64, qint64>(5, 5)));
    const QString cancelled = folder.file(QStringLiteral("c.pdf"));
    // Returns false once done reaches 2, so the run stops and no file is created.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, cancelled, [](qint64 done, qint64) { return done < 2; }),
             JournalPrint::Result::Cancelled);
    QVERIFY(!QFile::exists(cancelled));
    // A cancelled or failed run leaves an earlier document as it was.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, out, [](qint64 done, qint64) { return done < 3; }),
             JournalPrint::Result::Cancelled);
    // The earlier five-page document remains.
    QCOMPARE(Fixtures::countPdfPages(Fixtures::readFile(out)), 5);
    // No partial or temporary PDF is left; only j.pdf.
    QCOMPARE(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden), QStringList{"j.pdf"});
}

void TestJournalDocuments::journalPdfEmptyAndMissing()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Vuoto.cnt"));
    // An empty archive file holds no pages, so nothing is written.
    folder.write(QStringLiteral("Vuoto.cnt"), QByteArray());
    const QString out = folder.file(QStringLiteral("v.pdf"));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, out), JournalPrint::Result::Empty);
    QVERIFY(!QFile::exists(out));
    // A folder in place of the archive cannot be read.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cartella.cnt")));
    QCOMPARE(JournalPrint::writeJournalPdf(folder.file(QStringLiteral("Cartella.cnt")), out),
             JournalPrint::Result::AccessFailed);
}

void TestJournalDocuments::cliPdf()
{
    TestFolder folder;
    appendPages(folder.file(QStringLiteral("Cantiere.cnt")), QList<Record>(3, fullPage()));
    // folder.path() is joined to file names with no separator, and reading the files back by bare
    // name works, so the path ends with a separator.
    const QString f = folder.path();
    // The arguments are the folder, the kind, the journal name without extension, the position and
    // the output. Success is status 0 with nothing printed.
    CliRunner::Run r = CliRunner::inProcess({"--folder", f, "pdf", "journal", "Cantiere", "2", f + "p.pdf"});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(Fixtures::countPdfPages(folder.read("p.pdf")), 1);
    r = CliRunner::inProcess({"--folder", f, "pdf", "journal", "Cantiere", "all", f + "a.pdf"});
    QCOMPARE(r.status, 0);
    QCOMPARE(Fixtures::countPdfPages(folder.read("a.pdf")), 3);
    // A position past the last of three pages gives status 1 and a message on standard error.
    r = CliRunner::inProcess({"--folder", f, "pdf", "journal", "Cantiere", "9", f + "x.pdf"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("Attenzione: la pagina n. 9 non esiste nel Cantilog.\n"));
    folder.write("Vuoto.cnt", QByteArray());
    // An empty journal also gives status 1.
    r = CliRunner::inProcess({"--folder", f, "pdf", "journal", "Vuoto", "all", f + "v.pdf"});
    QCOMPARE(r.status, 1);
    // The list kind takes its lines from standard input, here with CR LF and LF endings mixed.
    r = CliRunner::inProcess({"--folder", f, "pdf", "list", "Riepilogo pagine Cantilog", f + "l.pdf"},
                             "uno\r\ndue\ntre\n");
    QCOMPARE(r.status, 0);
    QCOMPARE(Fixtures::countPdfPages(folder.read("l.pdf")), 1);
    // Empty input still gives a one-page PDF.
    r = CliRunner::inProcess({"--folder", f, "pdf", "list", "Vuoto", f + "e.pdf"}, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(Fixtures::countPdfPages(folder.read("e.pdf")), 1);
    // An output inside missing folders gives status 3 with a message.
    r = CliRunner::inProcess({"--folder", f, "pdf", "title", f + "no/dir/t.pdf"});
    QCOMPARE(r.status, 3);
    QVERIFY(!r.err.isEmpty());
}

void TestJournalDocuments::cliPdfUsage_data()
{
    QTest::addColumn<QStringList>("args");
    // Each row is malformed: missing or extra arguments, an unknown kind, or a position that is
    // not a whole number of at least 1.
    QTest::newRow("no kind") << QStringList{"pdf"};
    QTest::newRow("unknown kind") << QStringList{"pdf", "poster", "x.pdf"};
    QTest::newRow("journal missing out") << QStringList{"pdf", "journal", "Cantiere", "1"};
    QTest::newRow("journal bad position") << QStringList{"pdf", "journal", "Cantiere", "zero", "x.pdf"};
    QTest::newRow("journal position 0") << QStringList{"pdf", "journal", "Cantiere", "0", "x.pdf"};
    QTest::newRow("title extra") << QStringList{"pdf", "title", "a.pdf", "b.pdf"};
    QTest::newRow("list missing out") << QStringList{"pdf", "list", "Titolo"};
    QTest::newRow("rtf missing position") << QStringList{"rtf", "Cantiere"};
    QTest::newRow("rtf bad position") << QStringList{"rtf", "Cantiere", "-1"};
}

void TestJournalDocuments::cliPdfUsage()
{
    QFETCH(QStringList, args);
    TestFolder folder;
    // Usage errors give status 2 and write nothing.
    const CliRunner::Run r = CliRunner::inProcess(QStringList{"--folder", folder.path()} + args);
    QCOMPARE(r.status, 2);
    QVERIFY(!QFile::exists(folder.file("x.pdf")));
}

void TestJournalDocuments::cliRtf()
{
    TestFolder folder;
    Record page = fullPage();
    // Braces, a line break and a backslash in one field, to see them escaped in the document the
    // CLI writes.
    Fixtures::setField(page, u"Osservazioni", QStringLiteral("{a}\r\nb\\c"));
    appendPages(folder.file(QStringLiteral("Cantiere.cnt")), {fullPage(), page});
    CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "rtf", "Cantiere", "2"});
    QCOMPARE(r.status, 0);
    // The CLI prints the path of the document it wrote, followed by a newline.
    QCOMPARE(r.out, folder.file(QStringLiteral("Cantilog.rtf")) + QLatin1Char('\n'));
    const QByteArray doc = folder.read(QStringLiteral("Cantilog.rtf"));
    // The CLI writes the same bytes the library gives for that page.
    QCOMPARE(doc, JournalRtf::document(page));
    QVERIFY(doc.contains("OSSERVAZIONI E ISTRUZIONI:\\b0\\f1  \\f0 \\{a\\}\\line b\\\\c\\par"));
    // Position 3 is past the two pages, so the status is 1.
    r = CliRunner::inProcess({"--folder", folder.path(), "rtf", "Cantiere", "3"});
    QCOMPARE(r.status, 1);
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QFile::remove(folder.file(QStringLiteral("Cantilog.rtf")));
    // The document is replaced by a folder of the same name so that the write fails. The result is
    // status 3, with the failure message's first line on standard error.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cantilog.rtf")));
    r = CliRunner::inProcess({"--folder", folder.path(), "rtf", "Cantiere", "1"});
    QCOMPARE(r.status, 3);
    QVERIFY(r.err.startsWith(QLatin1String("Attenzione: il sistema non permette di esportare i dati.\n")));
}

void TestJournalDocuments::pdfsAreArchival_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("input");
    // Each command gets the output path appended in pdfsAreArchival; only the list reads input.
    QTest::newRow("journal page") << QStringList{"pdf", "journal", "Cantiere", "1"} << QString();
    QTest::newRow("whole journal") << QStringList{"pdf", "journal", "Cantiere", "all"} << QString();
    QTest::newRow("title page") << QStringList{"pdf", "title"} << QString();
    QTest::newRow("list") << QStringList{"pdf", "list", "Riepilogo"} << QStringLiteral("uno\ndue\n");
}

// Every written PDF declares PDF/A-1b, names Cantilog as author and carries the same creation
// date in its info and in its XMP metadata, as a conservation system checks.
void TestJournalDocuments::pdfsAreArchival()
{
    QFETCH(QStringList, command);
    QFETCH(QString, input);
    TestFolder folder;
    // Two pages so the journal commands have something to print.
    appendPages(folder.file(QStringLiteral("Cantiere.cnt")), QList<Record>(2, fullPage()));
    const QString out = folder.file(QStringLiteral("out.pdf"));
    const CliRunner::Run r =
        CliRunner::inProcess(QStringList{"--folder", folder.path()} + command + QStringList{out}, input);
    QCOMPARE(r.status, 0);
    const QByteArray pdf = Fixtures::readFile(out);
    // PDF/A-1b is declared through the XMP pdfaid part and conformance.
    QVERIFY(pdf.contains("pdfaid:part=\"1\""));
    QVERIFY(pdf.contains("pdfaid:conformance=\"B\""));
    QVERIFY(pdf.contains("<dc:creator><rdf:Seq><rdf:li>Cantilog</rdf:li></rdf:Seq></dc:creator>"));
    QVERIFY(pdf.contains("xmp:CreatorTool=\"Cantilog\""));
    // The info dictionary's date begins with 14 digits: year, month, day, hour, minute and second.
    const QRegularExpression info(QStringLiteral("/CreationDate \\(D:(\\d{14})"));
    const QRegularExpression xmp(
        QStringLiteral("xmp:CreateDate=\"(\\d{4})-(\\d\\d)-(\\d\\d)T(\\d\\d):(\\d\\d):(\\d\\d)"));
    // fromLatin1 maps each byte to one character, so binary content does not stop the search.
    const QString text = QString::fromLatin1(pdf);
    const QRegularExpressionMatch infoDate = info.match(text), xmpDate = xmp.match(text);
    QVERIFY(infoDate.hasMatch());
    QVERIFY(xmpDate.hasMatch());
    QString xmpDigits;
    // The six XMP parts, joined in order, must give the same 14 digits as the info date.
    for (int i = 1; i <= 6; ++i)
        xmpDigits += xmpDate.captured(i);
    QCOMPARE(xmpDigits, infoDate.captured(1));
    const QRegularExpression title(
        QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">([^<]+)</rdf:li>"));
    // The XMP also carries a non-empty default-language title.
    QVERIFY(title.match(text).hasMatch());
}

QTEST_MAIN(TestJournalDocuments)
#include "test_journal_documents.moc"

// The seal register of a journal: its chain, sealing on PDF output, recorded changes, the check
// of the whole journal and the two cli commands over it.
#include "archive/ArchiveFile.h"
#include "archive/RecordLayout.h"
#include "journal/JournalPrint.h"
#include "journal/Journals.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "TestFolder.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Builds the seven named fields of one journal page; only the date and the note vary, so every
// page carries journal number "7" and records differ through those two fields alone.
Fixtures::Fields page(const QString &date, const QString &note)
{
    return {{"Numero", "7"},       {"Data", date},         {"Committente", "Comune"}, {"Impresa", "Edil"},
            {"Oggetto", "Scuola"}, {"Direttore", "Rossi"}, {"Annotazioni", note}};
}

// Lowercase hex SHA-256, 64 characters, the form the register and the PDF metadata are compared
// against.
QByteArray sha(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// The record at `position` of the archive, as its bytes stand on disk.
QByteArray storedRecord(const QString &archive, qint64 position)
{
    // Records are read as fixed-size slots from byte 0: with a record size of S, position 3 is the
    // S bytes starting at 2*S.
    const int size = Layouts::journal().recordSize();
    return Fixtures::readFile(archive).mid((position - 1) * size, size);
}

// Overwrites one record behind the program's back, as another program would.
void writeBehind(const QString &archive, qint64 position, const QString &note)
{
    // Writes with ArchiveFile and Fixtures::rewrite only, never through Seals, so the register
    // records nothing; the date stays 02/03/2026 and only the note changes.
    ArchiveFile file(archive, Layouts::journal().recordSize());
    // A failing QVERIFY returns from this helper only; the calling test goes on with the failure
    // recorded.
    QVERIFY(file.open());
    QVERIFY(Fixtures::rewrite(file, position, Fixtures::record(Layouts::journal(), page("02/03/2026", note))));
}

// Saves `note` over `position` the way the page editor does once the question was answered Yes.
void saveThroughTheRegister(const QString &archive, qint64 position, const QString &note)
{
    // Steps run in the editor's order: the old bytes are checked before the rewrite, so the check
    // keeps the hash that was sealed.
    const QByteArray stored = storedRecord(archive, position);
    const Seals::SaveCheck check = Seals::beforeSave(archive, position, stored);
    const QByteArray bytes = Fixtures::record(Layouts::journal(), page("02/03/2026", note));
    ArchiveFile file(archive, Layouts::journal().recordSize());
    QVERIFY(file.open());
    QVERIFY(Fixtures::rewrite(file, position, bytes));
    // The archive is closed before afterSave, so no handle on it stays open while the register is
    // updated.
    file.close();
    // In these tests afterSave appends a "modifica" entry only when the check says the save is
    // recorded and the new bytes differ from the ones checked.
    QVERIFY(Seals::afterSave(archive, position, check, bytes));
}

QList<QByteArray> registerLines(const QString &archive)
{
    // Splitting a file that ends in a newline leaves an empty last piece; removeAll drops it and
    // any blank line, so the count equals the number of entries.
    QList<QByteArray> lines = Fixtures::readFile(SealRegister::pathFor(archive)).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

void writeLines(const QString &archive, const QList<QByteArray> &lines)
{
    // Truncates and rewrites the whole register, every line followed by '\n', in the layout
    // registerLines reads back.
    QFile f(SealRegister::pathFor(archive));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join('\n') + '\n');
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // -layout keeps the page's column layout and "-" sends the text to stdout.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A timeout after 30 seconds or a non-zero exit gives an empty string, so the caller's
    // contains checks fail and print the empty text.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Slots are grouped by concern: the register chain, sealing on print, saves over sealed pages,
// verify and the seals command, then removal; every test makes a fresh TestFolder and archive.
class TestSeals : public QObject {
    Q_OBJECT

private slots:
    void registerSitsBesideTheArchiveOutsideTheChooserMask();
    void appendedEntriesFormAWholeChain();
    void anEditedRemovedOrReorderedLineBreaksTheChainThere_data();
    void anEditedRemovedOrReorderedLineBreaksTheChainThere();

    void printingTwiceSealsOnce();
    void theWholeJournalSealsEachPageOnce();
    void thePdfShowsTheFingerprintOfTheStoredRecord();
    void thePdfMetadataHoldsTheWholeHash();
    void aChangedPageSaysSoOnItsNextPrint();
    void aRegisterThatCannotBeWrittenLeavesThePageUnsealed();

    void saveOfASealedPageAsksNamingTheSealDate();
    void saveOfAnUnsealedPageIsNotRecorded();
    void updateOfASealedPageNeedsYes_data();
    void updateOfASealedPageNeedsYes();

    void verifyTellsIntactChangedAndAlteredPages_data();
    void verifyTellsIntactChangedAndAlteredPages();
    void printingAnAlteredPageDoesNotMakeItWholeAgain();
    void verifyNamesWhereTheRegisterBreaks();
    void sealsPrintsOneJsonObjectPerEntry();

    void removingAJournalRemovesItsRegister();
};

void TestSeals::registerSitsBesideTheArchiveOutsideTheChooserMask()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Scuola.cnt"));
    // pathFor swaps the archive's extension for "sigilli" in the same folder: Scuola.cnt gives
    // Scuola.sigilli.
    QCOMPARE(SealRegister::pathFor(archive), folder.file(QStringLiteral("Scuola.sigilli")));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    QVERIFY(QFile::exists(folder.file(QStringLiteral("Scuola.sigilli"))));
    // The register beside the archive is not counted as a journal; list still returns Scuola.cnt
    // alone.
    QCOMPARE(Journals::list(), QStringList{QStringLiteral("Scuola.cnt")});
}

void TestSeals::appendedEntriesFormAWholeChain()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, folder.file(QStringLiteral("all.pdf"))),
             JournalPrint::Result::Done);
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
    // brokenAt 0 is a whole chain; otherwise it holds the 1-based number of the first entry that
    // fails.
    QCOMPARE(c.brokenAt, 0);
    QCOMPARE(c.entries.size(), 2);
    const SealEntry &second = c.entries.at(1);
    QCOMPARE(second.number, 2);
    QCOMPARE(second.event, QStringLiteral("sigillo"));
    QCOMPARE(second.position, 2);
    QCOMPARE(second.date, QStringLiteral("02/03/2026"));
    // page sets Numero to "7", which the entry keeps as journalNumber.
    QCOMPARE(second.journalNumber, QStringLiteral("7"));
    // The record hash is taken over the bytes on disk, as storedRecord reads them.
    QCOMPARE(second.recordSha256, sha(storedRecord(archive, 2)));
    QCOMPARE(second.previousLine, sha(registerLines(archive).at(0)));
    QCOMPARE(c.entries.at(0).previousLine, QByteArray(64, '0'));
    QVERIFY(QDateTime::fromString(second.time, Qt::ISODate).isValid());
    // The time ends in Z or an offset such as +01:00, so it names one moment wherever it is read.
    QVERIFY(second.time.contains(QRegularExpression(QStringLiteral("(Z|[+-]\\d\\d:\\d\\d)$"))));
    QVERIFY(!second.computer.isEmpty());
    // Every line is UTF-8 text of twelve tab-separated fields.
    for (const QByteArray &line : registerLines(archive))
        QCOMPARE(line.count('\t'), 11);
}

void TestSeals::anEditedRemovedOrReorderedLineBreaksTheChainThere_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<qint64>("brokenAt");
    QTest::newRow("a field of entry 2 edited") << "edit" << qint64(2);
    QTest::newRow("entry 2 edited with its own hash made again") << "rehash" << qint64(2);
    QTest::newRow("entry 2 removed") << "remove" << qint64(2);
    QTest::newRow("entries 2 and 3 swapped") << "swap" << qint64(2);
    QTest::newRow("the last entry cut short") << "cut" << qint64(4);
    QTest::newRow("the last entry edited") << "editLast" << qint64(4);
}

void TestSeals::anEditedRemovedOrReorderedLineBreaksTheChainThere()
{
    QFETCH(QString, change);
    QFETCH(qint64, brokenAt);
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QList<Fixtures::Fields> pages;
    for (int i = 1; i <= 4; ++i)
        pages << page(QStringLiteral("0%1/03/2026").arg(i), QString::number(i));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), pages));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, folder.file(QStringLiteral("all.pdf"))),
             JournalPrint::Result::Done);
    QList<QByteArray> lines = registerLines(archive);
    QCOMPARE(lines.size(), 4);
    // The register must be whole before the change, so the expected break comes from the change
    // alone.
    QCOMPARE(SealRegister::read(SealRegister::pathFor(archive)).brokenAt, 0);
    if (change == QLatin1String("edit")) {
        lines[1].replace("02/03/2026", "12/03/2026");
    } else if (change == QLatin1String("rehash")) {
        SealEntry e;
        QVERIFY(SealRegister::parse(lines[1], &e));
        e.date = QStringLiteral("12/03/2026");
        QList<QByteArray> f = e.line().split('\t');
        f.removeLast();
        lines[1] = f.join('\t') + '\t' + sha(f.join('\t'));
    } else if (change == QLatin1String("remove")) {
        lines.removeAt(1);
    } else if (change == QLatin1String("swap")) {
        lines.swapItemsAt(1, 2);
    } else if (change == QLatin1String("cut")) {
        // The last line has no successor to contradict it, yet a cut or an edit there must still
        // give 4, so each entry is also checked on its own.
        lines[3].chop(10);
    } else {
        lines[3].replace("04/03/2026", "14/03/2026");
    }
    writeLines(archive, lines);
    QCOMPARE(SealRegister::read(SealRegister::pathFor(archive)).brokenAt, brokenAt);
}

void TestSeals::printingTwiceSealsOnce()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 2, pdf), JournalPrint::Result::Done);
    QCOMPARE(JournalPrint::writePagePdf(archive, 2, pdf), JournalPrint::Result::Done);
    // An unchanged page printed again finds its hash already sealed and adds no line.
    QCOMPARE(registerLines(archive).size(), 1);
    // The cli prints through the same sealing.
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "pdf", "journal", "J", "2", pdf});
    QCOMPARE(r.status, 0);
    // The cli pdf command goes through the same sealing, so the count stays 1.
    QCOMPARE(registerLines(archive).size(), 1);
}

void TestSeals::theWholeJournalSealsEachPageOnce()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    // Page 1 was sealed before, so the first whole print adds only page 2 and the second adds
    // nothing.
    QCOMPARE(JournalPrint::writeJournalPdf(archive, folder.file(QStringLiteral("a.pdf"))), JournalPrint::Result::Done);
    QCOMPARE(JournalPrint::writeJournalPdf(archive, folder.file(QStringLiteral("a.pdf"))), JournalPrint::Result::Done);
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
    QCOMPARE(c.entries.size(), 2);
    QCOMPARE(c.entries.at(0).position, 1);
    QCOMPARE(c.entries.at(1).position, 2);
}

void TestSeals::thePdfShowsTheFingerprintOfTheStoredRecord()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(),
                                   {page("01/03/2026", "a"), page("02/03/2026", "b"), page("03/03/2026", "c")}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    // Both prints write p.pdf, so the text is page 3's; its seal is the register's entry 2, as
    // page 1 took entry 1.
    QCOMPARE(JournalPrint::writePagePdf(archive, 3, pdf), JournalPrint::Result::Done);
    const QString text = pdfText(pdf);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Impronta ([0-9A-F]{4}) ([0-9A-F]{4}) ([0-9A-F]{4}) ([0-9A-F]{4})"))
            .match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text));
    const QString printed = m.captured(1) + m.captured(2) + m.captured(3) + m.captured(4);
    // The hash's first 16 hex digits in capitals, in four groups: a hash starting 0a1b2c3d4e5f6789
    // prints as "Impronta 0A1B 2C3D 4E5F 6789".
    QCOMPARE(printed, QString::fromLatin1(sha(storedRecord(archive, 3)).left(16)).toUpper());
    QVERIFY2(text.contains(QStringLiteral("voce n. 2")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("modificata")));
}

void TestSeals::thePdfMetadataHoldsTheWholeHash()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    const QString pdf = folder.file(QStringLiteral("all.pdf"));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, pdf), JournalPrint::Result::Done);
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    QVERIFY(p.waitForFinished(30000));
    const QString meta = QString::fromUtf8(p.readAllStandardOutput());
    for (qint64 position : {1, 2})
        QVERIFY2(meta.contains(QString::fromLatin1(sha(storedRecord(archive, position)))), qPrintable(meta));
    QVERIFY(meta.contains(QStringLiteral("pdfaid:part=\"1\"")));
}

void TestSeals::aChangedPageSaysSoOnItsNextPrint()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    // Seal as entry 1, recorded Save as entry 2, then the reprint below seals the new record as
    // entry 3.
    saveThroughTheRegister(archive, 1, QStringLiteral("corretta"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, pdf), JournalPrint::Result::Done);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Pagina modificata dopo la stampa del ") +
                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("voce n. 3")));
    QVERIFY(text.contains(QString::fromLatin1(sha(storedRecord(archive, 1)).left(4)).toUpper()));
}

void TestSeals::aRegisterThatCannotBeWrittenLeavesThePageUnsealed()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    // Appending to a folder fails regardless of permissions, so the register cannot be written
    // even when tests run with full rights.
    QVERIFY(QDir().mkdir(SealRegister::pathFor(archive))); // even root cannot append to a folder
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "pdf", "journal", "J", "1", pdf});
    // The PDF is still made and the cli exits 0; only stderr reports the pages not sealed.
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.contains(QStringLiteral("non sono state sigillate")), qPrintable(r.err));
    QVERIFY(QFileInfo(SealRegister::pathFor(archive)).isDir());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(Seals::fingerprint(sha(storedRecord(archive, 1)))), qPrintable(text));
    // The page shows its fingerprint, as Seals::fingerprint gives it from the hash, and says it is
    // unsealed because the register was not writable.
    QVERIFY2(text.contains(QStringLiteral("non sigillata: registro dei sigilli non scrivibile")), qPrintable(text));
}

void TestSeals::saveOfASealedPageAsksNamingTheSealDate()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    const QByteArray stored = storedRecord(archive, 1);
    // The check is taken on the bytes as they stand; sealed and recorded both hold for a page
    // sealed and unchanged since.
    const Seals::SaveCheck check = Seals::beforeSave(archive, 1, stored);
    QVERIFY(check.sealed);
    QVERIFY(check.recorded);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(check.sealDate, today);
    // saveQuestion names the seal date in dd/MM/yyyy.
    QVERIFY(Seals::saveQuestion(check).contains(QStringLiteral("sigillata il ") + today));
    // Saved unchanged: nothing to record.
    QVERIFY(Seals::afterSave(archive, 1, check, stored));
    QCOMPARE(registerLines(archive).size(), 1);
    saveThroughTheRegister(archive, 1, QStringLiteral("b"));
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
    QCOMPARE(c.entries.size(), 2);
    QCOMPARE(c.entries.at(1).event, QStringLiteral("modifica"));
    // old is the hash that was sealed, new the hash of the rewritten record.
    QCOMPARE(c.entries.at(1).oldSha256, sha(stored));
    QCOMPARE(c.entries.at(1).recordSha256, sha(storedRecord(archive, 1)));
    // The changed record was not printed: the next Save does not ask, but is recorded.
    QVERIFY(!Seals::beforeSave(archive, 1, storedRecord(archive, 1)).sealed);
    saveThroughTheRegister(archive, 1, QStringLiteral("c"));
    QCOMPARE(registerLines(archive).size(), 3);
    QCOMPARE(SealRegister::read(SealRegister::pathFor(archive)).brokenAt, 0);
}

void TestSeals::saveOfAnUnsealedPageIsNotRecorded()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    const Seals::SaveCheck check = Seals::beforeSave(archive, 2, storedRecord(archive, 2));
    // Never printed: neither sealed nor recorded, and the save leaves the single seal line.
    QVERIFY(!check.sealed);
    QVERIFY(!check.recorded);
    saveThroughTheRegister(archive, 2, QStringLiteral("x"));
    QCOMPARE(registerLines(archive).size(), 1);
}

void TestSeals::updateOfASealedPageNeedsYes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("entries");
    QTest::newRow("sealed, without --yes") << QStringList() << qint64(1) << 1 << 1;
    // Rows give the options, the page, the exit status and the register line count expected after
    // the update.
    QTest::newRow("sealed, with --yes") << QStringList{"--yes"} << qint64(1) << 0 << 2;
    QTest::newRow("never printed") << QStringList() << qint64(2) << 0 << 1;
}

void TestSeals::updateOfASealedPageNeedsYes()
{
    QFETCH(QStringList, options);
    QFETCH(qint64, position);
    QFETCH(int, status);
    QFETCH(int, entries);
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    const QByteArray before = Fixtures::readFile(archive);
    const QStringList args =
        QStringList{"--folder", folder.path(), "update", "journal", "J", QString::number(position)};
    // The JSON is the command's input: the fields to set on the page.
    const CliRunner::Run r = CliRunner::inProcess(args + options, QStringLiteral("{\"Meteo\": \"neve\"}"));
    QCOMPARE(r.status, status);
    QCOMPARE(registerLines(archive).size(), entries);
    // A refused update exits 1 naming the seal date on stderr, prints nothing to stdout and leaves
    // the archive byte for byte as before.
    if (status == 1) {
        QVERIFY2(r.err.contains(QStringLiteral("sigillata il ")), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QCOMPARE(Fixtures::readFile(archive), before);
        return;
    }
    QCOMPARE(r.out, QString::number(position) + QLatin1Char('\n'));
    QVERIFY(Fixtures::readFile(archive) != before);
    const Seals::Verification v = Seals::verify(archive);
    QCOMPARE(v.pages.size(), 1);
    // verify lists page 1 only, the sealed one: Changed once the confirmed update is recorded,
    // Intact when page 2 was updated instead.
    QCOMPARE(v.pages.at(0).state, position == 1 ? Seals::PageState::Changed : Seals::PageState::Intact);
}

void TestSeals::verifyTellsIntactChangedAndAlteredPages_data()
{
    // Steps on page 2: "print" seals it, "save" goes through the register, anything else writes
    // behind it.
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("status");
    QTest::newRow("printed") << "print"
                             << "intatta" << 0;
    QTest::newRow("printed, changed by Save") << "print save"
                                              << "modificata" << 0;
    // A changed page printed again stays "modificata", not "intatta".
    QTest::newRow("printed, changed, printed again") << "print save print"
                                                     << "modificata" << 0;
    QTest::newRow("printed, written by another program") << "print behind"
                                                         << "alterata" << 1;
    QTest::newRow("changed by Save, then written by another program") << "print save behind"
                                                                      << "alterata" << 1;
    // A write behind the register is not undone by a later Save; the page stays "alterata".
    QTest::newRow("written by another program, then saved") << "print behind save"
                                                            << "alterata" << 1;
}

void TestSeals::verifyTellsIntactChangedAndAlteredPages()
{
    QFETCH(QString, history);
    QFETCH(QString, state);
    QFETCH(int, status);
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(),
                                   {page("01/03/2026", "a"), page("02/03/2026", "b"), page("03/03/2026", "c")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("1.pdf"))), JournalPrint::Result::Done);
    int step = 0;
    for (const QString &what : history.split(QLatin1Char(' '))) {
        // Each step's note is numbered, so successive writes give different records; writeBehind
        // keeps the date 02/03/2026, which verify reports below.
        const QString note = QStringLiteral("passo %1").arg(++step);
        if (what == QLatin1String("print"))
            QCOMPARE(JournalPrint::writePagePdf(archive, 2, folder.file(QStringLiteral("2.pdf"))),
                     JournalPrint::Result::Done);
        else if (what == QLatin1String("save"))
            saveThroughTheRegister(archive, 2, note);
        else
            writeBehind(archive, 2, note);
    }
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "verify", "J"});
    // Page 1, printed once and untouched, reads "intatta" in every row; the last line speaks of
    // the register, not of the pages.
    QCOMPARE(r.out, QStringLiteral("1\tintatta\n2\t%1\nregistro integro\n").arg(state));
    // Among these rows, exit 1 goes with "alterata" and a recorded change exits 0.
    QCOMPARE(r.status, status);
    const Seals::Verification v = Seals::verify(archive);
    // Three pages, two sealed: page 3 was never printed and is absent.
    QCOMPARE(v.pages.size(), 2);
    QCOMPARE(v.pages.at(1).date, QStringLiteral("02/03/2026"));
    QCOMPARE(Seals::passed(v), status == 0);
}

void TestSeals::printingAnAlteredPageDoesNotMakeItWholeAgain()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    writeBehind(archive, 1, QStringLiteral("riscritta"));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    // The reprint appends a seal line for the altered record, but verify still says Altered.
    QCOMPARE(registerLines(archive).size(), 2);
    QCOMPARE(Seals::verify(archive).pages.at(0).state, Seals::PageState::Altered);
}

void TestSeals::verifyNamesWhereTheRegisterBreaks()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, folder.file(QStringLiteral("a.pdf"))), JournalPrint::Result::Done);
    CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "verify", "J"});
    QCOMPARE(r.out, QStringLiteral("1\tintatta\n2\tintatta\nregistro integro\n"));
    QCOMPARE(r.status, 0);
    QList<QByteArray> lines = registerLines(archive);
    // Editing entry 1 breaks the register at entry 1 while both pages read "intatta", and the exit
    // status turns 1 from the register alone.
    lines[0].replace("01/03/2026", "11/03/2026");
    writeLines(archive, lines);
    r = CliRunner::inProcess({"--folder", folder.path(), "verify", "J"});
    QCOMPARE(r.out, QStringLiteral("1\tintatta\n2\tintatta\nregistro interrotto dalla voce 1\n"));
    QCOMPARE(r.status, 1);
    // A journal never printed has a whole, empty register; a missing journal is an access failure.
    QVERIFY(
        Fixtures::writeArchive(folder.file(QStringLiteral("K.cnt")), Layouts::journal(), {page("01/03/2026", "a")}));
    r = CliRunner::inProcess({"--folder", folder.path(), "verify", "K"});
    // K was never printed: no page lines, just the whole register.
    QCOMPARE(r.out, QStringLiteral("registro integro\n"));
    QCOMPARE(r.status, 0);
    // Exit 3 for an unknown journal, 2 when no journal name is given.
    QCOMPARE(CliRunner::inProcess({"--folder", folder.path(), "verify", "Nessuno"}).status, 3);
    QCOMPARE(CliRunner::inProcess({"--folder", folder.path(), "verify"}).status, 2);
}

void TestSeals::sealsPrintsOneJsonObjectPerEntry()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    saveThroughTheRegister(archive, 1, QStringLiteral("b"));
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "seals", "J"});
    QCOMPARE(r.status, 0);
    // One JSON object per line, one line per register entry.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines.at(0).toUtf8()).object();
    const QJsonObject second = QJsonDocument::fromJson(lines.at(1).toUtf8()).object();
    QCOMPARE(first.value(QStringLiteral("entry")).toInt(), 1);
    QCOMPARE(first.value(QStringLiteral("event")).toString(), QStringLiteral("sigillo"));
    QCOMPARE(first.value(QStringLiteral("position")).toInt(), 1);
    QCOMPARE(first.value(QStringLiteral("date")).toString(), QStringLiteral("01/03/2026"));
    // A seal has no old hash, so old_record_sha256 is null.
    QVERIFY(first.value(QStringLiteral("old_record_sha256")).isNull());
    QCOMPARE(second.value(QStringLiteral("event")).toString(), QStringLiteral("modifica"));
    // The "modifica" entry's old hash is the one the seal stored, and its new hash that of the
    // record now on disk.
    QCOMPARE(second.value(QStringLiteral("old_record_sha256")).toString(),
             first.value(QStringLiteral("record_sha256")).toString());
    QCOMPARE(second.value(QStringLiteral("record_sha256")).toString(),
             QString::fromLatin1(sha(storedRecord(archive, 1))));
    for (const char *key : {"time", "number", "computer", "user", "previous_line_sha256"})
        QVERIFY2(second.contains(QLatin1String(key)), key);
}

void TestSeals::removingAJournalRemovesItsRegister()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    QVERIFY(QFile::exists(SealRegister::pathFor(archive)));
    // Removing by file name must take the register with the archive.
    QCOMPARE(Journals::remove(QStringLiteral("J.cnt")).outcome, Journals::Outcome::Done);
    QVERIFY(!QFile::exists(archive));
    QVERIFY(!QFile::exists(SealRegister::pathFor(archive)));
}

// QTEST_MAIN gives the main that runs each private slot; the class lives in this .cpp, hence the
// .moc include below.
QTEST_MAIN(TestSeals)
#include "test_seals.moc"

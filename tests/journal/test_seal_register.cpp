// The seal register of a journal: where it sits, its chain and where a broken one breaks, the
// check of the whole journal, the cli commands over it, and its removal with the journal.
#include "archive/RecordLayout.h"
#include "journal/JournalPrint.h"
#include "journal/Journals.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"

#include "CliRunner.h"
#include "Fixtures.h"
#include "SealFixtures.h"
#include "TestFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using namespace SealFixtures;

// Every slot builds its own TestFolder and archive, drives sealing through JournalPrint, the cli
// runner or the fixtures, and then reads the register back to check it.
class TestSealRegister : public QObject {
    Q_OBJECT

private slots:
    void registerSitsBesideTheArchiveOutsideTheChooserMask();
    void appendedEntriesFormAWholeChain();
    // Each row names one change made to a register of four sealed entries, and gives the entry
    // number SealRegister::read is expected to report in brokenAt.
    void anEditedRemovedOrReorderedLineBreaksTheChainThere_data();
    void anEditedRemovedOrReorderedLineBreaksTheChainThere();
    void verifyTellsIntactChangedAndAlteredPages_data();
    void verifyTellsIntactChangedAndAlteredPages();
    void printingAnAlteredPageDoesNotMakeItWholeAgain();
    void verifyNamesWhereTheRegisterBreaks();
    void sealsPrintsOneJsonObjectPerEntry();
    void removingAJournalRemovesItsRegister();
};

void TestSealRegister::registerSitsBesideTheArchiveOutsideTheChooserMask()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("Scuola.cnt"));
    // The register takes the archive's base name with the extension "sigilli" in the same folder,
    // so Scuola.cnt gives Scuola.sigilli.
    QCOMPARE(SealRegister::pathFor(archive), folder.file(QStringLiteral("Scuola.sigilli")));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    // The register file need not exist beforehand; printing one page is enough to create it.
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    QVERIFY(QFile::exists(folder.file(QStringLiteral("Scuola.sigilli"))));
    // Journals::list still returns only the archive, so the register file beside it is not taken
    // for a journal.
    QCOMPARE(Journals::list(), QStringList{QStringLiteral("Scuola.cnt")});
}

void TestSealRegister::appendedEntriesFormAWholeChain()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, folder.file(QStringLiteral("all.pdf"))),
             JournalPrint::Result::Done);
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
    // A brokenAt of 0 means the chain checked whole; a broken register reports the 1-based number
    // of the first entry that fails.
    QCOMPARE(c.brokenAt, 0);
    QCOMPARE(c.entries.size(), 2);
    const SealEntry &second = c.entries.at(1);
    QCOMPARE(second.number, 2);
    QCOMPARE(second.event, QStringLiteral("sigillo"));
    QCOMPARE(second.position, 2);
    QCOMPARE(second.date, QStringLiteral("02/03/2026"));
    // Entry fields mirror the sealed record: its position, its date and its journal number, plus
    // the SHA-256 of the record's bytes as they stand on disk.
    QCOMPARE(second.journalNumber, QStringLiteral("7"));
    QCOMPARE(second.recordSha256, sha(storedRecord(archive, 2)));
    // Chain rule: each entry holds the SHA-256 of the full text of the line before it, and the
    // first entry, with nothing before it, holds 64 '0' characters in that place.
    QCOMPARE(second.previousLine, sha(registerLines(archive).at(0)));
    QCOMPARE(c.entries.at(0).previousLine, QByteArray(64, '0'));
    // The time must parse as an ISO date-time and end in Z or an explicit offset such as +01:00,
    // so the moment it names is fixed.
    QVERIFY(QDateTime::fromString(second.time, Qt::ISODate).isValid());
    QVERIFY(second.time.contains(QRegularExpression(QStringLiteral("(Z|[+-]\\d\\d:\\d\\d)$"))));
    QVERIFY(!second.computer.isEmpty());
    // Every line is UTF-8 text of twelve tab-separated fields.
    for (const QByteArray &line : registerLines(archive))
        QCOMPARE(line.count('\t'), 11);
}

void TestSealRegister::anEditedRemovedOrReorderedLineBreaksTheChainThere_data()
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

void TestSealRegister::anEditedRemovedOrReorderedLineBreaksTheChainThere()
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
    // The untouched register must read whole first, so any break found afterwards comes from the
    // change alone.
    QCOMPARE(SealRegister::read(SealRegister::pathFor(archive)).brokenAt, 0);
    if (change == QLatin1String("edit")) {
        lines[1].replace("02/03/2026", "12/03/2026");
    } else if (change == QLatin1String("rehash")) {
        // Rebuilds entry 2 with a new date and replaces its last field with the SHA-256 of the
        // other eleven fields joined by tabs; brokenAt is still expected to be 2, so recomputing
        // that field alone must not make an edited line pass.
        SealEntry e;
        QVERIFY(SealRegister::parse(lines[1], &e));
        e.date = QStringLiteral("12/03/2026");
        QList<QByteArray> f = e.line().split('\t');
        f.removeLast();
        lines[1] = f.join('\t') + '\t' + sha(f.join('\t'));
    } else if (change == QLatin1String("remove")) {
        lines.removeAt(1);
    } else if (change == QLatin1String("swap")) {
        // The swap puts entry 3 in second place, where its previous-line hash no longer matches
        // entry 1, so the break is again at 2.
        lines.swapItemsAt(1, 2);
    } else if (change == QLatin1String("cut")) {
        // Cutting 10 bytes off the last line, or editing it, leaves no later line whose hash could
        // disagree, yet brokenAt must still be 4, so the last entry is checked on its own content.
        lines[3].chop(10);
    } else {
        lines[3].replace("04/03/2026", "14/03/2026");
    }
    // Rewrites the whole register file from the changed list, one line per entry with a trailing
    // newline.
    writeLines(archive, lines);
    QCOMPARE(SealRegister::read(SealRegister::pathFor(archive)).brokenAt, brokenAt);
}

void TestSealRegister::verifyTellsIntactChangedAndAlteredPages_data()
{
    // history is a space-separated list of steps applied to page 2 after page 1 is printed:
    // "print" seals it, "save" goes through the register, "behind" writes the record without it;
    // state and status are what verify must report.
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("status");
    QTest::newRow("printed") << "print"
                             << "intatta" << 0;
    QTest::newRow("printed, changed by Save") << "print save"
                                              << "modificata" << 0;
    QTest::newRow("printed, changed, printed again") << "print save print"
                                                     << "modificata" << 0;
    // Printing a changed page again does not bring it back to "intatta"; it stays "modificata".
    QTest::newRow("printed, written by another program") << "print behind"
                                                         << "alterata" << 1;
    QTest::newRow("changed by Save, then written by another program") << "print save behind"
                                                                      << "alterata" << 1;
    // Once a write outside the register has happened, a later Save through the register does not
    // clear the "alterata" state.
    QTest::newRow("written by another program, then saved") << "print behind save"
                                                            << "alterata" << 1;
}

void TestSealRegister::verifyTellsIntactChangedAndAlteredPages()
{
    QFETCH(QString, history);
    QFETCH(QString, state);
    QFETCH(int, status);
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(),
                                   {page("01/03/2026", "a"), page("02/03/2026", "b"), page("03/03/2026", "c")}));
    // Page 1 is printed and left alone in every row, so its line is always "1\tintatta" and serves
    // as a control.
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("1.pdf"))), JournalPrint::Result::Done);
    int step = 0;
    for (const QString &what : history.split(QLatin1Char(' '))) {
        // Each step writes a note with its own number, e.g. "passo 2", so two writes in one
        // history put different bytes into the record.
        const QString note = QStringLiteral("passo %1").arg(++step);
        if (what == QLatin1String("print"))
            QCOMPARE(JournalPrint::writePagePdf(archive, 2, folder.file(QStringLiteral("2.pdf"))),
                     JournalPrint::Result::Done);
        else if (what == QLatin1String("save"))
            saveThroughTheRegister(archive, 2, note);
        else
            writeBehind(archive, 2, note);
    }
    // verify prints one "position\tstate" line per sealed page and then the state of the register;
    // in these rows status 1 goes with an "alterata" page and 0 with a page intact or changed
    // through the register.
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "verify", "J"});
    QCOMPARE(r.out, QStringLiteral("1\tintatta\n2\t%1\nregistro integro\n").arg(state));
    QCOMPARE(r.status, status);
    const Seals::Verification v = Seals::verify(archive);
    // Page 3 was never printed, so only the two sealed pages appear, though the archive holds
    // three.
    QCOMPARE(v.pages.size(), 2);
    QCOMPARE(v.pages.at(1).date, QStringLiteral("02/03/2026"));
    // Seals::passed must agree with the cli exit status for the same journal.
    QCOMPARE(Seals::passed(v), status == 0);
}

void TestSealRegister::printingAnAlteredPageDoesNotMakeItWholeAgain()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    writeBehind(archive, 1, QStringLiteral("riscritta"));
    // The reprint appends a second line for the page, yet verify still reports Altered: a new seal
    // does not cover the write made outside the register.
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    QCOMPARE(registerLines(archive).size(), 2);
    QCOMPARE(Seals::verify(archive).pages.at(0).state, Seals::PageState::Altered);
}

void TestSealRegister::verifyNamesWhereTheRegisterBreaks()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a"), page("02/03/2026", "b")}));
    QCOMPARE(JournalPrint::writeJournalPdf(archive, folder.file(QStringLiteral("a.pdf"))), JournalPrint::Result::Done);
    CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "verify", "J"});
    QCOMPARE(r.out, QStringLiteral("1\tintatta\n2\tintatta\nregistro integro\n"));
    QCOMPARE(r.status, 0);
    QList<QByteArray> lines = registerLines(archive);
    // Editing entry 1 is caught at entry 1 itself while both pages still read "intatta": page
    // states and register state are reported apart, and the register alone turns the status to 1.
    lines[0].replace("01/03/2026", "11/03/2026");
    writeLines(archive, lines);
    r = CliRunner::inProcess({"--folder", folder.path(), "verify", "J"});
    QCOMPARE(r.out, QStringLiteral("1\tintatta\n2\tintatta\nregistro interrotto dalla voce 1\n"));
    QCOMPARE(r.status, 1);
    // A journal never printed has a whole, empty register; a missing journal is an access failure.
    QVERIFY(
        Fixtures::writeArchive(folder.file(QStringLiteral("K.cnt")), Layouts::journal(), {page("01/03/2026", "a")}));
    r = CliRunner::inProcess({"--folder", folder.path(), "verify", "K"});
    QCOMPARE(r.out, QStringLiteral("registro integro\n"));
    QCOMPARE(r.status, 0);
    // Exit status 3 for a journal name that doesn't exist, 2 when verify is given no journal at
    // all.
    QCOMPARE(CliRunner::inProcess({"--folder", folder.path(), "verify", "Nessuno"}).status, 3);
    QCOMPARE(CliRunner::inProcess({"--folder", folder.path(), "verify"}).status, 2);
}

void TestSealRegister::sealsPrintsOneJsonObjectPerEntry()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    saveThroughTheRegister(archive, 1, QStringLiteral("b"));
    // The seals command writes one JSON object per register entry, one per line, in register
    // order.
    const CliRunner::Run r = CliRunner::inProcess({"--folder", folder.path(), "seals", "J"});
    QCOMPARE(r.status, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines.at(0).toUtf8()).object();
    const QJsonObject second = QJsonDocument::fromJson(lines.at(1).toUtf8()).object();
    QCOMPARE(first.value(QStringLiteral("entry")).toInt(), 1);
    QCOMPARE(first.value(QStringLiteral("event")).toString(), QStringLiteral("sigillo"));
    QCOMPARE(first.value(QStringLiteral("position")).toInt(), 1);
    QCOMPARE(first.value(QStringLiteral("date")).toString(), QStringLiteral("01/03/2026"));
    // A seal has no earlier record, so old_record_sha256 is JSON null rather than an empty string.
    QVERIFY(first.value(QStringLiteral("old_record_sha256")).isNull());
    QCOMPARE(second.value(QStringLiteral("event")).toString(), QStringLiteral("modifica"));
    // A "modifica" entry links back: its old hash equals the record hash the seal stored, and its
    // new hash is that of the record now on disk.
    QCOMPARE(second.value(QStringLiteral("old_record_sha256")).toString(),
             first.value(QStringLiteral("record_sha256")).toString());
    QCOMPARE(second.value(QStringLiteral("record_sha256")).toString(),
             QString::fromLatin1(sha(storedRecord(archive, 1))));
    for (const char *key : {"time", "number", "computer", "user", "previous_line_sha256"})
        QVERIFY2(second.contains(QLatin1String(key)), key);
}

void TestSealRegister::removingAJournalRemovesItsRegister()
{
    TestFolder folder;
    const QString archive = folder.file(QStringLiteral("J.cnt"));
    QVERIFY(Fixtures::writeArchive(archive, Layouts::journal(), {page("01/03/2026", "a")}));
    QCOMPARE(JournalPrint::writePagePdf(archive, 1, folder.file(QStringLiteral("p.pdf"))), JournalPrint::Result::Done);
    QVERIFY(QFile::exists(SealRegister::pathFor(archive)));
    // Journals::remove takes the archive's file name, not its path, and must delete the register
    // along with it.
    QCOMPARE(Journals::remove(QStringLiteral("J.cnt")).outcome, Journals::Outcome::Done);
    QVERIFY(!QFile::exists(archive));
    QVERIFY(!QFile::exists(SealRegister::pathFor(archive)));
}

// QTEST_MAIN supplies main and runs every private slot; since the class is declared in this .cpp,
// the generated .moc is included right below.
QTEST_MAIN(TestSealRegister)
#include "test_seal_register.moc"

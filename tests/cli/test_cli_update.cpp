/*
 * Runs the CLI's update and check-archive commands as a child process against archives in a
 * throwaway TestFolder, then checks the raw archive bytes and the JSON that dump prints. Helpers
 * map an archive kind (journal, equipment or workers) to its file name and to the target arguments
 * the commands take; the journal is addressed by the name Ponte. Tests pass JSON on stdin, compare
 * the exit status and stderr, and require bytes outside the changed field or record to stay
 * identical. One test starts two shell loops at once to drive concurrent updates of the same
 * record.
 */
#include "CliRunner.h"
#include "Fixtures.h"
#include "TestFolder.h"

#include "archive/Record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

using CliRunner::Run;

// Every run is rooted in the test's folder with --folder; input goes to the tool's stdin.
Run cli(const TestFolder &folder, const QStringList &args, const QByteArray &input = QByteArray())
{
    return CliRunner::program(QStringList{"--folder", folder.path()} + args, input);
}

QString archiveFile(const QString &archive)
{
    // Any name other than journal or equipment falls through to the workers file.
    return archive == QLatin1String("journal")  ? "Ponte.cnt"
        : archive == QLatin1String("equipment") ? "Attrezzature.pro"
                                                : "Dipendenti.pro";
}

QStringList target(const QString &archive)
{
    // Only the journal needs a name after the kind, as several journals can share one folder.
    return archive == QLatin1String("journal") ? QStringList{"journal", "Ponte"} : QStringList{archive};
}

// The dumped record at `position` (1-based).
QJsonObject dumped(const TestFolder &folder, const QString &archive, int position)
{
    // dump prints a JSON array of every record; the position is 1-based, hence the -1.
    const Run run = cli(folder, QStringList{"dump"} + target(archive));
    return QJsonDocument::fromJson(run.out.toUtf8()).array().at(position - 1).toObject();
}

} // namespace

class TestCliUpdate : public QObject {
    Q_OBJECT
private slots:
    void updateKeepsTheFieldsNotGiven_data();
    void updateKeepsTheFieldsNotGiven();
    void fieldsNotGivenKeepTheirBytes_data();
    void fieldsNotGivenKeepTheirBytes();
    void updateRefusals_data();
    void updateRefusals();
    void concurrentUpdatesOfOneRecordKeepEveryField();
    void checkArchiveFindsProblems_data();
    void checkArchiveFindsProblems();
    void checkArchiveCreatesNothing();
};

// Columns: the kind, the field updated, the text sent, the text dump must return, and a second
// field that must keep its value.
void TestCliUpdate::updateKeepsTheFieldsNotGiven_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kept");
    QTest::newRow("journal, blanks kept") << "journal"
                                          << "Annotazioni"
                                          << "  Disarmo\r\nsolaio "
                                          << "  Disarmo\r\nsolaio "
                                          << "Numero";
    // Rows show the store conversions: equipment trims blanks while the journal keeps them, Ω
    // becomes ? in the workers' code page, a bare LF is stored as CR LF, and amounts are
    // normalised, e.g. "1.250,5" to "1250,50" and the unreadable "mille" to "0,00".
    QTest::newRow("equipment, trimmed") << "equipment"
                                        << "Codice"
                                        << "  GRU-09 "
                                        << "GRU-09"
                                        << "Tipologia";
    QTest::newRow("workers, code page") << "workers"
                                        << "Cognome" << QStringLiteral("Ωmega") << "?mega"
                                        << "Nome";
    QTest::newRow("journal, line breaks as CR LF") << "journal"
                                                   << "Osservazioni"
                                                   << "Getto\nsolaio\r\nDisarmo"
                                                   << "Getto\r\nsolaio\r\nDisarmo"
                                                   << "Numero";
    QTest::newRow("equipment, amount with thousands points") << "equipment"
                                                             << "Euro"
                                                             << "1.250,5"
                                                             << "1250,50"
                                                             << "Codice";
    QTest::newRow("workers, amount with a decimal point") << "workers"
                                                          << "Rata"
                                                          << "45000.5"
                                                          << "45000,50"
                                                          << "Cognome";
    QTest::newRow("workers, amount not readable") << "workers"
                                                  << "Totale"
                                                  << "mille"
                                                  << "0,00"
                                                  << "Cognome";
}

void TestCliUpdate::fieldsNotGivenKeepTheirBytes_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("field");
    // text is put straight into the archive's bytes, bypassing the tool's own conversions; changed
    // names a different field that update will set.
    QTest::addColumn<QByteArray>("text"); // as another program stored it
    QTest::addColumn<QString>("changed");
    QByteArray lines;
    // Adds 15-byte lines until there are at least 3000 bytes; left(3000) then cuts to exactly
    // 3000, ending in the middle of a line.
    while (lines.size() < 3000)
        lines += "riga di lavoro\n";
    QTest::newRow("journal, nearly full with LF-only breaks") << "journal"
                                                              << "Annotazioni" << lines.left(3000) << "Meteo";
    QTest::newRow("equipment, blanks around") << "equipment"
                                              << "Codice" << QByteArray(" A1 ") << "Marca";
    QTest::newRow("equipment, amount in another form") << "equipment"
                                                       << "Euro" << QByteArray("1.250") << "Marca";
    QTest::newRow("workers, instalment of 50 characters")
        << "workers"
        << "Rata" << QByteArray("500,00 al mese per dodici mesi, saldo a fine lavor") << "Nome";
}

// update rewrites the fields it is given; every other field keeps its bytes exactly, whatever
// another program stored there.
void TestCliUpdate::fieldsNotGivenKeepTheirBytes()
{
    QFETCH(QString, archive);
    QFETCH(QString, field);
    QFETCH(QByteArray, text);
    QFETCH(QString, changed);
    TestFolder folder;
    const RecordLayout &layout = *Fixtures::layoutNamed(archive);
    const int i = Fixtures::fieldIndex(layout, field);
    // When the layout is length-prefixed, a single length byte goes before the text; otherwise the
    // raw text is used.
    QByteArray slot = layout.form() == TextForm::LengthPrefixed ? char(text.size()) + text : text;
    // Pads with NUL bytes to capacity + 1, or truncates because of the third argument, so the slot
    // has one fixed width for every row.
    slot = slot.leftJustified(layout.field(i).capacity + 1, '\0', true);
    // A default-encoded record with the hand-made slot copied over the field's offset; the archive
    // holds just this one record.
    QByteArray record = Record(layout).encode();
    record.replace(layout.offset(i), slot.size(), slot);
    folder.write(archiveFile(archive), record);
    const Run run = cli(folder, QStringList{"update"} + target(archive) + QStringList{"1"},
                        QByteArray("{\"") + changed.toLatin1() + "\": \"nuovo\"}");
    QCOMPARE(run.status, 0);
    const QByteArray after = folder.read(archiveFile(archive));
    // The untouched field keeps all its bytes, including the padding after its text, even though
    // another field of the same record was rewritten.
    QCOMPARE(after.mid(layout.offset(i), slot.size()), slot);
    QCOMPARE(dumped(folder, archive, 1).value(changed).toString(), QStringLiteral("nuovo"));
}

// update rewrites only the fields given, with the store conversions of append, and prints the
// position; the record before and after it stay as they were.
void TestCliUpdate::updateKeepsTheFieldsNotGiven()
{
    QFETCH(QString, archive);
    QFETCH(QString, changed);
    QFETCH(QString, given);
    QFETCH(QString, stored);
    QFETCH(QString, kept);
    TestFolder folder;
    QJsonArray records;
    // Three records with distinct values, "prima 1" to "prima 3" and "resta 1" to "resta 3", so a
    // change that reaches the wrong record shows.
    for (int i = 1; i <= 3; ++i)
        records.append(
            QJsonObject{{changed, QStringLiteral("prima %1").arg(i)}, {kept, QStringLiteral("resta %1").arg(i)}});
    // The archive starts as an empty file, and append then adds the three records through the
    // tool.
    folder.write(archiveFile(archive), QByteArray());
    QCOMPARE(cli(folder, QStringList{"append"} + target(archive), QJsonDocument(records).toJson()).status, 0);
    const QByteArray before = folder.read(archiveFile(archive));
    const Run run = cli(folder, QStringList{"update"} + target(archive) + QStringList{"2"},
                        QJsonDocument(QJsonObject{{changed, given}}).toJson());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("2\n"));
    const QJsonObject record = dumped(folder, archive, 2);
    QCOMPARE(record.value(changed).toString(), stored);
    QCOMPARE(record.value(kept).toString(), QStringLiteral("resta 2"));
    const QByteArray after = folder.read(archiveFile(archive));
    // r is one record's width: bytes [0, r) are record 1 and bytes from 2r on are record 3, and
    // both must be unchanged.
    const int r = Fixtures::layoutNamed(archive)->recordSize();
    // An equal size shows that update rewrites record 2 in place instead of appending.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(r), before.left(r));
    QCOMPARE(after.mid(2 * r), before.mid(2 * r));
}

void TestCliUpdate::updateRefusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Only two workers exist, so position 3 is past the end and exits with 1; a bad position or a
    // non-object body is a usage error (2), and an unknown journal gives 3.
    QTest::newRow("past the end") << QStringList{"update", "workers", "3"} << QByteArray("{}") << 1 << "posizione 3";
    QTest::newRow("position 0") << QStringList{"update", "workers", "0"} << QByteArray("{}") << 2 << "posizione";
    QTest::newRow("not a number") << QStringList{"update", "equipment", "x"} << QByteArray("{}") << 2 << "posizione";
    QTest::newRow("an array") << QStringList{"update", "workers", "1"} << QByteArray("[{}]") << 2 << "oggetto JSON";
    QTest::newRow("no position") << QStringList{"update", "workers"} << QByteArray("{}") << 2 << "POSIZIONE";
    QTest::newRow("missing journal") << QStringList{"update", "journal", "Altro", "1"} << QByteArray("{}") << 3
                                     << "Altro";
}

void TestCliUpdate::updateRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, message);
    TestFolder folder;
    // Two workers make position 3 the first missing one; the equipment archive exists so the "x"
    // row fails on the position alone.
    QVERIFY(Fixtures::writeArchive(folder.file("Dipendenti.pro"), Layouts::workers(),
                                   {{{"Cognome", "Rossi"}}, {{"Cognome", "Bianchi"}}}));
    QVERIFY(Fixtures::writeArchive(folder.file("Attrezzature.pro"), Layouts::equipment(), {{{"Codice", "A"}}}));
    const QByteArray before = folder.read("Dipendenti.pro");
    const Run run = cli(folder, args, input);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Whatever the refusal, the workers file stays byte-identical.
    QCOMPARE(folder.read("Dipendenti.pro"), before);
}

// Two copies changing different fields of one record at the same time both keep their change:
// the record is read and rewritten while the other writers wait.
void TestCliUpdate::concurrentUpdatesOfOneRecordKeepEveryField()
{
    TestFolder folder;
    QVERIFY(Fixtures::writeArchive(folder.file("Dipendenti.pro"), Layouts::workers(), {{{"Cognome", "Rossi"}}}));
    // Each loop pipes 25 one-field objects, v1 to v25, into update for record 1; %1 is the field,
    // %2 the tool and %3 the folder, and any failing run ends the loop with status 1.
    const QString loop = QStringLiteral("for i in $(seq 1 25); do echo \"{\\\"%1\\\": \\\"v$i\\\"}\" | \"%2\" --folder "
                                        "\"%3\" update workers 1 >/dev/null || exit 1; done");
    QProcess first, second;
    // Both loops start together and write different fields of the same record.
    first.start("bash", {"-c", loop.arg("Cognome", CliRunner::programPath(), folder.path())});
    second.start("bash", {"-c", loop.arg("Nome", CliRunner::programPath(), folder.path())});
    // Each loop gets up to two minutes.
    QVERIFY(first.waitForFinished(120000) && second.waitForFinished(120000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    const QJsonObject record = dumped(folder, "workers", 1);
    // Both fields hold their loop's last value; a lost update would leave one of them at an
    // earlier value.
    QCOMPARE(record.value("Cognome").toString(), QStringLiteral("v25"));
    QCOMPARE(record.value("Nome").toString(), QStringLiteral("v25"));
}

void TestCliUpdate::checkArchiveFindsProblems_data()
{
    QTest::addColumn<QString>("archive");
    // Rows: a sound archive (nothing replaced), five stray bytes after the last record, a length
    // byte of 200 at the start of record 2, 51 bytes of text with no end over record 2's first
    // field, and an impossible date written at offset 51, where the Data field of record 2 begins.
    QTest::addColumn<int>("offset"); // into record 2; -1 appends five bytes instead
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    QTest::newRow("sound") << "equipment" << 0 << QByteArray() << QString();
    QTest::newRow("fragment after the last record") << "workers" << -1 << QByteArray("12345") << "0\tlunghezza\t";
    QTest::newRow("length byte beyond capacity") << "equipment" << 0 << QByteArray(1, char(200)) << "2\tCodice\t";
    QTest::newRow("journal text without its end") << "journal" << 0 << QByteArray(51, 'x') << "2\tNumero\t";
    QTest::newRow("unreadable date") << "journal" << 51 << QByteArray("31/02/2024") << "2\tData\tdata non leggibile";
}

// One line per problem naming the position and the field, then the count line; exit 1 when
// there is a problem; the archive stays as it was.
void TestCliUpdate::checkArchiveFindsProblems()
{
    QFETCH(QString, archive);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    TestFolder folder;
    const RecordLayout &layout = *Fixtures::layoutNamed(archive);
    // Two records whose first field holds "uno" and "due", so record 2 starts at recordSize().
    QVERIFY(Fixtures::writeArchive(folder.file(archiveFile(archive)), layout,
                                   {{{layout.fieldName(0), "uno"}}, {{layout.fieldName(0), "due"}}}));
    QByteArray content = folder.read(archiveFile(archive));
    if (offset < 0)
        content += bytes;
    else
        content.replace(layout.recordSize() + offset, bytes.size(), bytes);
    folder.write(archiveFile(archive), content);
    const Run run = cli(folder, QStringList{"check-archive"} + target(archive));
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // A sound archive prints only the count line and exits 0; otherwise exactly one problem line,
    // starting with the position and field, and then the count.
    if (line.isEmpty()) {
        QCOMPARE(run.status, 0);
        QCOMPARE(lines, QStringList{"0 problemi"});
    } else {
        QCOMPARE(run.status, 1);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.first().startsWith(line), qPrintable(run.out));
        QCOMPARE(lines.last(), QStringLiteral("1 problema"));
    }
    // check-archive only reads: the damaged bytes are still there afterwards.
    QCOMPARE(folder.read(archiveFile(archive)), content);
}

void TestCliUpdate::checkArchiveCreatesNothing()
{
    TestFolder folder;
    // A missing archive exits with 3, and check-archive does not create the file.
    QCOMPARE(cli(folder, {"check-archive", "equipment"}).status, 3);
    QVERIFY(!QFileInfo::exists(folder.file("Attrezzature.pro")));
}

QTEST_GUILESS_MAIN(TestCliUpdate)
#include "test_cli_update.moc"

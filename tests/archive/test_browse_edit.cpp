// The browse/edit protocol on each of the three layouts: an empty archive, the ends, New, Save
// appending then overwriting, Duplicate, and the access message on failures.
#include "Fixtures.h"
#include "ScriptedDialogs.h"
#include "StandInEditor.h"
#include "TestFolder.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/ui/BrowseEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// The message is compared whole, including its "\n\r\n\r" separator, so any change to the text
// must be matched here.
const QString kAccess =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");

using EditorScreen = StandInEditor;

using Fixtures::layoutNamed;
using Fixtures::recordWith;

// Adds one data row per layout, so every test using it runs on journal, equipment and workers in
// turn.
void addLayoutRows()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("journal") << "journal";
    QTest::newRow("equipment") << "equipment";
    QTest::newRow("workers") << "workers";
}

// Journal archives are named per site, here "Cantiere". The other two archives have fixed paths.
QString pathFor(const QString &archive)
{
    if (archive == QLatin1String("journal"))
        return Archives::journalPath(QStringLiteral("Cantiere"));
    return archive == QLatin1String("equipment") ? Archives::equipmentPath() : Archives::workersPath();
}

// Writes records R1 to Rcount, each append returning its 1-based position. QVERIFY here returns
// from this helper only: the test is marked failed, but the caller's own lines still run.
void appendRecords(const QString &archive, int count)
{
    const RecordLayout &layout = *layoutNamed(archive);
    ArchiveFile file(pathFor(archive), layout.recordSize());
    QVERIFY(file.open());
    for (int i = 1; i <= count; ++i)
        QVERIFY(file.append(recordWith(layout, 0, QStringLiteral("R%1").arg(i))) == i);
}

} // namespace

class TestBrowseEdit : public QObject {
    Q_OBJECT

private slots:
    void browseOnEmptyArchive_data();
    void browseOnEmptyArchive();
    void browseAtTheEnds_data();
    void browseAtTheEnds();
    void newRecordGoesToFirstBothWays_data();
    void newRecordGoesToFirstBothWays();
    void saveAppendsThenOverwrites_data();
    void saveAppendsThenOverwrites();
    void duplicateKeepsFieldsAndClearsAttachments();
    void failuresShowTheAccessMessage_data();
    void failuresShowTheAccessMessage();
};

void TestBrowseEdit::browseOnEmptyArchive_data() { addLayoutRows(); }

// On an empty archive every browse command shows the empty-archive message as information and
// loads nothing. The one exception is Previous from position 1, which shows nothing at all.
void TestBrowseEdit::browseOnEmptyArchive()
{
    QFETCH(QString, archive);
    TestFolder folder;
    ScriptedDialogs dialogs;
    EditorScreen screen(*layoutNamed(archive), pathFor(archive), MessageKind::Error);

    screen.browse->cmdPrimo();
    screen.browse->cmdUltimo();
    // A stale position of 3 is set on an empty archive, and Next must not keep it.
    screen.lblPosizione->setText(QStringLiteral("3"));
    screen.browse->cmdAvanti();
    QCOMPARE(screen.position(), QString()); // Next also empties the position
    screen.browse->cmdIndietro();
    screen.lblPosizione->setText(QStringLiteral("1"));
    screen.browse->cmdIndietro(); // from "1": nothing, not even on an empty archive
    // There are four messages for five moves: first, last, next and previous from an empty
    // position. Previous from "1" adds none.
    QCOMPARE(dialogs.messages(), QStringList({kEmpty, kEmpty, kEmpty, kEmpty}));
    QCOMPARE(dialogs.texts("information").size(), 4);
    QVERIFY(QFile::exists(pathFor(archive))); // the open rule created it
}

void TestBrowseEdit::browseAtTheEnds_data() { addLayoutRows(); }

// With three records, Next at the last record and Previous at the first stay where they are and
// show no message.
void TestBrowseEdit::browseAtTheEnds()
{
    QFETCH(QString, archive);
    TestFolder folder;
    appendRecords(archive, 3);
    ScriptedDialogs dialogs;
    EditorScreen screen(*layoutNamed(archive), pathFor(archive), MessageKind::Error);

    screen.browse->cmdUltimo();
    QCOMPARE(screen.position(), QStringLiteral("3"));
    QCOMPARE(screen.get(screen.first), QStringLiteral("R3"));
    screen.browse->cmdAvanti();
    QCOMPARE(screen.position(), QStringLiteral("3"));
    screen.browse->cmdIndietro();
    QCOMPARE(screen.get(screen.first), QStringLiteral("R2"));
    screen.browse->cmdPrimo();
    QCOMPARE(screen.position(), QStringLiteral("1"));
    screen.browse->cmdIndietro();
    QCOMPARE(screen.position(), QStringLiteral("1"));
    QCOMPARE(screen.get(screen.first), QStringLiteral("R1"));
    screen.browse->cmdAvanti();
    QCOMPARE(screen.get(screen.first), QStringLiteral("R2"));
    QVERIFY(dialogs.messages().isEmpty());
}

void TestBrowseEdit::newRecordGoesToFirstBothWays_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("next") << true;
    QTest::newRow("previous") << false;
}

// After New the position is empty. Both Next and Previous then go to record 1, not to a neighbour
// of the record shown before New.
void TestBrowseEdit::newRecordGoesToFirstBothWays()
{
    QFETCH(bool, forward);
    TestFolder folder;
    appendRecords("workers", 4);
    ScriptedDialogs dialogs;
    EditorScreen screen(Layouts::workers(), Archives::workersPath(), MessageKind::Error);
    screen.browse->cmdUltimo();
    screen.browse->cmdNuovo();
    QCOMPARE(screen.position(), QString());
    forward ? screen.browse->cmdAvanti() : screen.browse->cmdIndietro();
    QCOMPARE(screen.position(), QStringLiteral("1"));
    QCOMPARE(screen.get("Cognome"), QStringLiteral("R1"));
}

void TestBrowseEdit::saveAppendsThenOverwrites_data() { addLayoutRows(); }

void TestBrowseEdit::saveAppendsThenOverwrites()
{
    QFETCH(QString, archive);
    TestFolder folder;
    const RecordLayout &layout = *layoutNamed(archive);
    ScriptedDialogs dialogs;
    EditorScreen screen(layout, pathFor(archive), MessageKind::Error);

    // Into a missing archive: created, position 1.
    screen.fillFirst(QStringLiteral("  primo  "));
    screen.browse->cmdSalva();
    QCOMPARE(screen.position(), QStringLiteral("1"));
    QCOMPARE(dialogs.lastMessage(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    QCOMPARE(screen.get(screen.first), QStringLiteral("  primo  ")); // the screen keeps what was typed

    screen.browse->cmdNuovo();
    screen.fillFirst(QStringLiteral("secondo"));
    screen.browse->cmdSalva();
    QCOMPARE(screen.position(), QStringLiteral("2"));

    screen.browse->cmdPrimo();
    screen.fillFirst(QStringLiteral("primo bis"));
    // With position 1 shown, Save overwrites record 1 instead of appending, and the message
    // changes to the one for saved changes.
    screen.browse->cmdSalva();
    QCOMPARE(screen.position(), QStringLiteral("1"));
    QCOMPARE(dialogs.lastMessage(),
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));

    // The raw file must hold exactly two records: the first overwritten with "primo bis", the
    // second still "secondo".
    QFile file(pathFor(archive));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 2 * layout.recordSize());
    QCOMPARE(Record::decodeField(layout, bytes.constData(), 0), QStringLiteral("primo bis"));
    QCOMPARE(Record::decodeField(layout, bytes.constData() + layout.recordSize(), 0), QStringLiteral("secondo"));
}

// Duplicate before any save only warns. After a save it keeps the fields in a new, unsaved record
// with an empty position, clears File01 and Desc01, and saving it appends record 2.
void TestBrowseEdit::duplicateKeepsFieldsAndClearsAttachments()
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    EditorScreen screen(Layouts::journal(), pathFor("journal"), MessageKind::Plain);
    screen.browse->cmdDuplica();
    QCOMPARE(dialogs.lastKind(), QStringLiteral("warning"));
    QCOMPARE(dialogs.lastMessage(),
             QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                            "soltanto dopo che questa è stata inserita in archivio."));

    screen.fillFirst(QStringLiteral("N. 4"));
    screen.set("File01", QStringLiteral("foto.jpg"));
    screen.set("Desc01", QStringLiteral("Foto"));
    screen.browse->cmdSalva();
    screen.browse->cmdDuplica();
    QCOMPARE(screen.position(), QString());
    QCOMPARE(screen.get("Numero"), QStringLiteral("N. 4"));
    QCOMPARE(screen.get("File01"), QString());
    QCOMPARE(screen.get("Desc01"), QString());
    QCOMPARE(dialogs.lastKind(), QStringLiteral("information"));
    screen.browse->cmdSalva();
    QCOMPARE(screen.position(), QStringLiteral("2"));
    // Loading record 1 back shows that clearing the attachments touched only the copy.
    QVERIFY(screen.browse->load(1));
    QCOMPARE(screen.get("File01"), QStringLiteral("foto.jpg")); // the source is unchanged
}

void TestBrowseEdit::failuresShowTheAccessMessage_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("saveFailureKind");
    QTest::addColumn<QString>("kind");
    // The position "x" is not a number, so Save cannot address a record. The rows differ only in
    // the failure kind the screen was built with.
    QTest::newRow("not a number, journal") << "x" << int(MessageKind::Plain) << "plain";
    QTest::newRow("not a number, registry") << "x" << int(MessageKind::Error) << "error";
}

void TestBrowseEdit::failuresShowTheAccessMessage()
{
    QFETCH(QString, position);
    QFETCH(int, saveFailureKind);
    QFETCH(QString, kind);
    TestFolder folder;
    appendRecords("journal", 2);
    ScriptedDialogs dialogs;
    EditorScreen screen(Layouts::journal(), pathFor("journal"), MessageKind(saveFailureKind));
    screen.fillFirst(QStringLiteral("x"));
    screen.lblPosizione->setText(position);
    screen.browse->cmdSalva();
    QCOMPARE(dialogs.lastKind(), kind);
    QCOMPARE(dialogs.lastMessage(), kAccess);
    // Next from the same bad position reports as an error, whatever kind Save used.
    screen.browse->cmdAvanti();
    QCOMPARE(dialogs.lastKind(), QStringLiteral("error"));
    QCOMPARE(dialogs.lastMessage(), kAccess);
    QCOMPARE(QFile(pathFor("journal")).size(), 2 * 12179); // nothing written
}

QTEST_MAIN(TestBrowseEdit)
#include "test_browse_edit.moc"

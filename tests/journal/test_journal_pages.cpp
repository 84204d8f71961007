// What a journal page holds besides its typed fields: the workers-and-machines entries, the
// annotations cut to their room, attachment copies, and the help topic of the journal.
#include "archive/Attachments.h"
#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "foundation/ProgramFolder.h"
#include "journal/HelpText.h"
#include "journal/PageEntries.h"

#include "Fixtures.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

// Tests, without any screen, the helpers behind a journal page. PageEntries builds worker and
// machine entries and appends them to a text field. Record encodes a page into fixed-size bytes
// and cuts the annotations to their 3000 bytes. Attachments copies a chosen file into
// Documenti_Allegati, calls back before replacing a file there, and refuses names the record
// cannot hold. JournalHelp gives the journal's help topic. Each attachment test makes its own
// TestFolder, which the checks show Attachments then uses as its base folder, and writes its
// source files in a separate QTemporaryDir.
class TestJournalPages : public QObject {
    Q_OBJECT

private slots:
    void workerAndMachineEntries_data();
    void workerAndMachineEntries();
    void appendingTheSameEntryTwice();
    void annotationsAreCutAt3000BytesWithCrLfCountingTwo();
    void attachCopiesIntoANewFolder();
    void attachAsksBeforeReplacing_data();
    void attachAsksBeforeReplacing();
    void attachFailures_data();
    void attachFailures();
    void attachRefusesANameTheRecordCannotKeep_data();
    void attachRefusesANameTheRecordCannotKeep();
    void attachOpenTargetIsTheQuotedPath();
    void attachOpenEnabling_data();
    void attachOpenEnabling();
    void helpTopic();
};

// workerEntry trims each of its three parts and joins them with single blanks. appended ignores
// field text made only of blanks, trims the rest, and puts ", " before the entry, keeping any line
// breaks inside the text.
void TestJournalPages::workerAndMachineEntries_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    const QString worker =
        PageEntries::workerEntry(QStringLiteral(" Muratore "), QStringLiteral("Rossi  "), QStringLiteral("\tMario"));
    QTest::newRow("worker into empty") << "" << worker << "Muratore Rossi Mario";
    QTest::newRow("worker into blanks") << "  \r\n " << worker << "Muratore Rossi Mario";
    QTest::newRow("worker after text") << "Gru a torre" << worker << "Gru a torre, Muratore Rossi Mario";
    QTest::newRow("text blanks removed") << "  Gru a torre \r\n" << worker << "Gru a torre, Muratore Rossi Mario";
    QTest::newRow("inner line breaks kept") << "Gru\r\nBetoniera" << worker << "Gru\r\nBetoniera, Muratore Rossi Mario";
    QTest::newRow("machine") << "Muratore Rossi Mario"
                             << PageEntries::machineEntry(QStringLiteral("  Escavatore 20 t "))
                             << "Muratore Rossi Mario, Escavatore 20 t";
    // An empty job still leaves the separating blank, so the entry starts with one, and appended
    // does not trim the entry itself.
    QTest::newRow("worker without a job") << "" << PageEntries::workerEntry("", "Bianchi", "Anna") << " Bianchi Anna";
}

void TestJournalPages::workerAndMachineEntries()
{
    QFETCH(QString, field);
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    QCOMPARE(PageEntries::appended(field, entry), expected);
}

// appended does not look for an entry that is already there: the same worker is added twice, with
// the usual separator.
void TestJournalPages::appendingTheSameEntryTwice()
{
    const QString entry = PageEntries::workerEntry("Carpentiere", "Verdi", "Luca");
    const QString twice = PageEntries::appended(PageEntries::appended(QString(), entry), entry);
    QCOMPARE(twice, QStringLiteral("Carpentiere Verdi Luca, Carpentiere Verdi Luca"));
}

void TestJournalPages::annotationsAreCutAt3000BytesWithCrLfCountingTwo()
{
    const RecordLayout &layout = Layouts::journal();
    const int field = journalField("Annotazioni").index;
    QString line = QString(98, QChar(u'x'));
    QString text;
    // Each line is 98 letters plus CR LF, 100 characters. The loop stops at 35 lines, 3500
    // characters, and encoding keeps the first 30 lines, exactly 3000 bytes.
    while (text.size() < 3500)
        text += line + QStringLiteral("\r\n"); // 100 bytes per line
    Record page(layout);
    page.setValue(field, text);
    const QByteArray bytes = page.encode();
    // decode reads the record back from the encoded bytes with the same layout, so this is a full
    // round trip.
    const Record back = Record::decode(layout, bytes.constData());
    QCOMPARE(back.value(field), text.left(3000));
    QCOMPARE(back.value(field).count(QStringLiteral("\r\n")), 30);
    // The field is full: no terminating zero inside it, the next field starts right after.
    QCOMPARE(bytes.at(layout.offset(field) + 2999), '\n');
    QCOMPARE(bytes.at(layout.offset(field) + 3000), '\0');
}

void TestJournalPages::attachCopiesIntoANewFolder()
{
    TestFolder folder;
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("Verbale consegna.pdf"));
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF verbale");
    }
    bool asked = false;
    // No file of that name is in the folder yet, so the replace callback must not run, and the
    // copy also creates Documenti_Allegati.
    const Attachments::Result r = Attachments::attach(source, [&] {
        asked = true;
        return true;
    });
    QCOMPARE(int(r.outcome), int(Attachments::Outcome::Copied));
    QCOMPARE(r.name, QStringLiteral("Verbale consegna.pdf"));
    QVERIFY(!asked);
    QCOMPARE(folder.read(QStringLiteral("Documenti_Allegati/Verbale consegna.pdf")), QByteArray("%PDF verbale"));
    // The folder is the TestFolder path with Documenti_Allegati/ appended, ending in a separator.
    QCOMPARE(Attachments::folder(), folder.path() + QStringLiteral("Documenti_Allegati/"));
}

void TestJournalPages::attachAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("yes replaces") << true << int(Attachments::Outcome::Copied) << QByteArray("nuovo");
    QTest::newRow("no keeps the folder's file")
        << false << int(Attachments::Outcome::KeptExisting) << QByteArray("vecchio");
}

void TestJournalPages::attachAsksBeforeReplacing()
{
    QFETCH(bool, answer);
    QFETCH(int, outcome);
    QFETCH(QByteArray, content);
    TestFolder folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Documenti_Allegati")));
    folder.write(QStringLiteral("Documenti_Allegati/foto.jpg"), "vecchio");
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("foto.jpg"));
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nuovo");
    }
    int questions = 0;
    // The target already exists, so the callback is asked exactly once. true gives Copied with the
    // new bytes; false gives KeptExisting and leaves the old bytes.
    const Attachments::Result r = Attachments::attach(source, [&] {
        ++questions;
        return answer;
    });
    QCOMPARE(questions, 1);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(r.name, QStringLiteral("foto.jpg"));
    QCOMPARE(folder.read(QStringLiteral("Documenti_Allegati/foto.jpg")), content);
}

void TestJournalPages::attachFailures_data()
{
    QTest::addColumn<QString>("obstacle");
    // The three obstacles are: a plain file where the Documenti_Allegati folder should be, a
    // folder standing at the target path, and a source that was never written.
    QTest::newRow("attachments folder is a file") << "file";
    QTest::newRow("destination is a folder") << "folder";
    QTest::newRow("source missing") << "source";
}

void TestJournalPages::attachFailures()
{
    QFETCH(QString, obstacle);
    TestFolder folder;
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("relazione.txt"));
    if (obstacle != QLatin1String("source")) {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("testo");
    }
    if (obstacle == QLatin1String("file"))
        folder.write(QStringLiteral("Documenti_Allegati"), "occupato");
    if (obstacle == QLatin1String("folder"))
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Documenti_Allegati/relazione.txt")));

    // The callback answers yes to any question, so a failure here cannot come from a refusal to
    // replace.
    const Attachments::Result r = Attachments::attach(source, [] { return true; });
    QCOMPARE(int(r.outcome), int(Attachments::Outcome::Failed));
    // Each obstacle gives Failed, leaves no regular file at the target, and has a non-empty
    // failure message to show.
    QVERIFY(!QFileInfo(folder.file(QStringLiteral("Documenti_Allegati/relazione.txt"))).isFile());
    QVERIFY(!Attachments::copyFailureMessage().isEmpty());
}

void TestJournalPages::attachRefusesANameTheRecordCannotKeep_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("storable");
    // Names must be writable in Windows-1252: è, à, the en dash and the euro sign are, while the
    // Greek Ω and a character outside the BMP are not.
    QTest::newRow("Windows-1252 letters and signs") << QStringLiteral("Perizia è già pronta – 5€.pdf") << true;
    // 250 characters is the longest name accepted: 246 letters + ".pdf" pass, 247 + ".pdf" do not.
    QTest::newRow("250 characters") << QString(246, u'a') + QStringLiteral(".pdf") << true;
    QTest::newRow("251 characters") << QString(247, u'a') + QStringLiteral(".pdf") << false;
    QTest::newRow("Greek letter") << QStringLiteral("Relazione Ω.pdf") << false;
    QTest::newRow("outside the BMP") << QStringLiteral("Foto \U0001F4F7.jpg") << false;
}

void TestJournalPages::attachRefusesANameTheRecordCannotKeep()
{
    QFETCH(QString, name);
    QFETCH(bool, storable);
    TestFolder folder;
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(name);
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("documento");
    f.close();

    // nameIsStorable and attach give the same verdict. A refused name still comes back in r.name,
    // with outcome NameNotStorable and no copy made.
    QCOMPARE(Attachments::nameIsStorable(name), storable);
    const Attachments::Result r = Attachments::attach(source, [] { return true; });
    QCOMPARE(r.name, name);
    QCOMPARE(int(r.outcome), int(storable ? Attachments::Outcome::Copied : Attachments::Outcome::NameNotStorable));
    QCOMPARE(QFileInfo(folder.file(QStringLiteral("Documenti_Allegati/") + name)).isFile(), storable);
}

void TestJournalPages::attachOpenTargetIsTheQuotedPath()
{
    QTemporaryDir base;
    const QString withBlanks = base.filePath(QStringLiteral("Programmi Cantilog"));
    QVERIFY(QDir().mkpath(withBlanks));
    // ProgramFolder::set moves the program folder to one whose name has a blank.
    ProgramFolder::set(withBlanks);
    // The attachment name is trimmed, joined to the program folder with /Documenti_Allegati/, and
    // the whole path is wrapped in double quotes.
    QCOMPARE(Attachments::openTarget(QStringLiteral("  pianta piano terra.dwg ")),
             QLatin1Char('"') + withBlanks + QStringLiteral("/Documenti_Allegati/pianta piano terra.dwg\""));
}

void TestJournalPages::attachOpenEnabling_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("name") << "a.pdf" << true;
    QTest::newRow("name with blanks") << " a.pdf " << true;
}

void TestJournalPages::attachOpenEnabling()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    // canOpen is true only when the name has a character other than blanks; blanks around a name
    // do not matter.
    QCOMPARE(Attachments::canOpen(name), enabled);
}

void TestJournalPages::helpTopic()
{
    QCOMPARE(JournalHelp::title(), QStringLiteral("Gestione Cantilog."));
    const QString text = JournalHelp::text();
    // The help text uses CR LF. It must start with the first paragraph and one blank line.
    QVERIFY(text.startsWith(QStringLiteral(
        "L'ambiente per la gestione dei Cantilog si compone di due applicazioni: la prima consente di creare "
        "un nuovo Cantilog, mentre la seconda è progettata per compilare un Cantilog esistente.\r\n\r\n")));
    // No two blank lines in a row, and no line break at the very end.
    QVERIFY(!text.contains(QStringLiteral("\r\n\r\n\r\n")));
    QVERIFY(!text.endsWith(u'\n'));
}

QTEST_MAIN(TestJournalPages)
#include "test_journal_pages.moc"

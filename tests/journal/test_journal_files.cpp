// The journals of the program folder: the chooser's list, creating and removing a journal, and the
// two journal commands of cantilog-cli.
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"
#include "journal/Journals.h"

#include "CliRunner.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// Every entry is returned, hidden and system ones included, without "." and "..", and sorted. A
// comparison therefore catches any stray file a call leaves behind.
QStringList folderContents(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The library messages break lines with \r\n; the command-line rows below expect the same texts
// with \n.
const QString kAlreadyUsed =
    QStringLiteral("Attenzione: il nome del Cantilog indicato è già stato utilizzato in precedenza.\r\n\r\n"
                   "Inserire un nome diverso oppure, se si desidera visualizzare un Cantilog già creato, premere il "
                   "pulsante Compila Cantilog esistente.");
const QString kCreated =
    QStringLiteral("Il file di archivio relativo al nuovo Cantilog è stato creato con successo.\r\n\r\n"
                   "E' ora possibile visualizzarlo nell'elenco dei Cantilog esistenti.");
const QString kNameMissing =
    QStringLiteral("Attenzione: per creare il nuovo archivio è necessario indicare il nome del nuovo Cantilog.");

} // namespace

// Each case builds its own folder, so the Journals calls see only what the case wrote.
class TestJournalFiles : public QObject {
    Q_OBJECT

private slots:
    void listKeepsOnlyTheFolderOwnJournalFiles();
    void listOrder_data();
    void listOrder();
    void countText();
    void nameShownInTheEditorDropsTheExtensionOnly_data();
    void nameShownInTheEditorDropsTheExtensionOnly();
    void discardedKeys_data();
    void discardedKeys();
    void createMakesAnEmptyFileWithoutSurroundingBlanks();
    void createRefusesAMissingName_data();
    void createRefusesAMissingName();
    void createRefusesANameAlreadyUsedInAnyCase_data();
    void createRefusesANameAlreadyUsedInAnyCase();
    void createRefusesUnsafeNames_data();
    void createRefusesUnsafeNames();
    void createAcceptsNamesWithDotsAndBars_data();
    void createAcceptsNamesWithDotsAndBars();
    void createReportsAFileTheSystemRefuses();
    void removeDeletesTheJournal();
    void removeOfAJournalAlreadyGoneSucceeds();
    void removeReportsAFileStillThere();
    void cliJournalsPrintsTheChooserList();
    void cliCreateJournal_data();
    void cliCreateJournal();
    void cliUsage_data();
    void cliUsage();
};

// Only files directly in the folder whose extension is "cnt" in any case are listed. Other
// extensions, ".cnt.bak", a name merely ending in "cnt", a folder named "cartella.cnt" and files
// in subfolders are skipped, while a hidden file is kept.
void TestJournalFiles::listKeepsOnlyTheFolderOwnJournalFiles()
{
    // Journals::list takes no folder argument, so it reads the folder that TestFolder sets up.
    TestFolder folder;
    for (const char *name :
         {"Alfa.cnt", "beta.CNT", "Gamma.Cnt", "delta.cnt.bak", "epsilon.txt", "zetacnt", ".nascosto.cnt"})
        folder.write(QString::fromUtf8(name), "x");
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("cartella.cnt")));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("sotto")));
    folder.write(QStringLiteral("sotto/interno.cnt"), "x");

    // ".nascosto.cnt" comes first because '.' (0x2E) sorts before every letter.
    QCOMPARE(Journals::list(), (QStringList{".nascosto.cnt", "Alfa.cnt", "beta.CNT", "Gamma.Cnt"}));
}

void TestJournalFiles::listOrder_data()
{
    // Whole file names, extension included, are compared.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("letters folded") << QStringList{"zeta.cnt", "Beta.cnt", "alfa.cnt", "GAMMA.cnt"}
                                    << QStringList{"alfa.cnt", "Beta.cnt", "GAMMA.cnt", "zeta.cnt"};
    // Folded letters are capitals, so "[" and "_" (after "Z") follow every letter, and the
    // digits (before "A") precede them; accented letters go by their code, after everything.
    QTest::newRow("other characters by code")
        << QStringList{"_x.cnt", "[a].cnt", "Zulu.cnt", "2024.cnt", "Ábaco.cnt", "abaco.cnt", "a b.cnt"}
        << QStringList{"2024.cnt", "a b.cnt", "abaco.cnt", "Zulu.cnt", "[a].cnt", "_x.cnt", "Ábaco.cnt"};
    // After "Cantiere" the next characters decide: ' ' (0x20) comes before '.' (0x2E), which comes
    // before '2' (0x32).
    QTest::newRow("prefix first") << QStringList{"Cantiere2.cnt", "Cantiere.cnt", "cantiere 2.cnt"}
                                  << QStringList{"cantiere 2.cnt", "Cantiere.cnt", "Cantiere2.cnt"};
    // When the folded names tie, the unfolded codes break the tie: 'O' (0x4F) comes before 'o'
    // (0x6F), so "ROMA" comes before "Roma", which comes before "roma".
    QTest::newRow("names equal but for case, by code")
        << QStringList{"roma.cnt", "ROMA.cnt", "Roma.cnt"} << QStringList{"ROMA.cnt", "Roma.cnt", "roma.cnt"};
}

void TestJournalFiles::listOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    TestFolder folder;
    // Empty files are enough, since only the names matter for the order.
    for (const QString &f : files)
        folder.write(f, QByteArray());
    QCOMPARE(Journals::list(), expected);
}

// The count is inserted as it is, with the same wording for 0, 1 and 12; the initial text equals
// the text for zero.
void TestJournalFiles::countText()
{
    QCOMPARE(Journals::initialCountText(), QStringLiteral("Sono stati creati 0 Cantilog."));
    QCOMPARE(Journals::countText(1), QStringLiteral("Sono stati creati 1 Cantilog."));
    QCOMPARE(Journals::countText(12), QStringLiteral("Sono stati creati 12 Cantilog."));
}

// Only the final ".cnt" is dropped, in any case; inner dots stay, and an item that is only ".cnt"
// gives an empty name.
void TestJournalFiles::nameShownInTheEditorDropsTheExtensionOnly_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Cantiere.cnt"
                           << "Cantiere";
    QTest::newRow("dots kept") << "Via Roma v1.2.cnt"
                               << "Via Roma v1.2";
    QTest::newRow("capital extension") << "Ponte.CNT"
                                       << "Ponte";
    QTest::newRow("extension only") << ".cnt"
                                    << "";
}

void TestJournalFiles::nameShownInTheEditorDropsTheExtensionOnly()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QCOMPARE(Journals::nameOfItem(item), name);
}

// Each character of a row is tested on its own and must be discarded or kept as the row says.
void TestJournalFiles::discardedKeys_data()
{
    QTest::addColumn<QString>("characters");
    QTest::addColumn<bool>("discarded");
    QTest::newRow("file system's reserved") << "\"*/:<>?\\" << true;
    QTest::newRow("degree, cedilla, tilde") << QStringLiteral("°ÇçÑñ") << true;
    QTest::newRow("bar and others") << QStringLiteral("|aZ09 .-_àèé'") << false;
}

void TestJournalFiles::discardedKeys()
{
    QFETCH(QString, characters);
    QFETCH(bool, discarded);
    for (const QChar c : characters)
        QVERIFY2(Journals::isDiscardedKey(c) == discarded, qPrintable(QString(c)));
}

// The typed name is trimmed of blanks and tabs at both ends and given ".cnt". The new file is
// empty and is the only entry in the folder.
void TestJournalFiles::createMakesAnEmptyFileWithoutSurroundingBlanks()
{
    TestFolder folder;
    const Journals::Result r = Journals::create(QStringLiteral("  Via Roma 12\t "));
    QCOMPARE(int(r.outcome), int(Journals::Outcome::Done));
    QCOMPARE(r.message, kCreated);
    QCOMPARE(r.path, folder.file(QStringLiteral("Via Roma 12.cnt")));
    QCOMPARE(folderContents(folder.path()), QStringList{"Via Roma 12.cnt"});
    QCOMPARE(QFileInfo(r.path).size(), 0);
    QCOMPARE(Journals::list(), QStringList{"Via Roma 12.cnt"});
}

// Every row is empty once the blanks and control characters around it are trimmed, so no name is
// left.
void TestJournalFiles::createRefusesAMissingName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("controls and blanks") << " \t\r\n ";
}

void TestJournalFiles::createRefusesAMissingName()
{
    QFETCH(QString, typed);
    TestFolder folder;
    const Journals::Result r = Journals::create(typed);
    QCOMPARE(int(r.outcome), int(Journals::Outcome::Warning));
    QCOMPARE(r.message, kNameMissing);
    // A refused name creates nothing in the folder.
    QVERIFY(folderContents(folder.path()).isEmpty());
}

// The check ignores case, for accented letters and for the extension too, and a folder with the
// journal's name counts as a used name. A trailing '/' in a row asks for a folder instead of a
// file.
void TestJournalFiles::createRefusesANameAlreadyUsedInAnyCase_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::newRow("same") << "Cantiere.cnt"
                          << "Cantiere";
    QTest::newRow("other capitals") << "Cantiere.cnt"
                                    << " CANTIERE ";
    QTest::newRow("capital extension") << "cantiere.CNT"
                                       << "Cantiere";
    QTest::newRow("accented letters") << QStringLiteral("Città.cnt") << QStringLiteral("CITTÀ");
    QTest::newRow("a folder of that name") << "Scuola.cnt/"
                                           << "scuola";
}

void TestJournalFiles::createRefusesANameAlreadyUsedInAnyCase()
{
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    TestFolder folder;
    if (existing.endsWith(u'/'))
        QVERIFY(QDir(folder.path()).mkpath(existing));
    else
        folder.write(existing, "pagine");
    const QStringList before = folderContents(folder.path());

    const Journals::Result r = Journals::create(typed);
    QCOMPARE(int(r.outcome), int(Journals::Outcome::Warning));
    QCOMPARE(r.message, kAlreadyUsed);
    // The refusal leaves the folder listing unchanged, and an existing file keeps its contents.
    QCOMPARE(folderContents(folder.path()), before);
    if (!existing.endsWith(u'/'))
        QCOMPARE(folder.read(existing), QByteArray("pagine"));
}

// Rows are refused if they hold a path separator or a control character inside (tab, CR LF, DEL,
// the C1 character U+0085), or if they are made only of dots, even with blanks around them.
void TestJournalFiles::createRefusesUnsafeNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("slash") << "../fuori";
    QTest::newRow("inner slash") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("tab inside") << "a\tb";
    QTest::newRow("line break inside") << "a\r\nb";
    QTest::newRow("delete character") << QStringLiteral("a\u007Fb");
    QTest::newRow("C1 control") << QStringLiteral("a\u0085b");
    QTest::newRow("one dot") << ".";
    QTest::newRow("two dots") << "..";
    QTest::newRow("dots with blanks around") << "  ...  ";
}

void TestJournalFiles::createRefusesUnsafeNames()
{
    QFETCH(QString, typed);
    // The program folder inside a private parent, so that nothing else writes beside it.
    QTemporaryDir parent;
    const QString program = parent.filePath(QStringLiteral("Programma"));
    QVERIFY(QDir().mkpath(program));
    ProgramFolder::set(program);

    const Journals::Result r = Journals::create(typed);
    QCOMPARE(int(r.outcome), int(Journals::Outcome::Warning));
    QVERIFY(r.message.startsWith(QStringLiteral("Attenzione: il nome del Cantilog indicato non è valido.")));
    QVERIFY(folderContents(program).isEmpty());
    QCOMPARE(folderContents(parent.path()), QStringList{"Programma"});
}

// A bar, inner dots, a leading dot and accented letters are all kept in the file name.
void TestJournalFiles::createAcceptsNamesWithDotsAndBars_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("item");
    QTest::newRow("bar") << "Lotto|2"
                         << "Lotto|2.cnt";
    QTest::newRow("dots inside") << "Via Roma v1.2"
                                 << "Via Roma v1.2.cnt";
    QTest::newRow("leading dot") << ".Lotto"
                                 << ".Lotto.cnt";
    QTest::newRow("accents") << QStringLiteral("Città è") << QStringLiteral("Città è.cnt");
}

void TestJournalFiles::createAcceptsNamesWithDotsAndBars()
{
    QFETCH(QString, typed);
    QFETCH(QString, item);
    TestFolder folder;
    const Journals::Result r = Journals::create(typed);
    QCOMPARE(int(r.outcome), int(Journals::Outcome::Done));
    QCOMPARE(Journals::list(), QStringList{item});
    // The name shown for the created item is the typed name with its surrounding blanks trimmed.
    QCOMPARE(Journals::nameOfItem(item), Text::trimBlanks(typed));
}

void TestJournalFiles::createReportsAFileTheSystemRefuses()
{
    TestFolder folder;
    // 250 accented letters are 500 bytes on this file system, beyond any file name's limit.
    const Journals::Result r = Journals::create(QString(250, QChar(u'à')));
    // When the file system refuses the name, the result is Error with some message, and no partial
    // file is left.
    QCOMPARE(int(r.outcome), int(Journals::Outcome::Error));
    QVERIFY(!r.message.isEmpty());
    QVERIFY(folderContents(folder.path()).isEmpty());
}

// A non-empty journal is removed and reported as done; the other journal stays listed.
void TestJournalFiles::removeDeletesTheJournal()
{
    TestFolder folder;
    folder.write(QStringLiteral("Uno.cnt"), QByteArray(12179, 'a'));
    folder.write(QStringLiteral("Due.cnt"), QByteArray());
    const Journals::Result r = Journals::remove(QStringLiteral("Uno.cnt"));
    QCOMPARE(int(r.outcome), int(Journals::Outcome::Done));
    QCOMPARE(r.message, QStringLiteral("Il Cantilog è stato eliminato con successo."));
    QCOMPARE(Journals::list(), QStringList{"Due.cnt"});
}

// Removing a journal that does not exist still reports Done.
void TestJournalFiles::removeOfAJournalAlreadyGoneSucceeds()
{
    TestFolder folder;
    const Journals::Result r = Journals::remove(QStringLiteral("Sparito.cnt"));
    QCOMPARE(int(r.outcome), int(Journals::Outcome::Done));
}

void TestJournalFiles::removeReportsAFileStillThere()
{
    TestFolder folder;
    // A folder with contents is an entry that a file deletion leaves in place.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Bloccato.cnt")));
    folder.write(QStringLiteral("Bloccato.cnt/dentro"), "x");
    // The entry survives the deletion, so the result is Error and the message names the problem.
    const Journals::Result r = Journals::remove(QStringLiteral("Bloccato.cnt"));
    QCOMPARE(int(r.outcome), int(Journals::Outcome::Error));
    QVERIFY(r.message.startsWith(QStringLiteral("Attenzione: il sistema non permette di eliminare")));
    QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("Bloccato.cnt"))));
}

// "journals" prints the chooser's list, one name per line ending in '\n', in the same order and
// with the same filter; an empty folder prints nothing and exits with 0.
void TestJournalFiles::cliJournalsPrintsTheChooserList()
{
    TestFolder folder;
    for (const char *name : {"zeta.cnt", "Alfa.CNT", "beta.cnt", "note.txt"})
        folder.write(QString::fromLatin1(name), QByteArray());
    const CliRunner::Run r =
        CliRunner::inProcess({QStringLiteral("--folder"), folder.path(), QStringLiteral("journals")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("Alfa.CNT\nbeta.cnt\nzeta.cnt\n"));
    QVERIFY(r.err.isEmpty());

    QTemporaryDir empty;
    const CliRunner::Run none =
        CliRunner::inProcess({QStringLiteral("--folder"), empty.path(), QStringLiteral("journals")});
    QCOMPARE(none.status, 0);
    QVERIFY(none.out.isEmpty());
}

// Columns: a file to create first (empty for none), the name argument, the exit status, the
// expected standard output and error, and the journals left afterwards. Success goes to standard
// output with status 0, and a refusal goes to standard error with status 1.
void TestJournalFiles::cliCreateJournal_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QStringList>("journals");
    // The library messages are printed with \n in place of \r\n and a trailing newline.
    const QString created = QStringLiteral("Il file di archivio relativo al nuovo Cantilog è stato creato con "
                                           "successo.\n\nE' ora possibile visualizzarlo nell'elenco dei "
                                           "Cantilog esistenti.\n");
    const QString used = QStringLiteral("Attenzione: il nome del Cantilog indicato è già stato utilizzato in "
                                        "precedenza.\n\nInserire un nome diverso oppure, se si desidera "
                                        "visualizzare un Cantilog già creato, premere il pulsante Compila "
                                        "Cantilog esistente.\n");
    QTest::newRow("new") << ""
                         << " Scuola media " << 0 << created << "" << QStringList{"Scuola media.cnt"};
    QTest::newRow("used in other capitals") << "scuola MEDIA.Cnt"
                                            << "Scuola media" << 1 << "" << used << QStringList{"scuola MEDIA.Cnt"};
    QTest::newRow("missing name") << ""
                                  << "  " << 1 << "" << kNameMissing + u'\n' << QStringList{};
    QTest::newRow("separator") << ""
                               << "a/b" << 1 << ""
                               << "" << QStringList{};
}

void TestJournalFiles::cliCreateJournal()
{
    QFETCH(QString, existing);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QStringList, journals);
    TestFolder folder;
    if (!existing.isEmpty())
        folder.write(existing, QByteArray());
    const CliRunner::Run r =
        CliRunner::inProcess({QStringLiteral("--folder"), folder.path(), QStringLiteral("create-journal"), name});
    QCOMPARE(r.status, status);
    QCOMPARE(r.out, out);
    // With no expected error text, standard error must be empty exactly when the status is 0. The
    // "separator" row thus needs some error text without fixing its wording.
    if (err.isEmpty())
        QCOMPARE(r.err.isEmpty(), status == 0);
    else
        QCOMPARE(r.err, err);
    QCOMPARE(Journals::list(), journals);
}

// Each row gives "create-journal" or "journals" the wrong number of arguments.
void TestJournalFiles::cliUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("create without name") << QStringList{"create-journal"};
    QTest::newRow("create with two names") << QStringList{"create-journal", "a", "b"};
    QTest::newRow("journals with argument") << QStringList{"journals", "x"};
}

void TestJournalFiles::cliUsage()
{
    QFETCH(QStringList, args);
    TestFolder folder;
    const CliRunner::Run r = CliRunner::inProcess(QStringList{QStringLiteral("--folder"), folder.path()} + args);
    // A wrong argument count exits with 2 and creates nothing.
    QCOMPARE(r.status, 2);
    QVERIFY(folderContents(folder.path()).isEmpty());
}

QTEST_MAIN(TestJournalFiles)
#include "test_journal_files.moc"

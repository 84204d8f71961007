/*
 * Sets up the journal screens once for the whole run and resets shared state around each test.
 * initTestCase builds the menu, creation, chooser and editor screens, stores each in the global
 * pointer the program uses and in a member, and registers a bare widget as the start area. init
 * and cleanup give every test a new folder and scripted dialogs, and hide all windows before those
 * go; cleanupTestCase deletes the screens. The static helpers build, read back and count journal
 * records through the journal layout, and openJournal and fillJournalLevel drive the screens as a
 * user would.
 */
#include "JournalScreensTest.h"

#include "archive/ArchiveFile.h"
#include "archive/RecordLayout.h"
#include "foundation/Formats.h"
#include "foundation/ui/PictureButton.h"
#include "journal/ui/ApriGiornale.h"
#include "journal/ui/CreaGiornale.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/MenuGiornale.h"
#include "shell/ui/Screens.h"

#include "Fixtures.h"
#include "ScreenFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

void JournalScreensTest::initTestCase()
{
    // Fixes today for every test of the class, so anything derived from the current date is the
    // same on each run.
    Formats::setToday(QDate(2024, 3, 15));
    // The start screen is only where the journal area returns to.
    m_start = new QWidget;
    m_start->setObjectName(QStringLiteral("frmAvvio"));
    // Registered as the start area, so screens that return to the start show this widget.
    Areas::start.set(m_start);
    // Each screen goes both into the global the program reaches and into a member the tests use.
    frmMenuGiornale = m_menu = new TfrmMenuGiornale;
    frmCreaGiornale = m_create = new TfrmCreaGiornale;
    frmApriGiornale = m_chooser = new TfrmApriGiornale;
    frmGiornale = m_editor = new TfrmGiornale;
    const std::pair<QWidget *, const char *> screens[] = {{m_menu, "frmMenuGiornale"},
                                                          {m_create, "frmCreaGiornale"},
                                                          {m_chooser, "frmApriGiornale"},
                                                          {m_editor, "frmGiornale"}};
    // Names each screen after its global variable.
    for (const auto &[screen, name] : screens)
        screen->setObjectName(QLatin1String(name));
}

void JournalScreensTest::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void JournalScreensTest::cleanup()
{
    // Windows are hidden while the scripted dialogs are still installed; the dialogs are removed
    // before the folder.
    QVERIFY(Fixtures::hideAllWindows());
    m_dialogs.reset();
    m_folder.reset();
}

void JournalScreensTest::cleanupTestCase()
{
    // Deletes the screens in reverse order of creation, with the start widget last.
    for (QWidget *w : {static_cast<QWidget *>(m_editor), static_cast<QWidget *>(m_chooser),
                       static_cast<QWidget *>(m_create), static_cast<QWidget *>(m_menu), m_start}) {
        delete w;
    }
}

Record JournalScreensTest::page(const QString &numero, const QString &data, const QString &meteo)
{
    // Starts from an empty record of the journal layout; fields not set here keep their empty
    // value.
    Record r(Layouts::journal());
    Fixtures::setField(r, u"Numero", numero);
    Fixtures::setField(r, u"Data", data);
    Fixtures::setField(r, u"Committente", QStringLiteral("Comune di Lucca"));
    Fixtures::setField(r, u"Impresa", QStringLiteral("Edil Toscana srl"));
    Fixtures::setField(r, u"Oggetto", QStringLiteral("Scuola media"));
    Fixtures::setField(r, u"Direttore", QStringLiteral("Ing. Neri"));
    Fixtures::setField(r, u"Meteo", meteo);
    return r;
}

Record JournalScreensTest::storedPage(const QString &path, qint64 position)
{
    ArchiveFile file(path, Layouts::journal().recordSize());
    QByteArray bytes;
    // A file that cannot be opened or a position that cannot be read yields an empty record rather
    // than a test failure.
    if (!file.open() || !file.read(position, &bytes))
        return Record(Layouts::journal());
    return Record::decode(Layouts::journal(), bytes.constData());
}

qint64 JournalScreensTest::pagesIn(const QString &path)
{
    // Counts whole records only: 250 bytes with 100-byte records gives 2.
    return QFileInfo(path).size() / Layouts::journal().recordSize();
}

QString JournalScreensTest::makeFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir + u'/' + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

void JournalScreensTest::openJournal(const QString &item)
{
    // Shows the chooser in place of the start screen before picking a file.
    AreaScreen::switchTo(m_chooser, m_start);
    const auto found = m_chooser->lstFiles->findItems(item, Qt::MatchExactly);
    // Exactly one list item must match the text, or the test stops here.
    QCOMPARE(found.size(), 1);
    m_chooser->lstFiles->setCurrentItem(found.first());
    Fixtures::click(m_chooser->btnApri);
    // Opening must show the editor and hide the chooser.
    QVERIFY(m_editor->isVisible());
    QVERIFY(!m_chooser->isVisible());
}

void JournalScreensTest::fillJournalLevel()
{
    m_editor->txtNumero->setText(QStringLiteral("7"));
    m_editor->txtCommittente->setText(QStringLiteral("Comune di Lucca"));
    m_editor->txtImpresa->setText(QStringLiteral("Edil Toscana srl"));
    m_editor->txtOggetto->setText(QStringLiteral("Ampliamento scuola media"));
    m_editor->txtDirettore->setText(QStringLiteral("Ing. Neri"));
    m_editor->txtResponsabile->setText(QStringLiteral("Arch. Conti"));
}

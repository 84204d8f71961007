/*
 * Makes the start, workers and journal screens once under a fixed date and registers them in the
 * program's global pointers and areas. Each test gets a fresh TestFolder and ScriptedDialogs, and
 * both are dropped after every window is hidden. stored and storedCount read the workers archive
 * back as the program writes it.
 */
#include "WorkersScreensTest.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/RecordLayout.h"
#include "foundation/Formats.h"
#include "foundation/ui/PictureButton.h"
#include "journal/ui/Giornale.h"
#include "shell/ui/Avvio.h"
#include "shell/ui/Screens.h"
#include "workers/ui/Istruttori.h"

#include "ScreenFixtures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// The due dates are set against the fixed date, 10/06/2024, that initTestCase sets.
const QList<Fixtures::Fields> WorkersScreensTest::kWorkers = {
    {{"Cognome", "Rossi"},
     {"Nome", "Mario"},
     {"Codice", "Autista"},
     {"CodFisc", "RSSMRA80A01H501U"},
     {"Recapito", "333 1234567"},
     {"Decorrenza", "01/07/2023"},
     {"Scadenza", "20/06/2024"},
     {"Preavviso", "10"},
     {"Totale", "1500,00"},
     {"Rata", "500,00"},
     {"Acquisto", "Tempo determinato"}},
    {{"Cognome", "Bianchi"},
     {"Nome", "Luca"},
     {"Codice", "Muratore"},
     {"Familiari", "lun-ven 8-17"},
     {"Scadenza", "20/06/2024"},
     {"Preavviso", "9"},
     {"Note", "patente C"}},
    {{"Cognome", "Grossi"},
     {"Nome", "Anna"},
     {"Codice", "Geometra"},
     {"Scadenza", "01/01/2023"},
     {"Preavviso", "0"},
     {"Email", "anna.grossi@example.it"}},
};

void WorkersScreensTest::initTestCase()
{
    // The fixed date keeps kToday and the due and expired states the same on every run.
    Formats::setToday(QDate(2024, 6, 10));
    // Each screen is also stored in the program's global pointer, and cleanupTestCase clears these
    // pointers.
    frmAvvio = m_start = new TfrmAvvio;
    frmIstruttori = m_editor = new TfrmIstruttori;
    frmGiornale = m_journal = new TfrmGiornale;
    Areas::start.set(m_start);
    Areas::workers.set(m_editor);
}

void WorkersScreensTest::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void WorkersScreensTest::cleanup()
{
    // Windows are hidden first, then the dialog script and the program folder are dropped, in that
    // order.
    QVERIFY(Fixtures::hideAllWindows());
    m_dialogs.reset();
    m_folder.reset();
}

void WorkersScreensTest::cleanupTestCase()
{
    // The screens are deleted in the reverse order of their creation.
    for (QWidget *w :
         {static_cast<QWidget *>(m_journal), static_cast<QWidget *>(m_editor), static_cast<QWidget *>(m_start)}) {
        delete w;
    }
    frmAvvio = nullptr;
    frmIstruttori = nullptr;
    frmGiornale = nullptr;
}

Record WorkersScreensTest::stored(qint64 position)
{
    std::optional<Record> r = Record::read(Archives::workersPath(), Layouts::workers(), position);
    // A record that cannot be read comes back as an empty record of the workers layout.
    return r ? *r : Record(Layouts::workers());
}

qint64 WorkersScreensTest::storedCount()
{
    ArchiveFile file(Archives::workersPath(), Layouts::workers().recordSize());
    qint64 n = -1;
    // -1 marks an archive that could not be opened or counted, unlike 0 for an empty one.
    if (!file.open() || !file.count(&n))
        return -1;
    return n;
}

QLineEdit *WorkersScreensTest::lineOf(QWidget *control)
{
    // A combo box gives its own line edit, which is null if the combo is not editable; any other
    // control that is not a QLineEdit gives null.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}

void WorkersScreensTest::openEditor()
{
    // The checks confirm that the start screen's button shows the editor and hides the start
    // screen.
    m_start->showMaximized();
    Fixtures::click(m_start->btnAnagrafica);
    QVERIFY(m_editor->isVisible());
    QVERIFY(!m_start->isVisible());
}

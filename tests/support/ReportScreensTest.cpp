/*
 * Sets up the page editor once for the print and export tests, registered in the global the
 * program uses, with today fixed. Each test gets a new folder and scripted dialogs and starts from
 * an empty record with a blank position label. cleanup hides every window before removing the
 * dialogs, and cleanupTestCase deletes the editor and clears the global.
 */
#include "ReportScreensTest.h"

#include "archive/Record.h"
#include "archive/RecordLayout.h"
#include "archive/ui/BrowseEdit.h"
#include "foundation/Formats.h"
#include "journal/ui/Giornale.h"

#include "ScreenFixtures.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

void ReportScreensTest::initTestCase()
{
    Formats::setToday(QDate(2026, 3, 1));
    frmGiornale = m_editor = new TfrmGiornale;
}

void ReportScreensTest::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // Shows an empty journal record, so values typed or loaded by an earlier test do not carry
    // over.
    m_editor->browse->show(Record(Layouts::journal()));
    m_editor->lblPosizione->clear();
}

void ReportScreensTest::cleanup()
{
    QVERIFY(Fixtures::hideAllWindows());
    m_dialogs.reset();
    m_folder.reset();
}

void ReportScreensTest::cleanupTestCase()
{
    delete m_editor;
    // Cleared so nothing run later reaches the deleted editor through the global.
    frmGiornale = nullptr;
}

void ReportScreensTest::fillEditor()
{
    // The number has blanks around it, the object stays empty, and the annotations span two lines
    // with an accented letter.
    m_editor->txtNumero->setText(QStringLiteral("  7/2026 "));
    m_editor->txtData->setText(QStringLiteral("01/03/2026"));
    m_editor->txtCommittente->setText(QStringLiteral("Comune di Lucca"));
    m_editor->txtImpresa->setText(QStringLiteral("Edil Toscana srl"));
    m_editor->txtOggetto->setText(QString());
    m_editor->txtMeteo->setText(QStringLiteral("Pioggia"));
    m_editor->txtAnnotazioni->setPlainText(QStringLiteral("Prima riga\nSeconda riga è qui"));
    m_editor->txtDirettore->setText(QStringLiteral("Ing. Neri"));
}

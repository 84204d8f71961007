/*
 * Sets up and drives the equipment editor as a user would. init builds a fresh folder, scripted
 * dialogs and the start screen before the editor, and cleanup tears them down in reverse order.
 * typeItem enters one item through keys, clicks and a queued calendar answer.
 */
#include "EquipmentScreensTest.h"

#include "archive/Archives.h"
#include "equipment/ui/Attrezzature.h"
#include "foundation/Formats.h"
#include "foundation/ui/Calendario.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/ScreenLink.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

EquipmentScreensTest::StartScreen::StartScreen()
{
    setObjectName(QStringLiteral("frmAvvio"));
    Areas::start.set(this);
}

void EquipmentScreensTest::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_start = std::make_unique<StartScreen>();
    // Today is fixed before the editor exists, so anything the editor reads from today while it is
    // being built is 10 June 2024.
    Formats::setToday(QDate(2024, 6, 10));
    m_editor = std::make_unique<TfrmAttrezzature>();
    m_editor->show();
    // Key clicks only reach an active window, so the test waits for activation before typing.
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
}

void EquipmentScreensTest::cleanup()
{
    m_editor.reset();
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    m_start.reset();
    m_dialogs.reset();
    m_folder.reset();
    // An invalid date undoes the fixed today before the next test.
    Formats::setToday(QDate());
}

Record EquipmentScreensTest::stored(qint64 position)
{
    const std::optional<Record> r = Record::read(Archives::equipmentPath(), Layouts::equipment(), position);
    // A position with no record gives an empty record, so comparisons fail instead of the test
    // crashing.
    return r.value_or(Record(Layouts::equipment()));
}

void EquipmentScreensTest::typeItem(const Item &item)
{
    TfrmAttrezzature &e = *m_editor;
    QTest::mouseClick(e.cmdNuovo, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), e.txtCodice);
    QTest::keyClicks(e.txtCodice, QLatin1String(item.code));
    QTest::keyClick(e.txtCodice, Qt::Key_Return);
    QTest::keyClick(e.txtTipologia, Qt::Key_Return);
    // Selecting first makes the typed text replace the default instead of being appended to it.
    e.txtEuro->selectAll();
    QTest::keyClicks(e.txtEuro, QLatin1String(item.amount));
    QTest::keyClick(e.txtEuro, Qt::Key_Return);
    QTest::keyClicks(e.txtMarca, QLatin1String(item.make));
    QTest::keyClick(e.txtMarca, Qt::Key_Return);
    QTest::keyClicks(e.txtDescrizione, QLatin1String(item.description));
    e.txtDitta->setFocus();
    QTest::keyClicks(e.txtDitta, QLatin1String(item.supplier));
    // The driver is queued before Space opens the modal calendar, which would otherwise block the
    // test. It picks the revision date and presses import.
    m_dialogs->modalDrivers.enqueue([date = item.revision](QDialog *d) {
        auto *calendar = qobject_cast<TfrmCalendario *>(d);
        QVERIFY(calendar);
        calendar->calAppuntamenti->setSelectedDate(date);
        QTest::mouseClick(calendar->btnImporta, Qt::LeftButton);
    });
    e.txtDataSca->setFocus();
    QTest::keyClick(e.txtDataSca, Qt::Key_Space);
    e.txtPreavviso->selectAll();
    QTest::keyClicks(e.txtPreavviso, QLatin1String(item.notice));
    e.chkEffettuata->setChecked(item.done);
    QTest::mouseClick(e.cmdSalva, Qt::LeftButton);
}

void EquipmentScreensTest::enterItems()
{
    for (const Item &item : {kDrill, kMixer, kLevel})
        typeItem(item);
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("3"));
    m_dialogs->clear();
}

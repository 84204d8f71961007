#pragma once

#include "archive/Record.h"

#include "Fixtures.h"
#include "ScriptedDialogs.h"
#include "TestFolder.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QLineEdit;
class QWidget;
class TfrmAvvio;
class TfrmGiornale;
class TfrmIstruttori;

// The base of the tests of the workers screens: the start screen, the workers editor and the
// journal page editor made once as the program makes them; a fresh program folder and scripted
// dialogs for each test; workers read back as the program stores them.
class WorkersScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

protected:
    inline static const QString kToday = QStringLiteral("10/06/2024");
    inline static const QString kOverwritten =
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
    // Three workers: one due in ten days, one due with a notice too short to list, one long expired.
    static const QList<Fixtures::Fields> kWorkers;

    static Record stored(qint64 position);
    static qint64 storedCount();
    // The line edit a field's text is typed into (a combo edit's own line edit).
    static QLineEdit *lineOf(QWidget *control);

    // Opens the workers editor from the start screen's button.
    void openEditor();

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    TfrmAvvio *m_start = nullptr;
    TfrmIstruttori *m_editor = nullptr;
    TfrmGiornale *m_journal = nullptr;
};

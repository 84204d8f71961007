#pragma once

#include "ScriptedDialogs.h"
#include "TestFolder.h"

#include <QObject>

#include <memory>

class TfrmGiornale;

// The base of the tests of the screens that print and export: the page editor made once as the
// program makes it, shown empty before each test, with today set to 01/03/2026; a fresh program
// folder and scripted dialogs for each test.
class ReportScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

protected:
    // Types a page into the editor, with blanks around the number and an empty object.
    void fillEditor();

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    TfrmGiornale *m_editor = nullptr;
};

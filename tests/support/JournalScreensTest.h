#pragma once

#include "archive/Record.h"

#include "ScriptedDialogs.h"
#include "TestFolder.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;
class TfrmApriGiornale;
class TfrmCreaGiornale;
class TfrmGiornale;
class TfrmMenuGiornale;

// The base of the tests of the journal screens: the area menu, creation, the chooser and the page
// editor made once as the program makes them, over a start screen they return to; a fresh program
// folder and scripted dialogs for each test; journals of pages written as the program writes them.
class JournalScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

protected:
    inline static const QString kToday = QStringLiteral("15/03/2024");
    inline static const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
    inline static const QString kOverwritten =
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

    // A journal page of the building site used throughout.
    static Record page(const QString &numero, const QString &data, const QString &meteo);
    static Record storedPage(const QString &path, qint64 position);
    static qint64 pagesIn(const QString &path);
    // Writes `bytes` to the file `name` of `dir` and returns its path.
    static QString makeFile(const QString &dir, const QString &name, const QByteArray &bytes);

    // Opens the journal listed as `item` from the chooser, as the user does.
    void openJournal(const QString &item);
    // Fills the fields a page needs before it can be saved.
    void fillJournalLevel();

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QWidget *m_start = nullptr;
    TfrmMenuGiornale *m_menu = nullptr;
    TfrmCreaGiornale *m_create = nullptr;
    TfrmApriGiornale *m_chooser = nullptr;
    TfrmGiornale *m_editor = nullptr;
};

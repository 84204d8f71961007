#pragma once

#include "archive/Record.h"
#include "equipment/ui/Attrezzature.h"

#include "ScriptedDialogs.h"
#include "TestFolder.h"

#include <QDate>
#include <QObject>
#include <QWidget>

#include <memory>

// The base of the tests of the equipment screens: a fresh program folder, scripted dialogs, a
// start screen and the equipment editor shown on 10 June 2024 for each test; items typed into the
// editor as a user types them.
class EquipmentScreensTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    // What the user types for one item; the other fields stay as New leaves them.
    struct Item {
        const char *code, *make, *description, *amount, *supplier;
        QDate revision;
        const char *notice;
        bool done;
    };
    inline static const Item kDrill{
        "TR-01", "Bosch GBH 5-40", "Trapano a percussione", "12,5", "Edil Forniture", {2024, 6, 20}, "10", false};
    inline static const Item kMixer{"BT-02",          "Imer Syntesi", "Betoniera", "1250",
                                    "Noleggi Centro", {2024, 6, 1},   "5",         false};
    inline static const Item kLevel{"LV-03", "Leica Rugby", "Livella laser", ",125", "Edil Forniture", {2024, 1, 31},
                                    "0",     true};

    // The start screen the editor goes back to.
    class StartScreen : public QWidget {
    public:
        StartScreen();
    };

    static Record stored(qint64 position);

    // Types the item as a user does: Enter from field to field, the calendar for the revision date.
    void typeItem(const Item &item);
    // Types the drill, the mixer and the level, stored at positions 1 to 3.
    void enterItems();

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<StartScreen> m_start;
    std::unique_ptr<TfrmAttrezzature> m_editor;
};

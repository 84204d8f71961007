#pragma once

#include "archive/ui/BrowseEdit.h"
#include "archive/ui/SummaryScreen.h"
#include "foundation/ui/Dialogs.h"

#include <memory>

// A summary of the inventory: a chosen line's record is loaded into the equipment editor with
// its position.
class EquipmentSummary : public SummaryScreen {
    Q_OBJECT
protected:
    EquipmentSummary(QWidget *owner, const char *caption, const SummaryDesign &design, int extraHeight = 0);
    QString archivePath() const override;

    // Opens a fresh summary of that class owned by `owner`, loading into `editor`, modally.
    template <typename Screen>
    static void openOn(QWidget *owner, BrowseEdit *editor)
    {
        std::unique_ptr<Screen> screen(new Screen(owner));
        screen->setEditor(editor);
        Modal::execModal(screen.get());
    }
};

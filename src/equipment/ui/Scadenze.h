#pragma once

#include "equipment/ui/RevisionSummary.h"

// The items whose revision falls within its notice days or is past.
class TfrmScadenze : public RevisionSummary {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Riepilogo revisioni in scadenza o scadute";
    explicit TfrmScadenze(QWidget *owner = nullptr);
    // Opens a fresh summary owned by `owner`, loading into `editor`, modally.
    static void open(QWidget *owner, BrowseEdit *editor);
};

extern TfrmScadenze *frmScadenze;

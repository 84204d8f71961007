/*
 * Declares the overdue-revision summary, a RevisionSummary fixed to the Overdue rule, with its
 * caption and modal opener.
 */
#pragma once

#include "equipment/ui/RevisionSummary.h"

// The items whose revision is past.
class TfrmScadute : public RevisionSummary {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Riepilogo revisioni scadute";
    explicit TfrmScadute(QWidget *owner = nullptr);
    static void open(QWidget *owner, BrowseEdit *editor);
};

extern TfrmScadute *frmScadute;

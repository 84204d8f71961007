/*
 * Binds the overdue revision rule to a summary screen that opens modally on an editor.
 */
#include "equipment/ui/Scadute.h"

TfrmScadute *frmScadute = nullptr;

TfrmScadute::TfrmScadute(QWidget *owner) : RevisionSummary(owner, Revisions::Summary::Overdue) {}

void TfrmScadute::open(QWidget *owner, BrowseEdit *editor) { openOn<TfrmScadute>(owner, editor); }

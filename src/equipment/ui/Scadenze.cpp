/*
 * Binds the due-or-overdue revision rule to a summary screen that opens modally on an editor.
 */
#include "equipment/ui/Scadenze.h"

TfrmScadenze *frmScadenze = nullptr;

TfrmScadenze::TfrmScadenze(QWidget *owner) : RevisionSummary(owner, Revisions::Summary::DueOrOverdue) {}

void TfrmScadenze::open(QWidget *owner, BrowseEdit *editor) { openOn<TfrmScadenze>(owner, editor); }

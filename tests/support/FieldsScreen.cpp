/*
 * Lays out txtA to txtC 40 pixels apart, the memo txtNote below them and txtData at the bottom, in
 * a 300 by 300 window.
 */
#include "FieldsScreen.h"

#include "foundation/ui/Widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>

FieldsScreen::FieldsScreen()
{
    a = Widgets::lineEdit(this, "txtA", QRect(20, 20, 100, 24));
    b = Widgets::lineEdit(this, "txtB", QRect(20, 60, 100, 24));
    c = Widgets::lineEdit(this, "txtC", QRect(20, 100, 100, 24));
    notes = Widgets::memo(this, "txtNote", QRect(20, 140, 200, 80));
    date = Widgets::lineEdit(this, "txtData", QRect(20, 240, 100, 24));
    resize(300, 300);
}

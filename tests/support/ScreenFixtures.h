#pragma once

#include <QStringList>

class QAbstractButton;
class QListWidget;
class QWidget;

// Helpers for the tests of screens.
namespace Fixtures {

// Clicks `button` with the mouse as the user does; it must be there and enabled.
void click(QAbstractButton *button);

// Hides every visible top-level window and waits until none is shown.
bool hideAllWindows();

// The texts of a list's items, in list order.
QStringList itemTexts(const QListWidget *list);
// Double-clicks the item in `row` as the user does.
void doubleClickRow(QListWidget *list, int row);
// Types `text` into `w` character by character, as keys that carry only their text.
void typeText(QWidget *w, const QString &text);

} // namespace Fixtures

/*
 * Gives a widget the focus and, for a line edit, selects its whole text.
 */
#include "foundation/ui/FocusField.h"

#include <QLineEdit>

void focusField(QWidget *field)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
}

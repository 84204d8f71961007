/*
 * An event filter on a line edit, parented to it, that clears the field or opens the calendar
 * instead of letting keys edit the text.
 */
#include "foundation/ui/DateField.h"

#include "foundation/ui/Calendario.h"

#include <QKeyEvent>
#include <QLineEdit>

DateField::DateField(QLineEdit *field, const QString &modeWord) : QObject(field), m_field(field), m_modeWord(modeWord)
{}

DateField *DateField::install(QLineEdit *field, const QString &modeWord)
{
    // Read-only, so the only ways to change the text are these keys and the calendar.
    field->setReadOnly(true);
    auto *d = new DateField(field, modeWord);
    field->installEventFilter(d);
    return d;
}

bool DateField::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        m_field->clear();
        return true;
    // Focus keys and lone modifiers stay with the focus chain.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return false;
    default:
        // The calendar runs modally. Returning true keeps the key that opened it from reaching the
        // field.
        TfrmCalendario::open(m_field, m_modeWord);
        return true;
    }
}

/*
 * Event filter on a field, and on its line edit when they differ, that works with the field's
 * InputRule. On every key release it has the rule reshape the field's text. For a field that takes
 * only its own characters, it swallows key presses that carry no printable character, except the
 * clipboard shortcuts and the keys accepted by passes(). It also selects a default value whole
 * when the line gains the focus, and again when the click that gave the focus is released.
 */
#include "foundation/ui/FieldKeys.h"

#include "foundation/ui/InputRule.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// True for keys that must reach even a field that takes only its own characters: Enter, Tab, the
// lone modifiers and the keys that edit or move the caret.
bool passes(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// Only these exact texts count: "0.00" or " 0" are not treated as default.
bool isDefault(const QLineEdit *line)
{
    return line->text() == QLatin1String("0") || line->text() == QLatin1String("0,00");
}

} // namespace

FieldKeys::FieldKeys(QWidget *field, QLineEdit *line, const InputRule *rule, bool onlyItsCharacters)
    : QObject(field), m_line(line), m_rule(rule), m_onlyItsCharacters(onlyItsCharacters)
{}

FieldKeys *FieldKeys::install(QWidget *field, QLineEdit *line, const InputRule *rule, bool onlyItsCharacters)
{
    // The filter is a child of `field`, so it is destroyed with it.
    auto *keys = new FieldKeys(field, line, rule, onlyItsCharacters);
    field->installEventFilter(keys);
    // A separate line edit is watched only when the focus and mouse handling below applies to it;
    // when `line` is `field`, one installation serves both.
    if (line != field && onlyItsCharacters)
        line->installEventFilter(keys);
    return keys;
}

bool FieldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (m_onlyItsCharacters && watched == m_line) {
        // A field holding its default value is selected whole, however it gets the focus, so the
        // first key replaces it; the click that gives the focus would otherwise place the caret.
        if (event->type() == QEvent::FocusIn) {
            // Remembers whether a click brought the focus, so that the click's release can restore
            // the selection that the click may have replaced with a caret.
            m_clickSelects = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            if (isDefault(m_line))
                m_line->selectAll();
        } else if (event->type() == QEvent::MouseButtonRelease && m_clickSelects) {
            m_clickSelects = false;
            // Does nothing if the user dragged out a selection of their own.
            if (isDefault(m_line) && !m_line->hasSelectedText())
                m_line->selectAll();
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        // Returns false so that the release still reaches the field.
        m_rule->reshapeField();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !m_onlyItsCharacters)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // These shortcuts go on to the line edit. Text brought in by Paste is then judged by the
    // field's validator.
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll) ||
        key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || passes(key->key()))
        return false;
    const QString text = key->text();
    // Swallows keys whose text is empty or starts with a non-printable character. Printable keys
    // go on to the field and its validator. Only the first character is checked.
    return text.isEmpty() || !text.at(0).isPrint();
}

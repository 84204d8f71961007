#include "foundation/ui/FieldKeys.h"

#include "foundation/ui/InputRule.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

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
        return true;
    default:
        return false;
    }
}

} // namespace

FieldKeys::FieldKeys(QWidget *field, const InputRule *rule, bool onlyItsCharacters)
    : QObject(field), m_rule(rule), m_onlyItsCharacters(onlyItsCharacters)
{}

FieldKeys *FieldKeys::install(QWidget *field, const InputRule *rule, bool onlyItsCharacters)
{
    auto *keys = new FieldKeys(field, rule, onlyItsCharacters);
    field->installEventFilter(keys);
    return keys;
}

bool FieldKeys::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        m_rule->reshapeField();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !m_onlyItsCharacters)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Paste) || passes(key->key()))
        return false;
    const QString text = key->text();
    return text.isEmpty() || !text.at(0).isPrint();
}

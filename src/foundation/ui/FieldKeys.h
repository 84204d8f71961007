#pragma once

#include <QObject>

class InputRule;

// The keys of a field with an input rule. A field that takes only its own characters (digits,
// an amount) keeps every key without a character from the field but the ones that edit in place
// (Backspace, Delete, Left, Right), Paste (the rule judges what it brings) and the keys that keep
// their meaning in every field: Enter (the Enter order's), Tab, Shift+Tab and lone modifiers.
// Every key released in the field reshapes its text.
class FieldKeys : public QObject {
    Q_OBJECT
public:
    // `field` is the widget that receives the keys (an editable combo box, not its line edit).
    static FieldKeys *install(QWidget *field, const InputRule *rule, bool onlyItsCharacters);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldKeys(QWidget *field, const InputRule *rule, bool onlyItsCharacters);
    const InputRule *m_rule;
    bool m_onlyItsCharacters;
};

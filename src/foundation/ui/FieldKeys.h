#pragma once

#include <QObject>

class InputRule;
class QLineEdit;

// The keys of a field with an input rule. A field that takes only its own characters (digits,
// an amount) keeps every key without a character from the field but the ones that edit in place or
// move the caret (Backspace, Delete, the arrows, Home, End, with Shift to select), Select all, Copy,
// Cut, Paste (the rule judges what it brings) and the keys that keep their meaning in every field:
// Enter (the Enter order's), Tab, Shift+Tab and lone modifiers; such a field holding its default
// value ("0", "0,00") is selected whole when it gets the focus. Every key released in the field
// reshapes its text.
class FieldKeys : public QObject {
    Q_OBJECT
public:
    // `field` is the widget that receives the keys (an editable combo box, not its line edit);
    // `line` holds the text.
    static FieldKeys *install(QWidget *field, QLineEdit *line, const InputRule *rule, bool onlyItsCharacters);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldKeys(QWidget *field, QLineEdit *line, const InputRule *rule, bool onlyItsCharacters);
    QLineEdit *m_line;
    const InputRule *m_rule;
    bool m_onlyItsCharacters;
    bool m_clickSelects = false; // the focus came with a click: its release selects a default value
};

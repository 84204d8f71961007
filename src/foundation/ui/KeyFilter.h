#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

class QComboBox;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// What a single-line field lets the user type. The same rule holds for typed keys, text
// committed by an input method and pasted text. Enter, Tab, Shift+Tab and lone modifier keys
// always pass (Enter is the Enter order's).
class KeyFilter : public QObject {
    Q_OBJECT
public:
    enum Kind {
        Free = 0,
        Digits = 0x1,    // only decimal digits; keys without a character but Backspace, Delete, Left
                         // and Right are swallowed
        Amount = 0x2,    // as Digits, and the comma
        UpperCase = 0x4, // after every keystroke: a-z as A-Z, blanks at both ends removed
        Trimmed = 0x8,   // after every keystroke: blanks at both ends removed
    };
    Q_DECLARE_FLAGS(Kinds, Kind)

    // `refused`: characters that never reach the field, whatever else the kinds allow.
    static KeyFilter *install(QLineEdit *field, Kinds kinds, bool (*refused)(QChar) = nullptr);
    // An editable combo box: the filter watches the box and rewrites its line edit.
    static KeyFilter *install(QComboBox *field, Kinds kinds, bool (*refused)(QChar) = nullptr);

    bool admits(QChar c) const;
    QString admitted(const QString &text) const; // `text` without the characters refused
    QString retyped(const QString &text) const;  // the text after a keystroke
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyFilter(QWidget *target, QLineEdit *line, Kinds kinds, bool (*refused)(QChar));
    bool keyPress(QKeyEvent *event); // true when the key is kept from the field
    bool commit(QInputMethodEvent *event);
    void paste(int clipboardMode);
    void retype();

    QWidget *m_target;
    QLineEdit *m_line;
    Kinds m_kinds;
    bool (*m_refused)(QChar);
    bool m_sending = false;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyFilter::Kinds)

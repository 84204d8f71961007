#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// How a field's whole text is rewritten after every edit and every key release.
enum class Reshape {
    None,
    Trimmed,   // blanks at both ends taken off
    UpperCase, // as Trimmed, and the letters a-z turned into A-Z (accented letters stay)
};

// What a single-line field lets the user enter, as Qt applies it to every edit: typed keys, text
// committed by an input method, pasted text (keys, context menu, middle button) and dropped text.
// The characters an edit brings in go through fixupAdded(), which subclasses narrow; the whole text is
// then reshaped. Text the program puts into the field (FieldInput::show) is shown as it is until
// the user edits the field or releases a key in it.
class InputRule : public QValidator {
    Q_OBJECT
public:
    // Installs the rule on `field`, which owns it.
    InputRule(QLineEdit *field, Reshape reshape);

    State validate(QString &text, int &pos) const override;
    // Narrows `added`, the characters an edit brings in between `before` and `after`, the text it keeps.
    virtual void fixupAdded(QString &added, const QString & /*before*/, const QString & /*after*/) const
    {
        fixup(added);
    }
    // Reshapes the field's text in place (a key was released in it).
    void reshapeField() const;

private:
    // The cursor stays where it was, less the blanks taken off in front of it.
    void reshape(QString &text, int &pos) const;

    QLineEdit *m_field;
    Reshape m_reshape;
    QString m_before; // the field's text before the edit being judged
};

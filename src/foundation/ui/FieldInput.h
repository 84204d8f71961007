#pragma once

// What the user may enter in a single-line field, set up from the fields' tables.

#include <QString>

class QChar;
class QComboBox;
class QLineEdit;

enum class Input : unsigned {
    Free = 0,
    Digits = 0x1,    // only decimal digits; keys without a character are kept from the field (FieldKeys)
    Amount = 0x2,    // as Digits, and the comma
    UpperCase = 0x4, // after every edit and key release: a-z as A-Z, blanks at both ends removed
    Trimmed = 0x8,   // after every edit and key release: blanks at both ends removed
};
constexpr Input operator|(Input a, Input b) { return Input(unsigned(a) | unsigned(b)); }
constexpr bool operator&(Input a, Input b) { return (unsigned(a) & unsigned(b)) != 0; }

namespace FieldInput {
void install(QLineEdit *field, Input input);
// An editable combo box: the rule holds for its line edit, the keys are the box's.
void install(QComboBox *field, Input input);
// A free field whose `refused` characters never reach it.
void install(QLineEdit *field, bool (*refused)(QChar));
// Puts the text the program holds into the field as it is, whatever the field's rule, and whole,
// whatever its typing limit.
void show(QLineEdit *field, const QString &text);
} // namespace FieldInput

/*
 * Attaches input rules and key handling to line edits and editable combo boxes, and shows held
 * text past a field's typing limit. The private install() picks one reshape and one rule from the
 * Input flags, then hands both to FieldKeys along with whether the field is numeric. show() stores
 * the field's first maxLength in a property so that later calls can restore it.
 */
#include "foundation/ui/FieldInput.h"

#include "foundation/ui/AmountRule.h"
#include "foundation/ui/FieldKeys.h"
#include "foundation/ui/InputRules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace {

void install(QWidget *keys, QLineEdit *line, Input input)
{
    // Free gets no rule and no key handling.
    if (input == Input::Free)
        return;
    // UpperCase takes precedence over Trimmed: a field with both flags is upper-cased.
    const Reshape reshape = input & Input::UpperCase ? Reshape::UpperCase
        : input & Input::Trimmed                     ? Reshape::Trimmed
                                                     : Reshape::None;
    // Amount takes precedence over Digits, and either gives FieldKeys a true numeric flag.
    InputRule *rule = input & Input::Amount ? new AmountRule(line, reshape)
        : input &Input::Digits              ? new DigitsRule(line, reshape)
                                            : new InputRule(line, reshape);
    FieldKeys::install(keys, line, rule, input & (Input::Digits | Input::Amount));
}

} // namespace

namespace FieldInput {

void install(QLineEdit *field, Input input) { ::install(field, field, input); }

void install(QComboBox *field, Input input)
{
    // Only an editable combo box has a line edit to take the rule.
    Q_ASSERT(field->lineEdit());
    ::install(field, field->lineEdit(), input);
}

// Only the refused-character rule; no FieldKeys handling.
void install(QLineEdit *field, bool (*refused)(QChar)) { new RefusedCharactersRule(field, refused); }

void show(QLineEdit *field, const QString &text)
{
    // The field's limit holds for typing only: a longer text the program holds (a record written
    // by another copy or a script) is shown whole, so storing it back loses nothing.
    static constexpr const char *kTypingLimit = "typingLimit";
    QVariant limit = field->property(kTypingLimit);
    if (!limit.isValid()) {
        limit = field->maxLength();
        field->setProperty(kTypingLimit, limit);
    }
    // For example, with a limit of 30 a 45-character text sets 45, and a later 10-character text
    // sets 30 again.
    field->setMaxLength(std::max(limit.toInt(), int(text.size())));
    const QValidator *rule = field->validator();
    // The rule is detached while the program sets the text and put back afterwards for typing.
    field->setValidator(nullptr);
    field->setText(text);
    field->setValidator(rule);
}

} // namespace FieldInput

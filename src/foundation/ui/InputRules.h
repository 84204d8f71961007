#pragma once

// The input rules that narrow the characters a field takes, but the amount's (AmountRule.h).

#include "foundation/ui/InputRule.h"

// Decimal digits only.
class DigitsRule : public InputRule {
    Q_OBJECT
public:
    using InputRule::InputRule;
    void fixup(QString &text) const override;
};

// Some characters never reach the field (those a file name cannot hold, for instance).
class RefusedCharactersRule : public InputRule {
    Q_OBJECT
public:
    RefusedCharactersRule(QLineEdit *field, bool (*refused)(QChar))
        : InputRule(field, Reshape::None), m_refused(refused)
    {}
    void fixup(QString &text) const override;

private:
    bool (*m_refused)(QChar);
};

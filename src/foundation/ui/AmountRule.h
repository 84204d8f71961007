#pragma once

#include "foundation/ui/InputRule.h"

// An amount in euro as the user enters it: decimal digits and the comma. A lone "." brought into
// a text without a comma is the decimal comma (the numeric keypad's decimal key types it).
class AmountRule : public InputRule {
    Q_OBJECT
public:
    using InputRule::InputRule;
    void fixup(QString &text) const override;
    void fixupAdded(QString &added, const QString &around) const override;
};

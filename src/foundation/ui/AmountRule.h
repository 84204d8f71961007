#pragma once

#include "foundation/ui/InputRule.h"

// An amount in euro as the user enters it: decimal digits and the comma.
class AmountRule : public InputRule {
    Q_OBJECT
public:
    using InputRule::InputRule;
    void fixup(QString &text) const override;
};

#pragma once

#include "foundation/ui/InputRule.h"

// An amount in euro as the user enters it: decimal digits, one comma, and points while the text has
// no comma. The points stay as typed until the amount is normalised (Amounts::normalise): a lone
// point is the decimal comma (the numeric keypad's decimal key types it), points grouping thousands
// (1.250.000, 1.250,50) are dropped. A second comma, a point once the text holds its comma, and a
// separator after a point that cannot group thousands (45000.50 followed by a comma or a point)
// never reach the field, so the text always reads as the user means it.
class AmountRule : public InputRule {
    Q_OBJECT
public:
    using InputRule::InputRule;
    void fixup(QString &text) const override;
    void fixupAdded(QString &added, const QString &before, const QString &after) const override;
};

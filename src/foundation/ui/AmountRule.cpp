#include "foundation/ui/AmountRule.h"

void AmountRule::fixup(QString &text) const
{
    text.removeIf([](QChar c) { return (c < u'0' || c > u'9') && c != u','; });
}

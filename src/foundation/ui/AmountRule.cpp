#include "foundation/ui/AmountRule.h"

void AmountRule::fixup(QString &text) const
{
    text.removeIf([](QChar c) { return (c < u'0' || c > u'9') && c != u','; });
}

void AmountRule::fixupAdded(QString &added, const QString &around) const
{
    if (added.count(u'.') == 1 && !added.contains(u',') && !around.contains(u','))
        added.replace(u'.', u',');
    fixup(added);
}

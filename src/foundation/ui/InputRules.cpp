/*
 * Two narrowing rules: DigitsRule keeps only the ASCII digits 0-9, and RefusedCharactersRule drops
 * every character its predicate refuses.
 */
#include "foundation/ui/InputRules.h"

void DigitsRule::fixup(QString &text) const
{
    text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
}

void RefusedCharactersRule::fixup(QString &text) const
{
    text.removeIf([this](QChar c) { return m_refused(c); });
}

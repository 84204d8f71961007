#include "foundation/ui/AmountRule.h"

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether the points of `text` (digits and points) group thousands up to its end: one to three
// digits before the first point, exactly three after each.
bool groupsThousands(const QString &text)
{
    const QStringList groups = text.split(u'.');
    if (groups.size() == 1)
        return true;
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups.at(i).size() != 3)
            return false;
    return true;
}

// Keeps the digits of `added` and the separators that leave the text readable as the user means it.
QString narrowed(const QString &added, const QString &before, const QString &after)
{
    QString kept;
    bool comma = before.contains(u',') || after.contains(u',');
    const bool pointAfter = after.contains(u'.');
    for (QChar c : added) {
        if (isDigit(c)) {
            kept += c;
        } else if ((c == u',' || c == u'.') && !comma && !pointAfter && groupsThousands(before + kept)) {
            kept += c;
            comma = c == u',';
        }
    }
    return kept;
}

} // namespace

void AmountRule::fixup(QString &text) const { text = narrowed(text, QString(), QString()); }

void AmountRule::fixupAdded(QString &added, const QString &before, const QString &after) const
{
    added = narrowed(added, before, after);
}

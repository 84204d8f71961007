/*
 * Reads, formats and normalises euro amounts kept as text with a decimal comma. normalise()
 * settles points through withoutPoints(), parses with read(), rounds to four decimals, formats
 * with shortForm(), and then pads the decimals to at least two.
 */
#include "foundation/Amounts.h"

#include "foundation/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Amounts {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The text with its points settled into the inventory's notation.
QString withoutPoints(QString text)
{
    // A single point with no comma becomes the decimal separator, so 45000.50 becomes 45000,50.
    // Otherwise every point is dropped as a thousands mark, so 1.250,50 becomes 1250,50.
    if (!text.contains(u',') && text.count(u'.') == 1)
        return text.replace(u'.', u',');
    return text.remove(u'.');
}

} // namespace

std::optional<double> read(const QString &text)
{
    const QString t = Text::trimBlanks(text);
    qsizetype i = 0;
    QByteArray plain; // the number in the C locale's notation
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        plain += char(t.at(i++).unicode());
    int digits = 0;
    bool comma = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isDigit(c)) {
            plain += char(c.unicode());
            ++digits;
        } else if (c == u',' && !comma) {
            plain += '.';
            comma = true;
        } else {
            // A second comma, a point or any other character rejects the whole text.
            return std::nullopt;
        }
    }
    // A lone sign or comma has no digits and is rejected, while ",5" and "5," are both accepted.
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString shortForm(double value)
{
    char buffer[400];
    // At 1e15 and above, %.15g would switch to an exponent, so larger values are printed in full
    // with %.0f.
    if (std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    QString text = QString::fromLatin1(buffer);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString normalise(const QString &text)
{
    static const QString kZero = QStringLiteral("0,00");
    if (Text::trimBlanks(text).isEmpty())
        return kZero;
    const std::optional<double> value = read(withoutPoints(text));
    if (!value)
        return kZero;
    // Rounds half up at four decimals: 12,345678 gives 123456,78 + 0,5, which is floored to
    // 123457, so the result is 12,3457.
    QString t = shortForm(std::floor(*value * 10000.0 + 0.5) / 10000.0);
    if (!t.contains(QLatin1Char(',')))
        t += QLatin1String(",00");
    if (Text::trimBlanks(t) == QLatin1String(","))
        t = kZero;
    if (t.startsWith(QLatin1Char(',')))
        t.prepend(QLatin1Char('0'));
    if (t.endsWith(QLatin1Char(',')))
        t += QLatin1String("00");
    // A single decimal digit gets a trailing zero, so 12,5 becomes 12,50.
    if (t.size() >= 2 && t.at(t.size() - 2) == u',' && isDigit(t.back()))
        t += QLatin1Char('0');
    return t;
}

} // namespace Amounts

/*
 * Measures report text in millimetres on a fixed 1200 dpi image, so the layout does not depend on
 * the screen or printer. font() builds and caches one TextFont per family, size and weight. width,
 * cut and wrap measure in reference-device pixels and convert the results to millimetres through
 * the font's mmPerPixel.
 */
#include "report/TextMetrics.h"

#include <QHash>
#include <QImage>
#include <QTextLayout>

#include <memory>

namespace {

constexpr int kReferenceDpi = 1200;

const QImage &referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 dpi is 1200 / 0.0254 ≈ 47244 dots per metre. The 1×1 image is used only for its
        // resolution.
        const int dotsPerMeter = qRound(kReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

namespace TextMetrics {

QFont fontFor(const MemoStyle &style)
{
    QFont f(style.family);
    f.setPointSizeF(style.pointSize);
    f.setBold(style.bold);
    // With no hinting, glyph advances stay proportional to the size instead of being snapped to a
    // device's pixel grid.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const TextFont &font(const MemoStyle &style)
{
    // Entries are held by shared_ptr so a returned reference stays valid when the hash grows, and
    // entries are never removed. A key looks like "Arial|10|b".
    static QHash<QString, std::shared_ptr<TextFont>> cache;
    const QString key = style.family + QLatin1Char('|') + QString::number(style.pointSize) +
        (style.bold ? QLatin1String("|b") : QLatin1String("|r"));
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    const QFont f = fontFor(style);
    const QFont measured(f, &referenceDevice());
    auto entry = std::make_shared<TextFont>(TextFont{f, QFontMetricsF(measured, &referenceDevice())});
    // At 1200 dpi one pixel is 25.4 / 1200 ≈ 0.0212 mm, so an ascent of 200 px becomes about 4.23
    // mm.
    entry->mmPerPixel = 25.4 / kReferenceDpi;
    entry->ascent = entry->metrics.ascent() * entry->mmPerPixel;
    entry->height = entry->metrics.height() * entry->mmPerPixel;
    entry->lineSpacing = entry->metrics.lineSpacing() * entry->mmPerPixel;
    cache.insert(key, entry);
    return *entry;
}

double width(const TextFont &font, const QString &text)
{
    return font.metrics.horizontalAdvance(text) * font.mmPerPixel;
}

QString cut(const TextFont &font, const QString &text, double available)
{
    if (width(font, text) <= available)
        return text;
    qsizetype low = 0, high = text.size();
    while (low < high) {
        // Binary search for the longest prefix that fits. mid rounds up, so low = mid always moves
        // forward and the loop ends.
        const qsizetype mid = (low + high + 1) / 2;
        if (width(font, text.left(mid)) <= available)
            low = mid;
        else
            high = mid - 1;
    }
    // If the cut falls between the two halves of a surrogate pair, the lone high half is dropped
    // as well.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low);
}

void wrap(const TextFont &font, const QString &paragraph, double available, QStringList *lines, QList<double> *widths,
          QList<qsizetype> *starts)
{
    // An empty paragraph still yields one empty line of width 0, so a blank line keeps its height.
    if (paragraph.isEmpty()) {
        lines->append(QString());
        widths->append(0);
        if (starts)
            starts->append(0);
        return;
    }
    QTextLayout layout(paragraph, QFont(font.font, &referenceDevice()), &referenceDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    // The box width in reference pixels; for example, 50 mm / 0.0212 ≈ 2362 px.
    const double linePixels = available / font.mmPerPixel;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(linePixels);
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        // Trailing spaces are removed so the recorded width excludes them, while the start still
        // gives the line's offset in the paragraph.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        lines->append(text);
        widths->append(width(font, text));
        if (starts)
            starts->append(line.textStart());
    }
}

} // namespace TextMetrics

#include "GuidePages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <cmath>

namespace {

// A paragraph of up to this many lines moves whole to the next page rather than leave a single
// line on either page.
constexpr int kShortParagraph = 6;
// A picture that does not fit under the text above it shrinks to fit, down to this part of its
// size, rather than leave that space blank.
constexpr qreal kLeastPictureScale = 0.7;
// A picture that moves to the next page takes text from below it up into a blank band of at
// least this part of a page.
constexpr qreal kLeastBlankBand = 0.08;
// The page numbers of the index end this far (1/96 inch) inside the right margin.
constexpr qreal kIndexSlack = 4;

bool isHeading(const QTextBlock &block) { return block.blockFormat().headingLevel() > 0; }

bool holdsPicture(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            return true;
    }
    return false;
}

class Pages {
public:
    explicit Pages(QTextDocument &doc)
        : m_doc(doc), m_height(doc.pageSize().height()),
          m_scale(doc.documentLayout()->paintDevice()->logicalDpiY() / 96.0),
          m_bottomMargin(doc.rootFrame()->frameFormat().bottomMargin() * m_scale)
    {}

    // Layout units per 1/96 inch, the unit of the formats.
    qreal scale() const { return m_scale; }
    // The room left for `block` on the page where the block before it ends.
    qreal roomAbove(const QTextBlock &block) const
    {
        const QRectF area = m_doc.documentLayout()->blockBoundingRect(block);
        const qreal top = area.top() + block.blockFormat().topMargin() * m_scale;
        return (pageOf(area.top()) + 1) * m_height - m_bottomMargin - top;
    }

    // The page on which line `index` of `block` starts and the one on which it ends.
    int firstPage(const QTextBlock &block, int index) const { return pageOf(lineTop(block, index) + 1); }
    int lastPage(const QTextBlock &block, int index) const
    {
        const QTextLine line = block.layout()->lineAt(index);
        return pageOf(lineTop(block, index) + line.height() - 1);
    }

private:
    qreal lineTop(const QTextBlock &block, int index) const
    {
        m_doc.documentLayout()->blockBoundingRect(block); // lays the block out
        return block.layout()->position().y() + block.layout()->lineAt(index).y();
    }
    int pageOf(qreal y) const { return int(std::floor(y / m_height)); }

    QTextDocument &m_doc;
    qreal m_height;
    qreal m_scale;
    qreal m_bottomMargin;
};

void breakBefore(const QTextBlock &block)
{
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
}

bool breaksBefore(const QTextBlock &block)
{
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// A picture's line as tall as the picture: the paragraphs' extra line spacing would otherwise
// leave a quarter of the picture's height blank below it.
void tightenPictures(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!holdsPicture(block))
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
        QTextCursor(block).setBlockFormat(format);
    }
}

// Lays the whole document out again: the layout's own update after a change of format can leave
// the blocks below it unplaced.
void relayout(QTextDocument &doc)
{
    doc.markContentsDirty(0, doc.characterCount());
    doc.pageCount();
}

// Whether the line break at `end` of `text` falls inside a word: neither side is blank or a picture.
bool splitsWord(const QString &text, int end)
{
    if (end <= 0 || end >= text.size())
        return false;
    const auto inWord = [](QChar c) { return !c.isSpace() && c != QChar::ObjectReplacementCharacter; };
    return inWord(text.at(end - 1)) && inWord(text.at(end));
}

// A word that the layout would break after a hyphen or a slash (a command, an option, a path)
// goes whole to the next line: the blank before it becomes a line break. A word longer than a
// line stays as the layout breaks it. True when a blank was changed.
bool keepWordWhole(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    const QString text = block.text();
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const int end = line.textStart() + line.textLength();
        if (!splitsWord(text, end))
            continue;
        const int blank = int(text.lastIndexOf(QLatin1Char(' '), end - 1));
        if (blank <= line.textStart())
            continue;
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + blank);
        cursor.setPosition(block.position() + blank + 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString(QChar::LineSeparator));
        return true;
    }
    return false;
}

void keepWordsWhole(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        while (keepWordWhole(block))
            relayout(doc);
    }
}

// Shrinks the picture of `block` to fit under the text above it when it has moved to the next
// page and fits at no less than kLeastPictureScale of its size. False when it stays as it is.
bool fitPicture(const Pages &pages, const QTextBlock &block)
{
    const QTextBlock above = block.previous();
    if (block.layout()->lineCount() != 1 || above.layout()->lineCount() == 0 ||
        pages.firstPage(block, 0) == pages.lastPage(above, above.layout()->lineCount() - 1))
        return false;
    const QTextLine line = block.layout()->lineAt(0);
    const qreal factor = pages.roomAbove(block) / line.height() * 0.98;
    if (factor < kLeastPictureScale || factor >= 1)
        return false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        QTextImageFormat picture = it.fragment().charFormat().toImageFormat();
        if (!picture.isValid())
            continue;
        const qreal height = picture.height() > 0 ? picture.height() : line.height() / pages.scale();
        picture.setHeight(height * factor);
        picture.setWidth(picture.width() * factor);
        QTextCursor cursor(block);
        cursor.setPosition(it.fragment().position());
        cursor.setPosition(it.fragment().position() + it.fragment().length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture);
        return true; // one picture to a paragraph
    }
    return false;
}

// A paragraph that ends with a colon leads into what follows it: the two stay together.
bool leadsIn(const QTextBlock &block) { return block.text().trimmed().endsWith(QLatin1Char(':')); }

// Moves `block` whole (its text, pictures and paragraph format) to just after `target`.
void moveAfter(const QTextBlock &block, const QTextBlock &target)
{
    QTextCursor source(block);
    source.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const QTextDocumentFragment content = source.selection();
    QTextCursor insert(target);
    insert.movePosition(QTextCursor::EndOfBlock);
    insert.insertBlock(block.blockFormat(), block.charFormat());
    insert.insertFragment(content);
    // The block goes with the break before it, so the block above keeps its own format.
    QTextCursor remove(block);
    remove.setPosition(block.position() - 1);
    remove.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    remove.removeSelectedText();
}

// When the picture of `block` has moved to the next page and left a band of the page above
// blank, the paragraphs after it go up before it until they fill that band, as a printed book
// floats its figures; a heading, another picture, a list, or a paragraph that leads into what
// follows stops them. True when the picture moved.
bool floatPicture(QTextDocument &doc, const Pages &pages, const QTextBlock &block)
{
    const QTextBlock above = block.previous();
    if (block.layout()->lineCount() != 1 || above.layout()->lineCount() == 0 || leadsIn(above) ||
        pages.firstPage(block, 0) == pages.lastPage(above, above.layout()->lineCount() - 1))
        return false;
    const qreal room = pages.roomAbove(block);
    if (room < doc.pageSize().height() * kLeastBlankBand)
        return false;
    qreal used = 0;
    QTextBlock last;
    for (QTextBlock next = block.next(); next.isValid(); next = next.next()) {
        if (isHeading(next) || holdsPicture(next) || next.textList() || breaksBefore(next) || leadsIn(next))
            break;
        // A paragraph goes up only when at least its first three lines fit in what is left.
        if (next.layout()->lineCount() == 0 || room - used < 3 * next.layout()->lineAt(0).height())
            break;
        last = next;
        used += doc.documentLayout()->blockBoundingRect(next).height();
        if (used >= room)
            break; // the last one goes on over the page, and the picture after it
    }
    if (!last.isValid())
        return false;
    moveAfter(block, last);
    return true;
}

// The first block a page break must go before to keep `block` readable, or an invalid block.
QTextBlock misplaced(const Pages &pages, const QTextBlock &block)
{
    const int lines = block.layout()->lineCount();
    if (lines == 0 || breaksBefore(block))
        return {};
    if (isHeading(block)) {
        if (isHeading(block.previous()))
            return {}; // the first heading of a run keeps the run with its text
        QTextBlock text = block.next();
        while (text.isValid() && isHeading(text))
            text = text.next();
        if (!text.isValid() || text.layout()->lineCount() == 0)
            return {};
        // The heading with the first two lines of its text (one when the text is a single line),
        // and with the first line of what a short text leads into.
        int shown = std::min(2, text.layout()->lineCount()) - 1;
        const QTextBlock after = text.next();
        if (leadsIn(text) && text.layout()->lineCount() <= 2 && after.isValid() && !holdsPicture(after) &&
            after.layout()->lineCount() > 0) {
            text = after;
            shown = 0;
        }
        return pages.firstPage(block, 0) != pages.lastPage(text, shown) ? block : QTextBlock();
    }
    // A short paragraph that leads into a list or another paragraph goes on with it.
    const QTextBlock after = block.next();
    if (leadsIn(block) && lines <= kShortParagraph && after.isValid() && !holdsPicture(after) &&
        after.layout()->lineCount() > 0 && pages.lastPage(block, lines - 1) != pages.firstPage(after, 0))
        return block;
    const int first = pages.firstPage(block, 0);
    if (first == pages.lastPage(block, lines - 1))
        return {};
    int onFirst = 0;
    while (onFirst < lines && pages.lastPage(block, onFirst) == first)
        ++onFirst;
    const int onLast = lines - onFirst;
    if (onFirst == 1 || (onLast == 1 && lines <= kShortParagraph) || lines <= 3)
        return block;
    return {};
}

// The title of a heading without its chapter number ("5. Stampa delle pagine": "Stampa delle
// pagine").
QString title(const QTextBlock &heading)
{
    static const QRegularExpression number(QStringLiteral("^\\d+\\.\\s+"));
    return heading.text().trimmed().remove(number);
}

// Writes beside each entry of the index, the lists under the heading "Indice", the page of the
// heading of the same title, at the right edge of the text. The numbers go on lines that have
// room for them, so nothing else moves.
void numberIndex(QTextDocument &doc, const Pages &pages)
{
    QHash<QString, int> pageOf;
    QTextBlock index;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!isHeading(block))
            continue;
        if (block.text().trimmed() == QLatin1String("Indice"))
            index = block;
        else if (!pageOf.contains(title(block)))
            pageOf.insert(title(block), pages.firstPage(block, 0) + 1);
    }
    if (!index.isValid())
        return;
    const QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    const qreal width = doc.textWidth() / pages.scale() - frame.leftMargin() - frame.rightMargin();
    for (QTextBlock entry = index.next(); entry.isValid() && entry.textList(); entry = entry.next()) {
        const auto page = pageOf.constFind(entry.text().trimmed());
        if (page == pageOf.constEnd())
            continue;
        const int lines = entry.layout()->lineCount();
        QTextBlockFormat format = entry.blockFormat();
        const qreal indent = entry.textList()->format().indent() * doc.indentWidth();
        format.setTabPositions(
            {QTextOption::Tab(width - indent - format.leftMargin() - kIndexSlack, QTextOption::RightTab)});
        QTextCursor cursor(entry);
        cursor.setBlockFormat(format);
        cursor.movePosition(QTextCursor::EndOfBlock);
        const int end = cursor.position();
        cursor.insertText(QLatin1Char('\t') + QString::number(*page));
        relayout(doc);
        if (entry.layout()->lineCount() != lines) {
            cursor.setPosition(end);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            relayout(doc);
        }
    }
}

void paginate(QTextDocument &doc)
{
    tightenPictures(doc);
    relayout(doc);
    keepWordsWhole(doc);
    const Pages pages(doc);
    // Each break moves what follows it, so the scan starts again after it.
    QTextBlock block = doc.begin();
    while (block.isValid()) {
        if (holdsPicture(block) && block.previous().isValid() && fitPicture(pages, block)) {
            relayout(doc);
            continue;
        }
        if (holdsPicture(block) && block.previous().isValid()) {
            const QTextBlock above = block.previous();
            if (floatPicture(doc, pages, block)) {
                relayout(doc);
                block = above;
                continue;
            }
        }
        const QTextBlock target = misplaced(pages, block);
        if (!target.isValid()) {
            block = block.next();
            continue;
        }
        breakBefore(target);
        relayout(doc);
        block = target.next();
    }
    // The closing line does not stand alone on the last page: the paragraph before it goes along.
    const QTextBlock last = doc.lastBlock();
    const QTextBlock before = last.previous();
    if (before.isValid() && last.layout()->lineCount() > 0 && before.layout()->lineCount() > 0 &&
        !breaksBefore(before) && pages.firstPage(last, 0) != pages.lastPage(before, before.layout()->lineCount() - 1)) {
        // A break that moved the closing line alone goes before the paragraph instead.
        QTextBlockFormat format = last.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCursor(last).setBlockFormat(format);
        breakBefore(before);
        relayout(doc);
    }
    numberIndex(doc, pages);
}

} // namespace

namespace GuidePages {

bool print(QTextDocument &doc, QPdfWriter &pdf)
{
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    doc.documentLayout()->setPaintDevice(&pdf);
    const QSizeF page(pdf.width(), pdf.height());
    // 2 cm on each side, in the layout's units of 1/96 inch.
    const qreal margin = 2 / 2.54 * 96;
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setMargin(margin);
    doc.rootFrame()->setFrameFormat(frame);
    doc.setPageSize(page);
    paginate(doc);

    const qreal marginOnPage = margin * pdf.logicalDpiY() / 96;
    const QFont numberFont = doc.defaultFont();
    const QFontMetricsF metrics(numberFont, &pdf);
    for (int index = 0; index < doc.pageCount(); ++index) {
        if (index > 0)
            pdf.newPage();
        const QRectF view(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        const QString number = QString::number(index + 1);
        painter.setFont(numberFont);
        painter.drawText(QPointF(page.width() - marginOnPage - metrics.horizontalAdvance(number),
                                 page.height() - marginOnPage + metrics.ascent() + 5 * pdf.logicalDpiY() / 72.0),
                         number);
    }
    return painter.end();
}

} // namespace GuidePages

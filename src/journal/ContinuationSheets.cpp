/*
 * Splits the overflow of a journal page's three long text boxes into sections on continuation
 * sheets, then lays those sheets out. plan measures each page box with Report::fit. It then fills
 * sheets top to bottom with up to three sections, cutting a text where a sheet's body ends. sheets
 * runs plan, writes the page's "segue" marks, and fills one continuation report per sheet from the
 * page's header before preparing it. overflowing repeats only the first measurement. Every object
 * name used here must match the journal and continuation layouts.
 */
#include "journal/ContinuationSheets.h"

#include "foundation/Text.h"
#include "journal/JournalLayouts.h"

namespace ContinuationSheets {

namespace {

// The page's long texts in print order: the box, its "segue" mark and its caption.
struct LongText {
    const char *memo;
    const char *mark;
    const char *caption;
};
// The index into this array is Section::text, and it is also the order the pieces are printed in.
constexpr LongText kTexts[] = {
    {"txtAnnotazioni", "txtSegueAnnotazioni", "Memo3"},
    {"txtOperai", "txtSegueOperai", "Memo4"},
    {"txtOsservazioni", "txtSegueOsservazioni", "Memo5"},
};
// Matches the three slot sets, numbered 1 to 3, in the continuation layout.
constexpr int kSlots = 3;

// Copied from the page onto each of its continuation sheets.
constexpr const char *kHeader[] = {"txtNumero",    "txtOggetto",      "txtCommittente", "txtImpresa",
                                   "txtDirettore", "txtResponsabile", "txtImpronta",    "txtModificata"};

// The sheet's body, in mm: a section is a caption band, a gap, the beige box holding the text
// box, and the space before the next section, as on the page.
constexpr double kBodyTop = 50.0;
// The body runs from below the header's "txtSegue" line (44 + 3.8 mm) to just above the frame's
// bottom rule at 273.2 mm.
constexpr double kTextBottom = 271.0;
// These are the page's own spacings. A band at 60 puts the text at 68 and starts the beige box at
// 66.8, 59 + 1.2 + 0.8 = 61 mm tall, and the next band falls at 68 + 59 + 0.8 + 4.2 = 132.
constexpr double kBand = 5.8;
constexpr double kBandToText = 8.0;
constexpr double kBoxAbove = 1.2;
constexpr double kBoxBelow = 0.8;
constexpr double kSpacing = 4.2;

QString pageMark() { return QStringLiteral("(segue nel foglio di continuazione)"); }
QString sheetMark() { return QStringLiteral("(segue nel foglio successivo)"); }

QString memoText(Report::Report &report, const char *name)
{
    // A missing memo reads as empty text rather than failing.
    const Report::ReportObject *memo = report.findMemo(QString::fromLatin1(name));
    return memo ? memo->text() : QString();
}

// The position printed on the page, without the "Pag. " before it.
QString positionOf(Report::Report &page)
{
    QString text = memoText(page, "txtPagina");
    // "Pag. 12" becomes "12". The layout's default "Pag." leaves an empty position.
    if (text.startsWith(QLatin1String("Pag.")))
        text.remove(0, 4);
    return Text::trimBlanks(text);
}

QString continuesText(const QString &position, const QString &date)
{
    // Position "12" with no date gives "Segue pagina n. 12"; with neither, the text is just "Segue
    // pagina".
    QString text = QStringLiteral("Segue pagina");
    if (!position.isEmpty())
        text += QStringLiteral(" n. ") + position;
    if (!date.isEmpty())
        text += QStringLiteral(" del ") + date;
    return text;
}

QString sheetNumber(const QString &position, qsizetype sheet, qsizetype count)
{
    const QString text = QStringLiteral("foglio di continuazione %1 di %2").arg(sheet).arg(count);
    // Sheet 1 of 2 reads "Pag. 12 - foglio di continuazione 1 di 2", or "Foglio di continuazione 1
    // di 2" when the page shows no position.
    return position.isEmpty() ? text.at(0).toUpper() + text.mid(1)
                              : QStringLiteral("Pag. ") + position + QStringLiteral(" - ") + text;
}

void place(Report::Report &sheet, const char *prefix, int slot, const QRectF &rect)
{
    // A name missing from the sheet layout is skipped without effect.
    if (Report::ReportObject *o = sheet.findObject(QString::fromLatin1(prefix) + QString::number(slot)))
        o->rect = rect;
}

} // namespace

QList<Sheet> plan(Report::Report &page, const QString &printDate)
{
    // One entry per overflowing text, holding only the part its page box could not show.
    QList<Section> rests;
    for (int k = 0; k < int(std::size(kTexts)); ++k) {
        if (const Report::ReportObject *box = page.findMemo(QString::fromLatin1(kTexts[k].memo))) {
            const Report::MemoFit fit = Report::fit(*box, printDate);
            if (!fit.rest.isEmpty())
                rests.append({k, fit.rest});
        }
    }
    QList<Sheet> sheets;
    // A throw-away continuation report used only to measure. The copy of slot 1's text box gives
    // every trial the slots' font, width and wrapping; only its rectangle and text change between
    // trials.
    Report::Report measure(JournalLayouts::continuationSheet());
    Report::ReportObject box = *measure.findMemo(u"txtTesto1");
    while (!rests.isEmpty()) {
        Sheet sheet;
        double top = kBodyTop;
        while (!rests.isEmpty() && sheet.size() < kSlots) {
            Section &rest = rests.first();
            // The box runs from 8 mm below the caption band's top down to the body's bottom: at
            // top 50 it spans 58 to 271, 213 mm tall.
            box.rect = QRectF(box.rect.left(), top + kBandToText, box.rect.width(), kTextBottom - top - kBandToText);
            box.setText(rest.lines);
            const Report::MemoFit fit = Report::fit(box, printDate);
            // Not one line fits under the caption: the text starts on the next sheet.
            if (fit.lines == 0) {
                if (sheet.isEmpty())
                    return sheets; // cannot happen on an empty sheet's body; never loop
                // The sheet is closed, and the same rest opens the next sheet.
                break;
            }
            Section section{rest.text, rest.lines, top, fit.height, !fit.rest.isEmpty()};
            sheet.append(section);
            if (!section.goesOn) {
                rests.removeFirst();
                // A section at 50 holding a 40 mm text moves the next band to 50 + 8 + 40 + 0.8 +
                // 4.2 = 103.
                top += kBandToText + fit.height + kBoxBelow + kSpacing;
                continue;
            }
            // The piece is what the box shows; the line break before the rest belongs to neither.
            Section &shown = sheet.last();
            // For lines "A\nB\nC" with rest "C", chopping 1 leaves "A\nB\n", then the newline
            // goes, leaving "A\nB".
            shown.lines.chop(fit.rest.size());
            if (shown.lines.endsWith(QLatin1Char('\n')))
                shown.lines.chop(1);
            rest.lines = fit.rest;
            // A cut text fills the body, so the sheet ends here and the rest starts the next
            // sheet.
            break;
        }
        sheets.append(sheet);
    }
    return sheets;
}

QList<int> overflowing(Report::Report &page, const QString &printDate)
{
    QList<int> texts;
    for (int k = 0; k < int(std::size(kTexts)); ++k) {
        const Report::ReportObject *box = page.findMemo(QString::fromLatin1(kTexts[k].memo));
        if (box && !Report::fit(*box, printDate).rest.isEmpty())
            texts.append(k);
    }
    return texts;
}

QList<Report::PreparedPage> sheets(Report::Report &page, const QString &printDate)
{
    const QList<Sheet> planned = plan(page, printDate);
    // Only texts with a section on the first sheet get the page's mark. Every other mark is
    // written empty, so a page filled again carries no stale mark.
    QList<bool> goesOn(std::size(kTexts), false);
    if (!planned.isEmpty())
        for (const Section &s : planned.first())
            goesOn[s.text] = true;
    for (int k = 0; k < int(std::size(kTexts)); ++k)
        Report::setTexts(page, {{QLatin1String(kTexts[k].mark), goesOn[k] ? pageMark() : QString()}});
    if (planned.isEmpty())
        return {};

    // One report serves every sheet. Each pass rewrites the page number and all three slots'
    // rectangles and texts, so nothing of the previous sheet remains.
    Report::Report sheet(JournalLayouts::continuationSheet());
    QList<Report::MemoText> header;
    for (const char *name : kHeader)
        header.append({QLatin1String(name), memoText(page, name)});
    const QString position = positionOf(page);
    header.append({QStringLiteral("txtSegue"), continuesText(position, Text::trimBlanks(memoText(page, "txtData")))});
    Report::setTexts(sheet, header);

    QList<Report::PreparedPage> out;
    for (qsizetype n = 0; n < planned.size(); ++n) {
        Report::setTexts(sheet, {{QStringLiteral("txtPagina"), sheetNumber(position, n + 1, planned.size())}});
        for (int slot = 1; slot <= kSlots; ++slot) {
            const bool used = slot <= planned[n].size();
            const Section s = used ? planned[n][slot - 1] : Section{};
            // An unused slot gets top 0, zero heights (which the layout leaves undrawn) and empty
            // texts.
            const double y = s.top, h = used ? s.height : 0, band = used ? kBand : 0, line = used ? 4.0 : 0;
            place(sheet, "shpTitolo", slot, QRectF(11.0, y, 188.0, band));
            // With y = 50 and h = 40, the band spans 50 to 55.8, the beige box 56.8 to 98.8 and
            // the text 58 to 98.
            place(sheet, "shpRiquadro", slot,
                  QRectF(11.0, y + kBandToText - kBoxAbove, 188.0, used ? h + kBoxAbove + kBoxBelow : 0));
            place(sheet, "txtTitolo", slot, QRectF(12.0, y + 1.0, 186.0, line));
            place(sheet, "txtSegue", slot, QRectF(100.0, y + 1.0, 98.0, line));
            place(sheet, "txtTesto", slot, QRectF(12.0, y + kBandToText, 186.0, h));
            const QString number = QString::number(slot);
            Report::setTexts(
                sheet,
                {{QStringLiteral("txtTitolo") + number, used ? memoText(page, kTexts[s.text].caption) : QString()},
                 {QStringLiteral("txtSegue") + number, s.goesOn ? sheetMark() : QString()},
                 {QStringLiteral("txtTesto") + number, s.lines}});
        }
        sheet.prepare(printDate);
        // One sheet may prepare into more than one page; all of them are appended in order.
        out.append(sheet.prepared().pages);
    }
    return out;
}

} // namespace ContinuationSheets

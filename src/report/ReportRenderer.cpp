/*
 * Paints prepared report pages with QPainter and assembles them into paged documents. drawPage
 * scales each object's millimetre rectangle by a pixels-per-millimetre factor and passes it to the
 * drawer for that object's kind. PagedOutput keeps one painter open across every page of every
 * report it is given, changes the device's layout only when the paper or orientation changes, and
 * stamps archival metadata on a PDF writer before the first page is painted. writePdf chains
 * prepareArchivalPdf, a PagedOutput and the durable file's commit.
 */
#include "report/ReportRenderer.h"

#include "report/TextMetrics.h"

#include "foundation/DurableFile.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

namespace ReportRenderer {

namespace {

using namespace Report;

// Lines and outlines are one report unit wide.
constexpr double kPenMm = 1.0 / kUnitsPerMm;

// Scales every edge by k pixels per millimetre. At 1200 dpi k is 1200 / 25.4 ≈ 47.24, so a left
// edge at 10 mm lands at about 472.4 px.
QRectF toPixels(const QRectF &mm, double k)
{
    return QRectF(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k);
}

void drawMemo(QPainter &p, const DrawnObject &d, double k)
{
    // The fill is painted before the text so the text sits on top, and a memo with no lines still
    // shows its fill.
    const QRectF box = toPixels(d.rect, k);
    if (d.memo.fill.isValid())
        p.fillRect(box, d.memo.fill);
    if (d.lines.isEmpty())
        return;
    // save/restore keeps this memo's clip, font and pen from carrying over to the objects drawn
    // after it.
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setFont(TextMetrics::font(d.memo).font);
    p.setPen(d.memo.colour);
    // Each line is drawn at its own origin, a millimetre point scaled by k. origins must hold at
    // least as many entries as lines.
    for (int i = 0; i < d.lines.size(); ++i)
        p.drawText(QPointF(d.origins[i].x() * k, d.origins[i].y() * k), d.lines[i]);
    p.restore();
}

void drawShape(QPainter &p, const DrawnObject &d, double k)
{
    const QRectF box = toPixels(d.rect, k);
    if (d.fill.isValid())
        p.fillRect(box, d.fill);
    // The outline is one report unit wide, scaled to device pixels. The brush is cleared so
    // drawRect only strokes and does not paint over the fill, and miter joins keep the corners
    // square.
    if (d.outline.isValid()) {
        QPen pen(d.outline, kPenMm * k);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    }
}

void drawLine(QPainter &p, const DrawnObject &d, double k)
{
    // Flat caps end the stroke exactly at its end points instead of extending it by half the pen
    // width.
    QPen pen(Qt::black, kPenMm * k);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QPointF from(d.rect.left() * k, d.rect.top() * k);
    // A line starts at the rectangle's top-left corner. A vertical line runs down to the bottom
    // edge, and any other line runs right to the right edge, so the other dimension is ignored.
    const QPointF to = d.vertical ? QPointF(from.x(), d.rect.bottom() * k) : QPointF(d.rect.right() * k, from.y());
    p.drawLine(from, to);
}

void drawPicture(QPainter &p, const DrawnObject &d, double k)
{
    // A null picture draws nothing and leaves the box empty.
    if (d.picture.isNull())
        return;
    const QRectF box = toPixels(d.rect, k);
    // The picture keeps its aspect ratio and is centred in the box. For example, a 200×100 image
    // in a 50×50 box becomes 50×25 and sits 12.5 from the top.
    QSizeF size = d.picture.size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
                        size.width(), size.height());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, d.picture);
    p.restore();
}

} // namespace

void drawPage(QPainter &painter, const PreparedPage &page, double k)
{
    // The render hints are set inside save/restore, so the caller gets its painter state back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Objects are painted in list order, so a later object covers an earlier one.
    for (const DrawnObject &d : page.objects) {
        switch (d.kind) {
        case ObjectKind::Memo:
            drawMemo(painter, d, k);
            break;
        case ObjectKind::Shape:
            drawShape(painter, d, k);
            break;
        case ObjectKind::Line:
            drawLine(painter, d, k);
            break;
        case ObjectKind::Picture:
            drawPicture(painter, d, k);
            break;
        }
    }
    painter.restore();
}

void setPageLayout(QPagedPaintDevice *device, const PreparedPage &page)
{
    const bool landscape = page.orientation == Orientation::Landscape;
    // page.paper is given in the page's own orientation, but QPageSize takes portrait dimensions.
    // Landscape paper is therefore transposed: 297×210 becomes 210×297 with a Landscape layout.
    const QSizeF portrait = landscape ? page.paper.transposed() : page.paper;
    // FuzzyOrientationMatch lets Qt recognise a standard size whichever orientation its dimensions
    // are given in.
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch);
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    // The painter's origin is the paper's corner even on a printer with unprintable margins.
    layout.setMode(QPageLayout::FullPageMode);
    device->setPageLayout(layout);
}

// The device is not owned. It must stay alive while pages are added and until the painter has
// ended.
PagedOutput::PagedOutput(QPagedPaintDevice *device) : m_device(device) {}

PagedOutput::~PagedOutput()
{
    // Ends a painter that is still open, so an output dropped without finish() still closes its
    // document.
    if (m_painter.isActive())
        m_painter.end();
}

bool PagedOutput::startPage(const PreparedPage &page)
{
    // A printer takes its layout before painting starts; a later page of another paper or
    // orientation is a PDF writer's only.
    const bool sameSheet = m_pages > 0 && page.paper == m_paper && page.orientation == m_orientation;
    if (!sameSheet)
        setPageLayout(m_device, page);
    m_paper = page.paper;
    m_orientation = page.orientation;
    // The first page stamps a PDF's metadata, which has to happen before painting, and then begins
    // the painter. Every later page asks the device for a new sheet. Either call returns false
    // when the device fails.
    if (m_pages == 0) {
        if (auto *pdf = dynamic_cast<QPdfWriter *>(m_device))
            stampArchivalPdf(*pdf);
        return m_painter.begin(m_device);
    }
    return m_device->newPage();
}

bool PagedOutput::add(const PreparedReport &report)
{
    // A failure is sticky: once a page could not be started, every later add returns false without
    // drawing.
    if (m_failed)
        return false;
    for (const PreparedPage &page : report.pages) {
        if (!startPage(page)) {
            m_failed = true;
            return false;
        }
        // m_pages counts pages across all added reports, so a second report's first page becomes a
        // new sheet rather than a second begin.
        ++m_pages;
        // Pixels per millimetre come from the device's logical resolution; 1200 dpi gives about
        // 47.24.
        const double k = m_device->logicalDpiX() / 25.4;
        drawPage(m_painter, page, k);
    }
    return true;
}

bool PagedOutput::finish()
{
    // If the painter is open, ending it completes the document, and the result also reflects any
    // earlier failed page.
    if (m_painter.isActive())
        return m_painter.end() && !m_failed;
    // The painter is inactive when no page was ever started, so an output that was given no pages
    // reports false.
    return !m_failed && m_pages > 0;
}

namespace {
// The XMP metadata of an archival PDF, matching what the writer puts in the document's info
// (whose creation date carries its offset from UTC).
QByteArray archivalMetadata(const QString &title, const QString &description, const QDateTime &created)
{
    // Converting to a fixed offset equal to the date's own offset makes the ISO string carry that
    // offset, matching the info dictionary.
    const QDateTime at = created.toOffsetFromUtc(created.offsetFromUtc());
    const QString date = at.toString(Qt::ISODate);
    const QString producer = QStringLiteral("Qt ") + QLatin1String(qVersion());
    // Title, producer and description are HTML-escaped so an ampersand or angle bracket in them
    // cannot break the XML. %2 fills both the create and modify dates. %4 is the whole description
    // element and is left empty when there is no description. The pdfaid entry declares part 1,
    // conformance B, matching the PDF version set in prepareArchivalPdf.
    const QString xmp =
        QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
                       "<dc:creator><rdf:Seq><rdf:li>Cantilog</rdf:li></rdf:Seq></dc:creator>\n"
                       "%4"
                       "</rdf:Description>\n"
                       "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                       "xmp:CreatorTool=\"Cantilog\" xmp:CreateDate=\"%2\" xmp:ModifyDate=\"%2\"/>\n"
                       "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
                       "pdf:Producer=\"%3\"/>\n"
                       "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" "
                       "pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
                       "</rdf:RDF>\n"
                       "</x:xmpmeta>\n"
                       "<?xpacket end='w'?>")
            .arg(title.toHtmlEscaped(), date, producer.toHtmlEscaped(),
                 description.isEmpty() ? QString()
                                       : QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">") +
                         description.toHtmlEscaped() + QStringLiteral("</rdf:li></rdf:Alt></dc:description>\n"));
    return xmp.toUtf8();
}

} // namespace

// The description waits on the writer until painting starts.
constexpr const char *kDescription = "cantilogDescription";

void prepareArchivalPdf(QPdfWriter &writer, const QString &title, const QString &description)
{
    // The description is kept on the writer as a dynamic property because the metadata is only
    // built when painting starts, in stampArchivalPdf.
    writer.setProperty(kDescription, description);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Cantilog"));
}

void stampArchivalPdf(QPdfWriter &writer)
{
    // Title and description are read back from the writer, so prepareArchivalPdf must run first
    // for them to appear. The stamped moment is the start of painting.
    writer.setDocumentXmpMetadata(
        archivalMetadata(writer.title(), writer.property(kDescription).toString(), QDateTime::currentDateTime()));
}

bool writePdf(const PreparedReport &report, const QString &path, const QString &description)
{
    // Written aside and renamed over the old file only when complete.
    DurableFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer and the output live in an inner scope, so the output (and with it the
        // painter) and then the writer are destroyed before the file is committed. An early false
        // return leaves the file uncommitted.
        QPdfWriter writer(&file);
        prepareArchivalPdf(writer, report.documentTitle(), description);
        PagedOutput out(&writer);
        if (!out.add(report) || !out.finish())
            return false;
    }
    return file.commit();
}

} // namespace ReportRenderer

/*
 * Inspects a prepared report for tests: it flattens or searches the objects drawn on its pages,
 * and paints a single page into an image with the same renderer the program uses.
 */
#include "ReportProbe.h"

#include "report/ReportRenderer.h"

#include <QPainter>

namespace ReportProbe {

QList<Report::DrawnObject> drawnObjects(const Report::PreparedReport &report)
{
    QList<Report::DrawnObject> all;
    // Pages in order, each page's objects in drawing order.
    for (const Report::PreparedPage &p : report.pages)
        all += p.objects;
    return all;
}

const Report::DrawnObject *drawnObject(const Report::PreparedReport &report, QStringView name)
{
    // Returns the first match; the pointer points into the report's own list.
    for (const Report::PreparedPage &p : report.pages)
        for (const Report::DrawnObject &d : p.objects)
            if (d.name == name)
                return &d;
    return nullptr;
}

QImage pageImage(const Report::PreparedPage &page, double dpi)
{
    // Pixels per millimetre, so paper sizes are taken in millimetres: 300 dpi gives about 11.81,
    // and 210 mm becomes 2480 pixels.
    const double k = dpi / 25.4;
    QImage image(qRound(page.paper.width() * k), qRound(page.paper.height() * k), QImage::Format_RGB32);
    // Stores the resolution in the image as well: 300 dpi is 11811 dots per metre.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // An RGB32 image starts uninitialised, so the page background is painted white first.
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer::drawPage(painter, page, k);
    return image;
}

} // namespace ReportProbe

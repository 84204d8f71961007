#pragma once

#include "report/Report.h"

#include <QImage>

// What a prepared report draws, as the tests look at it.
namespace ReportProbe {

// Every object drawn, page after page, in drawing order.
QList<Report::DrawnObject> drawnObjects(const Report::PreparedReport &report);
// The first drawn object of that name (on any page), or nullptr. The pointer lives as long as
// the report, so a temporary report cannot be asked.
const Report::DrawnObject *drawnObject(const Report::PreparedReport &report, QStringView name);
const Report::DrawnObject *drawnObject(const Report::PreparedReport &&report, QStringView name) = delete;

// One page painted as the renderer paints it, as an image at `dpi`.
QImage pageImage(const Report::PreparedPage &page, double dpi);

} // namespace ReportProbe

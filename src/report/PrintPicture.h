#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QStringList>

// Photographs and other pictures made ready for a page: decoded from their file's bytes at no
// more pixels than the page needs, turned upright by their EXIF orientation, flattened on white
// and converted to sRGB, so that an archival PDF can hold them as JPEG images.
namespace PrintPicture {

// The file suffixes of the picture formats this program reads (lower case, no dot).
QStringList suffixes();
// Whether a file name ends in one of those suffixes.
bool isPictureName(const QString &fileName);

// The picture of `bytes` at most `bound` pixels wide and high (its shape kept, never enlarged),
// upright, opaque on white, in sRGB, as QImage::Format_RGB32; a null image when the bytes are
// not a picture this program reads.
QImage decode(const QByteArray &bytes, QSize bound);

// The pixels that print `sizeMm` at `dpi`.
QSize pixelsFor(QSizeF sizeMm, double dpi);

// The picture fitted into a box of `boxMm` at most `dpi` dots per inch of its printed size.
QImage forPrint(const QByteArray &bytes, QSizeF boxMm, double dpi);

} // namespace PrintPicture

/*
 * Turns picture bytes into an image sized for a printed box. suffixes lists the known formats the
 * local Qt reader supports, and decode reads the bytes upright and shrinks them to a pixel bound.
 * opaqueSrgb then converts the result to sRGB on white. forPrint joins pixelsFor and decode, so
 * the bound follows the box in millimetres and the dpi.
 */
#include "report/PrintPicture.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace PrintPicture {

namespace {

// The formats a camera, a phone or a scanner gives, where Qt has a reader for them here.
const char *const kFormats[][2] = {{"jpeg", "jpg"}, {"jpeg", "jpeg"}, {"png", "png"},  {"bmp", "bmp"},
                                   {"gif", "gif"},  {"webp", "webp"}, {"tiff", "tif"}, {"tiff", "tiff"}};

QImage opaqueSrgb(QImage image)
{
    // An image with no valid colour space is taken as already sRGB and is only labelled so at the
    // end.
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    // Transparent pixels are painted over white before the alpha channel is dropped by RGB32.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        p.end();
        image = flat;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return image;
}

} // namespace

QStringList suffixes()
{
    // Built once, on the first call; a suffix is left out when this Qt build has no reader for its
    // format.
    static const QStringList known = [] {
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        QStringList out;
        for (const auto &f : kFormats)
            if (readable.contains(QByteArray(f[0])))
                out << QString::fromLatin1(f[1]);
        return out;
    }();
    return known;
}

bool isPictureName(const QString &fileName) { return suffixes().contains(QFileInfo(fileName).suffix().toLower()); }

QImage decode(const QByteArray &bytes, QSize bound)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid() && bound.isValid()) {
        // The reader scales the picture as stored, before turning it upright.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        // For example, a stored 4000×3000 picture rotated 90° with bound 1000×2000 is fitted into
        // 2000×1000, giving 1333×1000. Once upright, that is 1000×1333, within the bound.
        const QSize box = turned ? bound.transposed() : bound;
        if (stored.width() > box.width() || stored.height() > box.height())
            reader.setScaledSize(stored.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // A second check shrinks images the first step could not bound, such as an invalid size or a
    // reader that ignores the scaled size.
    if (image.width() > bound.width() || image.height() > bound.height())
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return opaqueSrgb(image);
}

QSize pixelsFor(QSizeF sizeMm, double dpi)
{
    // For example, 210 mm at 300 dpi gives floor(210 / 25.4 × 300) = floor(2480.3) = 2480 pixels;
    // each side is at least 1.
    return QSize(std::max(1, int(std::floor(sizeMm.width() / 25.4 * dpi))),
                 std::max(1, int(std::floor(sizeMm.height() / 25.4 * dpi))));
}

QImage forPrint(const QByteArray &bytes, QSizeF boxMm, double dpi) { return decode(bytes, pixelsFor(boxMm, dpi)); }

} // namespace PrintPicture

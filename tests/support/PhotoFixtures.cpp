/*
 * Builds journal pages that carry photo attachments, a picture whose blue corner shows how it was
 * turned, and the seal register entries of an archive.
 */
#include "PhotoFixtures.h"

#include <QPainter>

namespace PhotoFixtures {

Fixtures::Fields page(const QString &date, const Fixtures::Fields &attached)
{
    // The attachment fields are appended after these base fields.
    Fixtures::Fields f{{"Numero", "7"},      {"Data", date},         {"Committente", "Comune"}, {"Impresa", "Edil"},
                       {"Oggetto", "Ponte"}, {"Direttore", "Rossi"}, {"Annotazioni", "Getto"}};
    f.append(attached);
    return f;
}

QImage marked(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Integer halves: a 5×3 picture gets a 2×1 blue corner. The temporary painter ends with the
    // statement, so painting is finished before the image is returned.
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::blue);
    return image;
}

QList<SealEntry> sealEntries(const QString &archive)
{
    return SealRegister::read(SealRegister::pathFor(archive)).entries;
}

} // namespace PhotoFixtures

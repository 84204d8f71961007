// make_photos FOLDER COUNT [WIDTH HEIGHT]: writes COUNT phone-like photographs "foto_NNN.jpg"
// (12 MP, 4000 x 3000 unless told) into FOLDER. Twelve scenes are drawn (sky and ground
// gradients, buildings, sensor noise) and saved at quality 92; every file differs from the
// others by a comment of its own, and every fourth is stored sideways with an EXIF orientation,
// as a phone held upright writes it.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>

namespace {

QImage scene(int w, int h, quint32 seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, h / 2);
    sky.setColorAt(0, QColor::fromHsv(200 + int(rng.bounded(30)), 120, 240));
    sky.setColorAt(1, QColor::fromHsv(210, 40, 250));
    p.fillRect(0, 0, w, h / 2, sky);
    QLinearGradient ground(0, h / 2, 0, h);
    ground.setColorAt(0, QColor::fromHsv(30 + int(rng.bounded(20)), 90, 160));
    ground.setColorAt(1, QColor::fromHsv(25, 120, 90));
    p.fillRect(0, h / 2, w, h / 2, ground);
    for (int i = 0; i < 40; ++i) {
        const int bw = w / 30 + int(rng.bounded(w / 8)), bh = h / 10 + int(rng.bounded(h / 3));
        const int x = int(rng.bounded(w)), y = h / 2 + h / 8 - bh;
        p.fillRect(x, y, bw, bh,
                   QColor::fromHsv(int(rng.bounded(360)), 40 + int(rng.bounded(80)), 90 + int(rng.bounded(140))));
        for (int k = 0; k < 6; ++k)
            p.fillRect(x + bw / 8 + k * bw / 7, y + bh / 5, bw / 14, bh / 6, QColor(40, 50, 70));
    }
    p.end();
    // Sensor noise, as a phone's picture has.
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = int(rng.bounded(13)) - 6;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    return image;
}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 92);
    return bytes;
}

// The JPEG with an APP1 "Exif" segment whose one IFD entry is the orientation "turn 90 degrees
// clockwise".
QByteArray sideways(const QByteArray &jpegBytes)
{
    const QByteArray exif("\xFF\xE1\x00\x22"
                          "Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0",
                          36);
    return jpegBytes.left(2) + exif + jpegBytes.mid(2);
}

// A COM segment that makes each file's bytes its own.
QByteArray withComment(const QByteArray &jpegBytes, int n)
{
    const QByteArray text = "foto " + QByteArray::number(n);
    QByteArray com("\xFF\xFE", 2);
    com += char((text.size() + 2) >> 8);
    com += char((text.size() + 2) & 0xFF);
    return jpegBytes.left(2) + com + text + jpegBytes.mid(2);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 5) {
        std::fprintf(stderr, "uso: make_photos CARTELLA NUMERO [LARGHEZZA ALTEZZA]\n");
        return 2;
    }
    const QString folder = args.at(1);
    const int count = args.at(2).toInt();
    const int w = args.size() == 5 ? args.at(3).toInt() : 4000, h = args.size() == 5 ? args.at(4).toInt() : 3000;
    QDir().mkpath(folder);
    QList<QByteArray> scenes, turned;
    for (quint32 s = 0; s < 12; ++s) {
        scenes.append(jpeg(scene(w, h, s + 1)));
        // Stored landscape, shown upright: the scene drawn turned a quarter to the left.
        turned.append(sideways(jpeg(scene(h, w, s + 101).transformed(QTransform().rotate(-90)))));
    }
    for (int n = 1; n <= count; ++n) {
        const QByteArray &base = n % 4 == 0 ? turned[n % 12] : scenes[n % 12];
        QFile f(QDir(folder).filePath(QStringLiteral("foto_%1.jpg").arg(n, 3, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly) || f.write(withComment(base, n)) < 0)
            return 1;
    }
    return 0;
}

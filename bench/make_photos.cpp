// make_photos FOLDER COUNT [WIDTH HEIGHT]: writes COUNT phone-like photographs "foto_NNN.jpg"
// (12 MP, 4000 x 3000 unless told) into FOLDER. Twelve scenes are drawn (SitePhoto's town: sky and
// ground gradients, buildings, sensor noise) and saved at quality 92; every file differs from the
// others by a comment of its own, and every fourth is stored sideways with an EXIF orientation,
// as a phone held upright writes it.
#include "SitePhoto.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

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
        scenes.append(SitePhoto::jpeg(SitePhoto::draw(w, h, s + 1), 92));
        // Stored landscape, shown upright: the scene drawn turned a quarter to the left.
        turned.append(
            sideways(SitePhoto::jpeg(SitePhoto::draw(h, w, s + 101).transformed(QTransform().rotate(-90)), 92)));
    }
    for (int n = 1; n <= count; ++n) {
        const QByteArray &base = n % 4 == 0 ? turned[n % 12] : scenes[n % 12];
        QFile f(QDir(folder).filePath(QStringLiteral("foto_%1.jpg").arg(n, 3, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly) || f.write(withComment(base, n)) < 0)
            return 1;
    }
    return 0;
}

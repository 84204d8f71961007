// Writes the photographs that the sample program folder attaches to its journal pages
// (scripts/make_sample.sh): small JPEG files of drawn site scenes, the same on every build.
//
//     make-sample-photos FOLDER
#include "SitePhoto.h"
#include "foundation/DurableFile.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

struct Photo {
    const char *name;
    SitePhoto::Subject subject;
    quint32 seed;
};

// The names are those that scripts/sample_data.py gives the pages.
constexpr Photo kPhotos[] = {
    {"Gru_montaggio_1.jpg", SitePhoto::Subject::Crane, 11},
    {"Gru_montaggio_2.jpg", SitePhoto::Subject::Crane, 12},
    {"Scavo_vano_scala.jpg", SitePhoto::Subject::Trench, 21},
    {"Scavo_tubazione.jpg", SitePhoto::Subject::Trench, 22},
    {"Fondazioni_armature.jpg", SitePhoto::Subject::Casting, 31},
    {"Fondazioni_getto_nord.jpg", SitePhoto::Subject::Casting, 32},
    {"Fondazioni_getto_sud.jpg", SitePhoto::Subject::Casting, 33},
    {"Ponteggio_prospetto_nord.jpg", SitePhoto::Subject::Scaffolding, 41},
    {"Ponteggio_rete.jpg", SitePhoto::Subject::Scaffolding, 42},
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: make-sample-photos CARTELLA\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "make-sample-photos: cartella non scrivibile\n");
        return 3;
    }
    for (const Photo &photo : kPhotos) {
        const QByteArray bytes = SitePhoto::jpeg(SitePhoto::draw(800, 600, photo.seed, photo.subject), 80);
        if (bytes.isEmpty() || !DurableFile::save(folder.filePath(QString::fromLatin1(photo.name)), bytes)) {
            std::fprintf(stderr, "make-sample-photos: %s non scritto\n", photo.name);
            return 3;
        }
    }
    return 0;
}

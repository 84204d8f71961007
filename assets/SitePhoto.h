// Drawn pictures that look like photographs of a building site at a glance: sky and ground
// gradients, buildings in the distance, the subject of the picture and the noise of a phone's
// sensor. The benchmark of the photo annex fills a journal with them, the sample program folder
// attaches a few to its pages.
#pragma once

#include <QByteArray>
#include <QImage>

namespace SitePhoto {

enum class Subject {
    Town,        // a row of buildings, nothing else
    Crane,       // a tower crane beside the school
    Scaffolding, // the school's front behind scaffolding and its safety net
    Trench,      // a trench with an old pipe across it and the fence around
    Casting      // the reinforcement of a foundation in its formwork, half cast
};

// A scene of w x h pixels; the same seed draws the same picture.
QImage draw(int w, int h, quint32 seed, Subject subject = Subject::Town);

// The picture as a JPEG file of that quality (0-100).
QByteArray jpeg(const QImage &image, int quality);

} // namespace SitePhoto

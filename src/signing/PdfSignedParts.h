#pragma once

#include <QByteArray>
#include <QString>

// The last signature of a PDF as its bytes hold it: the CMS in the /Contents hole and the bytes
// its /ByteRange covers, which must be the whole file but the hole.
namespace PdfSignedParts {

struct Parts {
    bool readable = false; // a PDF whose objects could be read
    bool signature = false;
    bool wholeFile = false; // the byte range covers every byte of the file but the hole
    QByteArray cms;
    QByteArray covered;
    QString metadata; // the document's XMP metadata
};

Parts read(const QByteArray &file);
// Keeps the PDF library from writing its debugging and log lines to the program's output.
void quietLibrary();
// The XMP metadata of a PDF; empty when it has none or cannot be read.
QString metadata(const QByteArray &pdf);

} // namespace PdfSignedParts

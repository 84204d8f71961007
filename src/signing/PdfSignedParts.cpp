/*
 * Reads back the last signature of a PDF as raw bytes: its CMS and the bytes its /ByteRange
 * covers, plus the XMP metadata. read first loads the file with PoDoFo to find the signature
 * dictionaries. It then works on the raw file, checking the hole's bounds and hex content before
 * it fills cms, covered and wholeFile. A failed check returns the Parts filled so far, with cms
 * empty.
 */
#include "signing/PdfSignedParts.h"

#include <podofo/podofo.h>

#include <array>

namespace PdfSignedParts {

namespace {

using namespace PoDoFo;

QString metadataOf(const PdfMemDocument &document)
{
    const PdfObject *xmp = document.GetMetadata();
    if (!xmp || !xmp->HasStream())
        return QString();
    char *bytes = nullptr;
    pdf_long length = 0;
    // GetFilteredCopy decodes the stream's filters into newly allocated bytes, which podofo_free
    // releases once they are copied into text.
    xmp->GetStream()->GetFilteredCopy(&bytes, &length);
    const QString text = QString::fromUtf8(bytes, qsizetype(length));
    podofo_free(bytes);
    return text;
}

// The four numbers of a signature dictionary's /ByteRange; false when it has none.
bool byteRangeOf(const PdfObject *object, std::array<qint64, 4> *range)
{
    if (!object->IsDictionary())
        return false;
    const PdfDictionary &d = object->GetDictionary();
    const PdfObject *r = d.GetKey(PdfName("ByteRange"));
    // Requiring /Contents as well keeps other dictionaries that carry a /ByteRange out.
    if (!r || !r->IsArray() || !d.HasKey(PdfName("Contents")) || r->GetArray().size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        if (!r->GetArray()[i].IsNumber())
            return false;
        (*range)[i] = qint64(r->GetArray()[i].GetNumber());
    }
    return true;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

} // namespace

void quietLibrary()
{
    PdfError::EnableDebug(false);
    PdfError::EnableLogging(false);
}

Parts read(const QByteArray &file)
{
    quietLibrary();
    Parts parts;
    std::array<qint64, 4> last{};
    try {
        PdfMemDocument document;
        document.LoadFromBuffer(file.constData(), long(file.size()));
        parts.readable = true;
        parts.metadata = metadataOf(document);
        // The signature reaching furthest into the file is the last one made.
        for (const PdfObject *object : document.GetObjects()) {
            std::array<qint64, 4> range{};
            if (object && byteRangeOf(object, &range) &&
                (!parts.signature || range[2] + range[3] > last[2] + last[3])) {
                last = range;
                parts.signature = true;
            }
        }
    } catch (const PdfError &) {
        return parts;
    }
    if (!parts.signature)
        return parts;
    const qint64 size = file.size();
    const qint64 holeStart = last[1], holeEnd = last[2];
    // The first range must start the file, the hole must hold at least its two angle brackets, and
    // the second range must lie within the file.
    if (last[0] != 0 || holeStart <= 0 || holeEnd - holeStart < 2 || last[3] < 0 || holeEnd + last[3] > size)
        return parts;
    if (file[holeStart] != '<' || file[holeEnd - 1] != '>')
        return parts;
    const QByteArray hex = file.mid(holeStart + 1, holeEnd - holeStart - 2);
    for (char c : hex)
        if (!isHexDigit(c))
            return parts;
    parts.cms = QByteArray::fromHex(hex);
    // On a 1100-byte file with [0,100,900,200], covered is bytes 0 to 99 plus 900 to 1099, so
    // wholeFile is true; the '<' and '>' belong to the hole.
    parts.covered = file.left(holeStart) + file.mid(holeEnd, last[3]);
    parts.wholeFile = holeEnd + last[3] == size;
    return parts;
}

QString metadata(const QByteArray &pdf)
{
    quietLibrary();
    try {
        PdfMemDocument document;
        document.LoadFromBuffer(pdf.constData(), long(pdf.size()));
        return metadataOf(document);
    } catch (const PdfError &) {
        return QString();
    }
}

} // namespace PdfSignedParts

/*
 * Signs a PDF by appending an incremental update with an invisible signature field, then filling
 * that field's reserved /Contents hole with a detached CMS over every other byte. PoDoFo's sign
 * output device writes the update into memory, finds the hole and fixes /ByteRange. Only after
 * that are the covered bytes final, so the CMS is made after WriteUpdate and written into the hole
 * last. Every failure returns an empty array with an Italian message in error.
 */
#include "signing/PadesSignature.h"

#include "signing/CertificateNames.h"
#include "signing/CmsSignature.h"
#include "signing/PdfSignedParts.h"
#include "signing/SigningToken.h"

#include <podofo/podofo.h>

namespace PadesSignature {

namespace {

// Room for the CMS: the certificate, its issuers and a time-stamp token with its own certificates.
constexpr size_t kSignatureRoom = 16384;

QString failure(const QString &why) { return QStringLiteral("Attenzione: la firma non è stata apposta: %1.").arg(why); }

// A name for the new field that no field of the form holds yet.
PoDoFo::PdfString freeFieldName(PoDoFo::PdfAcroForm *form)
{
    int taken = 0;
    const PoDoFo::PdfObject *fields = form->GetObject()->GetIndirectKey(PoDoFo::PdfName("Fields"));
    if (fields && fields->IsArray())
        taken = int(fields->GetArray().size());
    // Three existing fields give Firma4; without a /Fields array the name is Firma1.
    return PoDoFo::PdfString(QStringLiteral("Firma%1").arg(taken + 1).toUtf8().constData());
}

} // namespace

QByteArray sign(const QByteArray &pdf, const TokenKey &key, const QString &reason, const QString &timeStampUrl,
                QString *error)
{
    using namespace PoDoFo;
    PdfSignedParts::quietLibrary();
    try {
        PdfMemDocument document;
        // The last argument loads the file for update, so WriteUpdate below appends to it instead
        // of rewriting it.
        document.LoadFromBuffer(pdf.constData(), long(pdf.size()), true);
        // The widget goes on the first page, so a file without pages cannot be signed.
        if (document.GetPageCount() < 1) {
            *error = failure(QStringLiteral("il documento non ha pagine"));
            return QByteArray();
        }
        PdfRefCountedBuffer buffer;
        PdfOutputDevice device(&buffer);
        PdfSignOutputDevice output(&device);
        output.SetSignatureSize(kSignatureRoom);

        PdfAcroForm *form = document.GetAcroForm();
        // SigFlags 3 sets both PDF form flags: signatures exist, and the file may only be changed
        // by appending.
        form->GetObject()->GetDictionary().AddKey(PdfName("SigFlags"), PdfObject(pdf_int64(3)));
        form->SetNeedAppearances(false);
        // An invisible field (no area on the page) that PDF/A still calls printable.
        const PdfString fieldName = freeFieldName(form);
        PdfAnnotation *widget = document.GetPage(0)->CreateAnnotation(ePdfAnnotation_Widget, PdfRect(0, 0, 0, 0));
        widget->SetFlags(ePdfAnnotationFlags_Print);
        PdfSignatureField field(widget, form, &document);
        field.SetFieldName(fieldName);
        field.SetSignatureReason(PdfString(reinterpret_cast<const pdf_utf8 *>(reason.toUtf8().constData())));
        field.SetSignatureDate(PdfDate());
        field.SetSignatureCreator(PdfName("Cantilog"));
        const QByteArray name = CertificateNames::holder(key.certificate()).toUtf8();
        // The beacon is the placeholder the device later finds in the written bytes; without it
        // HasSignaturePosition is false.
        field.SetSignature(*output.GetSignatureBeacon());
        PdfDictionary &signature = field.GetSignatureObject()->GetDictionary();
        signature.AddKey(PdfName("SubFilter"), PdfName("ETSI.CAdES.detached"));
        signature.AddKey(PdfName("Name"), PdfString(reinterpret_cast<const pdf_utf8 *>(name.constData())));
        document.WriteUpdate(&output, true);
        if (!output.HasSignaturePosition()) {
            *error = failure(QStringLiteral("spazio della firma non trovato nel PDF"));
            return QByteArray();
        }
        // Writes the real /ByteRange around the hole; ReadForSignature then yields only the bytes
        // it names.
        output.AdjustByteRange();
        output.Seek(0);
        QByteArray covered;
        covered.reserve(qsizetype(output.GetLength()));
        char chunk[65536];
        while (const size_t got = output.ReadForSignature(chunk, sizeof chunk))
            covered.append(chunk, qsizetype(got));
        // CmsSignature::sign fills error itself, so an empty result is passed on unchanged.
        const QByteArray cms = CmsSignature::sign(covered, key, CmsSignature::Content::Detached, timeStampUrl, error);
        if (cms.isEmpty())
            return QByteArray();
        if (size_t(cms.size()) > kSignatureRoom) {
            *error = failure(QStringLiteral("firma più grande dello spazio riservato nel PDF"));
            return QByteArray();
        }
        output.SetSignature(PdfData(cms.constData(), size_t(cms.size())));
        output.Flush();
        // The device's length, not the buffer's size, bounds the returned file.
        return QByteArray(buffer.GetBuffer(), qsizetype(device.GetLength()));
    } catch (const PdfError &e) {
        *error = failure(QStringLiteral("il PDF non può essere firmato (%1)")
                             .arg(QString::fromUtf8(PdfError::ErrorMessage(e.GetError()))));
        return QByteArray();
    }
}

} // namespace PadesSignature

/*
 * Prints the picture attachments of a journal page as an annex, and gives a seal text for them.
 * items takes, from the three attachment slots, those with a name, skipping plain names that are
 * not pictures. sheets fills the one-sheet layout two items at a time, prepares each sheet and
 * collects its pages. sealText lists the slot and SHA-256 of each attachment that can be read. One
 * Report object is reused for every sheet, so fillPlace resets each place before filling it.
 */
#include "journal/PhotoAnnex.h"

#include "archive/Attachments.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"
#include "journal/Seals.h"
#include "report/PrintPicture.h"

namespace PhotoAnnex {

namespace {

using namespace Report;
using namespace Report::Colours;
using enum RowKind;
using enum HAlign;
using enum VAlign;

constexpr const char *kArial = "Arial";
constexpr FontSpec a7{kArial, 7};
constexpr FontSpec a9{kArial, 9};
constexpr FontSpec a9Bold{kArial, 9, true};
constexpr FontSpec a11Bold{kArial, 11, true};

// Two pictures a sheet: each a 190 x 114 mm box, its description and its file name under it; a
// picture that cannot be printed leaves its box to a framed note.
constexpr QSizeF kPictureMm(190.0, 114.0);

// Each note frame and its text sit inside their picture box: shpNota1 at 69 mm lies within
// imgFoto1's 27 to 141 mm, and shpNota2 at 200 mm within imgFoto2's 158 to 272 mm.
constexpr ObjectRow kSheet[] = {
    {"txtTitolo", Memo, 10.0, 10.0, 150.0, 6.0, a11Bold, None, Black, Left, Middle},
    {"txtFoglio", Memo, 160.0, 10.0, 40.0, 6.0, a9, None, Black, Right, Middle},
    {"txtGiornale", Memo, 10.0, 17.0, 190.0, 5.0, a9, None, Black, Left, Middle},
    {"Line1", HorizontalLine, 10.0, 24.5, 190.0, 0},
    {"imgFoto1", Picture, 10.0, 27.0, 190.0, 114.0},
    {"shpNota1", Shape, 25.0, 69.0, 160.0, 30.0, {}, None, Black},
    {"txtNota1", Memo, 27.0, 70.0, 156.0, 28.0, a9, None, Black, Centre, Middle, WordWrap},
    {"txtDescrizione1", Memo, 10.0, 142.0, 190.0, 9.0, a9Bold, None, Black, Left, Top, WordWrap},
    {"txtFile1", Memo, 10.0, 151.5, 190.0, 4.5, a7, None, Black, Left, Middle},
    {"imgFoto2", Picture, 10.0, 158.0, 190.0, 114.0},
    {"shpNota2", Shape, 25.0, 200.0, 160.0, 30.0, {}, None, Black},
    {"txtNota2", Memo, 27.0, 201.0, 156.0, 28.0, a9, None, Black, Centre, Middle, WordWrap},
    {"txtDescrizione2", Memo, 10.0, 273.0, 190.0, 9.0, a9Bold, None, Black, Left, Top, WordWrap},
    {"txtFile2", Memo, 10.0, 282.5, 190.0, 4.5, a7, None, Black, Left, Middle},
};

const LayoutTable kLayout{"Allegato fotografico", Orientation::Portrait, 0, 0, 0, 0, kSheet, {}};

// The file name and the description of each attachment slot, slot 1 first.
constexpr RecordField kFileFields[] = {journalField("File01"), journalField("File02"), journalField("File03")};
constexpr RecordField kDescFields[] = {journalField("Desc01"), journalField("Desc02"), journalField("Desc03")};

QString framedNote(const Item &item, Attachments::Read read)
{
    // NotValid and Missing have their own texts. Every other outcome falls through to the
    // unreadable note, including a read that worked but gave no printable picture.
    switch (read) {
    case Attachments::Read::NotValid:
        return QStringLiteral("Nome di file non valido: il documento allegato \"%1\" non è stampato.").arg(item.name);
    case Attachments::Read::Missing:
        return QStringLiteral("Documento allegato non trovato: %1").arg(item.name);
    default:
        break;
    }
    return QStringLiteral("Immagine non leggibile: %1").arg(item.name);
}

// Fills the `n`-th place of the sheet (1 or 2) with `item`, or leaves it empty.
void fillPlace(Report::Report &sheet, int n, const Item *item)
{
    const QString k = QString::number(n);
    ReportObject *picture = sheet.findObject(QStringLiteral("imgFoto") + k);
    ReportObject *frame = sheet.findObject(QStringLiteral("shpNota") + k);
    // Clears the picture and the frame outline first, since the reused sheet still holds the
    // previous sheet's contents.
    picture->picture = QImage();
    frame->outline = QColor();
    QString note, file;
    if (item) {
        QByteArray bytes;
        const Attachments::Read read = Attachments::read(item->name, &bytes);
        if (read == Attachments::Read::Done)
            picture->picture = PrintPicture::forPrint(bytes, kPictureMm, kDpi);
        file = QStringLiteral("File: ") + item->name;
        // A null picture means either a failed read or bytes that forPrint could not turn into an
        // image. Either way the framed note shows and no fingerprint is added.
        if (picture->picture.isNull()) {
            note = framedNote(*item, read);
            frame->outline = Qt::black;
        } else {
            file += QStringLiteral("   -   ") + Seals::fingerprint(Seals::recordSha256(bytes));
        }
    }
    setTexts(sheet,
             {{QStringLiteral("txtNota") + k, note},
              {QStringLiteral("txtDescrizione") + k, item ? item->description : QString()},
              {QStringLiteral("txtFile") + k, file}});
}

} // namespace

QString title(const QString &position, const QString &date)
{
    return QStringLiteral("Allegato fotografico alla pagina n. %1 del %2")
        .arg(Text::trimBlanks(position), Text::trimBlanks(date));
}

QList<Item> items(const Record &page)
{
    QList<Item> out;
    for (int slot = 1; slot <= 3; ++slot) {
        const QString name = Text::trimBlanks(page.value(kFileFields[slot - 1]));
        if (name.isEmpty())
            continue;
        // A plain name that is not a picture name is skipped. A name that is not plain is kept,
        // and Attachments::read's result picks its note.
        if (Attachments::isPlainName(name) && !PrintPicture::isPictureName(name))
            continue;
        out.append({slot, name, Text::trimBlanks(page.value(kDescFields[slot - 1]))});
    }
    return out;
}

QByteArray sealText(const Record &page)
{
    QList<QByteArray> parts;
    for (const Item &item : items(page)) {
        QByteArray bytes;
        if (Attachments::read(item.name, &bytes) == Attachments::Read::Done)
            parts << QByteArray::number(item.slot) + ':' + Seals::recordSha256(bytes);
    }
    return parts.join(',');
}

Report::PreparedReport sheets(const Record &page, const QString &position, const QString &journalName)
{
    const QList<Item> all = items(page);
    Report::Report sheet(kLayout);
    Report::PreparedReport out;
    out.name = sheet.name();
    // Two items per sheet, rounded up: 3 items make 2 sheets, the second with its lower place
    // empty. No items make no sheets.
    const qsizetype count = (all.size() + 1) / 2;
    // Read once, so every sheet carries the same print date.
    const QString printDate = Formats::todayText();
    for (qsizetype s = 0; s < count; ++s) {
        setTexts(sheet,
                 {{QStringLiteral("txtTitolo"), title(position, page.value(journalField("Data")))},
                  {QStringLiteral("txtFoglio"), QStringLiteral("Foglio %1 di %2").arg(s + 1).arg(count)},
                  {QStringLiteral("txtGiornale"), QStringLiteral("Cantilog ") + journalName}});
        fillPlace(sheet, 1, &all[2 * s]);
        fillPlace(sheet, 2, 2 * s + 1 < all.size() ? &all[2 * s + 1] : nullptr);
        sheet.prepare(printDate);
        out.pages.append(sheet.prepared().pages);
        // The sheet's pictures leave with its page.
        fillPlace(sheet, 1, nullptr);
        fillPlace(sheet, 2, nullptr);
    }
    return out;
}

} // namespace PhotoAnnex

/*
 * Checks one archive without changing it. `run` opens the file read-only and scans every whole
 * record through ArchiveFile::scan. For each record, `checkRecord` tests each field's text form
 * and, for layouts that have one, whether the date field can be read. Then the file's length and
 * any pending rollback are checked. Problems are appended to the caller's list, and false means
 * only that the archive could not be opened or read.
 */
#include "archive/ArchiveCheck.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "archive/RecordRollback.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"

#include <QFileInfo>

#include <cstring>

namespace ArchiveCheck {

namespace {

// The date of each archive that the summaries (revisions, contracts) and the journal's period
// read; a blank one is simply not listed, a filled one must be a date.
RecordField dateFieldOf(const RecordLayout &layout)
{
    // Layouts are compared by address, so only the shared instances from Layouts match. Any other
    // layout gets the default field and has no date checked.
    if (&layout == &Layouts::journal())
        return journalField("Data");
    if (&layout == &Layouts::equipment())
        return equipmentField("DataSca");
    if (&layout == &Layouts::workers())
        return workerField("Scadenza");
    return {};
}

void checkRecord(const RecordLayout &layout, qint64 position, const char *bytes, int dateField, QList<Problem> *out)
{
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const char *field = bytes + layout.offset(i);
        const int capacity = layout.field(i).capacity;
        // In length-prefixed form the first byte is the length. In the other form a zero must
        // appear within capacity + 1 bytes: with capacity 20, memchr searches 21 bytes.
        if (layout.form() == TextForm::LengthPrefixed) {
            const int length = static_cast<unsigned char>(field[0]);
            if (length > capacity)
                out->append({position, layout.fieldName(i),
                             QStringLiteral("lunghezza %1 oltre la capacità %2").arg(length).arg(capacity)});
        } else if (!std::memchr(field, 0, size_t(capacity) + 1)) {
            out->append({position, layout.fieldName(i), QStringLiteral("testo senza terminazione")});
        }
    }
    if (dateField >= 0) {
        const QString date = Text::trimBlanks(Record::decodeField(layout, bytes, dateField));
        // A blank date passes. Control characters are blanked in the message so it prints safely.
        if (!date.isEmpty() && !Formats::readDate(date))
            out->append({position, layout.fieldName(dateField),
                         QStringLiteral("data non leggibile: ") + Text::blankControls(date)});
    }
}

} // namespace

bool run(const QString &archivePath, const RecordLayout &layout, QList<Problem> *problems)
{
    ArchiveFile file(archivePath, layout.recordSize());
    if (!file.openForReading())
        return false;
    const int dateField = dateFieldOf(layout).index;
    const bool read = file.scan([&](qint64 position, const char *bytes) {
        checkRecord(layout, position, bytes, dateField, problems);
        return true;
    });
    if (!read)
        return false;
    const qint64 size = QFileInfo(archivePath).size();
    // With 100-byte records, a 1050-byte file is reported as having 50 bytes too many. The scan
    // never visits that tail.
    if (size % layout.recordSize() != 0)
        problems->append({0, QStringLiteral("lunghezza"),
                          QStringLiteral("%1 byte non sono un numero intero di schede da %2 byte: %3 byte in più")
                              .arg(size)
                              .arg(layout.recordSize())
                              .arg(size % layout.recordSize())});
    // Only reported: the file was opened for reading, so `lockForReading` does not recover it.
    if (RecordRollback::pending(archivePath))
        problems->append({0, QStringLiteral("ripristino"),
                          QStringLiteral("una riscrittura interrotta attende il ripristino dal file ") +
                              QFileInfo(RecordRollback::pathFor(archivePath)).fileName()});
    return true;
}

} // namespace ArchiveCheck

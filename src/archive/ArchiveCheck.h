#pragma once

#include "archive/RecordLayout.h"

#include <QList>
#include <QString>

// The integrity check of an archive, which reads it and changes nothing: a length that is not a
// whole number of records, a length byte beyond its field's capacity, a journal text without its
// ending zero, a date that a summary or a period needs and cannot read, a rewrite cut short
// whose rollback file waits for the next writer.
namespace ArchiveCheck {

struct Problem {
    qint64 position; // 1-based; 0 for the file as a whole
    QString field;   // the record field name, or what of the file
    QString what;
};

// False when the archive cannot be read (a missing file included: nothing is created).
bool run(const QString &archivePath, const RecordLayout &layout, QList<Problem> *problems);

} // namespace ArchiveCheck

#pragma once

#include "archive/Record.h"

#include <QString>

#include <functional>

// Storing records as the editors' Save does; `cantilog-cli append` and `update` call the same.
namespace RecordStore {

enum class Outcome { Done, PastEnd, AccessFailed };

// Rewrites the stored record at `position` (1-based): `change` receives the record as stored
// (text exactly as on disk) and sets what changes; the store conversions of Record::encode
// apply to what changed, the other fields keep their bytes. Atomic across a crash and on disk when
// it returns Done.
using Change = std::function<void(Record &stored)>;
Outcome update(const QString &archivePath, const RecordLayout &layout, qint64 position, const Change &change);
// The warning of a position past the archive's end.
QString pastEndMessage(qint64 position);

// Appends `records` in order, all synced to disk with one sync; the new positions go to
// `positions` as each is written. AccessFailed as soon as one cannot be stored (the ones
// before it stay, on disk).
Outcome append(const QString &archivePath, const QList<Record> &records, QList<qint64> *positions);

} // namespace RecordStore

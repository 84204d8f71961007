#pragma once

#include "archive/RecordRules.h"

#include <QString>

#include <optional>

namespace WorkerRecord {

// A new worker's contract starts and ends today, with no notice days ("0") and no amounts
// ("0,00"); Save wants the names, the job, both contract dates as days of the calendar in order,
// and the notice days.
const RecordRules &rules();

// The notice days as stored: one to three decimal digits, blanks at both ends ignored.
std::optional<int> readNoticeDays(const QString &text);

} // namespace WorkerRecord

#pragma once

#include "archive/RecordRules.h"

namespace JournalRecord {

// A new page repeats the journal-level fields of the page shown and dates itself today; the day's
// fields start empty. Save wants the journal number, the date, the client, the contractor, the
// object of the works and the works director.
const RecordRules &rules();

} // namespace JournalRecord

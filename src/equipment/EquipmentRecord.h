#pragma once

#include "archive/RecordRules.h"

namespace EquipmentRecord {

// A new piece of equipment is worth "0,00" with no notice days ("0"); Save wants the code, make
// and model, description, value, next revision date and notice days.
const RecordRules &rules();

} // namespace EquipmentRecord

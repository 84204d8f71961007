#pragma once

#include "Fixtures.h"

#include <QList>

// Helpers for the tests of the equipment inventory.
namespace Fixtures {

// Replaces the equipment archive of the current program folder with one record per entry.
void writeInventory(const QList<Fields> &records);

} // namespace Fixtures

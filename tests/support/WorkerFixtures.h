#pragma once

#include "Fixtures.h"

#include <QList>

// Helpers for the tests of the workers registry.
namespace Fixtures {

// Replaces the workers archive of the current program folder with one record per entry.
void writeWorkers(const QList<Fields> &workers);

} // namespace Fixtures

#pragma once

#include <QString>

namespace Version {
// The program's version, as the build defines it ("1.0").
QString text();
} // namespace Version

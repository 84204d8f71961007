#pragma once

#include "archive/Record.h"

#include <QString>

// Helpers for the tests of the report engine and the printed outputs, which set today to
// 01/03/2026.
namespace ReportFixtures {

// Today as the reports print it.
inline const QString kPrintDate = QStringLiteral("01/03/2026");

// A journal page with every printed field filled, the client with blanks around it.
Record fullPage();

} // namespace ReportFixtures

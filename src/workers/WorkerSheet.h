#pragma once

#include "archive/Spreadsheet.h"

// The workers registry's export: its grid, the columns of "Personale_Interno.xls" and the
// worksheet name.
namespace WorkerSheet {
const SheetDesign &design();
} // namespace WorkerSheet

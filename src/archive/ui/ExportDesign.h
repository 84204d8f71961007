#pragma once

#include <QString>

struct SheetDesign;

// What tells the two export screens apart.
struct ExportDesign {
    const SheetDesign *sheet;
    QString (*archivePath)();
    const char *helpTitle; // UTF-8
    QString (*helpText)();
};

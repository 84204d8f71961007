#pragma once

#include "archive/ListLines.h"
#include "archive/Summary.h"

#include <QString>

#include <span>

// The inventory's total value: one line per item with a value, and the sum of the values.
namespace TotalValue {

inline constexpr const char *kCaption = " Calcolo valore totale attrezzature";

struct Outcome {
    bool ok = false;       // false when the archive could not be read
    QList<ListLine> lines; // in list order
    double sum = 0;        // a value that cannot be read counts as 0
    int unreadable = 0;    // the values that could not be read
    QString total;         // the text of the total label
};

// The list of the total value screen: the equipment archive, the value line and the printed
// title of an empty total.
const SummaryDesign &design();

Outcome compute(const QString &archivePath);

// "€ " and the sum as an amount: rounded half up to four decimals, at least two decimals; then,
// when some values could not be read, how many were left out, so the total never looks whole
// when it is not ("€ 15,00 (1 valore non leggibile escluso)").
QString totalText(double sum, int unreadable);
// The printed list's title: "Valore totale attrezzature: " and the total label's text, trimmed.
QString printTitle(const QString &total);

} // namespace TotalValue

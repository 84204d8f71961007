// Lays the user guide out on A4 pages as a printed book would: a line breaks only at a blank (a
// command or a path is not cut after a hyphen or a slash), a heading is never left alone at
// the foot of a page, a screen picture is not followed by blank space, a short paragraph is not
// cut across two pages and no paragraph leaves a single line at the foot of a page; then prints
// it with page numbers.
#pragma once

class QPdfWriter;
class QTextDocument;

namespace GuidePages {

// Sets the page size and margins of `doc` for `pdf`, adds the page breaks the rules above need
// and prints it. False when the PDF could not be started.
bool print(QTextDocument &doc, QPdfWriter &pdf);

} // namespace GuidePages

// Lays the user guide out on A4 pages as a printed book would: a line breaks only at a blank (a
// command or a path is not cut after a hyphen or a slash), a heading is never left alone at
// the foot of a page (nor with only a short text that leads into a list), a screen picture is not
// followed by blank space, a picture that moves to the next page lets the paragraphs after it
// fill the band it leaves, a short paragraph is not cut across two pages and no paragraph leaves
// a single line at the foot of a page; then writes the page of each chapter into the index and
// prints it with page numbers.
#pragma once

class QPdfWriter;
class QTextDocument;

namespace GuidePages {

// Sets the page size and margins of `doc` for `pdf`, adds the page breaks the rules above need
// and prints it. False when the PDF could not be started.
bool print(QTextDocument &doc, QPdfWriter &pdf);

} // namespace GuidePages

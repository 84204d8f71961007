/*
 * Global links to the four area screens: start, workers, equipment and journal.
 */
#include "foundation/ui/ScreenLink.h"

namespace Areas {
ScreenLink<QWidget> start;
ScreenLink<QWidget> workers;
ScreenLink<QWidget> equipment;
ScreenLink<QWidget> journal;
} // namespace Areas

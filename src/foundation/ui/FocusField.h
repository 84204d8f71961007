#pragma once

class QWidget;

// Gives `field` the focus as the program moves it (Enter order, New, a warning): a single-line
// field has its whole text selected, as when it is reached with Tab, so typing replaces it.
void focusField(QWidget *field);

#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

// A screen with three single-line fields, one multi-line field and a date field.
class FieldsScreen : public QWidget {
public:
    FieldsScreen();

    QLineEdit *a, *b, *c, *date;
    QPlainTextEdit *notes;
};

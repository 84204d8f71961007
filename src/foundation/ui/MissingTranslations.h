#pragma once

#include <QTranslator>

// Italian for the texts of Qt's standard dialogs that Qt's own Italian translation (qtbase_it)
// lacks: the type column of the file dialog, the page choice of the printer dialog.
class MissingTranslations : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

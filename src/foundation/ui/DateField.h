#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// A read-only date field: Backspace or Delete empties it; any other key opens the calendar
// with the field's mode word and never reaches the field.
class DateField : public QObject {
    Q_OBJECT
public:
    // The calendar it opens gets `field` as its target and `modeWord` in its `lblMemory`.
    static DateField *install(QLineEdit *field, const QString &modeWord);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DateField(QLineEdit *field, const QString &modeWord);
    QLineEdit *m_field;
    QString m_modeWord;
};

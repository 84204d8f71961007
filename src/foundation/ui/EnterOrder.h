#pragma once

#include <QList>
#include <QObject>
#include <QPair>

#include <span>

class QWidget;

// Enter in a single-line field moves the focus along the screen's table; every other key, and
// Enter in a field the table does not name, is left to the field.
struct EnterStep {
    const char *from;
    const char *to;
};
class EnterOrder : public QObject {
    Q_OBJECT
public:
    static EnterOrder *install(QWidget *screen, std::span<const EnterStep> steps);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterOrder(QObject *parent) : QObject(parent) {}
    QList<QPair<QObject *, QWidget *>> m_steps;
};

#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <span>

class QLabel;
class QWidget;

// Moving the mouse over a control writes its hint into the status line; moving over the
// screen's background (or a decorative shape) empties it.
struct Hint {
    const char *control;
    const char *text;
};
class StatusHints : public QObject {
    Q_OBJECT
public:
    static StatusHints *install(QWidget *screen, QLabel *panInfo, std::span<const Hint> hints,
                                const QList<QWidget *> &backgrounds);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit StatusHints(QObject *parent) : QObject(parent) {}
    QLabel *m_panInfo = nullptr;
    QHash<QObject *, QString> m_hints;
    QList<QObject *> m_backgrounds;
};

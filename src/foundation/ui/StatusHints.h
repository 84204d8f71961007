#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <span>

class QLabel;
class QWidget;

// Moving the mouse over a control writes its hint into the status line; moving over the
// screen's background (or a decorative shape) empties it, or shows the screen's resting text.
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
    // What the status line shows over the background instead of nothing, asked at each move.
    void setResting(std::function<QString()> text) { m_resting = std::move(text); }

private:
    explicit StatusHints(QObject *parent) : QObject(parent) {}
    QLabel *m_panInfo = nullptr;
    QHash<QObject *, QString> m_hints;
    QList<QObject *> m_backgrounds;
    std::function<QString()> m_resting;
};

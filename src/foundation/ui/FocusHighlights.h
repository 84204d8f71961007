#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// Focus highlight, style A: behind each field "txtX" a yellow frame "effX", 4 units larger on
// every side, visible exactly while the field has the focus.
class FocusFrames : public QObject {
    Q_OBJECT
public:
    // `fields` are the names after "txt" ("Numero" for txtNumero / effNumero).
    static FocusFrames *install(QWidget *screen, const QStringList &fields);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusFrames(QObject *parent) : QObject(parent) {}
    // Fields and frames are siblings, destroyed in either order.
    QHash<QObject *, QPointer<QWidget>> m_frames;
};

// Focus highlight, style B: the field's own background, alice blue with a sky-blue border,
// yellow while the field has the focus.
class FocusBackgrounds : public QObject {
    Q_OBJECT
public:
    static FocusBackgrounds *install(QWidget *screen, const QStringList &controls);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusBackgrounds(QObject *parent) : QObject(parent) {}
};

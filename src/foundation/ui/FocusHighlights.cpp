/*
 * Two focus highlights installed on a screen by widget name. FocusFrames makes, for each "txt"
 * field found, a hidden styled sibling frame stacked under the field and maps the field to it. Its
 * filter then shows, hides and re-places the frame as the field gains or loses the focus, moves or
 * resizes. FocusBackgrounds instead rewrites each named control's own stylesheet on focus in and
 * out. Both filters are children of the screen and never consume an event.
 */
#include "foundation/ui/FocusHighlights.h"

#include <QEvent>

namespace {
void placeFrame(QWidget *field, QWidget *frame)
{
    // Parent coordinates, which is why the frame shares the field's parent. A field at (10,20)
    // sized 100x24 gets a frame at (6,16) sized 108x32.
    frame->setGeometry(field->geometry().adjusted(-4, -4, 4, 4));
    // Under the field, so only its 4-pixel margin shows.
    frame->stackUnder(field);
}
} // namespace

FocusFrames *FocusFrames::install(QWidget *screen, const QStringList &fields)
{
    auto *frames = new FocusFrames(screen);
    for (const QString &name : fields) {
        auto *field = screen->findChild<QWidget *>(QStringLiteral("txt") + name);
        // A name with no matching field is skipped without notice.
        if (!field)
            continue;
        auto *frame = new QWidget(field->parentWidget());
        frame->setObjectName(QStringLiteral("eff") + name);
        frame->setAttribute(Qt::WA_StyledBackground);
        // Clicks on the margin go through to whatever lies beneath.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The id selector confines the style to this one frame.
        frame->setStyleSheet(
            QStringLiteral("#eff%1 { background: #FFFF00; border: 2px solid qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                           " stop:0 #FFFF00, stop:1 #FFFFFF); }")
                .arg(name));
        frame->hide();
        placeFrame(field, frame);
        frames->m_frames.insert(field, frame);
        field->installEventFilter(frames);
    }
    return frames;
}

bool FocusFrames::eventFilter(QObject *watched, QEvent *event)
{
    // A watched object that is not a field, or a field whose frame is already destroyed (the
    // QPointer reads null), is ignored.
    QWidget *frame = m_frames.value(watched);
    if (!frame)
        return false;
    auto *field = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Re-placed before it is shown, so it matches the field's current geometry.
        placeFrame(field, frame);
        frame->show();
        break;
    case QEvent::FocusOut:
        frame->hide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        placeFrame(field, frame);
        break;
    default:
        break;
    }
    return false;
}

namespace {
void colourBackground(QWidget *field, bool focused)
{
    // Sets the whole stylesheet each time, replacing any style set on the control elsewhere.
    field->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #87CEEB;")
                             .arg(focused ? QStringLiteral("#FFFF00") : QStringLiteral("#F0F8FF")));
}
} // namespace

FocusBackgrounds *FocusBackgrounds::install(QWidget *screen, const QStringList &controls)
{
    auto *backgrounds = new FocusBackgrounds(screen);
    for (const QString &name : controls) {
        if (auto *field = screen->findChild<QWidget *>(name)) {
            // Starts in the unfocused colour. A control that already has the focus stays alice
            // blue until its next focus change.
            colourBackground(field, false);
            field->installEventFilter(backgrounds);
        }
    }
    return backgrounds;
}

bool FocusBackgrounds::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        colourBackground(static_cast<QWidget *>(watched), event->type() == QEvent::FocusIn);
    return false;
}

#include "foundation/ui/KeyFilter.h"

#include "foundation/Text.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Keys that keep their meaning in every field: Enter belongs to the Enter order, the others to
// the focus chain.
bool passesAlways(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

// Keys a digits or amount field takes besides its characters.
bool editsInPlace(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

KeyFilter::KeyFilter(QWidget *target, QLineEdit *line, Kinds kinds, bool (*refused)(QChar))
    : QObject(target), m_target(target), m_line(line), m_kinds(kinds), m_refused(refused)
{
    // Dropped text would pass unfiltered.
    line->setAcceptDrops(false);
    target->installEventFilter(this);
    if (line != target)
        line->installEventFilter(this);
}

KeyFilter *KeyFilter::install(QLineEdit *field, Kinds kinds, bool (*refused)(QChar))
{
    return new KeyFilter(field, field, kinds, refused);
}

KeyFilter *KeyFilter::install(QComboBox *field, Kinds kinds, bool (*refused)(QChar))
{
    Q_ASSERT(field->lineEdit());
    return new KeyFilter(field, field->lineEdit(), kinds, refused);
}

bool KeyFilter::admits(QChar c) const
{
    if (m_refused && m_refused(c))
        return false;
    const bool digit = c >= u'0' && c <= u'9';
    if (m_kinds & Amount)
        return digit || c == u',';
    if (m_kinds & Digits)
        return digit;
    return true;
}

QString KeyFilter::admitted(const QString &text) const
{
    QString kept;
    for (const QChar c : text)
        if (admits(c))
            kept += c;
    return (m_kinds & UpperCase) ? Text::upperAscii(kept) : kept;
}

QString KeyFilter::retyped(const QString &text) const
{
    if (m_kinds & UpperCase)
        return Text::trimBlanks(Text::upperAscii(text));
    if (m_kinds & Trimmed)
        return Text::trimBlanks(text);
    return text;
}

namespace {

// The Paste command of a line edit's standard menu: Qt names it "edit-paste" in some versions
// only, so it is also known by its caption (translated as the menu translates it).
QAction *standardPasteAction(const QMenu *menu)
{
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return a;
    return nullptr;
}

} // namespace

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched == m_target && keyPress(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        if (watched == m_target)
            retype();
        return false;
    case QEvent::InputMethod:
        return commit(static_cast<QInputMethodEvent *>(event));
    case QEvent::ContextMenu: {
        if (watched != m_line)
            return false;
        // The standard menu, with its Paste going through the filter.
        QMenu *menu = m_line->createStandardContextMenu();
        if (QAction *pasteAction = standardPasteAction(menu)) {
            disconnect(pasteAction, nullptr, m_line, nullptr);
            connect(pasteAction, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (watched == m_line && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() && !m_line->isReadOnly()) {
            paste(QClipboard::Selection);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool KeyFilter::keyPress(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
        return true;
    }
    const int key = event->key();
    if (passesAlways(key))
        return false;
    const QString text = event->text();
    const bool onlyItsCharacters = m_kinds & (Digits | Amount);
    if (onlyItsCharacters && editsInPlace(key))
        return false;
    if (text.isEmpty() || !text.at(0).isPrint())
        return onlyItsCharacters; // keys without a character
    const QString kept = admitted(text);
    if (kept == text)
        return false;
    if (!kept.isEmpty())
        m_line->insert(kept);
    return true;
}

// Characters composed with dead keys or an input method arrive as a commit string, not as a key.
bool KeyFilter::commit(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    const QString kept = admitted(committed);
    const bool retypes = m_kinds & (UpperCase | Trimmed);
    if (m_sending || committed.isEmpty() || (kept == committed && !retypes))
        return false;
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    m_sending = true;
    QCoreApplication::sendEvent(m_line, &filtered);
    m_sending = false;
    retype();
    return true;
}

void KeyFilter::paste(int clipboardMode)
{
    if (m_line->isReadOnly())
        return;
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Mode(clipboardMode));
    m_line->insert(admitted(text));
    retype();
}

void KeyFilter::retype()
{
    const QString typed = m_line->text();
    const QString retyped = this->retyped(typed);
    if (retyped == typed)
        return;
    // The cursor stays where it was, less the blanks taken off in front of it.
    qsizetype leading = 0;
    if (m_kinds & (UpperCase | Trimmed))
        while (leading < typed.size() && typed.at(leading).unicode() <= 32)
            ++leading;
    const int cursor = std::clamp(m_line->cursorPosition() - int(leading), 0, int(retyped.size()));
    m_line->setText(retyped);
    m_line->setCursorPosition(cursor);
}

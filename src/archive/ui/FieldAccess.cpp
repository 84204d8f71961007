/*
 * Reads and writes a record field's text through whatever control shows it, so callers need not
 * know the control's kind. Check boxes map to "Sì"/"No". Memos convert line ends through
 * Text::toCrLf and fromCrLf. Line and combo edits are written through FieldInput::show and have
 * control characters blanked when read. Labels pass text unchanged. Any other widget reads as an
 * empty string and ignores writes.
 */
#include "archive/ui/FieldAccess.h"

#include "foundation/Text.h"
#include "foundation/ui/FieldInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {
const QString kYes = QStringLiteral("Sì");
const QString kNo = QStringLiteral("No");

// The memo's text with its no-break spaces, which toPlainText() would turn into blanks. A NUL
// (pasted) is a blank: the stored field ends at the first NUL.
QString memoText(const QPlainTextEdit *memo)
{
    QString raw = memo->document()->toRawText();
    // The raw text separates blocks and soft lines with Unicode separators. Both become '\n' here,
    // and text() then turns them into CR LF.
    raw.replace(QChar::ParagraphSeparator, u'\n');
    raw.replace(QChar::LineSeparator, u'\n');
    raw.replace(QChar::Null, u' ');
    return raw;
}
} // namespace

namespace FieldAccess {

QString text(const QWidget *control)
{
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return Text::blankControls(e->text());
    if (auto *m = qobject_cast<const QPlainTextEdit *>(control))
        return Text::toCrLf(memoText(m));
    if (auto *c = qobject_cast<const QCheckBox *>(control))
        return c->isChecked() ? kYes : kNo;
    if (auto *b = qobject_cast<const QComboBox *>(control))
        return Text::blankControls(b->currentText());
    // A label's text is returned as set, without blanking control characters.
    if (auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    return QString();
}

void setText(QWidget *control, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        FieldInput::show(e, text);
        // The cursor goes back to the start so a long value shows from its first character.
        e->setCursorPosition(0);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(control)) {
        m->setPlainText(Text::fromCrLf(text));
    } else if (auto *c = qobject_cast<QCheckBox *>(control)) {
        // Any other text leaves the box as it was.
        if (text == kYes || text == kNo)
            c->setChecked(text == kYes);
    } else if (auto *b = qobject_cast<QComboBox *>(control)) {
        // Index −1 deselects any list entry before the edit text is set, so the shown text is only
        // the value passed in.
        b->setCurrentIndex(-1);
        if (QLineEdit *line = b->lineEdit()) {
            FieldInput::show(line, text);
            line->setCursorPosition(0);
        } else {
            b->setEditText(text);
        }
    } else if (auto *l = qobject_cast<QLabel *>(control)) {
        l->setText(text);
    }
}

void clear(QWidget *control)
{
    // A check box is unchecked directly. setText with an empty string would leave it unchanged,
    // since that is neither "Sì" nor "No".
    if (auto *c = qobject_cast<QCheckBox *>(control))
        c->setChecked(false);
    else
        setText(control, QString());
}

} // namespace FieldAccess

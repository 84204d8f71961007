/*
 * Validator that finds what an edit inserted by comparing the proposed text with the last text the
 * field held. Subclasses narrow only that inserted part, and the whole text is then reshaped. It
 * never refuses an edit; it rewrites it instead. m_before follows textChanged. reshapeField
 * applies the reshape after a key release without passing its result back through the validator.
 */
#include "foundation/ui/InputRule.h"

#include "foundation/Text.h"

#include <QLineEdit>

#include <algorithm>

InputRule::InputRule(QLineEdit *field, Reshape reshape)
    : QValidator(field), m_field(field), m_reshape(reshape), m_before(field->text())
{
    // Follows every change, including text the program sets, so the next validate compares against
    // what the field really held.
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
    field->setValidator(this);
}

QValidator::State InputRule::validate(QString &text, int &pos) const
{
    // The characters the edit brought in: what lies between the text's unchanged start and end.
    const qsizetype most = std::min(text.size(), m_before.size());
    // Length of the common start, then of the common end, bounded so the two never overlap. Before
    // "12", typed "1x2": start 1, end 1, addedEnd 2, so the edit added "x".
    qsizetype start = 0;
    while (start < most && text.at(start) == m_before.at(start))
        ++start;
    qsizetype end = 0;
    while (end < most - start && text.at(text.size() - 1 - end) == m_before.at(m_before.size() - 1 - end))
        ++end;
    const qsizetype addedEnd = text.size() - end;
    // When the edit only removed characters, the text is accepted untouched and not reshaped.
    if (start < addedEnd) {
        const QString added = text.mid(start, addedEnd - start);
        const QString before = text.left(start);
        const QString after = text.mid(addedEnd);
        QString kept = added;
        fixupAdded(kept, before, after);
        if (kept != added) {
            // The cursor keeps its place among the characters that stay.
            if (pos >= addedEnd) {
                // A cursor behind the inserted part moves back by the characters dropped. For
                // "1x2" with the cursor at 2 and "x" dropped, it goes to 1.
                pos -= int(added.size() - kept.size());
            } else if (pos > start) {
                // A cursor inside the inserted part: the part in front of it is narrowed alone to
                // count how many of those characters survive.
                QString keptBefore = added.left(pos - start);
                fixupAdded(keptBefore, before, after);
                pos = int(start + keptBefore.size());
            }
            text = before + kept + after;
        }
        reshape(text, pos);
    }
    // The result is never Intermediate or Invalid, since the text is repaired rather than
    // rejected.
    return Acceptable;
}

void InputRule::reshape(QString &text, int &pos) const
{
    if (m_reshape == Reshape::None)
        return;
    const QString shaped =
        m_reshape == Reshape::UpperCase ? Text::trimBlanks(Text::upperAscii(text)) : Text::trimBlanks(text);
    if (shaped == text)
        return;
    qsizetype leading = 0;
    // Characters with code 32 or below at the start are counted as the blanks removed in front of
    // the cursor.
    while (leading < text.size() && text.at(leading).unicode() <= 32)
        ++leading;
    // "  ab" with the cursor at 4 becomes "AB" under UpperCase, with the cursor at 2. The clamp
    // keeps the cursor inside the shaped text.
    pos = std::clamp(pos - int(leading), 0, int(shaped.size()));
    text = shaped;
}

void InputRule::reshapeField() const
{
    QString text = m_field->text();
    int pos = m_field->cursorPosition();
    reshape(text, pos);
    if (text == m_field->text())
        return;
    // The rule's own rewrite, past the rule: it keeps what the program put into the field.
    m_field->setValidator(nullptr);
    m_field->setText(text);
    m_field->setValidator(this);
    // Set after setText, which leaves the cursor at the end.
    m_field->setCursorPosition(pos);
}

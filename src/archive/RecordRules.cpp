/*
 * Carries out a record type's rules that are not screen work, from the tables a RecordRules holds.
 * blankRecord fills a fresh record from the `blank` entries. storedForm passes a field's text
 * through the form function listed for it. checkSave walks `checks` in table order and stops at
 * the first one that fails. All three only read the tables and the given record; none touches the
 * archive.
 */
#include "archive/RecordRules.h"

#include "foundation/Formats.h"
#include "foundation/Text.h"

Record RecordRules::blankRecord(const Record &shown, const QDate &today) const
{
    // Fields with no `blank` entry stay as the layout's fresh record has them.
    Record r(layout());
    for (const BlankField &b : blank) {
        switch (b.kind) {
        case BlankField::Keep:
            r.setValue(b.field, shown.value(b.field.index));
            break;
        case BlankField::Today:
            r.setValue(b.field, Formats::dateText(today));
            break;
        case BlankField::Fixed:
            r.setValue(b.field, QString::fromUtf8(b.text));
            break;
        }
    }
    return r;
}

QString RecordRules::storedForm(int field, const QString &text) const
{
    // Only the first form listed for the field applies; a field with none gets `text` back
    // unchanged.
    for (const StoredForm &f : forms)
        if (f.field.index == field)
            return f.form(text);
    return text;
}

std::optional<SaveProblem> RecordRules::checkSave(const Record &record) const
{
    // Every test reads the field trimmed at both ends, so a field of only blanks counts as empty,
    // and a date with a leading blank still reads as a date.
    const auto text = [&](RecordField f) { return Text::trimBlanks(record.value(f.index)); };
    for (const SaveCheck &c : checks) {
        const QString message = QString::fromUtf8(c.message);
        switch (c.test) {
        case SaveCheck::Empty:
            if (text(c.field).isEmpty())
                return SaveProblem{c.kind, message, c.field};
            break;
        case SaveCheck::NotADate:
            // %1 takes the trimmed text; `more` is appended after the substitution, so no
            // placeholder in it is replaced.
            if (!Formats::readDate(text(c.field)))
                return SaveProblem{c.kind, message.arg(text(c.field)) + QString::fromUtf8(c.more), c.field};
            break;
        case SaveCheck::StartsLater: {
            const std::optional<QDate> from = Formats::readDate(text(c.field));
            const std::optional<QDate> until = Formats::readDate(text(c.until));
            // Fails only when both fields read as dates; a blank or unreadable date passes here
            // and is left to any Empty or NotADate check in the table.
            if (from && until && *from > *until)
                return SaveProblem{c.kind, message.arg(text(c.until), text(c.field)), {}};
            break;
        }
        }
    }
    return std::nullopt;
}

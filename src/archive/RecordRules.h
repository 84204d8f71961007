#pragma once

// The rules of one record type that are not screen work: the blank record of a New and the
// checks that Save runs, in order, before anything is written.

#include "archive/LayoutFields.h"
#include "archive/Record.h"

#include <QDate>
#include <QString>

#include <optional>
#include <span>

// A field of a blank record that is not simply empty.
struct BlankField {
    enum Kind {
        Keep,  // keeps the text shown before New
        Today, // today's date, "dd/mm/yyyy"
        Fixed, // `text`
    };
    RecordField field;
    Kind kind;
    const char *text = nullptr;
};

// Why Save refuses a record: the message, how it is shown, and the record field that gets the
// focus (none: the focus stays where it is).
struct SaveProblem {
    enum Kind { Warning, Plain };
    Kind kind = Warning;
    QString message;
    RecordField focus;
};

// One check of Save. Blanks at both ends of a field's text are ignored.
struct SaveCheck {
    enum Test {
        Empty,       // `field` is blank: `message`
        NotADate,    // `field` names no day of the calendar: `message` with %1 the field's text
        StartsLater, // `field` is a later day than `until`: `message` with %1 `until`, %2 `field`
    };
    Test test;
    RecordField field;
    SaveProblem::Kind kind;
    const char *message; // UTF-8
    RecordField until = {};
    const char *more = nullptr; // added after the message (NotADate)
};

// The form in which a field's text is stored beyond the conversions of Record::encode (an amount
// normalised, line breaks as CR LF): the editor's controls give it, the command line applies it
// to the fields it is given.
struct StoredForm {
    RecordField field;
    QString (*form)(const QString &);
};

struct RecordRules {
    const RecordLayout &(*layout)();
    std::span<const BlankField> blank;
    std::span<const SaveCheck> checks;
    std::span<const StoredForm> forms = {};

    // A new record: the fields of `blank` as they say, every other field empty.
    Record blankRecord(const Record &shown, const QDate &today) const;
    // The first check that fails, focusing its field (StartsLater: none); nothing when the
    // record may be stored.
    std::optional<SaveProblem> checkSave(const Record &record) const;
    // `text` of field `field` in the form Save stores it.
    QString storedForm(int field, const QString &text) const;
};

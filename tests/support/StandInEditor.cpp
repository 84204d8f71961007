#include "StandInEditor.h"

#include "Fixtures.h"

#include "archive/ui/FieldAccess.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/Widgets.h"

namespace {
// The attachment fields "File01".."Desc03" are the protocol's own.
bool browseOwnsIt(const QString &field)
{
    // Matches only six-character names: "File01" and "Desc03" match, while "File1" (five) and
    // "Descrizione" (eleven) do not.
    return field.size() == 6 && (field.startsWith(u"File") || field.startsWith(u"Desc"));
}

using Tool = EditorTool<StandInEditor>;
// Each button is written into the scratch member `tool`; the buttons are 60-pixel squares side by
// side along the top, from x 0 to x 420.
const Tool kTools[] = {
    {&StandInEditor::tool, "cmdNuovo", "nuovo", "Nuovo", {0, 0, 60, 60}, "nuovo"},
    {&StandInEditor::tool, "cmdDuplica", "duplica", "Duplica", {60, 0, 60, 60}, "duplica"},
    {&StandInEditor::tool, "cmdSalva", "salva", "Salva", {120, 0, 60, 60}, "salva"},
    {&StandInEditor::tool, "cmdFile", "allega", "Allega file", {180, 0, 60, 60}, "allega"},
    {&StandInEditor::tool, "cmdPrimo", "primo", "", {240, 0, 60, 60}, "primo"},
    {&StandInEditor::tool, "cmdIndietro", "indietro", "", {300, 0, 60, 60}, "indietro"},
    {&StandInEditor::tool, "cmdAvanti", "avanti", "", {360, 0, 60, 60}, "avanti"},
    {&StandInEditor::tool, "cmdUltimo", "ultimo", "", {420, 0, 60, 60}, "ultimo"},
};
} // namespace

StandInEditor::StandInEditor(const RecordLayout &layout, const QString &path, MessageKind saveFailure,
                             const Options &options)
{
    resize(1000, 900);
    EditorKit kit(this, layout);
    lblPosizione = Widgets::label(this, "lblPosizione", QString(), QRect(500, 0, 60, 30));
    int row = 0;
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const FieldSpec &f = layout.field(i);
        const QString name = QLatin1String(f.name);
        if (browseOwnsIt(name))
            continue;
        // `row` counts only placed fields, so skipped attachment fields leave no gaps; the seventh
        // placed field (row 6) lands in column 2 of the second line, at x 10 + 2·240 = 490 and y
        // 90 + 56 = 146.
        const QRect at(10 + (row % 4) * 240, 90 + (row / 4) * 56, 220, 26);
        ++row;
        // The control kind is chosen by name first, then by capacity; line edits take the input
        // rule given for the field, or a default Input when none is given.
        if (name == u"Effettuata")
            fields.append({&StandInEditor::check, RecordField{i}, f.name, at});
        else if (f.capacity == 3000)
            fields.append({&StandInEditor::memo, RecordField{i}, f.name, at});
        else
            fields.append({&StandInEditor::line, RecordField{i}, f.name, at, 0, options.input.value(name)});
    }
    // `first` is still empty at this point, so fillFirst always targets the layout's field 0, even
    // when that field is an attachment field skipped above.
    if (first.isEmpty())
        first = layout.fieldName(0);
    // The field table must be complete before this call, because the kit places controls from it.
    kit.fields<StandInEditor>(this, fields, {this});
    kit.tools<StandInEditor>(this, kTools, this);
    panInfo = Widgets::statusLine(this, QRect(0, 870, 1000, 30), QString());
    kit.hints(panInfo, {this});
    // The enter order is installed only when one is given; otherwise the default focus order
    // stays.
    if (!options.enterOrder.empty())
        EnterOrder::install(this, options.enterOrder);

    EditorRules rules;
    rules.layout = &layout;
    // The lambda captures `path` by value, so the rules still hold the archive path after the
    // constructor returns.
    rules.archivePath = [path] { return path; };
    rules.callerKey = options.callerKey;
    rules.saveFailure = saveFailure;
    rules.fields = options.rules;
    rules.record = options.record;
    browse = kit.protocol(lblPosizione, std::move(rules));
}

QWidget *StandInEditor::control(const QString &field) const
{
    return browse->control(Fixtures::fieldIndex(*browse->rules().layout, field));
}

void StandInEditor::set(const QString &field, const QString &text)
{
    // Memo controls take the text directly; every other kind of control goes through FieldAccess.
    if (auto *m = qobject_cast<QPlainTextEdit *>(control(field)))
        m->setPlainText(text);
    else
        FieldAccess::setText(control(field), text);
}

QString StandInEditor::get(const QString &field) const
{
    if (auto *m = qobject_cast<QPlainTextEdit *>(control(field)))
        return m->toPlainText();
    return FieldAccess::text(control(field));
}

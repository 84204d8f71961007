/*
 * Drives a record editor screen over one archive file. Each layout field is bound to a control,
 * and records move between the controls and the archive through Record decode and encode. The
 * position label tells whether the shown record is stored (a number) or new (empty). Navigation
 * commands open the archive on each call, count the records and read one through readAt, which
 * shows it and remembers its bytes and control texts. Save either overwrites the remembered
 * position, keeping the stored bytes of fields the user did not touch, or appends. Fields with an
 * onLeave rule are rewritten on focus loss and once more before Save.
 */
#include "archive/ui/BrowseEdit.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/RecordStore.h"
#include "archive/ui/AllegaCartella.h"
#include "archive/ui/FieldAccess.h"
#include "foundation/Formats.h"
#include "foundation/Text.h"
#include "foundation/ui/FocusField.h"
#include "foundation/ui/Widgets.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>

#include <memory>

namespace {

// Messages shown by the commands below; kEmptyArchive is informational and not treated as a
// failure.
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kDuplicateUnsaved = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kDuplicated =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                   "Al termine premere Salva per inserire la scheda in archivio.");
const QString kOverwritten =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");

// Maps each protocol button's object name to the member function it runs; command() searches it in
// order.
constexpr BrowseEdit::Command kCommands[] = {
    {"cmdNuovo", &BrowseEdit::cmdNuovo},   {"cmdDuplica", &BrowseEdit::cmdDuplica},
    {"cmdSalva", &BrowseEdit::cmdSalva},   {"cmdFile", &BrowseEdit::cmdFile},
    {"cmdPrimo", &BrowseEdit::cmdPrimo},   {"cmdIndietro", &BrowseEdit::cmdIndietro},
    {"cmdAvanti", &BrowseEdit::cmdAvanti}, {"cmdUltimo", &BrowseEdit::cmdUltimo},
};

// A stored position as the label shows it; 0 when the text is not a position.
qint64 positionOf(const QString &text)
{
    // Examples: "12" gives 12, while "0", "-3", "" and "abc" all give 0, which callers read as not
    // a stored position.
    bool ok = false;
    const qint64 p = text.toLongLong(&ok);
    return ok && p >= 1 ? p : 0;
}

} // namespace

// Binds every layout field, by index, to a control so that m_controls.at(i) is field i. Only
// fields whose rule has onLeave get the event filter and an entry in m_onLeave.
BrowseEdit::BrowseEdit(QWidget *screen, QLabel *lblPosizione, EditorRules rules)
    : QObject(screen), m_screen(screen), m_position(lblPosizione), m_rules(std::move(rules)), m_attachments(screen)
{
    const RecordLayout &layout = *m_rules.layout;
    for (int i = 0; i < layout.fieldCount(); ++i) {
        QWidget *control = m_attachments.label(layout.fieldName(i));
        // The attachment label found first wins; otherwise "txt" is tried before "chk".
        for (const char *prefix : {"txt", "chk"}) {
            if (control)
                break;
            control = screen->findChild<QWidget *>(QLatin1String(prefix) + layout.fieldName(i));
        }
        // In debug builds a field with no control stops here with the field's name. Otherwise a
        // null control is stored, and current() and show() skip it.
        Q_ASSERT_X(control, "BrowseEdit", layout.field(i).name);
        m_controls.append(control);
        const FieldRule *rule = ruleOf(i);
        if (control && rule && rule->onLeave) {
            m_onLeave.insert(control, rule->onLeave);
            control->installEventFilter(this);
        }
    }
}

// Linear search over kCommands comparing names exactly; the table is small.
const BrowseEdit::Command *BrowseEdit::command(QAnyStringView button)
{
    for (const Command &c : kCommands)
        if (QAnyStringView::equal(button, QLatin1String(c.button)))
            return &c;
    return nullptr;
}

// Returns the first rule whose field index matches, so a later duplicate rule for the same field
// is ignored.
const FieldRule *BrowseEdit::ruleOf(int field) const
{
    for (const FieldRule &rule : m_rules.fields)
        if (rule.field.index == field)
            return &rule;
    return nullptr;
}

// Only FocusOut on a control registered in m_onLeave triggers settle. Other watched events pass
// through untouched.
bool BrowseEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (const FieldRule::Rewrite rewrite = m_onLeave.value(watched))
            settle(static_cast<QWidget *>(watched), rewrite);
    }
    // Returning false lets the focus change still reach the control.
    return false;
}

// Applies a field's onLeave rewrite and records the result in m_shown as the new baseline for the
// unchanged-text check.
void BrowseEdit::settle(QWidget *control, FieldRule::Rewrite rewrite)
{
    // A field the user has not changed keeps the text it was shown with, whatever its form (an
    // empty one takes its default).
    const QString text = FieldAccess::text(control);
    if (text == m_shown.value(control) && !Text::trimBlanks(text).isEmpty())
        return;
    // The control is written only when the rewrite changed the text, to avoid needless edit
    // signals.
    const QString rewritten = rewrite(text);
    if (rewritten != text)
        FieldAccess::setText(control, rewritten);
    m_shown.insert(control, rewritten);
}

// Builds a fresh record in the editor's layout. Fields without a control keep the record's initial
// value, and beforeStore converts the shown text into the stored form.
Record BrowseEdit::current() const
{
    Record r(*m_rules.layout);
    for (int i = 0; i < m_controls.size(); ++i) {
        if (!m_controls.at(i))
            continue;
        const FieldRule *rule = ruleOf(i);
        const QString text = FieldAccess::text(m_controls.at(i));
        r.setValue(i, rule && rule->beforeStore ? rule->beforeStore(text) : text);
    }
    return r;
}

// Takes the current text of every field with a leaving rule as its baseline, so settle leaves
// those fields alone until the user edits them.
void BrowseEdit::noteShown()
{
    for (auto it = m_onLeave.cbegin(); it != m_onLeave.cend(); ++it)
        m_shown.insert(it.key(), FieldAccess::text(static_cast<QWidget *>(it.key())));
}

// Clears m_loadedAt so the shown record counts as not stored; readAt sets it again afterwards
// through remember.
void BrowseEdit::show(const Record &record)
{
    m_loadedAt = 0;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (!m_controls.at(i))
            continue;
        const FieldRule *rule = ruleOf(i);
        const QString text = record.value(i);
        // afterLoad turns the stored text into the form the control shows.
        FieldAccess::setText(m_controls.at(i), rule && rule->afterLoad ? rule->afterLoad(text) : text);
    }
    noteShown();
}

// The record fields of a blank record; the attachment slots are emptied with them.
void BrowseEdit::blank()
{
    // With record rules the blank record is built from the current fields and today's date;
    // without them every field starts empty.
    const Record blank =
        m_rules.record ? m_rules.record->blankRecord(current(), Formats::today()) : Record(*m_rules.layout);
    for (int i = 0; i < m_controls.size(); ++i) {
        QWidget *control = m_controls.at(i);
        const QString text = blank.value(i);
        // An empty value clears the control rather than setting empty text, so check boxes and
        // combo edits reset properly.
        if (text.isEmpty())
            FieldAccess::clear(control); // a check box unticked, a combo edit with no entry chosen
        else if (text != FieldAccess::text(control))
            FieldAccess::setText(control, text);
    }
    noteShown();
}

// A null name means the editor asked for no focus change; an unknown name is ignored too.
void BrowseEdit::focus(const char *control)
{
    if (!control)
        return;
    if (auto *w = m_screen->findChild<QWidget *>(QLatin1String(control)))
        focusField(w);
}

void BrowseEdit::failed() { Modal::error(m_screen, Archives::accessFailureMessage()); }

// A failed read leaves the controls and the label unchanged and returns false for the caller's
// error message.
bool BrowseEdit::readAt(ArchiveFile &file, qint64 position)
{
    QByteArray bytes;
    if (!file.read(position, &bytes))
        return false;
    // show runs before remember so the remembered texts are the ones the controls display after
    // afterLoad.
    show(Record::decode(*m_rules.layout, bytes.constData()));
    m_position->setText(QString::number(position));
    remember(position, bytes);
    return true;
}

// Records the position, raw bytes and each control's text, with an empty string for missing
// controls, so toStore can later spot which fields the user edited.
void BrowseEdit::remember(qint64 position, const QByteArray &bytes)
{
    m_loadedAt = position;
    m_loaded = bytes;
    m_loadedTexts.clear();
    for (QWidget *control : std::as_const(m_controls))
        m_loadedTexts.append(control ? FieldAccess::text(control) : QString());
}

// The record Save stores at `position`: the controls' fields, but where the controls show the
// record loaded from there, the fields they still show as loaded are that record's own text.
Record BrowseEdit::toStore(qint64 position) const
{
    // Example: record 5 is loaded and only field 2 is edited. The stored bytes of record 5 are
    // decoded and only field 2 takes the control's value. Any other position, or an unsaved
    // record, stores current() as a whole.
    const Record shown = current();
    if (position == 0 || position != m_loadedAt)
        return shown;
    Record r = Record::decode(*m_rules.layout, m_loaded.constData(), /*raw=*/true);
    for (int i = 0; i < m_controls.size(); ++i)
        if (m_controls.at(i) && FieldAccess::text(m_controls.at(i)) != m_loadedTexts.at(i))
            r.setValue(i, shown.value(i));
    return r;
}

// An empty position label marks the record as new, so the next Save appends it.
void BrowseEdit::cmdNuovo()
{
    blank();
    m_position->clear();
    focus(m_rules.focusAfterNew);
}

// A record can be duplicated only while it has a stored position.
void BrowseEdit::cmdDuplica()
{
    if (m_position->text().isEmpty()) {
        Modal::warning(m_screen, kDuplicateUnsaved);
        return;
    }
    if (m_rules.duplicateOpensArchive) {
        // The archive is opened only to check access; on failure Duplicate stops before anything
        // changes.
        ArchiveFile file(m_rules.archivePath(), m_rules.layout->recordSize());
        if (!file.open()) {
            failed();
            return;
        }
    }
    // The copy keeps every field except the attachments, and losing its position makes the next
    // Save append it.
    m_attachments.clear();
    m_position->clear();
    focus(m_rules.focusAfterDuplicate);
    Modal::information(m_screen, kDuplicated);
}

// Record checks come first: a problem shows its message, moves the caret to the offending field
// when it names one, and saves nothing.
void BrowseEdit::cmdSalva()
{
    if (m_rules.record) {
        if (const std::optional<SaveProblem> problem = m_rules.record->checkSave(current())) {
            Modal::message(m_screen, problem->kind == SaveProblem::Warning ? MessageKind::Warning : MessageKind::Plain,
                           problem->message);
            // An index below 0 means the problem names no field.
            if (problem->focus.index >= 0)
                focusField(m_controls.at(problem->focus.index));
            return;
        }
    }

    const auto saveFailed = [this] { Modal::message(m_screen, m_rules.saveFailure, Archives::accessFailureMessage()); };
    // Once the checks passed, the field still holding the caret is settled as leaving it would:
    // the record stores what the screen shows afterwards.
    for (auto it = m_onLeave.cbegin(); it != m_onLeave.cend(); ++it)
        settle(static_cast<QWidget *>(it.key()), it.value());
    // A number in the label means overwrite; an empty label means append.
    if (!m_position->text().isEmpty()) {
        // A label that is not a valid position is reported as a save failure rather than appended.
        const qint64 position = positionOf(m_position->text());
        if (position == 0)
            return saveFailed();
        const Record record = toStore(position);
        // At the remembered position, the new bytes are built over the loaded bytes with
        // encodeKeeping; elsewhere they are encoded from scratch. These bytes feed
        // beforeOverwrite, remember and afterOverwrite, while the archive itself is written
        // through RecordStore::update.
        const QByteArray bytes = position == m_loadedAt ? record.encodeKeeping(m_loaded) : record.encode();
        if (m_rules.beforeOverwrite) {
            QByteArray stored;
            {
                ArchiveFile file(m_rules.archivePath(), m_rules.layout->recordSize());
                if (!file.open() || !file.read(position, &stored))
                    stored.clear(); // a record past the end has nothing stored to protect
            }                       // not held open while the user answers
            // A false answer stops Save with nothing written and the label unchanged.
            if (!m_rules.beforeOverwrite(position, stored, bytes))
                return;
        }
        // Given to update: copies every field of the record to store into the record update holds
        // for that position.
        const auto everyField = [&](Record &stored) {
            for (int i = 0; i < record.layout().fieldCount(); ++i)
                stored.setValue(i, record.value(i));
        };
        // Anything other than Done reports the save failure, and the label and remembered record
        // stay as before.
        if (RecordStore::update(m_rules.archivePath(), *m_rules.layout, position, everyField) !=
            RecordStore::Outcome::Done)
            return saveFailed();
        // The record just written becomes the remembered one, so a second Save keeps the same
        // untouched fields.
        m_position->setText(QString::number(position));
        remember(position, bytes);
        // A false result skips both the saved callback and the saved message.
        if (m_rules.afterOverwrite && !m_rules.afterOverwrite(position, bytes))
            return;
        if (m_rules.saved)
            m_rules.saved(record);
        Modal::information(m_screen, kOverwritten);
    } else {
        // A new record is stored exactly as the controls show it; there are no stored bytes to
        // keep.
        const Record record = current();
        QList<qint64> positions;
        if (RecordStore::append(m_rules.archivePath(), {record}, &positions) != RecordStore::Outcome::Done)
            return saveFailed();
        // positions receives one position per appended record; with a single record, first() is
        // the new one.
        m_position->setText(QString::number(positions.first()));
        remember(positions.first(), record.encode());
        if (m_rules.saved)
            m_rules.saved(record);
        Modal::information(m_screen, kAppended);
    }
}

// The attachment screen writes into m_attachments on Applica e chiudi. Those labels are this
// record's attachment fields, so current() and the next Save pick up the change. unique_ptr
// deletes the screen once the modal loop returns.
void BrowseEdit::cmdFile()
{
    std::unique_ptr<TfrmAllegaCartella> screen(new TfrmAllegaCartella(m_screen));
    screen->setModeWord(QLatin1String(m_rules.callerKey));
    screen->setTarget(&m_attachments);
    Modal::execModal(screen.get());
}

// First reads record 1 and Last reads record n. An empty archive only shows information; an open,
// count or read failure shows the access error.
void BrowseEdit::showEnd(bool last)
{
    ArchiveFile file(m_rules.archivePath(), m_rules.layout->recordSize());
    qint64 n = 0;
    if (!file.open() || !file.count(&n))
        return failed();
    if (n == 0) {
        // Closed before the message, so the archive is not held open while the user reads it.
        file.close();
        Modal::information(m_screen, kEmptyArchive);
        return;
    }
    if (!readAt(file, last ? n : 1))
        return failed();
}

void BrowseEdit::cmdPrimo() { showEnd(false); }

void BrowseEdit::cmdUltimo() { showEnd(true); }

// Example with n = 4: an empty label reads record 1, label 2 reads record 3, and label 4 does
// nothing.
void BrowseEdit::cmdAvanti()
{
    ArchiveFile file(m_rules.archivePath(), m_rules.layout->recordSize());
    qint64 n = 0;
    if (!file.open() || !file.count(&n))
        return failed();
    if (n == 0) {
        m_position->clear();
        file.close();
        Modal::information(m_screen, kEmptyArchive);
        return;
    }
    // A new record stands before record 1.
    const QString text = m_position->text();
    // An empty label counts as position 0, so the next record read is 1.
    const qint64 p = text.isEmpty() ? 0 : positionOf(text);
    if (!text.isEmpty() && p == 0)
        return failed();
    // At the last record nothing is read and no message appears.
    if (p < n && !readAt(file, p + 1))
        return failed();
}

// Example with n = 4: label 3 reads record 2 and an empty label reads record 1. A label that is
// not a position, or below 2, shows the access error.
void BrowseEdit::cmdIndietro()
{
    const QString text = m_position->text();
    ArchiveFile file(m_rules.archivePath(), m_rules.layout->recordSize());
    qint64 n = 0;
    if (!file.open())
        return failed();
    // At record 1 Previous returns quietly, after the open but before counting.
    if (text == QLatin1String("1"))
        return;
    if (!file.count(&n))
        return failed();
    if (n == 0) {
        file.close();
        Modal::information(m_screen, kEmptyArchive);
        return;
    }
    const qint64 p = text.isEmpty() ? 2 : positionOf(text); // a new record goes to record 1
    if (p < 2 || !readAt(file, p - 1))
        return failed();
}

// Used where the caller wants the last record without messages; an open, count or read failure and
// an empty archive all give false.
bool BrowseEdit::showLast()
{
    ArchiveFile file(m_rules.archivePath(), m_rules.layout->recordSize());
    qint64 n = 0;
    if (!file.open() || !file.count(&n) || n == 0)
        return false;
    return readAt(file, n);
}

// Short-circuits in order: the range check 1 to n runs before any read, and any failed step gives
// false with the controls unchanged.
bool BrowseEdit::load(qint64 position)
{
    ArchiveFile file(m_rules.archivePath(), m_rules.layout->recordSize());
    qint64 n = 0;
    return position >= 1 && file.open() && file.count(&n) && position <= n && readAt(file, position);
}

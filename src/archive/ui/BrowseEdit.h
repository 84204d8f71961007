#pragma once

#include "archive/Record.h"
#include "archive/RecordRules.h"
#include "archive/ui/AttachmentSlots.h"
#include "foundation/ui/Dialogs.h"

#include <QLabel>
#include <QObject>

#include <functional>
#include <span>

// What one field of an editor's screen does besides holding its text. Fields without a rule are
// moved unchanged between the record and the control.
struct FieldRule {
    using Rewrite = QString (*)(const QString &);

    RecordField field;
    Rewrite onLeave = nullptr;     // rewrites the control's text when the field loses the focus
    Rewrite afterLoad = nullptr;   // the record's text on its way into the control
    Rewrite beforeStore = nullptr; // the control's text on its way into the record
};

// What differs between the three record editors.
struct EditorRules {
    const RecordLayout *layout = nullptr;
    std::function<QString()> archivePath;
    const char *callerKey = nullptr;              // the attachment screen's mode word
    MessageKind saveFailure = MessageKind::Error; // the journal page editor uses Plain
    bool duplicateOpensArchive = false;           // the equipment editor opens the archive
    const char *focusAfterNew = nullptr;
    const char *focusAfterDuplicate = nullptr;
    // The blank record of New and the checks of Save; without them New empties every field.
    const RecordRules *record = nullptr;
    std::span<const FieldRule> fields;
    // Before a stored record is overwritten, with the bytes stored there and the new ones:
    // false (after its message or question) stops Save with nothing written.
    std::function<bool(qint64 position, const QByteArray &stored, const QByteArray &bytes)> beforeOverwrite;
    // After the overwrite reached the archive: false (after its message) withholds the
    // information that the record was saved.
    std::function<bool(qint64 position, const QByteArray &bytes)> afterOverwrite;
    // Once Save has stored the record, before its information message.
    std::function<void(const Record &record)> saved;
};

// The browse/edit protocol shared by the record editors: New, Duplicate, Save, First,
// Previous, Next and Last over one archive, with the record's fields in the screen's controls
// and its 1-based position in `lblPosizione` (empty for a new record). It owns the record's
// attachment slots and opens the attachment screen on them.
// Each other layout field "F" lives in the screen's control "txtF" or "chkF".
class BrowseEdit : public QObject {
    Q_OBJECT
public:
    BrowseEdit(QWidget *screen, QLabel *lblPosizione, EditorRules rules);

    void cmdNuovo();
    void cmdDuplica();
    void cmdSalva();
    void cmdFile();
    void cmdPrimo();
    void cmdIndietro();
    void cmdAvanti();
    void cmdUltimo();

    // The buttons that run the protocol's commands, by their control names.
    struct Command {
        const char *button;
        void (BrowseEdit::*run)();
    };
    static const Command *command(QAnyStringView button); // nullptr for another button

    // Shows the last record without any message; false when the archive is empty or failed.
    bool showLast();
    // Reads and shows the record at `position` without any message; false on failure.
    bool load(qint64 position);

    Record current() const;          // the record as the controls hold it
    void show(const Record &record); // writes the record into the controls, as a record not stored
    QWidget *control(int field) const { return m_controls.at(field); }
    AttachmentSlots &attachments() { return m_attachments; }
    const EditorRules &rules() const { return m_rules; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool readAt(class ArchiveFile &file, qint64 position);
    void remember(qint64 position, const QByteArray &bytes); // the record the controls now show
    Record toStore(qint64 position) const;
    void showEnd(bool last); // First or Last
    void failed();
    void focus(const char *control);
    void blank();
    const FieldRule *ruleOf(int field) const;
    void settle(QWidget *control, FieldRule::Rewrite rewrite); // as leaving the field does

    QWidget *m_screen;
    QLabel *m_position;
    EditorRules m_rules;
    AttachmentSlots m_attachments;
    QList<QWidget *> m_controls;
    QHash<QObject *, FieldRule::Rewrite> m_onLeave;
    // The text each field with a leaving rule showed when the record was shown or the field settled.
    QHash<const QObject *, QString> m_shown;
    void noteShown();
    // The stored record the controls show, and each control's text as it showed it: Save stores
    // a field whose control still shows that text back with the bytes it had.
    qint64 m_loadedAt = 0;
    QByteArray m_loaded;
    QStringList m_loadedTexts;
};

/*
 * Places each editor field's control under its caption label and each picture button, and connects
 * the buttons to the browse/edit protocol's commands. Each call to place adds to shared state: the
 * caption counter, the focus frame names, the tab order and the hints. finishFields and hints read
 * that state afterwards, so finishFields must run after every field is placed, and hints after the
 * fields and the tools. Buttons connected before protocol creates the BrowseEdit are queued, and
 * protocol connects them when it runs.
 */
#include "archive/ui/EditorKit.h"
#include "foundation/ui/DateField.h"
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/FocusHighlights.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/StatusHints.h"
#include "foundation/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

QWidget *EditorKit::place(const Placement &p, QWidget *parent)
{
    const FieldSpec &spec = m_layout.field(p.field.index);
    const QByteArray name = QByteArray(p.kind == Kind::Check ? "chk" : "txt") + spec.name;
    const QRect g = p.geometry;
    const QString caption = QString::fromUtf8(p.caption);
    if (p.kind != Kind::Check) {
        // Caption labels are numbered in placement order (lblCampo01, lblCampo02, …). A label sits
        // 19 pixels above its field and is 17 high: for a field at top 100 the label spans 81 to
        // 97, which leaves a 2-pixel gap. Check boxes get neither a label nor a focus frame,
        // because their caption is the box's own text.
        const QByteArray captionName = "lblCampo" + QByteArray::number(++m_captions).rightJustified(2, '0');
        Widgets::label(parent, captionName.constData(), caption, QRect(g.left(), g.top() - 19, g.width(), 17), 9, true);
        m_frames << QLatin1String(spec.name);
    }
    // A typing limit can only lower the record's capacity. With capacity 30, a limit of 10 gives
    // 10, a limit of 40 gives 30, and 0 gives 30. Memos and check boxes never use the result.
    const int limit = p.typingLimit > 0 ? std::min(p.typingLimit, spec.capacity) : spec.capacity;

    QWidget *control = nullptr;
    switch (p.kind) {
    case Kind::Line:
    case Kind::Date: {
        QLineEdit *e = Widgets::lineEdit(parent, name.constData(), g, limit, 12, true);
        if (p.alignment)
            e->setAlignment(p.alignment);
        FieldInput::install(e, p.input);
        if (p.kind == Kind::Date)
            DateField::install(e, QLatin1String(p.dateWord));
        control = e;
        break;
    }
    case Kind::Memo:
        control = Widgets::memo(parent, name.constData(), g, 12, true);
        break;
    case Kind::Check:
        control = Widgets::checkBox(parent, name.constData(), caption, g);
        break;
    case Kind::Combo: {
        QComboBox *b = Widgets::comboEdit(parent, name.constData(), g);
        b->lineEdit()->setMaxLength(limit);
        if (p.alignment)
            b->lineEdit()->setAlignment(p.alignment);
        FieldInput::install(b, p.input);
        control = b;
        break;
    }
    }
    // Tab order is placement order, check boxes included.
    m_tabOrder << control;
    if (p.hint)
        m_hints.append({name, p.hint});
    return control;
}

void EditorKit::finishFields()
{
    FocusFrames::install(m_screen, m_frames);
    // Chains each control to the next one. With fewer than two controls, nothing is set.
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder.at(i - 1), m_tabOrder.at(i));
}

BrowseEdit *EditorKit::protocol(QLabel *lblPosizione, EditorRules rules)
{
    // The rules must describe the same layout the fields were placed from.
    Q_ASSERT(rules.layout == &m_layout);
    m_browse = new BrowseEdit(m_screen, lblPosizione, std::move(rules));
    // Queued buttons are connected by their object name, which placeTool set from the same table
    // name that was first passed to connectCommand.
    for (PictureButton *b : std::as_const(m_pendingCommands))
        connectCommand(b, b->objectName().toLatin1().constData());
    m_pendingCommands.clear();
    return m_browse;
}

PictureButton *EditorKit::placeTool(QWidget *parent, const char *name, const char *icon, const char *caption,
                                    const QRect &geometry, const char *hint)
{
    PictureButton *b = Widgets::picture(parent, name, QLatin1String(icon), QString::fromUtf8(caption), geometry);
    if (hint)
        m_hints.append({QByteArray(name), hint});
    return b;
}

void EditorKit::connectCommand(PictureButton *button, const char *name)
{
    // The command is looked up by the button's name. An unknown name asserts in debug builds and,
    // otherwise, leaves the button unconnected.
    const BrowseEdit::Command *command = BrowseEdit::command(QLatin1String(name));
    Q_ASSERT_X(command, "EditorKit: a tool with neither handler nor command", name);
    if (!command)
        return;
    if (!m_browse) {
        m_pendingCommands << button;
        return;
    }
    // With m_browse as the context object, the connection ends when the BrowseEdit is destroyed.
    QObject::connect(button, &QToolButton::clicked, m_browse, command->run);
}

void EditorKit::hints(QLabel *panInfo, const QList<QWidget *> &backgrounds, std::span<const Hint> more)
{
    std::vector<Hint> all;
    // The hints of fields and tools come first, then `more`. Each one names its control by object
    // name.
    for (const auto &[control, text] : std::as_const(m_hints))
        all.push_back({control.constData(), text});
    all.insert(all.end(), more.begin(), more.end());
    StatusHints::install(m_screen, panInfo, all, backgrounds);
}

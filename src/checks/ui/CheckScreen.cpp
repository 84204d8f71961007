/*
 * Builds the shared screen of a check tool from a CheckTool description: a banner with icon and
 * title, the instruction, one entry field and two buttons, all placed from the client size.
 * Pressing Controlla passes the entry text to the tool's check function and shows its message by
 * kind. The screen then either refocuses the entry or closes as accepted. setEntry and entryChange
 * work together: a prefilled text longer than the tool's limit stays whole, and typing never
 * lengthens it further.
 */
#include "checks/ui/CheckScreen.h"

#include "archive/ui/FieldAccess.h"
#include "foundation/Text.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FieldInput.h"
#include "foundation/ui/Widgets.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Height of the coloured banner strip; the instruction and the entry are placed below it.
constexpr int kBannerHeight = 80;

} // namespace

CheckScreen::CheckScreen(QWidget *owner, const CheckTool &tool)
    : SecondaryScreen(owner, tool.caption, tool.client), m_tool(tool)
{
    QWidget *c = canvas();
    const int width = tool.client.width();
    const int bottom = tool.client.height();

    imgLogo = Widgets::shape(c, "imgLogo", QRect(0, 0, width, kBannerHeight), QColor(0x1E, 0x5F, 0xB4));
    Widgets::image(imgLogo, "imgLogoIcon", QLatin1String(tool.icon), QRect(14, 8, 64, 64));
    auto *title = Widgets::label(imgLogo, "imgLogoTitle", QString::fromUtf8(tool.banner),
                                 QRect(92, 0, width - 104, kBannerHeight), 18, true);
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(p);

    lblTitolo = Widgets::label(c, "lblTitolo", QString::fromUtf8(tool.instruction),
                               QRect(20, kBannerHeight + 10, width - 40, 36), 10);
    lblTitolo->setWordWrap(true);
    m_entry =
        Widgets::lineEdit(c, tool.entryName, QRect(20, kBannerHeight + 52, width - 40, 44), tool.maxLength, 20, true);
    // The buttons sit 58 pixels above the bottom as a centred pair: for a width of 480, Controlla
    // spans 110 to 230 and Chiudi 250 to 370.
    const int buttonsTop = bottom - 58;
    btnControlla = Widgets::button(c, "btnControlla", QStringLiteral("Controlla"),
                                   QRect(width / 2 - 130, buttonsTop, 120, 36), 11);
    btnChiudi =
        Widgets::button(c, "btnChiudi", QStringLiteral("Chiudi"), QRect(width / 2 + 10, buttonsTop, 120, 36), 11);

    Widgets::setTabOrder(this,
                         {QLatin1String(tool.entryName), QStringLiteral("btnControlla"), QStringLiteral("btnChiudi")});
    FieldInput::install(m_entry, tool.input);
    const EnterStep enterSteps[] = {{tool.entryName, "btnControlla"}};
    EnterOrder::install(this, enterSteps);

    connect(m_entry, &QLineEdit::textChanged, this, &CheckScreen::entryChange);
    connect(btnControlla, &QPushButton::clicked, this, &CheckScreen::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &CheckScreen::btnChiudiClick);
}

void CheckScreen::setEntry(const QString &text)
{
    // The limit is raised to the text's length before the text is shown, so the field keeps all of
    // it: a 16-character text in an 11-character entry sets the limit to 16.
    m_entry->setMaxLength(std::max(m_tool.maxLength, int(text.size())));
    FieldInput::show(m_entry, text);
}

// A limit raised for a long text comes down with the text, never below the entry's own.
void CheckScreen::entryChange()
{
    // Example: after a 16-character text in an 11-limit entry, deleting to 14 characters lowers
    // the limit to 14, and at 9 characters it settles back at 11.
    const int limit = std::max(m_tool.maxLength, int(m_entry->text().size()));
    if (m_entry->maxLength() > limit)
        m_entry->setMaxLength(limit);
}

void CheckScreen::FormShow() { m_entry->setFocus(Qt::OtherFocusReason); }

void CheckScreen::btnControllaClick()
{
    const Checks::Outcome outcome = m_tool.check(FieldAccess::text(m_entry));
    switch (outcome.kind) {
    case Checks::Outcome::Information:
        Modal::information(this, outcome.text);
        break;
    case Checks::Outcome::Warning:
        Modal::warning(this, outcome.text);
        break;
    case Checks::Outcome::None:
        break;
    }
    // staysOpen keeps the screen open for another attempt; otherwise the dialog closes through
    // accept.
    if (outcome.staysOpen)
        m_entry->setFocus(Qt::OtherFocusReason);
    else
        accept();
}

void CheckScreen::btnChiudiClick() { reject(); }

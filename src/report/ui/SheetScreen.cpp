/*
 * Lays out the shared one-sheet output screen from the client size. The icon and wrapped
 * explanation go at the top, the printer picture is centred below, and the cancel and action
 * buttons sit in the bottom corners.
 */
#include "report/ui/SheetScreen.h"

#include "foundation/ui/Widgets.h"

#include <QPushButton>

SheetScreen::SheetScreen(QWidget *owner, const char *caption, const QSize &client, const QString &icon,
                         const QString &explanation, const QString &action)
    : SecondaryScreen(owner, caption, client)
{
    QWidget *c = canvas();
    const int w = client.width(), h = client.height();
    Widgets::image(c, "imgSpiegazione", icon, QRect(16, 16, 64, 64));
    QLabel *text = Widgets::label(c, "lblSpiegazione", explanation, QRect(92, 12, w - 108, 104), 9);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Widgets::image(c, "imgStampante", QStringLiteral("stampa"), QRect(w / 2 - 40, 124, 80, 80));
    btnAnnulla = Widgets::button(c, "btnAnnulla", QStringLiteral("Annulla"), QRect(24, h - 54, 140, 34));
    // Both buttons are 140 wide, 24 from their side and 20 from the bottom. The action button is
    // the default one, so Enter triggers it.
    btnStampa = Widgets::button(c, "btnStampa", action, QRect(w - 164, h - 54, 140, 34));
    btnStampa->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &SheetScreen::btnAnnullaClick);
    // The lambda calls the virtual btnStampaClick, which reaches the subclass's override.
    connect(btnStampa, &QPushButton::clicked, this, [this] { btnStampaClick(); });
}

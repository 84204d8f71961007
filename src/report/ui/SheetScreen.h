#pragma once

#include "foundation/ui/Screen.h"

class QPushButton;

// The small screens that output one sheet (print, preview, export): an explanation beside a
// picture, the printer picture under them, "Annulla" and the action button.
class SheetScreen : public SecondaryScreen {
    Q_OBJECT
public:
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnStampa = nullptr;

    void btnAnnullaClick() { reject(); }
    virtual void btnStampaClick() = 0;

protected:
    SheetScreen(QWidget *owner, const char *caption, const QSize &client, const QString &icon,
                const QString &explanation, const QString &action);
};

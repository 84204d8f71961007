#pragma once

#include "foundation/ui/Screen.h"
#include "journal/JournalPrint.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// What the whole-journal PDF holds: the pages dated within a period (either date may stay
// empty), whether their photo annexes and whether the title page first; "Crea PDF" accepts it, "Annulla" writes nothing.
class TfrmCantilogPdf : public SecondaryScreen {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Cantilog in PDF";
    explicit TfrmCantilogPdf(QWidget *owner = nullptr);

    QLineEdit *txtDal = nullptr;
    QLineEdit *txtAl = nullptr;
    QCheckBox *chkFoto = nullptr;
    QCheckBox *chkFrontespizio = nullptr;
    QPushButton *btnCrea = nullptr;
    QPushButton *btnAnnulla = nullptr;

    void btnCreaClick();
    JournalPrint::Selection selection() const;

    // Asks for the selection, modally; false when the user cancels.
    static bool ask(QWidget *owner, JournalPrint::Selection *selection);
};

#pragma once

#include "journal/ui/JournalSheetScreen.h"

// Prints the page shown in the page editor through the printer dialog; also writes the whole
// journal to one PDF file, signs the page digitally with the user's smart card and brings in a
// page signed elsewhere.
class TfrmStampaGiornale : public JournalPageScreen {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Stampa scheda";
    explicit TfrmStampaGiornale(QWidget *owner = nullptr);

    QPushButton *btnTuttoPdf = nullptr;
    QPushButton *btnFirma = nullptr;
    QPushButton *btnImportaFirmata = nullptr;
    QPushButton *btnImpostazioniFirma = nullptr;

    void btnTuttoPdfClick();
    void btnFirmaClick();
    void btnImportaFirmataClick();
    void btnImpostazioniFirmaClick();

    // Opens a fresh print screen owned by `owner`, modally.
    static void open(QWidget *owner);
};

extern TfrmStampaGiornale *frmStampaGiornale;

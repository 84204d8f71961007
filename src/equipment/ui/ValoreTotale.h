#pragma once

#include "equipment/ui/EquipmentSummary.h"

// Every item with a value, and the inventory's total value in `lblTotale`.
class TfrmValoreTotale : public EquipmentSummary {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Calcolo valore totale attrezzature";
    explicit TfrmValoreTotale(QWidget *owner = nullptr);
    static void open(QWidget *owner, BrowseEdit *editor);

    QLabel *lblTotale = nullptr;

protected:
    ListLines::Collected collectLines() override;
    QString printTitle() const override;
};

extern TfrmValoreTotale *frmValoreTotale;

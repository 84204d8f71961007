#pragma once

#include "archive/ui/ExportDesign.h"
#include "archive/ui/SheetGridModel.h"
#include "foundation/ui/Screen.h"

class PictureButton;
class QTableView;

// The export screens of the registries: the whole archive in the grid `grdRecords`, filled each
// time the screen is shown, and the spreadsheet file written from the grid on request, with the
// offer to open it.
class ExportScreen : public SecondaryScreen {
    Q_OBJECT
public:
    static constexpr QSize kClient{862, 560};
    static constexpr int kRowHeight = 21;

    QWidget *imgLogo = nullptr;
    QLabel *icoHand = nullptr;
    PictureButton *cmdEsporta = nullptr, *cmdGuida = nullptr, *cmdEsci = nullptr;
    QTableView *grdRecords = nullptr;
    QLabel *panInfo = nullptr;

    SheetGridModel *grid() const { return m_grid; }

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    ExportScreen(QWidget *owner, const char *caption, const ExportDesign &design);

    void FormShow() override;

private:
    const ExportDesign &m_design;
    SheetGridModel *m_grid = nullptr;
};

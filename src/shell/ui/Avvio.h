/*
 * Declares the start screen, an AreaScreen whose widget pointers stay null until its constructor
 * builds them and whose public click handlers respond to those widgets. openArea takes an area by
 * its ScreenLink. frmAvvio is the single instance, filled in by the screen creation table, with
 * kCaption as its window title.
 */
#pragma once

#include "foundation/ui/Screen.h"
#include "foundation/ui/ScreenLink.h"

class ClickLabel;
class PictureButton;

// The start screen: the three working areas, help, about, credits, the vendor's page, exit.
class TfrmAvvio : public AreaScreen {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Cantilog";
    TfrmAvvio();

    QLabel *imgTitolo = nullptr;
    QLabel *imgSottotitolo = nullptr;
    PictureButton *appAnagrafica = nullptr, *appAttrezzature = nullptr, *appGiornale = nullptr;
    PictureButton *btnAnagrafica = nullptr, *btnAttrezzature = nullptr, *btnGiornale = nullptr;
    ClickLabel *infAnagrafica = nullptr, *infAttrezzature = nullptr, *infGiornale = nullptr;
    PictureButton *imgInfo = nullptr, *imgGuida = nullptr, *imgCopyright = nullptr, *imgEsci = nullptr;
    ClickLabel *imgSito = nullptr;

    void appAnagraficaClick();
    void appAttrezzatureClick();
    void appGiornaleClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgGuidaClick();
    void imgSitoClick();
    void imgEsciClick();

protected:
    void FormClose() override;

private:
    void openArea(const ScreenLink<QWidget> &area);
};

extern TfrmAvvio *frmAvvio;

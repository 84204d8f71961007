/*
 * Runs the journal menu screen. lblMemory holds a mode word: FormShow resets it to "avvio", the
 * two main buttons set it and close, and FormClose looks the word up in kExits to switch to the
 * matching screen. Closing by Esci or the window frame leaves "avvio", which leads back to the
 * start area.
 */
#include "journal/ui/MenuGiornale.h"

#include "foundation/ui/Help.h"
#include "foundation/ui/ScreenLink.h"
#include "foundation/ui/Widgets.h"
#include "journal/HelpText.h"
#include "journal/ui/ApriGiornale.h"
#include "journal/ui/CreaGiornale.h"

#include <QPushButton>

TfrmMenuGiornale *frmMenuGiornale = nullptr;

namespace {

// Where the menu leads, by the mode word it is left with.
struct Exit {
    const char *modeWord;
    QWidget *(*screen)();
};
// The screen getters run only when FormClose runs, so they read the global screen pointers at that
// moment.
const Exit kExits[] = {
    {"avvio", [] { return Areas::start.get(); }},
    {"crea", []() -> QWidget * { return frmCreaGiornale; }},
    {"compila", []() -> QWidget * { return frmApriGiornale; }},
};

} // namespace

TfrmMenuGiornale::TfrmMenuGiornale() : AreaScreen(kCaption, QSize(1016, 713), QColor(0x5D, 0x85, 0xA6), Qt::white)
{
    QWidget *area = canvas();
    QWidget *panel =
        Widgets::shape(area, "panContenitore", QRect(208, 150, 600, 400), Qt::white, QColor(0x5D, 0x85, 0xA6));
    Widgets::image(panel, "imgTitolo", QStringLiteral("giornale"), QRect(260, 20, 80, 80));
    lblIstruzioni = Widgets::label(panel, "lblIstruzioni",
                                   QStringLiteral("Premere il pulsante per creare un nuovo Cantilog o per "
                                                  "compilarne uno esistente."),
                                   QRect(50, 110, 500, 60), 12, true);
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setAlignment(Qt::AlignCenter);
    btnCrea = Widgets::button(panel, "btnCrea", QStringLiteral("Crea nuovo Cantilog"), QRect(120, 190, 360, 50), 14);
    btnCompila = Widgets::button(panel, "btnCompila", QStringLiteral("Compila Cantilog esistente"),
                                 QRect(120, 260, 360, 50), 14);
    imgGuida = Widgets::picture(panel, "imgGuida", QStringLiteral("guida"), QString(), QRect(12, 340, 48, 48));
    imgEsci = Widgets::picture(panel, "imgEsci", QStringLiteral("esci"), QString(), QRect(540, 340, 48, 48));
    lblMemory = Widgets::hiddenLabel(area, "lblMemory");

    connect(btnCrea, &QPushButton::clicked, this, &TfrmMenuGiornale::btnCreaClick);
    connect(btnCompila, &QPushButton::clicked, this, &TfrmMenuGiornale::btnCompilaClick);
    connect(imgGuida, &QToolButton::clicked, this, &TfrmMenuGiornale::imgGuidaClick);
    connect(imgEsci, &QToolButton::clicked, this, &TfrmMenuGiornale::imgEsciClick);
}

// Reset on each show, so a word left by an earlier visit cannot choose the exit.
void TfrmMenuGiornale::FormShow() { lblMemory->setText(QStringLiteral("avvio")); }

void TfrmMenuGiornale::btnCreaClick()
{
    lblMemory->setText(QStringLiteral("crea"));
    close();
}

void TfrmMenuGiornale::btnCompilaClick()
{
    lblMemory->setText(QStringLiteral("compila"));
    close();
}

void TfrmMenuGiornale::imgGuidaClick() { Help::show(this, JournalHelp::title(), JournalHelp::text()); }

void TfrmMenuGiornale::imgEsciClick() { close(); }

void TfrmMenuGiornale::FormClose()
{
    // The first entry whose word matches is used. A word found in no entry switches nowhere.
    for (const Exit &exit : kExits)
        if (lblMemory->text() == QLatin1String(exit.modeWord)) {
            switchTo(exit.screen(), this);
            return;
        }
}

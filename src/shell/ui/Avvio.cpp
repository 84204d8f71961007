#include "shell/ui/Avvio.h"

#include "foundation/ui/ClickLabel.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Help.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/ShellOpen.h"
#include "foundation/ui/Widgets.h"
#include "shell/HelpTexts.h"
#include "shell/Vendor.h"
#include "shell/ui/Info.h"
#include "shell/ui/Splash.h"

#include <QCoreApplication>

#include <memory>

TfrmAvvio *frmAvvio = nullptr;

namespace {

// One column of the start screen: the area icon, the button picture and the description.
struct AreaColumn {
    // Object names of the column's picture, button and description label.
    const char *app;
    const char *button;
    const char *info;
    // Resource name of the icon shared by the picture and the button.
    const char *icon;
    // Button text, read as UTF-8.
    const char *caption;
    // Text of the clickable description label, read as UTF-8.
    const char *description;
    // Left edge in screen coordinates. The panel starts at x 40, so inside the panel the column
    // sits at left - 40; for example, 96 gives 56.
    int left;
};

// The column order must match the member and handler arrays in the constructor, which are indexed
// together with this table.
constexpr AreaColumn kColumns[] = {
    {"appAnagrafica", "btnAnagrafica", "infAnagrafica", "anagrafica", "Anagrafica Lavoratori",
     "Dati anagrafici, recapiti, documenti e scadenze dei contratti dei lavoratori dell'impresa.", 96},
    {"appAttrezzature", "btnAttrezzature", "infAttrezzature", "attrezzature", "Inventario Attrezzature",
     "Mezzi e attrezzature tecniche dell'impresa, con valore, garanzia e scadenze delle revisioni.", 398},
    {"appGiornale", "btnGiornale", "infGiornale", "giornale", "Compilazione Giornale",
     "Creazione e compilazione giornaliera dei Cantilog dei cantieri, con frontespizio e stampa delle pagine.", 700},
};

QLabel *strip(QWidget *parent, const char *name, const QString &text, const QRect &geometry, int size,
              const QColor &colour)
{
    // The colour goes into the palette's WindowText role, which QLabel uses for its text.
    auto *l = Widgets::label(parent, name, text, geometry, size, true);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

} // namespace

TfrmAvvio::TfrmAvvio() : AreaScreen(kCaption, QSize(1016, 713), QColor(0x5D, 0x85, 0xA6), Qt::white)
{
    QWidget *area = canvas();

    // The 936×650 panel at (40, 30) leaves a 40-pixel margin on each side of the 1016-wide screen.
    QWidget *panel =
        Widgets::shape(area, "panContenitore", QRect(40, 30, 936, 650), Qt::white, QColor(0x5D, 0x85, 0xA6));
    imgTitolo =
        strip(panel, "imgTitolo", QStringLiteral("Cantilog"), QRect(0, 20, 936, 70), 40, QColor(0x1E, 0x3A, 0x5F));
    imgSottotitolo = strip(panel, "imgSottotitolo",
                           QStringLiteral("Il giornale dei lavori del cantiere, l'inventario delle attrezzature "
                                          "e l'anagrafica dei lavoratori"),
                           QRect(0, 92, 936, 30), 12, QColor(0x5D, 0x85, 0xA6));

    // Arrays of pointers to the member fields and handlers let one loop fill and wire all three
    // columns, with index i tying each entry to kColumns[i].
    PictureButton **apps[] = {&appAnagrafica, &appAttrezzature, &appGiornale};
    PictureButton **buttons[] = {&btnAnagrafica, &btnAttrezzature, &btnGiornale};
    ClickLabel **infos[] = {&infAnagrafica, &infAttrezzature, &infGiornale};
    void (TfrmAvvio::*handlers[])() = {&TfrmAvvio::appAnagraficaClick, &TfrmAvvio::appAttrezzatureClick,
                                       &TfrmAvvio::appGiornaleClick};
    for (int i = 0; i < 3; ++i) {
        const AreaColumn &col = kColumns[i];
        // The 120-wide picture at x + 50 is centred over the 220-wide button and description: (220
        // − 120) / 2 = 50.
        const int x = col.left - 40;
        *apps[i] = Widgets::picture(panel, col.app, QLatin1String(col.icon), QString(), QRect(x + 50, 160, 120, 120));
        *buttons[i] = Widgets::picture(panel, col.button, QLatin1String(col.icon), QString::fromUtf8(col.caption),
                                       QRect(x, 300, 220, 64));
        (*buttons[i])->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        (*buttons[i])->setIconSize(QSize(24, 24));
        (*buttons[i])->setFont(Widgets::font(Widgets::kVerdana, 9, true));
        (*buttons[i])
            ->setStyleSheet(QStringLiteral(
                "QToolButton { background: #5D85A6; color: white; border: 1px solid #1E3A5F; border-radius: 6px; }"));
        *infos[i] = new ClickLabel(panel, col.info, QString::fromUtf8(col.description), QRect(x, 380, 220, 110));
        (*infos[i])->setFont(Widgets::font(Widgets::kVerdana, 10));
        (*infos[i])->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The picture, button and description all connect to the same handler, so clicking any of
        // the three opens the area.
        const auto handler = handlers[i];
        connect(*apps[i], &QToolButton::clicked, this, handler);
        connect(*buttons[i], &QToolButton::clicked, this, handler);
        connect(*infos[i], &ClickLabel::clicked, this, handler);
    }

    imgInfo = Widgets::picture(panel, "imgInfo", QStringLiteral("info"), QString(), QRect(12, 12, 48, 48));
    imgGuida = Widgets::picture(panel, "imgGuida", QStringLiteral("guida"), QString(), QRect(876, 12, 48, 48));
    // An x of 268 centres the 400-wide link in the 936-wide panel: (936 − 400) / 2 = 268.
    imgSito = new ClickLabel(panel, "imgSito", QLatin1String(Vendor::kWebAddress), QRect(268, 520, 400, 30));
    imgSito->setAlignment(Qt::AlignCenter);
    imgSito->setFont(Widgets::font(Widgets::kVerdana, 12, true));
    imgSito->setStyleSheet(QStringLiteral("QLabel { background: #E8F0FA; color: #1E3A5F; border-radius: 4px; }"));
    imgCopyright =
        Widgets::picture(panel, "imgCopyright", QStringLiteral("copyright"), QString(), QRect(12, 590, 48, 48));
    // An x of 876 puts the 48-wide icon 12 pixels from the panel's right edge, mirroring the left
    // icons at 12.
    imgEsci = Widgets::picture(panel, "imgEsci", QStringLiteral("esci"), QString(), QRect(876, 590, 48, 48));
    connect(imgInfo, &QToolButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgGuida, &QToolButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgSito, &ClickLabel::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgCopyright, &QToolButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgEsci, &QToolButton::clicked, this, &TfrmAvvio::imgEsciClick);
}

void TfrmAvvio::openArea(const ScreenLink<QWidget> &area)
{
    // When the link yields no screen, nothing happens and the start screen stays.
    if (QWidget *screen = area.get())
        switchTo(screen, this);
}

void TfrmAvvio::appAnagraficaClick() { openArea(Areas::workers); }
void TfrmAvvio::appAttrezzatureClick() { openArea(Areas::equipment); }
void TfrmAvvio::appGiornaleClick() { openArea(Areas::journal); }

void TfrmAvvio::imgInfoClick()
{
    // The unique_ptr deletes the dialog once the modal run returns.
    std::unique_ptr<TfrmInfo> info(new TfrmInfo(this));
    Modal::execModal(info.get());
}

void TfrmAvvio::imgCopyrightClick()
{
    std::unique_ptr<TfrmSplash> splash(new TfrmSplash(this));
    Modal::execModal(splash.get());
}

void TfrmAvvio::imgGuidaClick()
{
    Help::show(this, QString::fromUtf8(HelpTexts::kOverviewTitle), HelpTexts::overview());
}

void TfrmAvvio::imgSitoClick() { TMisc::Open(QLatin1String(Vendor::kWebAddress)); }

void TfrmAvvio::imgEsciClick() { QCoreApplication::quit(); }

// Closing the start screen ends the application, just like the exit icon.
void TfrmAvvio::FormClose() { QCoreApplication::quit(); }

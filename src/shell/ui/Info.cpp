#include "shell/ui/Info.h"

#include "foundation/Version.h"
#include "foundation/ui/Links.h"
#include "foundation/ui/ShellOpen.h"
#include "foundation/ui/Widgets.h"
#include "shell/Vendor.h"

#include <QPushButton>

TfrmInfo *frmInfo = nullptr;

TfrmInfo::TfrmInfo(QWidget *owner) : SecondaryScreen(owner, kCaption, QSize(kWidth, kHeight))
{
    QWidget *c = canvas();
    imgLogo = Widgets::shape(c, "imgLogo", QRect(0, 0, kWidth, 0), QColor(0xE8, 0xF0, 0xFA));
    Widgets::image(imgLogo, "imgLogoIcon", QStringLiteral("info"), QRect(20, 16, 64, 64));
    Widgets::label(imgLogo, "imgLogoTitle", QStringLiteral("Informazioni sul programma"), QRect(96, 30, 360, 36), 16,
                   true);
    Widgets::label(imgLogo, "imgLogoVersion", QStringLiteral("Versione ") + Version::text(), QRect(96, 66, 360, 24),
                   11);
    auto *name = Widgets::label(imgLogo, "imgLogoName", QStringLiteral("Cantilog"), QRect(24, 100, 425, 40), 20, true);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *about = Widgets::label(
        imgLogo, "imgLogoText",
        QStringLiteral("Il giornale dei lavori del cantiere, pagina per pagina, con l'inventario delle attrezzature "
                       "e l'anagrafica dei lavoratori.\n\n"
                       "Ogni pagina si stampa e si firma a fine giornata; gli archivi stanno nella cartella del "
                       "programma, che più computer dell'ufficio possono condividere.\n\n"
                       "Per informazioni e assistenza scrivere all'indirizzo qui sotto."),
        QRect(24, 150, 425, 0), 12);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    about->resize(about->width(), about->heightForWidth(about->width()));
    imgLogo->resize(kWidth, about->geometry().bottom() + 1 + 24);

    // The mail row stands midway between the header and Chiudi, which keeps a margin at the bottom.
    const int buttonTop = kHeight - 24 - 40;
    const int mailTop = (imgLogo->height() + buttonTop) / 2 - 22;
    imgEmail = Widgets::image(c, "imgEmail", QStringLiteral("email"), QRect(24, mailTop, 44, 44));
    lnkWeb = Widgets::label(c, "lnkWeb", QLatin1String(Vendor::kEmail), QRect(80, mailTop + 8, 370, 28), 14);
    btnChiudi = Widgets::button(c, "btnChiudi", QStringLiteral("Chiudi"), QRect(166, buttonTop, 140, 40), 12);
    LinkColouring::install(lnkWeb, imgEmail, [this] { lnkWebClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

QString TfrmInfo::mailTarget()
{
    return QStringLiteral("\"mailto:") + QLatin1String(Vendor::kEmail) + QStringLiteral("?subject=") +
        QStringLiteral("Software Cantilog") + QStringLiteral("&body=") +
        QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:") + QLatin1Char('"');
}

void TfrmInfo::lnkWebClick() { TMisc::Open(mailTarget()); }

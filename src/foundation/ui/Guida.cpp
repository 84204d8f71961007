/*
 * Help screen: a fixed-size secondary dialog with a header strip, a crimson topic title, and a
 * read-only text area that the caller fills. It also has a PDF link that opens the guide file, and
 * a Close button that accepts the dialog. Help::show sets lblTitolo and txtGuida after
 * construction.
 */
#include "foundation/ui/Guida.h"

#include "foundation/ProgramFolder.h"
#include "foundation/ui/Links.h"
#include "foundation/ui/ShellOpen.h"
#include "foundation/ui/Widgets.h"

#include <QPlainTextEdit>
#include <QPushButton>

// Starts null; nothing in this file sets it.
TfrmGuida *frmGuida = nullptr;

namespace {
// A header picture: an icon and the words beside it.
QWidget *header(QWidget *parent, const QString &icon, const QString &words, int width)
{
    // The strip spans the given width and is 70 high. The words start at x 84, right of the
    // 56-pixel icon, and their width - 100 leaves 16 free on the right.
    auto *box = Widgets::shape(parent, "imgLogo", QRect(0, 0, width, 70), QColor(0xE8, 0xF0, 0xFA));
    Widgets::image(box, "imgLogoIcon", icon, QRect(14, 7, 56, 56));
    Widgets::label(box, "imgLogoText", words, QRect(84, 10, width - 100, 50), 16, true);
    return box;
}
} // namespace

TfrmGuida::TfrmGuida(QWidget *owner) : SecondaryScreen(owner, kCaption, QSize(670, 572))
{
    QWidget *c = canvas();
    imgLogo = header(c, QStringLiteral("guida"), QStringLiteral("Guida all'utilizzo del software"), 670);
    lblTitolo =
        Widgets::label(c, "lblTitolo", QStringLiteral("Argomento della guida."), QRect(16, 80, 640, 30), 16, true);
    QPalette p = lblTitolo->palette();
    // Labels draw their text in the WindowText role, so this makes the title crimson.
    p.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C));
    lblTitolo->setPalette(p);
    txtGuida = Widgets::memo(c, "txtGuida", QRect(16, 116, 638, 366), 12, true);
    txtGuida->setReadOnly(true);
    imgPDF = Widgets::image(c, "imgPDF", QStringLiteral("pdf"), QRect(16, 494, 40, 40));
    lnkWeb =
        Widgets::label(c, "lnkWeb", QStringLiteral("Visualizza guida in formato PDF"), QRect(64, 500, 380, 28), 14);
    btnChiudi = Widgets::button(c, "btnChiudi", QStringLiteral("Chiudi"), QRect(534, 526, 120, 34));
    // lnkWebClick runs when the link is activated; the PDF image is passed along with the label.
    LinkColouring::install(lnkWeb, imgPDF, [this] { lnkWebClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

// The guide's path is quoted, so a path containing spaces reaches TMisc::Open as one piece.
void TfrmGuida::lnkWebClick() { TMisc::Open(QLatin1Char('"') + ProgramFolder::guide() + QLatin1Char('"')); }

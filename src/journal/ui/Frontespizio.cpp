/*
 * Runs the journal's title-page screen as a modal dialog. The kPlaces table drives everything: the
 * constructor builds one captioned line edit per entry, FormShow fills them by index from
 * TitlePage::load(), and values() reads them back in the same order for saving and printing. The
 * edits are saved each time the screen closes. Preview and print both fill the title-page report
 * from the edits as they stand, so unsaved text is what comes out.
 */
#include "journal/ui/Frontespizio.h"

#include "archive/ui/FieldAccess.h"
#include "foundation/Formats.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/EnterOrder.h"
#include "foundation/ui/FocusHighlights.h"
#include "foundation/ui/Widgets.h"
#include "journal/JournalLayouts.h"
#include "journal/TitlePage.h"
#include "report/Pictures.h"
#include "report/ui/ReportOutput.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

TfrmFrontespizio *frmFrontespizio = nullptr;

namespace {

// The fields in the settings file's key order, each under its caption.
struct Place {
    // A pointer to member, so the same loop can create each edit, store it into the screen's own
    // member, and later read it back in values() and FormShow.
    QLineEdit *TfrmFrontespizio::*field;
    const char *name;
    const char *label;
    const char *caption;
    // Given in canvas coordinates; a caption label is placed 22 pixels above this rectangle, 20
    // pixels high and as wide.
    QRect geometry;
};

// The half-width rows fit the full-width ones: 20+290=310 and 336+290=626, while 20+606=626, so
// full rows end exactly where right-hand halves end, with a 26-pixel gap between the halves.
constexpr int kLeft = 20, kRight = 336, kFull = 606, kHalf = 290, kHeight = 30;

// Index i here pairs with the i-th value of TitlePage::load() and of values(), so reordering
// entries reorders what is read and written. txtNumero has no label or caption, so no caption is
// drawn for it, and its box is 62 pixels tall.
const Place kPlaces[] = {
    {&TfrmFrontespizio::txtComune, "txtComune", "lblCampo001", "Comune:", QRect(kLeft, 36, kHalf, kHeight)},
    {&TfrmFrontespizio::txtProvincia, "txtProvincia", "lblCampo002", "Provincia:", QRect(kRight, 36, kHalf, kHeight)},
    {&TfrmFrontespizio::txtNumero, "txtNumero", nullptr, nullptr, QRect(220, 150, 300, 62)},
    {&TfrmFrontespizio::txtCommittente, "txtCommittente", "lblCampo003",
     "Committente:", QRect(kLeft, 250, kFull, kHeight)},
    {&TfrmFrontespizio::txtImpresa, "txtImpresa", "lblCampo004",
     "Impresa affidataria / esecutrice:", QRect(kLeft, 310, kFull, kHeight)},
    {&TfrmFrontespizio::txtOggetto, "txtOggetto", "lblCampo005",
     "Oggetto dei Lavori:", QRect(kLeft, 370, kFull, kHeight)},
    {&TfrmFrontespizio::txtEstremi, "txtEstremi", "lblCampo006",
     "Estremi del Contratto:", QRect(kLeft, 430, kFull, kHeight)},
    {&TfrmFrontespizio::txtDirettore, "txtDirettore", "lblCampo007",
     "Il Direttore dei Lavori:", QRect(kLeft, 500, kHalf, kHeight)},
    {&TfrmFrontespizio::txtResponsabile, "txtResponsabile", "lblCampo008",
     "Il Responsabile del Procedimento:", QRect(kRight, 500, kHalf, kHeight)},
};

// Enter moves through the fields in table order, and the last field wraps back to txtComune.
const EnterStep kEnterOrder[] = {
    {"txtComune", "txtProvincia"},    {"txtProvincia", "txtNumero"},       {"txtNumero", "txtCommittente"},
    {"txtCommittente", "txtImpresa"}, {"txtImpresa", "txtOggetto"},        {"txtOggetto", "txtEstremi"},
    {"txtEstremi", "txtDirettore"},   {"txtDirettore", "txtResponsabile"}, {"txtResponsabile", "txtComune"},
};

// Scales the stored image to fit inside geometry while keeping its aspect ratio, and centres it,
// so any spare room is split evenly on both sides.
QLabel *picture(QWidget *parent, const char *name, const char *stored, const QRect &geometry)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(QPixmap::fromImage(
        Pictures::image(stored).scaled(geometry.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return l;
}

} // namespace

TfrmFrontespizio::TfrmFrontespizio(QWidget *owner)
    : SecondaryScreen(owner, kCaption, QSize(646, 632)), repScheda(JournalLayouts::titlePage())
{
    QWidget *c = canvas();
    icoTitolo = picture(c, "icoTitolo", "titolo", QRect(123, 86, 400, 40));
    icoNumero = picture(c, "icoNumero", "numero", QRect(150, 156, 60, 50));
    QStringList names;
    for (const Place &p : kPlaces) {
        const bool number = p.field == &TfrmFrontespizio::txtNumero;
        // Only txtNumero gets 36 in place of 12 for this argument, which matches its 62-pixel-tall
        // box.
        QLineEdit *e = Widgets::lineEdit(c, p.name, p.geometry, 0, number ? 36 : 12, true);
        // Fills the member named by the table, so every txt* pointer is set after this loop; the
        // setAlignment call below relies on that.
        this->*p.field = e;
        names << QLatin1String(p.name);
        if (p.label)
            Widgets::label(c, p.label, QString::fromUtf8(p.caption),
                           QRect(p.geometry.left(), p.geometry.top() - 22, p.geometry.width(), 20), 10, true);
    }
    txtNumero->setAlignment(Qt::AlignCenter);
    // Maximum lengths come from TitlePage::fields(), matched by object name. An entry with no edit
    // of that name is skipped, and an edit with no entry keeps the length it was created with.
    for (const TitlePage::Field &f : TitlePage::fields())
        if (auto *e = c->findChild<QLineEdit *>(QLatin1String(f.control)))
            e->setMaxLength(f.maxLength);

    btnAnteprima = Widgets::button(c, "btnAnteprima", QStringLiteral("Anteprima"), QRect(216, 572, 130, 38));
    btnStampa = Widgets::button(c, "btnStampa", QStringLiteral("Stampa"), QRect(356, 572, 130, 38));
    btnChiudi = Widgets::button(c, "btnChiudi", QStringLiteral("Chiudi"), QRect(496, 572, 130, 38));
    connect(btnAnteprima, &QPushButton::clicked, this, &TfrmFrontespizio::btnAnteprimaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmFrontespizio::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmFrontespizio::btnChiudiClick);

    // Highlighting and tab order cover the nine edits in table order; tab then continues to the
    // three buttons.
    FocusBackgrounds::install(this, names);
    EnterOrder::install(this, kEnterOrder);
    Widgets::setTabOrder(this, names + QStringList{"btnAnteprima", "btnStampa", "btnChiudi"});
}

QStringList TfrmFrontespizio::values() const
{
    QStringList v;
    for (const Place &p : kPlaces)
        v << FieldAccess::text(this->*p.field);
    return v;
}

void TfrmFrontespizio::FormShow()
{
    const QStringList stored = TitlePage::load();
    // stored.value(i) returns an empty string past the end of the list, so a missing or short
    // stored list simply blanks the remaining fields.
    for (qsizetype i = 0; i < qsizetype(std::size(kPlaces)); ++i) {
        QLineEdit *field = this->*kPlaces[i].field;
        field->setText(stored.value(i));
        // A value wider than its field reads from its first letter.
        field->setCursorPosition(0);
    }
    txtComune->setFocus(Qt::OtherFocusReason);
}

void TfrmFrontespizio::FormClose()
{
    // A failed save is only reported, using TitlePage's access-failure text.
    if (!TitlePage::save(values()))
        Modal::error(this, saveFailureMessage());
}

QString TfrmFrontespizio::saveFailureMessage() { return TitlePage::accessFailureMessage(); }

// Preview and print both call this, so each output reflects the current edits and today's date
// text.
void TfrmFrontespizio::prepareSheet()
{
    TitlePage::fill(repScheda, values());
    repScheda.prepare(Formats::todayText());
}

void TfrmFrontespizio::btnAnteprimaClick()
{
    prepareSheet();
    ReportOutput::preview(this, repScheda.prepared());
}

void TfrmFrontespizio::btnStampaClick()
{
    prepareSheet();
    ReportOutput::print(this, repScheda.prepared());
}

void TfrmFrontespizio::open(QWidget *owner)
{
    // The unique_ptr deletes the screen when execModal returns.
    std::unique_ptr<TfrmFrontespizio> screen(new TfrmFrontespizio(owner));
    Modal::execModal(screen.get());
}

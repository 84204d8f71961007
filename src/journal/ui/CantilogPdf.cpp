/*
 * Dialog asking what the whole-journal PDF holds: a period of page dates, the photo annexes and
 * the title page. selection reads the two date fields, turning an empty or unreadable date into an
 * invalid QDate, and reads the two check boxes. btnCreaClick refuses a period whose start comes
 * after its end and accepts otherwise. ask runs the dialog modally and copies the selection out
 * only when it was accepted.
 */
#include "journal/ui/CantilogPdf.h"

#include "foundation/Formats.h"
#include "foundation/ui/DateField.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

const QString kDateHint =
    QStringLiteral("Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario. "
                   "Canc svuota il campo.");

QString periodReversed()
{
    return QStringLiteral("Attenzione: la data iniziale del periodo viene dopo la data finale.");
}

} // namespace

TfrmCantilogPdf::TfrmCantilogPdf(QWidget *owner) : SecondaryScreen(owner, kCaption, QSize(362, 280))
{
    QWidget *c = canvas();
    QLabel *text = Widgets::label(c, "lblSpiegazione",
                                  QStringLiteral("Il file PDF contiene le pagine del Cantilog con la data compresa "
                                                 "nel periodo indicato; lasciare vuote le date per tutte le pagine."),
                                  QRect(16, 12, 330, 54), 9);
    text->setWordWrap(true);
    Widgets::label(c, "lblDal", QStringLiteral("Dal giorno:"), QRect(16, 80, 120, 24), 10, true);
    txtDal = Widgets::lineEdit(c, "txtDal", QRect(150, 78, 130, 28), 10, 11, true);
    Widgets::label(c, "lblAl", QStringLiteral("Al giorno:"), QRect(16, 116, 120, 24), 10, true);
    txtAl = Widgets::lineEdit(c, "txtAl", QRect(150, 114, 130, 28), 10, 11, true);
    for (QLineEdit *field : {txtDal, txtAl}) {
        DateField::install(field, QStringLiteral("datagio"));
        field->setToolTip(kDateHint);
    }
    chkFoto =
        Widgets::checkBox(c, "chkFoto", QStringLiteral("Includi gli allegati fotografici"), QRect(16, 152, 330, 24));
    // By default the photo annexes are included and the title page is not.
    chkFoto->setChecked(true);
    chkFrontespizio =
        Widgets::checkBox(c, "chkFrontespizio", QStringLiteral("Inizia con il frontespizio"), QRect(16, 182, 330, 24));
    btnAnnulla = Widgets::button(c, "btnAnnulla", QStringLiteral("Annulla"), QRect(24, 226, 140, 34));
    btnCrea = Widgets::button(c, "btnCrea", QStringLiteral("Crea PDF"), QRect(198, 226, 140, 34));
    // As the default button, Crea PDF is pressed by Enter.
    btnCrea->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCrea, &QPushButton::clicked, this, &TfrmCantilogPdf::btnCreaClick);
    Widgets::setTabOrder(this, {"txtDal", "txtAl", "chkFoto", "chkFrontespizio", "btnCrea", "btnAnnulla"});
}

JournalPrint::Selection TfrmCantilogPdf::selection() const
{
    JournalPrint::Selection s;
    // An empty or unreadable date becomes an invalid QDate, which is what the selection carries
    // for an open end of the period.
    s.from = Formats::readDate(txtDal->text()).value_or(QDate());
    s.to = Formats::readDate(txtAl->text()).value_or(QDate());
    s.photos = chkFoto->isChecked();
    s.titlePage = chkFrontespizio->isChecked();
    return s;
}

void TfrmCantilogPdf::btnCreaClick()
{
    const JournalPrint::Selection s = selection();
    // Only two valid dates are compared: day 10 to day 1 of the same month is refused, while a
    // period with one date empty always passes.
    if (s.from.isValid() && s.to.isValid() && s.from > s.to) {
        Modal::warning(this, periodReversed());
        return;
    }
    accept();
}

bool TfrmCantilogPdf::ask(QWidget *owner, JournalPrint::Selection *selection)
{
    // The selection is copied out before the unique_ptr deletes the dialog. On cancel, *selection
    // is left untouched.
    std::unique_ptr<TfrmCantilogPdf> screen(new TfrmCantilogPdf(owner));
    if (Modal::execModal(screen.get()) != QDialog::Accepted)
        return false;
    *selection = screen->selection();
    return true;
}

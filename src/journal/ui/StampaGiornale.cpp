/*
 * Runs the page print screen. It reshapes the base JournalPageScreen and adds four buttons: whole
 * journal to PDF, digital signature, import of a signed page, and signature settings. The PDF path
 * runs in order: editor found, pages checked, period asked, selection checked, file chosen,
 * replacement confirmed, file written under a progress dialog, and opening offered. showFailure
 * turns each JournalPrint result into its message and tells the caller whether to stop.
 */
#include "journal/ui/StampaGiornale.h"

#include "foundation/ProgramFolder.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/ShellOpen.h"
#include "foundation/ui/Widgets.h"
#include "journal/JournalPrint.h"
#include "journal/ui/CantilogPdf.h"
#include "journal/ui/FirmaPagina.h"
#include "journal/ui/Giornale.h"
#include "signing/ui/ImpostazioniFirma.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>

#include <memory>

TfrmStampaGiornale *frmStampaGiornale = nullptr;

namespace {

// The period wording is used when either bound of the selection is valid; only when both are
// invalid does it speak of all pages.
QString pdfDone(const JournalPrint::Selection &selection)
{
    const bool period = selection.from.isValid() || selection.to.isValid();
    return (period
                ? QStringLiteral("Il file PDF con le pagine del Cantilog del periodo indicato è stato creato con "
                                 "successo.\r\n\r\n")
                : QStringLiteral("Il file PDF con tutte le pagine del Cantilog è stato creato con successo.\r\n\r\n")) +
        QStringLiteral("Si vuole aprire il documento?");
}

QString replaceQuestion(const QString &path)
{
    return QStringLiteral("Il file \"") + QFileInfo(path).fileName() +
        QStringLiteral("\" esiste già.\r\n\r\nSi vuole sostituirlo?");
}

// Shows the message of a result that stops the writing; false for Done, Unsealed (after its
// warning: the file is written) and Cancelled.
bool showFailure(QWidget *parent, JournalPrint::Result r)
{
    // Returns true, meaning stop, for Empty, EmptyPeriod and NoPage with a warning, and for
    // AccessFailed and OutputFailed with an error.
    switch (r) {
    case JournalPrint::Result::Done:
    case JournalPrint::Result::Cancelled:
        return false;
    case JournalPrint::Result::Unsealed:
        Modal::warning(parent, JournalPrint::message(r));
        return false;
    case JournalPrint::Result::Empty:
    case JournalPrint::Result::EmptyPeriod:
    case JournalPrint::Result::NoPage:
        Modal::warning(parent, JournalPrint::message(r));
        break;
    case JournalPrint::Result::AccessFailed:
    case JournalPrint::Result::OutputFailed:
        Modal::error(parent, JournalPrint::message(r));
        break;
    }
    return true;
}

} // namespace

TfrmStampaGiornale::TfrmStampaGiornale(QWidget *owner)
    : JournalPageScreen(owner, kCaption, QStringLiteral("giornale"),
                        QStringLiteral("Premere il pulsante \"Stampa\" per stampare la scheda corrente con i "
                                       "dati presenti nella schermata di compilazione, anche se non ancora "
                                       "salvati. La scheda stampata va firmata al termine della giornata "
                                       "lavorativa."),
                        QStringLiteral("Stampa"), Output::Print)
{
    QWidget *c = canvas();
    // The explanation is shorter, the printer picture smaller and at the left, to make room for
    // the column of the other outputs of the page.
    if (auto *text = c->findChild<QLabel *>(QStringLiteral("lblSpiegazione")))
        text->setGeometry(92, 12, 254, 86);
    // The printer picture is shrunk to 64×64 at the left, beside the new button column.
    if (auto *printer = c->findChild<QLabel *>(QStringLiteral("imgStampante")))
        printer->setGeometry(16, 104, 64, 64);
    btnTuttoPdf =
        Widgets::button(c, "btnTuttoPdf", QStringLiteral("Tutto il Cantilog in PDF"), QRect(92, 104, 254, 28), 9);
    btnTuttoPdf->setToolTip(QStringLiteral("Crea un file PDF con le pagine del Cantilog, tutte o quelle di un periodo, "
                                           "con i loro allegati fotografici."));
    btnFirma = Widgets::button(c, "btnFirma", QStringLiteral("Firma digitale"), QRect(92, 138, 254, 28), 9);
    btnFirma->setToolTip(QStringLiteral("Firma la pagina salvata con la smart card (CNS, CIE o dispositivo USB) e "
                                        "conserva il file firmato nei documenti allegati."));
    btnImportaFirmata =
        Widgets::button(c, "btnImportaFirmata", QStringLiteral("Importa pagina firmata"), QRect(92, 172, 254, 28), 9);
    btnImportaFirmata->setToolTip(QStringLiteral("Importa una pagina di questo Cantilog firmata con un altro "
                                                 "programma di firma (PDF firmato o \".p7m\")."));
    btnImpostazioniFirma = Widgets::button(c, "btnImpostazioniFirma", QStringLiteral("Impostazioni della firma..."),
                                           QRect(92, 206, 254, 22), 8);
    connect(btnTuttoPdf, &QPushButton::clicked, this, &TfrmStampaGiornale::btnTuttoPdfClick);
    connect(btnFirma, &QPushButton::clicked, this, &TfrmStampaGiornale::btnFirmaClick);
    connect(btnImportaFirmata, &QPushButton::clicked, this, &TfrmStampaGiornale::btnImportaFirmataClick);
    connect(btnImpostazioniFirma, &QPushButton::clicked, this, &TfrmStampaGiornale::btnImpostazioniFirmaClick);
}

void TfrmStampaGiornale::btnFirmaClick() { FirmaPagina::sign(this); }
void TfrmStampaGiornale::btnImportaFirmataClick() { FirmaPagina::importSigned(this); }
void TfrmStampaGiornale::btnImpostazioniFirmaClick() { TfrmImpostazioniFirma::open(this); }

// The whole journal, or the pages of a period, in archive order, to a PDF file the user chooses: "<journal
// name>.pdf" in the program folder is proposed, and an existing file is replaced only when the
// user confirms (the folder holds the program's own documents too).
void TfrmStampaGiornale::btnTuttoPdfClick()
{
    TfrmGiornale *e = JournalSheets::editor(this);
    if (!e)
        return;
    const QString archive = e->lblFile->text();
    // The whole archive is checked before the period dialog opens, so an empty journal stops here.
    // The selection is then checked again once chosen.
    if (showFailure(this, JournalPrint::checkPages(archive)))
        return;
    JournalPrint::Selection selection;
    if (!TfrmCantilogPdf::ask(this, &selection) || showFailure(this, JournalPrint::checkPages(archive, selection)))
        return;
    // The proposed file name is the journal name from the editor's name bar plus ".pdf", inside
    // the program folder.
    const QString proposed = ProgramFolder::file(e->lblNome->text() + QStringLiteral(".pdf"));
    const QString pdf = Dialogs::instance().saveFileName(this, QStringLiteral("Salva il Cantilog in PDF"), proposed,
                                                         QStringLiteral("Documenti PDF (*.pdf)"));
    // An empty path means the file dialog was cancelled.
    if (pdf.isEmpty() || (QFileInfo::exists(pdf) && !Modal::confirm(this, replaceQuestion(pdf))))
        return;
    QProgressDialog progress(QStringLiteral("Creazione del file PDF del Cantilog in corso..."),
                             QStringLiteral("Annulla"), 0, 100, this);
    progress.setWindowTitle(QString::fromUtf8(kCaption));
    progress.setWindowModality(Qt::WindowModal);
    // The progress dialog appears only if writing lasts longer than 500 ms.
    progress.setMinimumDuration(500);
    const JournalPrint::Result r = JournalPrint::writeJournalPdf(
        archive, pdf,
        [&](qint64 done, qint64 total) {
            progress.setMaximum(int(total));
            progress.setValue(int(done));
            QApplication::processEvents();
            return !progress.wasCanceled();
        },
        selection);
    progress.reset();
    // Cancelled passes showFailure silently but fails the Done/Unsealed test, so it returns
    // without offering to open the file. Unsealed warns and then goes on, because the file was
    // written.
    if (showFailure(this, r) || (r != JournalPrint::Result::Done && r != JournalPrint::Result::Unsealed))
        return;
    if (Modal::confirm(this, pdfDone(selection)))
        TMisc::Open(QLatin1Char('"') + pdf + QLatin1Char('"'));
    // The screen closes after a successful write, whether or not the file was opened.
    accept();
}

void TfrmStampaGiornale::open(QWidget *owner)
{
    // The unique_ptr deletes the screen when execModal returns.
    std::unique_ptr<TfrmStampaGiornale> screen(new TfrmStampaGiornale(owner));
    Modal::execModal(screen.get());
}

#include "journal/ui/FirmaPagina.h"

#include "archive/Record.h"
#include "foundation/ui/Dialogs.h"
#include "journal/PageSigning.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/JournalSheetScreen.h"
#include "signing/SignatureSettings.h"
#include "signing/SigningToken.h"
#include "signing/ui/InserimentoPin.h"
#include "signing/ui/SceltaCertificato.h"

#include <QApplication>

namespace {

const QString kSettingsHint = QStringLiteral("\r\n\r\nIl modulo della smart card si sceglie con \"Impostazioni della "
                                             "firma...\".");

// The position of the stored page the editor shows; 0 (after a warning) when the page is not
// saved yet, or when the editor shows changes not saved: the signature covers the page as it is
// stored, so the user must not sign believing it covers what the screen shows.
qint64 storedPage(QWidget *screen, TfrmGiornale *editor)
{
    bool ok = false;
    const qint64 position = editor->lblPosizione->text().trimmed().toLongLong(&ok);
    if (!ok || position < 1) {
        Modal::warning(screen, QStringLiteral("La pagina non è ancora salvata: salvarla prima di firmarla."));
        return 0;
    }
    Record shown(Layouts::journal());
    QString shownPosition;
    const std::optional<Record> stored = Record::read(editor->lblFile->text(), Layouts::journal(), position);
    if (JournalSheets::editorPage(screen, &shown, &shownPosition) && stored && stored->encode() != shown.encode()) {
        Modal::warning(screen,
                       QStringLiteral("La pagina mostrata ha modifiche non salvate: salvarla prima di "
                                      "firmarla (si firma la pagina come è salvata)."));
        return 0;
    }
    return position;
}

// What was done, or why not: a file that could not be read or written is an error, a refusal a
// warning.
void showOutcome(QWidget *screen, const PageSigning::Result &r)
{
    const MessageKind kind =
        r.done ? MessageKind::Information : (r.fileFailure ? MessageKind::Error : MessageKind::Warning);
    Modal::message(screen, kind, r.message);
}

// Holds the wait cursor while the card and the disk work.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

namespace FirmaPagina {

void sign(QWidget *screen)
{
    TfrmGiornale *editor = JournalSheets::editor(screen);
    if (!editor)
        return;
    const qint64 position = storedPage(screen, editor);
    if (!position)
        return;
    SignatureSettings settings;
    if (!SignatureSettings::load(&settings))
        Modal::warning(screen,
                       QStringLiteral("Impossibile leggere le impostazioni della firma digitale in \"%1\": "
                                      "si usano quelle predefinite.")
                           .arg(SignatureSettings::path()));
    QString error;
    std::unique_ptr<SigningToken> token;
    {
        WaitCursor wait;
        token = SigningToken::open(settings.module, &error);
    }
    if (!token) {
        Modal::error(screen, error + kSettingsHint);
        return;
    }
    const QList<TokenCertificate> certificates = token->certificates();
    const int chosen = TfrmSceltaCertificato::choose(screen, certificates);
    if (chosen < 0)
        return;
    // A wrong PIN is told with the card's answer and asked again, until the user gives up.
    std::unique_ptr<TokenKey> key;
    while (!key) {
        QByteArray pin;
        if (!TfrmInserimentoPin::ask(screen, certificates.at(chosen), &pin))
            return;
        {
            WaitCursor wait;
            key = token->login(certificates.at(chosen), pin, &error);
        }
        if (!key)
            Modal::error(screen, error);
    }
    PageSigning::Result r;
    {
        WaitCursor wait;
        r = PageSigning::signPage(editor->lblFile->text(), position, *key,
                                  settings.format == SignatureSettings::Format::Cades ? PageSigning::Format::Cades
                                                                                      : PageSigning::Format::Pades,
                                  settings.timeStampUrl);
        key.reset();
    }
    showOutcome(screen, r);
}

void importSigned(QWidget *screen)
{
    TfrmGiornale *editor = JournalSheets::editor(screen);
    if (!editor)
        return;
    const QString file =
        Dialogs::instance().openFileName(screen, QStringLiteral("Importa pagina firmata"),
                                         QStringLiteral("Pagine firmate (*.pdf *.p7m);;Tutti i file (*)"));
    if (file.isEmpty())
        return;
    PageSigning::Result r;
    {
        WaitCursor wait;
        r = PageSigning::importSigned(editor->lblFile->text(), 0, file);
    }
    showOutcome(screen, r);
}

} // namespace FirmaPagina

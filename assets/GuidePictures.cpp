// Takes the pictures of the user guide: starts the program's screens on a program folder (the
// sample one), walks through them as a user would (login, start screen, journal chooser, its
// verification, title page, page editor, print screen, signature settings, certificate choice and
// PIN of a signature, the period of the journal's PDF, page search with the word typed and its results, equipment editor, revision
// summary, worker editor) and saves each screen as it is drawn on the display, as a PNG file.
//
//     guide-pictures --folder DIR --out PICTURES_DIR --signing-config DIR
#include "archive/ui/BrowseEdit.h"
#include "archive/ui/SearchScreen.h"
#include "equipment/ui/Attrezzature.h"
#include "foundation/Formats.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/PictureButton.h"
#include "journal/ui/ApriGiornale.h"
#include "journal/ui/CantilogPdf.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/MenuGiornale.h"
#include "journal/ui/StampaGiornale.h"
#include "shell/ui/Avvio.h"
#include "shell/ui/Password.h"
#include "shell/ui/Screens.h"
#include "shell/ui/Startup.h"
#include "signing/ui/InserimentoPin.h"
#include "signing/ui/SceltaCertificato.h"
#include "workers/ui/Istruttori.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QQueue>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

QString g_out;
bool g_failed = false;

void fail(const QString &what)
{
    std::fprintf(stderr, "guide-pictures: %s\n", qPrintable(what));
    g_failed = true;
}

// Waits until `window` is on the display and fully painted, then saves it as NAME.png.
void save(QWidget *window, const QString &name)
{
    if (!QTest::qWaitForWindowExposed(window))
        fail(QStringLiteral("%1: the window was not shown").arg(name));
    QTest::qWait(400);
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path))
        fail(QStringLiteral("%1: cannot write %2").arg(name, path));
    else
        std::printf("%s\n", qPrintable(path));
}

// The modal interactions of the walk: each secondary screen is prepared by the next driver of
// the queue, saved and closed again; any message box means the walk went wrong.
class PictureDialogs final : public Dialogs {
public:
    struct Step {
        QString name;
        std::function<void(QDialog *)> prepare = {};
        // Closes the screen once saved (Cancel when not given).
        std::function<void(QDialog *)> finish = {};
    };
    QQueue<Step> steps;

    void message(QWidget *, MessageKind, const QString &text) override
    {
        fail(QStringLiteral("unexpected message: ") + text);
    }
    bool confirm(QWidget *, const QString &text) override
    {
        fail(QStringLiteral("unexpected question: ") + text);
        return false;
    }
    QString openFileName(QWidget *, const QString &, const QString &) override { return QString(); }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return QString(); }
    bool printDialog(QWidget *, QPrinter *) override { return false; }
    void preview(QWidget *, const std::function<void(QPrinter *)> &) override {}
    void shellOpen(const QString &) override {}
    int execModal(QDialog *screen) override
    {
        if (steps.isEmpty()) {
            fail(QStringLiteral("unexpected screen: ") + QString::fromLatin1(screen->metaObject()->className()));
            return QDialog::Rejected;
        }
        const Step step = steps.dequeue();
        QTimer::singleShot(0, screen, [screen, step] {
            if (!QTest::qWaitForWindowExposed(screen))
                fail(step.name + QStringLiteral(": the screen was not shown"));
            if (step.prepare)
                step.prepare(screen);
            save(screen, step.name);
            if (step.finish)
                step.finish(screen);
            else
                screen->reject();
        });
        return screen->exec();
    }
};

template <typename T>
T *find(QWidget *parent, const char *name)
{
    T *child = parent->findChild<T *>(QLatin1String(name));
    if (!child)
        fail(QStringLiteral("no control %1 in %2").arg(QLatin1String(name), parent->objectName()));
    return child;
}

void walk(const QString &journal, const QString &signingConfig)
{
    PictureDialogs dialogs;
    Dialogs::install(&dialogs);

    QWidget *mainForm = Screens::createAll();
    mainForm->show();
    frmPassword->txtPassword->setText(QStringLiteral("CANTILOG"));
    save(frmPassword, QStringLiteral("login"));
    frmPassword->cmdOK->click();
    save(frmAvvio, QStringLiteral("avvio"));

    // The journal area: the chooser with the sample journal selected, its title page, its page.
    frmAvvio->appGiornale->click();
    frmMenuGiornale->btnCompila->click();
    const QList<QListWidgetItem *> items =
        frmApriGiornale->lstFiles->findItems(journal + QStringLiteral(".cnt"), Qt::MatchExactly);
    if (items.isEmpty())
        return fail(QStringLiteral("the chooser does not list ") + journal);
    frmApriGiornale->lstFiles->setCurrentItem(items.first());
    save(frmApriGiornale, QStringLiteral("elenco-cantilog"));
    dialogs.steps.enqueue({QStringLiteral("verifica"), nullptr});
    frmApriGiornale->btnVerifica->click();
    dialogs.steps.enqueue({QStringLiteral("frontespizio"), nullptr});
    frmApriGiornale->btnFrontespizio->click();
    frmApriGiornale->btnApri->click();
    save(frmGiornale, QStringLiteral("pagina-cantilog"));

    // The print screen with its signing buttons; the signature settings as a new user finds them;
    // signing with the card: its certificate chosen, the PIN typed, then cancelled.
    dialogs.steps.enqueue({QStringLiteral("stampa-pagina"), [signingConfig](QDialog *screen) {
                               auto *print = static_cast<TfrmStampaGiornale *>(screen);
                               print->btnImpostazioniFirma->click();
                               qputenv("XDG_CONFIG_HOME", QFile::encodeName(signingConfig));
                               print->btnFirma->click();
                               print->btnTuttoPdf->click();
                           }});
    dialogs.steps.enqueue({QStringLiteral("impostazioni-firma"), nullptr});
    dialogs.steps.enqueue({QStringLiteral("scelta-certificato"),
                           [](QDialog *screen) {
                               auto *choice = static_cast<TfrmSceltaCertificato *>(screen);
                               if (choice->lstCertificati->topLevelItemCount() == 0)
                                   fail(QStringLiteral("the picture card holds no certificate"));
                               else
                                   choice->lstCertificati->setCurrentItem(choice->lstCertificati->topLevelItem(0));
                           },
                           [](QDialog *screen) { static_cast<TfrmSceltaCertificato *>(screen)->btnAvanti->click(); }});
    dialogs.steps.enqueue({QStringLiteral("pin-firma"), [](QDialog *screen) {
                               auto *pin = static_cast<TfrmInserimentoPin *>(screen);
                               pin->txtPin->setFocus();
                               QTest::keyClicks(pin->txtPin, QStringLiteral("123456"));
                           }});
    // The PDF of a period: from the first of the month to the day of the page shown.
    const QDate last = Formats::readDate(frmGiornale->txtData->text()).value_or(QDate());
    if (!last.isValid())
        fail(QStringLiteral("the page shown has no date"));
    dialogs.steps.enqueue({QStringLiteral("periodo-pdf"), [last](QDialog *screen) {
                               auto *period = static_cast<TfrmCantilogPdf *>(screen);
                               period->txtDal->setText(Formats::dateText(QDate(last.year(), last.month(), 1)));
                               period->txtAl->setText(Formats::dateText(last));
                               period->btnCrea->setFocus();
                           }});
    frmGiornale->cmdStampa->click();

    // A search of the pages by a word of their annotations: the word typed, then the results.
    dialogs.steps.enqueue({QStringLiteral("ricerca-pagine"), [](QDialog *screen) {
                               auto *search = static_cast<SearchScreen *>(screen);
                               QLineEdit *annotations = find<QLineEdit>(screen, "txtAnnotazioni");
                               if (annotations) {
                                   annotations->setFocus();
                                   annotations->setText(QStringLiteral("scavo"));
                               }
                               save(screen, QStringLiteral("ricerca-parola"));
                               search->btnCerca->click();
                           }});
    frmGiornale->cmdTrova->click();
    frmGiornale->cmdEsci->click();

    // The equipment area on an item whose revision is overdue, and the summary of revisions due.
    frmAvvio->appAttrezzature->click();
    frmAttrezzature->browse->load(2);
    save(frmAttrezzature, QStringLiteral("attrezzature"));
    dialogs.steps.enqueue({QStringLiteral("riepilogo-revisioni"), nullptr});
    frmAttrezzature->cmdScadenze->click();
    frmAttrezzature->cmdEsci->click();

    // The workers area on a worker whose contract is about to expire.
    frmAvvio->appAnagrafica->click();
    frmIstruttori->browse->load(2);
    save(frmIstruttori, QStringLiteral("lavoratori"));
    frmIstruttori->cmdEsci->click();

    if (!dialogs.steps.isEmpty())
        fail(QStringLiteral("screen not opened: ") + dialogs.steps.head().name);
    Dialogs::install(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Startup::prepare(app);
    QCommandLineParser parser;
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Cartella del programma."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Cartella delle immagini."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption journal(QStringLiteral("journal"), QStringLiteral("Nome del Cantilog da aprire."),
                                     QStringLiteral("NOME"), QStringLiteral("Scuola Manzoni"));
    const QCommandLineOption signing(QStringLiteral("signing-config"),
                                     QStringLiteral("Configurazione dell'utente che nomina il modulo della smart "
                                                    "card di prova (XDG_CONFIG_HOME)."),
                                     QStringLiteral("DIR"));
    parser.addOptions({folder, out, journal, signing});
    parser.process(app);
    if (!parser.isSet(folder) || !parser.isSet(out) || !parser.isSet(signing)) {
        std::fprintf(stderr, "uso: guide-pictures --folder DIR --out DIR --signing-config DIR [--journal NOME]\n");
        return 2;
    }
    ProgramFolder::set(parser.value(folder));
    Formats::apply();
    g_out = parser.value(out);
    QDir().mkpath(g_out);
    // The signature settings start as a new user's: no settings file yet.
    QTemporaryDir newUser;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(newUser.path()));
    walk(parser.value(journal), parser.value(signing));
    return g_failed ? 1 : 0;
}

/*
 * Checks the application shell once Startup::prepare has run: the Italian button texts of the
 * standard dialogs, the Italian texts supplied where Qt's own translation has none, and the rule
 * that window captions follow the application name. It also checks the building-code citation in
 * the help overview, and that Screens::createAll builds every screen of Screens::table in table
 * order, with the expected class, caption and global links, and none of them visible. prepare runs
 * once in initTestCase, so every test sees the application state it sets.
 */
#include "shell/HelpTexts.h"
#include "shell/ui/Screens.h"
#include "shell/ui/Splash.h"
#include "shell/ui/Startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

class TestShell : public QObject {
    Q_OBJECT
private slots:
    // Every test here depends on the state Startup::prepare sets on the application, so it runs
    // once before any of them.
    void initTestCase() { Startup::prepare(*qApp); }
    void standardDialogsSpeakItalian();
    void textsQtLeavesInEnglish();
    void windowCaptionsAreShownExactly();
    void overviewCitesTheBuildingCode();
    void everyScreenCreatedOnceInOrder();
};

void TestShell::standardDialogsSpeakItalian()
{
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("Si conferma l'eliminazione dell'archivio?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The '&' mnemonic markers are removed so that only the visible text is compared.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sì"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annulla"));
}

// What qtbase_it lacks: the file dialog's type of a folder, the printer dialog's page choice.
void TestShell::textsQtLeavesInEnglish()
{
    // This is the type text the file dialog shows for a folder, here the system temporary folder.
    QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Cartella"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The dialog is only built, never shown. The visible texts of all its buttons are collected
    // from its child widgets.
    QPrintDialog dialog(&printer);
    QStringList texts;
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text().remove(QLatin1Char('&'));
    // The page-range choice must carry the Italian label and must not keep the English one.
    QVERIFY2(texts.contains(QStringLiteral("Pagine")), qPrintable(texts.join(u'|')));
    QVERIFY2(!texts.contains(QStringLiteral("Pages")), qPrintable(texts.join(u'|')));
    // Qt's own translation still answers for what it has.
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Stampa"));
}

void TestShell::windowCaptionsAreShownExactly()
{
    // The window system appends a display name set on purpose to every caption that does not
    // end with it; left unset, the display name simply follows the application name.
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Cantilog"));
    // The application name is changed for a moment. If the display name follows it, no display
    // name has been set explicitly.
    QApplication::setApplicationName(QStringLiteral("altro"));
    const QString followed = QGuiApplication::applicationDisplayName();
    // The name is restored before the comparison, so that a failure does not leave the other tests
    // with the changed name.
    QApplication::setApplicationName(QStringLiteral("Cantilog"));
    QCOMPARE(followed, QStringLiteral("altro"));
}

void TestShell::overviewCitesTheBuildingCode()
{
    const QString text = HelpTexts::overview();
    QVERIFY(text.contains(QStringLiteral("D.P.R. n. 380 del 2001")));
    // This rejects a citation carrying 38 in place of 380, which the check above would not notice.
    QVERIFY(!text.contains(QStringLiteral("n. 38 del")));
}

// The 33 screens in their creation order, each with its window caption; the first is the main
// form and the only one shown.
void TestShell::everyScreenCreatedOnceInOrder()
{
    // Each pair gives a screen's class name and its exact window caption, including the leading
    // blank.
    const std::pair<const char *, QString> expected[] = {
        {"TfrmPassword", " Cantilog - Autenticazione"},
        {"TfrmAvvio", " Cantilog"},
        {"TfrmCambiaPassword", " Cambia password"},
        {"TfrmGuida", " Guida all'utilizzo del software"},
        {"TfrmInfo", " Informazioni su Cantilog"},
        {"TfrmSplash", QString::fromUtf8(TfrmSplash::kCaption)},
        {"TfrmAttrezzature", " Cantilog - Inventario Attrezzature"},
        {"TfrmCalendario", " Importazione data"},
        {"TfrmAllegaCartella", " Allega file"},
        {"TfrmExpAttrezzature", " Esporta inventario attrezzature in Microsoft Excel"},
        {"TfrmScadenze", " Riepilogo revisioni in scadenza o scadute"},
        {"TfrmScadute", " Riepilogo revisioni scadute"},
        {"TfrmValoreTotale", " Calcolo valore totale attrezzature"},
        {"TfrmTrovaAttrezzature", " Trova attrezzature in inventario"},
        {"TfrmIstruttori", " Cantilog - Anagrafica Lavoratori"},
        {"TfrmPartitaIva", " Controllo partita IVA"},
        {"TfrmCodFisc", " Controllo codice fiscale"},
        {"TfrmCarta", " Controllo carta di credito"},
        {"TfrmIban", " Controllo IBAN"},
        {"TfrmStampaIstruttore", " Stampa scheda"},
        {"TfrmAnteprimaIstruttore", " Anteprima di stampa"},
        {"TfrmExpIstruttori", " Esporta archivio lavoratori in Microsoft Excel"},
        {"TfrmDaRinnovare", " Riepilogo contratti in scadenza o scaduti"},
        {"TfrmTrovaIstruttori", " Trova lavoratori in archivio"},
        {"TfrmMenuGiornale", " Cantilog - Cantilog"},
        {"TfrmCreaGiornale", " Cantilog - Creazione Cantilog"},
        {"TfrmApriGiornale", " Cantilog - Compilazione Cantilog"},
        {"TfrmGiornale", " Cantilog - Compilazione Cantilog"},
        {"TfrmFrontespizio", " Frontespizio Cantilog"},
        {"TfrmCreaRTF", " Esporta scheda in RTF"},
        {"TfrmTrovaGiornale", " Trova pagine Cantilog"},
        {"TfrmAnteprimaGiornale", " Anteprima di stampa"},
        {"TfrmStampaGiornale", " Stampa scheda"},
    };
    QStringList tableOrder, expectedOrder;
    // The order of the table is compared first, so that any reordering fails with both lists
    // printed.
    for (const Screens::Entry &entry : Screens::table())
        tableOrder << QLatin1String(entry.className);
    for (const auto &[name, caption] : expected)
        expectedOrder << QLatin1String(name);
    QCOMPARE(tableOrder, expectedOrder);

    // createAll returns the main form, which must be the password screen.
    QWidget *mainForm = Screens::createAll();
    QCOMPARE(mainForm->objectName(), QStringLiteral("frmPassword"));
    QHash<QString, QWidget *> created; // each screen named after its global instance
    for (QWidget *screen : QApplication::topLevelWidgets())
        created.insert(screen->objectName(), screen);
    // The global area links must point to the very widgets that createAll built.
    QCOMPARE(Areas::start.get(), created.value(QStringLiteral("frmAvvio")));
    QCOMPARE(Areas::workers.get(), created.value(QStringLiteral("frmIstruttori")));
    QCOMPARE(Areas::equipment.get(), created.value(QStringLiteral("frmAttrezzature")));
    QCOMPARE(Areas::journal.get(), created.value(QStringLiteral("frmMenuGiornale")));
    for (const auto &[name, caption] : expected) {
        // name + 1 skips the leading 'T', so that "TfrmAvvio" looks up the object named
        // "frmAvvio".
        QWidget *screen = created.value(QLatin1String(name + 1));
        QVERIFY2(screen, name);
        QCOMPARE(QLatin1String(screen->metaObject()->className()), QLatin1String(name));
        QCOMPARE(screen->windowTitle(), caption);
        // createAll shows no screen at all.
        QVERIFY2(!screen->isVisible(), name);
    }
}

QTEST_MAIN(TestShell)
#include "test_shell.moc"

/*
 * Creates every screen of the program once, in the fixed order of kScreens, and returns the first,
 * the login screen, as the main form. Each entry pairs a class name with a make instantiation that
 * allocates the screen and stores it in its global pointer. The entries for the start screen and
 * the three area screens also fill a ScreenLink. The globals and links stay null until createAll
 * has run.
 */
#include "shell/ui/Screens.h"

#include "archive/ui/AllegaCartella.h"
#include "checks/ui/Carta.h"
#include "checks/ui/CodFisc.h"
#include "checks/ui/Iban.h"
#include "checks/ui/PartitaIva.h"
#include "equipment/ui/Attrezzature.h"
#include "equipment/ui/ExpAttrezzature.h"
#include "equipment/ui/Scadenze.h"
#include "equipment/ui/Scadute.h"
#include "equipment/ui/TrovaAttrezzature.h"
#include "equipment/ui/ValoreTotale.h"
#include "foundation/ui/Calendario.h"
#include "foundation/ui/Guida.h"
#include "journal/ui/AnteprimaGiornale.h"
#include "journal/ui/ApriGiornale.h"
#include "journal/ui/CreaGiornale.h"
#include "journal/ui/CreaRTF.h"
#include "journal/ui/Frontespizio.h"
#include "journal/ui/Giornale.h"
#include "journal/ui/MenuGiornale.h"
#include "journal/ui/StampaGiornale.h"
#include "journal/ui/TrovaGiornale.h"
#include "shell/ui/Avvio.h"
#include "shell/ui/CambiaPassword.h"
#include "shell/ui/Info.h"
#include "shell/ui/Password.h"
#include "shell/ui/Splash.h"
#include "workers/ui/AnteprimaIstruttore.h"
#include "workers/ui/DaRinnovare.h"
#include "workers/ui/ExpIstruttori.h"
#include "workers/ui/Istruttori.h"
#include "workers/ui/StampaIstruttore.h"
#include "workers/ui/TrovaIstruttori.h"

namespace {

// One instantiation per screen: the template arguments fix the type and the global pointer to
// fill, so the table can hold plain function pointers with no captures.
template <typename Screen, Screen **Global>
QWidget *make()
{
    *Global = new Screen;
    return *Global;
}

// Creation order of the screens; the first one is the main form.
const Screens::Entry kScreens[] = {
    {"TfrmPassword", &make<TfrmPassword, &frmPassword>},
    {"TfrmAvvio", &make<TfrmAvvio, &frmAvvio>, &Areas::start},
    {"TfrmCambiaPassword", &make<TfrmCambiaPassword, &frmCambiaPassword>},
    {"TfrmGuida", &make<TfrmGuida, &frmGuida>},
    {"TfrmInfo", &make<TfrmInfo, &frmInfo>},
    {"TfrmSplash", &make<TfrmSplash, &frmSplash>},
    {"TfrmAttrezzature", &make<TfrmAttrezzature, &frmAttrezzature>, &Areas::equipment},
    {"TfrmCalendario", &make<TfrmCalendario, &frmCalendario>},
    {"TfrmAllegaCartella", &make<TfrmAllegaCartella, &frmAllegaCartella>},
    {"TfrmExpAttrezzature", &make<TfrmExpAttrezzature, &frmExpAttrezzature>},
    {"TfrmScadenze", &make<TfrmScadenze, &frmScadenze>},
    {"TfrmScadute", &make<TfrmScadute, &frmScadute>},
    {"TfrmValoreTotale", &make<TfrmValoreTotale, &frmValoreTotale>},
    {"TfrmTrovaAttrezzature", &make<TfrmTrovaAttrezzature, &frmTrovaAttrezzature>},
    {"TfrmIstruttori", &make<TfrmIstruttori, &frmIstruttori>, &Areas::workers},
    {"TfrmPartitaIva", &make<TfrmPartitaIva, &frmPartitaIva>},
    {"TfrmCodFisc", &make<TfrmCodFisc, &frmCodFisc>},
    {"TfrmCarta", &make<TfrmCarta, &frmCarta>},
    {"TfrmIban", &make<TfrmIban, &frmIban>},
    {"TfrmStampaIstruttore", &make<TfrmStampaIstruttore, &frmStampaIstruttore>},
    {"TfrmAnteprimaIstruttore", &make<TfrmAnteprimaIstruttore, &frmAnteprimaIstruttore>},
    {"TfrmExpIstruttori", &make<TfrmExpIstruttori, &frmExpIstruttori>},
    {"TfrmDaRinnovare", &make<TfrmDaRinnovare, &frmDaRinnovare>},
    {"TfrmTrovaIstruttori", &make<TfrmTrovaIstruttori, &frmTrovaIstruttori>},
    {"TfrmMenuGiornale", &make<TfrmMenuGiornale, &frmMenuGiornale>, &Areas::journal},
    {"TfrmCreaGiornale", &make<TfrmCreaGiornale, &frmCreaGiornale>},
    {"TfrmApriGiornale", &make<TfrmApriGiornale, &frmApriGiornale>},
    {"TfrmGiornale", &make<TfrmGiornale, &frmGiornale>},
    {"TfrmFrontespizio", &make<TfrmFrontespizio, &frmFrontespizio>},
    {"TfrmCreaRTF", &make<TfrmCreaRTF, &frmCreaRTF>},
    {"TfrmTrovaGiornale", &make<TfrmTrovaGiornale, &frmTrovaGiornale>},
    {"TfrmAnteprimaGiornale", &make<TfrmAnteprimaGiornale, &frmAnteprimaGiornale>},
    {"TfrmStampaGiornale", &make<TfrmStampaGiornale, &frmStampaGiornale>},
};

} // namespace

namespace Screens {

QWidget *createAll()
{
    QWidget *mainForm = nullptr;
    // Each screen is named and linked right after it is created, before later screens are built;
    // every create is taken to return a widget.
    for (const Entry &entry : table()) {
        QWidget *screen = entry.create();
        // className + 1 skips the leading T, giving the object the same name as its global
        // pointer.
        screen->setObjectName(QLatin1String(entry.className + 1)); // "frmAvvio"
        if (entry.link)
            entry.link->set(screen);
        // Only the first screen created is kept as main form, whatever later entries return.
        if (!mainForm)
            mainForm = screen;
    }
    return mainForm;
}

std::span<const Entry> table() { return kScreens; }

} // namespace Screens

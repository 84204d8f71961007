#include "workers/WorkerSearch.h"

namespace {

constexpr SearchFilter kFilters[] = {
    {"txtCognome", "Cognome:", workerField("Cognome")},
    {"txtNome", "Nome:", workerField("Nome")},
    {"txtCodice", "Mansione:", workerField("Codice")},
    {"txtCategoria", "Categoria:", workerField("Categoria")},
    {"txtCodFisc", "Codice fiscale:", workerField("CodFisc")},
    {"txtIva", "Partita IVA:", workerField("Iva")},
    {"txtFamiliari", "Giorni e orari disponibilità:", workerField("Familiari")},
    {"txtProdotti", "Equipaggiamento assegnato:", workerField("Prodotti")},
    {"txtAcquisto", "Tipo contratto:", workerField("Acquisto")},
    {"txtNote", "Note:", workerField("Note")},
};

// Sorted by text, so workers stand in the order of surname and first name. The column headed
// "Tel." is the preferred contact.
constexpr LineColumn kLine[] = {
    {"", workerField("Cognome"), workerField("Nome"), 28},
    {"  C.F. ", workerField("CodFisc"), {}, 16},
    {"  Mans. ", workerField("Codice"), {}, 24},
    {"  Tel. ", workerField("Recapito"), {}, 14},
    {"  Note: ", workerField("Note"), {}, 0},
};

} // namespace

namespace WorkerSearch {

const SearchDesign &design()
{
    static const SearchDesign d{&Layouts::workers(), kFilters, kLine, "Riepilogo lavoratori in archivio"};
    return d;
}

} // namespace WorkerSearch

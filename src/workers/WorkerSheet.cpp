/*
 * Describes the workers export. kGrid is the on-screen grid: its first column is the row number,
 * with no field, and "Cognome e nome" joins surname and first name. kFile is the list of columns
 * written to "Personale_Interno.xls". Each entry's third value is the position of the grid column
 * with the same heading, from 1 for "Cognome e nome" to 25 for "Note". Inserting a grid column
 * shifts every later position, so kFile must follow. Some widths differ between the two: "Codice
 * fiscale" is 150 in the grid and 200 in the file.
 */
#include "workers/WorkerSheet.h"

namespace {

// The worker's name in one column: surname and first name, each trimmed, joined by a blank.
constexpr GridColumn kGrid[] = {
    {"colNum", "N.", 60, {}, {}},
    {"colDipendente", "Cognome e nome", 250, workerField("Cognome"), workerField("Nome")},
    {"colCodFisc", "Codice fiscale", 150, workerField("CodFisc"), {}},
    {"colDataNasc", "Data di nascita", 120, workerField("DataNasc"), {}},
    {"colComuneNasc", "Comune / Stato estero di nascita", 250, workerField("ComuneNasc"), {}},
    {"colIva", "Partita IVA", 150, workerField("Iva"), {}},
    {"colIndirizzo", "Indirizzo di residenza", 250, workerField("Indirizzo"), {}},
    {"colComuneRes", "Comune di residenza", 250, workerField("ComuneRes"), {}},
    {"colRecapito", "Recapito preferenziale", 200, workerField("Recapito"), {}},
    {"colTelCasa", "Tel. casa", 200, workerField("TelCasa"), {}},
    {"colTelCel", "Tel. cellulare", 200, workerField("TelCel"), {}},
    {"colEmail", "E-mail", 250, workerField("Email"), {}},
    {"colCategoria", "Categoria", 250, workerField("Categoria"), {}},
    {"colQualifiche", "Qualifica principale", 250, workerField("Qualifiche"), {}},
    {"colFamiliari", "Giorni e orari disponibilità", 300, workerField("Familiari"), {}},
    {"colIban", "IBAN", 250, workerField("Iban"), {}},
    {"colIntestatario", "Intestatario C/C", 250, workerField("Intestatario"), {}},
    {"colPagamento", "Modalità di pagamento", 250, workerField("Pagamento"), {}},
    {"colProdotti", "Equipaggiamento assegnato", 300, workerField("Prodotti"), {}},
    {"colTipoDoc", "Tipo documento", 250, workerField("TipoDoc"), {}},
    {"colNumDoc", "Numero documento", 200, workerField("NumDoc"), {}},
    {"colEnteRil", "Ente rilascio", 250, workerField("EnteRil"), {}},
    {"colDataRil", "Data rilascio", 200, workerField("DataRil"), {}},
    {"colDataSca", "Data scadenza", 200, workerField("DataSca"), {}},
    {"colCodice", "Mansione", 250, workerField("Codice"), {}},
    {"colNote", "Note", 300, workerField("Note"), {}},
};

// Every grid column but the row number, in grid order; the widths differ from the grid's.
constexpr FileColumn kFile[] = {
    {"Cognome e nome", 250, 1},
    {"Codice fiscale", 200, 2},
    {"Data di nascita", 200, 3},
    {"Comune / Stato estero di nascita", 250, 4},
    {"Partita IVA", 200, 5},
    {"Indirizzo di residenza", 250, 6},
    {"Comune di residenza", 250, 7},
    {"Recapito preferenziale", 250, 8},
    {"Tel. casa", 200, 9},
    {"Tel. cellulare", 200, 10},
    {"E-mail", 250, 11},
    {"Categoria", 250, 12},
    {"Qualifica principale", 250, 13},
    {"Giorni e orari disponibilità", 300, 14},
    {"IBAN", 300, 15},
    {"Intestatario C/C", 250, 16},
    {"Modalità di pagamento", 250, 17},
    {"Equipaggiamento assegnato", 300, 18},
    {"Tipo documento", 250, 19},
    {"Numero documento", 250, 20},
    {"Ente rilascio", 250, 21},
    {"Data rilascio", 200, 22},
    {"Data scadenza", 200, 23},
    {"Mansione", 250, 24},
    {"Note", 300, 25},
};

} // namespace

namespace WorkerSheet {

// The SheetDesign is built once and every call returns the same object. Its address stays valid
// for callers such as the export screen's design, which keeps &WorkerSheet::design().
const SheetDesign &design()
{
    static const SheetDesign d{&Layouts::workers(), "Personale_Interno.xls", "Personale Interno", kGrid, kFile};
    return d;
}

} // namespace WorkerSheet

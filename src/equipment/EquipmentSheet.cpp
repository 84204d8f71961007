/*
 * Defines the equipment export: a display grid of a row-number column plus 21 record columns, and
 * the column list of the spreadsheet file. Each grid column gives its name, header, display width
 * and the record field it shows. Each file column repeats a grid header with its own width, and
 * its third number runs 1 to 21, matching that column's index in kGrid. Column 0 of kGrid, the row
 * number, has no file column. design() holds both tables, the file name and the worksheet name in
 * a static built on first use.
 */
#include "equipment/EquipmentSheet.h"

namespace {

// The first column has no record field; it carries only the row number. The widths here are for
// the grid and differ from the file widths below.
constexpr GridColumn kGrid[] = {
    {"colNum", "N.", 60, {}, {}},
    {"colCodice", "Codice attrezzatura", 200, equipmentField("Codice"), {}},
    {"colTipologia", "Tipologia", 200, equipmentField("Tipologia"), {}},
    {"colEuro", "Valore in euro", 120, equipmentField("Euro"), {}},
    {"colMarca", "Marca e modello", 250, equipmentField("Marca"), {}},
    {"colDescrizione", "Descrizione", 280, equipmentField("Descrizione"), {}},
    {"colMatricola", "Matricola", 200, equipmentField("Matricola"), {}},
    {"colAlimentazione", "Alimentazione", 200, equipmentField("Alimentazione"), {}},
    {"colDimensioni", "Dimensioni", 200, equipmentField("Dimensioni"), {}},
    {"colUtilizzo", "Modalità di utilizzo", 250, equipmentField("Utilizzo"), {}},
    {"colDocumento", "Documento di acquisto", 250, equipmentField("Documento"), {}},
    {"colDataAcq", "Data di acquisto", 120, equipmentField("DataAcq"), {}},
    {"colGaranzia", "Garanzia", 200, equipmentField("Garanzia"), {}},
    {"colPersona", "Persona di contatto", 200, equipmentField("Persona"), {}},
    {"colTelAss", "Tel. assistenza tecnica", 200, equipmentField("TelAss"), {}},
    {"colDataSca", "Data prossima revisione", 150, equipmentField("DataSca"), {}},
    {"colDitta", "Ditta fornitrice", 200, equipmentField("Ditta"), {}},
    {"colTitolare", "Titolare o responsabile", 200, equipmentField("Titolare"), {}},
    {"colRecapito", "Recapito preferenziale", 200, equipmentField("Recapito"), {}},
    {"colPagamento", "Modalità di pagamento", 250, equipmentField("Pagamento"), {}},
    {"colEffettuata", "Revisione effettuata", 120, equipmentField("Effettuata"), {}},
    {"colNote", "Note", 350, equipmentField("Note"), {}},
};

// Every grid column but the row number, in grid order.
constexpr FileColumn kFile[] = {
    {"Codice attrezzatura", 250, 1},
    {"Tipologia", 250, 2},
    {"Valore in euro", 200, 3},
    {"Marca e modello", 250, 4},
    {"Descrizione", 300, 5},
    {"Matricola", 250, 6},
    {"Alimentazione", 250, 7},
    {"Dimensioni", 250, 8},
    {"Modalità di utilizzo", 300, 9},
    {"Documento di acquisto", 300, 10},
    {"Data di acquisto", 150, 11},
    {"Garanzia", 250, 12},
    {"Persona di contatto", 250, 13},
    {"Tel. assistenza tecnica", 250, 14},
    {"Data prossima revisione", 200, 15},
    {"Ditta fornitrice", 250, 16},
    {"Titolare o responsabile", 250, 17},
    {"Recapito preferenziale", 250, 18},
    {"Modalità di pagamento", 250, 19},
    {"Revisione effettuata", 150, 20},
    {"Note", 300, 21},
};

} // namespace

namespace EquipmentSheet {

const SheetDesign &design()
{
    // Built on the first call; later calls return the same object, so the tables it points to are
    // constants that live for the whole program.
    static const SheetDesign d{&Layouts::equipment(), "Attrezzature.xls", "Inventario Attrezzature", kGrid, kFile};
    return d;
}

} // namespace EquipmentSheet

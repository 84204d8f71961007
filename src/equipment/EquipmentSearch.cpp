/*
 * Describes the equipment search: ten filters, each naming an input widget, its caption and the
 * record field it matches, plus the line each result is shown as. design() holds them with the
 * equipment layout and the printed title in a static built on first use. itemLine() exposes the
 * same line columns for other lists.
 */
#include "equipment/EquipmentSearch.h"

namespace {

constexpr SearchFilter kFilters[] = {
    {"txtCodice", "Codice attrezzatura:", equipmentField("Codice")},
    {"txtTipologia", "Tipologia:", equipmentField("Tipologia")},
    {"txtMarca", "Marca e modello:", equipmentField("Marca")},
    {"txtDescrizione", "Descrizione per Cantilog:", equipmentField("Descrizione")},
    {"txtMatricola", "Matricola n.", equipmentField("Matricola")},
    {"txtPersona", "Persona di contatto:", equipmentField("Persona")},
    {"txtDitta", "Ditta fornitrice:", equipmentField("Ditta")},
    {"txtTitolare", "Titolare o responsabile:", equipmentField("Titolare")},
    {"txtDocumento", "Documento di acquisto:", equipmentField("Documento")},
    {"txtNote", "Note:", equipmentField("Note")},
};

// Sorted by text, so items stand in the order of their codes.
constexpr LineColumn kLine[] = {
    {"Cod. ", equipmentField("Codice"), {}, 25},     {"  ", equipmentField("Marca"), {}, 30},
    {"  Scad. ", equipmentField("DataSca"), {}, 10}, {"  Tel. ass. ", equipmentField("TelAss"), {}, 15},
    {" Note: ", equipmentField("Note"), {}, 0},
};

} // namespace

namespace EquipmentSearch {

const SearchDesign &design()
{
    static const SearchDesign d{&Layouts::equipment(), kFilters, kLine, "Riepilogo attrezzature in inventario"};
    return d;
}

// The revision summaries build their LineFormat from this span, so their lines match the search
// results column for column.
std::span<const LineColumn> itemLine() { return kLine; }

} // namespace EquipmentSearch

/*
 * Holds the field tables of the journal, equipment and worker layouts as compile-time arrays, and
 * turns a field name into its index during compilation. indexIn runs only inside consteval
 * functions, so reaching its throw stops the build instead of returning a bad index. RecordField
 * then carries the index, with -1 standing for no field.
 */
#pragma once

// The fields of the three record layouts, in record order, and their names checked while the
// program is built: workerField("TelAss") does not build, as the worker record has no such
// field.

#include "archive/RecordLayout.h"

#include <array>
#include <string_view>

namespace LayoutTables {

// Each entry is a name and a capacity in characters, and the field takes capacity + 1 bytes. The
// order here is therefore also the byte order of the stored record, and RecordLayout derives every
// offset from it.
inline constexpr std::array kJournal = std::to_array<FieldSpec>({
    {"Numero", 50},         {"Data", 10},      {"Committente", 250}, {"Impresa", 250},      {"Oggetto", 250},
    {"Meteo", 250},         {"Natura", 250},   {"Totale", 250},      {"Annotazioni", 3000}, {"Operai", 3000},
    {"Osservazioni", 3000}, {"Direttore", 50}, {"Responsabile", 50}, {"File01", 250},       {"File02", 250},
    {"File03", 250},        {"Desc01", 250},   {"Desc02", 250},      {"Desc03", 250},
});

// Equipment records are LengthPrefixed (see Layouts::equipment), so byte 0 of each field holds its
// length.
inline constexpr std::array kEquipment = std::to_array<FieldSpec>({
    {"Codice", 30},    {"Tipologia", 50},     {"Euro", 15},       {"Marca", 50},     {"Descrizione", 250},
    {"Matricola", 50}, {"Alimentazione", 50}, {"Dimensioni", 50}, {"Utilizzo", 250}, {"Documento", 250},
    {"DataAcq", 10},   {"Garanzia", 50},      {"Persona", 50},    {"TelAss", 30},    {"DataSca", 10},
    {"Preavviso", 3},  {"Ditta", 50},         {"Titolare", 120},  {"Recapito", 50},  {"Pagamento", 250},
    {"Note", 250},     {"Effettuata", 2},     {"File01", 250},    {"File02", 250},   {"File03", 250},
    {"Desc01", 250},   {"Desc02", 250},       {"Desc03", 250},
});

// Some names appear in more than one table (Recapito, Note, File01), so a name only has a meaning
// through its own table's lookup function.
inline constexpr std::array kWorkers = std::to_array<FieldSpec>({
    {"Cognome", 50},     {"Nome", 50},        {"CodFisc", 16},   {"Sesso", 1},          {"DataNasc", 10},
    {"ComuneNasc", 50},  {"ProvNasc", 2},     {"Iva", 11},       {"Indirizzo", 50},     {"Cap", 5},
    {"ComuneRes", 50},   {"ProvRes", 2},      {"Stato", 50},     {"Familiari", 250},    {"Recapito", 50},
    {"TelCasa", 50},     {"TelCel", 50},      {"TelUff", 50},    {"Fax", 50},           {"Email", 50},
    {"Qualifiche", 250}, {"Professione", 50}, {"Iban", 27},      {"Intestatario", 50},  {"Banca", 50},
    {"Carta", 50},       {"ScadeCarta", 10},  {"Prodotti", 250}, {"Pagamento", 120},    {"Note", 250},
    {"TipoDoc", 50},     {"NumDoc", 50},      {"EnteRil", 50},   {"DataRil", 10},       {"DataSca", 10},
    {"Codice", 30},      {"Categoria", 50},   {"Zona", 50},      {"Acquisto", 50},      {"Decorrenza", 10},
    {"Scadenza", 10},    {"Preavviso", 3},    {"Totale", 15},    {"Frazionamento", 50}, {"Rata", 50},
    {"File01", 250},     {"File02", 250},     {"File03", 250},   {"Desc01", 250},       {"Desc02", 250},
    {"Desc03", 250},
});

// A linear search, run only at compile time because of consteval, so it costs nothing at run time.
template <std::size_t N>
consteval int indexIn(const std::array<FieldSpec, N> &fields, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == fields[i].name)
            return int(i);
    // A throw cannot be evaluated in a constant expression, so a name that is not in the table
    // makes the call fail to compile.
    throw "the record layout has no field of this name";
}

} // namespace LayoutTables

// One field of a record layout, by its index; the default one stands for no field.
struct RecordField {
    // -1 is the no-field value, and LineFormat treats a joined index of -1 as a column with one
    // field.
    int index = -1;
    constexpr explicit operator bool() const { return index >= 0; }
};

consteval RecordField journalField(std::string_view name)
{
    // Called with a literal; for example, journalField("File01") gives index 13.
    return {LayoutTables::indexIn(LayoutTables::kJournal, name)};
}
consteval RecordField equipmentField(std::string_view name)
{
    return {LayoutTables::indexIn(LayoutTables::kEquipment, name)};
}
consteval RecordField workerField(std::string_view name)
{
    return {LayoutTables::indexIn(LayoutTables::kWorkers, name)};
}

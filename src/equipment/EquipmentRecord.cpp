/*
 * Declares the equipment record's rules as constant tables. These are the fixed values a blank
 * record starts with, the empty-field checks Save runs (each with its warning text) and the stored
 * form of the value field. rules() bundles them with the equipment layout in a function-local
 * static built on the first call.
 */
#include "equipment/EquipmentRecord.h"

#include "foundation/Amounts.h"

namespace EquipmentRecord {

namespace {

constexpr BlankField kBlank[] = {
    {equipmentField("Euro"), BlankField::Fixed, "0,00"},
    {equipmentField("Preavviso"), BlankField::Fixed, "0"},
};

// All six checks use this kind, so each empty required field raises a warning with its own text.
constexpr SaveProblem::Kind kWarning = SaveProblem::Warning;

constexpr SaveCheck kChecks[] = {
    {SaveCheck::Empty, equipmentField("Codice"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare il codice attrezzatura."},
    {SaveCheck::Empty, equipmentField("Marca"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare la marca e il modello dell'attrezzatura."},
    {SaveCheck::Empty, equipmentField("Descrizione"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare la descrizione dell'attrezzatura da "
     "importare nel Cantilog."},
    {SaveCheck::Empty, equipmentField("Euro"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare il valore in euro dell'attrezzatura."},
    {SaveCheck::Empty, equipmentField("DataSca"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della prossima "
     "revisione."},
    {SaveCheck::Empty, equipmentField("Preavviso"), kWarning,
     "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso sulla data della "
     "revisione."},
};

// The value in euro is stored in the form Amounts::normalise gives; no other field has a stored
// form here.
constexpr StoredForm kForms[] = {{equipmentField("Euro"), &Amounts::normalise}};

} // namespace

const RecordRules &rules()
{
    static const RecordRules r{&Layouts::equipment, kBlank, kChecks, kForms};
    return r;
}

} // namespace EquipmentRecord

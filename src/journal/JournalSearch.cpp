/*
 * Describes the search screen for journal pages. kFilters binds each search box name and label to
 * a journal field. kLine lays out each result line as the date, then the director, the worker
 * count and the object, with their prefixes and widths. `design` bundles these with the journal
 * layout and the window title into one SearchDesign. That SearchDesign is built on the first call
 * and shared afterwards.
 */
#include "journal/JournalSearch.h"

namespace {

constexpr SearchFilter kFilters[] = {
    {"txtData", "Data (gg/mm/aaaa):", journalField("Data")},
    {"txtOggetto", "Oggetto dei Lavori:", journalField("Oggetto")},
    {"txtMeteo", "Meteo:", journalField("Meteo")},
    {"txtNatura", "Natura dei terreni:", journalField("Natura")},
    {"txtTotale", "Numero operai impiegati:", journalField("Totale")},
    {"txtAnnotazioni", "ANNOTAZIONI SPECIALI E GENERALI:", journalField("Annotazioni")},
    {"txtOperai", "OPERAI E MEZZI D'OPERA:", journalField("Operai")},
    {"txtOsservazioni", "OSSERVAZIONI E ISTRUZIONI:", journalField("Osservazioni")},
    {"txtDirettore", "Direttore dei Lavori:", journalField("Direttore")},
    {"txtResponsabile", "Responsabile del Procedimento:", journalField("Responsabile")},
};

// Sorted by text, so pages stand in the order of their date text: day of the month first.
constexpr LineColumn kLine[] = {
    {"", journalField("Data"), {}, 10},
    {"  Direttore: ", journalField("Direttore"), {}, 30},
    {"  Operai n. ", journalField("Totale"), {}, 10},
    {"  Oggetto: ", journalField("Oggetto"), {}, 0},
};

} // namespace

namespace JournalSearch {

const SearchDesign &design()
{
    static const SearchDesign d{&Layouts::journal(), kFilters, kLine, "Riepilogo pagine Cantilog"};
    return d;
}

} // namespace JournalSearch

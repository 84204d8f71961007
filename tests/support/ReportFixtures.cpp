/*
 * Builds one journal record with every printed field filled, for the report tests.
 */
#include "ReportFixtures.h"

#include "Fixtures.h"

namespace ReportFixtures {

Record fullPage()
{
    // The client has blanks on both sides, and each annotation line, the last included, ends in CR
    // LF.
    return Fixtures::journalPage({{"Numero", "12/2026"},
                                  {"Data", "10/12/2026"},
                                  {"Committente", "  Comune di Pisa  "},
                                  {"Impresa", "Edilizia Rossi S.r.l."},
                                  {"Oggetto", "Scuola elementare"},
                                  {"Meteo", "Sereno"},
                                  {"Natura", "Argilla"},
                                  {"Totale", "5"},
                                  {"Annotazioni", "Scavo lato nord.\r\nGetto del magrone.\r\n"},
                                  {"Operai", "Muratore Rossi Mario"},
                                  {"Osservazioni", "Nessuna"},
                                  {"Direttore", "Ing. Bianchi"},
                                  {"Responsabile", "Arch. Verdi"}});
}

} // namespace ReportFixtures

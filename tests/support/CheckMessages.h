/*
 * Defines the exact texts the checks show to the user, so tests can compare output character for
 * character, including the CRLF pairs that split a message into paragraphs. Fixed messages are
 * inline constants, one shared instance for every test file that includes them. Messages that
 * carry a value are built by functions that splice it into the fixed text.
 */
#pragma once

#include <QString>

// The messages of the checks as the user reads them, shared by the tests of the rules, of their
// screens and of the cli.
namespace CheckMessages {

inline const QString kVatLength =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
inline const QString kVatWrong =
    QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                   "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
// Appends the office and a closing period: office "Milano" ends the text with "Comune di Milano.".
inline QString vatValid(const QString &office)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                          "E' stato rilasciato dall'Ufficio IVA del Comune di ") +
        office + u'.';
}

inline const QString kCfLength =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
inline const QString kCfValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
inline const QString kCfWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");

inline const QString kCardEmpty =
    QStringLiteral("Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
inline const QString kCardWrong =
    QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                   "Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");
inline QString cardValid(const QString &number, const QString &kind)
{
    return QStringLiteral("Il numero di carta di credito ") + number +
        QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + kind + u'.';
}
// Has the same opening sentence as cardValid, but ends after "valido." with no paragraph break and
// no card kind.
inline QString cardValidNoKind(const QString &number)
{
    return QStringLiteral("Il numero di carta di credito ") + number + QStringLiteral(" risulta valido.");
}

inline const QString kIbanLength =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
inline const QString kIbanValid = QStringLiteral("L'IBAN digitato è VALIDO.");
inline const QString kIbanWrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");

} // namespace CheckMessages

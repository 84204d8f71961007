/*
 * Turns a refused PKCS#11 login into text for the user. The text has an Italian sentence for the
 * return value, a warning about remaining tries taken from the token's flags, and the return
 * value's name. message puts the three together, while reason and answerName map the same return
 * codes. Any other code gets a generic sentence or its number in hexadecimal.
 */
#include "signing/PinFailure.h"

#include <p11-kit/pkcs11.h>

namespace {

QString reason(unsigned long answer)
{
    switch (answer) {
    case CKR_PIN_INCORRECT:
        return QStringLiteral("Il PIN non è corretto.");
    case CKR_PIN_INVALID:
        return QStringLiteral("Il PIN contiene caratteri che la smart card non accetta.");
    case CKR_PIN_LEN_RANGE:
        return QStringLiteral("Il PIN non ha la lunghezza che la smart card richiede.");
    case CKR_PIN_EXPIRED:
        return QStringLiteral("Il PIN è scaduto: cambiarlo con il programma della smart card.");
    case CKR_PIN_LOCKED:
        return QStringLiteral("Il PIN è bloccato: la smart card non accetta altri tentativi. Sbloccarlo con il PUK "
                              "(il codice di sblocco della carta).");
    case CKR_DEVICE_REMOVED:
    case CKR_TOKEN_NOT_PRESENT:
        return QStringLiteral("La smart card è stata tolta dal lettore.");
    default:
        // Any other code, including 0 when tokenAnswer found no token answer, gets this generic
        // sentence.
        return QStringLiteral("La smart card non ha accettato l'accesso.");
    }
}

} // namespace

namespace PinFailure {

QString answerName(unsigned long answer)
{
    switch (answer) {
    case CKR_PIN_INCORRECT:
        return QStringLiteral("CKR_PIN_INCORRECT");
    case CKR_PIN_INVALID:
        return QStringLiteral("CKR_PIN_INVALID");
    case CKR_PIN_LEN_RANGE:
        return QStringLiteral("CKR_PIN_LEN_RANGE");
    case CKR_PIN_EXPIRED:
        return QStringLiteral("CKR_PIN_EXPIRED");
    case CKR_PIN_LOCKED:
        return QStringLiteral("CKR_PIN_LOCKED");
    case CKR_DEVICE_REMOVED:
        return QStringLiteral("CKR_DEVICE_REMOVED");
    case CKR_TOKEN_NOT_PRESENT:
        return QStringLiteral("CKR_TOKEN_NOT_PRESENT");
    case CKR_DEVICE_ERROR:
        return QStringLiteral("CKR_DEVICE_ERROR");
    case CKR_FUNCTION_FAILED:
        return QStringLiteral("CKR_FUNCTION_FAILED");
    case CKR_GENERAL_ERROR:
        return QStringLiteral("CKR_GENERAL_ERROR");
    default:
        // An unlisted value such as 255 prints as 0xFF.
        return QStringLiteral("0x") + QString::number(answer, 16).toUpper();
    }
}

QString message(unsigned long answer, unsigned long flags)
{
    // A locked PIN, reported by either the answer or the flags, takes over from the answer's own
    // reason and drops the tries warning, since no tries remain.
    const bool locked = answer == CKR_PIN_LOCKED || (flags & CKF_USER_PIN_LOCKED);
    QString text = locked ? reason(CKR_PIN_LOCKED) : reason(answer);
    // The final-try flag is checked before the low-count one, so only the stronger warning is
    // shown.
    if (!locked && (flags & CKF_USER_PIN_FINAL_TRY))
        text += QStringLiteral("\r\n\r\nAttenzione: resta un solo tentativo, poi il PIN si blocca.");
    else if (!locked && (flags & CKF_USER_PIN_COUNT_LOW))
        text += QStringLiteral("\r\n\r\nAttenzione: restano pochi tentativi prima che il PIN si blocchi.");
    return text + QStringLiteral("\r\n\r\nRisposta della smart card: ") + answerName(answer) + QLatin1Char('.');
}

} // namespace PinFailure

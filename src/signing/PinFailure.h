#pragma once

#include <QString>

// The Italian message of a refused login: what the token answered (its PKCS#11 return value)
// and, when the token tells, how many tries are left before the PIN locks.
namespace PinFailure {
QString message(unsigned long tokenAnswer, unsigned long tokenFlags);
// The PKCS#11 name of a return value ("CKR_PIN_INCORRECT"), or its number in hexadecimal.
QString answerName(unsigned long tokenAnswer);
} // namespace PinFailure

#pragma once

#include <QString>

// How this computer's user signs: the PKCS#11 module of the smart card, the time-stamp service
// and the kind of signed file. Kept in the user's own configuration
// ("~/.config/Cantilog/FirmaDigitale.ini"), never in the shared program folder: whoever can write
// there must not make another computer load a library of theirs.
struct SignatureSettings {
    enum class Format { Pades, Cades };

    QString module;       // path of the PKCS#11 library
    QString timeStampUrl; // empty: no time-stamp
    Format format = Format::Pades;

    static QString path();
    // OpenSC's module where it is installed (the Italian CNS and CIE cards), else its usual path.
    static QString defaultModule();
    // An empty address or an http(s) address with a host.
    static bool validTimeStampUrl(const QString &url);

    // The saved settings, the defaults where the file or a value is missing. False (with the
    // defaults) when the file exists but cannot be read.
    static bool load(SignatureSettings *settings);
    // Written whole through the durable writer; false when it did not reach the disk.
    bool save() const;
};

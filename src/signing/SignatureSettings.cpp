/*
 * Reads and writes the user's signing settings in a per-user INI file, under the section "Firma
 * digitale". load() always starts from the defaults and replaces only the values it finds usable.
 * save() writes all three keys back.
 */
#include "signing/SignatureSettings.h"

#include "foundation/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString kSection = QStringLiteral("Firma digitale");
const QString kModule = QStringLiteral("ModuloPKCS11");
const QString kTimeStamp = QStringLiteral("MarcaTemporale");
const QString kFormat = QStringLiteral("Formato");
const QString kPades = QStringLiteral("PAdES");
const QString kCades = QStringLiteral("CAdES");

} // namespace

// The file lives under the user's generic configuration folder, not under the program's own
// folder.
QString SignatureSettings::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Cantilog/FirmaDigitale.ini");
}

// Returns the first candidate that exists as a file. When none does, it returns the first
// candidate, so the module path is never empty.
QString SignatureSettings::defaultModule()
{
    const QStringList places = {QStringLiteral("/usr/lib/x86_64-linux-gnu/opensc-pkcs11.so"),
                                QStringLiteral("/usr/lib/aarch64-linux-gnu/opensc-pkcs11.so"),
                                QStringLiteral("/usr/lib/x86_64-linux-gnu/pkcs11/opensc-pkcs11.so"),
                                QStringLiteral("/usr/lib64/opensc-pkcs11.so"),
                                QStringLiteral("/usr/lib/opensc-pkcs11.so")};
    for (const QString &place : places) {
        if (QFileInfo(place).isFile())
            return place;
    }
    return places.first();
}

bool SignatureSettings::validTimeStampUrl(const QString &url)
{
    if (url.isEmpty())
        return true;
    // StrictMode rejects malformed addresses. The scheme must also be http or https and a host
    // must be present, so a bare word is refused.
    const QUrl u(url, QUrl::StrictMode);
    return u.isValid() && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")) &&
        !u.host().isEmpty();
}

bool SignatureSettings::load(SignatureSettings *settings)
{
    *settings = SignatureSettings();
    // The defaults are set before anything is read, so a failed or partial read still leaves
    // usable values.
    settings->module = defaultModule();
    IniFile ini(path());
    if (!ini.load())
        return false;
    const QString module = ini.value(kSection, kModule).trimmed();
    // A blank or missing module keeps the default found above.
    if (!module.isEmpty())
        settings->module = module;
    const QString url = ini.value(kSection, kTimeStamp).trimmed();
    // A stored address that fails the check is dropped, which leaves the signature without a
    // time-stamp.
    if (validTimeStampUrl(url))
        settings->timeStampUrl = url;
    // Only "CAdES", in any letter case, selects CAdES. Any other value, or none, keeps PAdES.
    if (ini.value(kSection, kFormat).trimmed().compare(kCades, Qt::CaseInsensitive) == 0)
        settings->format = Format::Cades;
    return true;
}

bool SignatureSettings::save() const
{
    // The folder is created first. The file is then read, so a failed read stops the save instead
    // of writing over the file.
    if (!QDir().mkpath(QFileInfo(path()).absolutePath()))
        return false;
    IniFile ini(path());
    if (!ini.load())
        return false;
    ini.setValue(kSection, kModule, module.trimmed());
    ini.setValue(kSection, kTimeStamp, timeStampUrl.trimmed());
    // The format is always written as one of the two names that load() recognises.
    ini.setValue(kSection, kFormat, format == Format::Cades ? kCades : kPades);
    return ini.save();
}

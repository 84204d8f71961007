#pragma once

#include <QString>
#include <QStringList>

#include <openssl/x509.h>

// The authorities a signature may chain to: the system's certificates, the folder of the user's
// own data ("~/.local/share/Cantilog/autorita") and the administrator's ("/etc/cantilog/autorita"),
// where the qualified authorities of the EU trusted list are put, and any folder named on the
// command line. Never a folder of the shared program folder: whoever can write there could make a
// forged signature trusted.
namespace TrustStore {

QString userFolder();
QString systemFolder();

// A store of the system's certificates and those of the two folders and of `extraFolders`
// (PEM or DER files, any name); every one of them is a trust anchor, intermediate or root.
// The caller frees it with X509_STORE_free.
X509_STORE *make(const QStringList &extraFolders = {});

} // namespace TrustStore

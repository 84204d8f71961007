/*
 * Builds the OpenSSL certificate store that decides whether a signature chains to an authority.
 * make() starts from OpenSSL's default system locations. It then adds every readable file of the
 * user folder, the system folder and any extra folders. Each file is read as PEM, possibly holding
 * several certificates, or otherwise as one DER certificate.
 */
#include "signing/TrustStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <openssl/err.h>
#include <openssl/pem.h>

namespace TrustStore {

namespace {

void addFile(X509_STORE *store, const QString &path)
{
    QFile file(path);
    // Files over 1 MiB are skipped unread. A file that is neither PEM nor DER adds nothing.
    if (file.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    BIO *bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
    bool any = false;
    // A PEM bundle adds all its certificates. The store takes its own reference, so each
    // certificate is freed here.
    while (X509 *cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert);
        X509_free(cert);
        any = true;
    }
    BIO_free(bio);
    if (!any) {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.constData());
        if (X509 *cert = d2i_X509(nullptr, &p, long(bytes.size()))) {
            X509_STORE_add_cert(store, cert);
            X509_free(cert);
        }
    }
    // The PEM loop ends on a parse error at the end of the data, and a failed DER read leaves
    // another. Clearing them keeps them out of later calls.
    ERR_clear_error();
}

void addFolder(X509_STORE *store, const QString &folder)
{
    const QDir dir(folder);
    // A missing or unreadable folder lists no files. Names are read in sorted order.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Readable, QDir::Name))
        addFile(store, dir.filePath(name));
}

} // namespace

QString userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Cantilog/autorita");
}

QString systemFolder() { return QStringLiteral("/etc/cantilog/autorita"); }

X509_STORE *make(const QStringList &extraFolders)
{
    X509_STORE *store = X509_STORE_new();
    if (!store)
        return nullptr;
    X509_STORE_set_default_paths(store);
    for (const QString &folder : QStringList{userFolder(), systemFolder()} + extraFolders)
        addFolder(store, folder);
    // The trusted list names the issuing authorities themselves, often not roots.
    X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN);
    ERR_clear_error();
    return store;
}

} // namespace TrustStore

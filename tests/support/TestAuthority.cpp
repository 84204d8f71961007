/*
 * Builds a test certification authority in a folder by running the openssl program. The
 * constructor writes the extension and time-stamp configurations, makes a self-signed authority,
 * copies its certificate into the trust folder, then issues the signer and the time-stamp
 * authority. Each step runs only if the previous one succeeded, and the first failing openssl run
 * leaves its error in m_error for ok() and error(). keyOf loads a key and certificate pair from
 * PEM files into a FileKey.
 */
#include "TestAuthority.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <openssl/pem.h>

namespace {

// Owns both OpenSSL objects and frees them when destroyed; callers get borrowed pointers.
class FileKey : public TokenKey {
public:
    FileKey(X509 *certificate, EVP_PKEY *key) : m_certificate(certificate), m_key(key) {}
    ~FileKey() override
    {
        X509_free(m_certificate);
        EVP_PKEY_free(m_key);
    }
    X509 *certificate() const override { return m_certificate; }
    EVP_PKEY *privateKey() const override { return m_key; }

private:
    X509 *m_certificate;
    EVP_PKEY *m_key;
};

bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

TestAuthority::TestAuthority(const QString &folder) : m_folder(folder)
{
    QDir().mkpath(m_folder + QStringLiteral("/trust"));
    const QString f = m_folder + QLatin1Char('/');
    // The "signer" and "tsa" sections are chosen with -extensions when a certificate is signed.
    writeText(f + QStringLiteral("ext.cnf"),
              QStringLiteral("[signer]\nkeyUsage=critical,nonRepudiation,digitalSignature\n"
                             "[tsa]\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=critical,timeStamping\n"));
    writeText(f + QStringLiteral("tsaserial"), QStringLiteral("01\n"));
    // %1 is the folder with a trailing slash, so "%1tsa.pem" becomes a full path beside the other
    // files.
    writeText(f + QStringLiteral("tsa.cnf"),
              QStringLiteral("[tsa]\ndefault_tsa = tsa1\n[tsa1]\nserial = %1tsaserial\ncrypto_device = builtin\n"
                             "signer_cert = %1tsa.pem\ncerts = %1ca.pem\nsigner_key = %1tsa.key\n"
                             "signer_digest = sha256\ndefault_policy = 1.2.3.4.1\ndigests = sha256, sha384, sha512\n"
                             "accuracy = secs:1\nordering = yes\ntsa_name = yes\ness_cert_id_chain = no\n"
                             "ess_cert_id_alg = sha256\n")
                  .arg(f));
    // -nodes leaves the key unencrypted, so later signing steps need no passphrase; the authority
    // is valid for 3650 days.
    if (!run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f + "ca.key", "-out", f + "ca.pem", "-days",
              "3650", "-subj", "/C=IT/O=Autorita di prova/CN=CA di prova Cantilog", "-addext",
              "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"}))
        return;
    // Only the authority's certificate goes into the trust folder, so the signer and the
    // time-stamp authority are trusted only through their chain.
    QFile::copy(f + "ca.pem", f + "trust/ca.pem");
    if (issue(QStringLiteral("signer"), QStringLiteral("/C=IT/CN=Mario Rossi/serialNumber=TINIT-RSSMRA80A01H501U"), 365)
            .isEmpty())
        return;
    // The && makes the signing step run only after the key and request exist; the time-stamp
    // certificate has a fixed serial of 1000, apart from the counter that issue uses.
    run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", f + "tsa.key", "-out", f + "tsa.csr", "-subj",
         "/C=IT/CN=Marca temporale di prova"}) &&
        run({"x509", "-req", "-in", f + "tsa.csr", "-CA", f + "ca.pem", "-CAkey", f + "ca.key", "-set_serial", "1000",
             "-days", "365", "-extfile", f + "ext.cnf", "-extensions", "tsa", "-out", f + "tsa.pem"});
}

bool TestAuthority::run(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    // A run fails on a 60-second timeout, a crash or a non-zero exit code; the message names the
    // openssl subcommand (the first argument) and carries its standard error.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1: %2").arg(args.first(), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

QString TestAuthority::issue(const QString &name, const QString &subject, int days)
{
    // The counter is static, so it is shared by every TestAuthority in the process; with
    // pre-increment, the first signer gets serial 2 and later issues get 3, 4 and so on.
    static int serial = 1;
    const QString f = m_folder + QLatin1Char('/');
    QStringList sign{"x509",        "-req",       "-in",         f + name + ".csr",         "-CA",      f + "ca.pem",
                     "-CAkey",      f + "ca.key", "-set_serial", QString::number(++serial), "-extfile", f + "ext.cnf",
                     "-extensions", "signer",     "-out",        f + name + ".pem"};
    sign << "-days" << QString::number(days);
    // Two steps: req makes the key and a signing request, then x509 -req has the authority sign
    // it. The "signer" extensions apply whatever `name` is given.
    if (!run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", f + name + ".key", "-out", f + name + ".csr", "-subj",
              subject}) ||
        !run(sign))
        return QString();
    return f + name + ".pem";
}

QString TestAuthority::trustFolder() const { return m_folder + QStringLiteral("/trust"); }
QString TestAuthority::caCertificate() const { return m_folder + QStringLiteral("/ca.pem"); }
QString TestAuthority::signerKey() const { return m_folder + QStringLiteral("/signer.key"); }
QString TestAuthority::signerCertificate() const { return m_folder + QStringLiteral("/signer.pem"); }
QString TestAuthority::tsaConfig() const { return m_folder + QStringLiteral("/tsa.cnf"); }

std::unique_ptr<TokenKey> TestAuthority::signer() const { return keyOf(QStringLiteral("signer")); }

std::unique_ptr<TokenKey> TestAuthority::keyOf(const QString &name) const
{
    const QString f = m_folder + QLatin1Char('/') + name;
    BIO *keyBio = BIO_new_file(QFile::encodeName(f + ".key").constData(), "r");
    BIO *certBio = BIO_new_file(QFile::encodeName(f + ".pem").constData(), "r");
    EVP_PKEY *key = keyBio ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
    X509 *cert = certBio ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(keyBio);
    BIO_free(certBio);
    // If either file is missing or unreadable, whichever object was read is freed and null is
    // returned.
    if (!key || !cert) {
        EVP_PKEY_free(key);
        X509_free(cert);
        return nullptr;
    }
    // The key and certificate now belong to the FileKey.
    return std::make_unique<FileKey>(cert, key);
}

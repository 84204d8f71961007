/*
 * Builds a throwaway PKCS#11 token for the signing tests. The constructor writes a SoftHSM2
 * configuration and a PIN file into a temporary folder, points SOFTHSM2_CONF at that
 * configuration, initialises a token, makes a self-signed test authority with OpenSSL and adds the
 * default signer. Each signer gets an RSA key and a certificate from that authority, written as
 * PEM files; the key is then imported into the token and the certificate written beside it. Steps
 * are chained, so one failure stops those after it, and fail keeps the first problem. The
 * destructor frees the authority and restores the environment.
 */
#include "SoftHsmToken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

// SoftHSM2 reads this variable to find its configuration; the constructor sets it and the
// destructor restores it.
const char *kConfVariable = "SOFTHSM2_CONF";

bool writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

QString signerSubject(const SoftHsmToken::Signer &s)
{
    // The first word is the given name and the second the surname; a one-word name repeats that
    // word as the surname. Words past the second appear only in CN, so "A B C" gives GN=A, SN=B,
    // CN=A B C.
    const QStringList names = s.commonName.split(QLatin1Char(' '));
    return QStringLiteral("/C=IT/GN=%1/SN=%2/serialNumber=TINIT-%3/CN=%4")
        .arg(names.value(0), names.value(1, names.value(0)), s.fiscalCode, s.commonName);
}

// "/C=IT/CN=Name" as an X509_NAME (values in UTF-8).
bool addNames(X509_NAME *name, const QString &subject)
{
    // Each "field=value" part becomes one entry, in order; the empty piece before the leading
    // slash is skipped.
    for (const QString &part : subject.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        const QByteArray field = part.left(eq).toLatin1();
        const QByteArray value = part.mid(eq + 1).toUtf8();
        // eq < 1 rejects a part with no '=' (-1) or an empty field name (0); entries added before
        // it stay in the name.
        if (eq < 1 ||
            !X509_NAME_add_entry_by_txt(name, field.constData(), MBSTRING_UTF8,
                                        reinterpret_cast<const unsigned char *>(value.constData()), int(value.size()),
                                        -1, 0))
            return false;
    }
    return true;
}

bool setTime(ASN1_TIME *t, const QDateTime &when)
{
    return ASN1_TIME_set(t, time_t(when.toSecsSinceEpoch())) != nullptr;
}

bool writePem(const QString &path, EVP_PKEY *key, X509 *cert)
{
    const QByteArray name = QFile::encodeName(path);
    FILE *f = fopen(name.constData(), "wb");
    if (!f)
        return false;
    // A key is written without a cipher or passphrase; with no key, the certificate is written.
    const bool ok = key ? PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) : PEM_write_X509(f, cert);
    // fclose runs even when the write failed, and both must succeed.
    return fclose(f) == 0 && ok;
}

// The PEM certificate `pem` as DER, as pkcs11-tool writes it to the token.
bool writeDer(const QString &pem, const QString &der)
{
    QFile in(pem);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = in.readAll();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(text.constData(), int(text.size())), BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                     X509_free);
    unsigned char *bytes = nullptr;
    // With a null buffer pointer, i2d_X509 allocates the buffer; it is freed below whether or not
    // writing worked. length is -1 when the PEM could not be parsed.
    const int length = cert ? i2d_X509(cert.get(), &bytes) : -1;
    const bool ok = length > 0 && writeText(der, QByteArray(reinterpret_cast<const char *>(bytes), length));
    OPENSSL_free(bytes);
    return ok;
}

} // namespace

QString SoftHsmToken::modulePath() { return QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"); }

// The signer the constructor adds; validFrom and validUntil are not set here and keep Signer's own
// values.
SoftHsmToken::Signer SoftHsmToken::defaultSigner()
{
    Signer s;
    s.commonName = QStringLiteral("Mario Rossi");
    s.fiscalCode = QStringLiteral("RSSMRA80A01H501U");
    s.keyLabel = QStringLiteral("Firma");
    s.id = QByteArray("\x01", 1);
    return s;
}

SoftHsmToken::SoftHsmToken()
{
    // The previous value is saved before any early return, so the destructor can always put it
    // back.
    m_hadConf = qEnvironmentVariableIsSet(kConfVariable);
    m_previousConf = qgetenv(kConfVariable);
    if (!m_dir.isValid()) {
        fail(QStringLiteral("no temporary folder for the token"));
        return;
    }
    // A missing prerequisite leaves a reason in m_problem, and nothing after it runs.
    if (!QFileInfo::exists(modulePath()) || QStandardPaths::findExecutable(QStringLiteral("softhsm2-util")).isEmpty()) {
        fail(QStringLiteral("SoftHSM2 is not installed (package softhsm2)"));
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pkcs11-tool")).isEmpty()) {
        fail(QStringLiteral("pkcs11-tool is not installed (package opensc)"));
        return;
    }
    const QString tokens = file(QStringLiteral("tokens"));
    const QString conf = file(QStringLiteral("softhsm2.conf"));
    // The token folder sits inside the temporary folder and objects are kept as files there; the
    // PIN goes to its own file.
    if (!QDir().mkpath(tokens) ||
        !writeText(conf,
                   "directories.tokendir = " + QFile::encodeName(tokens) +
                       "\nobjectstore.backend = file\nlog.level = ERROR\nslots.removable = false\n") ||
        !writeText(pinFile(), pin().toUtf8())) {
        fail(QStringLiteral("cannot write the token's configuration"));
        return;
    }
    // Set before any tool runs, since the child processes inherit this environment.
    qputenv(kConfVariable, QFile::encodeName(conf));
    // The authority is made only after the token is initialised, and the signer is added only when
    // both succeed.
    if (run(QStringLiteral("softhsm2-util"),
            {QStringLiteral("--init-token"), QStringLiteral("--free"), QStringLiteral("--label"), tokenLabel(),
             QStringLiteral("--pin"), pin(), QStringLiteral("--so-pin"), soPin()}) &&
        makeAuthority())
        addSigner(defaultSigner());
}

SoftHsmToken::~SoftHsmToken()
{
    // Both free functions accept null, so this also covers a token whose authority was never made.
    X509_free(m_ca);
    EVP_PKEY_free(m_caKey);
    if (m_hadConf)
        qputenv(kConfVariable, m_previousConf);
    else
        qunsetenv(kConfVariable);
}

QString SoftHsmToken::caCertificatePath() const { return file(QStringLiteral("ca.pem")); }
QString SoftHsmToken::caKeyPath() const { return file(QStringLiteral("ca.key")); }
QString SoftHsmToken::pinFile() const { return file(QStringLiteral("pin.txt")); }

bool SoftHsmToken::fail(const QString &problem)
{
    // Only the first problem is kept. Returning false lets callers write `return fail(...)`.
    if (m_problem.isEmpty())
        m_problem = problem;
    return false;
}

bool SoftHsmToken::run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start(program, arguments);
    // Closes the tool's input, so a tool that reads it sees end of input instead of waiting until
    // the timeout.
    p.closeWriteChannel();
    // A program that cannot start, runs past 60 seconds, crashes or exits non-zero fails, and its
    // trimmed error output becomes the problem.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError()).trimmed());
    return true;
}

// A certificate for `key` issued by `issuer` with `issuerKey` (itself when `issuer` is null).
X509 *SoftHsmToken::certify(EVP_PKEY *key, const QString &subject, const QStringList &extensions,
                            const QDateTime &validFrom, const QDateTime &validUntil, X509 *issuer, EVP_PKEY *issuerKey)
{
    X509 *cert = X509_new();
    // The value 2 means X.509 version 3, which extensions need. The serial counter gives each
    // certificate a different number. With no issuer, the certificate names itself as issuer.
    bool ok = cert && X509_set_version(cert, 2) && ASN1_INTEGER_set(X509_get_serialNumber(cert), m_serial++) &&
        setTime(X509_getm_notBefore(cert), validFrom) && setTime(X509_getm_notAfter(cert), validUntil) &&
        addNames(X509_get_subject_name(cert), subject) &&
        X509_set_issuer_name(cert, X509_get_subject_name(issuer ? issuer : cert)) && X509_set_pubkey(cert, key);
    X509V3_CTX ctx;
    // The context carries the issuer and the subject, which subjectKeyIdentifier=hash and
    // authorityKeyIdentifier=keyid are worked out from.
    X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    // Each line is "name=value". Once ok is false, no further extension is parsed and ok stays
    // false.
    for (const QString &line : extensions) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QByteArray name = line.left(eq).trimmed().toLatin1();
        const QByteArray value = line.mid(eq + 1).trimmed().toLatin1();
        X509_EXTENSION *e = ok ? X509V3_EXT_nconf(nullptr, &ctx, name.constData(), value.constData()) : nullptr;
        ok = e && X509_add_ext(cert, e, -1);
        X509_EXTENSION_free(e);
    }
    // Signed with SHA-256 by issuerKey; on any failure the certificate is freed and null is
    // returned.
    if (ok && X509_sign(cert, issuerKey, EVP_sha256()) > 0)
        return cert;
    X509_free(cert);
    return nullptr;
}

bool SoftHsmToken::makeAuthority()
{
    // The authority is valid from ten years before now to twenty years after, and its certificate
    // is signed with its own key.
    m_caKey = EVP_RSA_gen(2048);
    if (m_caKey)
        m_ca = certify(m_caKey, QStringLiteral("/C=IT/O=Autorità di Prova/CN=Cantilog CA di Prova"),
                       {QStringLiteral("basicConstraints=critical,CA:TRUE"),
                        QStringLiteral("keyUsage=critical,keyCertSign,cRLSign"),
                        QStringLiteral("subjectKeyIdentifier=hash")},
                       QDateTime::currentDateTimeUtc().addYears(-10), QDateTime::currentDateTimeUtc().addYears(20),
                       nullptr, m_caKey);
    // Written to files for tools and tests; the certificate and key stay in members to issue
    // signer certificates.
    if (!m_ca || !writePem(caCertificatePath(), nullptr, m_ca) || !writePem(caKeyPath(), m_caKey, nullptr))
        return fail(QStringLiteral("cannot make the test certification authority"));
    return true;
}

bool SoftHsmToken::issue(const QString &subject, const QStringList &extensions, const QDateTime &validFrom,
                         const QDateTime &validUntil, const QString &keyPath, const QString &certificatePath)
{
    // Needs makeAuthority to have succeeded.
    if (!m_ca)
        return fail(QStringLiteral("no test certification authority"));
    // A fresh key for each certificate. The smart pointers free the key and certificate on every
    // return, so only the PEM files remain.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(
        key ? certify(key.get(), subject, extensions, validFrom, validUntil, m_ca, m_caKey) : nullptr, X509_free);
    if (!cert || !writePem(keyPath, key.get(), nullptr) || !writePem(certificatePath, nullptr, cert.get()))
        return fail(QStringLiteral("cannot issue the certificate of ") + subject);
    return true;
}

bool SoftHsmToken::addSigner(const Signer &s)
{
    const QString der = file(s.keyLabel + QStringLiteral(".der"));
    // The id as hex for the tools: the default signer's single byte 0x01 becomes "01".
    const QString id = QString::fromLatin1(s.id.toHex());
    // An end-entity certificate for signing; authorityKeyIdentifier ties it to the authority that
    // issues it.
    if (!issue(signerSubject(s),
               {QStringLiteral("basicConstraints=CA:FALSE"),
                QStringLiteral("keyUsage=critical,nonRepudiation,digitalSignature"),
                QStringLiteral("subjectKeyIdentifier=hash"), QStringLiteral("authorityKeyIdentifier=keyid")},
               s.validFrom, s.validUntil, keyPath(s), certificatePath(s)))
        return false;
    // pkcs11-tool writes the certificate from this DER copy.
    if (!writeDer(certificatePath(s), der))
        return fail(QStringLiteral("cannot write the certificate of ") + s.commonName);
    // The key is imported first, and the certificate is written only if that import worked. Both
    // use the same id and label, so the token holds the key and its certificate as a pair.
    return run(QStringLiteral("softhsm2-util"),
               {QStringLiteral("--import"), keyPath(s), QStringLiteral("--token"), tokenLabel(),
                QStringLiteral("--label"), s.keyLabel, QStringLiteral("--id"), id, QStringLiteral("--pin"), pin()}) &&
        run(QStringLiteral("pkcs11-tool"),
            {QStringLiteral("--module"), modulePath(), QStringLiteral("--token-label"), tokenLabel(),
             QStringLiteral("--login"), QStringLiteral("--pin"), pin(), QStringLiteral("--write-object"), der,
             QStringLiteral("--type"), QStringLiteral("cert"), QStringLiteral("--id"), id, QStringLiteral("--label"),
             s.keyLabel});
}

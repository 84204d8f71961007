#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <openssl/types.h>

// A software PKCS#11 token (SoftHSM2) in a folder of the test, holding signing keys whose
// certificates a test certification authority issued. SOFTHSM2_CONF points at it while it lives.
// When the machine lacks SoftHSM2 or OpenSC's pkcs11-tool, ok() is false and problem() says what
// is missing: the test QSKIPs with it.
class SoftHsmToken {
public:
    struct Signer {
        QString commonName; // "Mario Rossi"
        QString fiscalCode; // without "TINIT-"
        QString keyLabel;   // the key's and the certificate's label on the token
        QByteArray id;      // the PKCS#11 object id (raw bytes)
        QDateTime validFrom = QDateTime::currentDateTimeUtc().addDays(-1);
        QDateTime validUntil = QDateTime::currentDateTimeUtc().addYears(5);
    };

    SoftHsmToken();
    ~SoftHsmToken();
    SoftHsmToken(const SoftHsmToken &) = delete;
    SoftHsmToken &operator=(const SoftHsmToken &) = delete;

    bool ok() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }

    static QString modulePath(); // /usr/lib/softhsm/libsofthsm2.so
    static QString tokenLabel() { return QStringLiteral("Cantilog Prova"); }
    static QString pin() { return QStringLiteral("123456"); }
    static QString soPin() { return QStringLiteral("87654321"); }
    static Signer defaultSigner(); // Mario Rossi, RSSMRA80A01H501U, label "Firma", id 01

    QString folder() const { return m_dir.path(); }
    QString caCertificatePath() const; // PEM of the test authority
    QString caKeyPath() const;         // PEM of its key
    QString pinFile() const;           // a file holding the PIN (no line end)
    QString certificatePath(const Signer &s) const { return file(s.keyLabel + QStringLiteral(".pem")); }
    QString keyPath(const Signer &s) const { return file(s.keyLabel + QStringLiteral(".key")); }

    // Issues a certificate for another key and stores both on the token; false (and problem())
    // when a tool failed.
    bool addSigner(const Signer &signer);

    // A fresh key and a certificate the test authority issues for it, as PEM files (not on the
    // token): `subject` as "/C=IT/CN=...", `extensions` as OpenSSL configuration lines
    // ("extendedKeyUsage=critical,timeStamping").
    bool issue(const QString &subject, const QStringList &extensions, const QDateTime &validFrom,
               const QDateTime &validUntil, const QString &keyPath, const QString &certificatePath);

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }
    bool run(const QString &program, const QStringList &arguments);
    bool fail(const QString &problem);
    bool makeAuthority();
    X509 *certify(EVP_PKEY *key, const QString &subject, const QStringList &extensions, const QDateTime &validFrom,
                  const QDateTime &validUntil, X509 *issuer, EVP_PKEY *issuerKey);

    QTemporaryDir m_dir;
    QByteArray m_previousConf;
    bool m_hadConf = false;
    QString m_problem;
    EVP_PKEY *m_caKey = nullptr;
    X509 *m_ca = nullptr;
    long m_serial = 1;
};

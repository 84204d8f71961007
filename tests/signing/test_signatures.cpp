// Signatures of PDF files (PAdES) and CAdES envelopes made with a key of a test authority, with
// and without a time-stamp, checked here and by outside verifiers (Poppler's pdfsig, openssl).
#include "signing/CmsSignature.h"
#include "signing/PadesSignature.h"
#include "signing/SignatureCheck.h"
#include "signing/TrustStore.h"

#include "TestAuthority.h"
#include "TimeStampServer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/cms.h>

namespace {

// Builds a one-page PDF/A-1b in memory. The inner block ends the QPainter and then the QPdfWriter
// before the return, which finishes writing the file into bytes; returning earlier would give an
// incomplete PDF. The title string is also what tampered() searches for.
QByteArray onePagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setTitle(QStringLiteral("Pagina di prova"));
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Giornale dei lavori, pagina di prova"));
    }
    return bytes;
}

struct Outside {
    // Stays -1 when the program does not finish within the wait, or when it crashes, so a caller's
    // check for 0 fails in both cases.
    int status = -1;
    QString out;
};

Outside runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    // Merged channels put stderr into out too, so a failed assertion prints the tool's error
    // messages.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Outside o;
    // Waits at most 60000 ms. The output is read after the wait whether or not the program
    // finished.
    if (p.waitForFinished(60000))
        o.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.out = QString::fromLocal8Bit(p.readAll());
    return o;
}

// What pdfsig says of the file: its signature valid and covering the whole document.
bool pdfsigAccepts(const QString &path, QString *said)
{
    // The PDF's signature counts as accepted only when pdfsig reports it valid and also reports
    // the whole document signed. A signature over only part of the file is refused.
    const Outside o = runTool(QStringLiteral("pdfsig"), {path});
    *said = o.out;
    return o.out.contains(QLatin1String("Signature is Valid")) &&
        o.out.contains(QLatin1String("Total document signed")) &&
        !o.out.contains(QLatin1String("Not total document signed"));
}

// Takes the signer info at index 0 of the CMS's signer list.
CMS_SignerInfo *firstSigner(CMS_ContentInfo *cms) { return sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0); }

// Parses DER into a CMS structure and returns null when the bytes do not parse. The caller frees
// the result with CMS_ContentInfo_free.
CMS_ContentInfo *parseCms(const QByteArray &der)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    return d2i_CMS_ContentInfo(nullptr, &p, long(der.size()));
}

// The CMS in the /Contents hole of a signed PDF.
QByteArray cmsOfPdf(const QByteArray &pdf)
{
    // Uses the last /Contents hole, which belongs to the signature added by the incremental
    // update.
    const qsizetype at = pdf.lastIndexOf("/Contents<");
    // The hex digits start 10 bytes past the match, the length of "/Contents<". For example, a
    // match at 500 puts the first digit at 510, and the digits run up to the next '>'.
    const qsizetype start = at + 10, end = pdf.indexOf('>', start);
    return QByteArray::fromHex(pdf.mid(start, end - start));
}

// The three ways tests alter signed bytes; both data-driven tests use them as rows.
enum class Tamper { OneByte, Truncated, Appended };

QByteArray tampered(QByteArray bytes, Tamper how)
{
    // The bytes are taken by value, so the caller's signed copy stays unchanged.
    switch (how) {
    case Tamper::OneByte: {
        // When the title appears in plain text, the target is two bytes past "/Producer".
        // Otherwise it is one third into the file. XOR with 0x01 flips exactly one bit there.
        const qsizetype at = bytes.indexOf("Pagina di prova") >= 0 ? bytes.indexOf("/Producer") : bytes.size() / 3;
        bytes[at + 2] = char(bytes[at + 2] ^ 0x01);
        break;
    }
    case Tamper::Truncated:
        // Removes the last 40 bytes.
        bytes.chop(40);
        break;
    case Tamper::Appended:
        // Adds text after the signed bytes, as a later unsigned update would.
        bytes.append("\n% aggiunto dopo la firma\n");
        break;
    }
    return bytes;
}

} // namespace

class TestSignatures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // PAdES
    void padesSignatureIsValidForPdfsigAndHere();
    void changedPdfIsNotIntact_data();
    void changedPdfIsNotIntact();
    void timeStampedPdfCarriesAVerifiableToken();
    void unreachableTimeStampServiceSignsNothing();

    // CAdES envelope
    void envelopeVerifiesWithOpenssl();
    void changedEnvelopeIsNotIntact_data();
    void changedEnvelopeIsNotIntact();

    // Trust
    void trustComesOnlyFromTheNamedFolders();
    void certificateOfAnotherAuthorityIsNotTrusted();

private:
    // Every file the tests write goes under this directory, including the authority, the saved
    // documents and the user trust folder set up in initTestCase.
    QTemporaryDir m_dir{QStringLiteral("/tmp/sigtest")};
    // Made once in initTestCase. Every test signs with its signer or checks against its trust
    // folder.
    std::unique_ptr<TestAuthority> m_authority;
    QByteArray m_pdf;
    // Signed once in initTestCase. Tests tamper with copies, so later tests still see the intact
    // signature.
    QByteArray m_signed;
    QByteArray m_envelope;

    // Writes bytes under m_dir and returns the path. It returns an empty string when the file
    // cannot be opened or the write is short, and the outside tool that is then given that path
    // fails.
    QString save(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }
};

void TestSignatures::initTestCase()
{
    // The user's own trust folder is one of the test's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    // Both variables are set before TrustStore is first used, so its user folder lies under m_dir.
    // trustComesOnlyFromTheNamedFolders checks this.
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    // A QSKIP in initTestCase skips every test in the class, because most of them call openssl or
    // need the authority.
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        QSKIP("the openssl program is not installed");
    m_authority = std::make_unique<TestAuthority>(m_dir.filePath(QStringLiteral("ca")));
    QVERIFY2(m_authority->ok(), qPrintable(m_authority->error()));
    m_pdf = onePagePdf();
    QString error;
    // The empty fourth argument is the time-stamp address, so this signature carries no token. The
    // test that follows checks this through timestampTime.
    m_signed = PadesSignature::sign(m_pdf, *m_authority->signer(), QStringLiteral("Prova"), QString(), &error);
    QVERIFY2(!m_signed.isEmpty(), qPrintable(error));
    // The enveloped form embeds the PDF inside the CMS, unlike the detached CMS in the PAdES
    // signature.
    m_envelope = CmsSignature::sign(m_pdf, *m_authority->signer(), CmsSignature::Content::Enveloped, QString(), &error);
    QVERIFY2(!m_envelope.isEmpty(), qPrintable(error));
}

void TestSignatures::padesSignatureIsValidForPdfsigAndHere()
{
    // An incremental update: the original bytes come first, untouched.
    QVERIFY(m_signed.startsWith(m_pdf));
    // The CMS must carry the signingCertificateV2 attribute and leave the content out. The signed
    // PDF bytes lie outside the /Contents hole, not inside the CMS.
    QVERIFY(m_signed.contains("/SubFilter/ETSI.CAdES.detached"));
    CMS_ContentInfo *cms = parseCms(cmsOfPdf(m_signed));
    QVERIFY(cms);
    QVERIFY(CMS_signed_get_attr_by_NID(firstSigner(cms), NID_id_smime_aa_signingCertificateV2, -1) >= 0);
    QVERIFY(CMS_is_detached(cms));
    CMS_ContentInfo_free(cms);

    // The pdfsig skip comes after the in-process checks, so those checks still run where Poppler
    // is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfsig")).isEmpty())
        QSKIP("pdfsig (poppler-utils) is not installed");
    QString said;
    QVERIFY2(pdfsigAccepts(save(QStringLiteral("signed.pdf"), m_signed), &said), qPrintable(said));
    QVERIFY2(said.contains(QLatin1String("ETSI.CAdES.detached")), qPrintable(said));

    const SignatureCheck::Report r = SignatureCheck::check(m_signed, {m_authority->trustFolder()});
    QCOMPARE(r.format, SignatureCheck::Format::Pades);
    QVERIFY2(r.intact, qPrintable(r.problem));
    QVERIFY2(r.trusted, qPrintable(r.trustProblem));
    QCOMPARE(r.signer, QStringLiteral("Mario Rossi"));
    QCOMPARE(r.fiscalCode, QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(r.issuer, QStringLiteral("CA di prova Cantilog"));
    QVERIFY(r.validAtSigningTime);
    // Signing time must be within 600 seconds of now, whichever side.
    QVERIFY(qAbs(r.signingTime.secsTo(QDateTime::currentDateTimeUtc())) < 600);
    QVERIFY(!r.timestampTime.isValid());
    // For PAdES the report's document is the whole signed file. For the envelope it is the
    // extracted content; see envelopeVerifiesWithOpenssl.
    QCOMPARE(r.document, m_signed);
}

void TestSignatures::changedPdfIsNotIntact_data()
{
    QTest::addColumn<Tamper>("how");
    QTest::newRow("one byte changed") << Tamper::OneByte;
    QTest::newRow("truncated") << Tamper::Truncated;
    QTest::newRow("bytes appended") << Tamper::Appended;
}

// Runs once per Tamper row. The signature check must report both the broken signature and a
// reason, and pdfsig must refuse the file too.
void TestSignatures::changedPdfIsNotIntact()
{
    QFETCH(Tamper, how);
    const QByteArray bytes = tampered(m_signed, how);
    const SignatureCheck::Report r = SignatureCheck::check(bytes, {m_authority->trustFolder()});
    QVERIFY(!r.intact);
    QVERIFY(!r.problem.isEmpty());
    if (QStandardPaths::findExecutable(QStringLiteral("pdfsig")).isEmpty())
        QSKIP("pdfsig (poppler-utils) is not installed");
    QString said;
    QVERIFY2(!pdfsigAccepts(save(QStringLiteral("tampered.pdf"), bytes), &said), qPrintable(said));
}

void TestSignatures::timeStampedPdfCarriesAVerifiableToken()
{
    TimeStampServer tsa(m_authority->tsaConfig());
    QVERIFY(tsa.started());
    QString error;
    const QByteArray bytes = PadesSignature::sign(m_pdf, *m_authority->signer(), QString(), tsa.url(), &error);
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));
    // Exactly one request reached the time-stamp server while signing.
    QCOMPARE(tsa.answered(), 1);

    const SignatureCheck::Report r = SignatureCheck::check(bytes, {m_authority->trustFolder()});
    QVERIFY2(r.intact, qPrintable(r.problem));
    QVERIFY2(r.trusted, qPrintable(r.trustProblem));
    QVERIFY(r.timestampTime.isValid());
    QVERIFY(qAbs(r.timestampTime.secsTo(QDateTime::currentDateTimeUtc())) < 600);

    // openssl ts -verify accepts the token over the signature's value.
    CMS_ContentInfo *cms = parseCms(cmsOfPdf(bytes));
    QVERIFY(cms);
    CMS_SignerInfo *signer = firstSigner(cms);
    const ASN1_OCTET_STRING *value = CMS_SignerInfo_get0_signature(signer);
    const QString data =
        save(QStringLiteral("signature.bin"),
             QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(value)), ASN1_STRING_length(value)));
    const int index = CMS_unsigned_get_attr_by_NID(signer, NID_id_smime_aa_timeStampToken, -1);
    QVERIFY(index >= 0);
    const ASN1_TYPE *token = X509_ATTRIBUTE_get0_type(CMS_unsigned_get_attr(signer, index), 0);
    const QString tokenPath =
        save(QStringLiteral("token.der"),
             QByteArray(reinterpret_cast<const char *>(token->value.sequence->data), token->value.sequence->length));
    // The CMS is freed here because both files already hold their own bytes.
    CMS_ContentInfo_free(cms);
    const Outside o = runTool(
        QStringLiteral("openssl"),
        {"ts", "-verify", "-in", tokenPath, "-token_in", "-data", data, "-CAfile", m_authority->caCertificate()});
    QVERIFY2(o.status == 0 && o.out.contains(QLatin1String("Verification: OK")), qPrintable(o.out));

    if (QStandardPaths::findExecutable(QStringLiteral("pdfsig")).isEmpty())
        QSKIP("pdfsig (poppler-utils) is not installed");
    QString said;
    QVERIFY2(pdfsigAccepts(save(QStringLiteral("stamped.pdf"), bytes), &said), qPrintable(said));
}

void TestSignatures::unreachableTimeStampServiceSignsNothing()
{
    // When the time-stamp cannot be obtained, signing must return no bytes instead of an unstamped
    // signature, and the error must name the cause.
    QString error;
    // Port 1 on this computer: nothing answers.
    QVERIFY(
        PadesSignature::sign(m_pdf, *m_authority->signer(), QString(), QStringLiteral("http://127.0.0.1:1/tsa"), &error)
            .isEmpty());
    QVERIFY(error.contains(QLatin1String("marca temporale")));
    error.clear();
    QVERIFY(CmsSignature::sign(m_pdf, *m_authority->signer(), CmsSignature::Content::Enveloped,
                               QStringLiteral("ftp://127.0.0.1/tsa"), &error)
                .isEmpty());
    QVERIFY(error.contains(QLatin1String("http://")));
}

void TestSignatures::envelopeVerifiesWithOpenssl()
{
    const QString path = save(QStringLiteral("page.pdf.p7m"), m_envelope);
    const QString out = m_dir.filePath(QStringLiteral("content.pdf"));
    const Outside o = runTool(QStringLiteral("openssl"),
                              {"cms", "-verify", "-binary", "-inform", "DER", "-in", path, "-CAfile",
                               m_authority->caCertificate(), "-purpose", "any", "-out", out});
    QVERIFY2(o.status == 0, qPrintable(o.out));
    QFile content(out);
    QVERIFY(content.open(QIODevice::ReadOnly));
    QCOMPARE(content.readAll(), m_pdf);

    CMS_ContentInfo *cms = parseCms(m_envelope);
    QVERIFY(cms);
    QVERIFY(!CMS_is_detached(cms));
    QVERIFY(CMS_signed_get_attr_by_NID(firstSigner(cms), NID_id_smime_aa_signingCertificateV2, -1) >= 0);
    CMS_ContentInfo_free(cms);

    const SignatureCheck::Report r = SignatureCheck::check(m_envelope, {m_authority->trustFolder()});
    QCOMPARE(r.format, SignatureCheck::Format::Cades);
    QVERIFY2(r.intact, qPrintable(r.problem));
    QVERIFY2(r.trusted, qPrintable(r.trustProblem));
    QCOMPARE(r.fiscalCode, QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(r.document, m_pdf);
}

// Reuses the PDF test's three rows.
void TestSignatures::changedEnvelopeIsNotIntact_data() { changedPdfIsNotIntact_data(); }

void TestSignatures::changedEnvelopeIsNotIntact()
{
    QFETCH(Tamper, how);
    QByteArray bytes = m_envelope;
    if (how == Tamper::OneByte) {
        // When the page text appears in plain form, one bit is flipped 10 bytes past "%PDF",
        // inside the embedded content. Otherwise the byte halfway through the envelope is changed.
        const qsizetype at = bytes.indexOf("Giornale") >= 0 ? bytes.indexOf("%PDF") + 10 : bytes.size() / 2;
        bytes[at] = char(bytes[at] ^ 0x01);
    } else {
        bytes = tampered(bytes, how);
    }
    const SignatureCheck::Report r = SignatureCheck::check(bytes, {m_authority->trustFolder()});
    QVERIFY(!r.intact);
    // A broken envelope must not hand out its content.
    QVERIFY(r.document.isEmpty());
    const Outside o = runTool(QStringLiteral("openssl"),
                              {"cms", "-verify", "-binary", "-inform", "DER", "-in",
                               save(QStringLiteral("tampered.p7m"), bytes), "-CAfile", m_authority->caCertificate(),
                               "-purpose", "any", "-out", m_dir.filePath(QStringLiteral("t.out"))});
    if (how != Tamper::Appended) // openssl reads the envelope and ignores what follows it
        QVERIFY2(o.status != 0, qPrintable(o.out));
}

void TestSignatures::trustComesOnlyFromTheNamedFolders()
{
    // With no folders named, the test authority is only trusted through the user folder, which is
    // still empty here.
    SignatureCheck::Report r = SignatureCheck::check(m_signed);
    QVERIFY(r.intact);
    QVERIFY(!r.trusted);
    QVERIFY(SignatureCheck::trustText(r).contains(QLatin1String("NON riconosciuta")));

    // The authority put in the user's own folder is trusted without naming it.
    QVERIFY(QDir().mkpath(TrustStore::userFolder()));
    QVERIFY(QFile::copy(m_authority->caCertificate(), TrustStore::userFolder() + QStringLiteral("/ca.pem")));
    r = SignatureCheck::check(m_signed);
    // The copy is removed before the assertion. If it were not, a failing QVERIFY would return
    // early and leave the authority trusted for the tests that follow.
    QFile::remove(TrustStore::userFolder() + QStringLiteral("/ca.pem"));
    QVERIFY2(r.trusted, qPrintable(r.trustProblem));
    QVERIFY(TrustStore::userFolder().startsWith(m_dir.path()));
    // The system folder is a fixed path, unaffected by the environment set in initTestCase.
    QCOMPARE(TrustStore::systemFolder(), QStringLiteral("/etc/cantilog/autorita"));
}

void TestSignatures::certificateOfAnotherAuthorityIsNotTrusted()
{
    // A second authority under its own subfolder. Only the first authority's folder is given to
    // the check, so the signature is intact but not trusted.
    TestAuthority other(m_dir.filePath(QStringLiteral("other")));
    QVERIFY2(other.ok(), qPrintable(other.error()));
    QString error;
    const QByteArray bytes = PadesSignature::sign(m_pdf, *other.signer(), QString(), QString(), &error);
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));
    const SignatureCheck::Report r = SignatureCheck::check(bytes, {m_authority->trustFolder()});
    QVERIFY(r.intact);
    QVERIFY(!r.trusted);
    QVERIFY2(r.trustProblem.contains(QStringLiteral("autorità fidata")), qPrintable(r.trustProblem));
}

QTEST_MAIN(TestSignatures)
#include "test_signatures.moc"

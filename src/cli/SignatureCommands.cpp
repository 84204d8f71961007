/*
 * Checks a signed file and reports the result as one compact JSON object, and attaches a signed
 * file to a journal page. verifySignatureCommand reads the whole file, passes it with any trust
 * directories to SignatureCheck::check and, when the signature is intact, asks PageSigning whether
 * its metadata names a journal page. attachSignedCommand resolves the journal and hands the file
 * to PageSigning::importSigned, mapping its result to exit codes as signCommand does.
 */
#include "cli/Commands.h"

#include "journal/PageSigning.h"
#include "signing/SignatureCheck.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace Cli {

namespace {

// Empty text becomes JSON null, so readers test for absence rather than for an empty string.
QJsonValue textOrNull(const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

QJsonValue timeOrNull(const QDateTime &time)
{
    // Valid times are written in UTC in ISO 8601 form; an invalid time becomes null.
    return time.isValid() ? QJsonValue(time.toUTC().toString(Qt::ISODate)) : QJsonValue();
}

} // namespace

// verify-signature FILE [--trust DIR]...
int verifySignatureCommand(const QStringList &args, Io &io)
{
    QString path;
    QStringList trust;
    // --trust may repeat, each time adding one directory; exactly one other argument names the
    // file, and a second one, any other option or a --trust with no value after it is a usage
    // error.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--trust") && i + 1 < args.size())
            trust << args[++i];
        else if (args[i].startsWith(QLatin1String("--")) || !path.isEmpty())
            return usage(io, QStringLiteral("verify-signature vuole il FILE firmato e, se serve, --trust CARTELLA"));
        else
            path = args[i];
    }
    if (path.isEmpty())
        return usage(io, QStringLiteral("verify-signature vuole il FILE firmato"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printMessage(io.err, QStringLiteral("Attenzione: il file %1 non può essere letto.").arg(path));
        return AccessFailure;
    }
    const SignatureCheck::Report r = SignatureCheck::check(file.readAll(), trust);
    PageSigning::PageRef page;
    // Page details are taken only from an intact signature, so the metadata of an altered file is
    // never reported as a page.
    const bool isPage = r.intact && PageSigning::pageOf(r.metadata, &page);
    // Every key is always present, with null for a missing value; problem shows only when the file
    // is not intact and trust_problem only when it is not trusted, and journal, position and
    // record_sha256 are null unless the file is a recognised page.
    const QJsonObject o{
        {QStringLiteral("format"), textOrNull(SignatureCheck::formatName(r.format))},
        {QStringLiteral("intact"), r.intact},
        {QStringLiteral("signer"), textOrNull(r.signer)},
        {QStringLiteral("fiscal_code"), textOrNull(r.fiscalCode)},
        {QStringLiteral("issuer"), textOrNull(r.issuer)},
        {QStringLiteral("signing_time"), timeOrNull(r.signingTime)},
        {QStringLiteral("timestamp_time"), timeOrNull(r.timestampTime)},
        {QStringLiteral("valid_from"), timeOrNull(r.validFrom)},
        {QStringLiteral("valid_until"), timeOrNull(r.validUntil)},
        {QStringLiteral("trusted"), r.trusted},
        {QStringLiteral("problem"), textOrNull(r.intact ? QString() : r.problem)},
        {QStringLiteral("trust_problem"), textOrNull(r.trusted ? QString() : r.trustProblem)},
        {QStringLiteral("journal"), isPage ? QJsonValue(page.journal) : QJsonValue()},
        {QStringLiteral("position"), isPage ? QJsonValue(page.position) : QJsonValue()},
        {QStringLiteral("record_sha256"), isPage ? QJsonValue(QString::fromLatin1(page.recordSha256)) : QJsonValue()},
    };
    io.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << '\n';
    io.out.flush();
    // The JSON is printed in every case; only a file that is both intact and trusted exits with
    // Success.
    return r.intact && r.trusted ? Success : ProgramWarning;
}

// attach-signed NAME POSITION FILE
int attachSignedCommand(const QStringList &args, Io &io)
{
    if (args.size() != 3)
        return usage(io, QStringLiteral("attach-signed vuole NOME, POSIZIONE e il FILE firmato"));
    const qint64 position = positionOf(args.at(1));
    if (position == 0)
        return usage(io, QStringLiteral("posizione non valida: ") + args.at(1));
    int status = Success;
    const QString archive = journalArchive(args.at(0), io, &status);
    if (archive.isEmpty())
        return status;
    // The message from importSigned goes to io.out when done and to io.err otherwise.
    const PageSigning::Result r = PageSigning::importSigned(archive, position, args.at(2));
    if (!r.done) {
        printMessage(io.err, r.message);
        return r.fileFailure ? AccessFailure : ProgramWarning;
    }
    printMessage(io.out, r.message);
    io.out.flush();
    return Success;
}

} // namespace Cli

#include "cli/Commands.h"

#include "journal/SealRegister.h"
#include "journal/Seals.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>

namespace Cli {

namespace {

QJsonValue hashOrNull(const QByteArray &hex)
{
    return hex.isEmpty() ? QJsonValue() : QJsonValue(QString::fromLatin1(hex));
}

} // namespace

// verify NAME
int verifyCommand(const QStringList &args, Io &io)
{
    if (args.size() != 1)
        return usage(io, QStringLiteral("verify vuole il nome del Cantilog"));
    int status = Success;
    const QString archive = journalArchive(args.first(), io, &status);
    if (archive.isEmpty())
        return status;
    const Seals::Verification v = Seals::verify(archive);
    if (!v.readable) {
        printMessage(io.err, Seals::registerFailureMessage());
        return AccessFailure;
    }
    for (const Seals::PageCheck &p : v.pages)
        io.out << p.position << '\t' << Seals::stateText(p.state) << '\n';
    io.out << Seals::registerText(v) << '\n';
    io.out.flush();
    return Seals::passed(v) ? Success : ProgramWarning;
}

// seals NAME
int sealsCommand(const QStringList &args, Io &io)
{
    if (args.size() != 1)
        return usage(io, QStringLiteral("seals vuole il nome del Cantilog"));
    int status = Success;
    const QString archive = journalArchive(args.first(), io, &status);
    if (archive.isEmpty())
        return status;
    const SealRegister::Contents c = SealRegister::read(SealRegister::pathFor(archive));
    if (!c.readable) {
        printMessage(io.err, Seals::registerFailureMessage());
        return AccessFailure;
    }
    for (const SealEntry &e : c.entries) {
        QJsonArray pictures;
        for (const QByteArray &item : e.pictures.split(',')) {
            const qsizetype colon = item.indexOf(':');
            if (colon > 0)
                pictures.append(QJsonObject{{QStringLiteral("slot"), item.left(colon).toInt()},
                                            {QStringLiteral("sha256"), QString::fromLatin1(item.mid(colon + 1))}});
        }
        const QJsonObject o{
            {QStringLiteral("entry"), e.number},
            {QStringLiteral("time"), e.time},
            {QStringLiteral("event"), e.event},
            {QStringLiteral("position"), e.position},
            {QStringLiteral("date"), e.date},
            {QStringLiteral("number"), e.journalNumber},
            {QStringLiteral("record_sha256"), hashOrNull(e.recordSha256)},
            {QStringLiteral("old_record_sha256"), hashOrNull(e.oldSha256)},
            {QStringLiteral("computer"), e.computer},
            {QStringLiteral("user"), e.user},
            {QStringLiteral("previous_line_sha256"), hashOrNull(e.previousLine)},
            {QStringLiteral("line_sha256"), hashOrNull(e.lineSha256)},
            {QStringLiteral("pictures"), pictures},
        };
        io.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << '\n';
    }
    io.out.flush();
    return Success;
}

} // namespace Cli

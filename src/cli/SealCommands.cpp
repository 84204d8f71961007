/*
 * Runs the two commands that inspect a journal's seal register: verify reports one line per page
 * plus a summary line, and seals prints every register entry as one compact JSON object per line.
 * Both resolve the journal through journalArchive first and report an unreadable register as
 * AccessFailure. Hash fields go through hashOrNull, so an absent hash appears as JSON null rather
 * than an empty string.
 */
#include "cli/Commands.h"

#include "journal/PageSigning.h"
#include "journal/SealRegister.h"
#include "journal/Seals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Cli {

namespace {

// Hashes are held as hex bytes; Latin-1 conversion turns each byte into one character.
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
    // Each page line is its position and state text separated by a tab.
    for (const Seals::PageCheck &p : v.pages)
        io.out << p.position << '\t' << Seals::stateText(p.state) << '\n';
    io.out << Seals::registerText(v) << '\n';
    io.out.flush();
    // The full report is printed even when verification fails; only the ProgramWarning exit code
    // tells a script that it did not pass.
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
    // Every entry gets the same twelve base keys; keys specific to its event are added after them.
    for (const SealEntry &e : c.entries) {
        QJsonObject o{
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
        };
        // Signature entries add signer, fiscal code, file name and file hash from
        // PageSigning::detailsOf; seal entries add their pictures; any other event adds its
        // details list only when that list is non-empty.
        if (e.event == QLatin1String(SealRegister::kSignatureEvent)) {
            const PageSigning::SignatureDetails d = PageSigning::detailsOf(e);
            o.insert(QStringLiteral("signer"), d.signer);
            o.insert(QStringLiteral("fiscal_code"), d.fiscalCode);
            o.insert(QStringLiteral("file"), d.fileName);
            o.insert(QStringLiteral("file_sha256"), hashOrNull(d.fileSha256));
        } else if (e.event == QLatin1String(SealRegister::kSealEvent)) {
            QJsonArray pictures;
            // The pictures text is a comma-separated list of slot:hash items, so an item 2:abcd
            // becomes slot 2 with sha256 abcd; items with no colon, or with the colon first so the
            // slot is empty, are skipped.
            for (const QByteArray &item : Seals::picturesOf(e).split(',')) {
                const qsizetype colon = item.indexOf(':');
                if (colon > 0)
                    pictures.append(QJsonObject{{QStringLiteral("slot"), item.left(colon).toInt()},
                                                {QStringLiteral("sha256"), QString::fromLatin1(item.mid(colon + 1))}});
            }
            o.insert(QStringLiteral("pictures"), pictures);
        } else if (!e.details.isEmpty()) {
            o.insert(QStringLiteral("details"), QJsonArray::fromStringList(e.details));
        }
        // Compact output keeps each entry on a single line, so the output can be read one JSON
        // object per line.
        io.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << '\n';
    }
    io.out.flush();
    return Success;
}

} // namespace Cli

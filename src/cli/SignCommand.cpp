/*
 * Signs one journal page with a key held on a signing device reached through a module library,
 * then writes the signed file. signCommand parses its options, resolves the journal, reads the PIN
 * from a file, opens the device, picks a certificate, logs in, signs, saves the result and prints
 * the signer. The PIN lives in one QByteArray that readPin fills and wipe clears on every path
 * after it is read, each early return included. The output name picks the format: a .p7m ending in
 * any letter case gives CAdES, anything else PAdES.
 */
#include "cli/Commands.h"

#include "foundation/DurableFile.h"
#include "journal/PageSigning.h"
#include "signing/SigningToken.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>

namespace Cli {

namespace {

// Upper limit in bytes for the PIN file; a larger file is refused without being read.
constexpr qint64 kLongestPin = 256;

// The PIN as the file holds it, without its line end. Read unbuffered into one buffer that the
// caller wipes, so no copy of it stays in memory.
bool readPin(const QString &path, QByteArray *pin)
{
    // QFile::encodeName gives the byte form of the path that the system call expects; O_CLOEXEC
    // keeps the descriptor out of any child process.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Only a regular file no larger than kLongestPin is read, so a pipe or device cannot make the
    // read go on without end.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLongestPin;
    if (ok) {
        // The buffer is sized once to the file size and filled in place, so no reallocation leaves
        // a stray copy of the PIN.
        pin->fill('\0', qsizetype(st.st_size));
        qsizetype done = 0;
        while (ok && done < pin->size()) {
            // Reads until the whole size is filled; an EINTR interruption retries, while an error
            // or an early end of file (got 0) fails.
            const ssize_t got = ::read(fd, pin->data() + done, size_t(pin->size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            ok = got > 0;
            done += ok ? got : 0;
        }
    }
    ::close(fd);
    // Trailing CR and LF bytes are zeroed before each truncation so the removed bytes do not
    // linger; a file holding only line ends ends up empty and is refused.
    while (ok && !pin->isEmpty() && (pin->endsWith('\n') || pin->endsWith('\r'))) {
        (*pin)[pin->size() - 1] = '\0';
        pin->truncate(pin->size() - 1);
    }
    return ok && !pin->isEmpty();
}

// OPENSSL_cleanse is used because a plain overwrite just before clear could be dropped as a dead
// store.
void wipe(QByteArray &secret)
{
    if (!secret.isEmpty())
        OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    secret.clear();
}

} // namespace

// sign NAME POSITION OUT --module LIB --pin-file FILE [--key-label LABEL] [--tsa URL]
int signCommand(const QStringList &args, Io &io)
{
    QStringList plain;
    QString module, pinFile, label, tsa;
    // Each of the four value options takes the next argument; a value option at the end with
    // nothing after it, or any other word starting with --, is a usage error, and all else is
    // positional.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        QString *value = a == QLatin1String("--module") ? &module
            : a == QLatin1String("--pin-file")          ? &pinFile
            : a == QLatin1String("--key-label")         ? &label
            : a == QLatin1String("--tsa")               ? &tsa
                                                        : nullptr;
        if (value && i + 1 < args.size())
            *value = args[++i];
        else if (value || a.startsWith(QLatin1String("--")))
            return usage(io, QStringLiteral("opzione non valida o senza valore: ") + a);
        else
            plain << a;
    }
    // --key-label and --tsa are optional; with no label the first certificate on the device is
    // taken below.
    if (plain.size() != 3 || module.isEmpty() || pinFile.isEmpty())
        return usage(io,
                     QStringLiteral("sign vuole NOME, POSIZIONE, il FILE firmato, --module LIBRERIA e "
                                    "--pin-file FILE"));
    const qint64 position = positionOf(plain.at(1));
    if (position == 0)
        return usage(io, QStringLiteral("posizione non valida: ") + plain.at(1));
    int status = Success;
    const QString archive = journalArchive(plain.at(0), io, &status);
    if (archive.isEmpty())
        return status;

    // The PIN is read only once the arguments and the journal are valid, so those errors never
    // open the PIN file.
    QByteArray pin;
    if (!readPin(pinFile, &pin)) {
        wipe(pin);
        printMessage(io.err,
                     QStringLiteral("Attenzione: il file del PIN %1 non può essere letto o è vuoto.").arg(pinFile));
        return AccessFailure;
    }
    QString error;
    std::unique_ptr<SigningToken> token = SigningToken::open(module, &error);
    if (!token) {
        wipe(pin);
        printMessage(io.err, error);
        return ProgramWarning;
    }
    const QList<TokenCertificate> certificates = token->certificates();
    // With no label the first certificate is chosen; with one, the first whose label matches
    // exactly.
    const auto chosen = std::find_if(certificates.begin(), certificates.end(),
                                     [&](const TokenCertificate &c) { return label.isEmpty() || c.label == label; });
    if (chosen == certificates.end()) {
        wipe(pin);
        printMessage(io.err,
                     label.isEmpty() ? QStringLiteral("Attenzione: il dispositivo di firma non contiene "
                                                      "nessun certificato.")
                                     : QStringLiteral("Attenzione: il dispositivo di firma non contiene "
                                                      "una chiave di nome %1.")
                                           .arg(label));
        return ProgramWarning;
    }
    std::unique_ptr<TokenKey> key = token->login(*chosen, pin, &error);
    // The PIN is wiped as soon as login returns, before its result is checked, so no later path
    // keeps it.
    wipe(pin);
    if (!key) {
        printMessage(io.err, error);
        return ProgramWarning;
    }
    const QString out = plain.at(2);
    // For example out.P7M gives CAdES and out.pdf gives PAdES.
    const PageSigning::Format format = out.endsWith(QLatin1String(".p7m"), Qt::CaseInsensitive)
        ? PageSigning::Format::Cades
        : PageSigning::Format::Pades;
    const PageSigning::Result r = PageSigning::signPage(archive, position, *key, format, tsa);
    if (!r.done) {
        printMessage(io.err, r.message);
        // fileFailure separates a problem with files, exiting with AccessFailure, from any other
        // refusal, exiting with ProgramWarning.
        return r.fileFailure ? AccessFailure : ProgramWarning;
    }
    // A failure to save the signed bytes to out is reported as a PDF write failure.
    if (!DurableFile::save(out, r.signedFile))
        return pdfFailure(io, out);
    // The signer is printed with the fiscal code in parentheses when the signing result carries
    // one.
    io.out << (r.details.fiscalCode.isEmpty()
                   ? r.details.signer
                   : QStringLiteral("%1 (codice fiscale %2)").arg(r.details.signer, r.details.fiscalCode))
           << '\n';
    io.out.flush();
    return Success;
}

} // namespace Cli

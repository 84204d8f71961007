/*
 * Turns a caller's target into a URL and hands it to the desktop through Dialogs. Open first stops
 * with an error box when the target is a local file that does not exist. Open runs toUrl before
 * anything else, because both the existence test and failureMessage read the URL it returns.
 */
#include "foundation/ui/ShellOpen.h"

#include "foundation/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString TMisc::toUrl(const QString &target)
{
    QString t = target;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    const QUrl asUrl(t);
    // A one-letter scheme, as "C:\dir\a.pdf" parses to, is a drive letter, so such a target falls
    // through to a file URL. "mailto:x" or a web address keeps its scheme and is returned
    // unchanged.
    const bool hasScheme = !asUrl.scheme().isEmpty() && asUrl.scheme().size() > 1;
    if (hasScheme && !t.startsWith(QLatin1Char('/')))
        return t;
    return QUrl::fromLocalFile(t).toString(QUrl::FullyEncoded);
}

QString TMisc::failureMessage(const QString &url, Failure why)
{
    const QUrl u(url);
    // Any URL that is not a file, such as a mail link, gets the no-program wording whatever `why`
    // says.
    if (!u.isLocalFile())
        return QStringLiteral("Attenzione: il sistema non ha potuto aprire \"%1\".\r\n\r\nNessun programma installato "
                              "apre questo tipo di indirizzo (ad esempio un programma di posta elettronica o un "
                              "browser).")
            .arg(url);
    const QString path = QDir::toNativeSeparators(u.toLocalFile());
    if (why == Failure::Missing)
        return QStringLiteral("Attenzione: il sistema non ha potuto aprire il file \"%1\".\r\n\r\nIl file non "
                              "esiste.")
            .arg(path);
    return QStringLiteral("Attenzione: il sistema non ha potuto aprire il file \"%1\".\r\n\r\nNessun programma "
                          "installato apre questo tipo di file: installarne uno (ad esempio un lettore di file PDF) "
                          "oppure aprire il file da un altro programma.")
        .arg(path);
}

void TMisc::Open(const QString &target)
{
    const QString url = toUrl(target);
    const QUrl u(url);
    // Only local files are checked here; a web or mail address goes to the desktop untested.
    if (u.isLocalFile() && !QFileInfo::exists(u.toLocalFile()))
        return Modal::error(QApplication::activeWindow(), failureMessage(url, Failure::Missing));
    Dialogs::instance().shellOpen(url);
}

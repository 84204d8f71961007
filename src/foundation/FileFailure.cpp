/*
 * Keeps the last file errno of each thread. After ENOSPC or EDQUOT, a failure message is cut to
 * its first paragraph and followed by the full-disk note.
 */
#include "foundation/FileFailure.h"

#include <cerrno>

namespace {
thread_local int lastError = 0;
}

namespace FileFailure {

void note(int error) { lastError = error; }

int last() { return lastError; }

bool diskFull() { return lastError == ENOSPC || lastError == EDQUOT; }

QString diskFullNote() { return QStringLiteral("Il disco è pieno: liberare spazio e riprovare."); }

QString explain(const QString &message)
{
    if (!diskFull())
        return message;
    // The advice after the first paragraph speaks of privileges: on a full disk it misleads.
    qsizetype end = message.size();
    // Both break orders are searched, and the earliest one found ends the first paragraph.
    for (const char *breakText : {"\n\r\n\r", "\r\n\r\n"}) {
        const qsizetype at = message.indexOf(QLatin1String(breakText));
        if (at >= 0 && at < end)
            end = at;
    }
    // The break that was found is reused as the separator; if there is none, the whole message is
    // kept and a CRLF pair is added.
    const QString separator = end < message.size() ? message.mid(end, 4) : QStringLiteral("\r\n\r\n");
    return message.left(end) + separator + diskFullNote();
}

} // namespace FileFailure

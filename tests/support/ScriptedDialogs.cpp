/*
 * Stands in for the program's dialogs in tests. While an instance exists it is the installed
 * Dialogs; each call appends a Shown entry with its kind and text, then answers from the matching
 * queue, or gives a fixed answer when that queue is empty. Printing and previews write PDF files
 * in temporary folders, and modal screens are shown, passed to a queued driver and rejected if
 * still open. The query methods read the entries back, counting only the five message kinds as
 * messages.
 */
#include "ScriptedDialogs.h"

#include <QFile>

#include <QDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace {
// Gives each kind the string stored in Shown.kind; the same five strings make up kMessageKinds.
QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("warning");
    case MessageKind::Error:
        return QStringLiteral("error");
    case MessageKind::Information:
        return QStringLiteral("information");
    case MessageKind::Confirmation:
        return QStringLiteral("confirmation");
    case MessageKind::Plain:
        return QStringLiteral("plain");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}
// Confirmations count as messages; file, save, print, preview, open and modal entries do not.
const QStringList kMessageKinds = {"warning", "error", "information", "confirmation", "plain"};
} // namespace

// Installing in the constructor and removing in the destructor tie the replacement to the
// instance's lifetime.
ScriptedDialogs::ScriptedDialogs() { Dialogs::install(this); }
ScriptedDialogs::~ScriptedDialogs() { Dialogs::install(nullptr); }

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown &s : shown)
        if (kMessageKinds.contains(s.kind))
            out << s.text;
    return out;
}

QString ScriptedDialogs::lastMessage() const
{
    const QStringList m = messages();
    // Empty when no message was shown.
    return m.isEmpty() ? QString() : m.last();
}

QString ScriptedDialogs::lastKind() const
{
    // Walks from the newest entry and skips later entries that are not messages.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if (kMessageKinds.contains(it->kind))
            return it->kind;
    return QString();
}

// Exact match on any kind, including the ones that are not messages.
QStringList ScriptedDialogs::texts(const QString &kind) const
{
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == kind)
            out << s.text;
    return out;
}

void ScriptedDialogs::message(QWidget *, MessageKind kind, const QString &text)
{
    shown.append({kindName(kind), text});
}

bool ScriptedDialogs::confirm(QWidget *, const QString &text)
{
    shown.append({QStringLiteral("confirmation"), text});
    // An empty queue answers Yes.
    return confirmations.isEmpty() ? true : confirmations.dequeue();
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &title, const QString &)
{
    shown.append({QStringLiteral("file"), title});
    // An empty queue returns an empty name, as a cancelled dialog does.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &, const QString &proposed, const QString &)
{
    // Records the proposed path, not the title.
    shown.append({QStringLiteral("save"), proposed});
    return saveFileNames.isEmpty() ? QString() : saveFileNames.dequeue();
}

bool ScriptedDialogs::printDialog(QWidget *, QPrinter *printer)
{
    shown.append({QStringLiteral("print"), QString()});
    // An empty queue cancels the printer dialog.
    const bool accept = printAnswers.isEmpty() ? false : printAnswers.dequeue();
    if (accept) {
        // Static, so the folder and the printed PDF outlive this call and the test can read them
        // afterwards; every accepted print uses the same folder.
        static QTemporaryDir dir;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        // Removes an earlier print, so the file the test reads holds only what this print writes.
        QFile::remove(printer->outputFileName());
        printFile = printer->outputFileName();
    }
    return accept;
}

void ScriptedDialogs::preview(QWidget *, const std::function<void(QPrinter *)> &paint)
{
    shown.append({QStringLiteral("preview"), QString()});
    // Local: the folder and its PDF are deleted when preview returns, so onPreview must inspect
    // the printer during the call.
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("preview.pdf")));
    paint(&printer);
    if (onPreview)
        onPreview(&printer);
}

void ScriptedDialogs::shellOpen(const QString &url) { shown.append({QStringLiteral("open"), url}); }

int ScriptedDialogs::execModal(QDialog *screen)
{
    shown.append({QStringLiteral("modal"), QString::fromLatin1(screen->metaObject()->className())});
    // Shown rather than run modally, so the driver can act on the screen without an event loop
    // blocking here.
    screen->show();
    if (!modalDrivers.isEmpty())
        modalDrivers.dequeue()(screen);
    // A screen the driver left open is rejected, so the result is a rejection rather than whatever
    // the screen held before.
    if (screen->isVisible())
        screen->reject();
    return screen->result();
}

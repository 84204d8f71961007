#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

struct SearchDesign;

// cantilog-cli: commands over the same core functions as the screens. The commands are listed
// in CommandTable.cpp.
namespace Cli {

enum Status { Success = 0, ProgramWarning = 1, UsageError = 2, AccessFailure = 3 };

struct Io {
    QTextStream &out;
    QTextStream &err;
    QTextStream &in;
};

// Writes a program message with every line break (CR LF, LF CR, CR, LF) as one LF.
void printMessage(QTextStream &stream, const QString &message);
// Writes `problem` and the usage text to standard error; gives the usage error status.
int usage(Io &io, const QString &problem);
// The usage error of a command given arguments it does not take.
int noArguments(Io &io, const char *command);
// Writes one list line with each control character as a blank, so that it stays one line.
void printListLine(QTextStream &stream, const QString &line);
// Writes the archive access failure message; gives the access failure status.
int accessFailure(Io &io);
// Writes the message of a PDF file that could not be written; gives the access failure status.
int pdfFailure(Io &io, const QString &path);

// A 1-based record position, or 0 when the text is not one.
qint64 positionOf(const QString &text);

// The archive of the existing journal `name`, or empty after the refusal was written: a name that
// create-journal refuses (status 1, its warning) or a journal without archive (status 3). Nothing
// is ever created.
QString journalArchive(const QString &name, Io &io, int *status);

// The search of a search screen over `archivePath` with the filters given as --FIELD=TEXT
// (FIELD the record field of one of the design's filters): the result lines in list order,
// then the count line. `archivePath` is asked once the filters are known to be sound; it gives
// empty after writing a refusal, with the exit status in its argument.
using ArchivePathFn = std::function<QString(int *status)>;
int runSearch(const SearchDesign &design, const ArchivePathFn &archivePath, const QStringList &filters, Io &io);

// The usage text: the synopsis, then one line per command of the command table.
QString usageText();
// The program's name and version, as --version prints it.
QString versionText();

// The whole program: options, then one command.
int run(const QStringList &arguments, Io &io);

} // namespace Cli

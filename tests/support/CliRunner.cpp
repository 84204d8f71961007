/*
 * Starts the built command-line program as a child process, feeds it the given input, and collects
 * its exit code and its UTF-8 output.
 */
#include "CliRunner.h"

#include "TestFolder.h"

#include <QProcess>

namespace CliRunner {

QString programPath() { return QStringLiteral(CANTILOG_CLI); }

Run program(const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.start(programPath(), args);
    p.write(input);
    p.closeWriteChannel();
    // A run still going after sixty seconds, or one that crashes, gives the default Run with
    // status -1.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QStringList withFolder(const TestFolder &folder, const QStringList &args)
{
    return QStringList{"--folder", folder.path()} + args;
}

} // namespace CliRunner

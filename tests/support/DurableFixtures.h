#pragma once

#include "archive/RecordLayout.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

// Helpers for the tests of files that must survive full disks, special files, killed writers and
// concurrent readers.
namespace Fixtures {

// Every field of a record filled to capacity with one letter, the record's version.
QJsonObject versionObject(const RecordLayout &layout, char version);
QByteArray versionRecord(const RecordLayout &layout, char version);
// Whether a stored record is one whole version: every field holds the same letter throughout.
bool isWhole(const RecordLayout &layout, const char *bytes);
// Whole records counted in the archive, or -1 when a counted record mixes versions.
qint64 wholeRecords(const QString &path, const RecordLayout &layout, qint64 *torn);

// A program folder with one record in each archive, a journal "Ponte", settings, the password
// store, and an older version of every file the writers replace.
void writeFixtures(const QString &folder);
// Every file of a folder with its bytes, the filler of a full disk left out.
QMap<QString, QByteArray> snapshot(const QString &folder);
// cantilog-cli arguments on the program folder `folder`, each '@' of `args` replaced by it.
QStringList inFolder(const QString &folder, QStringList args);

struct Ended {
    bool finished = false;
    int status = -1;
    QString err;
};

// The cli run with a time limit: a command that waits on a FIFO never ends by itself.
Ended runWithin(const QStringList &args, int milliseconds, const QByteArray &input = QByteArray());

} // namespace Fixtures

#include "cli/Commands.h"

#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Cli {

namespace {

void writeJsonString(QTextStream &out, const QString &text)
{
    out << '"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
            out << "\\\"";
            break;
        case u'\\':
            out << "\\\\";
            break;
        case u'\n':
            out << "\\n";
            break;
        case u'\r':
            out << "\\r";
            break;
        case u'\t':
            out << "\\t";
            break;
        default:
            if (u < 0x20)
                out << QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            else
                out << c;
        }
    }
    out << '"';
}

int dump(const RecordLayout &layout, const QString &path, Io &io)
{
    ArchiveFile file(path, layout.recordSize());
    if (!file.open())
        return accessFailure(io);
    QString json;
    QTextStream out(&json);
    out << '[';
    bool first = true;
    const bool ok = file.scan([&](qint64 position, const char *bytes) {
        out << (first ? "\n" : ",\n") << "{\"position\": " << position;
        first = false;
        for (int i = 0; i < layout.fieldCount(); ++i) {
            out << ", ";
            writeJsonString(out, layout.fieldName(i));
            out << ": ";
            writeJsonString(out, Record::decodeField(layout, bytes, i, /*raw=*/true));
        }
        out << '}';
        return true;
    });
    if (!ok)
        return accessFailure(io);
    out << (first ? "]" : "\n]");
    out.flush();
    io.out << json << '\n';
    io.out.flush();
    return Success;
}

int append(const RecordLayout &layout, const QString &path, Io &io)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(io.in.readAll().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return usage(io, QStringLiteral("l'ingresso deve essere un array JSON di oggetti"));
    const QJsonArray items = doc.array();
    for (const QJsonValue &item : items)
        if (!item.isObject())
            return usage(io, QStringLiteral("l'ingresso deve essere un array JSON di oggetti"));

    ArchiveFile file(path, layout.recordSize());
    if (!file.open())
        return accessFailure(io);
    for (const QJsonValue &item : items) {
        const QJsonObject object = item.toObject();
        Record record(layout);
        for (int i = 0; i < layout.fieldCount(); ++i) {
            const QJsonValue v = object.value(layout.fieldName(i));
            record.setValue(i, v.isString() ? v.toString() : v.toVariant().toString());
        }
        const qint64 position = file.append(record.encode());
        if (position == 0)
            return accessFailure(io);
        io.out << position << '\n';
    }
    io.out.flush();
    return Success;
}

// The archive of the journal named by the only argument, or empty after a refusal.
QString namedJournal(const QStringList &args, const char *command, Io &io, int *status)
{
    if (args.size() != 1) {
        *status = usage(io, QLatin1String(command) + QStringLiteral(" vuole il NOME del Cantilog"));
        return QString();
    }
    return journalArchive(args.first(), io, status);
}

} // namespace

int dumpJournal(const QStringList &args, Io &io)
{
    int status = Success;
    const QString path = namedJournal(args, "dump journal", io, &status);
    return path.isEmpty() ? status : dump(Layouts::journal(), path, io);
}

int dumpEquipment(const QStringList &args, Io &io)
{
    return args.isEmpty() ? dump(Layouts::equipment(), Archives::equipmentPath(), io)
                          : noArguments(io, "dump equipment");
}

int dumpWorkers(const QStringList &args, Io &io)
{
    return args.isEmpty() ? dump(Layouts::workers(), Archives::workersPath(), io) : noArguments(io, "dump workers");
}

int appendJournal(const QStringList &args, Io &io)
{
    int status = Success;
    const QString path = namedJournal(args, "append journal", io, &status);
    return path.isEmpty() ? status : append(Layouts::journal(), path, io);
}

int appendEquipment(const QStringList &args, Io &io)
{
    return args.isEmpty() ? append(Layouts::equipment(), Archives::equipmentPath(), io)
                          : noArguments(io, "append equipment");
}

int appendWorkers(const QStringList &args, Io &io)
{
    return args.isEmpty() ? append(Layouts::workers(), Archives::workersPath(), io) : noArguments(io, "append workers");
}

} // namespace Cli

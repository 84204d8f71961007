/*
 * Implements the CLI commands that dump, append to, update and check the journal, equipment and
 * worker archives. Each public command checks its arguments and resolves the archive path,
 * journals by name through namedJournal. It then hands a layout or rule set to one of four shared
 * helpers. dump writes JSON built by hand. append and update read JSON from standard input and
 * store each given field in its stored form. update takes an UpdateGuard, which lets the journal
 * consult the seal register before and after a rewrite.
 */
#include "cli/Commands.h"

#include "archive/ArchiveCheck.h"
#include "archive/ArchiveFile.h"
#include "archive/Archives.h"
#include "archive/Record.h"
#include "archive/RecordStore.h"
#include "equipment/EquipmentRecord.h"
#include "foundation/Text.h"
#include "journal/JournalRecord.h"
#include "journal/Seals.h"
#include "workers/WorkerRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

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

// Writes every record as a JSON object holding its position and then all fields in layout order,
// decoded raw. The text is built in memory and written only after the scan succeeds, so a failed
// scan leaves standard output empty.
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
        // The first object opens on a new line without a comma; if no record arrives, first stays
        // true and the output is just [].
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
    // Flushes the string stream so that everything buffered reaches json before it is printed.
    out.flush();
    io.out << json << '\n';
    io.out.flush();
    return Success;
}

// A JSON value as the text of a field: strings as they are, numbers and the rest as text.
QString fieldText(const QJsonValue &v) { return v.isString() ? v.toString() : v.toVariant().toString(); }

// Builds one record per object of the input array; fields the object leaves out keep a fresh
// Record's value, and keys outside the layout are ignored. A non-object element refuses the whole
// input before anything is written.
int append(const RecordRules &rules, const QString &path, Io &io)
{
    const RecordLayout &layout = rules.layout();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(io.in.readAll().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return usage(io, QStringLiteral("l'ingresso deve essere un array JSON di oggetti"));
    const QJsonArray items = doc.array();
    QList<Record> records;
    for (const QJsonValue &item : items) {
        if (!item.isObject())
            return usage(io, QStringLiteral("l'ingresso deve essere un array JSON di oggetti"));
        const QJsonObject object = item.toObject();
        Record record(layout);
        for (int i = 0; i < layout.fieldCount(); ++i)
            if (object.contains(layout.fieldName(i)))
                record.setValue(i, rules.storedForm(i, fieldText(object.value(layout.fieldName(i)))));
        records.append(record);
    }
    // Positions are printed once their records are on disk.
    QList<qint64> positions;
    const RecordStore::Outcome outcome = RecordStore::append(path, records, &positions);
    for (qint64 position : positions)
        io.out << position << '\n';
    io.out.flush();
    return outcome == RecordStore::Outcome::Done ? Success : accessFailure(io);
}

// What happens around a rewrite: `before` sees the bytes stored and the new ones and returns the
// exit status to stop with (its message written), or Continue; `after` records the change done.
constexpr int Continue = -1;
struct UpdateGuard {
    std::function<int(qint64 position, const QByteArray &stored, const QByteArray &bytes)> before;
    std::function<int(qint64 position, const QByteArray &bytes)> after;
};

// Rewrites the record at a 1-based position with the fields of a JSON object read from standard
// input. With a before hook, the record is first read and changed in memory, so the hook can
// compare the stored bytes with the new ones. RecordStore::update then applies the same change
// lambda to the file.
int update(const RecordRules &rules, const QString &path, const QString &positionText, Io &io,
           const UpdateGuard &guard = {})
{
    const RecordLayout &layout = rules.layout();
    bool ok = false;
    const qint64 position = positionText.toLongLong(&ok);
    // Zero, negatives and non-numbers are usage errors; a position past the end is left to
    // RecordStore, which reports PastEnd.
    if (!ok || position < 1)
        return usage(io, QStringLiteral("posizione non valida: ") + positionText);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(io.in.readAll().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return usage(io, QStringLiteral("l'ingresso deve essere un oggetto JSON"));
    const QJsonObject object = doc.object();
    const auto change = [&](Record &stored) {
        for (int i = 0; i < layout.fieldCount(); ++i)
            if (object.contains(layout.fieldName(i)))
                stored.setValue(i, rules.storedForm(i, fieldText(object.value(layout.fieldName(i)))));
    };
    QByteArray bytes;
    if (guard.before) {
        QByteArray stored;
        ArchiveFile file(path, layout.recordSize());
        // If the file cannot be opened or the record read, the hook is skipped and
        // RecordStore::update alone decides the outcome.
        if (file.open() && file.read(position, &stored)) {
            Record record = Record::decode(layout, stored.constData(), /*raw=*/true);
            change(record);
            bytes = record.encodeKeeping(stored);
            file.close();
            if (const int status = guard.before(position, stored, bytes); status != Continue)
                return status;
        }
    }
    switch (RecordStore::update(path, layout, position, change)) {
    case RecordStore::Outcome::Done:
        // bytes stays empty when no before hook ran or the record could not be read, and then the
        // after hook is skipped.
        if (guard.after && !bytes.isEmpty())
            if (const int status = guard.after(position, bytes); status != Continue)
                return status;
        io.out << position << '\n';
        io.out.flush();
        return Success;
    case RecordStore::Outcome::PastEnd:
        // A position past the end gives the warning status 1, not an access failure.
        printMessage(io.err, RecordStore::pastEndMessage(position));
        return ProgramWarning;
    case RecordStore::Outcome::AccessFailed:
        break;
    }
    return accessFailure(io);
}

// Any problem found makes the exit status a warning; with none the count line reads "0 problemi"
// and the status is success.
int checkArchive(const RecordLayout &layout, const QString &path, Io &io)
{
    QList<ArchiveCheck::Problem> problems;
    if (!ArchiveCheck::run(path, layout, &problems))
        return accessFailure(io);
    // Tabs separate the three parts; each part stays on its line.
    for (const ArchiveCheck::Problem &p : problems)
        io.out << p.position << '\t' << Text::blankControls(p.field) << '\t' << Text::blankControls(p.what) << '\n';
    io.out << (problems.size() == 1 ? QStringLiteral("1 problema") : QStringLiteral("%1 problemi").arg(problems.size()))
           << '\n';
    io.out.flush();
    return problems.isEmpty() ? Success : ProgramWarning;
}

// The archive of the journal named by the first argument, or empty after a refusal; `extra`
// arguments follow the name.
QString namedJournal(const QStringList &args, const char *command, Io &io, int *status, int extra = 0)
{
    // extra counts the words after the name: update journal passes 1 for the position, so it needs
    // exactly two arguments.
    if (args.size() != 1 + extra) {
        *status = usage(io, QLatin1String(command) + QStringLiteral(" vuole il NOME del Cantilog"));
        return QString();
    }
    return journalArchive(args.first(), io, status);
}

} // namespace

// Journal commands take the journal's name; the equipment and worker commands use fixed archive
// paths and take no arguments.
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
    return path.isEmpty() ? status : append(JournalRecord::rules(), path, io);
}

int appendEquipment(const QStringList &args, Io &io)
{
    return args.isEmpty() ? append(EquipmentRecord::rules(), Archives::equipmentPath(), io)
                          : noArguments(io, "append equipment");
}

int appendWorkers(const QStringList &args, Io &io)
{
    return args.isEmpty() ? append(WorkerRecord::rules(), Archives::workersPath(), io)
                          : noArguments(io, "append workers");
}

// A sealed page changes only with --yes, and every change of a page the seal register knows is
// recorded there, as the page editor's Save does.
int updateJournal(const QStringList &args, Io &io)
{
    // --yes is removed wherever it appears before the words are counted, so it may come before or
    // after the name and position.
    QStringList rest = args;
    const bool yes = rest.removeAll(QStringLiteral("--yes")) > 0;
    int status = Success;
    const QString path = namedJournal(rest, "update journal", io, &status, 1);
    if (path.isEmpty())
        return status;
    // check is filled by the before hook and read by the after hook; both lambdas capture it by
    // reference, so it must outlive the update call.
    Seals::SaveCheck check;
    UpdateGuard guard;
    guard.before = [&](qint64 position, const QByteArray &stored, const QByteArray &bytes) {
        check = Seals::beforeSave(path, position, stored);
        if (!check.readable) {
            printMessage(io.err, Seals::registerFailureMessage());
            return int(AccessFailure);
        }
        // A sealed page whose bytes would not change passes without --yes, since stored equals
        // bytes.
        if (check.sealed && stored != bytes && !yes) {
            printMessage(io.err, Seals::saveQuestion(check));
            return int(ProgramWarning);
        }
        return Continue;
    };
    // If the register cannot record the change, the record is already rewritten, yet the command
    // exits with status 3 and prints no position.
    guard.after = [&](qint64 position, const QByteArray &bytes) {
        if (Seals::afterSave(path, position, check, bytes))
            return Continue;
        printMessage(io.err, Seals::registerFailureMessage());
        return int(AccessFailure);
    };
    // rest.at(1) is the position: namedJournal has already required exactly the name and one more
    // word.
    return update(JournalRecord::rules(), path, rest.at(1), io, guard);
}

// Equipment and worker updates pass no guard, so no record is read before the rewrite.
int updateEquipment(const QStringList &args, Io &io)
{
    return args.size() == 1 ? update(EquipmentRecord::rules(), Archives::equipmentPath(), args.first(), io)
                            : usage(io, QStringLiteral("update equipment vuole la POSIZIONE"));
}

int updateWorkers(const QStringList &args, Io &io)
{
    return args.size() == 1 ? update(WorkerRecord::rules(), Archives::workersPath(), args.first(), io)
                            : usage(io, QStringLiteral("update workers vuole la POSIZIONE"));
}

int checkJournal(const QStringList &args, Io &io)
{
    int status = Success;
    const QString path = namedJournal(args, "check-archive journal", io, &status);
    return path.isEmpty() ? status : checkArchive(Layouts::journal(), path, io);
}

int checkEquipment(const QStringList &args, Io &io)
{
    return args.isEmpty() ? checkArchive(Layouts::equipment(), Archives::equipmentPath(), io)
                          : noArguments(io, "check-archive equipment");
}

int checkWorkers(const QStringList &args, Io &io)
{
    return args.isEmpty() ? checkArchive(Layouts::workers(), Archives::workersPath(), io)
                          : noArguments(io, "check-archive workers");
}

} // namespace Cli

/*
 * Produces the registries' spreadsheet file, an HTML table inside an office XML head, along with
 * the grid rows shown before an export. gridRows decodes every record into trimmed cell texts.
 * write turns such rows into the file, while exportArchive streams the archive straight into it,
 * copying the stored Windows-1252 bytes without decoding them. Both go through SheetWriter, which
 * needs begin, then row once per row, then finish. SheetWriter buffers its output and writes it
 * out about every MiB into a DurableFile that replaces the target only on commit.
 */
#include "archive/Spreadsheet.h"

#include "archive/ArchiveFile.h"
#include "archive/Record.h"
#include "foundation/DurableFile.h"
#include "foundation/FileFailure.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"

#include <algorithm>

namespace Spreadsheet {

namespace {

// Lines that come before the worksheet name, each written verbatim followed by CR LF. The meta tag
// declares windows-1252, the encoding of every cell byte written.
constexpr const char *kHead[] = {
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">",
    "<head>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
    "<!--[if gte mso 9]><xml>",
    "<x:ExcelWorkbook>",
    "<x:ExcelWorksheets>",
    "<x:ExcelWorksheet>",
};

// Lines between the worksheet name and the header cells; they end with an open <tr> that begin()
// fills with the headers and then closes.
constexpr const char *kOptions[] = {
    "<x:WorksheetOptions>",
    "<x:Selected/>",
    "<x:Panes>",
    "<x:Pane>",
    "<x:Number>1</x:Number>",
    "<x:ActiveRow>3</x:ActiveRow>",
    "</x:Pane>",
    "</x:Panes>",
    "<x:ProtectContents>False</x:ProtectContents>",
    "<x:ProtectObjects>False</x:ProtectObjects>",
    "<x:ProtectScenarios>False</x:ProtectScenarios>",
    "</x:WorksheetOptions>",
    "</x:ExcelWorksheet>",
    "</x:ExcelWorksheets>",
    "</x:ExcelWorkbook>",
    "</xml><![endif]-->",
    "</head>",
    "<body>",
    "<table x:str>",
    "<tr>",
};

constexpr const char *kEnd[] = {"</table>", "</body>", "</html>"};

constexpr char kCrLf[] = "\r\n";
// sdnum="...;@" is the text format of LibreOffice Calc, which ignores x:str: "007" stays "007".
constexpr char kCellOpen[] = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
constexpr char kCellClose[] = "</td>\r\n";
// The buffer size at which row() writes out: 1 << 20 bytes is 1 MiB.
constexpr qsizetype kFlushBytes = 1 << 20;

// Only these three bytes become entities; every other byte goes into a cell as it is.
bool isSpecial(char c) { return c == '<' || c == '>' || c == '&'; }

// Writes "<", ">" and "&" from `start` on as entities.
void escapeFrom(QByteArray &out, qsizetype start);

// Appends the cell text trimmed, in Windows-1252, with "<", ">" and "&" as entities.
void appendCell(QByteArray &out, const QString &text)
{
    QStringView view(text);
    qsizetype begin = 0, end = view.size();
    // Trims every code unit up to 32, control characters as well as the blank, before conversion.
    while (begin < end && view[begin].unicode() <= 32)
        ++begin;
    while (end > begin && view[end - 1].unicode() <= 32)
        --end;
    const qsizetype start = out.size();
    Text::appendCp1252(out, view.sliced(begin, end - begin));
    // Escaping starts at `start`, so it covers only the bytes just converted and leaves the markup
    // already in the buffer alone.
    escapeFrom(out, start);
}

void appendLine(QByteArray &out, const QByteArray &text)
{
    out += text;
    out += kCrLf;
}

} // namespace

bool gridRows(const QString &archivePath, const SheetDesign &design, QList<QStringList> *rows)
{
    const RecordLayout &layout = *design.layout;
    struct Source {
        int field;  // -1: the row number
        int joined; // -1: none
    };
    QList<Source> sources;
    for (const GridColumn &c : design.grid) {
        Q_ASSERT(c.field.index < layout.fieldCount() && c.joined.index < layout.fieldCount());
        sources.append({c.field.index, c.joined.index});
    }
    // Each cell text is the field decoded and then trimmed at both ends.
    const auto fieldText = [&](const char *record, int field) {
        return Text::trimBlanks(Record::decodeField(layout, record, field, true));
    };

    ArchiveFile file(archivePath, layout.recordSize());
    if (!file.open())
        return false;
    const bool read = file.scan([&](qint64 position, const char *record) {
        QStringList row;
        row.reserve(sources.size());
        for (const Source &s : sources) {
            // A joined column trims each part before adding the blank, so two empty fields give a
            // cell holding one blank.
            if (s.field < 0)
                row.append(QString::number(position));
            else if (s.joined < 0)
                row.append(fieldText(record, s.field));
            else
                row.append(fieldText(record, s.field) + QLatin1Char(' ') + fieldText(record, s.joined));
        }
        rows->append(std::move(row));
        return true;
    });
    file.close();
    return read;
}

QList<QStringList> shownRows(const QList<QStringList> &archiveRows, const SheetDesign &design)
{
    if (!archiveRows.isEmpty())
        return archiveRows;
    // An empty archive shows kInitialGridRows rows of one empty string per grid column; a
    // five-column grid gives ten lists of five empty cells.
    return QList<QStringList>(kInitialGridRows, QStringList(int(design.grid.size())));
}

namespace {

// Writes the lines of the format: the head and header row, then one row at a time, then the end;
// the file replaces the target only when complete.
class SheetWriter {
public:
    // Keeps a reference to the design, which must outlive the writer.
    SheetWriter(const QString &path, const SheetDesign &design) : m_file(path), m_design(design) {}

    bool begin()
    {
        if (!m_file.open(QIODevice::WriteOnly))
            return false;
        // Reserves the flush threshold plus 64 KiB, so a row that crosses the threshold usually
        // fits without reallocating.
        m_buffer.reserve(kFlushBytes + (64 << 10));
        for (const char *line : kHead)
            appendLine(m_buffer, line);
        // The worksheet name sits between the head lines and the options, converted to
        // Windows-1252.
        appendLine(m_buffer, "<x:Name>" + Text::toCp1252(QString::fromUtf8(m_design.worksheet)) + "</x:Name>");
        for (const char *line : kOptions)
            appendLine(m_buffer, line);
        for (const FileColumn &c : m_design.file)
            appendLine(m_buffer,
                       "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(c.width) + '>' +
                           Text::toCp1252(QString::fromUtf8(c.header)) + "</td>");
        appendLine(m_buffer, "</tr>");
        return true;
    }

    // `cell(buffer, gridColumn)` appends the text of one cell, escaped.
    template <typename Cell>
    bool row(const Cell &cell)
    {
        appendLine(m_buffer, "<tr>");
        // Cells follow the file columns, each taking its text from the grid column it names, so
        // the file's order can differ from the grid's.
        for (const FileColumn &c : m_design.file) {
            m_buffer += kCellOpen;
            cell(m_buffer, c.gridColumn);
            m_buffer += kCellClose;
        }
        appendLine(m_buffer, "</tr>");
        // Writes out only once the buffer holds 1 MiB or more; the row fails only when that write
        // fails.
        return m_buffer.size() < kFlushBytes || flush();
    }

    bool finish()
    {
        for (const char *line : kEnd)
            appendLine(m_buffer, line);
        // Writes out what is left, then commits; the target is replaced only when both succeed.
        return flush() && m_file.commit();
    }

private:
    bool flush()
    {
        // A short write counts as a failure; the buffer is emptied either way.
        const bool ok = m_file.write(m_buffer) == m_buffer.size();
        m_buffer.resize(0); // keeps the allocation for the next rows
        return ok;
    }

    DurableFile m_file;
    const SheetDesign &m_design;
    QByteArray m_buffer;
};

void escapeFrom(QByteArray &out, qsizetype start)
{
    // Finds the first special byte at or after `start`; when there is none the buffer is left as
    // it is, with no copy made.
    const char *first = std::find_if(out.constData() + start, out.constData() + out.size(), isSpecial);
    if (first == out.constData() + out.size())
        return;
    // Copies the tail from that byte on, cuts the buffer there and appends the tail again byte by
    // byte, so "a<b" becomes "a&lt;b".
    const QByteArray tail = out.sliced(first - out.constData());
    out.truncate(first - out.constData());
    for (char c : tail)
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : QByteArrayView(&c, 1);
}

QByteArrayView trimmed(QByteArrayView bytes)
{
    qsizetype begin = 0, end = bytes.size();
    // The same trim as appendCell, done on bytes compared as unsigned, so bytes above 127, such as
    // accented Windows-1252 letters, are kept.
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 32)
        --end;
    return bytes.sliced(begin, end - begin);
}

// The stored Windows-1252 bytes of a field, as the archive string's length says.
QByteArrayView storedBytes(const RecordLayout &layout, const char *record, int field)
{
    // The field begins with one length byte followed by the text. The length is capped at the
    // field's capacity, so a length byte of 200 in a field of capacity 30 yields 30 bytes.
    const char *at = record + layout.offset(field);
    Q_ASSERT(layout.form() == TextForm::LengthPrefixed);
    return QByteArrayView(at + 1, qMin(int(static_cast<unsigned char>(at[0])), layout.field(field).capacity));
}

} // namespace

bool write(const QString &path, const SheetDesign &design, const QList<QStringList> &rows)
{
    SheetWriter writer(path, design);
    if (!writer.begin())
        return false;
    // Stops at the first row whose write fails; finish is then never reached, so the target is not
    // replaced.
    for (const QStringList &row : rows)
        if (!writer.row([&](QByteArray &out, int column) { appendCell(out, row.value(column)); }))
            return false;
    return writer.finish();
}

ExportResult exportArchive(const QString &archivePath, const SheetDesign &design, const QString &path)
{
    const RecordLayout &layout = *design.layout;
    QList<QPair<int, int>> sources; // field (-1: row number) and joined field (-1: none) of each grid column
    for (const GridColumn &c : design.grid)
        sources.append({c.field.index, c.joined.index});

    ArchiveFile archive(archivePath, layout.recordSize());
    qint64 records = 0;
    if (!archive.open() || !archive.count(&records))
        return ExportResult::AccessFailed;
    SheetWriter writer(path, design);
    if (!writer.begin())
        return ExportResult::WriteFailed;
    // An empty archive is written as kInitialGridRows rows of empty cells, matching what shownRows
    // gives.
    if (records == 0) {
        for (int i = 0; i < kInitialGridRows; ++i)
            if (!writer.row([](QByteArray &, int) {}))
                return ExportResult::WriteFailed;
        return writer.finish() ? ExportResult::Done : ExportResult::WriteFailed;
    }
    // The stored bytes are Windows-1252 already: cells are taken from them without decoding.
    bool written = true;
    const bool read = archive.scan([&](qint64 position, const char *record) {
        written = writer.row([&](QByteArray &out, int column) {
            // A file column naming no grid column reads as {-2, -1} and gets an empty cell.
            const auto [field, joined] = sources.value(column, {-2, -1});
            const qsizetype start = out.size();
            if (field == -1) {
                out += QByteArray::number(position);
            } else if (field >= 0 && joined < 0) {
                out += trimmed(storedBytes(layout, record, field));
            } else if (field >= 0) {
                // Each part is trimmed, joined by a blank, and the whole is trimmed again. An
                // empty first field with "X" as the second gives " X", trimmed to "X".
                QByteArray both = trimmed(storedBytes(layout, record, field)).toByteArray();
                both += ' ';
                both += trimmed(storedBytes(layout, record, joined));
                out += trimmed(both);
            }
            // Escaping covers only this cell's bytes, from `start` on.
            escapeFrom(out, start);
        });
        // A failed write is kept in `written` and handed back to the scan.
        return written;
    });
    archive.close();
    // A read failure is reported first, and finish is not called, so the target stays as it was.
    if (!read)
        return ExportResult::AccessFailed;
    // `written` is tested first, so finish runs only when every row went out.
    return written && writer.finish() ? ExportResult::Done : ExportResult::WriteFailed;
}

QString path(const SheetDesign &design) { return ProgramFolder::file(QString::fromUtf8(design.fileName)); }

QString confirmMessage()
{
    return QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
                          "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}

QString doneMessage()
{
    return QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file "
                          "di Excel?");
}

QString failureMessage()
{
    return FileFailure::explain(QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                               "Accertarsi che il file di Excel non sia già aperto."));
}

} // namespace Spreadsheet

/*
 * Builds the page shown as an RTF document and writes it to a fixed file in the program folder.
 * `document` walks the kPieces table in order. For each piece it appends the fixed RTF text, then
 * the escaped, CP1252-encoded value of the piece's field, then the piece's tail. `write` passes
 * the bytes to DurableFile and reports the path only after the save succeeds. The three message
 * functions give the Italian texts for the confirmation, success and failure dialogs around the
 * export.
 */
#include "journal/JournalRtf.h"

#include "foundation/DurableFile.h"
#include "foundation/FileFailure.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"

namespace JournalRtf {

namespace {

// The document, piece after piece: fixed text, then the trimmed value of `field` (if any),
// then the fixed tail.
struct Piece {
    const char *text;
    RecordField field = {};
    const char *tail = "";
};

// Order matters here: the first piece opens the RTF group and the last closes it with the final
// brace, so new pieces belong between them.
constexpr Piece kPieces[] = {
    {R"({\rtf1\ansi\ansicpg1252\deff0\deflang1040{\fonttbl{\f0\fnil\fcharset0 Verdana;}{\f1\fnil Verdana;}})"},
    {R"({\colortbl ;\red0\green0\blue0;})"},
    {R"(\viewkind4\uc1\pard\qc\cf1\b\f0\fs24 CANTILOG\f1\fs16)"},
    {R"(\par \fs24 ________________________________________________)"},
    {R"(\par)"},
    {R"(\par \pard\f0\fs20 Cantilog n.\b0\f1  \f0 )", journalField("Numero")},
    {R"(\par)"},
    {R"(\par \b Data:\b0\f1  \f0 )", journalField("Data")},
    {R"(\par)"},
    {R"(\par \b Committente:\b0\f1  \f0 )", journalField("Committente")},
    {R"(\par)"},
    {R"(\par \b Impresa affidataria o esecutrice:\b0\f1  \f0 )", journalField("Impresa")},
    {R"(\par)"},
    {R"(\par \b Oggetto dei Lavori:\b0\f1  \f0 )", journalField("Oggetto")},
    {R"(\par)"},
    {R"(\par \b Meteo:\b0\f1  \f0 )", journalField("Meteo")},
    {R"(\par)"},
    {R"(\par \b Natura dei terreni:\b0\f1  \f0 )", journalField("Natura")},
    {R"(\par)"},
    {R"(\par \b Numero operai impiegati:\b0\f1  \f0 )", journalField("Totale")},
    {R"(\par)"},
    {R"(\par \b ANNOTAZIONI SPECIALI E GENERALI:\b0\f1  \f0 )", journalField("Annotazioni")},
    {R"(\par)"},
    {R"(\par \b OPERAI E MEZZI:\b0\f1  \f0 )", journalField("Operai")},
    {R"(\par)"},
    {R"(\par \b OSSERVAZIONI E ISTRUZIONI:\b0\f1  \f0 )", journalField("Osservazioni")},
    {R"(\par)"},
    {R"(\par \b Direttore dei Lavori:\b0\f1  \f0 )", journalField("Direttore")},
    {R"(\par)"},
    {R"(\par \b Responsabile del Procedimento:\b0\f1  \f0 )", journalField("Responsabile"), R"(\b)"},
    {R"(\par)"},
    {R"(\par })"},
};
// Pins the piece count, so a piece added or removed without updating this number stops the build.
static_assert(std::size(kPieces) == 32);

} // namespace

QString confirmMessage()
{
    return QStringLiteral("Questa procedura esporterà la scheda corrente in un documento in formato RTF.\r\n\r\n"
                          "Si conferma la creazione del file?");
}

QString doneMessage()
{
    return QStringLiteral("Il file RTF è stato creato con successo.\r\n\r\nSi vuole aprire il documento?");
}

QString failureMessage()
{
    return FileFailure::explain(QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                               "Accertarsi che il documento non sia già aperto."));
}

// The backslash is doubled before the braces are escaped, so the backslashes added for the braces
// are not doubled again. For example a{b}\c becomes a\{b\}\\c.
QByteArray rtfValue(const QString &value)
{
    QString text = Text::trimBlanks(value);
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('{'), QLatin1String("\\{"));
    text.replace(QLatin1Char('}'), QLatin1String("\\}"));
    QString out;
    out.reserve(text.size());
    // Each line break becomes the control word \line plus the blank that ends it. So "uno" CR LF
    // "due" yields "uno\line due", not two breaks.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            // CR LF, or a lone CR or LF, is one line break.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QLatin1String("\\line ");
        } else {
            out += c;
        }
    }
    // The header declares code page 1252, so the finished text is converted to that encoding as
    // the last step.
    return Text::toCp1252(out);
}

QByteArray document(const Record &page)
{
    QByteArray doc;
    for (const Piece &p : kPieces) {
        doc += p.text;
        // Pieces without a field hold a default RecordField, which tests false, so only the
        // value-bearing pieces read the page.
        if (p.field)
            doc += rtfValue(page.value(p.field));
        doc += p.tail;
    }
    return doc;
}

QString path() { return ProgramFolder::file(QLatin1String(kFileName)); }

// `written` may be null; when given, it is set only on success and left untouched on failure.
bool write(const Record &page, QString *written)
{
    const QByteArray doc = document(page);
    if (!DurableFile::save(path(), doc))
        return false;
    if (written)
        *written = path();
    return true;
}

} // namespace JournalRtf

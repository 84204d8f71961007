/*
 * Keeps the nine title-page values in one section of a settings file in the program folder and
 * puts them on the title-page report. The order of kFields fixes the index of each value in every
 * list that read, save and fill pass around. load falls back to nine empty strings when the file
 * cannot be read. prepared builds a report from the title-page layout, fills one memo per field
 * with its prefix and trimmed value, and prepares it with today's date text.
 */
#include "journal/TitlePage.h"

#include "foundation/FileFailure.h"
#include "foundation/Formats.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Text.h"
#include "journal/JournalLayouts.h"

namespace TitlePage {

namespace {

// An entry's place in this table is the index of its value in every QStringList here. A prefix is
// printed before the trimmed value, so "Milano" for Comune prints as "Comune di Milano"; an empty
// prefix prints the value alone.
constexpr Field kFields[] = {
    {"Comune", "txtComune", 250, "Comune di "},
    {"Provincia", "txtProvincia", 250, "Provincia di "},
    {"Numero", "txtNumero", 50, ""},
    {"Committente", "txtCommittente", 250, ""},
    {"Impresa", "txtImpresa", 250, ""},
    {"Oggetto", "txtOggetto", 250, ""},
    {"Estremi", "txtEstremi", 250, ""},
    {"Direttore", "txtDirettore", 50, ""},
    {"Responsabile", "txtResponsabile", 50, ""},
};

QString settingsPath() { return ProgramFolder::file(QLatin1String(kSettingsFile)); }

} // namespace

std::span<const Field> fields() { return kFields; }

std::optional<QStringList> read()
{
    IniFile ini(settingsPath());
    if (!ini.load())
        return std::nullopt;
    QStringList values;
    for (const Field &f : kFields)
        values << ini.value(QLatin1String(kSection), QLatin1String(f.key));
    return values;
}

// When the file cannot be read, the fallback holds one empty string per field, so callers can
// index every field without a size check.
QStringList load() { return read().value_or(QStringList(qsizetype(std::size(kFields)))); }

QString accessFailureMessage()
{
    return FileFailure::explain(
        QStringLiteral("Attenzione: il sistema non permette di salvare i dati del frontespizio.\r\n\r\n"
                       "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                       "del programma."));
}

bool save(const QStringList &values)
{
    IniFile ini(settingsPath());
    // A file that exists but cannot be read is not overwritten.
    if (!ini.load())
        return false;
    // values.value(i) yields an empty string past the end of the list, so a short list clears the
    // remaining keys instead of failing.
    for (qsizetype i = 0; i < qsizetype(std::size(kFields)); ++i)
        ini.setValue(QLatin1String(kSection), QLatin1String(kFields[i].key), Text::trimBlanks(values.value(i)));
    return ini.save();
}

void fill(Report::Report &report, const QStringList &values)
{
    // Portrait is set on every fill, whatever orientation the layout had.
    report.page().setOrientation(Report::Orientation::Portrait);
    QList<Report::MemoText> texts;
    for (qsizetype i = 0; i < qsizetype(std::size(kFields)); ++i)
        texts.append({QString::fromLatin1(kFields[i].control),
                      QString::fromUtf8(kFields[i].prefix) + Text::trimBlanks(values.value(i))});
    Report::setTexts(report, texts);
}

Report::PreparedReport prepared(const QStringList &values)
{
    Report::Report report(JournalLayouts::titlePage());
    fill(report, values);
    // Today's date text is passed to prepare for this report.
    report.prepare(Formats::todayText());
    return report.prepared();
}

} // namespace TitlePage

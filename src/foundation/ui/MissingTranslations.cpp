/*
 * Translator that answers from a fixed table of Italian strings, keyed by Qt context and source
 * text. A lookup with no match returns a null string, which QCoreApplication treats as no
 * translation from this translator.
 */
#include "foundation/ui/MissingTranslations.h"

#include <QByteArrayView>

namespace {

// One row of the table; a lookup matches the context and the source text exactly.
struct Entry {
    const char *context;
    const char *source;
    const char *italian; // UTF-8
};

constexpr Entry kEntries[] = {
    {"QAbstractFileIconProvider", "Folder", "Cartella"},
    {"QAbstractFileIconProvider", "Drive", "Unità"},
    {"QAbstractFileIconProvider", "File", "File"},
    {"QAbstractFileIconProvider", "%1 File", "File %1"},
    {"QPrintSettingsOutput", "Pages", "Pagine"},
    {"QPrintSettingsOutput", "Current Page", "Pagina corrente"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indicare pagine o intervalli separati da virgole; un intervallo è fatto di due numeri separati da un "
     "trattino. Ad esempio 3,5-7,9 stampa le pagine 3, 5, 6, 7 e 9."},
};

} // namespace

QString MissingTranslations::translate(const char *context, const char *sourceText, const char *, int) const
{
    // A null context or source text never matches.
    if (!context || !sourceText)
        return QString();
    // Linear search. Disambiguation and plural count are ignored, so each source text has exactly
    // one Italian form.
    for (const Entry &e : kEntries)
        if (QByteArrayView(context) == QByteArrayView(e.context) &&
            QByteArrayView(sourceText) == QByteArrayView(e.source))
            return QString::fromUtf8(e.italian);
    return QString();
}

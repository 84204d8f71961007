/*
 * Search screen for the journal, built from JournalSearch's design. It takes the archive path from
 * the open journal screen's file label, and on reload it moves that screen's browse to the chosen
 * line's position.
 */
#include "journal/ui/TrovaGiornale.h"

#include "archive/ui/BrowseEdit.h"
#include "foundation/Text.h"
#include "foundation/ui/Dialogs.h"
#include "journal/JournalSearch.h"
#include "journal/ui/Giornale.h"

#include <memory>

TfrmTrovaGiornale *frmTrovaGiornale = nullptr;

TfrmTrovaGiornale::TfrmTrovaGiornale(QWidget *owner)
    : SearchScreen(owner, kCaption, JournalSearch::design(), /*boldFilters=*/false)
{}

void TfrmTrovaGiornale::open(QWidget *owner)
{
    std::unique_ptr<TfrmTrovaGiornale> screen(new TfrmTrovaGiornale(owner));
    screen->setModeWord(QStringLiteral("giornale"));
    Modal::execModal(screen.get());
}

QString TfrmTrovaGiornale::archivePath() const { return frmGiornale ? frmGiornale->lblFile->text() : QString(); }

void TfrmTrovaGiornale::reloadAction(const ListLine &line, const QByteArray &)
{
    // Only acts while the mode word set by open is still "giornale", blanks trimmed; in any other
    // mode the journal browse is left untouched.
    if (Text::trimBlanks(modeWord()) != QLatin1String("giornale"))
        return;
    if (frmGiornale && frmGiornale->browse)
        frmGiornale->browse->load(line.position);
}

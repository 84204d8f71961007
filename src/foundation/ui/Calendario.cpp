/*
 * A modal date picker that writes the chosen date into a line edit. open() builds one over the
 * target's window, gives it the mode word and the target, and runs it through Modal::execModal.
 * The picker is deleted when that call returns. Importa writes the selected date, formatted by
 * Formats::dateText, and accepts, but only for a mode word in kDateWords. Annulla rejects.
 */
#include "foundation/ui/Calendario.h"

#include "foundation/Formats.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/Widgets.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// Starts null; open() builds its own picker and does not set this pointer.
TfrmCalendario *frmCalendario = nullptr;

namespace {

// The mode words of the date fields: the journal page date and the equipment revision date.
constexpr const char *kDateWords[] = {"datagio", "datasca"};

} // namespace

TfrmCalendario::TfrmCalendario(QWidget *owner) : SecondaryScreen(owner, kCaption, QSize(340, 330))
{
    Formats::apply();
    QWidget *c = canvas();
    lblData = Widgets::label(c, "lblData", QStringLiteral("Importare una data:"), QRect(16, 10, 300, 24), 11, true);
    calAppuntamenti = new QCalendarWidget(c);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(16, 38, 308, 230);
    // Italian month and day names, with weeks starting on Monday.
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    // Opens on today's date, as Formats gives it.
    calAppuntamenti->setSelectedDate(Formats::today());
    btnImporta = Widgets::button(c, "btnImporta", QStringLiteral("Importa"), QRect(60, 282, 100, 32));
    btnAnnulla = Widgets::button(c, "btnAnnulla", QStringLiteral("Annulla"), QRect(180, 282, 100, 32));
    connect(btnImporta, &QPushButton::clicked, this, &TfrmCalendario::btnImportaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
}

void TfrmCalendario::open(QLineEdit *target, const QString &modeWord)
{
    // Owned here, so the picker is deleted as soon as the modal run ends, whatever its result.
    std::unique_ptr<TfrmCalendario> calendar(new TfrmCalendario(target->window()));
    calendar->setModeWord(modeWord);
    calendar->setTarget(target);
    Modal::execModal(calendar.get());
}

void TfrmCalendario::btnImportaClick()
{
    // With any other mode word, Importa does nothing and the picker stays open.
    for (const char *word : kDateWords) {
        if (modeWord() != QLatin1String(word))
            continue;
        // With no target the date is dropped, but the picker still closes as accepted.
        if (m_target)
            m_target->setText(Formats::dateText(calAppuntamenti->selectedDate()));
        accept();
        return;
    }
}

void TfrmCalendario::btnAnnullaClick() { reject(); }

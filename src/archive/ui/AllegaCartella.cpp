/*
 * Builds and runs the attachment dialog: three slots, each with a read-only file name, an eraser,
 * Sfoglia and Apri buttons, a description and a preview label, all laid out by one loop. setTarget
 * copies the six values of an AttachmentSlots into the fields. Every change to a file field's text
 * reruns showSlot, which enables Apri, colours an invalid name red and draws the preview. Sfoglia
 * hands the chosen file to Attachments::attach and writes back the name it returns. Applica e
 * chiudi copies the trimmed fields back into the target and accepts; Annulla rejects and writes
 * nothing.
 */
#include "archive/ui/AllegaCartella.h"

#include "archive/Attachments.h"
#include "archive/ui/AttachmentSlots.h"
#include "archive/ui/FieldAccess.h"
#include "foundation/Text.h"
#include "foundation/ui/Dialogs.h"
#include "foundation/ui/PictureButton.h"
#include "foundation/ui/ShellOpen.h"
#include "foundation/ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

// Starts null; the constructor does not set it.
TfrmAllegaCartella *frmAllegaCartella = nullptr;

namespace {

// Keyboard order is given by object names, so it holds only while the constructor keeps naming the
// controls txtFile01, btnSfoglia01 and so on.
const QStringList kTabOrder = {"txtFile01",    "btnSfoglia01", "btnApri01",  "txtDesc01", "txtFile02",
                               "btnSfoglia02", "btnApri02",    "txtDesc02",  "txtFile03", "btnSfoglia03",
                               "btnApri03",    "txtDesc03",    "btnApplica", "btnAnnulla"};

// On this platform "*.*" would hide the files whose names have no extension.
const QString kAllFiles = QStringLiteral("Tutti i file (*)");
const QString kDialogTitle = QStringLiteral("Selezionare il file da allegare:");
// The small picture beside a slot whose file is a picture.
constexpr QSize kPreview(72, 108);

// Appends n padded to at least two digits: numbered("txtFile", 1) gives "txtFile01" and
// numbered("lblCampo", 6) gives "lblCampo06", matching the names in kTabOrder.
QByteArray numbered(const char *prefix, int n)
{
    return QByteArray(prefix) + QByteArray::number(n).rightJustified(2, '0');
}

} // namespace

// Every widget gets fixed geometry on a 634 by 534 client area. The loop fills the named member
// pointers through arrays of their addresses, so one body serves all three slots.
TfrmAllegaCartella::TfrmAllegaCartella(QWidget *owner) : SecondaryScreen(owner, kCaption, QSize(634, 534))
{
    QWidget *c = canvas();
    Widgets::image(c, "imgClip", QStringLiteral("allega"), QRect(14, 10, 56, 70));
    imgLogo = Widgets::label(c, "imgLogo",
                             QStringLiteral("Scegliere ogni documento da allegare con il pulsante Sfoglia...\n"
                                            "Al termine premere Applica e chiudi e poi Salva nella scheda.\n"
                                            "Per aprire un documento allegato premere Apri."),
                             QRect(80, 10, 540, 70), 10, true);

    // Two captions per slot: slot index i uses captions 2i for the name and 2i+1 for the
    // description, so the second slot gets lblCampo03 and lblCampo04.
    QLabel **captions[] = {&lblCampo01, &lblCampo02, &lblCampo03, &lblCampo04, &lblCampo05, &lblCampo06};
    QLineEdit **files[] = {&txtFile01, &txtFile02, &txtFile03};
    QLineEdit **descs[] = {&txtDesc01, &txtDesc02, &txtDesc03};
    PictureButton **erasers[] = {&imgCancella01, &imgCancella02, &imgCancella03};
    QPushButton **browses[] = {&btnSfoglia01, &btnSfoglia02, &btnSfoglia03};
    QPushButton **opens[] = {&btnApri01, &btnApri02, &btnApri03};
    QLabel **previews[] = {&imgAnteprima01, &imgAnteprima02, &imgAnteprima03};
    const char *const ordinals[] = {"1°", "2°", "3°"};

    for (int i = 0; i < 3; ++i) {
        const int slot = i + 1;
        // Each slot is 132 pixels tall: slot 1 starts at y 94, slot 2 at 226 and slot 3 at 358,
        // which leaves room for the buttons at y 488.
        const int top = 94 + i * 132;
        *captions[2 * i] = Widgets::label(c, numbered("lblCampo", 2 * i + 1).constData(),
                                          QStringLiteral("Nome %1 file allegato:").arg(QString::fromUtf8(ordinals[i])),
                                          QRect(14, top, 400, 20), 10, true);
        QLineEdit *file =
            Widgets::lineEdit(c, numbered("txtFile", slot).constData(), QRect(14, top + 22, 290, 28), 0, 10, true);
        // Read-only, so a name can come only from Sfoglia, the eraser or setTarget.
        file->setReadOnly(true);
        // Grey marks the text as not typed in. showSlot switches between this grey and red, so the
        // two colours must stay in step.
        QPalette grey = file->palette();
        grey.setColor(QPalette::Text, QColor(0x60, 0x60, 0x60));
        file->setPalette(grey);
        *files[i] = file;
        *erasers[i] = Widgets::picture(c, numbered("imgCancella", slot).constData(), QStringLiteral("cancella"),
                                       QString(), QRect(310, top + 20, 32, 32));
        *browses[i] = Widgets::button(c, numbered("btnSfoglia", slot).constData(), QStringLiteral("Sfoglia..."),
                                      QRect(350, top + 22, 94, 28));
        *opens[i] = Widgets::button(c, numbered("btnApri", slot).constData(), QStringLiteral("Apri"),
                                    QRect(450, top + 22, 90, 28));
        (*opens[i])->setEnabled(false);
        *captions[2 * i + 1] =
            Widgets::label(c, numbered("lblCampo", 2 * i + 2).constData(),
                           QStringLiteral("Descrizione %1 file allegato:").arg(QString::fromUtf8(ordinals[i])),
                           QRect(14, top + 58, 400, 20), 10, true);
        *descs[i] =
            Widgets::lineEdit(c, numbered("txtDesc", slot).constData(), QRect(14, top + 80, 526, 30), 0, 12, true);
        *previews[i] = Widgets::label(c, numbered("imgAnteprima", slot).constData(), QString(),
                                      QRect(548, top, kPreview.width(), kPreview.height()), 8, true);
        (*previews[i])->setAlignment(Qt::AlignCenter);
        (*previews[i])->setWordWrap(true);

        QPushButton *open = *opens[i];
        // Any change of the file text, including setText from setTarget or Sfoglia and the
        // eraser's clear, refreshes that slot. The slot number is captured by value, so each
        // lambda keeps its own number.
        connect(file, &QLineEdit::textChanged, this, [this, slot] { showSlot(slot); });
        connect(*erasers[i], &QToolButton::clicked, this, [this, slot] { imgCancellaClick(slot); });
        connect(*browses[i], &QPushButton::clicked, this, [this, slot] { btnSfogliaClick(slot); });
        connect(open, &QPushButton::clicked, this, [this, slot] { btnApriClick(slot); });
    }

    btnApplica = Widgets::button(c, "btnApplica", QStringLiteral("Applica e chiudi"), QRect(300, 488, 170, 34));
    btnAnnulla = Widgets::button(c, "btnAnnulla", QStringLiteral("Annulla"), QRect(480, 488, 140, 34));
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
    // Applied last, after every named control exists.
    Widgets::setTabOrder(this, kTabOrder);
}

// Slot 1 to 3 maps to txtFile01 to txtFile03 by array index; callers pass only these numbers.
QLineEdit *TfrmAllegaCartella::fileField(int slot) const
{
    QLineEdit *const files[] = {txtFile01, txtFile02, txtFile03};
    return files[slot - 1];
}

QLineEdit *TfrmAllegaCartella::descField(int slot) const
{
    QLineEdit *const descs[] = {txtDesc01, txtDesc02, txtDesc03};
    return descs[slot - 1];
}

// Refreshes one slot from its file text. Apri is enabled only when Attachments::canOpen accepts
// the name. A name that is not blank and not a plain name turns the text and the preview red, with
// the not-valid warning as both tooltip and preview text.
void TfrmAllegaCartella::showSlot(int slot)
{
    QPushButton *const opens[] = {btnApri01, btnApri02, btnApri03};
    QLabel *const previews[] = {imgAnteprima01, imgAnteprima02, imgAnteprima03};
    QLineEdit *file = fileField(slot);
    const QString name = FieldAccess::text(file);
    opens[slot - 1]->setEnabled(Attachments::canOpen(name));
    // A blank or empty name is never flagged; it only means the slot is free.
    const bool notValid = !Text::trimBlanks(name).isEmpty() && !Attachments::isPlainName(name);
    QPalette palette = file->palette();
    palette.setColor(QPalette::Text, notValid ? QColor(0xC0, 0, 0) : QColor(0x60, 0x60, 0x60));
    file->setPalette(palette);
    file->setToolTip(notValid ? Attachments::notValidText() : QString());
    QLabel *preview = previews[slot - 1];
    preview->setStyleSheet(notValid ? QStringLiteral("color: #C00000;") : QString());
    // An invalid name gets no thumbnail; the warning text takes its place.
    if (notValid) {
        preview->setText(Attachments::notValidText());
        return;
    }
    // When thumbnail returns a null image the preview is cleared, which also removes an earlier
    // pixmap or warning.
    const QImage picture = Attachments::thumbnail(name, kPreview);
    if (picture.isNull())
        preview->clear();
    else
        preview->setPixmap(QPixmap::fromImage(picture));
}

// Keeps the pointer for btnApplicaClick and loads the fields from it. A null target empties all
// six fields and makes Applica e chiudi write nothing back.
void TfrmAllegaCartella::setTarget(AttachmentSlots *target)
{
    m_target = target;
    for (int slot = 1; slot <= AttachmentSlots::kSlots; ++slot) {
        // Values are trimmed on the way in as on the way out, so an untouched slot is written back
        // with the same text.
        fileField(slot)->setText(target ? Text::trimBlanks(FieldAccess::text(target->file(slot))) : QString());
        descField(slot)->setText(target ? Text::trimBlanks(FieldAccess::text(target->desc(slot))) : QString());
    }
}

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    // An empty result means the dialog was cancelled, and the slot stays as it was.
    const QString chosen = Dialogs::instance().openFileName(this, kDialogTitle, kAllFiles);
    if (chosen.isEmpty())
        return;
    // attach gets a callback that asks the overwrite question only when it calls it. On either
    // failure outcome below, the slot keeps its old name.
    const Attachments::Result r =
        Attachments::attach(chosen, [this] { return Modal::confirm(this, Attachments::overwriteQuestion()); });
    if (r.outcome == Attachments::Outcome::Failed) {
        Modal::error(this, Attachments::copyFailureMessage());
        return;
    }
    if (r.outcome == Attachments::Outcome::NameNotStorable) {
        Modal::warning(this, Attachments::nameNotStorableMessage());
        return;
    }
    // The field takes the name that attach returns, not the chosen path.
    fileField(slot)->setText(r.name);
    showSlot(slot); // the file may be new under the same name
}

// canOpen is checked again because the button's enabled state is refreshed only when the text
// changes.
void TfrmAllegaCartella::btnApriClick(int slot)
{
    const QString name = FieldAccess::text(fileField(slot));
    if (Attachments::canOpen(name))
        TMisc::Open(Attachments::openTarget(name));
}

// Frees the slot; the textChanged connection then refreshes Apri and the preview.
void TfrmAllegaCartella::imgCancellaClick(int slot) { fileField(slot)->clear(); }

// Writes all six fields back, trimmed, only when a target was set, then closes with acceptance
// either way.
void TfrmAllegaCartella::btnApplicaClick()
{
    if (m_target) {
        for (int slot = 1; slot <= AttachmentSlots::kSlots; ++slot) {
            m_target->file(slot)->setText(Text::trimBlanks(FieldAccess::text(fileField(slot))));
            m_target->desc(slot)->setText(Text::trimBlanks(FieldAccess::text(descField(slot))));
        }
    }
    accept();
}

// Closes without touching the target, so the editor keeps its earlier attachments.
void TfrmAllegaCartella::btnAnnullaClick() { reject(); }

/*
 * Checks a journal archive's seals and shows the result in a modal list, one line per sealed page
 * carrying that page's position. A summary line counts the pages, the digitally signed ones and
 * the register state. The check runs in FormShow, which also sets the register text that the print
 * title reuses.
 */
#include "journal/ui/VerificaGiornale.h"

#include "archive/ui/ResultList.h"
#include "foundation/ui/Dialogs.h"
#include "journal/Seals.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <memory>

TfrmVerificaGiornale::TfrmVerificaGiornale(QWidget *owner, const QString &archivePath, const QString &journalName)
    : SecondaryScreen(owner, kCaption, QSize(862, 560)), m_archive(archivePath), m_name(journalName)
{
    panVerifica = new ResultList(canvas(), "panVerifica", QRect(0, 0, 862, 560));
    // Choosing a line does nothing; the list is only for reading, finding and printing.
    panVerifica->choose = [](const ListLine &) {};
    panVerifica->printTitle = [this] {
        return QStringLiteral("Verifica dei sigilli del Cantilog ") + m_name + QStringLiteral(": ") + m_registerText;
    };
    connect(panVerifica, &ResultList::closeRequested, this, &QDialog::reject);
}

void TfrmVerificaGiornale::FormShow()
{
    const Seals::Verification v = Seals::verify(m_archive);
    // An unreadable register is reported, but the screen goes on and lists whatever pages verify
    // returned.
    if (!v.readable)
        Modal::error(this, Seals::registerFailureMessage());
    m_registerText = Seals::registerText(v);
    QList<ListLine> lines;
    for (const Seals::PageCheck &p : v.pages)
        lines.append({Seals::listLine(p), p.position});
    panVerifica->setLines(lines);
    panVerifica->resetFind();
    const auto isSigned = [](const Seals::PageCheck &p) {
        return p.state == Seals::PageState::Signed || p.state == Seals::PageState::SignedChanged;
    };
    // Both signed states count, SignedChanged included. For example, 5 pages with 2 signed give "5
    // (firmate digitalmente: 2)", followed by the register text.
    const qsizetype signedPages = std::count_if(v.pages.begin(), v.pages.end(), isSigned);
    QString count = QString::number(v.pages.size());
    if (signedPages > 0)
        count += QStringLiteral(" (firmate digitalmente: %1)").arg(signedPages);
    panVerifica->lblRigo03->setText(QStringLiteral("Pagine sigillate: %1 - %2").arg(count, m_registerText));
    panVerifica->txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmVerificaGiornale::open(QWidget *owner, const QString &archivePath, const QString &journalName)
{
    std::unique_ptr<TfrmVerificaGiornale> screen(new TfrmVerificaGiornale(owner, archivePath, journalName));
    Modal::execModal(screen.get());
}

/*
 * Implements the Dialogs seam with Qt message boxes, file dialogs, print dialog and preview, and
 * with xdg-open, and provides the Modal shorthands. Dialogs::instance() returns the installed
 * implementation when one is set, else a function-local PlatformDialogs. Every Modal function goes
 * through instance(), so an installed implementation receives each of those calls.
 * previewCommands() reshapes the preview's tool bar after the dialog has built it. shellOpen()
 * reports a failure only once the opener has ended.
 */
#include "foundation/ui/Dialogs.h"

#include "foundation/Text.h"
#include "foundation/ui/ShellOpen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QToolBar>
#include <QUrl>

namespace {

// The preview offers print, zoom, full screen and close: the page of a report is fixed, so
// the orientation, page setup and page navigation commands are hidden.
void previewCommands(QPrintPreviewDialog *dialog)
{
    auto *bar = dialog->findChild<QToolBar *>();
    if (!bar)
        return;
    // Texts come from QPrintPreviewDialog's own translation, so they match its actions in the
    // running language.
    const QStringList kept = {QPrintPreviewDialog::tr("Print"), QPrintPreviewDialog::tr("Fit width"),
                              QPrintPreviewDialog::tr("Fit page"), QPrintPreviewDialog::tr("Zoom in"),
                              QPrintPreviewDialog::tr("Zoom out")};
    // A separator is shown only when a kept command came after the previous separator. For
    // example, Print, separator, two hidden commands, separator shows the first separator and
    // hides the second; a leading separator is always hidden.
    bool separatorDue = false;
    for (QAction *a : bar->actions()) {
        if (a->isSeparator()) {
            a->setVisible(separatorDue);
            separatorDue = false;
            continue;
        }
        // The zoom factor box is the only command shown as a combo box.
        const bool keep = kept.contains(a->text()) || qobject_cast<QComboBox *>(bar->widgetForAction(a));
        a->setVisible(keep);
        separatorDue = separatorDue || keep;
    }
    bar->addSeparator();
    QAction *full = bar->addAction(QStringLiteral("Schermo intero"));
    full->setCheckable(true);
    // Unchecking returns the window to maximised, the state the preview opens in.
    QObject::connect(full, &QAction::toggled, dialog,
                     [dialog](bool on) { dialog->setWindowState(on ? Qt::WindowFullScreen : Qt::WindowMaximized); });
    QAction *close = bar->addAction(QStringLiteral("Chiudi"));
    QObject::connect(close, &QAction::triggered, dialog, &QDialog::reject);
}

class PlatformDialogs final : public Dialogs {
public:
    // The button pressed is not returned, even for Confirmation; confirm() is the call that gives
    // the answer.
    void message(QWidget *parent, MessageKind kind, const QString &message) override
    {
        const QString text = Text::messageLines(message);
        const QString title = QGuiApplication::applicationDisplayName();
        switch (kind) {
        case MessageKind::Warning:
            QMessageBox::warning(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageKind::Error:
            QMessageBox::critical(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageKind::Information:
            QMessageBox::information(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageKind::Confirmation:
            QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No);
            break;
        case MessageKind::Plain: {
            QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
            box.exec();
            break;
        }
        }
    }

    bool confirm(QWidget *parent, const QString &text) override
    {
        return QMessageBox::question(parent, QGuiApplication::applicationDisplayName(), Text::messageLines(text),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }

    QString openFileName(QWidget *parent, const QString &title, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }

    QString saveFileName(QWidget *parent, const QString &title, const QString &proposed, const QString &filter) override
    {
        // Asks nothing about overwriting; the caller asks through Modal::confirm.
        return QFileDialog::getSaveFileName(parent, title, proposed, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    bool printDialog(QWidget *parent, QPrinter *printer) override
    {
        QPrintDialog dialog(printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void preview(QWidget *parent, const std::function<void(QPrinter *)> &paint) override
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog dialog(&printer, parent, Qt::Window);
        // The document names itself on the printer; the window takes that name as caption.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *p) {
            paint(p);
            if (!p->docName().isEmpty())
                dialog.setWindowTitle(p->docName());
        });
        if (auto *view = dialog.findChild<QPrintPreviewWidget *>()) {
            view->setZoomMode(QPrintPreviewWidget::CustomZoom);
            // Opens at actual size rather than fitted to the window.
            view->setZoomFactor(1.0);
        }
        previewCommands(&dialog);
        dialog.setWindowState(Qt::WindowMaximized);
        dialog.exec();
    }

    // Through xdg-open, whose exit status tells when no program opens the target; the message
    // comes when it ends, as it may wait for the program it started.
    void shellOpen(const QString &url) override
    {
        // Parented to the application so it outlives this call; it is deleted when it finishes or
        // fails to start.
        auto *opener = new QProcess(qApp);
        const auto report = [url] {
            Modal::error(QApplication::activeWindow(), TMisc::failureMessage(url, TMisc::Failure::NoProgram));
        };
        QObject::connect(opener, &QProcess::finished, opener, [opener, report](int code, QProcess::ExitStatus status) {
            opener->deleteLater();
            // Only a normal exit with a nonzero code is reported; a crash of xdg-open shows no
            // message.
            if (status == QProcess::NormalExit && code != 0)
                report();
        });
        QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, url, report](QProcess::ProcessError e) {
            // Qt emits finished() for other errors but not for a start failure, so this branch
            // deletes the process itself and tries QDesktopServices instead.
            if (e != QProcess::FailedToStart)
                return;
            opener->deleteLater();
            if (!QDesktopServices::openUrl(QUrl(url)))
                report();
        });
        // xdg-open's error output goes to this process's standard error.
        opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        opener->start(QStringLiteral("xdg-open"), {url});
    }

    int execModal(QDialog *screen) override { return screen->exec(); }
};

PlatformDialogs &platform()
{
    static PlatformDialogs dialogs;
    return dialogs;
}

Dialogs *g_installed = nullptr;

} // namespace

// An installed implementation takes over every call until install(nullptr).
Dialogs &Dialogs::instance() { return g_installed ? *g_installed : platform(); }

void Dialogs::install(Dialogs *dialogs) { g_installed = dialogs; }

namespace Modal {
void message(QWidget *parent, MessageKind kind, const QString &text)
{
    Dialogs::instance().message(parent, kind, text);
}
void warning(QWidget *parent, const QString &text) { message(parent, MessageKind::Warning, text); }
void error(QWidget *parent, const QString &text) { message(parent, MessageKind::Error, text); }
void information(QWidget *parent, const QString &text) { message(parent, MessageKind::Information, text); }
void plain(QWidget *parent, const QString &text) { message(parent, MessageKind::Plain, text); }
bool confirm(QWidget *parent, const QString &text) { return Dialogs::instance().confirm(parent, text); }
int execModal(QDialog *screen) { return Dialogs::instance().execModal(screen); }
} // namespace Modal

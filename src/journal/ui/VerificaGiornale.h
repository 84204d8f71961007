#pragma once

#include "foundation/ui/Screen.h"

class ResultList;

// The check of one journal's seals: one line per sealed page (page, date, state) and the state
// of the seal register, printable with the list summary report.
class TfrmVerificaGiornale : public SecondaryScreen {
    Q_OBJECT
public:
    static constexpr const char *kCaption = " Verifica dei sigilli del Cantilog";
    TfrmVerificaGiornale(QWidget *owner, const QString &archivePath, const QString &journalName);

    ResultList *panVerifica = nullptr;

    // Checks the journal of `archivePath` and shows the result modally.
    static void open(QWidget *owner, const QString &archivePath, const QString &journalName);

protected:
    void FormShow() override;

private:
    QString m_archive;
    QString m_name;
    QString m_registerText;
};

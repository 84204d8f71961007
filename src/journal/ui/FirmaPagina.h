#pragma once

class QWidget;

// The digital signature of the page shown in the page editor, driven from the print screen:
// the certificate chosen among those of the user's smart card, the PIN asked, the page's PDF
// signed and kept in "Documenti_Allegati"; and a page signed with another program brought in.
namespace FirmaPagina {
void sign(QWidget *screen);
void importSigned(QWidget *screen);
} // namespace FirmaPagina

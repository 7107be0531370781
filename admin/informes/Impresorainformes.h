#pragma once

#include "plataforma/informes/Render.h"

#include <QString>


// The printer of the back office's reports. Until the user chooses one in a
// launcher ("Configurar impresora") it is the default printer; the choice holds
// for every later printout and preview until the program ends.

// The printer chosen; empty while none was (the default printer).
QString ImpresoraInformes();
void CambiarImpresoraInformes(const QString& impresora);
// Where the reports print.
plataforma::informes::PrinterTarget DestinoInformes();

// The printer dialog over the installed printers, the current one selected; the
// printer chosen becomes the reports' printer. False when cancelled.
bool ConfigurarImpresoraInformes();

// A laid-out report previewed ('P': the modal preview, maximised, from which the
// user may print) or printed at once ('I') on the reports' printer; any other
// letter does nothing. A printout on another printer than the one chosen (it is
// no longer installed) says so. Throws plataforma::informes::ReportError when
// nothing could be printed. `copias`: how many times it prints.
void PresentarInforme(const plataforma::informes::PageModel& paginas, char modo, int copias = 1);

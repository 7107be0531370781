#pragma once

#include <QString>

namespace plataforma::informes {
struct PageModel;
}

// The graphic printouts of the terminal go to an installed printer through the
// report layer. `impresora` is the printer value of the desk (NOMBRE_IMPRESORA or
// NOMBRE_IMPRESORAF): an installed printer's name; when no installed printer has
// it (or it is empty) the default printer is used.
//
// Returns what the user must be told although the printout went out: the printer
// used is not the one configured (both named, and `documento`); empty otherwise.
// Throws ErrorImpresion (Cimpresoratexto.h) when nothing was printed: no printer is
// installed, or the printer failed (named); the message says which `documento`
// ("el ticket nº 27") and ends with `despues` (what became of the sale).
QString ImprimirPaginas(const plataforma::informes::PageModel& paginas, const QString& impresora,
                        const QString& documento, const QString& despues);

#pragma once
#include <QString>
#include <QStringList>

// The invoice of a ticket on the desk's invoice printer, by the desk's invoice mode (MODOF of the desk's row:
// 1 the A4 report, anything else the text invoice), with the copies rule of `modoCopias` (2 asks for a second
// copy, 3 asks whether to print at all, anything else one copy). The desk and establishment are DatosKVO's.
// Returns the notices of printouts that went to another printer than the desk's (empty: none); throws
// ErrorImpresion (venta/impresion/Cimpresoratexto.h) when a copy did not go out.
QStringList ImprimirFactura(int idFactura, int modoCopias);

// The receipt of a credit collection on the desk's ticket printer (a text desk only: a graphic desk prints none).
// `facturas` is the collected tickets' ids separated by ", ". Throws ErrorImpresion when it did not go out.
void ImprimirReciboCobro(const QString& idCobro, const QString& facturas);

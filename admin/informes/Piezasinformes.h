#pragma once

#include "plataforma/bd/Types.h"

#include <QString>

namespace plataforma::bd {
class Query;
class RecordStore;
}
namespace plataforma::informes {
struct Band;
class RowSource;
}  // namespace plataforma::informes

// What the back office's reports of sales, cash desks, articles and stock share.

// Amounts as the reports print them.
inline const QString kMascaraImporte = QStringLiteral("#,##0.00 €");

// The workstation's establishment, read from the settings file of the program
// every time a report loads (the value "Establecimiento"). Throws
// plataforma::registro::RegistryError, naming the value and the file, when it is
// missing or no number: no statement runs with it.
int EstablecimientoInformes();

// An id that a launcher holds as text (a desk, a seller, a batch, a warehouse),
// as a number; std::runtime_error saying that `que` is not valid when it is none.
int IdDeTexto(const QString& texto, const QString& que);

// The position of a column of a result, by name whatever its case; std::runtime_error
// naming it when the result has none.
int ColumnaDe(const plataforma::bd::RecordStore& filas, const char* nombre);

// Replaces the query's statement and parameters, and opens it.
void AbrirConsulta(plataforma::bd::Query& q, const QString& sql, const plataforma::bd::Params& params = {});

// A value of the current row as a number; 0 for a null.
double Numero(const plataforma::informes::RowSource& fila, const QString& campo);

// A framed, bold box with a caption and, after it, a text of the row the page
// starts with (the desk, the seller, the warehouse of the page), under the
// common page header; the band grows to hold it.
void RecuadroDePagina(plataforma::informes::Band& cabecera, const QString& nombre, const QString& rotulo,
                      const QString& campo, double ancho = 90);

// The values of a sold line: the discount of one unit, the unit's price with its
// discount and tax, and the line's (times the quantity).
struct ValoresLinea {
    double ImporteDescuento = 0, PVP = 0, PVP_Total = 0;
};
ValoresLinea ValoresDeLinea(double precioNeto, double descuento, double impuesto, double cantidad);
// The same from a row's PRECIO_NETO, DESCUENTO, IMPUESTO and CANTIDAD.
ValoresLinea ValoresDeLinea(const plataforma::informes::RowSource& fila);

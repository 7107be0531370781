/*
 * Checks a typed figure against a fixed range before it is used. Each public check builds the
 * range for its kind of figure and passes it to comprobar, which returns quietly when the figure
 * fits and otherwise throws DatabaseError naming the box's caption.
 */
#include "venta/nucleo/CifrasTecleadas.h"

#include "bd/Catalogo.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/SchemaInfo.h"
#include "plataforma/ui/DBControles.h"

#include <cmath>

namespace cifras {

namespace {

using plataforma::bd::NumberRange;

void comprobar(double valor, const NumberRange& rango, const QString& caja, bool entero = false) {
    // When entero is set, a figure in range that has a fraction, such as 2.5, is refused too.
    if (rango.holds(valor) && (!entero || valor == std::trunc(valor))) return;
    throw plataforma::bd::DatabaseError(plataforma::bd::outOfRange(plataforma::ui::captionText(caja), rango, entero));
}

}  // namespace

void ComprobarImporte(double euros, const QString& caja) {
    comprobar(euros, {NumberRange::Kind::Amount, -bd::kImporteMaximo, bd::kImporteMaximo}, caja);
}

void ComprobarCantidad(double cantidad, const QString& caja) {
    comprobar(cantidad, {NumberRange::Kind::Quantity, -bd::kCantidadMaxima, bd::kCantidadMaxima}, caja);
}

void ComprobarCuenta(double cuenta, const QString& caja) {
    // The upper bound is the floor of the quantity maximum, so a whole count never exceeds it.
    comprobar(cuenta, {NumberRange::Kind::Quantity, 0, std::floor(bd::kCantidadMaxima)}, caja, true);
}

}  // namespace cifras

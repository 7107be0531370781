/*
 * Computes the price fields, the texts and the button states of a ticket line from plain numbers
 * and strings. CalcularLinea chains PrecioIVA, PVP and TotalLinea without rounding, and the
 * display texts only format values they are given.
 */
#include "venta/nucleo/CalculoLineas.h"

#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Mdatos.h"
#include "venta/nucleo/DatosVenta.h"

#include <algorithm>

using plataforma::texto::format;

// Halves go to the even neighbour: Redondear(0.125, 2) gives 0.12, not 0.13.
double Redondear(double valor, int decimales) { return plataforma::texto::roundHalfEven(valor, decimales); }

double TextoAImporte(const QString& texto) { return TModDatos::ImporteDeTexto(texto); }

// Anything toInt cannot read, such as "12.5" or "", gives 0; "150" gives 100 and "-5" gives 0.
int DescuentoDeTexto(const QString& texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? std::clamp(valor, 0, 100) : 0;
}

double PrecioNetoDeTecleado(const QString& precioConImpuesto, double impuesto) {
    // The typed price is divided by 1 plus the tax rate, then rounded: "12,10" at 21 gives 12.10 /
    // 1.21 = 10.0000.
    return Redondear(TextoAImporte(precioConImpuesto) / (impuesto * 0.01 + 1), 4);
}

double PrecioIVA(double neto, double impuesto) { return neto + neto * impuesto * 0.01; }

// The discount comes off the net price first, and the tax is then charged on what is left: net 10,
// discount 10, tax 21 gives d 9, e 1.89, PVP 10.89.
double PVP(double neto, double descuento, double impuesto) {
    const double d = neto - neto * descuento * 0.01;
    const double e = 0.01 * impuesto * d;
    return d + e;
}

double TotalLinea(double cantidad, double pvp) { return cantidad * pvp; }

// PrecioIVA ignores the discount while TotalLinea uses the discounted PVP, so a discounted line's
// total is not the quantity times PrecioIVA.
CalculoLinea CalcularLinea(double neto, double descuento, double impuesto, double cantidad) {
    CalculoLinea c;
    c.PrecioIVA = PrecioIVA(neto, impuesto);
    c.PVP = PVP(neto, descuento, impuesto);
    c.TotalLinea = TotalLinea(cantidad, c.PVP);
    return c;
}

QString TextoTotalLinea(const QString& tipoLinea, double totalLinea) {
    if (tipoLinea == TipoLinea::Invitacion) return QStringLiteral("INVITA.");
    return format(QStringLiteral("%3.2f"), {totalLinea});
}

QString VisorNombre(const QString& nombre) { return format(QStringLiteral("%-20s"), {nombre}); }

QString VisorLinea(const QString& cantidad, double precioIVA, double importe) {
    return format(QStringLiteral("%5s x %5.2f=%5.2f€"), {cantidad, precioIVA, importe});
}

QString VisorNombreInvitacion(const QString& nombre) { return format(QStringLiteral("%20s"), {nombre}); }

QString VisorInvitacion(const QString& cantidad) {
    return format(QStringLiteral("%5s x  INVITACIÓN"), {cantidad});
}

double PrecioArticulo(const ArticuloVenta& articulo, int tarifa) {
    if (tarifa < 1 || tarifa > 5)
        throw plataforma::bd::DatabaseError(QStringLiteral("No se encuentra el campo 'PRECIO_%1'.").arg(tarifa));
    // Rates 1 to 5 map to array slots 0 to 4; rate 3 with PRECIO_3 at 0 takes PRECIO_1, but rate 1
    // keeps its own 0.
    const double precio = articulo.Precios[tarifa - 1];
    return precio == 0 && tarifa != 1 ? articulo.Precios[0] : precio;
}

bool LineaIgual(const LineaTicket& linea, int idArticulo, double precioNeto) {
    // Both values are scaled to ten-thousandths and rounded, so 1.00004 and 1.0 both give 10000
    // and count as equal.
    const auto diezmilesimas = [](double v) { return std::llround(v * 10000); };
    return linea.TipoLinea == TipoLinea::Articulo && linea.IdArticulo == idArticulo &&
           diezmilesimas(linea.Descuento) == 0 && diezmilesimas(linea.PrecioNeto) == diezmilesimas(precioNeto);
}

BotonesLinea HabilitarBotonesLinea(bool hayLineas, const QString& tipoLineaActual) {
    BotonesLinea b;
    // With no lines every button stays disabled. A modifier line can be deleted or moved but not
    // invited, re-counted or discounted, and an invitation line cannot take a discount.
    if (!hayLineas) return b;
    const bool modificador = tipoLineaActual == TipoLinea::Modificador;
    b.Eliminar = b.Abajo = b.Arriba = true;
    b.Invitar = b.CambiarUnidades = !modificador;
    b.Dtos = !modificador && tipoLineaActual != TipoLinea::Invitacion;
    return b;
}

/*
 * Sums the ticket's lines in the database and derives its total, collected and pending amounts,
 * then turns them into the screen's texts. CalcularTotales is the only function that writes back:
 * it stores the rounded total in ticket.Total. TotalTicket and ImportePendiente read that stored
 * value, so the pending amount follows the total just computed. Collected and pending amounts are
 * subtracted as whole cents rather than as doubles.
 */
#include "venta/nucleo/Totales.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "venta/nucleo/CalculoLineas.h"
#include "venta/nucleo/DatosVenta.h"

#include <cmath>

Totales CalcularTotales(plataforma::bd::Connection& conexion, TDatosTicket& ticket) {
    // Each line's net is quantity times net price, less DESCUENTO percent of that product, and its
    // tax is that net times IMPUESTO percent. For example, 2 units at 10.00 with a 10% discount
    // and 21% tax give 18.00 net and 3.78 tax.
    const auto filas = conexion.select(
        QStringLiteral("SELECT SUM(CANTIDAD * PRECIO_NETO -(CANTIDAD * PRECIO_NETO*DESCUENTO)/100) As TotNeto "
                       ", SUM((CANTIDAD * PRECIO_NETO -(CANTIDAD * PRECIO_NETO*DESCUENTO)/100) * IMPUESTO/100) As  "
                       "TotIva FROM PV_FACTURAS_LINEAS  WHERE ID_FACTURA = :factura"),
        {{QStringLiteral("factura"), ticket.IdFacturaNum}});
    Totales t;
    if (filas->rowCount() > 0) {
        t.TotNeto = filas->value(0, 0).toDouble();  // null (no lines) reads 0
        t.TotIVA = filas->value(0, 1).toDouble();
    }
    // Only the sum is rounded; TotNeto and TotIVA keep the unrounded sums from the query.
    t.Total = Redondear(t.TotNeto + t.TotIVA, 2);
    // This must come before ImportePendiente, which reads ticket.Total through TotalTicket.
    ticket.Total = t.Total;
    t.Cobrado = ticket.Cobrado;
    t.Pendiente = ImportePendiente(ticket);
    return t;
}

// With the default rounding mode, an exact half goes to the even cent: 0.125 becomes 12.5 and then
// 12.
std::int64_t Centimos(double importe) { return static_cast<std::int64_t>(std::nearbyint(importe * 100)); }

double TotalTicket(const TDatosTicket& ticket) { return Redondear(ticket.Total, 2); }

double ImportePendiente(const TDatosTicket& ticket) {
    // For a total of 10.10 with 4.05 collected: 1010 - 405 = 605 cents, which returns 6.05.
    return static_cast<double>(Centimos(TotalTicket(ticket)) - Centimos(ticket.Cobrado)) / 100;
}

// The width of 6 pads short amounts on the left, so 5 becomes two spaces followed by the four
// characters of the amount.
QString TextoImporte(double importe) { return plataforma::texto::format(QStringLiteral("%6.2f €"), {importe}); }

TextosTotales TextosDeTotales(const Totales& totales) {
    return {TextoImporte(totales.TotNeto), TextoImporte(totales.TotIVA), TextoImporte(totales.Total),
            TextoImporte(totales.Cobrado), TextoImporte(totales.Pendiente)};
}

TextosTotales TotalesBorrados() {
    const QString cero = QStringLiteral("0,00 €");
    return {cero, cero, cero, cero, cero};
}

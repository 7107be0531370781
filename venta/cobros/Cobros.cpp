/*
 * Writes and sums the payments of a ticket or a credit collection. SumarEfectivo folds the cash
 * entries of the dialog's list into one total. RegistrarCobros runs RegistrarCobro for each
 * payment and then the caller's closing step, all inside one transaction passed to
 * retryOnDeadlock, so the rows and the closing step commit together. RegistrarCobro merges by
 * payment method: an update adds to the document's existing row, and a row is inserted only when
 * that update touches none.
 */
#include "venta/cobros/Cobros.h"

#include "plataforma/bd/Connection.h"

namespace cobros {

// Only entries whose IdFormaPago is TipoCobro::Efectivo are added. Hay separates a zero cash sum
// from no cash entry at all: a list with no cash gives {0, 0, false}.
Efectivo SumarEfectivo(const std::vector<Cobro>& cobros) {
    Efectivo e;
    for (const Cobro& c : cobros) {
        if (c.IdFormaPago != TipoCobro::Efectivo) continue;
        e.Cobrado += c.Cobrado;
        e.Recibido += c.Recibido;
        e.Hay = true;
    }
    return e;
}

void RegistrarCobro(plataforma::bd::Connection& c, Documento documento, int idDocumento, int idFormaPago,
                    Centimos cobrado, Centimos recibido) {
    const bool ticket = documento == Documento::Ticket;
    const QString tabla = ticket ? QStringLiteral("PV_FACTURAS_COBROS") : QStringLiteral("PV_CREDITOS_COBROS");
    const QString clave = ticket ? QStringLiteral("ID_FACTURA") : QStringLiteral("ID_COBRO");
    // Both amounts are bound as euros converted from whole cents, and the ids are bound as well;
    // only the table and key names are spliced into the text.
    const plataforma::bd::Params valores{{QStringLiteral("documento"), idDocumento},
                                         {QStringLiteral("forma"), idFormaPago},
                                         {QStringLiteral("cobrado"), caja::aEuros(cobrado)},
                                         {QStringLiteral("recibido"), caja::aEuros(recibido)}};
    // The sums stay whole cents in the column.
    if (c.execute(QStringLiteral("UPDATE %1 SET IMPORTE_COBRADO = ROUND(IMPORTE_COBRADO + :cobrado, 2), "
                                 "RECIBIDO = ROUND(RECIBIDO + :recibido, 2) WHERE %2 = :documento AND "
                                 "ID_FORMAPAGO = :forma")
                      .arg(tabla, clave),
                  valores) > 0)
        return;
    // This runs only when the update changed no row, that is, when the document had no row for
    // this method yet.
    c.execute(QStringLiteral("INSERT INTO %1 (%2, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) VALUES (:documento, "
                             ":forma, :cobrado, :recibido)")
                  .arg(tabla, clave),
              valores);
}

void RegistrarCobros(plataforma::bd::Connection& c, Documento documento, int idDocumento,
                     const std::vector<Cobro>& cobros, const std::function<void()>& cierre) {
    plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        for (const Cobro& cobro : cobros)
            RegistrarCobro(c, documento, idDocumento, cobro.IdFormaPago, cobro.Cobrado, cobro.Recibido);
        if (cierre) cierre();
        t.commit();
    });
}

}  // namespace cobros

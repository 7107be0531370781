/*
 * Reads and changes stored tickets for the ticket-management screen, away from its window: the
 * text of a state, which actions a state allows, line and ticket amounts, and cancellation.
 * AnularTicket first checks the state the screen showed. It then runs one transaction that writes
 * the new state only while the row still holds that shown state, and only after that gives stock
 * back and frees the table. TextoAnulacion turns each Anulacion outcome into the message the user
 * is shown.
 */
#include "venta/cobros/Gestiontickets.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "venta/caja/Consumostock.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Ticket.h"

namespace cobros {

using plataforma::bd::Connection;

QString DescripcionEstado(const QString& estado, int habitacion, int idCobro) {
    bool numero = false;
    // trimmed() lets a padded value such as " 7" parse. Any text that is not a whole number, an
    // empty one included, returns "ERROR" before the switch.
    const int e = estado.trimmed().toInt(&numero);
    if (!numero) return QStringLiteral("ERROR");
    switch (e) {
    case 0: return QStringLiteral("ACTIVO");
    case 1: return QStringLiteral("PENDIENTE");
    case 2: return QStringLiteral("COBRADO");
    case 3: return QStringLiteral("INVITACIÓN");
    case 4: return QStringLiteral("IMPAGADO");
    case 5: return QStringLiteral("AUTOCONSUMO");
    case 6: return QStringLiteral("A CREDITO");
    // The room and idCobro arguments are used only by states 7 and 9. For example, state 7 with
    // room 104 gives "CARGADO HABITACION (104)".
    case 7: return QStringLiteral("CARGADO HABITACION (") + QString::number(habitacion) + QLatin1Char(')');
    case 8: return QStringLiteral("ANULADO (TICKET DIVIDIDO)");
    case 9: return QStringLiteral("ANULADO (UNIDO A T:") + QString::number(idCobro) + QLatin1Char(')');
    case 10: return QStringLiteral("ANULADO");
    case 11: return QStringLiteral("FACTURADO");
    default: return QStringLiteral("DESCONOCIDO");
    }
}

bool EstadoAnulable(const QString& estado) {
    const QString e = estado.trimmed();
    return !EstadoTicket::EsFinal(e);
}

bool AnularPideCierre(const QString& estado) {
    const QString e = estado.trimmed();
    // The comparison is on the trimmed text, so a non-numeric or unknown state also asks for the
    // closing right.
    return e != EstadoTicket::Activo && e != EstadoTicket::Pendiente;
}

// The tax is a percentage: a net price of 10.00 at 21 gives 10 + 10 * 21 * 0.01 = 12.10.
double PrecioConIva(double precioNeto, double impuesto) { return precioNeto + precioNeto * impuesto * 0.01; }

double TotalLinea(double cantidad, double precioNeto, double descuento, double impuesto) {
    // The discount is applied first and the tax is taken on the discounted price. For example, 2
    // units at 10.00 with 10% off and 21% tax give 9.00 each, then 9.00 + 1.89 = 10.89, so the
    // total is 21.78.
    const double conDescuento = precioNeto - precioNeto * descuento * 0.01;
    return cantidad * (conDescuento + impuesto * 0.01 * conDescuento);
}

TotalesTicket TotalesDeTicket(Connection& c, int idFactura) {
    const plataforma::bd::Params p{{QStringLiteral("id"), idFactura}};
    TotalesTicket t;
    t.Cobrado = c.scalar(QStringLiteral("SELECT SUM(IMPORTE_COBRADO) FROM PV_FACTURAS_COBROS WHERE ID_FACTURA = :id"), p)
                    .toDouble();
    // This is the same formula as TotalLinea, summed in SQL and split into two columns, the
    // discounted base and the tax on it. Neto + Iva therefore equals the sum of TotalLinea over
    // the lines.
    const auto f = c.select(
        QStringLiteral("SELECT SUM(CANTIDAD * PRECIO_NETO - (CANTIDAD * PRECIO_NETO * DESCUENTO) / 100), "
                       "SUM((CANTIDAD * PRECIO_NETO - (CANTIDAD * PRECIO_NETO * DESCUENTO) / 100) * IMPUESTO / 100) "
                       "FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :id"),
        p);
    // An aggregate without GROUP BY returns one row even for a ticket with no lines. This guard
    // keeps Neto and Iva at 0 only when no row comes back at all.
    if (f->rowCount() > 0) {
        t.Neto = f->value(0, 0).toDouble();
        t.Iva = f->value(0, 1).toDouble();
    }
    return t;
}

Anulacion AnularTicket(Connection& c, const CZULSQL& dialecto, int idFactura, const QString& estadoMostrado) {
    // An open ticket is refused before any database access, so it can only be cancelled from the
    // sales screen. The check uses the shown state, not the stored one.
    if (estadoMostrado.trimmed() == EstadoTicket::Activo) return Anulacion::Abierto;
    if (!EstadoAnulable(estadoMostrado)) return Anulacion::NoAnulable;
    // The whole transaction is handed over as one lambda, so any repeat of it starts again from
    // the conditional UPDATE.
    return plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        const plataforma::bd::Params id{{QStringLiteral("id"), idFactura}};
        // Matching on the shown state in the WHERE is the concurrency check. If another desk
        // changed the state, or the ticket is gone, no row is updated and Cambiado is returned
        // before stock or table are touched; t then ends without a commit.
        if (c.execute(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = :anulado WHERE ID_FACTURA = :id AND "
                                     "ESTADO = :estado"),
                      {{QStringLiteral("anulado"), QString(EstadoTicket::Anulado)},
                       {QStringLiteral("id"), idFactura},
                       {QStringLiteral("estado"), estadoMostrado}}) == 0)
            return Anulacion::Cambiado;
        const int mesa = c.scalar(QStringLiteral("SELECT ID_MESA FROM PV_FACTURAS WHERE ID_FACTURA = :id"), id).toInt();
        // Stock and table are handled inside the same transaction, so they are committed together
        // with the state change or not at all.
        caja::DevolverStock(c, dialecto, idFactura);
        Ticket::LiberarMesa(c, mesa, idFactura);
        t.commit();
        return Anulacion::Anulado;
    });
}

QString TextoAnulacion(Anulacion resultado, const QString& numero) {
    switch (resultado) {
    case Anulacion::Anulado: return {};
    case Anulacion::Abierto:
        return QStringLiteral("El ticket nº %1 está abierto en una caja y no se puede anular desde aquí.\n\n"
                              "Anúlelo desde la pantalla de venta, o déjelo pendiente y vuelva a intentarlo.")
            .arg(numero);
    case Anulacion::NoAnulable:
        return QStringLiteral("El ticket nº %1 ya está anulado, dividido o unido a otro: no se puede anular.")
            .arg(numero);
    case Anulacion::Cambiado:
        return QStringLiteral("El ticket nº %1 ha cambiado desde que se mostró (otra caja lo ha modificado) y no se "
                              "ha anulado.\n\nRevise su estado y vuelva a intentarlo.")
            .arg(numero);
    }
    // This is reached only for an Anulacion value that matches no case.
    return {};
}

}  // namespace cobros

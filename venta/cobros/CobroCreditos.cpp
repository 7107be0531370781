/*
 * Lists a customer's open credit tickets with their amounts, and collects them in one of two ways.
 * UnirFacturas copies their lines into a new paid invoice numbered from the desk's counter.
 * CobrarCreditos writes one PV_CREDITOS row. Both run ExigirFacturas first, then inside
 * EnTransaccion write the new row, its payments through RegistrarCobro, and finally
 * CerrarFacturas. CerrarFacturas closes the tickets only if all are still open, so a ticket
 * changed meanwhile undoes the whole collection, the taken invoice number included.
 */
#include "venta/cobros/CobroCreditos.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Clientes.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/SqlVenta.h"

#include <QStringList>

namespace cobros {

using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::bd::Params;
using plataforma::bd::Transaction;

namespace {

// An open credit ticket: sold on credit or charged to a room, not collected.
const QString kCreditoAbierto = clientes::CondicionCreditoSinCobrar();

// The amount of one ticket: its lines' discounted net price plus its tax, times the quantity.
Centimos ImporteFactura(Connection& c, int idFactura) {
    // A ticket with no lines gives NULL from SUM, which becomes 0. A worked line: net 10, discount
    // 20, tax 10, quantity 2 gives (8 + 0.8) × 2 = 17.6, then rounded to cents.
    const QVariant suma = c.scalar(
        QStringLiteral("SELECT SUM( ((PRECIO_NETO - (PRECIO_NETO * DESCUENTO / 100)) +((PRECIO_NETO - (PRECIO_NETO "
                       "* DESCUENTO / 100)) * IMPUESTO / 100)) * CANTIDAD ) AS ImporteFactura FROM "
                       "PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura"),
        {{QStringLiteral("factura"), idFactura}});
    return suma.isNull() ? 0 : caja::redondearCentimos(suma.toDouble());
}

// "(:f0, :f1, ...)" with the tickets bound into `p`.
QString ListaFacturas(const std::vector<int>& facturas, Params& p) {
    QStringList nombres;
    for (size_t i = 0; i < facturas.size(); ++i) {
        // Each ticket gets its own name. For tickets {12, 15} this yields "(:f0, :f1)" with f0 =
        // 12 and f1 = 15 added after the parameters already in p.
        const QString nombre = QStringLiteral("f%1").arg(i);
        nombres << QLatin1Char(':') + nombre;
        p.push_back({nombre, facturas[i]});
    }
    return QLatin1Char('(') + nombres.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Closes the collected tickets in `estado`, pointing to `idCobro`, while they are
// still open credits; a ticket collected meanwhile at another desk undoes it all.
void CerrarFacturas(Connection& c, const DatosCobro& d, const QString& estado, int idCobro) {
    Params p{{QStringLiteral("estado"), estado},
             {QStringLiteral("momento"), plataforma::texto::toOleDate(d.Momento)},
             {QStringLiteral("cobro"), idCobro}};
    const QString lista = ListaFacturas(d.Facturas, p);
    const long long cerradas =
        c.execute(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = :estado, FECHA_CIERRE = :momento, ID_COBRO = :cobro "
                                 "WHERE ID_FACTURA IN ") +
                      lista + QStringLiteral(" AND ") + kCreditoAbierto,
                  p);
    // The UPDATE changes only rows that still match kCreditoAbierto, so any shortfall means
    // another desk got there first. The throw comes before commit, and the whole collection is
    // dropped. A ticket listed twice also falls short, since the IN matches its row once.
    if (cerradas != static_cast<long long>(d.Facturas.size()))
        throw DatabaseError(QStringLiteral(
            "Alguno de los tickets ya no está pendiente de cobro: se ha cobrado o cambiado en otra caja. No se ha "
            "cobrado nada. Vuelva a elegir el cliente para ver sus créditos pendientes."));
}

void EscribirCobros(Connection& c, Documento documento, int id, const std::vector<Cobro>& cobros) {
    // One payment row per Cobro, in the order given, all under the same document id.
    for (const Cobro& cobro : cobros) RegistrarCobro(c, documento, id, cobro.IdFormaPago, cobro.Cobrado, cobro.Recibido);
}

void ExigirFacturas(const DatosCobro& d) {
    // Checked before any transaction starts, so an empty list never reaches ListaFacturas, whose
    // "()" would not be a valid IN list.
    if (d.Facturas.empty())
        throw DatabaseError(QStringLiteral("No hay ningún ticket que cobrar. Elija un cliente con créditos pendientes."));
}

// One collection in a transaction, taken again when the server undoes it for a deadlock.
template <class Escritura>
int EnTransaccion(Connection& c, Escritura escritura) {
    // On a deadlock the whole lambda runs again with a fresh Transaction, so it re-reads the
    // counter, lines and tickets. An exception before commit leaves t uncommitted.
    return plataforma::bd::retryOnDeadlock(c, [&] {
        Transaction t(c);
        const int id = escritura();
        t.commit();
        return id;
    });
}

}  // namespace

QString TextoSinNumeroFactura() {
    return QStringLiteral("La caja no tiene más números de factura: no se pueden unir los tickets en una factura.\n\n"
                          "Desmarque «Unir las facturas» para cobrarlos sin unir, o pida a un responsable que "
                          "amplíe la numeración de la caja.");
}

std::vector<TicketCredito> CreditosPendientes(Connection& c, int idCliente) {
    const auto filas = c.select(QStringLiteral("SELECT ID_FACTURA, ESTADO, IDLOTE, HABITACION, FECHA_APERTURA FROM "
                                               "PV_FACTURAS WHERE IDCLIENTE = :cliente AND ") +
                                    kCreditoAbierto + QStringLiteral(" ORDER BY ID_FACTURA"),
                                {{QStringLiteral("cliente"), idCliente}});
    std::vector<TicketCredito> tickets;
    // The amounts are filled in only after all rows are read, with one SUM query per ticket.
    tickets.reserve(filas->rowCount());
    for (int i = 0; i < filas->rowCount(); ++i) {
        TicketCredito t;
        t.IdFactura = filas->value(i, 0).toInt();
        t.Estado = filas->value(i, 1).toString().trimmed();
        t.IdLote = filas->value(i, 2).toInt();
        t.Habitacion = filas->value(i, 3).toInt();
        // A NULL opening date leaves Apertura invalid rather than turning 0 into a date.
        if (!filas->isNull(i, 4)) t.Apertura = plataforma::texto::fromOleDate(filas->value(i, 4).toDouble());
        tickets.push_back(t);
    }
    for (TicketCredito& t : tickets) t.Importe = ImporteFactura(c, t.IdFactura);
    return tickets;
}

Centimos ImporteTotal(const std::vector<TicketCredito>& tickets) {
    Centimos total = 0;
    for (const TicketCredito& t : tickets) total += t.Importe;
    return total;
}

bool QuedaNumeroFactura(Connection& c, int idCaja) {
    const auto fila = c.select(QStringLiteral("SELECT NUM_SIGUIENTE, NUM_HASTA FROM PV_CAJAS WHERE ID_CAJA = :caja"),
                               {{QStringLiteral("caja"), idCaja}});
    // A desk with no row counts as having no number. Only equality with NUM_HASTA ends the range.
    return fila->rowCount() > 0 && fila->value(0, 0).toLongLong() != fila->value(0, 1).toLongLong();
}

int SiguienteNumeroFactura(Connection& c, int idCaja) {
    Transaction t(c);
    const Params caja{{QStringLiteral("caja"), idCaja}};
    const auto fila = c.select(QStringLiteral("SELECT NUM_SIGUIENTE, NUM_HASTA FROM PV_CAJAS WHERE ID_CAJA = :caja") +
                                   c.rowLock(),
                               caja);
    if (fila->rowCount() == 0) return -1;
    const int siguiente = fila->value(0, 0).toInt();
    // A used-up range or a missing row returns -1 with t uncommitted, so the counter is unchanged.
    // For example, NUM_SIGUIENTE 41 and NUM_HASTA 50 returns 41 and stores 42; 50 and 50 returns
    // -1.
    if (siguiente == fila->value(0, 1).toInt()) return -1;
    Params escritura = caja;
    escritura.push_back({QStringLiteral("siguiente"), siguiente + 1});
    c.execute(QStringLiteral("UPDATE PV_CAJAS SET NUM_SIGUIENTE = :siguiente WHERE ID_CAJA = :caja"), escritura);
    t.commit();
    return siguiente;
}

int UnirFacturas(Connection& c, const DatosCobro& d, const std::vector<Cobro>& cobros) {
    ExigirFacturas(d);
    return EnTransaccion(c, [&] {
        // The number is taken inside the collection's transaction, so a merge that later fails
        // rolls the counter back and no number is lost.
        const int numero = SiguienteNumeroFactura(c, d.IdCaja);
        if (numero == -1) throw DatabaseError(TextoSinNumeroFactura());
        const double momento = plataforma::texto::toOleDate(d.Momento);
        // The number is bound as text. Opening and closing both take the collection moment, and
        // the customer is both IdCliente and Id_FacturarA.
        c.execute(QStringLiteral("INSERT INTO PV_FACTURAS (NUMERO, ESTADO, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, "
                                 "FECHA_APERTURA, FECHA_CIERRE, IDLOTE, IdCliente, Id_FacturarA) VALUES (:numero, "
                                 ":estado, :establecimiento, :caja, :usuario, :momento, :momento, :lote, :cliente, "
                                 ":cliente)"),
                  {{QStringLiteral("numero"), QString::number(numero)},
                   {QStringLiteral("estado"), QString(EstadoTicket::Cobrado)},
                   {QStringLiteral("establecimiento"), d.IdEstablecimiento},
                   {QStringLiteral("caja"), d.IdCaja},
                   {QStringLiteral("usuario"), d.IdUsuario},
                   {QStringLiteral("momento"), momento},
                   {QStringLiteral("lote"), d.IdLote},
                   {QStringLiteral("cliente"), d.IdCliente}});
        // Read right after the insert, before any other insert on the connection, so it is the new
        // invoice's id.
        const int nueva = static_cast<int>(c.lastInsertId());

        // The lines, each as it was (an article's modifiers stay modifiers after it).
        int linea = 1;
        for (const int vieja : d.Facturas) {
            const auto lineas = c.select(
                QStringLiteral("SELECT CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, DESCUENTO, PRECIO_NETO, IMPUESTO "
                               "FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura ORDER BY LINEA"),
                {{QStringLiteral("factura"), vieja}});
            for (int i = 0; i < lineas->rowCount(); ++i)
                c.execute(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, "
                                         "TARIFA, ID_ARTICULO, DESCUENTO, PRECIO_NETO, IMPUESTO) VALUES (:factura, "
                                         ":linea, :cantidad, :tipo, :tarifa, :articulo, :descuento, :precio, "
                                         ":impuesto)"),
                          {{QStringLiteral("factura"), nueva},
                           {QStringLiteral("linea"), linea++},
                           {QStringLiteral("cantidad"), lineas->value(i, 0)},
                           {QStringLiteral("tipo"), lineas->value(i, 1)},
                           {QStringLiteral("tarifa"), lineas->value(i, 2)},
                           {QStringLiteral("articulo"), lineas->value(i, 3)},
                           {QStringLiteral("descuento"), lineas->value(i, 4)},
                           {QStringLiteral("precio"), lineas->value(i, 5)},
                           {QStringLiteral("impuesto"), lineas->value(i, 6)}});
        }
        EscribirCobros(c, Documento::Ticket, nueva, cobros);
        // The old tickets are closed last, as merged and pointing to the new invoice. If any has
        // changed, everything above is undone.
        CerrarFacturas(c, d, QString(EstadoTicket::AnuladoUnido), nueva);
        return nueva;
    });
}

int CobrarCreditos(Connection& c, const DatosCobro& d, const std::vector<Cobro>& cobros) {
    ExigirFacturas(d);
    return EnTransaccion(c, [&] {
        c.execute(QStringLiteral("INSERT INTO PV_CREDITOS (IDCLIENTE, IMPORTE, NUMFACTURAS, FECHA, HABITACION, IDLOTE, "
                                 "ID_CAJA, ID_ESTABLECIMIENTO, ID_USUARIO) VALUES (:cliente, :importe, :numero, "
                                 ":momento, :habitacion, :lote, :caja, :establecimiento, :usuario)"),
                  {{QStringLiteral("cliente"), d.IdCliente},
                   {QStringLiteral("importe"), caja::aEuros(d.Importe)},
                   {QStringLiteral("numero"), static_cast<int>(d.Facturas.size())},
                   {QStringLiteral("momento"), plataforma::texto::toOleDate(d.Momento)},
                   {QStringLiteral("habitacion"), d.Habitacion},
                   {QStringLiteral("lote"), d.IdLote},
                   {QStringLiteral("caja"), d.IdCaja},
                   {QStringLiteral("establecimiento"), d.IdEstablecimiento},
                   {QStringLiteral("usuario"), d.IdUsuario}});
        const int cobro = static_cast<int>(c.lastInsertId());
        EscribirCobros(c, Documento::Credito, cobro, cobros);
        // The tickets are marked paid under the new ID_COBRO, not under an invoice.
        CerrarFacturas(c, d, QString(EstadoTicket::Cobrado), cobro);
        return cobro;
    });
}

}  // namespace cobros

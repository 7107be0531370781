#pragma once

#include "venta/cobros/Cobros.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace plataforma::bd {
class Connection;
}

// The collection of a customer's credit tickets without its window: the
// tickets sold on credit or charged to a room ('6', '7') and not collected yet,
// and the two ways of collecting them once the payment is complete, each in one
// transaction: merged into one new invoice of the desk, or as one collection
// row of PV_CREDITOS. Amounts are whole cents; every value is bound.
namespace cobros {

// One open credit ticket as the collection lists it.
struct TicketCredito {
    int IdFactura = 0;
    QString Estado;        // '6' credit, '7' room charge
    int IdLote = 0;
    int Habitacion = 0;
    QDateTime Apertura;    // invalid when the ticket has none
    Centimos Importe = 0;  // its lines' discounted net price plus tax, times the quantity
};

// The customer's open credit tickets of every desk and establishment, in the
// order of their ids.
std::vector<TicketCredito> CreditosPendientes(plataforma::bd::Connection& c, int idCliente);

// The sum of the tickets' amounts.
Centimos ImporteTotal(const std::vector<TicketCredito>& tickets);

// Whether the desk's own number range still has a number (NUM_SIGUIENTE is
// not yet NUM_HASTA). Reads only.
bool QuedaNumeroFactura(plataforma::bd::Connection& c, int idCaja);

// Takes the desk's next number and advances its counter, both under one lock
// (a savepoint inside the caller's transaction): -1 when the range is used up
// or the desk has no row, and then nothing changes.
int SiguienteNumeroFactura(plataforma::bd::Connection& c, int idCaja);

// What a collection records besides its tickets and payments.
struct DatosCobro {
    int IdCliente = 0;
    int IdCaja = 0;
    int IdEstablecimiento = 0;
    int IdUsuario = 0;
    int IdLote = 0;         // the plain collection's batch; the merged invoice's IDLOTE
    int Habitacion = 0;     // the plain collection's room
    QDateTime Momento;      // the closing time of the tickets, the collection's date
    std::vector<int> Facturas;
    Centimos Importe = 0;   // what the payments cover
};

// Merges the tickets into one new invoice of the desk, paid: its number from the
// desk's counter, a copy of every line (each with its own kind) numbered from 1
// in the order of the tickets and their lines, the payments under it, and the
// tickets cancelled as merged ('9') pointing to it. One transaction; returns the
// new ID_FACTURA. Throws plataforma::bd::DatabaseError, with nothing written,
// when the desk has no number left or a ticket is no longer an open credit.
int UnirFacturas(plataforma::bd::Connection& c, const DatosCobro& datos, const std::vector<Cobro>& cobros);

// Collects the tickets as they are: one PV_CREDITOS row, its payments in
// PV_CREDITOS_COBROS and the tickets paid ('2') under its ID_COBRO. One
// transaction; returns the ID_COBRO. Throws as UnirFacturas.
int CobrarCreditos(plataforma::bd::Connection& c, const DatosCobro& datos, const std::vector<Cobro>& cobros);

// What a merge is told when the desk's number range is used up.
QString TextoSinNumeroFactura();

}  // namespace cobros

#pragma once

#include <QString>
#include <vector>

namespace plataforma::bd {
class Connection;
}
class CZULSQL;

// The stock of what a closing accounts, taken out of the desk's warehouse; and given back when an accounted
// ticket is cancelled.
namespace caja {

struct LoteStock {
    int idEstablecimiento = 0, idCaja = 0, idLote = 0, idAlmacen = 0;
    std::vector<int> facturas;  // the tickets the closing accounts (CONTABILIZA), in ascending order
};

// The ids as SQL value lists ("4,9,12"), at most `porLista` in each, for statements that name rows by key.
std::vector<QString> ListasDeIds(const std::vector<int>& ids, int porLista = 500);

// Takes out of the desk's warehouse what the tickets the closing accounts (lote.facturas) sold and adds it to
// ACUM_VENTAS: a ticket's stock is taken once, by the closing that accounts it, whatever batch it was opened in
// (a ticket left pending across a closing is taken with the lines added afterwards). Runs its statements on `c`
// inside the caller's transaction (it opens none); throws plataforma::bd::DatabaseError on failure.
//
// Every line of those tickets but those of split ('8') and cancelled ('10') tickets and of merged invoices, which
// belong to no batch (IDLOTE 0), in ticket and line order; a line's quantity is CANTIDAD rounded half away from
// zero. An article line consumes its article when the article keeps stock: a weighed article (PESAJE) the exact
// CANTIDAD, any other the quantity. A modifier line consumes the modifier's article (IDARTICULO, none when 0 or
// empty) by the modifier's CANTIDAD per unit of the article it modifies (the nearest article, return or
// invitation line before it in the ticket), truncated. A compound article consumes its components instead: whole units,
// or doses (PV_COMPUESTOS.DOSIS per unit) drawn from the opened unit (PV_STOCK.DOSIS), opening as many units of
// PV_ARTICULOS.DOSIS doses (0 or less counts as 1) as it takes. ACUM_VENTAS gains the whole units consumed.
// Article by article in ascending id, its row in the warehouse is read held and what is taken worked out from what
// it holds, then its ACUM_VENTAS: a take is never lost to a row moved or deleted meanwhile. An article without a
// stock row in the warehouse gets one (one made meanwhile by another writer is taken from; should that keep
// happening, a DatabaseError of kind Deadlock, for the caller to write again); a desk without a warehouse (0)
// touches no stock.
void DescontarStock(plataforma::bd::Connection& c, const CZULSQL& dialecto, const LoteStock& lote);

// Whether a closing took ticket idFactura's stock: the ticket is accounted (CONTABILIZA) and belongs to a batch
// (IDLOTE not 0). Asked of a ticket being cancelled, whose state was one the closing consumes (not '8' or '10').
// When it did, `idAlmacen` (when given) gets the warehouse of the ticket's desk.
bool StockConsumido(plataforma::bd::Connection& c, const CZULSQL& dialecto, int idFactura, int* idAlmacen = nullptr);

// Puts back what the closing took for ticket idFactura, when it took it (StockConsumido): its lines as
// DescontarStock counts them, the quantities negative, into the warehouse of the ticket's desk. Doses go back into
// the opened unit and every whole unit they fill goes back to STOCK; ACUM_VENTAS goes down by what went back. Its
// rows are held and made as DescontarStock's. Returns whether anything was due. Runs inside the caller's
// transaction.
bool DevolverStock(plataforma::bd::Connection& c, const CZULSQL& dialecto, int idFactura);

// The article ids of every PV_STOCK row below its minimum, every warehouse, in the order read; empty when none.
std::vector<int> ArticulosBajoMinimo(plataforma::bd::Connection& c);

}  // namespace caja

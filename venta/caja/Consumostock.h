#pragma once

#include <vector>

namespace plataforma::bd {
class Connection;
}
class CZULSQL;

// The stock that a closed batch sold, taken out of the desk's warehouse.
namespace caja {

struct LoteStock {
    int idEstablecimiento = 0, idCaja = 0, idLote = 0, idAlmacen = 0;
};

// Takes out of the desk's warehouse what the batch sold and adds it to ACUM_VENTAS. Runs its statements on `c`
// inside the caller's transaction (it opens none); throws plataforma::bd::DatabaseError on failure.
//
// Every line of the batch's tickets but those of split ('8') and cancelled ('10') tickets, in ticket and line
// order; a line's quantity is CANTIDAD rounded half away from zero. An article line consumes its article when the
// article keeps stock: a weighed article (PESAJE) the exact CANTIDAD, any other the quantity. A modifier line
// consumes the modifier's article (IDARTICULO, none when 0 or empty) by the quantity of the line before it in the
// ticket times the modifier's CANTIDAD, truncated. A compound article consumes its components instead: whole units,
// or doses (PV_COMPUESTOS.DOSIS per unit) drawn from the opened unit (PV_STOCK.DOSIS), opening as many units of
// PV_ARTICULOS.DOSIS doses (0 or less counts as 1) as it takes. ACUM_VENTAS gains the whole units consumed. An
// article without a stock row in the warehouse gets one; a desk without a warehouse (0) touches no stock.
void DescontarStock(plataforma::bd::Connection& c, const CZULSQL& dialecto, const LoteStock& lote);

// Whether the closing of ticket idFactura's batch took its stock: the batch's PV_ARQUEO row is accounted
// (Contabilizado). When it did, `idAlmacen` (when given) gets the warehouse of the ticket's desk.
bool StockConsumido(plataforma::bd::Connection& c, const CZULSQL& dialecto, int idFactura, int* idAlmacen = nullptr);

// Puts back what the closing took for ticket idFactura, when it took it (StockConsumido): its lines as
// DescontarStock counts them, the quantities negative, into the warehouse of the ticket's desk. Doses go back into
// the opened unit and every whole unit they fill goes back to STOCK; ACUM_VENTAS goes down by what went back.
// Returns whether anything was due. Runs inside the caller's transaction.
bool DevolverStock(plataforma::bd::Connection& c, const CZULSQL& dialecto, int idFactura);

// The article ids of every PV_STOCK row below its minimum, every warehouse, in the order read; empty when none.
std::vector<int> ArticulosBajoMinimo(plataforma::bd::Connection& c);

}  // namespace caja

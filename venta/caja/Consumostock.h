#pragma once

#include <vector>

namespace plataforma::bd { class Connection; }
class CZULSQL;
namespace caja {
struct LoteStock {
    int idEstablecimiento = 0, idCaja = 0, idLote = 0, idAlmacen = 0;
};
// Takes out of the desk's warehouse what the batch sold and adds it to ACUM_VENTAS. Runs its statements on `c`
// inside the caller's transaction (it opens none); throws plataforma::bd::DatabaseError on failure.
void DescontarStock(plataforma::bd::Connection& c, const CZULSQL& dialecto, const LoteStock& lote);
// The article ids of every PV_STOCK row below its minimum, every warehouse, in the order read; empty when none.
std::vector<int> ArticulosBajoMinimo(plataforma::bd::Connection& c);
}

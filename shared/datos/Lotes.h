#pragma once

namespace plataforma::bd {
class Connection;
}
class CZULSQL;

// The cash-desk batch that the terminal and the back office both test before they
// change the money of a batch.
namespace lotes {

// Whether `lote` is the open batch of the establishment's desk: its PV_LOTE row
// holds that batch, active. Run inside the caller's transaction: the row is held
// until it ends, so that the batch is not closed meanwhile (a closing first
// writes that row, so it waits, or it has already closed the batch).
bool LoteAbierto(plataforma::bd::Connection& c, const CZULSQL& dialecto, int idEstablecimiento, int idCaja, int lote);

}  // namespace lotes

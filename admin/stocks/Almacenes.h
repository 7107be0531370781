#pragma once

// Order units without their window. A unit that stored rows name keeps what they
// read in it: order and note lines hold its code and count their quantities in its
// size, stock rows hold its code for the lines an order proposes. Deleting a
// warehouse or a unit in use is refused by the back office's guard of records in
// use (admin/principal/RegistrosEnUso.h), which also names those rows here.

namespace plataforma::bd {
class Connection;
class Dataset;
}  // namespace plataforma::bd

// Writes the dataset's pending unit (on Unidades). An edit that changes the unit's
// size (Num_Unidades) while order or note lines hold its code, or changes its code
// while any row holds it, is refused with referencias::EnUso, naming those rows,
// and nothing is written; in one transaction, the unit's row held while they are
// counted. The dataset takes the row once it is committed.
void GuardarUnidad(plataforma::bd::Connection& c, plataforma::bd::Dataset& unidad);

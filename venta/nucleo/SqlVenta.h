#pragma once

#include <QString>

namespace plataforma::bd {
class Connection;
}

// Small helpers of the statements of the main screen's units.
namespace sqlventa {

// An identifier held as text (DatosKVO) as the whole number bound to a statement;
// plataforma::bd::DatabaseError naming it when it is not one (empty: no waiter,
// no open batch).
int idEntero(const QString& texto, const char* nombre);

// Holds the ticket's PV_FACTURAS row for writing until the transaction ends, so
// that desks writing to one ticket take turns: a number read from the ticket's
// lines (MAX(LINEA) + 1) stays free until the line is inserted. Run it inside the
// transaction that writes, before the read. On the server the plain reads after it
// see every line committed by the desk that held the ticket before, provided the
// transaction read nothing plainly before it (repeatable read keeps the view of the
// first plain read). On the desktop file the transaction already holds the file's
// write lock: nothing to do.
void bloquearFactura(plataforma::bd::Connection& conexion, int idFactura);

}  // namespace sqlventa

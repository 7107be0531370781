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

// What a read followed by a write in the same transaction appends to its SELECT:
// on the server it takes the rows' write lock; the desktop file is already locked
// for writing by the transaction itself (BEGIN IMMEDIATE).
QString bloqueoFila(const plataforma::bd::Connection& conexion);

}  // namespace sqlventa

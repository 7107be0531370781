#pragma once

#include "plataforma/bd/Connection.h"

#include <QString>

namespace soporte {

// A failure of the engine for one kind of statement on one table: every such
// statement (on the rows `condicion` selects, a boolean expression on NEW or OLD)
// is refused with the engine's text "fallo inyectado". One at a time.
void inyectarFallo(plataforma::bd::Connection& c, const QString& tabla, const QString& evento,
                   const QString& condicion = {});
void quitarFallo(plataforma::bd::Connection& c);
inline const QString kTextoInyectado = QStringLiteral("fallo inyectado");

}  // namespace soporte

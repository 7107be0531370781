/*
 * Installs and removes one trigger, mvlt_fallo, that makes the engine refuse matching statements,
 * written in each engine's own trigger syntax.
 */
#include "soporte/Fallos.h"

namespace soporte {

using plataforma::bd::EngineKind;

void inyectarFallo(plataforma::bd::Connection& c, const QString& tabla, const QString& evento,
                   const QString& condicion) {
    // The trigger name is fixed, so it is dropped first and a new failure replaces the previous
    // one.
    quitarFallo(c);
    if (c.kind() == EngineKind::SQLCipher) {
        // An empty condition leaves out the WHEN clause, so every row is refused. The texts are
        // pasted into the SQL, not bound.
        c.execute(QStringLiteral("CREATE TRIGGER mvlt_fallo BEFORE %1 ON %2 %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
                      .arg(evento, tabla, condicion.isEmpty() ? QString() : QStringLiteral("WHEN ") + condicion,
                           kTextoInyectado));
    } else {
        // Here an empty condition becomes "1 = 1", so every row signals SQLSTATE 45000.
        c.execute(QStringLiteral("CREATE TRIGGER mvlt_fallo BEFORE %1 ON %2 FOR EACH ROW BEGIN IF %3 THEN "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '%4'; END IF; END")
                      .arg(evento, tabla, condicion.isEmpty() ? QStringLiteral("1 = 1") : condicion, kTextoInyectado));
    }
}

void quitarFallo(plataforma::bd::Connection& c) { c.execute(QStringLiteral("DROP TRIGGER IF EXISTS mvlt_fallo")); }

}  // namespace soporte

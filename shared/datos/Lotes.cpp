/*
 * Tests, under a row lock taken in the caller's transaction, whether a cash desk's batch is the
 * active one in PV_LOTE.
 */
#include "shared/datos/Lotes.h"

#include "plataforma/bd/Connection.h"
#include "shared/datos/Czulsql.h"

namespace lotes {

bool LoteAbierto(plataforma::bd::Connection& c, const CZULSQL& dialecto, int idEstablecimiento, int idCaja, int lote) {
    // The active literal comes from the dialect and the lock clause from the connection, which
    // appends it last.
    const QVariant abierto = c.scalar(QStringLiteral("Select Id_Lote from PV_LOTE where Id_Establecimiento = :est "
                                                     "and Id_Caja = :caja and Id_Lote = :lote and Activo = ") +
                                          dialecto.BooleanoSQL(true) + c.rowLock(),
                                      {{QStringLiteral("est"), idEstablecimiento},
                                       {QStringLiteral("caja"), idCaja},
                                       {QStringLiteral("lote"), lote}});
    // No matching row gives an invalid variant, and so false.
    return abierto.isValid() && !abierto.isNull();
}

}  // namespace lotes

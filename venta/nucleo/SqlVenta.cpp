/*
 * Turns a text identifier into the integer a statement binds, and takes the server's row lock on a
 * ticket.
 */
#include "venta/nucleo/SqlVenta.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"

namespace sqlventa {

int idEntero(const QString& texto, const char* nombre) {
    bool ok = false;
    // Surrounding spaces are dropped first, so " 12 " gives 12. An empty or blank text fails toInt
    // and throws.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw plataforma::bd::DatabaseError(QStringLiteral("El identificador de %1 \"%2\" no es un número válido.")
                                                .arg(QLatin1String(nombre), texto));
    return n;
}

void bloquearFactura(plataforma::bd::Connection& conexion, int idFactura) {
    // Only the MariaDB engine runs a statement here.
    if (conexion.kind() != plataforma::bd::EngineKind::MariaDB) return;
    conexion.select(QStringLiteral("SELECT ID_FACTURA FROM PV_FACTURAS WHERE ID_FACTURA = :factura") + conexion.rowLock(),
                    {{QStringLiteral("factura"), idFactura}});
}

}  // namespace sqlventa

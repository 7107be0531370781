/*
 * Checks that the establishment and cash desk named in the settings exist before the terminal
 * starts. It counts matching rows for each id in turn, the establishment first. Only the first
 * missing one is reported.
 */
#include "venta/nucleo/Puesto.h"

#include "plataforma/bd/Connection.h"

#include <QString>

namespace {

// True when the count the statement returns for :id is above zero. The statement must name its
// only parameter :id.
bool existeFila(plataforma::bd::Connection& conexion, const QString& sql, int id) {
    return conexion.scalar(sql, {{QStringLiteral("id"), id}}).toLongLong() > 0;
}

}  // namespace

void ComprobarPuesto(plataforma::bd::Connection& conexion, int idEstablecimiento, int idCaja) {
    if (!existeFila(conexion, QStringLiteral("SELECT COUNT(*) FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = :id"),
                    idEstablecimiento))
        throw PuestoInexistente(
            QStringLiteral("El establecimiento %1 de la configuración no existe en la base de datos; corrija el valor "
                           "Establecimiento del fichero de configuración o dé de alta el establecimiento en la "
                           "administración.")
                .arg(idEstablecimiento)
                .toStdString());
    // Reached only when the establishment exists, so settings wrong in both values name only the
    // establishment.
    if (!existeFila(conexion, QStringLiteral("SELECT COUNT(*) FROM PV_CAJAS WHERE ID_CAJA = :id"), idCaja))
        throw PuestoInexistente(QStringLiteral("La caja %1 de la configuración no existe en la base de datos; corrija "
                                               "el valor Caja del fichero de configuración o dé de alta la caja en la "
                                               "administración.")
                                    .arg(idCaja)
                                    .toStdString());
}

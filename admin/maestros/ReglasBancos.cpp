/*
 * Maps a bank's type code to the kind of institution it names, and builds the SQL filter that
 * selects one bank's branches.
 */
#include "admin/maestros/ReglasBancos.h"

QString DescripcionTipoBanco(const QString& codTipo) {
    // "ca" and "Cajas" both give "CA".
    const QString tipo = codTipo.left(2).toUpper();
    if (tipo == QLatin1String("BP")) return QStringLiteral("BANCO ");
    if (tipo == QLatin1String("CA")) return QStringLiteral("CAJA DE AHORROS ");
    if (tipo == QLatin1String("CC")) return QStringLiteral("COOPERATIVAS DE CREDITO ");
    if (tipo == QLatin1String("CO")) return QStringLiteral("CREDITO OFICIAL");
    return QString();
}

// Each single quote is doubled so that it stays inside the literal: O'B gives " CodBanco =
// 'O''B'".
QString FiltroSucursales(const QString& codBanco) {
    return QStringLiteral(" CodBanco = '") + QString(codBanco).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

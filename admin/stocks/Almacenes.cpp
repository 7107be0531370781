#include "admin/stocks/Almacenes.h"

#include "admin/stocks/Escritura.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/RecordStore.h"

#include <QStringList>
#include <functional>

using plataforma::bd::Connection;
using plataforma::bd::Dataset;

namespace {

int contar(Connection& c, const QString& sql, const plataforma::bd::Params& p) { return c.scalar(sql, p).toInt(); }

// "1 fila" or "3 filas".
QString cuantos(int n, const char* uno, const char* varios) {
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? uno : varios);
}

// "a", "a y b", "a, b y c".
QString enumerar(const QStringList& partes) {
    if (partes.size() < 2) return partes.join(QString());
    return partes.mid(0, partes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + partes.last();
}

// "la usa 1 fila" / "la usan 3 líneas, 1 fila": one thing uses it, or several.
QString usadoPor(const char* pronombre, const QStringList& partes, bool uno) {
    return QString::fromUtf8(pronombre) + (uno ? QStringLiteral(" usa ") : QStringLiteral(" usan ")) +
           enumerar(partes);
}

// Deletes the current record in one transaction unless `usos` tells what uses it.
void borrarSinUsos(Connection& c, Dataset& ds, const std::function<QString()>& usos) {
    escritura::EnTransaccion(c, [&] {
        const QString uso = usos();
        if (!uso.isEmpty()) throw EnUso(uso.toStdString());
        ds.deleteRecord();
    });
}

}  // namespace

UsosUnidad UsosDeUnidad(Connection& c, const QString& unidad) {
    const plataforma::bd::Params p{{QStringLiteral("unidad"), unidad}};
    UsosUnidad u;
    u.lineasPedidos = contar(c, QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS_LINEAS WHERE Unidades = :unidad"), p);
    u.lineasAlbaranes =
        contar(c, QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS WHERE Unidades = :unidad"), p);
    u.filasStock = contar(c, QStringLiteral("SELECT COUNT(*) FROM PV_STOCK WHERE UNIDADES_A_PEDIR = :unidad"), p);
    return u;
}

UsosAlmacen UsosDeAlmacen(Connection& c, int almacen) {
    const plataforma::bd::Params p{{QStringLiteral("almacen"), almacen}};
    UsosAlmacen u;
    const auto cajas = c.select(QStringLiteral("SELECT ID_CAJA FROM PV_CAJAS WHERE ID_ALMACEN = :almacen ORDER BY ID_CAJA"), p);
    for (int r = 0; r < cajas->rowCount(); ++r) u.cajas << cajas->value(r, 0).toInt();
    u.filasStock = contar(c, QStringLiteral("SELECT COUNT(*) FROM PV_STOCK WHERE ID_ALMACEN = :almacen"), p);
    u.pedidos = contar(c, QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdAlmacen = :almacen"), p);
    u.albaranes = contar(c,
                         QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES WHERE IdAlmacen = :almacen OR IdAlbaran IN "
                                        "(SELECT IdAlbaran FROM PV_ALBARANES_LINEAS WHERE IdAlmacen = :almacen)"),
                         p);
    return u;
}

QString MensajeUnidadEnUso(const QString& unidad, const UsosUnidad& u) {
    QStringList partes;
    if (u.lineasPedidos) partes << cuantos(u.lineasPedidos, "línea de pedidos", "líneas de pedidos");
    if (u.lineasAlbaranes) partes << cuantos(u.lineasAlbaranes, "línea de albaranes", "líneas de albaranes");
    if (u.filasStock) partes << cuantos(u.filasStock, "fila de existencias", "filas de existencias");
    if (partes.isEmpty()) return QString();
    const bool uno = u.lineasPedidos + u.lineasAlbaranes + u.filasStock == 1;
    return QStringLiteral("No se puede borrar la unidad «%1»: ").arg(unidad) + usadoPor("la", partes, uno) +
           QLatin1Char('.');
}

QString MensajeAlmacenEnUso(int almacen, const UsosAlmacen& u) {
    QStringList partes;
    if (!u.cajas.isEmpty()) {
        QStringList ids;
        for (int caja : u.cajas) ids << QString::number(caja);
        partes << (ids.size() == 1 ? QStringLiteral("la caja ") : QStringLiteral("las cajas ")) + enumerar(ids);
    }
    if (u.filasStock) partes << cuantos(u.filasStock, "fila de existencias", "filas de existencias");
    if (u.pedidos) partes << cuantos(u.pedidos, "pedido", "pedidos");
    if (u.albaranes) partes << cuantos(u.albaranes, "albarán", "albaranes");
    if (partes.isEmpty()) return QString();
    const bool uno = u.cajas.size() + u.filasStock + u.pedidos + u.albaranes == 1;
    return QStringLiteral("No se puede borrar el almacén %1: ").arg(almacen) + usadoPor("lo", partes, uno) +
           QLatin1Char('.');
}

void BorrarUnidad(Connection& c, Dataset& unidades) {
    const QString unidad = unidades.fieldByName(QStringLiteral("Unidad"))->asString();
    borrarSinUsos(c, unidades, [&] { return MensajeUnidadEnUso(unidad, UsosDeUnidad(c, unidad)); });
}

void BorrarAlmacen(Connection& c, Dataset& almacenes) {
    const int almacen = almacenes.fieldByName(QStringLiteral("ID_ALMACEN"))->asInteger();
    borrarSinUsos(c, almacenes, [&] { return MensajeAlmacenEnUso(almacen, UsosDeAlmacen(c, almacen)); });
}

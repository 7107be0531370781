#include "shared/datos/Pendiente.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"

#include <QStringList>
#include <cmath>
#include <map>
#include <vector>

using plataforma::bd::Connection;
using plataforma::bd::Params;

namespace pendiente {

namespace {

// Below this an order awaits nothing: what is left of quantities with decimals.
constexpr double kNada = 1e-9;

// The row's key, and other values when given.
Params clave(const Par& p, Params otros = {}) {
    otros.push_back({QStringLiteral("almacen"), p.almacen});
    otros.push_back({QStringLiteral("articulo"), p.articulo});
    return otros;
}

// Holds every stock row of the article, as the transfer of a delivery note does
// (through the index of articles, then the rows: the order the cash-desk closing's
// writes take them in too); the warehouses it has a row in.
std::set<int> tomar(Connection& c, int articulo) {
    const auto filas = c.select(QStringLiteral("SELECT ID_ALMACEN FROM PV_STOCK WHERE ID_ARTICULO = :articulo") +
                                    c.rowLock(),
                                {{QStringLiteral("articulo"), articulo}});
    std::set<int> almacenes;
    for (int r = 0; r < filas->rowCount(); ++r) almacenes.insert(filas->value(r, 0).toInt());
    return almacenes;
}

// The ids as lists for IN (...), a few hundred at a time.
QStringList listas(const std::vector<int>& ids) {
    constexpr size_t kPorLista = 500;
    QStringList l;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i % kPorLista == 0) l << QString();
        if (!l.back().isEmpty()) l.back() += QLatin1Char(',');
        l.back() += QString::number(ids[i]);
    }
    return l;
}

// What the article has pending to receive in each of the warehouses, from the stored rows.
std::map<int, double> figuras(Connection& c, int articulo, const std::vector<int>& almacenes) {
    std::map<int, double> figura;
    for (int a : almacenes) figura[a] = 0;
    const bool tieneStock =
        c.scalar(QStringLiteral("SELECT TIENE_STOCK FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo") +
                     c.rowLock(true),
                 {{QStringLiteral("articulo"), articulo}})
            .toInt() != 0;
    if (!tieneStock) return figura;

    struct Pedido {
        int almacen = 0;
        long long reservado = 0;
        double recibido = 0;
    };
    std::map<int, Pedido> pedidos;
    const auto lineas = c.select(
        QStringLiteral("SELECT PV_PEDIDOS.IdPedido, PV_PEDIDOS.IdAlmacen, PV_PEDIDOS_LINEAS.CantidadPedida, "
                       "PV_UNIDADES.Num_Unidades FROM (PV_PEDIDOS_LINEAS INNER JOIN PV_PEDIDOS ON "
                       "PV_PEDIDOS_LINEAS.IdPedido = PV_PEDIDOS.IdPedido) LEFT JOIN PV_UNIDADES ON "
                       "PV_PEDIDOS_LINEAS.Unidades = PV_UNIDADES.Unidad WHERE PV_PEDIDOS_LINEAS.IdArticulo = :articulo "
                       "AND PV_PEDIDOS.IdAlmacen IN (") +
            listas(almacenes).join(QLatin1Char(',')) + QLatin1Char(')'),
        {{QStringLiteral("articulo"), articulo}});
    for (int r = 0; r < lineas->rowCount(); ++r) {
        Pedido& p = pedidos[lineas->value(r, 0).toInt()];
        p.almacen = lineas->value(r, 1).toInt();
        p.reservado += Reservado(lineas->value(r, 2).toInt(), lineas->value(r, 3).toDouble(), true);
    }
    std::vector<int> ids;
    for (const auto& [id, p] : pedidos) ids.push_back(id);
    for (const QString& lista : listas(ids)) {
        const auto recibidas = c.select(
            QStringLiteral("SELECT PV_ALBARANES_LINEAS.IdPedido, PV_ALBARANES_LINEAS.CantidadServida, "
                           "PV_UNIDADES.Num_Unidades FROM (PV_ALBARANES_LINEAS INNER JOIN PV_ALBARANES ON "
                           "PV_ALBARANES_LINEAS.IdAlbaran = PV_ALBARANES.IdAlbaran) INNER JOIN PV_UNIDADES ON "
                           "PV_ALBARANES_LINEAS.Unidades = PV_UNIDADES.Unidad WHERE PV_ALBARANES_LINEAS.IdPedido IN (") +
                lista +
                QStringLiteral(") AND PV_ALBARANES_LINEAS.IdArticulo = :articulo AND PV_ALBARANES.Estado = '1' AND "
                               "PV_ALBARANES_LINEAS.CantidadServida > 0"),
            {{QStringLiteral("articulo"), articulo}});
        for (int r = 0; r < recibidas->rowCount(); ++r)
            pedidos[recibidas->value(r, 0).toInt()].recibido +=
                Recibido(recibidas->value(r, 1).toDouble(), recibidas->value(r, 2).toDouble());
    }
    for (const auto& [id, p] : pedidos) {
        const double espera = static_cast<double>(p.reservado) - p.recibido;
        if (espera > kNada) figura[p.almacen] += espera;
    }
    return figura;
}

}  // namespace

long long ArticulosPorUnidad(double unidadesPorPedido) { return std::llround(unidadesPorPedido); }

long long Reservado(int cantidad, double unidadesPorPedido, bool tieneStock) {
    if (!tieneStock) return 0;
    return static_cast<long long>(cantidad) * ArticulosPorUnidad(unidadesPorPedido);
}

double Recibido(double cantidad, double unidadesPorPedido) {
    return cantidad * static_cast<double>(ArticulosPorUnidad(unidadesPorPedido));
}

void Filas::Bloquear(Connection& c, const Pares& pares) {
    for (const Par& p : pares) {
        if (!pares_.insert(p).second) continue;
        auto hay = filas_.find(p.articulo);
        if (hay == filas_.end()) hay = filas_.emplace(p.articulo, tomar(c, p.articulo)).first;
        if (hay->second.count(p.almacen)) continue;
        try {
            c.execute(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, PENDIENTE_RECIBIR) VALUES "
                                     "(:almacen, :articulo, 0)"),
                      clave(p));
            hechas_.insert(p);
        } catch (const plataforma::bd::DatabaseError& e) {
            // Another writer made it meanwhile: it is held as it is.
            if (e.kind() != plataforma::bd::ErrorKind::Duplicate) throw;
            tomar(c, p.articulo);
        }
        hay->second.insert(p.almacen);
    }
}

void Filas::Tomadas(int articulo, const std::set<int>& almacenes) { filas_[articulo].insert(almacenes.begin(), almacenes.end()); }

void Filas::Recalcular(Connection& c) {
    for (auto it = pares_.begin(); it != pares_.end();) {
        const int articulo = it->articulo;
        std::vector<int> almacenes;
        for (; it != pares_.end() && it->articulo == articulo; ++it) almacenes.push_back(it->almacen);
        for (const auto& [almacen, figura] : figuras(c, articulo, almacenes)) {
            const Par p{articulo, almacen};
            if (hechas_.count(p) && figura == 0)
                c.execute(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :articulo"),
                          clave(p));
            else
                c.execute(QStringLiteral("UPDATE PV_STOCK SET PENDIENTE_RECIBIR = :figura WHERE ID_ALMACEN = :almacen "
                                         "AND ID_ARTICULO = :articulo"),
                          clave(p, {{QStringLiteral("figura"), figura}}));
        }
    }
    *this = Filas();
}

void Recalcular(Connection& c, const Pares& pares) {
    Filas f;
    f.Bloquear(c, pares);
    f.Recalcular(c);
}

Pares ParesDelArticulo(Connection& c, int articulo) {
    const auto filas = c.select(
        QStringLiteral("SELECT ID_ALMACEN FROM PV_STOCK WHERE ID_ARTICULO = :articulo UNION SELECT PV_PEDIDOS.IdAlmacen "
                       "FROM PV_PEDIDOS_LINEAS INNER JOIN PV_PEDIDOS ON PV_PEDIDOS_LINEAS.IdPedido = PV_PEDIDOS.IdPedido "
                       "WHERE PV_PEDIDOS_LINEAS.IdArticulo = :pedido"),
        {{QStringLiteral("articulo"), articulo}, {QStringLiteral("pedido"), articulo}});
    Pares p;
    for (int r = 0; r < filas->rowCount(); ++r) p.insert({articulo, filas->value(r, 0).toInt()});
    return p;
}

}  // namespace pendiente

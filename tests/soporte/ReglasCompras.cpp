/*
 * Checks the purchasing figures independently of the program. Each function recomputes a stored
 * total with its own SQL over the order, delivery note and unit tables, compares it with what was
 * stored, and returns one readable line for each key that differs. The first two functions read
 * both sides into maps keyed by (warehouse or order, article) and walk the union of the keys; the
 * third compares row by row. kRecibido is a correlated subquery shared by the first two. It refers
 * to the outer aliases P and L, so it only works inside statements that define both.
 */
#include "ReglasCompras.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace soporte {

namespace {

using Cifras = std::map<std::pair<int, int>, double>;

// Reads a three-column result as (first, second) → third. When a key repeats, the last row's value
// is kept.
Cifras leer(plataforma::bd::Connection& c, const QString& sql) {
    Cifras cifras;
    const auto f = c.select(sql);
    for (int r = 0; r < f->rowCount(); ++r) cifras[{f->value(r, 0).toInt(), f->value(r, 1).toInt()}] = f->value(r, 2).toDouble();
    return cifras;
}

// What the orders received of each article they name, as a correlated sum (the
// units of the rounds hold whole numbers of articles, which ROUND leaves as they are).
const char* const kRecibido =
    "COALESCE((SELECT SUM(N.CantidadServida * ROUND(V.Num_Unidades)) FROM (PV_ALBARANES_LINEAS N INNER JOIN "
    "PV_ALBARANES A ON N.IdAlbaran = A.IdAlbaran) INNER JOIN PV_UNIDADES V ON N.Unidades = V.Unidad WHERE N.IdPedido "
    "= P.IdPedido AND N.IdArticulo = L.IdArticulo AND A.Estado = '1' AND N.CantidadServida > 0), 0)";

}  // namespace

// The expected side sums, for each order, what its lines asked for in articles less what was
// received. It clamps each order's figure at 0 before adding orders up by warehouse and article,
// and counts only articles whose TIENE_STOCK is nonzero. For example, an order for 10 articles
// that received 12 adds 0, not -2.
QStringList pendienteQueNoCuadra(plataforma::bd::Connection& c) {
    // By warehouse and article.
    Cifras esperan = leer(
        c, QStringLiteral("SELECT X.IdAlmacen, X.IdArticulo, SUM(CASE WHEN X.Espera > 0 THEN X.Espera ELSE 0 END) FROM "
                          "(SELECT P.IdAlmacen, L.IdArticulo, P.IdPedido, SUM(L.CantidadPedida * "
                          "ROUND(U.Num_Unidades)) - ") +
               QLatin1String(kRecibido) +
               QStringLiteral(" AS Espera FROM ((PV_PEDIDOS P INNER JOIN PV_PEDIDOS_LINEAS L ON L.IdPedido = "
                              "P.IdPedido) INNER JOIN PV_ARTICULOS T ON T.ID_ARTICULO = L.IdArticulo) INNER JOIN "
                              "PV_UNIDADES U ON L.Unidades = U.Unidad WHERE T.TIENE_STOCK <> 0 GROUP BY P.IdAlmacen, "
                              "L.IdArticulo, P.IdPedido) X GROUP BY X.IdAlmacen, X.IdArticulo"));
    // A stock row that no order awaits must hold 0, because a key missing from esperan reads as 0
    // below.
    Cifras pendiente = leer(c, QStringLiteral("SELECT ID_ALMACEN, ID_ARTICULO, PENDIENTE_RECIBIR FROM PV_STOCK"));
    std::set<std::pair<int, int>> claves;
    // Takes the union of both key sets, so a key present on only one side is still compared.
    for (const auto* m : {&esperan, &pendiente})
        for (const auto& [k, v] : *m) claves.insert(k);
    QStringList rotas;
    for (const auto& k : claves)
        if (std::fabs(pendiente[k] - esperan[k]) > 1e-6)
            rotas << QStringLiteral("almacén %1, artículo %2: pendiente de recibir %3, sus pedidos esperan %4")
                         .arg(k.first)
                         .arg(k.second)
                         .arg(pendiente[k])
                         .arg(esperan[k]);
    return rotas;
}

// Unlike the rule above, nothing is clamped and stock-keeping is not filtered. Units are joined
// with LEFT JOIN, so a line whose unit has no PV_UNIDADES row adds nothing to its order's sum.
QStringList esperasQueNoCuadran(plataforma::bd::Connection& c) {
    // By order and article.
    const Cifras definidas = leer(
        c, QStringLiteral("SELECT P.IdPedido, L.IdArticulo, COALESCE(SUM(L.CantidadPedida * ROUND(U.Num_Unidades)), 0) "
                          "- ") +
               QLatin1String(kRecibido) +
               QStringLiteral(" FROM (PV_PEDIDOS P INNER JOIN PV_PEDIDOS_LINEAS L ON L.IdPedido = P.IdPedido) LEFT "
                              "JOIN PV_UNIDADES U ON L.Unidades = U.Unidad GROUP BY P.IdPedido, L.IdArticulo"));
    const Cifras guardadas = leer(c, QStringLiteral("SELECT IdPedido, IdArticulo, Espera FROM PV_PEDIDOS_ESPERA"));
    std::set<std::pair<int, int>> claves;
    for (const auto* m : {&definidas, &guardadas})
        for (const auto& [k, v] : *m) claves.insert(k);
    QStringList rotas;
    for (const auto& k : claves) {
        const auto d = definidas.find(k), g = guardadas.find(k);
        // Here a key missing on either side is itself a break, shown as (nada). So an extra or
        // missing PV_PEDIDOS_ESPERA row is reported even when its value would be 0.
        if (d == definidas.end() || g == guardadas.end() || std::fabs(d->second - g->second) > 1e-6)
            rotas << QStringLiteral("pedido %1, artículo %2: guarda que espera %3, sus filas dicen %4")
                         .arg(k.first)
                         .arg(k.second)
                         .arg(g == guardadas.end() ? QStringLiteral("(nada)") : QString::number(g->second))
                         .arg(d == definidas.end() ? QStringLiteral("(nada)") : QString::number(d->second));
    }
    return rotas;
}

QStringList servidoQueNoCuadra(plataforma::bd::Connection& c) {
    // The correlated sum matches note lines on order, order line and article, with no filter on
    // the note's state. A line with no note lines gets 0.
    const auto f = c.select(QStringLiteral(
        "SELECT L.IdPedido, L.Linea, COALESCE(L.CantidadServida, 0), L.CantidadPedida, COALESCE((SELECT "
        "SUM(N.CantidadServida) FROM PV_ALBARANES_LINEAS N WHERE N.IdPedido = L.IdPedido AND N.LineaPedido = L.Linea "
        "AND N.IdArticulo = L.IdArticulo), 0) FROM PV_PEDIDOS_LINEAS L ORDER BY L.IdPedido, L.Linea"));
    QStringList rotas;
    for (int r = 0; r < f->rowCount(); ++r) {
        const double recibido = f->value(r, 4).toDouble();
        // Whole units: a sum of parts a hair short of a unit makes it.
        const double debe = std::clamp(std::floor(recibido + 1e-9), 0.0, f->value(r, 3).toDouble());
        // The comparison is exact, since both sides are whole numbers when the stored value is
        // right.
        if (f->value(r, 2).toDouble() != debe)
            rotas << QStringLiteral("pedido %1, línea %2: servida %3, sus líneas de albarán traen %4")
                         .arg(f->value(r, 0).toInt())
                         .arg(f->value(r, 1).toInt())
                         .arg(f->value(r, 2).toDouble())
                         .arg(recibido);
    }
    return rotas;
}

}  // namespace soporte

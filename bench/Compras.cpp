/*
 * Builds the starting rows of a purchasing sample and formats id lists for SQL. `nuevoAlbaran`
 * writes new orders, their lines and waits, then a delivery note in process whose lines are taken
 * from those order lines, all in one transaction and in batches through `insertar`. `lista` turns
 * an id set into the text of an `IN (...)` clause.
 */
#include "Compras.h"

#include "plataforma/texto/Texto.h"

#include <QDateTime>

namespace compras {

void nuevoAlbaran(plataforma::bd::Connection& c, const std::vector<int>& articulos, int albaran, int primerPedido,
                  int pedidos) {
    const int lineas = static_cast<int>(articulos.size());
    const int porPedido = (lineas + pedidos - 1) / pedidos;
    // Line i asks for 1 to 5 boxes, cycling: i = 7 gives 3.
    const auto cajas = [](int i) { return 1 + i % 5; };
    const auto articulo = [&](int i) { return articulos[static_cast<size_t>(i)]; };
    // The orders, their waits and the note are committed together, so a sample never starts from
    // half of them.
    c.beginTransaction();
    insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado)"), pedidos,
             [&](int p) { return QStringLiteral("%1, 46000, 1, 1, '1'").arg(primerPedido + p); });
    insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, "
                               "CantidadServida, Unidades, PrecioArticulo)"),
             lineas, [&](int i) {
                 // A line's number within its order restarts at 1 for each order, and nothing has
                 // been served yet.
                 return QStringLiteral("%1, %2, %3, %4, 0, 'CAJ12', 1.5")
                     .arg(primerPedido + i / porPedido)
                     .arg(i % porPedido + 1)
                     .arg(articulo(i))
                     .arg(cajas(i));
             });
    // What each order awaits: its line's boxes of 12.
    insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS_ESPERA (IdPedido, IdArticulo, Espera)"), lineas, [&](int i) {
        return QStringLiteral("%1, %2, %3").arg(primerPedido + i / porPedido).arg(articulo(i)).arg(cajas(i) * 12);
    });
    // The note starts in state '0' and is dated now as an OLE date, unlike the fixed dates of the
    // orders.
    c.execute(QStringLiteral("INSERT INTO PV_ALBARANES (IdAlbaran, Fecha, IdProveedor, IdAlmacen, Estado) VALUES (:n, "
                             ":f, 1, 1, '0')"),
              {{QStringLiteral("n"), albaran},
               {QStringLiteral("f"), plataforma::texto::toOleDate(QDateTime::currentDateTime())}});
    insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdPedido, LineaPedido, IdArticulo, "
                               "Unidades, CantidadServida, PrecioArticulo, FechaPedido, IdProveedor, IdAlmacen)"),
             lineas, [&](int i) {
                 // Every fourth line (i % 4 == 3) receives half its boxes, so i = 3 gets 4 / 2 =
                 // 2. Prices cycle from 0.25 to 5.0, and i % 5 == 4 sends a fifth of the lines to
                 // warehouse 2.
                 return QStringLiteral("%1, %2, %3, %4, %5, 'CAJ12', %6, %7, 46000.5, 1, %8")
                     .arg(albaran)
                     .arg(i + 1)
                     .arg(primerPedido + i / porPedido)
                     .arg(i % porPedido + 1)
                     .arg(articulo(i))
                     .arg(i % 4 == 3 ? cajas(i) / 2.0 : cajas(i))
                     .arg(0.25 * (1 + i % 20))
                     .arg(i % 5 == 4 ? 2 : 1);
             });
    c.commit();
}

// The ids come out ascending because they are in a std::set, for example {3, 1} gives "1,3". An
// empty set gives an empty string.
std::string lista(const std::set<long long>& ids) {
    std::string l;
    for (long long id : ids) l += (l.empty() ? "" : ",") + std::to_string(id);
    return l;
}

}  // namespace compras

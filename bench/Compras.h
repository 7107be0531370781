#pragma once

// The purchasing writes the benchmarks time, twice: through the units
// (admin/stocks) and, beside them, as their bare statements in the same order and
// transaction straight through the engine's C API (Directo.h): a delivery note's
// transfer to stock and the write of a new order line, each with what is pending to
// receive of the articles it touches set as shared/datos/Pendiente sets it (the
// orders' waits for the article set from their rows, then the figure summed over
// the orders that still await it). And the rows a sample starts from: a note in
// process whose lines are picked from new orders, those orders' waits kept as the
// back office keeps them.

#include "admin/stocks/Albaranes.h"
#include "plataforma/bd/Connection.h"
#include "shared/datos/Pendiente.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace compras {

// Rows inserted many at a time: `valores` gives the text of row i.
template <class Fila>
void insertar(plataforma::bd::Connection& c, const QString& cabecera, int filas, Fila valores) {
    constexpr int kPorSentencia = 500;
    for (int desde = 0; desde < filas; desde += kPorSentencia) {
        QStringList v;
        for (int i = desde; i < std::min(filas, desde + kPorSentencia); ++i) v << QLatin1Char('(') + valores(i) + QLatin1Char(')');
        c.execute(cabecera + QStringLiteral(" VALUES ") + v.join(QLatin1Char(',')));
    }
}

// A new note in process, number `albaran`, one line per article of `articulos`
// (distinct), each picked from a line of one of `pedidos` new orders (numbered from
// `primerPedido`, of warehouse 1, sent) of as many lines each: 1 to 5 boxes of 12,
// a fifth of the note's lines into warehouse 2, a quarter received in part. The
// orders' waits are written as the back office writes them.
void nuevoAlbaran(plataforma::bd::Connection& c, const std::vector<int>& articulos, int albaran, int primerPedido,
                  int pedidos);

// The ids joined for IN (...).
std::string lista(const std::set<long long>& ids);

// A stock row written by its key alone.
template <class Db>
std::string porClave() {
    return Db::kServidor ? " FORCE INDEX (PRIMARY)" : "";
}

// The article's stock rows held through the index of articles (pendiente::TomarFilas): their warehouses.
template <class Db>
std::set<long long> filasDelArticulo(Db& db, long long articulo) {
    std::set<long long> filas;
    db.consultar(Db::kServidor ? "SELECT ID_ALMACEN FROM PV_STOCK FORCE INDEX (IX_PV_STOCK_ARTICULO) WHERE ID_ARTICULO = "
                                 ":articulo FOR UPDATE"
                               : "SELECT ID_ALMACEN FROM PV_STOCK WHERE ID_ARTICULO = :articulo",
                 {articulo}, [&](const auto& f) { filas.insert(f.entero(0)); });
    return filas;
}

// What the orders `pedidos` await of the article, then what is pending to receive
// of it in the warehouses, its stock rows held (those of `hechas` made to be set).
template <class Db>
void pendienteDirecto(Db& db, long long articulo, const std::set<long long>& pedidos, const std::set<long long>& almacenes,
                      const std::set<long long>& hechas) {
    if (!pedidos.empty()) {
        struct Cuenta {
            bool lineas = false;
            double reservado = 0, recibido = 0;
        };
        std::map<long long, Cuenta> cuentas;
        const std::string porArticulo = Db::kServidor ? "PV_PEDIDOS_LINEAS.IdArticulo" : "+PV_PEDIDOS_LINEAS.IdArticulo";
        const std::string seleccionar = Db::kServidor ? "SELECT STRAIGHT_JOIN " : "SELECT ";  // the lines' table first
        // By the orders' keys, the notes' by theirs.
        const auto por = [](const char* indice) {
            return Db::kServidor ? std::string(" FORCE INDEX (") + indice + ")" : std::string();
        };
        db.consultar((seleccionar + "PV_PEDIDOS_LINEAS.IdPedido, PV_PEDIDOS_LINEAS.IdArticulo, PV_PEDIDOS_LINEAS.CantidadPedida, "
                      "PV_UNIDADES.Num_Unidades FROM (PV_PEDIDOS_LINEAS" + por("PRIMARY") + " INNER JOIN PV_PEDIDOS" +
                      por("PRIMARY") + " ON PV_PEDIDOS_LINEAS.IdPedido = PV_PEDIDOS.IdPedido) LEFT JOIN PV_UNIDADES ON "
                      "PV_PEDIDOS_LINEAS.Unidades = PV_UNIDADES.Unidad WHERE PV_PEDIDOS_LINEAS.IdPedido IN (" +
                      lista(pedidos) + ") AND " + porArticulo + " = :articulo")
                         .c_str(),
                     {articulo}, [&](const auto& f) {
                         Cuenta& k = cuentas[f.entero(0)];
                         k.lineas = true;
                         k.reservado += static_cast<double>(pendiente::Reservado(static_cast<int>(f.entero(2)), f.real(3), true));
                     });
        db.consultar((seleccionar + "PV_ALBARANES_LINEAS.IdPedido, PV_ALBARANES_LINEAS.IdArticulo, "
                      "PV_ALBARANES_LINEAS.CantidadServida, PV_UNIDADES.Num_Unidades FROM (PV_ALBARANES_LINEAS" +
                      por("IX_PV_ALBARANES_LINEAS_PEDIDO") + " INNER JOIN PV_ALBARANES" + por("PRIMARY") +
                      " ON PV_ALBARANES_LINEAS.IdAlbaran = PV_ALBARANES.IdAlbaran) INNER JOIN "
                      "PV_UNIDADES ON PV_ALBARANES_LINEAS.Unidades = PV_UNIDADES.Unidad WHERE "
                      "PV_ALBARANES_LINEAS.IdPedido IN (" +
                      lista(pedidos) +
                      ") AND PV_ALBARANES_LINEAS.IdArticulo = :articulo AND PV_ALBARANES.Estado = '1' AND "
                      "PV_ALBARANES_LINEAS.CantidadServida > 0")
                         .c_str(),
                     {articulo}, [&](const auto& f) {
                         const auto k = cuentas.find(f.entero(0));
                         if (k != cuentas.end()) k->second.recibido += pendiente::Recibido(f.real(2), f.real(3));
                     });
        for (long long pedido : pedidos) {
            const auto k = cuentas.find(pedido);
            if (k == cuentas.end()) {
                db.ejecutar("DELETE FROM PV_PEDIDOS_ESPERA WHERE IdPedido = :pedido AND IdArticulo = :articulo",
                            {pedido, articulo});
                continue;
            }
            const double espera = k->second.reservado - k->second.recibido;
            if (db.ejecutar("UPDATE PV_PEDIDOS_ESPERA SET Espera = :espera WHERE IdPedido = :pedido AND IdArticulo = "
                            ":articulo",
                            {espera, pedido, articulo}) == 0)
                db.ejecutar("INSERT INTO PV_PEDIDOS_ESPERA (IdPedido, IdArticulo, Espera) VALUES (:pedido, :articulo, "
                            ":espera)",
                            {pedido, articulo, espera});
        }
    }
    std::map<long long, double> figura;
    for (long long a : almacenes) figura[a] = 0;
    bool tieneStock = false;
    db.consultar("SELECT TIENE_STOCK FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo", {articulo},
                 [&](const auto& f) { tieneStock = f.entero(0) != 0; });
    if (tieneStock)
        db.consultar("SELECT PV_PEDIDOS.IdAlmacen, PV_PEDIDOS_ESPERA.Espera FROM PV_PEDIDOS_ESPERA INNER JOIN PV_PEDIDOS ON "
                     "PV_PEDIDOS_ESPERA.IdPedido = PV_PEDIDOS.IdPedido WHERE PV_PEDIDOS_ESPERA.IdArticulo = :articulo AND "
                     "PV_PEDIDOS_ESPERA.Espera > :nada",
                     {articulo, 1e-9}, [&](const auto& f) {
                         const auto k = figura.find(f.entero(0));
                         if (k != figura.end()) k->second += f.real(1);
                     });
    for (const auto& [almacen, f] : figura)
        if (hechas.count(almacen) && f == 0)
            db.ejecutar("DELETE FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :articulo", {almacen, articulo});
        else
            db.ejecutar((std::string("UPDATE PV_STOCK") + porClave<Db>() +
                         " SET PENDIENTE_RECIBIR = :figura WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :articulo")
                            .c_str(),
                        {f, almacen, articulo});
}

// TraspasarAlbaran's statements (the lines' articles all keep stock here).
template <class Db>
void traspasoDirecto(Db& db, int albaran, double momento) {
    const std::string paraActualizar = Db::kServidor ? " FOR UPDATE" : "";
    db.empezar();
    if (db.ejecutar("UPDATE PV_ALBARANES SET Estado = :traspasado, Fecha_Traspaso_Stock = :momento WHERE IdAlbaran = "
                    ":albaran AND Estado = :enProceso",
                    {"1", momento, albaran, "0"}) != 1)
        throw std::runtime_error("el albarán ya estaba traspasado");
    std::set<long long> pedidos;
    db.consultar("SELECT DISTINCT IdPedido FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = :albaran AND IdPedido <> 0 ORDER BY "
                 "IdPedido",
                 {albaran}, [&](const auto& f) { pedidos.insert(f.entero(0)); });
    std::map<long long, long long> almacenDePedido;
    for (long long p : pedidos)
        db.consultar(("SELECT IdAlmacen, Estado FROM PV_PEDIDOS WHERE IdPedido = :pedido" + paraActualizar).c_str(), {p},
                     [&](const auto& f) { almacenDePedido[p] = f.entero(0); });
    struct Linea {
        long long almacen;
        double cantidad, precio, fecha, porUnidad;
    };
    std::map<long long, std::vector<Linea>> porArticulo;
    std::map<long long, std::set<long long>> pendientes, esperas;  // by article: warehouses, orders
    db.consultar("SELECT PV_ALBARANES_LINEAS.Linea, PV_ARTICULOS.ID_ARTICULO, PV_ALBARANES_LINEAS.IdAlmacen, "
                 "PV_ALBARANES_LINEAS.CantidadServida, PV_ALBARANES_LINEAS.PrecioArticulo, "
                 "PV_ALBARANES_LINEAS.FechaPedido, PV_UNIDADES.Num_Unidades, PV_ALBARANES_LINEAS.IdPedido, "
                 "PV_ARTICULOS.TIENE_STOCK FROM PV_ARTICULOS INNER JOIN (PV_ALBARANES_LINEAS INNER JOIN PV_UNIDADES ON "
                 "PV_ALBARANES_LINEAS.Unidades = PV_UNIDADES.Unidad) ON PV_ARTICULOS.ID_ARTICULO = "
                 "PV_ALBARANES_LINEAS.IdArticulo WHERE PV_ALBARANES_LINEAS.IdAlbaran = :albaran ORDER BY "
                 "PV_ALBARANES_LINEAS.Linea",
                 {albaran}, [&](const auto& f) {
                     const auto a = almacenDePedido.find(f.entero(7));
                     if (a != almacenDePedido.end() && f.real(3) > 0) {
                         pendientes[f.entero(1)].insert(a->second);
                         esperas[f.entero(1)].insert(f.entero(7));
                     }
                     if (f.entero(8) != 0)
                         porArticulo[f.entero(1)].push_back({f.entero(2), f.real(3), f.real(4), f.real(5), f.real(6)});
                 });
    for (const auto& [articulo, lineas] : porArticulo) {
        std::map<long long, double> recibe;
        for (const Linea& l : lineas)
            if (l.cantidad > 0) recibe[l.almacen] += l.cantidad * l.porUnidad;
        double total = 0;
        std::map<long long, bool> filas;
        for (long long almacen : filasDelArticulo(db, articulo)) filas[almacen] = false;
        db.consultar("SELECT ID_ALMACEN, STOCK FROM PV_STOCK WHERE ID_ARTICULO = :articulo", {articulo},
                     [&](const auto& f) { total += f.real(1); });
        for (const auto& [almacen, r] : recibe)
            if (!filas.count(almacen)) {
                db.ejecutar("INSERT INTO PV_STOCK (Id_Almacen, ID_ARTICULO, STOCK) VALUES (:almacen, :articulo, :articulos)",
                            {almacen, articulo, r});
                filas[almacen] = true;
            }
        const std::set<long long>& pendiente = pendientes[articulo];
        std::set<long long> hechas;
        for (long long almacen : pendiente)
            if (!filas.count(almacen)) {
                db.ejecutar("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, PENDIENTE_RECIBIR) VALUES (:almacen, "
                            ":articulo, 0)",
                            {almacen, articulo});
                hechas.insert(almacen);
            }
        if (!pendiente.empty())
            db.consultar(("SELECT TIENE_STOCK FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo" + paraActualizar).c_str(),
                         {articulo});
        double medio = 0;
        db.consultar(("SELECT PRECIO_MEDIO FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo" + paraActualizar).c_str(),
                     {articulo}, [&](const auto& f) { medio = f.real(0); });
        if (!pendiente.empty()) pendienteDirecto(db, articulo, esperas[articulo], pendiente, hechas);
        double compras = 0;
        for (const Linea& l : lineas) {
            const SalidaTraspaso s = CalcularTraspaso({total, medio, l.cantidad, l.porUnidad, l.precio});
            medio = s.precioMedio;
            total += s.articulos;
            compras += s.articulos;
        }
        db.ejecutar("UPDATE PV_ARTICULOS SET PRECIO_MEDIO = :medio, ACUM_COMPRAS = COALESCE(ACUM_COMPRAS, 0) + :articulos, "
                    "FECHA_ULT_COMPRA = :fecha, PRECIO_ULT_COMPRA = :precio WHERE ID_ARTICULO = :articulo",
                    {medio, compras, lineas.back().fecha, lineas.back().precio, articulo});
        for (const auto& [almacen, articulos] : recibe)
            if (!filas[almacen])
                db.ejecutar((std::string("UPDATE PV_STOCK") + porClave<Db>() +
                             " SET STOCK = COALESCE(STOCK, 0) + :articulos WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = "
                             ":articulo")
                                .c_str(),
                            {articulos, almacen, articulo});
    }
    db.confirmar();
}

// GuardarLinea's statements for a new line of an order in process: the order held,
// the line's number looked at, its unit held, the line written, the article's pass
// (its stock rows, its row shared, the order's wait for it, its figure in the
// order's warehouse), then the article and unit read held.
template <class Db>
void lineaDirecta(Db& db, int pedido, int linea, int articulo, int cantidad, const char* unidad) {
    const std::string paraActualizar = Db::kServidor ? " FOR UPDATE" : "";
    const std::string compartido = Db::kServidor ? " LOCK IN SHARE MODE" : "";
    db.empezar();
    long long almacen = 0;
    db.consultar(("SELECT IdAlmacen, Estado FROM PV_PEDIDOS WHERE IdPedido = :pedido" + paraActualizar).c_str(), {pedido},
                 [&](const auto& f) { almacen = f.entero(0); });
    db.consultar("SELECT IdArticulo, CantidadPedida, Unidades FROM PV_PEDIDOS_LINEAS WHERE IdPedido = :pedido AND Linea = "
                 ":linea",
                 {pedido, linea});
    db.consultar(("SELECT Unidad FROM Unidades WHERE Unidad = :id" + compartido).c_str(), {unidad});
    db.ejecutar("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, Unidades) VALUES (:pedido, "
                ":linea, :articulo, :cantidad, :unidad)",
                {pedido, linea, articulo, cantidad, unidad});
    std::set<long long> filas = filasDelArticulo(db, articulo), hechas;
    if (!filas.count(almacen)) {
        db.ejecutar("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, PENDIENTE_RECIBIR) VALUES (:almacen, :articulo, 0)",
                    {almacen, static_cast<long long>(articulo)});
        hechas.insert(almacen);
    }
    db.consultar(("SELECT TIENE_STOCK FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo" + compartido).c_str(), {articulo});
    pendienteDirecto(db, articulo, {pedido}, {almacen}, hechas);
    db.consultar(("SELECT ID_ARTICULO FROM PV_ARTICULOS WHERE ID_ARTICULO = :id" + compartido).c_str(), {articulo});
    db.consultar(("SELECT Unidad FROM Unidades WHERE Unidad = :id" + compartido).c_str(), {unidad});
    db.confirmar();
}

}  // namespace compras

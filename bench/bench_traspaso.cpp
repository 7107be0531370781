// The transfer of a delivery note of 200 lines to stock, on the sale road's
// database (BaseVenta.h: 100,000 tickets, 1,000,000 lines) with 20,000 articles
// added, each keeping stock in two warehouses, and years of purchases (2,000
// received orders of 10 lines, each with its transferred note): TraspasarAlbaran
// (the note marked, the orders its lines name held, its lines read, then article
// by article its stock rows and its article row read and held, what the orders'
// warehouses have pending to receive of it set from the stored orders and notes,
// its prices and purchases and each stock row written, in one transaction) and,
// beside it, the same statements in the same order and transaction straight
// through the engine's C API (Directo.h):
//
//   build/bin/mvlt_bench --benchmark_filter=Traspaso
//   MVLT_TEST_MARIADB=<socket> build/bin/mvlt_bench --benchmark_filter=Traspaso
//
// The SQLCipher file is kept in build/bench-traspaso (MVLT_BENCH_TRASPASO: another
// folder), the MariaDB database mvlt_bench_traspaso on the server: built on first
// use as BaseVenta builds them, the articles added once, the purchases at every
// run. Each sample transfers a new note of 200 distinct articles drawn at random,
// each line picked from one of 10 new orders of 20 lines (a fifth of the lines into
// the second warehouse, a quarter received in part), made before it is timed. Argument: n, the samples of each
// side, which take turns. Counters: median and worst sample in ms of the unit
// (p50_ms, max_ms) and of its bare statements (sql_p50_ms, sql_max_ms), and the
// ratio of the medians (x_p50). A line per run goes to stderr.
#include "BaseVenta.h"
#include "Directo.h"
#include "Motores.h"
#include "admin/stocks/Albaranes.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Pendiente.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;
using Reloj = std::chrono::steady_clock;

constexpr int kArticulos = 20000;
constexpr int kPrimero = 100001;  // the first article added
constexpr int kLineas = 200;
constexpr int kPedidosPorAlbaran = 10;
constexpr int kPedidosAntiguos = 2000;  // the purchases' history: orders and their notes
constexpr int kLineasAntiguas = 10;     // lines of each
const QString kBaseMariaDB = QStringLiteral("mvlt_bench_traspaso");

struct Entorno {
    EngineKind motor;
    baseventa::Preparada preparada;
    Connection conexion;
    std::unique_ptr<CZULSQL> dialecto;
    std::unique_ptr<directo::Sqlite> sqlite;
    std::unique_ptr<directo::MariaDB> mariadb;
    std::mt19937 azar{20261214};
    int siguiente = kPedidosAntiguos + 1;        // the next note's number
    int siguientePedido = kPedidosAntiguos + 1;  // the next order's
};

// Rows inserted many at a time: `valores` gives the text of row i.
template <class Fila>
void insertar(Connection& c, const QString& cabecera, int filas, Fila valores) {
    constexpr int kPorSentencia = 500;
    for (int desde = 0; desde < filas; desde += kPorSentencia) {
        QStringList v;
        for (int i = desde; i < std::min(filas, desde + kPorSentencia); ++i) v << QLatin1Char('(') + valores(i) + QLatin1Char(')');
        c.execute(cabecera + QStringLiteral(" VALUES ") + v.join(QLatin1Char(',')));
    }
}

// The articles, their stock rows, the warehouses and the unit, once; the orders and
// notes of earlier runs go, the history of purchases is made again: order h of
// warehouse 1 (every fourth of warehouse 2), 10 lines of 2 boxes of articles spread
// over the catalogue, received whole by its transferred note h.
void anadirArticulos(Connection& c) {
    c.beginTransaction();
    for (const char* t : {"PV_ALBARANES_LINEAS", "PV_ALBARANES", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS"})
        c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado)"), kPedidosAntiguos,
             [](int h) { return QStringLiteral("%1, 45000, 1, %2, '3'").arg(h + 1).arg(h % 4 == 3 ? 2 : 1); });
    insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES (IdAlbaran, Fecha, IdProveedor, IdAlmacen, Estado, "
                               "Fecha_Traspaso_Stock)"),
             kPedidosAntiguos, [](int h) { return QStringLiteral("%1, 45001, 1, 1, '1', 45001.5").arg(h + 1); });
    const auto articuloAntiguo = [](int i) { return kPrimero + (i * 7919) % kArticulos; };
    insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, "
                               "CantidadServida, Unidades, PrecioArticulo)"),
             kPedidosAntiguos * kLineasAntiguas, [&](int i) {
                 return QStringLiteral("%1, %2, %3, 2, 2, 'CAJ12', 1.5")
                     .arg(i / kLineasAntiguas + 1)
                     .arg(i % kLineasAntiguas + 1)
                     .arg(articuloAntiguo(i));
             });
    insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdPedido, LineaPedido, IdArticulo, "
                               "Unidades, CantidadServida, PrecioArticulo, FechaPedido, IdProveedor, IdAlmacen)"),
             kPedidosAntiguos * kLineasAntiguas, [&](int i) {
                 const int h = i / kLineasAntiguas + 1;
                 return QStringLiteral("%1, %2, %1, %2, %3, 'CAJ12', 2, 1.5, 45000, 1, %4")
                     .arg(h)
                     .arg(i % kLineasAntiguas + 1)
                     .arg(articuloAntiguo(i))
                     .arg(h % 4 == 0 ? 2 : 1);
             });
    const int hay = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS WHERE ID_ARTICULO >= :a"),
                             {{QStringLiteral("a"), kPrimero}})
                        .toInt();
    if (hay != kArticulos) {
        c.execute(QStringLiteral("DELETE FROM PV_ARTICULOS WHERE ID_ARTICULO >= :a"), {{QStringLiteral("a"), kPrimero}});
        c.execute(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ARTICULO >= :a"), {{QStringLiteral("a"), kPrimero}});
        const int si = c.trueValue();
        insertar(c, QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK, COMPUESTO, PRECIO_MEDIO, "
                                   "ACUM_COMPRAS)"),
                 kArticulos, [&](int i) {
                     return QStringLiteral("%1, 'Compra %1', %2, 0, %3, 0").arg(kPrimero + i).arg(si).arg(1 + i % 7);
                 });
        for (int almacen = 1; almacen <= 2; ++almacen)
            insertar(c, QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MIN, "
                                       "PENDIENTE_RECIBIR)"),
                     kArticulos, [&](int i) { return QStringLiteral("%1, %2, 100, 20, 60").arg(almacen).arg(kPrimero + i); });
    }
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Unidades WHERE Unidad = 'CAJ12'")).toInt() == 0)
        c.execute(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ12', 'Caja de 12', "
                                 "12)"));
    for (int almacen = 1; almacen <= 2; ++almacen)
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ALMACEN WHERE ID_ALMACEN = :a"), {{QStringLiteral("a"), almacen}})
                .toInt() == 0)
            c.execute(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (:a, 'Almacén')"),
                      {{QStringLiteral("a"), almacen}});
    c.commit();
}

Entorno* entorno(EngineKind motor) {
    static std::map<EngineKind, std::unique_ptr<Entorno>> entornos;
    auto& e = entornos[motor];
    if (e) return e.get();
    e = std::make_unique<Entorno>();
    e->motor = motor;
    if (motor == EngineKind::SQLCipher) {
        const QString carpeta = carpetaBench("MVLT_BENCH_TRASPASO", "bench-traspaso");
        e->preparada = baseventa::prepararSqlite(carpeta);
        const QString fichero = QDir(carpeta).filePath(QStringLiteral("MVLT.mdb"));
        plataforma::bd::ConnectionParams p;
        p.file = fichero;
        p.key = baseventa::kClave;
        e->conexion.open(p);
        e->dialecto = std::make_unique<CZULSQL>(fichero, baseventa::kClave);
        e->sqlite = std::make_unique<directo::Sqlite>(fichero, baseventa::kClave);
    } else {
        const QString socket = qEnvironmentVariable("MVLT_TEST_MARIADB");
        e->preparada = baseventa::prepararMariaDB(socket, kBaseMariaDB);
        plataforma::bd::ConnectionParams p;
        p.kind = EngineKind::MariaDB;
        p.host = socket;
        p.user = QStringLiteral("root");
        p.database = kBaseMariaDB;
        e->conexion.open(p);
        e->dialecto = std::make_unique<CZULSQL>(2, kBaseMariaDB, socket, p.user, QString());
        e->mariadb = std::make_unique<directo::MariaDB>(socket, kBaseMariaDB);
    }
    e->conexion.setSchema(&bd::esquema());
    const auto inicio = Reloj::now();
    anadirArticulos(e->conexion);
    std::fprintf(stderr, "base del traspaso %s: %s en %.1f s, artículos en %.1f s\n",
                 motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB",
                 e->preparada.Construida ? "construida" : "reutilizada", e->preparada.Segundos,
                 std::chrono::duration<double>(Reloj::now() - inicio).count());
    return e.get();
}

// A new note in process of 200 distinct articles, each line picked from a line of
// one of 10 new orders sent for them; its number.
int nuevoAlbaran(Entorno& e) {
    std::vector<int> articulos(kArticulos);
    std::iota(articulos.begin(), articulos.end(), kPrimero);
    std::shuffle(articulos.begin(), articulos.end(), e.azar);
    const int n = e.siguiente++;
    const int pedido = e.siguientePedido;
    e.siguientePedido += kPedidosPorAlbaran;
    constexpr int kPorPedido = kLineas / kPedidosPorAlbaran;
    const auto cajas = [](int i) { return 1 + i % 5; };
    Connection& c = e.conexion;
    c.beginTransaction();
    insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado)"),
             kPedidosPorAlbaran, [&](int p) { return QStringLiteral("%1, 46000, 1, 1, '1'").arg(pedido + p); });
    insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, "
                               "CantidadServida, Unidades, PrecioArticulo)"),
             kLineas, [&](int i) {
                 return QStringLiteral("%1, %2, %3, %4, 0, 'CAJ12', 1.5")
                     .arg(pedido + i / kPorPedido)
                     .arg(i % kPorPedido + 1)
                     .arg(articulos[static_cast<size_t>(i)])
                     .arg(cajas(i));
             });
    c.execute(QStringLiteral("INSERT INTO PV_ALBARANES (IdAlbaran, Fecha, IdProveedor, IdAlmacen, Estado) VALUES (:n, "
                             ":f, 1, 1, '0')"),
              {{QStringLiteral("n"), n}, {QStringLiteral("f"), plataforma::texto::toOleDate(QDateTime::currentDateTime())}});
    insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdPedido, LineaPedido, IdArticulo, "
                               "Unidades, CantidadServida, PrecioArticulo, FechaPedido, IdProveedor, IdAlmacen)"),
             kLineas, [&](int i) {
                 return QStringLiteral("%1, %2, %3, %4, %5, 'CAJ12', %6, %7, 46000.5, 1, %8")
                     .arg(n)
                     .arg(i + 1)
                     .arg(pedido + i / kPorPedido)
                     .arg(i % kPorPedido + 1)
                     .arg(articulos[static_cast<size_t>(i)])
                     .arg(i % 4 == 3 ? cajas(i) / 2.0 : cajas(i))
                     .arg(0.25 * (1 + i % 20))
                     .arg(i % 5 == 4 ? 2 : 1);
             });
    c.commit();
    return n;
}

// ---- The transfer, bare -----------------------------------------------------------------

// The ids joined for IN (...).
std::string lista(const std::set<long long>& ids) {
    std::string l;
    for (long long id : ids) l += (l.empty() ? "" : ",") + std::to_string(id);
    return l;
}

// What is pending to receive of an article in the warehouses, set as
// pendiente::Filas does once their rows are held.
template <class Db>
void pendienteDirecto(Db& db, long long articulo, const std::set<long long>& almacenes, const std::set<long long>& hechas) {
    const std::string compartido = Db::kServidor ? " LOCK IN SHARE MODE" : "";
    std::map<long long, double> figura;
    for (long long a : almacenes) figura[a] = 0;
    bool tieneStock = false;
    db.consultar(("SELECT TIENE_STOCK FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo" + compartido).c_str(), {articulo},
                 [&](const auto& f) { tieneStock = f.entero(0) != 0; });
    if (tieneStock) {
        struct Pedido {
            long long almacen = 0, reservado = 0;
            double recibido = 0;
        };
        std::map<long long, Pedido> pedidos;
        db.consultar(("SELECT PV_PEDIDOS.IdPedido, PV_PEDIDOS.IdAlmacen, PV_PEDIDOS_LINEAS.CantidadPedida, "
                      "PV_UNIDADES.Num_Unidades FROM (PV_PEDIDOS_LINEAS INNER JOIN PV_PEDIDOS ON "
                      "PV_PEDIDOS_LINEAS.IdPedido = PV_PEDIDOS.IdPedido) LEFT JOIN PV_UNIDADES ON "
                      "PV_PEDIDOS_LINEAS.Unidades = PV_UNIDADES.Unidad WHERE PV_PEDIDOS_LINEAS.IdArticulo = :articulo "
                      "AND PV_PEDIDOS.IdAlmacen IN (" +
                      lista(almacenes) + ")")
                         .c_str(),
                     {articulo}, [&](const auto& f) {
                         Pedido& p = pedidos[f.entero(0)];
                         p.almacen = f.entero(1);
                         p.reservado += pendiente::Reservado(static_cast<int>(f.entero(2)), f.real(3), true);
                     });
        std::set<long long> ids;
        for (const auto& [id, p] : pedidos) ids.insert(id);
        if (!ids.empty())
            db.consultar(("SELECT PV_ALBARANES_LINEAS.IdPedido, PV_ALBARANES_LINEAS.CantidadServida, "
                          "PV_UNIDADES.Num_Unidades FROM (PV_ALBARANES_LINEAS INNER JOIN PV_ALBARANES ON "
                          "PV_ALBARANES_LINEAS.IdAlbaran = PV_ALBARANES.IdAlbaran) INNER JOIN PV_UNIDADES ON "
                          "PV_ALBARANES_LINEAS.Unidades = PV_UNIDADES.Unidad WHERE PV_ALBARANES_LINEAS.IdPedido IN (" +
                          lista(ids) +
                          ") AND PV_ALBARANES_LINEAS.IdArticulo = :articulo AND PV_ALBARANES.Estado = '1' AND "
                          "PV_ALBARANES_LINEAS.CantidadServida > 0")
                             .c_str(),
                         {articulo},
                         [&](const auto& f) { pedidos[f.entero(0)].recibido += pendiente::Recibido(f.real(1), f.real(2)); });
        for (const auto& [id, p] : pedidos) {
            const double espera = static_cast<double>(p.reservado) - p.recibido;
            if (espera > 1e-9) figura[p.almacen] += espera;
        }
    }
    for (const auto& [almacen, f] : figura)
        if (hechas.count(almacen) && f == 0)
            db.ejecutar("DELETE FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :articulo", {almacen, articulo});
        else
            db.ejecutar("UPDATE PV_STOCK SET PENDIENTE_RECIBIR = :figura WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = "
                        ":articulo",
                        {f, almacen, articulo});
}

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
        db.consultar(("SELECT IdAlmacen FROM PV_PEDIDOS WHERE IdPedido = :pedido" + paraActualizar).c_str(), {p},
                     [&](const auto& f) { almacenDePedido[p] = f.entero(0); });
    struct Linea {
        long long almacen;
        double cantidad, precio, fecha, porUnidad;
    };
    std::map<long long, std::vector<Linea>> porArticulo;
    std::map<long long, std::set<long long>> pendientes;
    db.consultar("SELECT PV_ALBARANES_LINEAS.Linea, PV_ARTICULOS.ID_ARTICULO, PV_ALBARANES_LINEAS.IdAlmacen, "
                 "PV_ALBARANES_LINEAS.CantidadServida, PV_ALBARANES_LINEAS.PrecioArticulo, "
                 "PV_ALBARANES_LINEAS.FechaPedido, PV_UNIDADES.Num_Unidades, PV_ALBARANES_LINEAS.IdPedido FROM "
                 "PV_ARTICULOS INNER JOIN (PV_ALBARANES_LINEAS INNER JOIN PV_UNIDADES ON PV_ALBARANES_LINEAS.Unidades = "
                 "PV_UNIDADES.Unidad) ON PV_ARTICULOS.ID_ARTICULO = PV_ALBARANES_LINEAS.IdArticulo WHERE "
                 "PV_ALBARANES_LINEAS.IdAlbaran = :albaran AND PV_ARTICULOS.TIENE_STOCK <> 0 ORDER BY "
                 "PV_ALBARANES_LINEAS.Linea",
                 {albaran}, [&](const auto& f) {
                     porArticulo[f.entero(1)].push_back({f.entero(2), f.real(3), f.real(4), f.real(5), f.real(6)});
                     const auto a = almacenDePedido.find(f.entero(7));
                     if (a != almacenDePedido.end() && f.real(3) > 0) pendientes[f.entero(1)].insert(a->second);
                 });
    for (const auto& [articulo, lineas] : porArticulo) {
        std::map<long long, double> recibe;
        for (const Linea& l : lineas)
            if (l.cantidad > 0) recibe[l.almacen] += l.cantidad * l.porUnidad;
        double total = 0;
        std::map<long long, bool> filas;
        db.consultar(("SELECT ID_ALMACEN, STOCK FROM PV_STOCK WHERE ID_ARTICULO = :articulo" + paraActualizar).c_str(),
                     {articulo}, [&](const auto& f) {
                         filas[f.entero(0)] = false;
                         total += f.real(1);
                     });
        const std::set<long long>& pendiente = pendientes[articulo];
        std::set<long long> almacenes = pendiente, hechas;
        for (const auto& [almacen, r] : recibe) almacenes.insert(almacen);
        for (long long almacen : almacenes) {
            const auto r = recibe.find(almacen);
            if (r != recibe.end() && !filas.count(almacen)) {
                db.ejecutar("INSERT INTO PV_STOCK (Id_Almacen, ID_ARTICULO, STOCK) VALUES (:almacen, :articulo, :articulos)",
                            {almacen, articulo, r->second});
                filas[almacen] = true;
            }
            if (pendiente.count(almacen) && !filas.count(almacen)) {
                db.ejecutar("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, PENDIENTE_RECIBIR) VALUES (:almacen, "
                            ":articulo, 0)",
                            {almacen, articulo});
                hechas.insert(almacen);
                filas[almacen] = true;
            }
        }
        double medio = 0;
        db.consultar(("SELECT PRECIO_MEDIO FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo" + paraActualizar).c_str(),
                     {articulo}, [&](const auto& f) { medio = f.real(0); });
        if (!pendiente.empty()) pendienteDirecto(db, articulo, pendiente, hechas);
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
                db.ejecutar("UPDATE PV_STOCK SET STOCK = COALESCE(STOCK, 0) + :articulos WHERE ID_ALMACEN = :almacen AND "
                            "ID_ARTICULO = :articulo",
                            {articulos, almacen, articulo});
    }
    db.confirmar();
}

// ---- Runs ---------------------------------------------------------------------------------

template <class F>
void conDirecto(Entorno& e, F f) {
    if (e.sqlite)
        f(*e.sqlite);
    else
        f(*e.mariadb);
}

void Traspaso(benchmark::State& state, EngineKind motor) {
    conPreparado(state, motor, entorno, [&](Entorno& e) {
        CZULSQL* antes = BD;
        BD = e.dialecto.get();
        std::vector<double> unidad, sql;
        conDirecto(e, [&](auto& db) {
            for (int i = 0; i < state.range(0); ++i) {
                int n = nuevoAlbaran(e);
                auto t = Reloj::now();
                TraspasarAlbaran(e.conexion, n, QDateTime::currentDateTime());
                unidad.push_back(ms(t, Reloj::now()));
                n = nuevoAlbaran(e);
                t = Reloj::now();
                traspasoDirecto(db, n, plataforma::texto::toOleDate(QDateTime::currentDateTime()));
                sql.push_back(ms(t, Reloj::now()));
            }
        });
        BD = antes;
        std::sort(unidad.begin(), unidad.end());
        std::sort(sql.begin(), sql.end());
        const double p50 = cuantil(unidad, 0.5), d50 = cuantil(sql, 0.5);
        state.counters["p50_ms"] = p50;
        state.counters["max_ms"] = unidad.empty() ? 0 : unidad.back();
        state.counters["sql_p50_ms"] = d50;
        state.counters["sql_max_ms"] = sql.empty() ? 0 : sql.back();
        state.counters["x_p50"] = d50 > 0 ? p50 / d50 : 0;
        std::fprintf(stderr, "%-10s %-9s unidad p50 %8.1f max %8.1f ms | sentencias p50 %8.1f max %8.1f ms | x%.2f\n",
                     "Traspaso", e.motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB", p50,
                     unidad.empty() ? 0 : unidad.back(), d50, sql.empty() ? 0 : sql.back(), d50 > 0 ? p50 / d50 : 0);
    });
}

const bool registrado = registrarPorMotor("Traspaso", Traspaso, 10);

}  // namespace

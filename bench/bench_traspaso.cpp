// The transfer of a delivery note of 200 lines to stock, on the sale road's
// database (BaseVenta.h: 100,000 tickets, 1,000,000 lines) with 20,000 articles
// added, each keeping stock in two warehouses, and years of purchases (2,000
// received orders of 10 lines, each with its transferred note): TraspasarAlbaran
// (the note marked, the orders its lines name held, its lines read, then article
// by article its stock rows and its article row read and held, what its orders
// await of it and what their warehouses have pending to receive of it set, its
// prices and purchases and each stock row written, in one transaction) and, beside
// it, the same statements in the same order and transaction straight through the
// engine's C API (Compras.h):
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
#include "Compras.h"
#include "Directo.h"
#include "Motores.h"
#include "admin/stocks/Albaranes.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Mdatos.h"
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

// The articles, their stock rows, the warehouses and the unit, once; the orders and
// notes of earlier runs go, the history of purchases is made again: order h of
// warehouse 1 (every fourth of warehouse 2), 10 lines of 2 boxes of articles spread
// over the catalogue, received whole by its transferred note h.
void anadirArticulos(Connection& c) {
    c.beginTransaction();
    for (const char* t : {"PV_ALBARANES_LINEAS", "PV_ALBARANES", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS"})
        c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    compras::insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado)"), kPedidosAntiguos,
             [](int h) { return QStringLiteral("%1, 45000, 1, %2, '3'").arg(h + 1).arg(h % 4 == 3 ? 2 : 1); });
    compras::insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES (IdAlbaran, Fecha, IdProveedor, IdAlmacen, Estado, "
                               "Fecha_Traspaso_Stock)"),
             kPedidosAntiguos, [](int h) { return QStringLiteral("%1, 45001, 1, 1, '1', 45001.5").arg(h + 1); });
    const auto articuloAntiguo = [](int i) { return kPrimero + (i * 7919) % kArticulos; };
    compras::insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, "
                               "CantidadServida, Unidades, PrecioArticulo)"),
             kPedidosAntiguos * kLineasAntiguas, [&](int i) {
                 return QStringLiteral("%1, %2, %3, 2, 2, 'CAJ12', 1.5")
                     .arg(i / kLineasAntiguas + 1)
                     .arg(i % kLineasAntiguas + 1)
                     .arg(articuloAntiguo(i));
             });
    compras::insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdPedido, LineaPedido, IdArticulo, "
                               "Unidades, CantidadServida, PrecioArticulo, FechaPedido, IdProveedor, IdAlmacen)"),
             kPedidosAntiguos * kLineasAntiguas, [&](int i) {
                 const int h = i / kLineasAntiguas + 1;
                 return QStringLiteral("%1, %2, %1, %2, %3, 'CAJ12', 2, 1.5, 45000, 1, %4")
                     .arg(h)
                     .arg(i % kLineasAntiguas + 1)
                     .arg(articuloAntiguo(i))
                     .arg(h % 4 == 0 ? 2 : 1);
             });
    // Each received whole: it awaits nothing.
    c.execute(QStringLiteral("DELETE FROM PV_PEDIDOS_ESPERA"));
    compras::insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS_ESPERA (IdPedido, IdArticulo, Espera)"),
                      kPedidosAntiguos * kLineasAntiguas, [&](int i) {
                          return QStringLiteral("%1, %2, 0").arg(i / kLineasAntiguas + 1).arg(articuloAntiguo(i));
                      });
    const int hay = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS WHERE ID_ARTICULO >= :a"),
                             {{QStringLiteral("a"), kPrimero}})
                        .toInt();
    if (hay != kArticulos) {
        c.execute(QStringLiteral("DELETE FROM PV_ARTICULOS WHERE ID_ARTICULO >= :a"), {{QStringLiteral("a"), kPrimero}});
        c.execute(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ARTICULO >= :a"), {{QStringLiteral("a"), kPrimero}});
        const int si = c.trueValue();
        compras::insertar(c, QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK, COMPUESTO, PRECIO_MEDIO, "
                                   "ACUM_COMPRAS)"),
                 kArticulos, [&](int i) {
                     return QStringLiteral("%1, 'Compra %1', %2, 0, %3, 0").arg(kPrimero + i).arg(si).arg(1 + i % 7);
                 });
        for (int almacen = 1; almacen <= 2; ++almacen)
            compras::insertar(c, QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MIN, "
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
    PonerBaseAlDia(e->conexion);  // a database kept from before gets the tables it lacks
    const auto inicio = Reloj::now();
    anadirArticulos(e->conexion);
    std::fprintf(stderr, "base del traspaso %s: %s en %.1f s, artículos en %.1f s\n",
                 motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB",
                 e->preparada.Construida ? "construida" : "reutilizada", e->preparada.Segundos,
                 std::chrono::duration<double>(Reloj::now() - inicio).count());
    return e.get();
}

// A new note in process of 200 distinct articles drawn at random, each line picked
// from a line of one of 10 new orders sent for them; its number.
int nuevoAlbaran(Entorno& e) {
    std::vector<int> articulos(kArticulos);
    std::iota(articulos.begin(), articulos.end(), kPrimero);
    std::shuffle(articulos.begin(), articulos.end(), e.azar);
    articulos.resize(kLineas);
    const int n = e.siguiente++;
    compras::nuevoAlbaran(e.conexion, articulos, n, e.siguientePedido, kPedidosPorAlbaran);
    e.siguientePedido += kPedidosPorAlbaran;
    return n;
}

// ---- Runs ---------------------------------------------------------------------------------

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
                compras::traspasoDirecto(db, n, plataforma::texto::toOleDate(QDateTime::currentDateTime()));
                sql.push_back(ms(t, Reloj::now()));
            }
        });
        BD = antes;
        informarComparado(state, e.motor, "Traspaso", std::move(unidad), std::move(sql));
    });
}

const bool registrado = registrarPorMotor("Traspaso", Traspaso, 10);

}  // namespace

// What a purchasing write costs as the history behind its articles grows: groups of
// articles, each article of a group with `historia` past orders of it behind it,
// every one received whole by its transferred note (as many note lines). Through
// the units and, beside them, their bare statements (Compras.h):
//
//   Crecimiento/LineaDePedido/N   a new line of an article of the group of N
//                                 (N = 10, 1,000, 10,000) in a new order (GuardarLinea)
//   Crecimiento/Traspaso20/N      a note of 20 lines, the group's 20 articles, picked
//                                 from one new order (TraspasarAlbaran)
//   Crecimiento/Traspaso200/N     a note of 200 lines, the group's 200 articles, from
//                                 10 new orders, N = 10, 100, 300, 1,000
//   Crecimiento/Traspaso200/300/EstadisticasViejas   the same at 300 past orders, on
//                                 the server only, in a database made with every
//                                 index in place whose server's statistics say the
//                                 notes' tables hold one note of 200 lines (as after
//                                 an ANALYZE TABLE run when they were nearly empty)
//
//   build/bin/mvlt_bench --benchmark_filter=Crecimiento
//   MVLT_TEST_MARIADB=<socket> build/bin/mvlt_bench --benchmark_filter=Crecimiento
//
// The SQLCipher file is kept in build/bench-pendiente (MVLT_BENCH_PENDIENTE: another
// folder), the MariaDB database mvlt_bench_pendiente on the server, built on first
// use (220,000 order lines and as many note lines); what a run adds goes at the start
// of the next. Traspaso200's history is made again at each run, as a restaurant makes
// it: each past order with its own 200-line note, in a database made before the
// note lines had their index by order and the orders' waits their table, which the
// first opening (PonerBaseAlDia) then makes; fresh tables, their statistics as the
// server keeps them (no ANALYZE): MVLT.mdb beside the kept file (Traspaso200.mdb),
// mvlt_bench_traspaso200 on the server (282,000 order lines and as many note lines).
// EstadisticasViejas's database, mvlt_bench_traspaso200v, is made again at each run
// too (60,000 order lines and as many note lines).
// Argument: n, the samples of each side, which take turns. Counters as
// bench_traspaso's: p50_ms, max_ms, sql_p50_ms, sql_max_ms, x_p50; a line per run to stderr.
#include "Compras.h"
#include "Directo.h"
#include "Motores.h"
#include "admin/stocks/Pedidos.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Mdatos.h"
#include "tests/soporte/EstadisticasViejas.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;
using Reloj = std::chrono::steady_clock;

// Articles primero .. primero + articulos - 1, each ordered in the past orders
// primerPedido .. primerPedido + historia - 1, one line each.
struct Grupo {
    int historia, articulos, primero, primerPedido;
};
constexpr Grupo kGrupos[] = {{10, 20, 300001, 1}, {1000, 20, 300021, 11}, {10000, 20, 300041, 1011}};
constexpr int kPedidosHistoria = 11010;  // the last past order
// Traspaso200's, in a database of their own.
constexpr Grupo kGrupos200[] = {
    {10, 200, 400001, 1}, {100, 200, 400201, 11}, {300, 200, 400401, 111}, {1000, 200, 400601, 411}};
constexpr int kNuevos = 20001;  // the first order and note a run writes
const QString kBaseMariaDB = QStringLiteral("mvlt_bench_pendiente");
const QString kBase200MariaDB = QStringLiteral("mvlt_bench_traspaso200");
const QString kBaseViejasMariaDB = QStringLiteral("mvlt_bench_traspaso200v");
constexpr int kHistoriaViejas = 300;  // EstadisticasViejas's past orders

const Grupo& grupo(int historia, int articulos) {
    for (const auto& grupos : {std::span<const Grupo>(kGrupos), std::span<const Grupo>(kGrupos200)})
        for (const Grupo& g : grupos)
            if (g.historia == historia && g.articulos == articulos) return g;
    throw std::logic_error("grupo desconocido");
}

struct Entorno {
    EngineKind motor;
    Connection conexion;
    std::unique_ptr<CZULSQL> dialecto;
    std::unique_ptr<directo::Sqlite> sqlite;
    std::unique_ptr<directo::MariaDB> mariadb;
    std::unique_ptr<plataforma::bd::Table> lineas;  // the order lines, as the order window holds them
    std::mt19937 azar{20261215};
    int siguiente = kNuevos;  // the next order's and note's number
};

// The history: articles with stock rows in two warehouses, the unit, and for each
// group its past orders (served) with their transferred notes; with `esperas`, what
// each order awaits (nothing) kept as the back office keeps it.
void construir(Connection& c, std::span<const Grupo> grupos, bool esperas) {
    using compras::insertar;
    const int si = c.trueValue();
    c.beginTransaction();
    c.execute(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ12', 'Caja de 12', 12)"));
    c.execute(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (1, 'Central'), (2, 'Terraza')"));
    for (const Grupo& g : grupos) {
        insertar(c, QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK, COMPUESTO, PRECIO_MEDIO, "
                                   "ACUM_COMPRAS)"),
                 g.articulos, [&](int i) { return QStringLiteral("%1, 'Compra %1', %2, 0, 1.5, 0").arg(g.primero + i).arg(si); });
        for (int almacen = 1; almacen <= 2; ++almacen)
            insertar(c, QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MIN, PENDIENTE_RECIBIR)"),
                     g.articulos, [&](int i) { return QStringLiteral("%1, %2, 100, 20, 0").arg(almacen).arg(g.primero + i); });
        insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado)"), g.historia,
                 [&](int h) { return QStringLiteral("%1, 45000, 1, 1, '3'").arg(g.primerPedido + h); });
        insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES (IdAlbaran, Fecha, IdProveedor, IdAlmacen, Estado, "
                                   "Fecha_Traspaso_Stock)"),
                 g.historia, [&](int h) { return QStringLiteral("%1, 45001, 1, 1, '1', 45001.5").arg(g.primerPedido + h); });
        const int filas = g.historia * g.articulos;
        const auto pedido = [&](int i) { return g.primerPedido + i / g.articulos; };
        const auto articulo = [&](int i) { return g.primero + i % g.articulos; };
        insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, "
                                   "CantidadServida, Unidades, PrecioArticulo)"),
                 filas, [&](int i) {
                     return QStringLiteral("%1, %2, %3, 2, 2, 'CAJ12', 1.5").arg(pedido(i)).arg(i % g.articulos + 1).arg(articulo(i));
                 });
        insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdPedido, LineaPedido, IdArticulo, "
                                   "Unidades, CantidadServida, PrecioArticulo, FechaPedido, IdProveedor, IdAlmacen)"),
                 filas, [&](int i) {
                     return QStringLiteral("%1, %2, %1, %2, %3, 'CAJ12', 2, 1.5, 45000, 1, 1")
                         .arg(pedido(i))
                         .arg(i % g.articulos + 1)
                         .arg(articulo(i));
                 });
        if (esperas)
            insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS_ESPERA (IdPedido, IdArticulo, Espera)"), filas,
                     [&](int i) { return QStringLiteral("%1, %2, 0").arg(pedido(i)).arg(articulo(i)); });
    }
    c.commit();
}

// Where the engine's database lies: the file `nombre` in the kept folder, or the
// server's database `base`; the entorno's dialect set to it.
plataforma::bd::ConnectionParams lugar(Entorno& e, const char* nombre, const QString& base) {
    plataforma::bd::ConnectionParams p;
    if (e.motor == EngineKind::SQLCipher) {
        const QString carpeta = carpetaBench("MVLT_BENCH_PENDIENTE", "bench-pendiente");
        QDir().mkpath(carpeta);
        const QString fichero = QDir(carpeta).filePath(QLatin1String(nombre));
        p.file = fichero;
        p.key = QStringLiteral("puntoventa");
        p.create = true;
        e.dialecto = std::make_unique<CZULSQL>(fichero, p.key);
    } else {
        p.kind = EngineKind::MariaDB;
        p.host = qEnvironmentVariable("MVLT_TEST_MARIADB");
        p.user = QStringLiteral("root");
        p.database = base;
        e.dialecto = std::make_unique<CZULSQL>(2, base, p.host, p.user, QString());
    }
    return p;
}

// What a sample needs beside the open database: the bare connection and the order
// lines as the order window holds them.
void abrirLados(Entorno& e, const plataforma::bd::ConnectionParams& p) {
    if (e.motor == EngineKind::SQLCipher)
        e.sqlite = std::make_unique<directo::Sqlite>(p.file, p.key);
    else
        e.mariadb = std::make_unique<directo::MariaDB>(p.host, p.database);
    e.lineas = std::make_unique<plataforma::bd::Table>(&e.conexion);
    e.lineas->setTableName(QStringLiteral("PV_PEDIDOS_LINEAS"));
    e.lineas->open();
}

// The kept database of the engine, built when missing or not complete; what an
// earlier run added removed.
void preparar(Entorno& e) {
    Connection& c = e.conexion;
    plataforma::bd::ConnectionParams p = lugar(e, "MVLT.mdb", kBaseMariaDB);
    bool hecha = false;
    try {
        c.open(p);
        c.setSchema(&bd::esquema());
        hecha = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido <= :n"),
                         {{QStringLiteral("n"), kPedidosHistoria}})
                    .toInt() == kPedidosHistoria;
    } catch (const std::exception&) {
        hecha = false;
    }
    const auto inicio = Reloj::now();
    if (!hecha) {
        c.close();
        if (e.motor == EngineKind::SQLCipher) {
            QFile::remove(p.file);
        } else {
            p = baseMariaDBNueva(kBaseMariaDB);
        }
        c.open(p);
        bd::crearEsquema(c);
        construir(c, kGrupos, true);
    }
    c.beginTransaction();
    for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS"})
        c.execute(QStringLiteral("DELETE FROM %1 WHERE IdPedido >= %2").arg(QLatin1String(t)).arg(kNuevos));
    for (const char* t : {"PV_ALBARANES_LINEAS", "PV_ALBARANES"})
        c.execute(QStringLiteral("DELETE FROM %1 WHERE IdAlbaran >= %2").arg(QLatin1String(t)).arg(kNuevos));
    c.execute(QStringLiteral("UPDATE PV_STOCK SET STOCK = 100, PENDIENTE_RECIBIR = 0"));
    c.commit();
    std::fprintf(stderr, "base del crecimiento %s: %s en %.1f s\n", e.motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB",
                 hecha ? "reutilizada" : "construida", std::chrono::duration<double>(Reloj::now() - inicio).count());
    abrirLados(e, p);
}

// Traspaso200's database, made again: a database of the version before the order
// key of the note lines, the articles' index of the order lines and the orders'
// waits, its history written, then opened by the programs' first opening.
void prepararTraspaso200(Entorno& e) {
    Connection& c = e.conexion;
    plataforma::bd::ConnectionParams p = lugar(e, "Traspaso200.mdb", kBase200MariaDB);
    const auto inicio = Reloj::now();
    if (e.motor == EngineKind::SQLCipher)
        QFile::remove(p.file);
    else
        p = baseMariaDBNueva(kBase200MariaDB);
    c.open(p);
    bd::crearEsquema(c);
    const bool servidor = e.motor == EngineKind::MariaDB;
    c.execute(QStringLiteral("DROP TABLE PV_PEDIDOS_ESPERA"));
    for (const auto& [indice, tabla] : {std::pair{"IX_PV_ALBARANES_LINEAS_PEDIDO", "PV_ALBARANES_LINEAS"},
                                        std::pair{"IX_PV_PEDIDOS_LINEAS_ARTICULO", "PV_PEDIDOS_LINEAS"}})
        c.execute(QStringLiteral("DROP INDEX ") + QLatin1String(indice) +
                  (servidor ? QStringLiteral(" ON ") + QLatin1String(tabla) : QString()));
    construir(c, kGrupos200, false);
    const auto escrita = Reloj::now();
    PonerBaseAlDia(c);
    std::fprintf(stderr, "base de Traspaso200 %s: historia escrita en %.1f s, puesta al día en %.1f s\n",
                 servidor ? "MariaDB" : "SQLCipher", std::chrono::duration<double>(escrita - inicio).count(),
                 std::chrono::duration<double>(Reloj::now() - escrita).count());
    abrirLados(e, p);
}

// EstadisticasViejas's database, made again: made with every index and table in
// place, the history of Traspaso200's group of 300 past orders written, the
// server's statistics of the notes made to say they hold one note, then opened by
// the programs' first opening (which finds nothing missing).
void prepararEstadisticasViejas(Entorno& e) {
    Connection& c = e.conexion;
    lugar(e, "", kBaseViejasMariaDB);  // the server's
    const auto inicio = Reloj::now();
    const plataforma::bd::ConnectionParams p = baseMariaDBNueva(kBaseViejasMariaDB);
    c.open(p);
    bd::crearEsquema(c);
    construir(c, {&grupo(kHistoriaViejas, 200), 1}, true);
    soporte::estadisticasDeUnAlbaran(c);
    PonerBaseAlDia(c);
    std::fprintf(stderr, "base de Traspaso200 con estadísticas viejas: hecha en %.1f s\n",
                 std::chrono::duration<double>(Reloj::now() - inicio).count());
    abrirLados(e, p);
}

template <void (*Preparar)(Entorno&)>
Entorno* entorno(EngineKind motor) {
    static std::map<EngineKind, std::unique_ptr<Entorno>> entornos;
    auto& e = entornos[motor];
    if (!e) {
        e = std::make_unique<Entorno>();
        e->motor = motor;
        Preparar(*e);
    }
    return e.get();
}

// A new order in process of warehouse 1, without lines; its number.
int nuevoPedido(Entorno& e) {
    const int n = e.siguiente++;
    e.conexion.execute(QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado) VALUES "
                                      "(:n, 46000, 1, 1, '0')"),
                       {{QStringLiteral("n"), n}});
    return n;
}

// Times `unidad` and `directo` by turns, each given what `preparar` made outside the time.
template <class Preparar, class Unidad, class Directo>
void medir(benchmark::State& state, Entorno& e, const char* nombre, Preparar preparar, Unidad unidad, Directo directo) {
    CZULSQL* antes = BD;
    BD = e.dialecto.get();
    std::vector<double> u, d;
    conDirecto(e, [&](auto& db) {
        for (int i = 0; i < state.range(0); ++i) {
            auto x = preparar();
            auto t = Reloj::now();
            unidad(x);
            u.push_back(ms(t, Reloj::now()));
            x = preparar();
            t = Reloj::now();
            directo(db, x);
            d.push_back(ms(t, Reloj::now()));
        }
    });
    BD = antes;
    informarComparado(state, e.motor, nombre, std::move(u), std::move(d));
}

template <int N>
void LineaDePedido(benchmark::State& state, EngineKind motor) {
    conPreparado(state, motor, entorno<preparar>, [&](Entorno& e) {
        const Grupo& g = grupo(N, 20);
        struct Muestra {
            int pedido, articulo;
        };
        const auto preparar = [&] {
            return Muestra{nuevoPedido(e), g.primero + static_cast<int>(e.azar() % static_cast<unsigned>(g.articulos))};
        };
        const std::string nombre = "Crecimiento/LineaDePedido/" + std::to_string(N);
        medir(
            state, e, nombre.c_str(), preparar,
            [&](const Muestra& m) {
                plataforma::bd::Table& t = *e.lineas;
                t.append();
                for (const auto& [campo, v] :
                     {std::pair{"IdPedido", m.pedido}, {"Linea", 1}, {"IdArticulo", m.articulo}, {"CantidadPedida", 3}})
                    t.fieldByName(QLatin1String(campo))->setAsInteger(v);
                t.fieldByName(QStringLiteral("Unidades"))->setAsString(QStringLiteral("CAJ12"));
                GuardarLinea(e.conexion, t);
            },
            [&](auto& db, const Muestra& m) { compras::lineaDirecta(db, m.pedido, 1, m.articulo, 3, "CAJ12"); });
    });
}

// A note of `Lineas` lines, the articles of the group of N past orders, transferred
// on the database `Preparar` makes.
template <int N, int Lineas, void (*Preparar)(Entorno&)>
void TraspasoEn(benchmark::State& state, EngineKind motor, const std::string& nombre) {
    conPreparado(state, motor, entorno<Preparar>, [&](Entorno& e) {
        const Grupo& g = grupo(N, Lineas);
        const int pedidos = Lineas / 20;
        const auto preparar = [&] {
            std::vector<int> articulos(static_cast<size_t>(g.articulos));
            std::iota(articulos.begin(), articulos.end(), g.primero);
            std::shuffle(articulos.begin(), articulos.end(), e.azar);
            const int n = e.siguiente;
            e.siguiente += pedidos;
            compras::nuevoAlbaran(e.conexion, articulos, n, n, pedidos);
            return n;
        };
        medir(
            state, e, nombre.c_str(), preparar,
            [&](int albaran) { TraspasarAlbaran(e.conexion, albaran, QDateTime::currentDateTime()); },
            [&](auto& db, int albaran) {
                compras::traspasoDirecto(db, albaran, plataforma::texto::toOleDate(QDateTime::currentDateTime()));
            });
    });
}

template <int N, int Lineas>
void Traspaso(benchmark::State& state, EngineKind motor) {
    TraspasoEn<N, Lineas, Lineas == 200 ? prepararTraspaso200 : preparar>(
        state, motor, "Crecimiento/Traspaso" + std::to_string(Lineas) + "/" + std::to_string(N));
}

void TraspasoEstadisticasViejas(benchmark::State& state, EngineKind motor) {
    TraspasoEn<kHistoriaViejas, 200, prepararEstadisticasViejas>(state, motor,
                                                                  "Crecimiento/Traspaso200/300/EstadisticasViejas");
}

const bool registrado = registrarPorMotor("Crecimiento/LineaDePedido/10", LineaDePedido<10>, 20) &&
                        registrarPorMotor("Crecimiento/LineaDePedido/1000", LineaDePedido<1000>, 20) &&
                        registrarPorMotor("Crecimiento/LineaDePedido/10000", LineaDePedido<10000>, 20) &&
                        registrarPorMotor("Crecimiento/Traspaso20/10", Traspaso<10, 20>, 10) &&
                        registrarPorMotor("Crecimiento/Traspaso20/1000", Traspaso<1000, 20>, 10) &&
                        registrarPorMotor("Crecimiento/Traspaso20/10000", Traspaso<10000, 20>, 10) &&
                        registrarPorMotor("Crecimiento/Traspaso200/10", Traspaso<10, 200>, 5) &&
                        registrarPorMotor("Crecimiento/Traspaso200/100", Traspaso<100, 200>, 5) &&
                        registrarPorMotor("Crecimiento/Traspaso200/300", Traspaso<300, 200>, 5) &&
                        registrarPorMotor("Crecimiento/Traspaso200/1000", Traspaso<1000, 200>, 5) &&
                        registrarPorMotor("Crecimiento/Traspaso200/300/EstadisticasViejas", TraspasoEstadisticasViejas, 5,
                                          {EngineKind::MariaDB});

}  // namespace

// The transfer of a delivery note of 200 lines to stock, on the sale road's
// database (BaseVenta.h: 100,000 tickets, 1,000,000 lines) with 20,000 articles
// added, each keeping stock in two warehouses: TraspasarAlbaran (the note marked,
// its lines read, then article by article its stock rows and its article row read
// and held, its prices and purchases and each stock row written, in one
// transaction) and, beside it, the same statements in the same order and
// transaction straight through the engine's C API (Directo.h):
//
//   build/bin/mvlt_bench --benchmark_filter=Traspaso
//   MVLT_TEST_MARIADB=<socket> build/bin/mvlt_bench --benchmark_filter=Traspaso
//
// The SQLCipher file is kept in build/bench-traspaso (MVLT_BENCH_TRASPASO: another
// folder), the MariaDB database mvlt_bench_traspaso on the server: built on first
// use as BaseVenta builds them, the articles added once. Each sample transfers a
// new note of 200 distinct articles drawn at random (a fifth of the lines into the
// second warehouse), made before it is timed. Argument: n, the samples of each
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
#include <string>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;
using Reloj = std::chrono::steady_clock;

constexpr int kArticulos = 20000;
constexpr int kPrimero = 100001;  // the first article added
constexpr int kLineas = 200;
const QString kBaseMariaDB = QStringLiteral("mvlt_bench_traspaso");

struct Entorno {
    EngineKind motor;
    baseventa::Preparada preparada;
    Connection conexion;
    std::unique_ptr<CZULSQL> dialecto;
    std::unique_ptr<directo::Sqlite> sqlite;
    std::unique_ptr<directo::MariaDB> mariadb;
    std::mt19937 azar{20261214};
    int siguiente = 1;  // the next note's number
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

// The articles, their stock rows, the warehouses and the unit, once; the notes of
// earlier runs go.
void anadirArticulos(Connection& c) {
    c.beginTransaction();
    c.execute(QStringLiteral("DELETE FROM PV_ALBARANES_LINEAS"));
    c.execute(QStringLiteral("DELETE FROM PV_ALBARANES"));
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

// A new note in process of 200 distinct articles; its number.
int nuevoAlbaran(Entorno& e) {
    std::vector<int> articulos(kArticulos);
    std::iota(articulos.begin(), articulos.end(), kPrimero);
    std::shuffle(articulos.begin(), articulos.end(), e.azar);
    const int n = e.siguiente++;
    Connection& c = e.conexion;
    c.beginTransaction();
    c.execute(QStringLiteral("INSERT INTO PV_ALBARANES (IdAlbaran, Fecha, IdProveedor, IdAlmacen, Estado) VALUES (:n, "
                             ":f, 1, 1, '0')"),
              {{QStringLiteral("n"), n}, {QStringLiteral("f"), plataforma::texto::toOleDate(QDateTime::currentDateTime())}});
    insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdArticulo, Unidades, CantidadServida, "
                               "PrecioArticulo, FechaPedido, IdProveedor, IdAlmacen)"),
             kLineas, [&](int i) {
                 return QStringLiteral("%1, %2, %3, 'CAJ12', %4, %5, 46000.5, 1, %6")
                     .arg(n)
                     .arg(i + 1)
                     .arg(articulos[static_cast<size_t>(i)])
                     .arg(1 + i % 5)
                     .arg(0.25 * (1 + i % 20))
                     .arg(i % 5 == 4 ? 2 : 1);
             });
    c.commit();
    return n;
}

// ---- The transfer, bare -----------------------------------------------------------------

template <class Db>
void traspasoDirecto(Db& db, int albaran, double momento) {
    const std::string paraActualizar = Db::kServidor ? " FOR UPDATE" : "";
    db.empezar();
    if (db.ejecutar("UPDATE PV_ALBARANES SET Estado = :traspasado, Fecha_Traspaso_Stock = :momento WHERE IdAlbaran = "
                    ":albaran AND Estado = :enProceso",
                    {"1", momento, albaran, "0"}) != 1)
        throw std::runtime_error("el albarán ya estaba traspasado");
    struct Linea {
        long long almacen;
        double cantidad, precio, fecha, porUnidad;
    };
    std::map<long long, std::vector<Linea>> porArticulo;
    db.consultar("SELECT PV_ALBARANES_LINEAS.Linea, PV_ARTICULOS.ID_ARTICULO, PV_ALBARANES_LINEAS.IdAlmacen, "
                 "PV_ALBARANES_LINEAS.CantidadServida, PV_ALBARANES_LINEAS.PrecioArticulo, "
                 "PV_ALBARANES_LINEAS.FechaPedido, PV_UNIDADES.Num_Unidades FROM PV_ARTICULOS INNER JOIN "
                 "(PV_ALBARANES_LINEAS INNER JOIN PV_UNIDADES ON PV_ALBARANES_LINEAS.Unidades = PV_UNIDADES.Unidad) ON "
                 "PV_ARTICULOS.ID_ARTICULO = PV_ALBARANES_LINEAS.IdArticulo WHERE PV_ALBARANES_LINEAS.IdAlbaran = :albaran "
                 "AND PV_ARTICULOS.TIENE_STOCK <> 0 ORDER BY PV_ALBARANES_LINEAS.Linea",
                 {albaran}, [&](const auto& f) {
                     porArticulo[f.entero(1)].push_back({f.entero(2), f.real(3), f.real(4), f.real(5), f.real(6)});
                 });
    for (const auto& [articulo, lineas] : porArticulo) {
        struct Recepcion {
            double articulos = 0, pendiente = 0;
        };
        std::map<long long, Recepcion> recibe;
        for (const Linea& l : lineas)
            if (l.cantidad > 0) {
                recibe[l.almacen].articulos += l.cantidad * l.porUnidad;
                recibe[l.almacen].pendiente += PendienteRecibido(l.cantidad, l.porUnidad);
            }
        double total = 0;
        std::map<long long, bool> filas;
        db.consultar(("SELECT ID_ALMACEN, STOCK FROM PV_STOCK WHERE ID_ARTICULO = :articulo" + paraActualizar).c_str(),
                     {articulo}, [&](const auto& f) {
                         filas[f.entero(0)] = false;
                         total += f.real(1);
                     });
        for (const auto& [almacen, r] : recibe)
            if (!filas.count(almacen)) {
                db.ejecutar("INSERT INTO PV_STOCK (Id_Almacen, ID_ARTICULO, STOCK) VALUES (:almacen, :articulo, :articulos)",
                            {almacen, articulo, r.articulos});
                filas[almacen] = true;
            }
        double medio = 0;
        db.consultar(("SELECT PRECIO_MEDIO FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo" + paraActualizar).c_str(),
                     {articulo}, [&](const auto& f) { medio = f.real(0); });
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
        for (const auto& [almacen, r] : recibe)
            if (!filas[almacen])
                db.ejecutar("UPDATE PV_STOCK SET STOCK = COALESCE(STOCK, 0) + :articulos, PENDIENTE_RECIBIR = CASE WHEN "
                            "COALESCE(PENDIENTE_RECIBIR, 0) < :pendiente THEN 0 ELSE COALESCE(PENDIENTE_RECIBIR, 0) - "
                            ":menos END WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :articulo",
                            {r.articulos, r.pendiente, r.pendiente, almacen, articulo});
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

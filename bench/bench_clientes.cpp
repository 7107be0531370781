// The touch customer search of the terminal (TfrmBusCliKVO) on 20,000 customers,
// through the dialog itself (shown and painted on the offscreen platform) and,
// beside it, the dialog's own statement straight through the engine's C API
// (Directo.h) on the same database:
//
//   ClientesAbrir  opening the dialog: the form built, its first search (every
//                  customer by company name) read, the dialog shown and painted
//   ClientesTecla  a keystroke in "Razón Social": the search again with the text
//                  one character longer (then shorter again, back to empty), and
//                  the cards painted
//
//   build/bin/mvlt_bench --benchmark_filter=Clientes
//   MVLT_TEST_MARIADB=<socket> build/bin/mvlt_bench --benchmark_filter=Clientes
//
// The SQLCipher file is kept in build/bench-clientes (MVLT_BENCH_CLIENTES: another
// folder), the MariaDB database mvlt_bench_clientes on the server; both are built
// on first use and used again while their mark matches the schema and the rows.
// The first opening of the process is not counted (fonts and styles load then).
// Counters: median and 99th percentile in ms of the dialog (p50_ms, p99_ms) and of
// its bare statement (sql_p50_ms, sql_p99_ms), and the rows the last search read.
#include "Directo.h"
#include "Motores.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Adaptor.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/MotorSqlite.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Mdatos.h"
#include "venta/cobros/Formbusclienteskvo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;
using Reloj = std::chrono::steady_clock;

constexpr int kClientes = 20000;
constexpr int kVersionDatos = 1;
const QString kClave = QStringLiteral("puntoventa");
const QString kBaseMariaDB = QStringLiteral("mvlt_bench_clientes");
// What is typed, one character at a time, then taken back.
const QString kTecleado = QStringLiteral("Hostal Ga");

// ---- The customers ---------------------------------------------------------------------------

const char* const kTipos[] = {"Hostal", "Hotel", "Bar", "Restaurante", "Cafetería", "Distribuciones",
                              "Transportes", "Construcciones", "Talleres", "Asesoría"};
const char* const kApellidos[] = {"García", "Fernández", "González", "Rodríguez", "López", "Martínez", "Sánchez",
                                  "Pérez", "Gómez", "Martín", "Jiménez", "Ruiz", "Hernández", "Díaz", "Moreno",
                                  "Muñoz", "Álvarez", "Romero", "Alonso", "Gutiérrez", "Navarro", "Torres",
                                  "Domínguez", "Vázquez", "Ramos", "Gil", "Ramírez", "Serrano", "Blanco", "Molina"};
const char* const kNombres[] = {"Antonio", "María", "José", "Carmen", "Manuel", "Ana", "Francisco", "Laura",
                                "David", "Lucía", "Javier", "Isabel", "Daniel", "Pilar", "Carlos", "Marta"};
const char* const kFormas[] = {"S.L.", "S.A.", "C.B.", "S.Coop."};

template <class T, std::size_t N>
const char* uno(const T (&lista)[N], std::mt19937& azar) {
    return lista[std::uniform_int_distribution<std::size_t>(0, N - 1)(azar)];
}

// The mark of the rows for this schema: a kept database with another is built again.
QString marca(EngineKind motor) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(bd::instruccionesEsquema(motor).join(QLatin1Char('\n')).toUtf8());
    return QStringLiteral("v%1-%2-%3").arg(kVersionDatos).arg(QString::fromLatin1(h.result().toHex().left(16))).arg(kClientes);
}

bool marcada(Connection& c, EngineKind motor) {
    try {
        return c.scalar(QStringLiteral("SELECT MARCA FROM MVLT_BENCH_MARCA")).toString() == marca(motor);
    } catch (const std::exception&) {
        return false;
    }
}

// The schema with its reference rows and the customers, from a fixed seed.
void construir(Connection& c, EngineKind motor) {
    bd::crearEsquema(c);
    std::mt19937 azar(20000);
    plataforma::bd::Transaction t(c);
    for (int id = 1; id <= kClientes; ++id) {
        const QString apellido1 = QString::fromUtf8(uno(kApellidos, azar));
        const QString apellido2 = QString::fromUtf8(uno(kApellidos, azar));
        const QString razon = QString::fromUtf8(uno(kTipos, azar)) + QLatin1Char(' ') + apellido1 + QLatin1Char(' ') +
                              apellido2 + QLatin1Char(' ') + QString::fromUtf8(uno(kFormas, azar));
        c.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, CIF, RazonSocial, Nombre, Apellido1, Apellido2, "
                                 "DireccionFacturacion, CodPostal, CodPais, CodProvincia, CodPoblacion, Habitacion) "
                                 "VALUES (:id, :cif, :razon, :nombre, :ap1, :ap2, :dir, :cp, 1, 44, :pob, 0)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("cif"), QStringLiteral("B%1").arg(44000000 + id * 7, 8, 10, QLatin1Char('0'))},
                   {QStringLiteral("razon"), razon},
                   {QStringLiteral("nombre"), QString::fromUtf8(uno(kNombres, azar))},
                   {QStringLiteral("ap1"), apellido1},
                   {QStringLiteral("ap2"), apellido2},
                   {QStringLiteral("dir"), QStringLiteral("C/ Mayor, %1").arg(id % 200 + 1)},
                   {QStringLiteral("cp"), QStringLiteral("44%1").arg(id % 1000, 3, 10, QLatin1Char('0'))},
                   {QStringLiteral("pob"), id % 300}});
    }
    c.execute(QStringLiteral("CREATE TABLE MVLT_BENCH_MARCA (MARCA VARCHAR(100))"));
    c.execute(QStringLiteral("INSERT INTO MVLT_BENCH_MARCA (MARCA) VALUES (:m)"), {{QStringLiteral("m"), marca(motor)}});
    t.commit();
}

// The desktop file, kept or built again; returns whether it was built now.
bool prepararSqlite(const QString& carpeta) {
    QDir().mkpath(carpeta);
    const QString fichero = QDir(carpeta).filePath(QStringLiteral("MVLT.mdb"));
    plataforma::bd::ConnectionParams p;
    p.file = fichero;
    p.key = kClave;
    if (QFile::exists(fichero)) {
        Connection c;
        c.open(p);
        if (marcada(c, EngineKind::SQLCipher)) return false;
    }
    QFile::remove(fichero);
    QFile::remove(fichero + QStringLiteral("-wal"));
    QFile::remove(fichero + QStringLiteral("-shm"));
    p.create = true;
    Connection c;
    c.open(p);
    construir(c, EngineKind::SQLCipher);
    return true;
}

plataforma::bd::ConnectionParams servidor() {
    plataforma::bd::ConnectionParams p;
    p.kind = EngineKind::MariaDB;
    p.host = qEnvironmentVariable("MVLT_TEST_MARIADB");
    p.user = QStringLiteral("root");
    p.database = kBaseMariaDB;
    return p;
}

bool prepararMariaDB() {
    try {
        Connection c;
        c.open(servidor());
        if (marcada(c, EngineKind::MariaDB)) return false;
    } catch (const std::exception&) {
    }
    Connection c;
    c.open(baseMariaDBNueva(kBaseMariaDB));
    construir(c, EngineKind::MariaDB);
    return true;
}

// ---- The bare statement ----------------------------------------------------------------------

// The desktop file's LIKE on a bare connection, as the engine layer registers it.
void like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto texto = [](sqlite3_value* v) {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    };
    sqlite3_result_int(ctx, plataforma::bd::likeMatch(texto(argv[0]), texto(argv[1])) ? 1 : 0);
}

struct Entorno {
    EngineKind motor;
    bool construida = false;
    double segundos = 0;
    QTemporaryDir ajustes;
    std::unique_ptr<TModDatos> modulo;
    std::unique_ptr<CZULSQL> dialecto;
    std::unique_ptr<directo::Sqlite> sqlite;
    std::unique_ptr<directo::MariaDB> mariadb;

    // The statement as the engine receives it, every row and column read.
    int directo(const QString& sql) {
        const std::string texto = plataforma::bd::adaptStatement(sql, motor).toStdString();
        return sqlite ? sqlite->consultar(texto.c_str(), {},
                                          [](const directo::FilaSqlite& f) { benchmark::DoNotOptimize(f.texto(2)); })
                      : mariadb->consultar(texto.c_str(), {},
                                           [](const directo::FilaMariaDB& f) { benchmark::DoNotOptimize(f.texto(2)); });
    }
};

Entorno* entorno(EngineKind motor) {
    static std::map<EngineKind, std::unique_ptr<Entorno>> entornos;
    auto& e = entornos[motor];
    if (e) return e.get();
    e = std::make_unique<Entorno>();
    e->motor = motor;
    const auto inicio = Reloj::now();
    const QString carpeta = carpetaBench("MVLT_BENCH_CLIENTES", "bench-clientes");
    // The data module always opens the desktop file first.
    const bool escritorio = prepararSqlite(carpeta);
    e->construida = motor == EngineKind::SQLCipher ? escritorio : prepararMariaDB();
    e->segundos = ms(inicio, Reloj::now()) / 1000;
    e->modulo = moduloDeVenta(carpeta, e->ajustes.filePath(QStringLiteral("mvlt.reg")));
    if (motor == EngineKind::SQLCipher) {
        e->sqlite = std::make_unique<directo::Sqlite>(QDir(carpeta).filePath(QStringLiteral("MVLT.mdb")), kClave);
        if (sqlite3_create_function(e->sqlite->db(), "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, like,
                                    nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("like");
    } else {
        const plataforma::bd::ConnectionParams p = servidor();
        e->modulo->ADOConexion.open(p);
        e->dialecto = std::make_unique<CZULSQL>(2, kBaseMariaDB, p.host, p.user, QString());
        e->mariadb = std::make_unique<directo::MariaDB>(p.host, kBaseMariaDB);
    }
    std::fprintf(stderr, "base de clientes %s: %s en %.1f s\n", motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB",
                 e->construida ? "construida" : "reutilizada", e->segundos);
    return e.get();
}

// The dialog on the environment's module and dialect for the body.
template <class Cuerpo>
void conDialogo(Entorno& e, Cuerpo cuerpo) {
    TModDatos* modulo = ModDatos;
    CZULSQL* dialecto = BD;
    ModDatos = e.modulo.get();
    if (e.dialecto) BD = e.dialecto.get();
    try {
        cuerpo();
    } catch (...) {
        ModDatos = modulo;
        BD = dialecto;
        throw;
    }
    ModDatos = modulo;
    BD = dialecto;
}

struct Medidas {
    std::vector<double> dialogo, sql;
    int filas = 0;
};

void informar(benchmark::State& state, Entorno& e, Medidas& m) {
    std::sort(m.dialogo.begin(), m.dialogo.end());
    std::sort(m.sql.begin(), m.sql.end());
    state.counters["p50_ms"] = cuantil(m.dialogo, 0.5);
    state.counters["p99_ms"] = cuantil(m.dialogo, 0.99);
    state.counters["sql_p50_ms"] = cuantil(m.sql, 0.5);
    state.counters["sql_p99_ms"] = cuantil(m.sql, 0.99);
    state.counters["filas"] = m.filas;
    state.counters["base_s"] = e.segundos;
    state.counters["base_nueva"] = e.construida ? 1 : 0;
    double total = 0;
    for (const double t : m.dialogo) total += t;
    state.SetIterationTime(total / 1000);
}

// Runs `cuerpo` with the dialog's environment and the measures, then reports them;
// a failure skips the benchmark with its message.
template <class Cuerpo>
void medir(benchmark::State& state, EngineKind motor, Cuerpo cuerpo) {
    if (!hayMotor(state, motor)) return;
    try {
        Entorno& e = *entorno(motor);
        Medidas m;
        conDialogo(e, [&] { cuerpo(e, m); });
        informar(state, e, m);
    } catch (const std::exception& x) {
        state.SkipWithError(textoDelFallo(x).c_str());
    }
}

void ClientesAbrir(benchmark::State& state, EngineKind motor) {
    medir(state, motor, [&](Entorno& e, Medidas& m) {
        const int muestras = static_cast<int>(state.range(0));
        {
            QString sql;
            // One opening first, not counted: the first window of the process loads
            // its fonts and styles.
            delete new TfrmBusCliKVO();
            for (auto _ : state) {
                for (int i = 0; i < muestras; ++i) {
                    const auto inicio = Reloj::now();
                    auto* d = new TfrmBusCliKVO();
                    d->show();
                    QCoreApplication::processEvents();
                    const auto fin = Reloj::now();
                    m.dialogo.push_back(ms(inicio, fin));
                    m.filas = d->qryConsulta.recordCount();
                    sql = d->qryConsulta.sql();
                    delete d;
                    const auto desde = Reloj::now();
                    benchmark::DoNotOptimize(e.directo(sql));
                    m.sql.push_back(ms(desde, Reloj::now()));
                }
            }
        }
    });
}

void ClientesTecla(benchmark::State& state, EngineKind motor) {
    medir(state, motor, [&](Entorno& e, Medidas& m) {
        const int vueltas = static_cast<int>(state.range(0));
        {
            TfrmBusCliKVO d;
            d.show();
            QCoreApplication::processEvents();
            // Typed forward, then taken back to empty.
            QStringList textos;
            for (int n = 1; n <= kTecleado.size(); ++n) textos << kTecleado.left(n);
            for (int n = kTecleado.size() - 1; n >= 0; --n) textos << kTecleado.left(n);
            for (auto _ : state) {
                for (int v = 0; v < vueltas; ++v) {
                    for (const QString& texto : textos) {
                        const auto inicio = Reloj::now();
                        d.RazonSocial->setText(texto);
                        d.DBCtrlgrd->repaint();
                        QCoreApplication::processEvents();
                        m.dialogo.push_back(ms(inicio, Reloj::now()));
                        const QString sql = d.qryConsulta.sql();
                        const auto desde = Reloj::now();
                        benchmark::DoNotOptimize(e.directo(sql));
                        m.sql.push_back(ms(desde, Reloj::now()));
                    }
                }
            }
            d.RazonSocial->setText(kTecleado);
            m.filas = d.qryConsulta.recordCount();
        }
    });
}

const bool registrados =
    registrarPorMotor("ClientesAbrir", ClientesAbrir, 30) && registrarPorMotor("ClientesTecla", ClientesTecla, 5);

}  // namespace

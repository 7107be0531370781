// The sale road on a year of tickets (BaseVenta.h: 100,000 tickets, 1,000,000
// lines), each step through the unit the terminal calls and, beside it, the same
// statements in the same order and transactions, straight through the engine's C
// API on the same database (Directo.h):
//
//   VentaToque   a tap that adds an article line, as the main screen does it: the
//                article read for the screen, LineasTicket::AgregarArticulo
//                (article, tax, current line, then number and insert in one
//                transaction, totals) and the line grid read again; ten taps on
//                each new ticket
//   VentaCobro   a ticket of ten lines at a table charged in cash through the
//                payment acceptance: cobros::RegistrarCobros with the completion
//                step Ticket::CambiarEstado to paid, in one transaction
//   VentaTicket  the customer ticket's bytes of a ticket of the year drawn at
//                random: TfrmTicketTexto::CargarDatos and Componer (nothing is sent)
//
//   build/bin/mvlt_bench --benchmark_filter=Venta
//   scripts/mariadb-prueba start build/mariadb-bench     a server whose data stays
//   MVLT_TEST_MARIADB=$PWD/build/mariadb-bench/mysqld.sock build/bin/mvlt_bench --benchmark_filter=Venta
//   MVLT_BENCH_TRAZA=1 build/bin/mvlt_bench --benchmark_filter=Venta
//       prints the statements of the first sample of each side, "[unidad]" and
//       "[directo]": the same lines on both sides (on MariaDB the values too,
//       but for the ticket's id and the closing time)
//
// The SQLCipher file is kept in build/bench-venta (MVLT_BENCH_VENTA: another
// folder), the MariaDB database mvlt_bench_venta on the server; both are built on
// first use and used again while their mark matches (counters base_s, the seconds
// the build or the check took, and base_nueva, 1 when built in this run).
//
// Arguments: n, the samples of each side; otra 1, another desk's connection writes
// before each sample (on the desktop file that empties the other connections'
// page caches). The sides take turns by blocks (porTurnos). Counters: median and
// 99th percentile in ms of the unit (p50_ms, p99_ms) and of its bare statements
// (sql_p50_ms, sql_p99_ms), their ratios (x_p50, x_p99), and the load average
// when the run started (carga); VentaToque adds the median of the
// LineasTicket::AgregarArticulo call alone (unidad_sola_p50_ms). A line per run
// goes to stderr.
#include "BaseVenta.h"
#include "Directo.h"
#include "Motores.h"
#include "ToquePantalla.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Mdatos.h"
#include "venta/cobros/Cobros.h"
#include "venta/impresion/Formtickettexto.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Ticket.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;
using Reloj = std::chrono::steady_clock;

const QString kBaseMariaDB = QStringLiteral("mvlt_bench_venta");

// Columns of the SELECT * the bare statements read, in the schema's order.
namespace col {
constexpr int ArticuloImpuesto = 5, ArticuloPrecio1 = 6;
constexpr int LineaLinea = 1, LineaTipo = 3, LineaArticulo = 5, LineaDescuento = 6, LineaPrecio = 7;
constexpr int FacturaMesa = 6, FacturaEstado = 7;
constexpr int EstablecimientoImprimirTarifa = 22;

// Throws when the catalogue has moved one of them.
void comprobar() {
    const struct {
        const char* tabla;
        int posicion;
        const char* columna;
    } esperadas[] = {
        {"PV_ARTICULOS", ArticuloImpuesto, "ID_IMPUESTO"},
        {"PV_ARTICULOS", ArticuloPrecio1, "PRECIO_1"},
        {"PV_FACTURAS_LINEAS", LineaLinea, "LINEA"},
        {"PV_FACTURAS_LINEAS", LineaTipo, "TIPO_LINEA"},
        {"PV_FACTURAS_LINEAS", LineaArticulo, "ID_ARTICULO"},
        {"PV_FACTURAS_LINEAS", LineaDescuento, "DESCUENTO"},
        {"PV_FACTURAS_LINEAS", LineaPrecio, "PRECIO_NETO"},
        {"PV_FACTURAS", FacturaMesa, "ID_MESA"},
        {"PV_FACTURAS", FacturaEstado, "ESTADO"},
        {"PV_ESTABLECIMIENTO", EstablecimientoImprimirTarifa, "IMPRIMIR_TARIFA"},
    };
    for (const auto& x : esperadas) {
        const bd::Tabla* t = bd::tabla(QLatin1String(x.tabla));
        if (!t || static_cast<int>(t->columnas.size()) <= x.posicion ||
            qstricmp(t->columnas[static_cast<size_t>(x.posicion)].nombre, x.columna) != 0)
            throw std::logic_error(std::string("la columna ") + x.columna + " de " + x.tabla +
                                   " ya no está donde la leen las sentencias directas");
    }
}
}  // namespace col

// ---- What the benchmarks share: the database and the terminal's records ------------------

struct Entorno {
    EngineKind motor;
    baseventa::Preparada preparada;
    QTemporaryDir ajustes;
    std::unique_ptr<TModDatos> modulo;
    std::unique_ptr<CZULSQL> dialecto;
    TDatosKVO kvo;
    std::unique_ptr<directo::Sqlite> sqlite, sqliteOtraCaja;
    std::unique_ptr<directo::MariaDB> mariadb, mariadbOtraCaja;

    Connection& conexion() { return modulo->ADOConexion; }
};

bool traza() { return !qEnvironmentVariable("MVLT_BENCH_TRAZA").isEmpty(); }

Entorno* entorno(EngineKind motor) {
    static std::map<EngineKind, std::unique_ptr<Entorno>> entornos;
    static const bool conTraza = [] {
        if (traza()) directo::instalarTraza();
        return true;
    }();
    (void)conTraza;
    auto& e = entornos[motor];
    if (e) return e.get();
    col::comprobar();
    e = std::make_unique<Entorno>();
    e->motor = motor;
    const QString carpeta = carpetaBench("MVLT_BENCH_VENTA", "bench-venta");
    // The data module always opens the desktop file first, as the tests' does.
    const baseventa::Preparada escritorio = baseventa::prepararSqlite(carpeta);
    if (motor == EngineKind::SQLCipher) e->preparada = escritorio;
    e->modulo = moduloDeVenta(carpeta, e->ajustes.filePath(QStringLiteral("mvlt.reg")));
    const QString fichero = QDir(carpeta).filePath(QStringLiteral("MVLT.mdb"));
    if (motor == EngineKind::SQLCipher) {
        e->dialecto = std::make_unique<CZULSQL>(fichero, baseventa::kClave);
        e->sqlite = std::make_unique<directo::Sqlite>(fichero, baseventa::kClave);
        e->sqliteOtraCaja = std::make_unique<directo::Sqlite>(fichero, baseventa::kClave);
    } else {
        const QString socket = qEnvironmentVariable("MVLT_TEST_MARIADB");
        e->preparada = baseventa::prepararMariaDB(socket, kBaseMariaDB);
        plataforma::bd::ConnectionParams p;
        p.kind = EngineKind::MariaDB;
        p.host = socket;
        p.user = QStringLiteral("root");
        p.database = kBaseMariaDB;
        e->conexion().open(p);
        e->dialecto = std::make_unique<CZULSQL>(2, kBaseMariaDB, socket, p.user, QString());
        e->mariadb = std::make_unique<directo::MariaDB>(socket, kBaseMariaDB);
        e->mariadbOtraCaja = std::make_unique<directo::MariaDB>(socket, kBaseMariaDB);
    }
    e->kvo.IdUsuario = QStringLiteral("1");
    e->kvo.IdUsuarioNum = 1;
    e->kvo.IdEstablecimiento = QStringLiteral("1");
    e->kvo.IdCaja = QStringLiteral("1");
    e->kvo.IdCajaNum = 1;
    e->kvo.TarifaNum = 1;
    e->kvo.Tarifa = QStringLiteral("1");
    e->kvo.IdLote = QStringLiteral("366");
    e->kvo.IdLoteNum = 366;
    e->kvo.SerieF1 = QStringLiteral("A");
    e->kvo.SerieF2 = QStringLiteral("B");
    std::fprintf(stderr, "base %s: %s en %.1f s\n", motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB",
                 e->preparada.Construida ? "construida" : "reutilizada", e->preparada.Segundos);
    return e.get();
}

// ---- Samples ------------------------------------------------------------------------------

// Both sides' samples, and what the counters show of them.
struct Medidas {
    std::vector<double> unidad, directo;
};

void informar(benchmark::State& state, Entorno& e, Medidas m, double carga, const char* nombre) {
    std::sort(m.unidad.begin(), m.unidad.end());
    std::sort(m.directo.begin(), m.directo.end());
    const double p50 = cuantil(m.unidad, 0.5), p99 = cuantil(m.unidad, 0.99);
    const double d50 = cuantil(m.directo, 0.5), d99 = cuantil(m.directo, 0.99);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["sql_p50_ms"] = d50;
    state.counters["sql_p99_ms"] = d99;
    state.counters["x_p50"] = d50 > 0 ? p50 / d50 : 0;
    state.counters["x_p99"] = d99 > 0 ? p99 / d99 : 0;
    state.counters["muestras"] = static_cast<double>(m.unidad.size());
    state.counters["carga"] = carga;
    state.counters["base_s"] = e.preparada.Segundos;
    state.counters["base_nueva"] = e.preparada.Construida ? 1 : 0;
    std::fprintf(stderr,
                 "%-14s %-9s unidad p50 %7.3f p99 %7.3f ms | sentencias p50 %7.3f p99 %7.3f ms | x%.2f p50, x%.2f "
                 "p99 | %zu muestras, carga %.2f\n",
                 nombre, e.motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB", p50, p99, d50, d99,
                 d50 > 0 ? p50 / d50 : 0, d99 > 0 ? p99 / d99 : 0, m.unidad.size(), carga);
}

double cargaAhora() {
    double c[1] = {0};
    getloadavg(c, 1);
    return c[0];
}

// Runs the benchmark's body with the engine's environment; a failure skips it
// with its message.
template <class Cuerpo>
void conEntorno(benchmark::State& state, EngineKind motor, Cuerpo cuerpo) {
    conPreparado(state, motor, entorno, cuerpo);
}

// The statements of one sample of each side print once when tracing: on SQLite
// through the connections' trace, on the server through its general log (turned
// on for the sample only, read through the other desk's connection).
class Trazador {
public:
    Trazador(bool activo, const char* etiqueta, Entorno& e)
        : etiqueta_(etiqueta), servidor_(activo ? e.mariadbOtraCaja.get() : nullptr) {
        if (!activo) return;
        directo::etiqueta = etiqueta;
        if (!servidor_) return;
        servidor_->orden("SET GLOBAL log_output = 'TABLE'");
        servidor_->orden("TRUNCATE TABLE mysql.general_log");
        servidor_->orden("SET GLOBAL general_log = 1");
    }
    ~Trazador() {
        directo::etiqueta = nullptr;
        if (!servidor_) return;
        servidor_->orden("SET GLOBAL general_log = 0");
        servidor_->consultar("SELECT argument FROM mysql.general_log WHERE thread_id <> CONNECTION_ID() AND "
                             "command_type = 'Query'",
                             {}, [&](const directo::FilaMariaDB& f) {
                                 std::fprintf(stderr, "[%s] %.*s\n", etiqueta_, static_cast<int>(f.texto(0).size()),
                                              f.texto(0).data());
                             });
    }
    Trazador(const Trazador&) = delete;
    Trazador& operator=(const Trazador&) = delete;

private:
    const char* etiqueta_;
    directo::MariaDB* servidor_;
};

// Samples of the two sides in turns of `bloque`, each turn after `calentar`
// samples that are not kept. On the desktop file a write by another connection
// empties a connection's whole page cache, so the sides take turns by blocks: a
// connection's samples find its cache as a desk working alone finds it.
// muestra(unidad, i, trazar, destino) runs sample i of a side and adds its times
// to destino (null: not kept); sample i is the same work on both sides.
template <class Muestra>
Medidas porTurnos(int muestras, int bloque, int calentar, Muestra muestra) {
    Medidas m;
    int hechas[2] = {0, 0};
    for (int turno = 0; hechas[0] < muestras || hechas[1] < muestras; ++turno) {
        const bool unidad = turno % 2 == 0;
        int& n = hechas[unidad ? 0 : 1];
        for (int i = 0; i < calentar; ++i) muestra(unidad, muestras + i, false, nullptr);
        for (int k = 0; k < bloque && n < muestras; ++k, ++n)
            muestra(unidad, n, traza() && n == 0, unidad ? &m.unidad : &m.directo);
    }
    return m;
}

// ---- Set-up of the samples (not timed), on the side's own connection -------------------------

// The unit side's connection with the interface of the bare ones, for the set-up
// statements (parameters :p1, :p2, ... in the order given).
class Preparacion {
public:
    explicit Preparacion(Connection& c) : c_(c) {}
    long long ejecutar(const char* sql, directo::Valores valores = {}) {
        plataforma::bd::Params p;
        int i = 0;
        for (const directo::Valor& v : valores) {
            const QString nombre = QStringLiteral("p%1").arg(++i);
            switch (v.tipo) {
            case directo::Valor::Tipo::Entero: p.push_back({nombre, v.entero}); break;
            case directo::Valor::Tipo::Real: p.push_back({nombre, v.real}); break;
            case directo::Valor::Tipo::Texto:
                p.push_back({nombre, QString::fromUtf8(v.texto.data(), static_cast<qsizetype>(v.texto.size()))});
                break;
            case directo::Valor::Tipo::Nulo: p.push_back({nombre, QVariant()}); break;
            }
        }
        return c_.execute(QString::fromUtf8(sql), p);
    }
    long long ultimoId() { return c_.lastInsertId(); }
    void empezar() { c_.beginTransaction(); }
    void confirmar() { c_.commit(); }

private:
    Connection& c_;
};

// What a side needs: the unit's connection or the bare one, and the other desk's
// connection that writes between samples when asked.
template <class Db>
struct Lados {
    Entorno& e;
    Db& db;
    Preparacion unidad{e.conexion()};
    Db* otraCaja = nullptr;

    // Another desk writes: on the desktop file the next statement of each other
    // connection finds its page cache emptied.
    void escribeOtraCaja() {
        if (otraCaja) otraCaja->ejecutar("UPDATE PV_CAJAS SET ESTADO = ESTADO WHERE ID_CAJA = 2");
    }
};

// Calls f(sides) with the engine's bare connection; with `otra`, another desk
// writes before each sample.
template <class F>
void conLados(Entorno& e, bool otra, F f) {
    if (e.sqlite) {
        Lados<directo::Sqlite> l{e, *e.sqlite};
        if (otra) l.otraCaja = e.sqliteOtraCaja.get();
        f(l);
    } else {
        Lados<directo::MariaDB> l{e, *e.mariadb};
        if (otra) l.otraCaja = e.mariadbOtraCaja.get();
        f(l);
    }
}

// A new open ticket of desk 1 at the table (0: none); its id.
template <class P>
int abrirTicket(P& p, int mesa) {
    p.ejecutar("INSERT INTO PV_FACTURAS (NUMERO, ID_CAJA, ID_USUARIO, ID_ESTABLECIMIENTO, CUBIERTOS, ID_MESA, ESTADO, "
               "ID_TIPOVENTA, FECHA_APERTURA, CONTABILIZA, IDLOTE, SERIE) VALUES ('B', 1, 1, 1, 0, :p1, '0', 0, :p2, 0, "
               "366, 'B')",
               {mesa, plataforma::texto::toOleDate(QDateTime::currentDateTime())});
    return static_cast<int>(p.ultimoId());
}

// ---- (a) A tap ------------------------------------------------------------------------------

// The article of tap k of ticket t: never the one of the tap before, so that
// every tap adds a line.
int articuloDelToque(int t, int k) { return 1 + (t * 7 + k * 13) % baseventa::kArticulos; }

const char* const kTotales =
    "SELECT SUM(CANTIDAD * PRECIO_NETO -(CANTIDAD * PRECIO_NETO*DESCUENTO)/100) As TotNeto "
    ", SUM((CANTIDAD * PRECIO_NETO -(CANTIDAD * PRECIO_NETO*DESCUENTO)/100) * IMPUESTO/100) As  "
    "TotIva FROM PV_FACTURAS_LINEAS  WHERE ID_FACTURA = :factura";

// The same tap's statements, in the same order and transaction.
template <class Db>
int toqueDirecto(Db& db, int factura, int tarifa, int articulo, int actual) {
    const char* const kArticulo = "Select * from PV_Articulos Where Id_Articulo = :articulo";
    db.consultar(kArticulo, {articulo});
    long long idImpuesto = 0;
    double precio = 0;
    db.consultar(kArticulo, {articulo}, [&](const auto& f) {
        idImpuesto = f.entero(col::ArticuloImpuesto);
        precio = f.real(col::ArticuloPrecio1 + tarifa - 1);
    });
    double impuesto = 0;
    db.consultar("SELECT PORCENTAJE FROM PV_IMPUESTOS WHERE ID_IMPUESTO = :impuesto", {idImpuesto},
                 [&](const auto& f) { impuesto = f.real(0); });
    bool igual = false;
    if (actual > 0)
        db.consultar("SELECT * FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura AND LINEA = :linea", {factura, actual},
                     [&](const auto& f) {
                         igual = f.texto(col::LineaTipo) == "0" && f.entero(col::LineaArticulo) == articulo &&
                                 std::llround(f.real(col::LineaDescuento) * 10000) == 0 &&
                                 std::llround(f.real(col::LineaPrecio) * 10000) == std::llround(precio * 10000);
                     });
    if (igual) throw std::logic_error("el toque repite el artículo de la línea actual");
    db.empezar();
    if constexpr (Db::kServidor)
        db.consultar("SELECT ID_FACTURA FROM PV_FACTURAS WHERE ID_FACTURA = :factura FOR UPDATE", {factura});
    int linea = 0;
    db.consultar("SELECT MAX(LINEA) AS ULTLINEA FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura", {factura},
                 [&](const auto& f) { linea = static_cast<int>(f.entero(0)) + 1; });
    db.ejecutar("INSERT INTO PV_FACTURAS_LINEAS"
                " (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA,TARIFA"
                ",ID_ARTICULO, PRECIO_NETO, IMPUESTO)"
                " VALUES(:factura,:linea,:cantidad,'0',:tarifa,:articulo,:precio,:impuesto)",
                {factura, linea, 1.0, tarifa, articulo, precio, impuesto});
    db.confirmar();
    double total = 0;
    db.consultar(kTotales, {factura}, [&](const auto& f) { total = f.real(0) + f.real(1); });
    benchmark::DoNotOptimize(total);
    int actualNueva = 0;
    db.consultar("SELECT * FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :id ORDER BY ID_FACTURA,LINEA", {factura},
                 [&](const auto& f) {
                     if (f.entero(col::LineaLinea) == linea) actualNueva = linea;
                 });
    return actualNueva;
}

// Sample t: a new ticket (not timed) and its ten taps.
template <class Db>
void ticketDeToques(Lados<Db>& l, bool unidad, int t, bool trazar, std::vector<double>* destino,
                    std::vector<double>* soloUnidad) {
    TDatosTicket datos;
    datos.IdFacturaNum = unidad ? abrirTicket(l.unidad, 0) : abrirTicket(l.db, 0);
    datos.IdFactura = QString::number(datos.IdFacturaNum);
    datos.TarifaNum = 1;
    datos.Tarifa = QStringLiteral("1");
    ToquePantalla pantalla(l.e.conexion(), datos);
    int actual = 0;
    for (int k = 0; k < baseventa::kLineasPorTicket; ++k) {
        const int articulo = articuloDelToque(t, k);
        l.escribeOtraCaja();
        const Trazador traza(trazar && k == 1, unidad ? "unidad" : "directo", l.e);
        const auto inicio = Reloj::now();
        double sola = 0;
        actual = unidad ? pantalla.tocar(articulo, actual, &sola)
                        : toqueDirecto(l.db, datos.IdFacturaNum, datos.TarifaNum, articulo, actual);
        if (!destino) continue;
        destino->push_back(ms(inicio, Reloj::now()));
        if (unidad) soloUnidad->push_back(sola);
    }
}

void VentaToque(benchmark::State& state, EngineKind motor) {
    conEntorno(state, motor, [&](Entorno& e) {
        const double carga = cargaAhora();
        const int tickets = static_cast<int>(state.range(0)) / baseventa::kLineasPorTicket;
        std::vector<double> sola;
        Medidas m;
        conLados(e, state.range(1) != 0, [&](auto& l) {
            m = porTurnos(tickets, 10, 1, [&](bool unidad, int t, bool trazar, std::vector<double>* destino) {
                ticketDeToques(l, unidad, t, trazar, destino, &sola);
            });
        });
        std::sort(sola.begin(), sola.end());
        state.counters["unidad_sola_p50_ms"] = cuantil(sola, 0.5);
        informar(state, e, std::move(m), carga, state.range(1) ? "toque+otra" : "toque");
    });
}

// ---- (b) Charging in cash -----------------------------------------------------------------

// Sample i's ticket: ten lines at a table (the table taken), open on the desk
// (not timed). Returns its total in cents, as the main screen holds it.
template <class P>
cobros::Centimos ticketParaCobrar(P& p, int muestra, TDatosTicket& datos) {
    const int mesa = 1 + muestra % (baseventa::kMesas / 2);
    double neto = 0, iva = 0;
    p.empezar();
    const int factura = abrirTicket(p, mesa);
    for (int n = 1; n <= baseventa::kLineasPorTicket; ++n) {
        const int articulo = articuloDelToque(muestra, n);
        const double cantidad = 1 + n % 3, precio = baseventa::precioNeto(articulo, 1);
        const double impuesto = baseventa::impuestoArticulo(articulo);
        p.ejecutar("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, "
                   "PRECIO_NETO, IMPUESTO) VALUES (:p1, :p2, :p3, '0', 1, :p4, :p5, :p6)",
                   {factura, n, cantidad, articulo, precio, impuesto});
        neto += cantidad * precio;
        iva += cantidad * precio * impuesto / 100;
    }
    p.ejecutar("UPDATE PV_MESAS SET ESTADO = 1 WHERE ID_MESA = :p1", {mesa});
    p.confirmar();
    datos.IdFacturaNum = factura;
    datos.IdFactura = QString::number(factura);
    datos.IdMesa = mesa;
    datos.TarifaNum = 1;
    return std::llround((neto + iva) * 100);
}

// The payment screen's acceptance of one cash payment of the whole ticket, with
// the completion step the main screen gives it.
void cobroUnidad(Entorno& e, TDatosTicket& datos, cobros::Centimos total) {
    const cobros::Cobro efectivo{cobros::TipoCobro::Efectivo, total, (total / 500 + 1) * 500, QStringLiteral("Efectivo")};
    cobros::Desenlace d;
    d.Estado = EstadoTicket::Cobrado;
    d.Importe = total;
    d.Pagado = total;
    d.Completo = true;
    cobros::RegistrarCobros(e.conexion(), cobros::Documento::Ticket, datos.IdFacturaNum, {efectivo}, [&] {
        if (d.Completo) Ticket(e.conexion(), *e.dialecto, e.kvo, datos).CambiarEstado(datos.IdFacturaNum, d.Estado);
    });
}

double ahoraOle() { return plataforma::texto::toOleDate(QDateTime::currentDateTime()); }

template <class Db>
void cobroDirecto(Db& db, int factura, cobros::Centimos total) {
    const double cobrado = static_cast<double>(total) / 100;
    const double recibido = static_cast<double>((total / 500 + 1) * 500) / 100;
    db.empezar();
    if (db.ejecutar("UPDATE PV_FACTURAS_COBROS SET IMPORTE_COBRADO = ROUND(IMPORTE_COBRADO + :cobrado, 2), "
                    "RECIBIDO = ROUND(RECIBIDO + :recibido, 2) WHERE ID_FACTURA = :documento AND "
                    "ID_FORMAPAGO = :forma",
                    {cobrado, recibido, factura, cobros::TipoCobro::Efectivo}) == 0)
        db.ejecutar("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) VALUES "
                    "(:documento, :forma, :cobrado, :recibido)",
                    {factura, cobros::TipoCobro::Efectivo, cobrado, recibido});
    db.ejecutar("SAVEPOINT mvlt_sp1");
    std::string estado;
    long long mesa = 0;
    db.consultar(Db::kServidor ? "SELECT * FROM PV_FACTURAS WHERE Id_Factura = :id FOR UPDATE"
                               : "SELECT * FROM PV_FACTURAS WHERE Id_Factura = :id",
                 {factura}, [&](const auto& f) {
                     estado = f.texto(col::FacturaEstado);
                     mesa = f.entero(col::FacturaMesa);
                 });
    if (estado == "8" || estado == "9" || estado == "10") throw std::logic_error("ticket anulado");
    db.ejecutar("UPDATE PV_FACTURAS SET ESTADO = :estado  , ID_CAJA = :caja , ID_USUARIO = :usuario  , "
                "FECHA_CIERRE = :cierre  WHERE Id_Factura =:id",
                {"2", 1, 1, ahoraOle(), factura});
    if (mesa != 0)
        db.ejecutar(" UPDATE PV_MESAS SET ESTADO = 0 WHERE ID_MESA = :mesa AND NOT EXISTS (SELECT 1 "
                    "FROM PV_FACTURAS WHERE ID_MESA = :mesa AND ESTADO IN ('0','1') AND "
                    "ID_FACTURA <> :factura)",
                    {mesa, factura});
    db.ejecutar("RELEASE SAVEPOINT mvlt_sp1");
    db.confirmar();
}

template <class Db>
void muestraCobro(Lados<Db>& l, bool unidad, int i, bool trazar, std::vector<double>* destino) {
    TDatosTicket datos;
    const cobros::Centimos total = unidad ? ticketParaCobrar(l.unidad, i, datos) : ticketParaCobrar(l.db, i, datos);
    l.escribeOtraCaja();
    const Trazador traza(trazar, unidad ? "unidad" : "directo", l.e);
    const auto inicio = Reloj::now();
    if (unidad)
        cobroUnidad(l.e, datos, total);
    else
        cobroDirecto(l.db, datos.IdFacturaNum, total);
    if (destino) destino->push_back(ms(inicio, Reloj::now()));
}

void VentaCobro(benchmark::State& state, EngineKind motor) {
    conEntorno(state, motor, [&](Entorno& e) {
        const double carga = cargaAhora();
        Medidas m;
        conLados(e, state.range(1) != 0, [&](auto& l) {
            // A turn starts with one charge at each table.
            m = porTurnos(static_cast<int>(state.range(0)), 100, baseventa::kMesas / 2,
                          [&](bool unidad, int i, bool trazar, std::vector<double>* destino) {
                              muestraCobro(l, unidad, i, trazar, destino);
                          });
        });
        informar(state, e, std::move(m), carga, state.range(1) ? "cobro+otra" : "cobro");
    });
}

// ---- (c) The customer ticket's bytes --------------------------------------------------------

QByteArray ticketUnidad(Entorno& e, int factura) {
    TfrmTicketTexto f(*e.modulo);
    f.CargarDatos(1, 1, false, factura);
    return f.Componer();
}

template <class Db>
void ticketDirecto(Db& db, int factura) {
    db.consultar("SELECT PV_FACTURAS.ID_FACTURA, PV_FACTURAS.NUMERO, PV_FACTURAS.FECHA_APERTURA, "
                 "PV_FACTURAS.ESTADO, PV_CAJAS.NOMBRE, GUUsuarios.USUARIO "
                 "FROM (PV_FACTURAS LEFT JOIN PV_CAJAS ON PV_CAJAS.ID_CAJA = PV_FACTURAS.ID_CAJA) "
                 "LEFT JOIN GUUsuarios ON PV_FACTURAS.ID_USUARIO = GUUsuarios.ID_USUARIO "
                 "WHERE PV_FACTURAS.ID_FACTURA = :factura",
                 {factura});
    db.consultar("Select * from PV_FORMATO_TICKETS where ID_ESTABLECIMIENTO = :establecimiento and "
                 "id_Caja = :caja",
                 {1, 1});
    long long mesa = 0;
    db.consultar("Select ID_MESA, Referencia, IDCLIENTE, Habitacion from PV_FACTURAS where ID_FACTURA = :factura",
                 {factura}, [&](const auto& f) { mesa = f.entero(0); });
    bool porTarifa = false;
    db.consultar("Select * from PV_ESTABLECIMIENTO where ID_ESTABLECIMIENTO = :establecimiento", {1},
                 [&](const auto& f) { porTarifa = f.entero(col::EstablecimientoImprimirTarifa) != 0; });
    if (porTarifa)
        porTarifa = db.consultar("Select Count(Linea), Tarifa from PV_FACTURAS_LINEAS where ID_FACTURA = :factura "
                                 "Group by Tarifa",
                                 {factura}) != 1;
    std::vector<std::pair<bool, long long>> lineas;
    db.consultar(porTarifa ? "Select * from PV_FACTURAS_LINEAS where ID_FACTURA = :factura Order by TARIFA, LINEA"
                           : "Select * from PV_FACTURAS_LINEAS where ID_FACTURA = :factura Order by LINEA",
                 {factura}, [&](const auto& f) {
                     lineas.emplace_back(f.texto(col::LineaTipo) == "1", f.entero(col::LineaArticulo));
                 });
    for (const auto& [modificador, id] : lineas)
        db.consultar(modificador ? "Select NOMBRE, IMPRIMIR FROM PV_MODIFICADORES WHERE ID_MODIFICADOR = :id"
                                 : "Select NOMBRE_KVO as NOMBRE, Imprimir from PV_ARTICULOS where ID_ARTICULO = :id",
                     {id});
    if (mesa != 0) db.consultar("SELECT CODIGO FROM PV_MESAS WHERE ID_MESA = :mesa", {mesa});
    db.consultar("Select PV_FACTURAS_COBROS.ID_FORMAPAGO, PV_FACTURAS_COBROS.IMPORTE_COBRADO, "
                 "PV_FACTURAS_COBROS.RECIBIDO, PV_FORMASPAGO.NOMBRE "
                 "FROM PV_FACTURAS_COBROS INNER JOIN PV_FORMASPAGO "
                 "ON PV_FACTURAS_COBROS.ID_FORMAPAGO = PV_FORMASPAGO.ID_FORMAPAGO "
                 "where PV_FACTURAS_COBROS.ID_FACTURA = :factura Order by PV_FACTURAS_COBROS.ID_FORMAPAGO",
                 {factura});
    db.consultar(kTotales, {factura});
    db.consultar("SELECT NOMBRE_IMPRESORA FROM PV_CAJAS where id_Caja = 1", {});
}

void VentaTicket(benchmark::State& state, EngineKind motor) {
    conEntorno(state, motor, [&](Entorno& e) {
        const double carga = cargaAhora();
        const int muestras = static_cast<int>(state.range(0));
        // Sample i: a ticket of the year drawn at random, the same on both sides.
        std::mt19937 azar(7);
        std::uniform_int_distribution<int> factura(1, baseventa::kTickets);
        std::vector<int> ids(static_cast<size_t>(muestras) + 20);
        for (int& id : ids) id = factura(azar);
        Medidas m;
        conLados(e, state.range(1) != 0, [&](auto& l) {
            m = porTurnos(muestras, 200, 20, [&](bool unidad, int i, bool trazar, std::vector<double>* destino) {
                const int id = ids[static_cast<size_t>(i)];
                l.escribeOtraCaja();
                const Trazador traza(trazar, unidad ? "unidad" : "directo", l.e);
                const auto inicio = Reloj::now();
                if (unidad)
                    benchmark::DoNotOptimize(ticketUnidad(e, id).size());
                else
                    ticketDirecto(l.db, id);
                if (destino) destino->push_back(ms(inicio, Reloj::now()));
            });
        });
        informar(state, e, std::move(m), carga, state.range(1) ? "ticket+otra" : "ticket");
    });
}

// Each benchmark on both engines; arguments: samples of each side, and 1 when
// another desk writes before each sample.
bool registrar(const char* nombre, void (*funcion)(benchmark::State&, EngineKind), int muestras) {
    for (const auto& [motor, texto] : {std::pair{EngineKind::SQLCipher, "SQLCipher"}, std::pair{EngineKind::MariaDB, "MariaDB"}})
        benchmark::RegisterBenchmark((std::string(nombre) + '/' + texto).c_str(), funcion, motor)
            ->ArgNames({"n", "otra"})
            ->Args({muestras, 0})
            ->Args({muestras, 1})
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    return true;
}

const bool registrados =
    registrar("VentaToque", VentaToque, 2000) && registrar("VentaCobro", VentaCobro, 1000) &&
    registrar("VentaTicket", VentaTicket, 2000);

}  // namespace

// The closing of a cash-desk batch of 2,000 tickets and 10,000 lines (on a desk
// with 20,000 accounted tickets of earlier batches), each step through the unit
// the closing screen calls and, beside it, the same statements in the same order
// and transactions straight through the engine's C API (Directo.h):
//
//   CierreCarga      every figure of the batch: caja::CargarCifras (the batch row,
//                    the tickets by state, the lines' values, the payments, the
//                    credits collected, floats, withdrawals, sales)
//   CierreEscritura  the closing's write in its transaction: caja::RegistrarCierre
//                    (the desk's batch row, the batch row, the tickets accounted)
//                    with the stock taken by caja::DescontarStock
//
//   build/bin/mvlt_bench --benchmark_filter=Cierre
//   MVLT_TEST_MARIADB=<socket> build/bin/mvlt_bench --benchmark_filter=Cierre
//
// The database is built anew for each engine on first use (a temporary SQLCipher
// file, the MariaDB database mvlt_bench_cierre); the write puts the batch back
// open between samples (not timed). Argument: n, the samples of each side, which
// take turns. Counters: median and worst sample in ms of the unit (p50_ms,
// max_ms) and of its bare statements (sql_p50_ms, sql_max_ms), and the ratio of
// the medians (x_p50). A line per run goes to stderr.
#include "Directo.h"
#include "Motores.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "shared/datos/Czulsql.h"
#include "venta/caja/Calculocierre.h"
#include "venta/caja/Consumostock.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;
using Reloj = std::chrono::steady_clock;

// With kLineasPorTicket these give the batch's 10,000 lines, 2,000 × 5.
constexpr int kTickets = 2000;
constexpr int kLineasPorTicket = 5;
constexpr int kHistoria = 20000;  // accounted tickets of batches 1 to 3, two lines each
constexpr int kAnteriores = 50;   // tickets of batch 4 still open, settled during batch 5
// Lines take article 1 + i % kArticulos, so every article is sold in each batch.
constexpr int kArticulos = 40;
// The batch being closed. The write moves PV_LOTE to kLote + 1, and reabrir sets it back to 5,
// which construir and reabrir also write as a literal.
constexpr int kLote = 5;
const QString kClave = QStringLiteral("puntoventa");

// One per engine, built once and kept for the process. Only one of sqlite and mariadb is set,
// matching motor. dir holds the SQLCipher file and removes it when the Entorno goes.
struct Entorno {
    EngineKind motor;
    QTemporaryDir dir;
    Connection conexion;
    std::unique_ptr<CZULSQL> dialecto;
    std::unique_ptr<directo::Sqlite> sqlite;
    std::unique_ptr<directo::MariaDB> mariadb;
    // The identifiers handed to every caja call, built from 1s and kLote.
    caja::IdsCierre ids{1, 1, kLote, 1};
};

// Rows inserted many at a time: `valores` gives the text of row i.
template <class Fila>
void insertar(Connection& c, const QString& cabecera, int filas, Fila valores) {
    // Rows are sent in INSERTs of at most 500. For example, 50,250 lines take 101 statements, the
    // last one holding 250 rows.
    constexpr int kPorSentencia = 500;
    for (int desde = 0; desde < filas; desde += kPorSentencia) {
        QStringList v;
        for (int i = desde; i < std::min(filas, desde + kPorSentencia); ++i) v << QLatin1Char('(') + valores(i) + QLatin1Char(')');
        c.execute(cabecera + QStringLiteral(" VALUES ") + v.join(QLatin1Char(',')));
    }
}

// A ticket's state by its number: mostly paid, some of every other kind.
const char* estadoDe(int t) {
    // Twelve of the twenty slots are "2". Each other code appears once, at t % 20 from 12 to 19,
    // so any 20 consecutive numbers give that exact mix.
    static const char* const estados[] = {"2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2",
                                          "3", "4", "5", "6", "7", "1", "0", "10"};
    return estados[t % 20];
}

// Creates the schema, then writes every row in a single transaction that is committed at the end.
void construir(Entorno& e) {
    Connection& c = e.conexion;
    bd::crearEsquema(c);
    // Every boolean column is written with the engine's own true value, so the rows match what the
    // unit and the bare statements compare against.
    const int si = c.trueValue();
    c.beginTransaction();
    c.execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, MODO, ID_ALMACEN) VALUES (1, 'Barra', 0, 1)"));
    c.execute(QStringLiteral("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO) VALUES (1, 'Efectivo', 1), "
                             "(2, 'Tarjeta', 2), (3, 'Vale', 3)"));
    c.execute(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, 5, %1)")
                  .arg(si));
    // Five PV_ARQUEO rows, one per batch. Batches 1 to 4 are marked accounted. Batch 5 (i = 4)
    // gets 0, which is the row the write's WHERE Contabilizado = 0 closes.
    insertar(c, QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, "
                               "Caja_Inicio, Fecha_Apertura, Importe_Insertado_Abrir)"),
             5, [&](int i) { return QStringLiteral("1, 1, %1, %2, 100, 46000.5, 20").arg(i + 1).arg(i + 1 < kLote ? si : 0); });
    insertar(c, QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK, COMPUESTO, DOSIS, "
                               "ACUM_VENTAS)"),
             kArticulos, [&](int i) { return QStringLiteral("%1, 'Artículo %1', %2, 0, 0, 0").arg(i + 1).arg(si); });
    // Warehouse 1 is the one given to desk 1 in PV_CAJAS.
    insertar(c, QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MIN)"), kArticulos,
             [](int i) { return QStringLiteral("1, %1, 100000, 5").arg(i + 1); });
    // Batch 5's floats are 20, 15.5 and 15.5, which sum to 51.
    insertar(c, QStringLiteral("INSERT INTO PV_DOTACIONES_LINEAS (ID_DOTACION, ID_FORMAPAGO, IMPORTE, Id_Lote, "
                               "Id_Establecimiento, Id_Caja)"),
             3, [](int i) { return QStringLiteral("%1, 1, %2, 5, 1, 1").arg(i + 1).arg(i == 0 ? 20 : 15.5); });
    // Two withdrawals of 50 in batch 5, 100 in all.
    insertar(c, QStringLiteral("INSERT INTO PV_RETIRADAS_LINEAS (ID_RETIRADA, ID_FORMAPAGO, IMPORTE, Id_Lote, "
                               "Id_Establecimiento, Id_Caja)"),
             2, [](int i) { return QStringLiteral("%1, 1, 50, 5, 1, 1").arg(i + 1); });
    insertar(c, QStringLiteral("INSERT INTO PV_CREDITOS (ID_COBRO, IMPORTE, IDLOTE, ID_CAJA, ID_ESTABLECIMIENTO)"), 20,
             [](int i) { return QStringLiteral("%1, 30, 5, 1, 1").arg(i + 1); });
    // The 20 credits of 30 are collected alternately by forms of payment 1 and 2.
    insertar(c, QStringLiteral("INSERT INTO PV_CREDITOS_COBROS (ID_COBRO, ID_FORMAPAGO, IMPORTE_COBRADO)"), 20,
             [](int i) { return QStringLiteral("%1, %2, 30").arg(i + 1).arg(1 + i % 2); });

    // History: accounted tickets of batches 1 to 3; then batch 4's open ones; then the batch.
    const int total = kHistoria + kAnteriores + kTickets;
    // Ticket i gets id i + 1. ID_COBRO 0 passes the payment query's COALESCE(f.ID_COBRO, 0) = 0.
    insertar(c, QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ID_USUARIO, ID_ESTABLECIMIENTO, "
                               "ESTADO, CONTABILIZA, IDLOTE, ID_COBRO, SERIE)"),
             total, [&](int i) {
                 const int id = i + 1;
                 const bool historia = i < kHistoria;
                 // History batch is 1 + i*3/20000: i 0–6666 gives 1, 6667–13333 gives 2,
                 // 13334–19999 gives 3. The next 50 go to batch 4 and the rest to kLote.
                 const int lote = historia ? 1 + i * 3 / kHistoria : i < kHistoria + kAnteriores ? 4 : kLote;
                 return QStringLiteral("%1, '%1', 1, %2, 1, '%3', %4, %5, 0, '%6'")
                     .arg(id)
                     .arg(1 + i % 5)
                     .arg(QLatin1String(historia ? "2" : estadoDe(i)))
                     .arg(historia ? si : 0)
                     .arg(lote)
                     .arg(QLatin1Char(i % 3 == 0 ? 'B' : 'A'));
             });
    // 40,000 history lines plus 2,050 × 5 = 50,250 lines.
    const int lineasHistoria = kHistoria * 2;
    const int lineas = lineasHistoria + (kAnteriores + kTickets) * kLineasPorTicket;
    insertar(c, QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, "
                               "ID_ARTICULO, DESCUENTO, PRECIO_NETO, IMPUESTO)"),
             lineas, [&](int i) {
                 const bool historia = i < lineasHistoria;
                 const int factura = historia ? 1 + i / 2 : kHistoria + 1 + (i - lineasHistoria) / kLineasPorTicket;
                 const int linea = historia ? 1 + i % 2 : 1 + (i - lineasHistoria) % kLineasPorTicket;
                 const char* tipo = linea == 5 ? "5" : linea == 4 && factura % 7 == 0 ? "2" : linea == 3 ? "1" : "0";
                 return QStringLiteral("%1, %2, %3, '%4', 1, %5, %6, %7, %8")
                     .arg(factura)
                     .arg(linea)
                     .arg(QLatin1String(tipo) == QLatin1String("2") ? -1 : 1 + i % 3)
                     .arg(QLatin1String(tipo))
                     .arg(1 + i % kArticulos)
                     .arg(i % 11 == 0 ? 10 : 0)
                     .arg(0.5 + (i % 37) * 0.35)
                     .arg(i % 2 == 0 ? 10 : 21);
             });
    // A payment for each paid ticket of batches 4 and 5 by cash, card or voucher.
    insertar(c, QStringLiteral("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO)"),
             kAnteriores + kTickets, [&](int i) {
                 // One payment row for each ticket from 20001 to 22050, whatever its state. The
                 // amount runs from 3.5 to 3.5 + 49 × 0.45 = 25.55.
                 return QStringLiteral("%1, %2, %3").arg(kHistoria + 1 + i).arg(1 + i % 3).arg(3.5 + (i % 50) * 0.45);
             });
    c.commit();
}

// Builds the engine's database on the first call and returns the cached Entorno after that. The
// dialect and the direct connection are opened only after construir, so they see the finished
// rows.
Entorno* entorno(EngineKind motor) {
    static std::map<EngineKind, std::unique_ptr<Entorno>> entornos;
    auto& e = entornos[motor];
    if (e) return e.get();
    e = std::make_unique<Entorno>();
    e->motor = motor;
    const auto inicio = Reloj::now();
    if (motor == EngineKind::SQLCipher) {
        // The file lives in the Entorno's temporary directory, so it disappears with it.
        const QString fichero = e->dir.filePath(QStringLiteral("MVLT.mdb"));
        plataforma::bd::ConnectionParams p;
        p.file = fichero;
        p.key = kClave;
        p.create = true;
        e->conexion.open(p);
        construir(*e);
        e->dialecto = std::make_unique<CZULSQL>(fichero, kClave);
        e->sqlite = std::make_unique<directo::Sqlite>(fichero, kClave);
    } else {
        const plataforma::bd::ConnectionParams p = baseMariaDBNueva(QStringLiteral("mvlt_bench_cierre"));
        e->conexion.open(p);
        construir(*e);
        e->dialecto = std::make_unique<CZULSQL>(2, p.database, p.host, p.user, QString());
        e->mariadb = std::make_unique<directo::MariaDB>(p.host, p.database);
    }
    e->conexion.setSchema(&bd::esquema());
    // Printed once per engine, with the time the build took.
    std::fprintf(stderr, "base del cierre %s construida en %.1f s\n",
                 motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB",
                 std::chrono::duration<double>(Reloj::now() - inicio).count());
    return e.get();
}

// ---- The loading, bare ---------------------------------------------------------------------

double valor(double precio, double descuento, double impuesto, double cantidad) {
    // The net price less its percent discount, plus its percent tax, times the quantity. For
    // example, 10 with 10% off and 21% tax, × 2: 9 → 10.89 → 21.78.
    double u = precio - precio * descuento * 0.01;
    u += u * impuesto * 0.01;
    return u * cantidad;
}

// Reads a one- or two-digit code, so "10" gives 10. Empty text or text longer than two characters
// gives -1. The characters are taken as digits without any check.
int codigo(std::string_view t) {
    if (t.empty() || t.size() > 2) return -1;
    int n = 0;
    for (char ch : t) n = n * 10 + (ch - '0');
    return n;
}

// The same statements as caja::CargarCifras, their rows read and summed.
template <class Db>
double cargaDirecta(Db& db) {
    // Bound as 64-bit integers to the named parameters of each statement.
    const long long est = 1, caja = 1, lote = kLote;
    double suma = 0;
    // The result of each statement is folded into suma, so no read can be optimised away.
    db.consultar("Select Caja_Inicio, Fecha_Apertura, Importe_Retirado_Abrir, Importe_Insertado_Abrir from PV_ARQUEO "
                 "where Id_Establecimiento = :est  and Id_Caja = :caja and Id_Lote = :lote",
                 {est, caja, lote}, [&](const auto& f) { suma += f.real(0); });
    // Counts by state code 0–10. Row 0 is the batch being closed, row 1 the earlier batches still
    // open.
    int estados[2][11] = {};
    db.consultar("Select ESTADO, NUMERO, IDLOTE from PV_FACTURAS where Id_Establecimiento = :est  and Id_Caja = :caja "
                 "and Contabiliza = 0",
                 {est, caja}, [&](const auto& f) {
                     const int e = codigo(f.texto(0));
                     if (e >= 0 && e <= 10) ++estados[f.entero(2) == lote ? 0 : 1][e];
                 });
    std::map<long long, double> usuarios;
    std::map<std::string, double> series;
    double porEstado[2][8] = {};
    // The rows come ordered by ticket and line, as the unit reads them.
    db.consultar("SELECT f.ESTADO, f.IDLOTE, f.ID_USUARIO, f.SERIE, l.TIPO_LINEA, l.CANTIDAD, l.PRECIO_NETO, "
                 "l.DESCUENTO, l.IMPUESTO FROM PV_FACTURAS f INNER JOIN PV_FACTURAS_LINEAS l ON f.ID_FACTURA = "
                 "l.ID_FACTURA WHERE f.ID_CAJA = :caja AND f.ID_ESTABLECIMIENTO = :est AND f.CONTABILIZA = 0 ORDER BY "
                 "f.ID_FACTURA, l.LINEA",
                 {caja, est}, [&](const auto& f) {
                     const int tipo = codigo(f.texto(4));
                     const int cual = f.entero(1) == lote ? 0 : 1;
                     const double v = valor(f.real(6), f.real(7), f.real(8), f.real(5));
                     const int e = codigo(f.texto(0));
                     // Sale and return lines of paid tickets go to totals by user and by series.
                     // Lines of states 3–7 go into porEstado by batch.
                     if ((tipo == 0 || tipo == 2) && e == 2) {
                         usuarios[f.entero(2)] += v;
                         series[std::string(f.texto(3))] += v;
                     } else if ((tipo == 0 || tipo == 2) && e >= 3 && e <= 7) {
                         porEstado[cual][e] += v;
                     } else if (tipo == 5 && ((e >= 2 && e <= 7) || e == 11)) {
                         porEstado[cual][3] += valor(f.real(6), 0, f.real(8), f.real(5));
                     }
                 });
    // Sums by batch and by collection type 1–3. Type 3 counts only positive amounts.
    double cobros[2][4] = {};
    db.consultar("SELECT f.IDLOTE, p.TIPO_COBRO, c.IMPORTE_COBRADO FROM (PV_FACTURAS f INNER JOIN PV_FACTURAS_COBROS c "
                 "ON c.ID_FACTURA = f.ID_FACTURA) INNER JOIN PV_FORMASPAGO p ON p.ID_FORMAPAGO = c.ID_FORMAPAGO WHERE "
                 "f.ID_CAJA = :caja AND f.ID_ESTABLECIMIENTO = :est AND f.CONTABILIZA = 0 AND COALESCE(f.ID_COBRO, 0) "
                 "= 0",
                 {caja, est}, [&](const auto& f) {
                     const long long tipo = f.entero(1);
                     if (tipo >= 1 && tipo <= 3 && (tipo != 3 || f.real(2) > 0))
                         cobros[f.entero(0) == lote ? 0 : 1][tipo] += f.real(2);
                 });
    // The credits collected in batch 5: 20 × 30 = 600.
    db.consultar("SELECT cc.ID_FORMAPAGO, cc.IMPORTE_COBRADO FROM PV_CREDITOS cr INNER JOIN PV_CREDITOS_COBROS cc ON "
                 "cr.ID_COBRO = cc.ID_COBRO WHERE cr.IDLOTE = :lote AND cr.ID_CAJA = :caja AND cr.ID_ESTABLECIMIENTO = "
                 ":est",
                 {lote, caja, est}, [&](const auto& f) { suma += f.real(1); });
    db.consultar("Select SUM(Importe) as ImporteTotal from PV_DOTACIONES_LINEAS where Id_Establecimiento = :est and "
                 "Id_Caja = :caja and Id_Lote = :lote",
                 {est, caja, lote}, [&](const auto& f) { suma += f.real(0); });
    db.consultar("Select SUM(Importe) as ImporteTotal from PV_RETIRADAS_LINEAS where Id_Establecimiento = :est and "
                 "Id_Caja = :caja and Id_Lote = :lote",
                 {est, caja, lote}, [&](const auto& f) { suma += f.real(0); });
    // The sales of batch 5 in states 2, 6 and 11. Types 0 and 1 count as sales. Type 2 is a
    // return, valued on the truncated absolute quantity, so -1 counts as 1.
    double ventas = 0, devoluciones = 0;
    db.consultar("SELECT l.TIPO_LINEA, l.CANTIDAD, l.PRECIO_NETO, l.DESCUENTO, l.IMPUESTO FROM PV_FACTURAS f INNER JOIN "
                 "PV_FACTURAS_LINEAS l ON f.ID_FACTURA = l.ID_FACTURA WHERE f.ID_CAJA = :caja AND f.ID_ESTABLECIMIENTO "
                 "= :est AND f.IDLOTE = :lote AND f.ESTADO IN ('2','6','11')",
                 {caja, est, lote}, [&](const auto& f) {
                     const int tipo = codigo(f.texto(0));
                     if (tipo == 0 || tipo == 1)
                         ventas += valor(f.real(2), f.real(3), f.real(4), f.real(1));
                     else if (tipo == 2)
                         devoluciones += valor(f.real(2), f.real(3), f.real(4), std::trunc(std::fabs(f.real(1))));
                 });
    // The desk's MODO is read and its row ignored.
    db.consultar("SELECT MODO FROM PV_CAJAS WHERE ID_CAJA = :caja", {caja});
    for (const auto& [k, v] : usuarios) suma += v;
    for (const auto& [k, v] : series) suma += v;
    // Only a checksum, combining part of the figures, for DoNotOptimize. It is not a closing
    // figure.
    return suma + ventas - devoluciones + porEstado[0][3] + cobros[0][1] + estados[0][2];
}

// ---- The write, bare ---------------------------------------------------------------------

// Puts the batch back open as it was built (not timed).
template <class Db>
void reabrir(Db& db) {
    // Undoes what either write changes in PV_LOTE, PV_ARQUEO and the tickets' CONTABILIZA, in one
    // transaction. PV_STOCK and ACUM_VENTAS stay as the last write left them.
    db.empezar();
    // Active is 1 on the server and -1 otherwise, the same choice escrituraDirecta compares
    // against.
    db.ejecutar("UPDATE PV_LOTE SET Id_Lote = 5, Activo = :si WHERE Id_Caja = 1", {Db::kServidor ? 1 : -1});
    db.ejecutar("UPDATE PV_ARQUEO SET Contabilizado = 0 WHERE Id_Lote = 5");
    db.ejecutar("UPDATE PV_FACTURAS SET CONTABILIZA = 0 WHERE IDLOTE IN (4, 5)");
    db.confirmar();
}

// Issues the statements of caja::RegistrarCierre and caja::DescontarStock in a single transaction,
// using figures already loaded.
template <class Db>
void escrituraDirecta(Db& db, const caja::CifrasCierre& f) {
    const long long si = Db::kServidor ? 1 : -1;
    db.empezar();
    // Moves the desk to batch 6, inactive, only while it is still batch 5 and active.
    db.ejecutar("Update PV_LOTE set Id_Lote = :siguiente, Activo = 0 where Id_Establecimiento = :est and Id_Caja = "
                ":caja and Id_Lote = :lote and Activo = :si",
                {kLote + 1, 1, 1, kLote, si});
    // Converts cents to currency units, so 12345 becomes 123.45.
    const auto e = [](caja::Centimos c) { return static_cast<double>(c) / 100.0; };
    // Fixed closing date 46001.5 and user 1. Vouchers are written twice, as collected and as
    // issued.
    db.ejecutar("Update PV_ARQUEO set  Contabilizado = :si , Fecha_Cierre = :fecha, Usuario_Cierre = :usuario, Caja_Fin "
                "= :a, Importe_Retirado = :b, Dot_Adicional = :c, Ret_Adicional = :d, Descuadre = :e, "
                "Ventas_Lote_Actual = :f, Devoluciones_Lote_Actual = :g, Total_Ventas_Lote_Actual = :h, Metalico = :i, "
                "Metalico_Ant = :j, Tarjeta = :k, Tarjeta_Ant = :l, Vale_Cobrado = :m, Vale_Cobrado_Ant = :n, "
                "Vale_Emitido = :o, Vale_Emitido_Ant = :p, A_Credito = :q, A_Credito_Ant = :r, "
                "Creditos_Cobrados_Efectivo = :s, Creditos_Cobrados_Tarjeta = :t, Invitaciones = :u, "
                "Invitaciones_Ant = :v, Autoconsumo = :w, Autoconsumo_Ant = :x, Impagados = :y, Impagados_Ant = :z "
                "where Id_Establecimiento = :est and Id_Caja = :caja and Id_Lote = :lote and Contabilizado = 0",
                {si, 46001.5, 1, e(f.efectivoEsperado()), 0.0, e(f.dotacionAdicional), e(f.retiradaAdicional), 0.0,
                 e(f.ventas), e(f.devoluciones), e(f.totalVentas()), e(f.metalico), e(f.metalicoAnt), e(f.tarjetas),
                 e(f.tarjetasAnt), e(f.vales), e(f.valesAnt), e(f.vales), e(f.valesAnt), e(f.creditos),
                 e(f.creditosAnt), e(f.creditosEfectivo), e(f.creditosTarjeta), e(f.invitaciones), e(f.invitacionesAnt),
                 e(f.autoconsumo), e(f.autoconsumoAnt), e(f.impagados), e(f.impagadosAnt), 1, 1, kLote});
    std::vector<long long> facturas;
    // Unaccounted tickets of desk 1 not in states 0 or 1. Batch 5's 2,000 lose 200 and batch 4's
    // 50 lose 4, which leaves 1,846 ids.
    db.consultar("SELECT ID_FACTURA FROM PV_FACTURAS where ID_ESTABLECIMIENTO = :est and ID_CAJA = :caja and ESTADO "
                 "NOT IN ('0','1') and CONTABILIZA = 0 ORDER BY ID_FACTURA",
                 {1, 1}, [&](const auto& r) { facturas.push_back(r.entero(0)); });
    std::vector<std::string> listas;
    // Ids are joined in lists of 500. For 1,846 ids that gives lists of 500, 500, 500 and 346,
    // each used once for the update and once for the stock query.
    for (size_t desde = 0; desde < facturas.size(); desde += 500) {
        std::string lista;
        for (size_t i = desde; i < std::min(facturas.size(), desde + 500); ++i)
            lista += (i == desde ? "" : ",") + std::to_string(facturas[i]);
        listas.push_back(lista);
        // The state filter is repeated on the update, together with the id list.
        db.ejecutar(("UPDATE  PV_FACTURAS set CONTABILIZA = " + std::to_string(si) + " where ID_FACTURA IN (" + lista +
                     ") and ESTADO NOT IN ('0','1')")
                        .c_str());
    }
    // The stock of what the accounted tickets sold, by article (articles, not compound).
    std::map<long long, double> vendidos;
    // An article appears in every list, so its sums from each list add up in vendidos. Type 2
    // lines, with quantity -1, reduce the total.
    for (const std::string& lista : listas)
        db.consultar(("SELECT l.ID_ARTICULO, SUM(l.CANTIDAD) FROM PV_FACTURAS f INNER JOIN PV_FACTURAS_LINEAS l ON "
                      "f.ID_FACTURA = l.ID_FACTURA WHERE f.ID_FACTURA IN (" +
                      lista +
                      ") AND f.IDLOTE <> 0 AND f.ESTADO NOT IN ('8','10') AND l.TIPO_LINEA IN ('0','2','5') GROUP BY "
                      "l.ID_ARTICULO")
                         .c_str(),
                     {}, [&](const auto& r) { vendidos[r.entero(0)] += r.real(1); });
    // The writes of caja::DescontarStock, article by article in ascending id: its stock row read held and
    // written, then its counter.
    for (const auto& [articulo, cantidad] : vendidos) {
        // Rounded to whole units before it is taken from stock and added to sales.
        const long long q = std::llround(cantidad);
        // On the server the stock row is locked for the rest of the transaction. The desktop
        // statement reads it without a lock clause.
        db.consultar(Db::kServidor ? "SELECT DOSIS FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :id FOR "
                                     "UPDATE"
                                   : "SELECT DOSIS FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :id",
                     {1, articulo});
        // The null :abiertas leaves DOSIS as it is, through COALESCE.
        db.ejecutar("UPDATE PV_STOCK SET STOCK = STOCK - :consumo, DOSIS = COALESCE(:abiertas, DOSIS) WHERE ID_ALMACEN "
                    "= :almacen AND ID_ARTICULO = :id",
                    {static_cast<double>(q), nullptr, 1, articulo});
        db.ejecutar("UPDATE PV_ARTICULOS SET ACUM_VENTAS = COALESCE(ACUM_VENTAS, 0) + :unidades WHERE ID_ARTICULO = :id",
                    {q, articulo});
    }
    db.confirmar();
}

// ---- Runs ---------------------------------------------------------------------------------

template <class Cuerpo>
void conEntorno(benchmark::State& state, EngineKind motor, Cuerpo cuerpo) {
    conPreparado(state, motor, entorno, cuerpo);
}

// Each sample times the unit and then the bare statements, one after the other, on the same data.
void CierreCarga(benchmark::State& state, EngineKind motor) {
    conEntorno(state, motor, [&](Entorno& e) {
        std::vector<double> unidad, sql;
        conDirecto(e, [&](auto& db) {
            for (int i = 0; i < state.range(0); ++i) {
                auto t = Reloj::now();
                // Timed alone. efectivoEsperado is kept only so the result counts as used.
                const caja::CifrasCierre f = caja::CargarCifras(e.conexion, *e.dialecto, e.ids);
                unidad.push_back(ms(t, Reloj::now()));
                benchmark::DoNotOptimize(f.efectivoEsperado());
                t = Reloj::now();
                benchmark::DoNotOptimize(cargaDirecta(db));
                sql.push_back(ms(t, Reloj::now()));
            }
        });
        informarComparado(state, e.motor, "CierreCarga", std::move(unidad), std::move(sql));
    });
}

// The figures are loaded once, untimed, and the same figures are given to both writes in every
// sample.
void CierreEscritura(benchmark::State& state, EngineKind motor) {
    conEntorno(state, motor, [&](Entorno& e) {
        const caja::CifrasCierre f = caja::CargarCifras(e.conexion, *e.dialecto, e.ids);
        const caja::ConsumoStock consumir = caja::DescontarStock;
        std::vector<double> unidad, sql;
        conDirecto(e, [&](auto& db) {
            for (int i = 0; i < state.range(0); ++i) {
                // Each timed write starts from the batch open as it was built.
                reabrir(db);
                auto t = Reloj::now();
                // The closing date is taken anew on each sample, and caja::Arqueo is left at its
                // defaults.
                caja::RegistrarCierre(e.conexion, *e.dialecto, e.ids, 1, QDateTime::currentDateTime(), f,
                                      caja::Arqueo{}, consumir);
                unidad.push_back(ms(t, Reloj::now()));
                reabrir(db);
                t = Reloj::now();
                escrituraDirecta(db, f);
                sql.push_back(ms(t, Reloj::now()));
            }
            // Leaves the batch open again for later runs in the process.
            reabrir(db);
        });
        informarComparado(state, e.motor, "CierreEscritura", std::move(unidad), std::move(sql));
    });
}

// Registers both benchmarks for each engine with 10 samples as the argument n.
const bool registrados = registrarPorMotor("CierreCarga", CierreCarga, 10) && registrarPorMotor("CierreEscritura", CierreEscritura, 10);

}  // namespace

// Taps of the sales terminal: an article added to the ticket on screen as the
// main screen does it (the article read, the line written, the line grid re-read
// and the totals), by one desk alone and by several desks at once on one
// database, each desk a process of its own with its own connection.
//
//   build/bin/mvlt_bench --benchmark_filter=Toque
//   MVLT_BENCH_SEGUNDOS=20 build/bin/mvlt_bench --benchmark_filter=Toque   longer runs
//
// Arguments of each run: desks, and seconds (0: MVLT_BENCH_SEGUNDOS, else 10).
// Desks tap back to back, so four desks keep the file's write lock busy: a
// stress beyond any real service. Counters: percentiles of a tap in ms over every
// desk, taps done, taps of the least and of the most served desk, and failed
// taps; the machine's load average when the run started. The same figures for
// each desk are printed to stderr.
#include "Motores.h"
#include "ToquePantalla.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/SqlVenta.h"
#include "venta/nucleo/Ticket.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace plataforma::bd;
using Reloj = std::chrono::steady_clock;

// Articles tapped in turn: repeated taps add to the current line, the others
// insert lines. A desk opens a new ticket every kToquesPorTicket taps (not timed).
constexpr std::array kPatron{1, 1, 2, 3, 3, 4, 1, 5};
constexpr int kToquesPorTicket = 24;

int segundosPorDefecto() {
    const int s = qEnvironmentVariableIntValue("MVLT_BENCH_SEGUNDOS");
    return s > 0 ? s : 10;
}

// A fresh database with the schema, three taxes and five articles.
ConnectionParams baseNueva(EngineKind k, QTemporaryDir& dir) {
    ConnectionParams p;
    if (k == EngineKind::SQLCipher) {
        p.file = dir.filePath(QStringLiteral("caja.mdb"));
        p.create = true;
        p.key = QStringLiteral("puntoventa");
    } else {
        p = baseMariaDBNueva(QStringLiteral("mvlt_bench_caja"));
    }
    Connection c;
    c.open(p);
    bd::crearEsquema(c);
    c.execute(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, CODIGO, NOMBRE, PORCENTAJE) VALUES "
                             "(1,'N','Normal',10),(2,'G','General',21),(3,'E','Exento',0)"));
    c.execute(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, NOMBRE_KVO, ID_FAMILIA, ID_IMPUESTO, "
                             "PRECIO_1, PRECIO_2, PESAJE, NECESITA_MODIFICADOR, ACTIVO) VALUES "
                             "(1,'Caña de cerveza','Caña',1,1,1.1,1.2,0,0,%1),"
                             "(2,'Tapa del día','Tapa',1,2,2,0,0,0,%1),"
                             "(3,'Café solo','Café',1,1,1.2,0,0,0,%1),"
                             "(4,'Bocadillo de jamón','Bocadillo',1,1,4.5,0,0,0,%1),"
                             "(5,'Pan','Pan',1,3,0.125,0,0,0,%1)")
                  .arg(c.trueValue()));
    return p;
}

// One desk: its connection and the ticket on its screen.
class Caja {
public:
    Caja(const ConnectionParams& p, int numero) : numero_(numero) {
        conexion_.open(p);
        conexion_.setSchema(&bd::esquema());
    }
    virtual ~Caja() = default;

    // Taps the next article; false when the database refused it.
    bool toque() {
        if (toques_ % kToquesPorTicket == 0) ticketNuevo();
        const int articulo = kPatron[static_cast<size_t>(toques_) % kPatron.size()];
        ++toques_;
        try {
            linea_ = agregar(articulo);
            return true;
        } catch (const DatabaseError& e) {
            if (fallos_++ == 0) std::fprintf(stderr, "caja %d: %s\n", numero_, textoDelFallo(e).c_str());
            conexion_.rollback();
            return false;
        }
    }

protected:
    // Adds the article; returns the line that becomes current.
    virtual int agregar(int articulo) = 0;

    Connection conexion_;
    TDatosTicket ticket_;
    int linea_ = 0;

private:
    void ticketNuevo() {
        conexion_.execute(QStringLiteral("INSERT INTO PV_FACTURAS (NUMERO, ID_CAJA, ESTADO) VALUES ('x', :caja, '0')"),
                          {{QStringLiteral("caja"), numero_}});
        ticket_ = TDatosTicket{};
        ticket_.IdFacturaNum = static_cast<int>(conexion_.lastInsertId());
        ticket_.IdFactura = QString::number(ticket_.IdFacturaNum);
        ticket_.TarifaNum = 1;
        linea_ = 0;
    }

    int numero_;
    int toques_ = 0;
    int fallos_ = 0;
};

// As the main screen does it (TfrmKVOMain::AgregarArticulo).
class CajaPantalla : public Caja {
public:
    using Caja::Caja;

protected:
    int agregar(int articulo) override { return pantalla_.tocar(articulo, linea_); }

private:
    ToquePantalla pantalla_{conexion_, ticket_};
};

QVariant columna(const RecordStore& filas, const char* nombre) {
    for (int c = 0; c < filas.columnCount(); ++c)
        if (filas.column(c).name.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return filas.value(0, c);
    return {};
}

// The statements of a tap alone, run straight on the connection.
class CajaSql : public Caja {
public:
    using Caja::Caja;

protected:
    int agregar(int articulo) override {
        const Params a{{QStringLiteral("articulo"), articulo}};
        const Params f{{QStringLiteral("factura"), ticket_.IdFacturaNum}};
        conexion_.select(QStringLiteral("Select * from PV_Articulos Where Id_Articulo = :articulo"), a);
        const auto art = conexion_.select(QStringLiteral("Select * from PV_Articulos Where Id_Articulo = :articulo"), a);
        const double neto = columna(*art, "PRECIO_1").toDouble();
        const double impuesto =
            conexion_
                .scalar(QStringLiteral("SELECT PORCENTAJE FROM PV_IMPUESTOS WHERE ID_IMPUESTO = :impuesto"),
                        {{QStringLiteral("impuesto"), columna(*art, "ID_IMPUESTO")}})
                .toDouble();
        const QString unaLinea = QStringLiteral("SELECT * FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura AND LINEA = :linea");
        Params l = f;
        l.push_back({QStringLiteral("linea"), linea_});
        const bool igual = linea_ > 0 && columna(*conexion_.select(unaLinea, l), "ID_ARTICULO").toInt() == articulo;
        Transaction t(conexion_);
        int linea = linea_;
        if (igual) {
            conexion_.select(unaLinea + conexion_.rowLock(), l);
            conexion_.execute(QStringLiteral("UPDATE PV_FACTURAS_LINEAS SET CANTIDAD = CANTIDAD + 1 "
                                             "WHERE ID_FACTURA = :factura AND LINEA = :linea"),
                              l);
        } else {
            sqlventa::bloquearFactura(conexion_, ticket_.IdFacturaNum);
            linea = conexion_
                        .scalar(QStringLiteral("SELECT MAX(LINEA) AS ULTLINEA FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura"), f)
                        .toInt() +
                    1;
            conexion_.execute(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS"
                                             " (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA,TARIFA"
                                             ",ID_ARTICULO, PRECIO_NETO, IMPUESTO)"
                                             " VALUES(:factura,:linea,1,'0',1,:articulo,:precio,:impuesto)"),
                              {{QStringLiteral("factura"), ticket_.IdFacturaNum},
                               {QStringLiteral("linea"), linea},
                               {QStringLiteral("articulo"), articulo},
                               {QStringLiteral("precio"), neto},
                               {QStringLiteral("impuesto"), impuesto}});
        }
        t.commit();
        conexion_.select(QStringLiteral("SELECT SUM(CANTIDAD * PRECIO_NETO -(CANTIDAD * PRECIO_NETO*DESCUENTO)/100) As TotNeto "
                                        ", SUM((CANTIDAD * PRECIO_NETO -(CANTIDAD * PRECIO_NETO*DESCUENTO)/100) * IMPUESTO/100) As  "
                                        "TotIva FROM PV_FACTURAS_LINEAS  WHERE ID_FACTURA = :factura"),
                         f);
        conexion_.select(Ticket::SqlLineas(), {{QStringLiteral("id"), ticket_.IdFacturaNum}});
        return linea;
    }
};

enum class Modo { Pantalla, Sql };


// What one desk measured: the time of each tap in ms (a failed tap too) and the
// failed taps.
struct Medida {
    std::vector<double> ms;
    int fallos = 0;
};

// Runs in a child process: opens the desk, waits for the start, taps until the
// deadline and writes what it measured to the file. Never returns.
[[noreturn]] void caja(const ConnectionParams& p, Modo modo, int numero, int segundos, int listo, int salida,
                       const QString& fichero) {
    int rc = 0;
    try {
        std::unique_ptr<Caja> c;
        if (modo == Modo::Pantalla)
            c = std::make_unique<CajaPantalla>(p, numero);
        else
            c = std::make_unique<CajaSql>(p, numero);
        for (int i = 0; i < 8; ++i) c->toque();  // warm the caches
        char b = 1;
        if (write(listo, &b, 1) != 1) std::_Exit(3);
        if (read(salida, &b, 1) < 0) std::_Exit(3);  // returns at the start: the parent closes the pipe
        Medida m;
        m.ms.reserve(200000);
        const auto fin = Reloj::now() + std::chrono::seconds(segundos);
        for (auto t = Reloj::now(); t < fin;) {
            const bool ok = c->toque();
            const auto despues = Reloj::now();
            m.ms.push_back(std::chrono::duration<double, std::milli>(despues - t).count());
            if (!ok) ++m.fallos;
            t = despues;
        }
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly)) std::_Exit(4);
        f.write(reinterpret_cast<const char*>(&m.fallos), sizeof m.fallos);
        f.write(reinterpret_cast<const char*>(m.ms.data()), static_cast<qint64>(m.ms.size() * sizeof(double)));
        f.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "caja %d: %s\n", numero, textoDelFallo(e).c_str());
        rc = 2;
    }
    std::_Exit(rc);
}

Medida leer(const QString& fichero) {
    Medida m;
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return m;
    const QByteArray b = f.readAll();
    if (b.size() < static_cast<qsizetype>(sizeof m.fallos)) return m;
    std::memcpy(&m.fallos, b.constData(), sizeof m.fallos);
    m.ms.resize((static_cast<size_t>(b.size()) - sizeof m.fallos) / sizeof(double));
    std::memcpy(m.ms.data(), b.constData() + sizeof m.fallos, m.ms.size() * sizeof(double));
    return m;
}

struct Resumen {
    double p50, p99, p999, max;
};

Resumen resumir(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {cuantil(ms, 0.5), cuantil(ms, 0.99), cuantil(ms, 0.999), ms.empty() ? 0 : ms.back()};
}

void Toque(benchmark::State& state, EngineKind motor, Modo modo) {
    if (!hayMotor(state, motor)) return;
    const int cajas = static_cast<int>(state.range(0));
    const int segundos = state.range(1) > 0 ? static_cast<int>(state.range(1)) : segundosPorDefecto();
    for (auto _ : state) {
        QTemporaryDir dir;
        const ConnectionParams p = baseNueva(motor, dir);
        double carga[1] = {0};
        getloadavg(carga, 1);
        int listo[2], salida[2];
        if (pipe(listo) != 0 || pipe(salida) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        std::fflush(nullptr);
        std::vector<pid_t> hijos;
        for (int n = 1; n <= cajas; ++n) {
            const pid_t pid = fork();
            if (pid == 0) {
                close(listo[0]);
                close(salida[1]);
                caja(p, modo, n, segundos, listo[1], salida[0], dir.filePath(QStringLiteral("caja%1.bin").arg(n)));
            }
            hijos.push_back(pid);
        }
        close(listo[1]);
        close(salida[0]);
        for (int n = 0; n < cajas; ++n) {
            char b;
            if (read(listo[0], &b, 1) != 1) break;  // a desk that failed to start closes its end
        }
        const auto inicio = Reloj::now();
        close(salida[1]);
        bool bien = true;
        for (const pid_t pid : hijos) {
            int estado = 0;
            waitpid(pid, &estado, 0);
            bien = bien && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
        }
        state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
        close(listo[0]);
        if (!bien) {
            state.SkipWithError("una caja no terminó bien");
            return;
        }

        std::vector<double> todos;
        int fallos = 0;
        size_t menos = SIZE_MAX, mas = 0;
        for (int n = 1; n <= cajas; ++n) {
            const Medida m = leer(dir.filePath(QStringLiteral("caja%1.bin").arg(n)));
            const Resumen r = resumir(m.ms);
            std::fprintf(stderr, "  caja %d: %6zu toques  p50 %7.3f  p99 %7.3f  p99.9 %8.3f  max %8.3f ms  fallos %d\n", n,
                         m.ms.size(), r.p50, r.p99, r.p999, r.max, m.fallos);
            todos.insert(todos.end(), m.ms.begin(), m.ms.end());
            fallos += m.fallos;
            menos = std::min(menos, m.ms.size());
            mas = std::max(mas, m.ms.size());
        }
        const Resumen r = resumir(todos);
        state.counters["p50_ms"] = r.p50;
        state.counters["p99_ms"] = r.p99;
        state.counters["p999_ms"] = r.p999;
        state.counters["max_ms"] = r.max;
        state.counters["toques"] = static_cast<double>(todos.size());
        state.counters["caja_min"] = static_cast<double>(menos);
        state.counters["caja_max"] = static_cast<double>(mas);
        state.counters["fallos"] = fallos;
        state.counters["carga"] = carga[0];
    }
}

#define MVLT_TOQUE(nombre, motor, modo)                                                       \
    BENCHMARK_CAPTURE(Toque, nombre, motor, modo)                                             \
        ->ArgNames({"cajas", "s"})                                                            \
        ->Args({1, 0})                                                                        \
        ->Args({4, 0})                                                                        \
        ->Iterations(1)                                                                       \
        ->UseManualTime()                                                                     \
        ->Unit(benchmark::kSecond)

MVLT_TOQUE(Pantalla_SQLCipher, EngineKind::SQLCipher, Modo::Pantalla);
MVLT_TOQUE(Sql_SQLCipher, EngineKind::SQLCipher, Modo::Sql);
MVLT_TOQUE(Pantalla_MariaDB, EngineKind::MariaDB, Modo::Pantalla);
MVLT_TOQUE(Sql_MariaDB, EngineKind::MariaDB, Modo::Sql);

}  // namespace

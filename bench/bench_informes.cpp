// The back office's year of sales on the sale road's database (BaseVenta.h:
// 100,000 tickets and 1,000,000 lines of 2023), through the units the launchers
// call and, beside them, the same statements straight through the engine's C API
// (Directo.h):
//
//   InformeVentasCaja  the sales-by-desk report of the whole year: TInfVentasCaja::
//                      CargarDatos (the tickets; the lines of exactly those in one
//                      ordered statement; the grand total) and Componer (where each
//                      page begins, its pages laid out on demand); then a page made
//                      (the first, the middle and the last)
//   ExportacionVentas  the sales export of the whole year: TfrmExportarVentasExcel::
//                      CargarDatos, the file written whole
//   ArticulosVendidos  the articles sold of the whole year, by article and by date:
//                      each report's CargarDatos (the lines) and Componer (where each
//                      page begins); the by-date one's article names wrap in their
//                      column, so its paging measures every line's name (and breaks
//                      it into lines where it does not fit). proporcion: its paging
//                      over the by-article one's
//
//   build/bin/mvlt_bench --benchmark_filter=Informe
//   MVLT_TEST_MARIADB=<socket> build/bin/mvlt_bench --benchmark_filter='Informe|Exportacion|ArticulosVendidos'
//
// The database is the sale road's (build/bench-venta, MVLT_BENCH_VENTA; the MariaDB
// database mvlt_bench_venta), built on first use. Argument: n, the samples of
// each side, taking turns. Counters: median ms of the unit (ms) and of its bare
// statements (sql_ms), the load and the layout apart (carga_ms, paginar_ms), the
// pages (paginas) and the median time to make one (pagina_ms), the file's size
// (mb), and the peak of the process's resident memory during a unit's sample over
// what it held before (pico_mb over base_mb). ArticulosVendidos gives each report's
// load and paging apart (carga_articulo_ms, paginar_articulo_ms, carga_fecha_ms,
// paginar_fecha_ms) and its bare statement (sql_articulo_ms, sql_fecha_ms).
#include "BaseVenta.h"
#include "Directo.h"
#include "Motores.h"

#include "admin/informes/Formexportarventasexcel.h"
#include "admin/informes/Informeventaarticulos.h"
#include "admin/informes/Informeventascaja.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/informes/Report.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

using plataforma::bd::EngineKind;
using Reloj = std::chrono::steady_clock;

const QString kBaseMariaDB = QStringLiteral("mvlt_bench_venta");
const QDate kDesde(2023, 1, 1), kHasta(2023, 12, 31);
// The year's whole day numbers: 1 January 2023 is day 44927.
constexpr long long kDiaDesde = 44927, kDiaHasta = 44927 + 365;

// Resident memory of the process in MB: now, or its peak since the last reset.
double memoriaMb(const char* campo) {
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind(campo, 0) == 0) return std::stod(linea.substr(std::string(campo).size())) / 1024;
    return 0;
}
void reiniciarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Entorno {
    EngineKind motor;
    QTemporaryDir ajustes, exportaciones;
    std::unique_ptr<TModDatos> modulo;
    std::unique_ptr<CZULSQL> dialecto;
    std::unique_ptr<directo::Sqlite> sqlite;
    std::unique_ptr<directo::MariaDB> mariadb;
};

Entorno* entorno(EngineKind motor) {
    static std::map<EngineKind, std::unique_ptr<Entorno>> entornos;
    auto& e = entornos[motor];
    if (e) return e.get();
    e = std::make_unique<Entorno>();
    e->motor = motor;
    const QString carpeta = carpetaBench("MVLT_BENCH_VENTA", "bench-venta");
    baseventa::prepararSqlite(carpeta);
    const QString registro = e->ajustes.filePath(QStringLiteral("mvlt.reg"));
    {
        plataforma::registro::RegistryKey k(registro, kClaveAjustes, true);
        k.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1"));
        k.writeString(QStringLiteral("EXCELDIR"), e->exportaciones.path());
    }
    e->modulo = moduloDeVenta(carpeta, registro);
    const QString fichero = QDir(carpeta).filePath(QStringLiteral("MVLT.mdb"));
    if (motor == EngineKind::SQLCipher) {
        e->dialecto = std::make_unique<CZULSQL>(fichero, baseventa::kClave);
        e->sqlite = std::make_unique<directo::Sqlite>(fichero, baseventa::kClave);
    } else {
        const QString socket = qEnvironmentVariable("MVLT_TEST_MARIADB");
        baseventa::prepararMariaDB(socket, kBaseMariaDB);
        plataforma::bd::ConnectionParams p;
        p.kind = EngineKind::MariaDB;
        p.host = socket;
        p.user = QStringLiteral("root");
        p.database = kBaseMariaDB;
        e->modulo->ADOConexion.open(p);
        e->dialecto = std::make_unique<CZULSQL>(2, kBaseMariaDB, socket, p.user, QString());
        e->mariadb = std::make_unique<directo::MariaDB>(socket, kBaseMariaDB);
    }
    return e.get();
}

// The statement as the unit ran it, straight through the engine: every column of
// every row read. Its parameters, in the order they first appear, are the
// establishment's and the year's days (`fechasPrimero`: the days first).
int directoAnual(Entorno& e, const QString& sql, bool fechasPrimero = false) {
    const long long a = fechasPrimero ? kDiaDesde : 1, b = fechasPrimero ? kDiaHasta : kDiaDesde,
                    c = fechasPrimero ? 1 : kDiaHasta;
    const QByteArray texto = sql.toUtf8();
    if (e.sqlite && qEnvironmentVariableIsSet("PLAN")) {
        const QByteArray plan = "EXPLAIN QUERY PLAN " + texto;
        e.sqlite->consultar(plan.constData(), {a, b, c}, [](const directo::FilaSqlite& f) {
            std::fprintf(stderr, "PLAN %.*s\n", int(f.texto(3).size()), f.texto(3).data());
        });
    }
    if (e.sqlite) return e.sqlite->consultar(texto.constData(), {a, b, c});
    return e.mariadb->consultar(texto.constData(), {a, b, c});
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return cuantil(v, 0.5);
}

void InformeVentasCaja(benchmark::State& state, EngineKind motor) {
    conPreparado(state, motor, entorno, [&](Entorno& e) {
        BD = e.dialecto.get();
        std::vector<double> unidad, carga, paginar, directo, pagina, pico;
        double base = 0;
        int paginas = 0, filas = 0;
        for (int i = 0; i < state.range(0); ++i) {
            base = memoriaMb("VmRSS:");
            reiniciarPico();
            const auto t0 = Reloj::now();
            QString sqlTickets, sqlLineas;
            {
                TInfVentasCaja informe(e.modulo->ADOConexion);
                informe.CargarDatos('C', true, QString(), true, QString(), QDateTime(kDesde, QTime(0, 0)),
                                    QDateTime(kHasta, QTime(0, 0)), false, QString(), QString());
                const auto t1 = Reloj::now();
                const plataforma::informes::PageModel m = informe.Componer();
                const auto t2 = Reloj::now();
                paginas = m.pageCount();
                carga.push_back(ms(t0, t1));
                paginar.push_back(ms(t1, t2));
                unidad.push_back(ms(t0, t2));
                for (const int p : {0, paginas / 2, paginas - 1}) {
                    const auto a = Reloj::now();
                    const plataforma::informes::Page hecha = m.page(p);
                    pagina.push_back(ms(a, Reloj::now()));
                    benchmark::DoNotOptimize(hecha.elements.size());
                }
                pico.push_back(memoriaMb("VmHWM:") - base);
                sqlTickets = informe.qryPrincipal.sql();
                sqlLineas = informe.SqlLineas;
            }
            const auto d0 = Reloj::now();
            filas = directoAnual(e, sqlTickets) + directoAnual(e, sqlLineas);
            directo.push_back(ms(d0, Reloj::now()));
        }
        state.counters["ms"] = mediana(unidad);
        state.counters["carga_ms"] = mediana(carga);
        state.counters["paginar_ms"] = mediana(paginar);
        state.counters["sql_ms"] = mediana(directo);
        state.counters["paginas"] = paginas;
        state.counters["filas"] = filas;
        state.counters["pagina_ms"] = mediana(pagina);
        state.counters["pico_mb"] = mediana(pico);
        state.counters["base_mb"] = base;
        std::fprintf(stderr,
                     "ventas por caja %-9s %8.0f ms (carga %.0f, paginar %.0f) | sentencias %.0f ms, %d filas | %d "
                     "páginas, una en %.1f ms | memoria +%.0f MB sobre %.0f MB\n",
                     motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB", mediana(unidad), mediana(carga),
                     mediana(paginar), mediana(directo), filas, paginas, mediana(pagina), mediana(pico), base);
    });
}

void ExportacionVentas(benchmark::State& state, EngineKind motor) {
    conPreparado(state, motor, entorno, [&](Entorno& e) {
        // The export reads through the program's data module: this engine's.
        BD = e.dialecto.get();
        ModDatos = e.modulo.get();
        std::vector<double> unidad, directo, pico;
        double base = 0, mb = 0;
        int filas = 0;
        for (int i = 0; i < state.range(0); ++i) {
            base = memoriaMb("VmRSS:");
            reiniciarPico();
            QString sql;
            {
                // The window tells a failure in a message box: its text and details fail the benchmark.
                plataforma::ui::ScriptedUi ui;
                TfrmExportarVentasExcel f;
                f.FicheroAjustes = e.ajustes.filePath(QStringLiteral("mvlt.reg"));
                const auto t0 = Reloj::now();
                f.CargarDatos(true, QString(), true, QString(), true, QString(), true, QString(), true, QString(),
                              QDateTime(kDesde, QTime(0, 0)), QDateTime(kHasta, QTime(0, 0)), false, QString(),
                              QString());
                unidad.push_back(ms(t0, Reloj::now()));
                pico.push_back(memoriaMb("VmHWM:") - base);
                if (!f.Generado()) {
                    QString dicho = QStringLiteral("la exportación no se ha escrito");
                    for (const plataforma::ui::Shown& s : ui.shown())
                        dicho += QStringLiteral("\n") + s.text +
                                 (s.details.isEmpty() ? QString() : QStringLiteral("\nDetalles: ") + s.details);
                    throw std::runtime_error(dicho.toStdString());
                }
                mb = static_cast<double>(QFileInfo(f.RutaFichero).size()) / (1024 * 1024);
                QFile::remove(f.RutaFichero);
                sql = f.Consulta;
            }
            const auto d0 = Reloj::now();
            filas = directoAnual(e, sql, true);
            directo.push_back(ms(d0, Reloj::now()));
        }
        state.counters["ms"] = mediana(unidad);
        state.counters["sql_ms"] = mediana(directo);
        state.counters["filas"] = filas;
        state.counters["mb"] = mb;
        state.counters["pico_mb"] = mediana(pico);
        state.counters["base_mb"] = base;
        std::fprintf(stderr,
                     "exportación     %-9s %8.0f ms | sentencia %.0f ms, %d filas | fichero %.1f MB | memoria +%.0f MB "
                     "sobre %.0f MB\n",
                     motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB", mediana(unidad), mediana(directo), filas,
                     mb, mediana(pico), base);
    });
}

void ArticulosVendidos(benchmark::State& state, EngineKind motor) {
    conPreparado(state, motor, entorno, [&](Entorno& e) {
        BD = e.dialecto.get();
        struct Medidas {
            std::vector<double> carga, paginar, directo;
            int paginas = 0, filas = 0;
        } articulo, fecha;
        for (int i = 0; i < state.range(0); ++i)
            for (const bool porFecha : {false, true}) {
                Medidas& m = porFecha ? fecha : articulo;
                QString sql;
                {
                    std::unique_ptr<TInfVentaArticulosBase> informe;
                    if (porFecha)
                        informe = std::make_unique<TInfVentaArticulosFecha>(e.modulo->ADOConexion);
                    else
                        informe = std::make_unique<TInfVentaArticulos>(e.modulo->ADOConexion);
                    const auto t0 = Reloj::now();
                    informe->CargarDatos(true, QString(), QStringLiteral("-1"), QStringLiteral("-1"),
                                         QDateTime(kDesde, QTime(0, 0)), QDateTime(kHasta, QTime(0, 0)), QString(),
                                         QString());
                    const auto t1 = Reloj::now();
                    const plataforma::informes::PageModel paginas = informe->Componer();
                    const auto t2 = Reloj::now();
                    m.carga.push_back(ms(t0, t1));
                    m.paginar.push_back(ms(t1, t2));
                    m.paginas = paginas.pageCount();
                    sql = informe->qryPrincipal.sql();
                }
                const auto d0 = Reloj::now();
                m.filas = directoAnual(e, sql, porFecha);
                m.directo.push_back(ms(d0, Reloj::now()));
            }
        const double proporcion = mediana(fecha.paginar) / mediana(articulo.paginar);
        state.counters["carga_articulo_ms"] = mediana(articulo.carga);
        state.counters["paginar_articulo_ms"] = mediana(articulo.paginar);
        state.counters["sql_articulo_ms"] = mediana(articulo.directo);
        state.counters["carga_fecha_ms"] = mediana(fecha.carga);
        state.counters["paginar_fecha_ms"] = mediana(fecha.paginar);
        state.counters["sql_fecha_ms"] = mediana(fecha.directo);
        state.counters["proporcion"] = proporcion;
        state.counters["filas"] = fecha.filas;
        for (const auto& [nombre, m] : {std::pair{"por artículo", &articulo}, std::pair{"por fecha", &fecha}})
            std::fprintf(stderr,
                         "artículos vendidos %-12s %-9s carga %8.0f ms, paginar %8.0f ms (%d páginas) | sentencia %.0f "
                         "ms, %d filas\n",
                         nombre, motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB", mediana(m->carga),
                         mediana(m->paginar), m->paginas, mediana(m->directo), m->filas);
        std::fprintf(stderr, "artículos vendidos: paginar por fecha / por artículo = %.2f\n", proporcion);
    });
}

const bool registrados = registrarPorMotor("InformeVentasCaja", InformeVentasCaja, 3) &&
                         registrarPorMotor("ExportacionVentas", ExportacionVentas, 3) &&
                         registrarPorMotor("ArticulosVendidos", ArticulosVendidos, 3);

}  // namespace

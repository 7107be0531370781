/*
 * Shared by the benchmarks: per-engine registration, skipping of engines the run cannot reach,
 * fresh MariaDB databases, the sales data module on a desktop file, and the timing, quantile and
 * reporting helpers. A benchmark registered through registrarPorMotor runs one iteration with
 * manual timing. It checks hayMotor before touching an engine and turns any failure into a skip
 * message through textoDelFallo. Samples in milliseconds from ms are sorted and summarized by
 * cuantil inside informarComparado.
 */
#include "Motores.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/registro/Registro.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>
#include <string>

#include <algorithm>
#include <cmath>
#include <cstdio>

using plataforma::bd::Connection;
using plataforma::bd::ConnectionParams;
using plataforma::bd::EngineKind;

bool hayMotor(benchmark::State& state, EngineKind motor) {
    // Only MariaDB can be missing; SQLCipher always passes, whatever the environment.
    if (motor == EngineKind::MariaDB && qEnvironmentVariable("MVLT_TEST_MARIADB").isEmpty()) {
        state.SkipWithError("sin MVLT_TEST_MARIADB");
        return false;
    }
    return true;
}

// The admin connection opens with no database set, as root. The name is pasted into DROP and
// CREATE unquoted, so it must be a plain identifier. The returned parameters gain the database
// only after it has been recreated.
ConnectionParams baseMariaDBNueva(const QString& nombre) {
    ConnectionParams p;
    p.kind = EngineKind::MariaDB;
    p.host = qEnvironmentVariable("MVLT_TEST_MARIADB");
    p.user = QStringLiteral("root");
    Connection admin;
    admin.open(p);
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre);
    admin.execute(QStringLiteral("CREATE DATABASE ") + nombre + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"));
    p.database = nombre;
    return p;
}

double ms(std::chrono::steady_clock::time_point desde, std::chrono::steady_clock::time_point hasta) {
    return std::chrono::duration<double, std::milli>(hasta - desde).count();
}

// With the variable empty and the binary in build/bin, carpeta "x" gives build/bin/../x, which
// absolutePath cleans to build/x. A relative variable resolves against the current directory.
QString carpetaBench(const char* variable, const char* carpeta) {
    const QString c = qEnvironmentVariable(variable);
    return QDir(c.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String("../") + QLatin1String(carpeta))
                            : c)
        .absolutePath();
}

// Non-database exceptions, and database errors whose details are empty, give plain what().
std::string textoDelFallo(const std::exception& x) {
    const auto* bd = dynamic_cast<const plataforma::bd::DatabaseError*>(&x);
    if (!bd || bd->details().isEmpty()) return x.what();
    return (bd->message() + QStringLiteral("\nDetalles: ") + bd->details()).toStdString();
}

// Nearest rank is ceil(q·n), clamped to 1..n, then used 1-based. With n=10: q=0.5 gives rank 5 and
// index 4; q=0.99 gives ceil(9.9)=10 and index 9; q=0 gives rank 0, clamped to 1, and index 0.
double cuantil(const std::vector<double>& ordenados, double q) {
    if (ordenados.empty()) return 0;
    const auto rango = static_cast<size_t>(std::ceil(q * static_cast<double>(ordenados.size())));
    return ordenados[std::clamp<size_t>(rango, 1, ordenados.size()) - 1];
}

// The vectors come by value, so sorting leaves the caller's samples untouched. The ratio is 0 when
// the statements' median is 0 instead of dividing by zero; unit p50 12 and sql p50 8 give x1.50.
void informarComparado(benchmark::State& state, EngineKind motor, const char* nombre, std::vector<double> unidad,
                       std::vector<double> sql) {
    std::sort(unidad.begin(), unidad.end());
    std::sort(sql.begin(), sql.end());
    const double p50 = cuantil(unidad, 0.5), d50 = cuantil(sql, 0.5);
    const double max = unidad.empty() ? 0 : unidad.back(), dmax = sql.empty() ? 0 : sql.back();
    state.counters["p50_ms"] = p50;
    state.counters["max_ms"] = max;
    state.counters["sql_p50_ms"] = d50;
    state.counters["sql_max_ms"] = dmax;
    state.counters["x_p50"] = d50 > 0 ? p50 / d50 : 0;
    std::fprintf(stderr, "%-32s %-9s unidad p50 %8.1f max %8.1f ms | sentencias p50 %8.1f max %8.1f ms | x%.2f\n", nombre,
                 motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB", p50, max, d50, dmax, d50 > 0 ? p50 / d50 : 0);
}

// Each engine gets its own benchmark named nombre/engine. Iterations(1) with UseManualTime means
// the function runs once and reports what it passes to SetIterationTime. The result is always
// true.
bool registrarPorMotor(const char* nombre, void (*funcion)(benchmark::State&, EngineKind), int muestras,
                       std::initializer_list<EngineKind> motores) {
    for (const EngineKind motor : motores)
        benchmark::RegisterBenchmark(
            (std::string(nombre) + '/' + (motor == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB")).c_str(), funcion,
            motor)
            ->ArgNames({"n"})
            ->Args({muestras})
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}

std::unique_ptr<TModDatos> moduloDeVenta(const QString& carpeta, const QString& ficheroAjustes) {
    {
        // The key lives only in this block, so it is gone before TModDatos reads the same settings
        // file. jetdir is a copy because replace works in place on a const argument.
        plataforma::registro::RegistryKey k(ficheroAjustes, kClaveAjustes, true);
        k.writeDword(QStringLiteral("BDTYPE"), 0);
        QString jetdir = carpeta;
        k.writeString(QStringLiteral("JETDIR"), jetdir.replace(QLatin1Char('/'), QLatin1Char('\\')));
    }
    auto modulo = std::make_unique<TModDatos>(nullptr, CZULSQL::Programa::Venta, ficheroAjustes);
    // A module that fails to connect is discarded here rather than handed back.
    if (!modulo->Conectado()) throw std::runtime_error("el módulo de datos no abre la base");
    return modulo;
}

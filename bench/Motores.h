#pragma once

#include "plataforma/bd/Types.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <exception>
#include <initializer_list>

#include <memory>
#include <string>
#include <vector>

class TModDatos;

// What the benchmarks share about the engines.

// Whether the run can use the engine: MariaDB needs MVLT_TEST_MARIADB (the socket of
// a server); without it the benchmark is skipped with that reason.
bool hayMotor(benchmark::State& state, plataforma::bd::EngineKind motor);

// A new empty database of that name on the run's MariaDB server (an older one of
// the same name is dropped).
plataforma::bd::ConnectionParams baseMariaDBNueva(const QString& nombre);

// Registers nombre/SQLCipher and nombre/MariaDB (those of `motores`): one iteration
// each with the argument n = muestras, timed by hand, in milliseconds.
bool registrarPorMotor(const char* nombre, void (*funcion)(benchmark::State&, plataforma::bd::EngineKind), int muestras,
                       std::initializer_list<plataforma::bd::EngineKind> motores = {plataforma::bd::EngineKind::SQLCipher,
                                                                                    plataforma::bd::EngineKind::MariaDB});

// The sales terminal's data module on the desktop file carpeta/MVLT.mdb, through a
// settings file written at `ficheroAjustes`. Throws when it does not connect.
std::unique_ptr<TModDatos> moduloDeVenta(const QString& carpeta, const QString& ficheroAjustes);

// Milliseconds from one instant to another.
double ms(std::chrono::steady_clock::time_point desde, std::chrono::steady_clock::time_point hasta);

// A kept database's folder, absolute: the environment variable's, else `carpeta`
// beside the binaries' folder (build/<carpeta>).
QString carpetaBench(const char* variable, const char* carpeta);

// What a failure says: its text and, for the database's, the details the programs
// keep under "Detalles" (the server's own error and the statement).
std::string textoDelFallo(const std::exception& x);

// The q-quantile of sorted times (nearest rank); 0 for none.
double cuantil(const std::vector<double>& ordenados, double q);

// The counters of a unit timed beside its bare statements, from their samples in ms:
// median and worst of each (p50_ms, max_ms, sql_p50_ms, sql_max_ms) and the ratio
// of the medians (x_p50); the same on a line to stderr.
void informarComparado(benchmark::State& state, plataforma::bd::EngineKind motor, const char* nombre,
                       std::vector<double> unidad, std::vector<double> sql);

// Calls f with the entorno's bare connection: its SQLite one when it has it, else its MariaDB one.
template <class Entorno, class F>
void conDirecto(Entorno& e, F f) {
    if (e.sqlite)
        f(*e.sqlite);
    else
        f(*e.mariadb);
}

// Runs a benchmark's body, timed by hand, on what `preparar` gives for the engine;
// a failure skips the benchmark with its message.
template <class Preparar, class Cuerpo>
void conPreparado(benchmark::State& state, plataforma::bd::EngineKind motor, Preparar preparar, Cuerpo cuerpo) {
    if (!hayMotor(state, motor)) return;
    try {
        auto* e = preparar(motor);
        for (auto _ : state) {
            const auto inicio = std::chrono::steady_clock::now();
            cuerpo(*e);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        }
    } catch (const std::exception& x) {
        state.SkipWithError(textoDelFallo(x).c_str());
    }
}

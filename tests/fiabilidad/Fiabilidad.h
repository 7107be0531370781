#pragma once

// The reliability suite's shared pieces: a small bar on a new database of each
// engine, the desk driver run as a process, the rules the database must keep
// whatever moment a desk dies at, table dumps and injected failures.

#include "soporte/Fallos.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/bd/Error.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/principal/LoteCaja.h"
#include "venta/principal/SesionCamarero.h"

#include <QProcess>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace fiabilidad {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;

// The tables the sales terminal's actions write.
const QStringList& tablasVenta();

// Every row of the tables, one text a row, sorted: two dumps are equal when the
// tables hold the same rows.
QString volcado(Connection& c, const QStringList& tablas = tablasVenta());

// The rules that hold whatever moment a desk was killed at. Each rule broken is
// one text; none when all hold. `recuperado`: the desks have started since, so an
// opening cut short must have been taken up again (before that it may wait as
// the one unaccounted batch row of a desk whose batch row is closed on it).
QStringList invariantes(Connection& c, EngineKind motor, bool recuperado);

// The rule the driver's catalogue task keeps whatever moment it dies at: an
// article's ORDEN is the number of its supplier lines and of its remote printers.
QStringList invariantesCatalogo(Connection& c);

// Injected failures of the engine (soporte/Fallos.h).
using soporte::inyectarFallo;
using soporte::kTextoInyectado;
using soporte::quitarFallo;

// The engine's own words, which belong in an error's details and never in the
// message shown to the user: SQL, the statement's keywords, English phrases.
// In a program's standard error only the messages count, not their "Detalles:" lines.
bool hablaElMotor(const QString& mensaje);

// The seed of the random rounds: $MVLT_SEMILLA, else a new one. Failures name it.
std::uint64_t semilla();
// How many random rounds a test runs: $MVLT_RONDAS (for longer runs by hand), else `porDefecto`.
int rondasAlAzar(int porDefecto);

// The settings file that makes a program work on the bar's database as desk
// `caja`: on MariaDB the server of the run (the database name goes as --base).
// Extra values may be written over it by the caller.
void escribirAjustes(const QString& fichero, EngineKind motor, const QString& jetdir, int caja);

// The desk driver as a process. Its lines are read as they come.
// Presses keys of the number pad by their captions ("1", ".", "Ok", "Esc").
void pulsar(TfrmNumberPad& pad, const QStringList& teclas);

class Conductor {
public:
    Conductor(const QString& registro, const QString& base, int caja, const QStringList& argumentos);
    ~Conductor();
    Conductor(const Conductor&) = delete;
    Conductor& operator=(const Conductor&) = delete;

    // Reads until a line starting with `prefijo` comes: true; false when the
    // process ends first or `ms` pass.
    bool esperar(const QString& prefijo, int ms = 60000);
    // Reads until `n` lines have come in all.
    bool esperarLineas(int n, int ms = 60000);
    // SIGKILL, then the process is reaped.
    void matar();
    // Waits for the end, reading every line; false when it did not end in `ms`
    // (it is then killed).
    bool terminar(int ms = 120000);
    int codigo() const { return proceso_.exitCode(); }
    bool terminoBien() const { return proceso_.exitStatus() == QProcess::NormalExit && proceso_.exitCode() == 0; }
    // The lines that start with `prefijo`.
    QStringList lineas(const QString& prefijo) const;
    // Everything it printed, for failure messages.
    std::string salida() const;

    QStringList leidas;

private:
    void leer();
    QProcess proceso_;
    QByteArray resto_;
};

// The value of `clave` in a driver line "palabra clave=valor ...".
int valor(const QString& linea, const QString& clave);

// A new database of the engine with the schema and a small bar, reached by the
// data module of the test (ModDatos, BD): establishment 1 with series "A" and
// "B", desks 1 to 4, the waiter "ana" without PIN who may close the batch,
// articles 1 to 6 at tax 10 %, modifiers 1 and 2 and tables 1 to 4.
class BaseFiabilidad : public soporte::PruebaModulo {
protected:
    void SetUp() override;
    void TearDown() override;

    // Desk 1 worked in this process by "ana": the working state, her session, the
    // desk's batch. The number pad takes the keys of `teclas`, then they are spent.
    void prepararPuesto();
    TDatosKVO kvo;
    std::unique_ptr<SesionCamarero> sesion;
    std::unique_ptr<LoteCaja> lote;
    QStringList teclas;

    void sql(const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); }
    QVariant escalar(const QString& s, const plataforma::bd::Params& p = {}) { return conexion().scalar(s, p); }
    QVariant verdad() { return conexion().trueValue(); }

    // The driver on desk `caja` of this database.
    std::unique_ptr<Conductor> conductor(int caja, const QStringList& argumentos);
    // Runs the driver to its end: false when it does not end well.
    bool arrancarPuesto(int caja, std::string* salida = nullptr);

    // `rondas` rounds of two drivers made by `lanzar` (from a seed): one is killed
    // after a random number of its writes plus a random fraction of a millisecond,
    // the other must go on past that, then it is killed too. Neither may report an
    // error, and after every round `rotas` (the rules broken) must be empty; the
    // rounds stop at the first round that breaks them.
    void rondasDeDos(std::mt19937_64& azar, int rondas,
                     const std::function<std::unique_ptr<Conductor>(std::uint64_t)>& lanzar,
                     const std::function<std::string()>& rotas);

    // The name of the server database, empty on the desktop file.
    QString nombreBase() const;
    QString ajustesConductor;
};

}  // namespace fiabilidad

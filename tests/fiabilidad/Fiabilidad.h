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

// Stock follows the closings and the delivery notes: every warehouse's stock of an article (0 without its
// PV_STOCK row) is what the transferred notes brought into it less what the closings took out of it for the
// desks that draw on it (PV_CAJAS.ID_ALMACEN), and each article's ACUM_VENTAS is what the closings took, from
// any warehouse or none. A closing takes the lines of the tickets it accounts: tickets of a batch (IDLOTE not 0)
// with CONTABILIZA, not split or cancelled ('8', '10'); a ticket deleted with its series after a closing had
// accounted it keeps that consumption (the goods were sold), one deleted before keeps none, as the notes of
// BaseFiabilidad::prepararAlmacenes tell. For the bar's catalogue (no article is compound or weighed, no
// modifier stands for an article) and for drivers that delete no line of a ticket whose series the back office
// deletes (every line noted as deleted from such a ticket is then one it had when it went). On the server the rule waits first until the killed drivers' sessions have
// ended: a COMMIT the server had received from a driver before it died lands after the kill, and reads taken on
// both sides of it would not agree.
QStringList invariantesStock(Connection& c);

// What every warehouse has pending to receive of an article (0 without its PV_STOCK row) is what the stored
// orders of that warehouse still await of it: for each order, what its lines book of an article that keeps
// stock (quantity x the articles of its unit, to the nearest whole number) less what the lines with a
// quantity above 0 of the transferred notes that name the order received of that article (quantity x the
// articles of their unit), never below 0; and what each order awaits of each article, kept by the program, is
// that same difference, not floored. Part of invariantesStock; written apart from the program
// (soporte/ReglasCompras), each as one statement.
QStringList invariantesPendiente(Connection& c);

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

    // `rondas` rounds of `n` drivers, the i-th made by `lanzar` (i, a seed): one of
    // them, at random, is killed after a random number of its writes plus a random
    // fraction of a millisecond, every other must go on past that, then they are
    // killed too, one after another. None may report an error, and after every round
    // `rotas` (the rules broken) must be empty; the rounds stop at the first round
    // that breaks them.
    void rondasDeVarios(std::mt19937_64& azar, int rondas, int n,
                        const std::function<std::unique_ptr<Conductor>(int, std::uint64_t)>& lanzar,
                        const std::function<std::string()>& rotas);
    // The same with two drivers alike.
    void rondasDeDos(std::mt19937_64& azar, int rondas,
                     const std::function<std::unique_ptr<Conductor>(std::uint64_t)>& lanzar,
                     const std::function<std::string()>& rotas) {
        rondasDeVarios(azar, rondas, 2, [&](int, std::uint64_t s) { return lanzar(s); }, rotas);
    }

    // The bar's stock: warehouses 1 "Central" and 2 "Terraza"; desks 1 and 2 draw on warehouse 1, desk 3 on
    // warehouse 2, desk 4 on none; articles 1 to 4 keep stock, with a row of 0 in both warehouses. From here on
    // every ticket the database deletes is noted (MVLT_TICKETS_BORRADOS) with the state and CONTABILIZA it had
    // at that moment, and every line deleted (MVLT_LINEAS_BORRADAS): what invariantesStock knows of the tickets
    // a series took with it.
    void prepararAlmacenes();

    // The name of the server database, empty on the desktop file.
    QString nombreBase() const;
    QString ajustesConductor;
};

}  // namespace fiabilidad

/*
 * Replays one article tap of the main screen on a connection and a ticket: the article query is
 * reopened, the line unit adds the article, and the line grid is re-read and positioned on the
 * line the unit reports. Only the unit's call is timed.
 */
#include "ToquePantalla.h"

#include "plataforma/bd/Error.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Ticket.h"

#include <benchmark/benchmark.h>

#include <chrono>

// lineas_, articuloCB_ and lineasPantalla_ all use the same connection, so the tap's reads and
// writes share one session.
ToquePantalla::ToquePantalla(plataforma::bd::Connection& conexion, TDatosTicket& ticket)
    : ticket_(ticket), lineas_(conexion, ticket), articuloCB_(&conexion), lineasPantalla_(&conexion) {}

int ToquePantalla::tocar(int articulo, int lineaActual, double* msUnidad) {
    // Closing and clearing the parameters before each open keeps the previous tap's article from
    // leaking into this query.
    articuloCB_.close();
    articuloCB_.setSQL(QStringLiteral("Select * from PV_Articulos Where Id_Articulo = :articulo"));
    articuloCB_.clearParams();
    articuloCB_.setParam(QStringLiteral("articulo"), articulo);
    articuloCB_.open();
    const auto antes = std::chrono::steady_clock::now();
    const LineasTicket::Resultado r = lineas_.AgregarArticulo(articulo, lineaActual, teclado_);
    if (msUnidad)
        *msUnidad = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - antes).count();
    // The time is already stored when a failed tap throws.
    if (!r.Hecho) throw plataforma::bd::DatabaseError(QStringLiteral("sin línea"));
    lineasPantalla_.close();
    lineasPantalla_.setSQL(Ticket::SqlLineas());
    lineasPantalla_.clearParams();
    lineasPantalla_.setParam(QStringLiteral("id"), ticket_.IdFacturaNum);
    lineasPantalla_.open();
    lineasPantalla_.locate(QStringLiteral("LINEA"), {r.Linea});
    // Keeps the computed total from being optimized away.
    benchmark::DoNotOptimize(r.Importes.Total);
    return lineasPantalla_.fieldByName(QStringLiteral("LINEA"))->asInteger();
}

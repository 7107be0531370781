#pragma once

// Supplier orders without their window: the order states, what an order line
// books as pending to receive in the stock of the order's warehouse, and the
// writes of an order and its lines, each in one transaction.
//
// A line books CantidadPedida x Num_Unidades of its unit (to the nearest whole
// number) on the PV_STOCK row of its order's warehouse and article, for an article
// whose stock is kept (TIENE_STOCK); any other line books nothing. PENDIENTE_RECIBIR
// holds the sum of what the stored lines book: every write of a line books its new
// booking less the one of the row it replaces, a deleted line gives its booking
// back, an order moved to another warehouse moves its lines' bookings with it. The
// transfer of a delivery note takes what it receives off (Albaranes.h), so a deleted
// order gives back its booking less what the transferred notes that name it took.
// PENDIENTE_RECIBIR never goes below 0.
//
// Every write below runs in its own transaction (retried after a deadlock), the row
// of the window's dataset written through the dataset, which takes it only once
// everything is written (an order's row: once the transaction is committed). Writes to one order take
// turns: each holds the order's row until it ends.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace plataforma::bd {
class Connection;
class Dataset;
}  // namespace plataforma::bd

// The state of a supplier order, the one character of PV_PEDIDOS.Estado.
enum class EstadoPedido { EnProceso = 0, Completado = 1, SemiServido = 2, Servido = 3 };
// "0" to "3".
QString CodigoEstado(EstadoPedido estado);
// The items of the state group, each with its leading blank, in the order of the codes.
const QStringList& TextosEstadoPedido();
// The state read as a number ("" and any text that is no number read 0).
int EstadoComoNumero(const QString& estado);

// An id typed or shown as text: its whole number, 0 when it is empty or no number.
int IdDeTexto(const QString& texto);

// ---- Bookings ------------------------------------------------------------------------------

// Articles one order unit counts for what is pending to receive: its Num_Unidades
// taken to the nearest whole number (halves away from 0). Orders book with it and
// the transfer of a delivery note takes off with it.
long long ArticulosPorUnidadPendiente(double unidadesPorPedido);

// Article units a line books: quantity x units per order unit taken to the nearest
// whole number, for an article whose stock is kept; 0 otherwise.
long long UnidadesReservadas(int cantidad, double unidadesPorPedido, bool tieneStock);

// What one line books, and where.
struct Reserva {
    int almacen = 0;
    int articulo = 0;
    long long unidades = 0;
    bool operator==(const Reserva&) const = default;
};

// What a line of that article, quantity and unit books in that warehouse (a unit
// that PV_UNIDADES does not hold, or an article without kept stock, books 0).
Reserva ReservaDeLinea(plataforma::bd::Connection& c, int almacen, int articulo, int cantidad, const QString& unidad);
// Adds units (fewer when negative) to PENDIENTE_RECIBIR of the warehouse and
// article, never below 0. A positive quantity makes the stock row when there is
// none; a negative one has nothing to take from a missing row.
void SumarPendienteRecibir(plataforma::bd::Connection& c, int almacen, int articulo, double unidades);
// Replaces a booking by another: `antes` given back, `despues` booked.
void CambiarReserva(plataforma::bd::Connection& c, const std::optional<Reserva>& antes,
                    const std::optional<Reserva>& despues);

// ---- Numbers -------------------------------------------------------------------------------

// The highest number plus one: of all orders, or of the lines of an order (1 when none).
int SiguientePedido(plataforma::bd::Connection& c);
int SiguienteLinea(plataforma::bd::Connection& c, int pedido);

// ---- The articles an order proposes --------------------------------------------------------

// One automatic line: an article of the supplier whose stock in the warehouse,
// counting what is pending to receive, is below its minimum, with the quantity and
// unit its stock row orders and the supplier's reference and price.
struct LineaAutomatica {
    int articulo = 0;
    QString referencia;
    double precio = 0;
    int cantidad = 0;
    QString unidad;
};
// In article order; a row whose stock, minimum or pending quantity is empty does
// not qualify, nor one whose stock and pending quantity reach the minimum.
std::vector<LineaAutomatica> ArticulosBajoMinimo(plataforma::bd::Connection& c, int proveedor, int almacen);

// ---- Writes --------------------------------------------------------------------------------

// Writes the order's header row, the dataset's pending insert or edit (`cabecera`,
// on PV_PEDIDOS), with what goes with it, in one transaction:
//   - a new order still on the number proposed when it was started (`numeroPropuesto`)
//     takes the highest number plus one when another order took that number
//     meanwhile (and once more when the database refuses it as repeated);
//   - an order moved to another warehouse moves its stored lines' bookings;
//   - `lineas` are appended after its lines, numbered on, each booked;
//   - `completar` writes it in the state Completado.
// The dataset then shows the number it was saved with.
struct OpcionesPedido {
    std::optional<int> numeroPropuesto;
    std::vector<LineaAutomatica> lineas;
    bool completar = false;
    // Other rows written in the order's transaction after its row (a line pending in
    // the window), and what takes them once it is committed, before the order's row.
    std::function<void(plataforma::bd::Connection&)> escribirConElPedido;
    std::function<void()> tomarConElPedido;
};
void GuardarPedido(plataforma::bd::Connection& c, plataforma::bd::Dataset& cabecera, const OpcionesPedido& o = {});

// Deletes the dataset's current order with its lines, giving back what they book
// in each warehouse and article less what the transferred delivery-note lines that
// name the order (picked from it or copied) took off for that warehouse and article,
// never less than nothing. The order's state and its lines' served quantities are
// read again, held, and must be what the window shows: the state the dataset read,
// and, when `lineas` (the window's lines of the order) is given, each line's served
// quantity; otherwise nothing is deleted (DatabaseError Changed).
void BorrarPedido(plataforma::bd::Connection& c, plataforma::bd::Dataset& cabecera,
                  const plataforma::bd::Dataset* lineas = nullptr);

// Writes the dataset's pending line (`linea`, on PV_PEDIDOS_LINEAS) with its
// booking: a new line whose number another line took meanwhile takes the next one;
// an edited line books what it books now less what its stored row booked (the row
// must still be as the dataset read it). Its order must exist.
void GuardarLinea(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea);
// What GuardarLinea writes before the line's post, inside the caller's transaction
// (the order held, the number, the booking): the line editor's write of a line.
void AntesDeGuardarLinea(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea);

// Deletes the dataset's current line, giving back what it books.
void BorrarLinea(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea);
// What BorrarLinea writes before the line's deletion, inside the caller's transaction.
void AntesDeBorrarLinea(plataforma::bd::Connection& c, const plataforma::bd::Dataset& linea);

// Marks the orders as printed.
void MarcarImpresos(plataforma::bd::Connection& c, const std::vector<int>& pedidos);

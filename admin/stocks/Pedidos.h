#pragma once

// Supplier orders without their window: the order states, the order numbers,
// the articles an order proposes, and the writes of an order and its lines, each
// in one transaction.
//
// What the orders book is not kept here: the stock's pending to receive is set
// from the stored orders and the transferred delivery notes that name them
// (shared/datos/Pendiente.h). Each write below collects the order's waits for
// articles whose rows it wrote and the stock rows (article, warehouse) whose
// figures follow, and has them set after its own writes, inside its transaction:
// a line's article before and after the write, in its order's warehouse; an order
// moved to another warehouse, every article of its lines in both (its waits stay);
// automatic lines, theirs; a deleted order, every article of its lines. An article
// the write names is held only in that article's pass; a unit before its size is read.
//
// Order numbers are never given twice: a new order takes one more than the highest
// number of an order or of a delivery-note line that names one, so that a note
// line never counts against an order it was not written for; the save checks it
// again inside its transaction.
//
// An order is edited only in the state its window read: a write of its header or
// of a line, given that state, is refused (DatabaseError Changed) when a delivery
// note served the order meanwhile.
//
// Every write below runs in its own transaction (retried after a deadlock), the row
// of the window's dataset written through the dataset, which takes it only once the
// transaction is committed. Writes to one order take turns: each holds the order's
// row until it ends.

#include "admin/principal/RegistrosEnUso.h"
#include "shared/datos/Pendiente.h"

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

// Holds the order's row until the transaction ends, so that writes to one order
// take turns (the desktop file is already held whole by the transaction). Its
// stored warehouse (and its state into `estado`); nothing when the order is not stored.
std::optional<int> BloquearPedido(plataforma::bd::Connection& c, int pedido, QString* estado = nullptr);

// ---- Numbers -------------------------------------------------------------------------------

// A new order's number: one more than the highest of the orders and of the order
// numbers that delivery-note lines name (1 when none).
int SiguientePedido(plataforma::bd::Connection& c);
// Whether a delivery-note line names the order number.
bool NombradoPorAlbaranes(plataforma::bd::Connection& c, int pedido);
// A new line's number: the highest line of the order plus one (1 when none).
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
//     takes the next one (SiguientePedido) when that number is below it now (another
//     order took it, or the notes of an order deleted meanwhile name it), and once
//     more when the database refuses it as repeated; a typed number that note lines
//     name is refused;
//   - a stored order must be stored in the state the dataset read;
//   - `lineas` are appended after its lines, numbered on;
//   - `completar` writes it in the state Completado.
// and then what is pending to receive of the stock rows it touches is set (above).
// The dataset then shows the number it was saved with.
struct OpcionesPedido {
    std::optional<int> numeroPropuesto;
    std::vector<LineaAutomatica> lineas;
    bool completar = false;
    // Other rows written in the order's transaction after its row (a line pending in
    // the window), with the stock rows they touch, set with the order's own; and
    // what takes them once it is committed, before the order's row.
    std::function<pendiente::Cambios(plataforma::bd::Connection&)> escribirConElPedido;
    std::function<void()> tomarConElPedido;
    // The records those rows name anew, held once the stock rows are set.
    std::function<std::vector<referencias::Referencia>()> nombradosConElPedido;
};
void GuardarPedido(plataforma::bd::Connection& c, plataforma::bd::Dataset& cabecera, const OpcionesPedido& o = {});

// Deletes the dataset's current order with its lines; what is pending to receive of
// their articles in its warehouse is set without them. The order's state and its
// lines' served quantities are read again, held, and must be what the window shows:
// the state the dataset read, and, when `lineas` (the window's lines of the order)
// is given, each line's served quantity; otherwise nothing is deleted
// (DatabaseError Changed).
void BorrarPedido(plataforma::bd::Connection& c, plataforma::bd::Dataset& cabecera,
                  const plataforma::bd::Dataset* lineas = nullptr);

// Writes the dataset's pending line (`linea`, on PV_PEDIDOS_LINEAS), then sets what
// its order awaits of its article before and after, and what is pending to receive
// of them in its order's warehouse: a new line whose number another line took
// meanwhile takes the next one; an edited line's stored row must still be as the
// dataset read it. Its order must exist, in the state `estadoVisto` when given.
void GuardarLinea(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea,
                  const std::optional<QString>& estadoVisto = std::nullopt);
// What GuardarLinea does before the line's post, inside the caller's transaction
// (the order held and its state checked, the number, the stored row checked, the
// unit it names anew held): the line editor's write of a line. What to set once the
// line is written (pendiente::Recalcular).
pendiente::Cambios AntesDeGuardarLinea(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea,
                                       const std::optional<QString>& estadoVisto = std::nullopt);
// What GuardarLinea does once the line is written: the waits and stock rows set,
// then the article and unit the line names anew read held (referencias::ExigirReferencias).
void TrasGuardarLinea(plataforma::bd::Connection& c, const plataforma::bd::Dataset& linea,
                      const pendiente::Cambios& cambios);

// Deletes the dataset's current line, then sets what its order awaits of its article
// and what is pending to receive of it in its order's warehouse; the order, when
// stored, in the state `estadoVisto` when given.
void BorrarLinea(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea,
                 const std::optional<QString>& estadoVisto = std::nullopt);
// What BorrarLinea does before the line's deletion, inside the caller's transaction;
// what to set once it is deleted.
pendiente::Cambios AntesDeBorrarLinea(plataforma::bd::Connection& c, const plataforma::bd::Dataset& linea,
                                      const std::optional<QString>& estadoVisto = std::nullopt);

// Marks the orders as printed.
void MarcarImpresos(plataforma::bd::Connection& c, const std::vector<int>& pedidos);

#pragma once

// Delivery notes without their window: the note states, what a note line linked
// to an order line writes back to that order (its served quantity and the order's
// state), the transfer of a note to stock, the copy of an order's lines into a
// note, and the writes of a note and its lines, each in one transaction (retried
// after a deadlock), the row of the window's dataset written through the dataset,
// which takes it only once the transaction is committed. Writes to one note take
// turns: each holds the note's row until it ends, and none but the deletion writes
// to a note that is already transferred.
//
// Figures that follow from the notes are set from the stored rows after the
// writes, never added to or taken from: an order line's served quantity from the
// picked note lines of its article that name it, whenever one of them is written
// or deleted; the stock's pending to receive (shared/datos/Pendiente.h) of the
// articles that a transferred note received for the orders its lines name, when it
// is transferred and when it is deleted. Rows are held in one order by every writer: the note's,
// then the orders' (ascending), then the stock rows (by article, then warehouse),
// then an article's row.

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace plataforma::bd {
class Connection;
class Dataset;
}  // namespace plataforma::bd

// The state of a delivery note, the one character of PV_ALBARANES.Estado.
enum class EstadoAlbaran { EnProceso = 0, Traspasado = 1 };
QString CodigoEstado(EstadoAlbaran estado);
// "En Proceso" for a note in process, "Traspasado a Stock" for a transferred one
// when `largo`, nothing otherwise (the window says only "En Proceso").
QString TextoEstadoAlbaran(const QString& estado, bool largo);

// What the user reads when the note was transferred meanwhile.
QString MensajeYaTraspasado();

// ---- Served quantities ----------------------------------------------------------------------

// The served quantity of an order line of `pedido` ordered whose picked note lines
// received `recibido` order units in all: the whole units of it (rounded down),
// never below 0, then never above what was ordered.
int ServidoDeNotas(double recibido, int pedido);

// Sets the order line's served quantity from the picked note lines of its article
// that name it (IdPedido and LineaPedido; ServidoDeNotas of their sum), then the
// order's state: after a line that names it was written (`puesta`), "3" when every
// line of the order is served whole, "2" otherwise; after one stopped naming it,
// "2" while some line keeps something served, "1" when none does (an empty served
// quantity counts as 0). The order's row is held first. Nothing when the link is incomplete (0) or
// the order line is not stored: false then.
bool ActualizarServidoPedido(plataforma::bd::Connection& c, int pedido, int lineaPedido, bool puesta);

// What a write of note lines did to the order lines they name, by (order, line).
enum class Vinculo {
    Deshecho,   // a note line named it and no longer does, or is gone
    Mantenido,  // a note line names it as its stored row did
    Nuevo,      // a note line names it that did not: the order line must be stored
};
using Vinculos = std::map<std::pair<int, int>, Vinculo>;
// ActualizarServidoPedido for each, in ascending order (their orders held in that
// order); an order line gone under a new link refuses the write (DatabaseError
// Changed), one gone under another is passed over.
void ActualizarServidos(plataforma::bd::Connection& c, const Vinculos& vinculos);

// ---- The transfer to stock -------------------------------------------------------------------

// One line of a note as the transfer takes it.
struct EntradaTraspaso {
    double stockTotal = 0;    // the article's stock in every warehouse before the line
    double precioMedio = 0;   // the article's average purchase price before the line
    double cantidad = 0;      // order units received
    double porUnidad = 0;     // articles in one order unit
    double precio = 0;        // the supplier's price of one article
};
struct SalidaTraspaso {
    double articulos = 0;     // articles received: quantity x articles per unit
    // The new weighted average; the line's price when the stock goes from below 0
    // to above 0; the old average when stock plus received is 0 or less.
    double precioMedio = 0;
    bool operator==(const SalidaTraspaso&) const = default;
};
SalidaTraspaso CalcularTraspaso(const EntradaTraspaso& e);

// Transfers the note to stock at `momento`, all or nothing: it is marked
// transferred only if it was in process (else DatabaseError Changed with
// MensajeYaTraspasado), then every line of an article whose stock is kept
// (TIENE_STOCK not 0) and whose unit is known updates the article's average price,
// cumulative purchases and last purchase and adds what it receives to the stock of
// its warehouse; a line with a quantity above 0 that names a stored order has what
// that order's warehouse has pending to receive of its article set again (the
// order now awaits less). A line that names no order lowers no pending quantity. A
// line without quantity or price stops it with a message that names the line.
//
// The figures are read held: the orders the lines name first (ascending), then
// article by article in ascending id, the article's stock rows in every warehouse
// (those it lacks made, in ascending warehouse), then its row of PV_ARTICULOS, the
// order in which the cash-desk closing writes them, so that neither a second
// transfer nor a closing changes them before this one's transaction ends, and
// neither waits for the other crosswise. An article's orders' waits and pending
// quantities are set before its row of PV_ARTICULOS is written; an article whose
// stock is not kept has only its orders' waits set, in its turn.
void TraspasarAlbaran(plataforma::bd::Connection& c, int albaran, const QDateTime& momento);

// ---- A note from an order --------------------------------------------------------------------

// Appends the order's lines to the stored note in process, numbered after its own,
// one per order line, each with what is still pending of it (ordered less served,
// never below 0) as the quantity received when `copiarCantidades` (0 otherwise),
// the pending quantity as ordered,
// the order's date, supplier and warehouse, and no link to the order line. Returns
// how many were copied.
int CopiarPedidoEnAlbaran(plataforma::bd::Connection& c, int albaran, int pedido, bool copiarCantidades);

// ---- Numbers ---------------------------------------------------------------------------------

int SiguienteAlbaran(plataforma::bd::Connection& c);
int SiguienteLineaAlbaran(plataforma::bd::Connection& c, int albaran);

// ---- Writes ----------------------------------------------------------------------------------

// Writes the note's header row (the dataset's pending insert or edit, on
// PV_ALBARANES): a new note still on the number proposed when it was started takes
// the highest number plus one when another note took that one meanwhile (and once
// more when the database refuses it as repeated). The dataset then shows the saved
// number. A line pending with the note (`escribirLinea`) is written in its
// transaction after the note's row, and taken (`tomarLinea`) once it is committed.
void GuardarAlbaran(plataforma::bd::Connection& c, plataforma::bd::Dataset& cabecera,
                    std::optional<int> numeroPropuesto = std::nullopt,
                    const std::function<void(plataforma::bd::Connection&)>& escribirLinea = {},
                    const std::function<void()>& tomarLinea = {});

// Deletes the dataset's current note with its lines; the order lines they were
// picked from are served what the lines left name. A transferred note's stock and
// prices stay as they are, but the orders its lines name await again what it
// received: their pending quantities are set without it.
void BorrarAlbaran(plataforma::bd::Connection& c, plataforma::bd::Dataset& cabecera);

// Writes the dataset's pending note line (on PV_ALBARANES_LINEAS), then the served
// quantity of the order lines it named before and names now. A new line whose
// number another line took meanwhile takes the next one. A line that names an
// order line it did not name when stored (a new picked line, or a changed link) is
// refused when that order line is gone (DatabaseError Changed); a link kept or
// dropped to an order line that is gone passes. A line, new or stored, that names
// an order line of another article is refused (DatabaseError Refused, naming both
// articles and how to add it again).
void GuardarLineaAlbaran(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea);
// What GuardarLineaAlbaran does before the line's post, inside the caller's
// transaction (the note held, the number): the line editor's write of a line. The
// order lines to serve once it is written (ActualizarServidos).
Vinculos AntesDeGuardarLineaAlbaran(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea);

// Deletes the dataset's current note line, then serves its order line what the
// lines left name.
void BorrarLineaAlbaran(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea);
// What BorrarLineaAlbaran does before the line's deletion, inside the caller's
// transaction; the order lines to serve once it is deleted.
Vinculos AntesDeBorrarLineaAlbaran(plataforma::bd::Connection& c, const plataforma::bd::Dataset& linea);

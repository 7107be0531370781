#pragma once

// Delivery notes without their window: the note states, what a note line linked
// to an order line writes back to that order (its served quantity and the order's
// state), the transfer of a note to stock, the copy of an order's lines into a
// note, and the writes of a note and its lines, each in one transaction (retried
// after a deadlock), with the row of the window's dataset written last through
// the dataset. Writes to one note take turns: each holds the note's row until it
// ends, and none but the deletion writes to a note that is already transferred.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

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

// The served quantity of an order line after a note line of `cantidad` (order units,
// taken to the nearest whole number) is credited (`sumar`) or debited: never below 0,
// then never above what was ordered.
int ServidoTrasNota(int servido, int pedido, double cantidad, bool sumar);

// Credits or debits a note line's quantity to its order line and sets the order's
// state: "3" when every line is served whole after a credit, "2" while some line
// is pending or keeps something served, "1" when nothing is served after a debit
// (an empty served quantity counts as 0). Nothing when the order line is not stored
// or the link is incomplete (0).
void ActualizarServidoPedido(plataforma::bd::Connection& c, int pedido, int lineaPedido, double cantidad, bool sumar);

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

// What a line of `cantidad` order units received takes off what is pending to
// receive: the quantity x the articles per unit an order books
// (ArticulosPorUnidadPendiente, Pedidos.h).
double PendienteRecibido(double cantidad, double unidadesPorPedido);

// Transfers the note to stock at `momento`, all or nothing: it is marked
// transferred only if it was in process (else DatabaseError Changed with
// MensajeYaTraspasado), then every line of an article whose stock is kept
// (TIENE_STOCK not 0) and whose unit is known updates the article's average price,
// cumulative purchases and last purchase, adds what it receives to the stock of its
// warehouse and takes PendienteRecibido off what that warehouse has pending to
// receive (never below 0). A line without quantity or price stops it with a
// message that names the line.
//
// The figures are read held: article by article in ascending id, first the
// article's stock rows in every warehouse, then its row of PV_ARTICULOS, the order
// in which the cash-desk closing writes them, so that neither a second transfer
// nor a closing changes them before this one's transaction ends, and neither
// waits for the other crosswise.
void TraspasarAlbaran(plataforma::bd::Connection& c, int albaran, const QDateTime& momento);

// ---- A note from an order --------------------------------------------------------------------

// Appends the order's lines to the stored note in process, numbered after its own,
// each with what is still pending of it (ordered less served) as the quantity
// received when `copiarCantidades` (0 otherwise), the pending quantity as ordered,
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

// Deletes the dataset's current note with its lines; for a note in process, the
// served quantities its linked lines credited are debited. A transferred note's
// stock and prices stay as they are.
void BorrarAlbaran(plataforma::bd::Connection& c, plataforma::bd::Dataset& cabecera);

// Writes the dataset's pending note line (on PV_ALBARANES_LINEAS) with its order's
// served quantity: a new line credits its quantity, an edited one debits what its
// stored row credited and credits the new. A new line whose number another line
// took meanwhile takes the next one.
void GuardarLineaAlbaran(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea);
// What GuardarLineaAlbaran writes before the line's post, inside the caller's
// transaction (the note held, the number, the served quantities): the line
// editor's write of a line.
void AntesDeGuardarLineaAlbaran(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea);

// Deletes the dataset's current note line, debiting what its stored row credited.
void BorrarLineaAlbaran(plataforma::bd::Connection& c, plataforma::bd::Dataset& linea);
// What BorrarLineaAlbaran writes before the line's deletion, inside the caller's transaction.
void AntesDeBorrarLineaAlbaran(plataforma::bd::Connection& c, const plataforma::bd::Dataset& linea);

#pragma once

// The stock's pending to receive (PENDIENTE_RECIBIR of PV_STOCK), set from its
// sources. The back office's purchasing writes (orders, their lines, the transfer
// of a delivery note, a deleted note), the stock window (a row moved or made) and
// the articles window (an article that starts or stops keeping stock) call it for
// what they touch, inside their transaction, after their own writes.
//
// What a warehouse has pending to receive of an article is the sum, over the
// stored orders of that warehouse in any state, of what each still awaits of it,
// never below 0 for an order; 0 for an article whose stock is not kept. An order
// awaits what its lines of the article book (Reservado) less what the lines with a
// quantity above 0 of transferred delivery notes that name the order received of
// the article, in whatever warehouse (Recibido). A note line that names no order
// answers for none.
//
// What each order awaits of each article it has lines of is kept, not floored and
// whatever the article's TIENE_STOCK, in PV_PEDIDOS_ESPERA (an Espera): set again
// here, from that order's rows, for each order and article a write touches. A
// figure then sums only the orders that still await the article (an index finds
// them), so that what a write reads does not grow with the article's history.
// Every writer of an order's lines or of the notes that name it holds the order's
// row first, so that an order's Espera has one writer at a time.
//
// Rows are held article by article in ascending id, each article in one pass: its
// stock rows in every warehouse (TomarFilas), the missing ones
// made (a row another writer made meanwhile is taken as it is), then its row of
// PV_ARTICULOS (a shared lock, or for writing when the caller writes it next), its
// Esperas set and its figures; then the next article. That is the cash-desk
// closing's order (an article's stock row, then its article row, article after
// article), so that neither waits for the other crosswise: a write never holds an
// article's row after another article's stock rows. A row made only to be held
// whose figure comes to 0 goes again; every other row keeps its figure, 0 too.

#include <QString>
#include <map>
#include <set>
#include <vector>

namespace plataforma::bd {
class Connection;
}

namespace pendiente {

// A stock row's key, article first: a set of them runs in the order rows are taken.
struct Par {
    int articulo = 0;
    int almacen = 0;
    auto operator<=>(const Par&) const = default;
};
using Pares = std::set<Par>;

// An order's wait for an article, article first as its pass runs.
struct Espera {
    int articulo = 0;
    int pedido = 0;
    auto operator<=>(const Espera&) const = default;
};
using Esperas = std::set<Espera>;

// What a write touched: the orders' waits whose sources it wrote, and the stock
// rows whose figures follow.
struct Cambios {
    Pares pares;
    Esperas esperas;
    // The order's lines of the article, in the order's warehouse.
    void Pedido(int pedido, int articulo, int almacen) {
        esperas.insert({articulo, pedido});
        pares.insert({articulo, almacen});
    }
    void Unir(const Cambios& otros) {
        pares.insert(otros.pares.begin(), otros.pares.end());
        esperas.insert(otros.esperas.begin(), otros.esperas.end());
    }
    bool Vacios() const { return pares.empty() && esperas.empty(); }
};

// Holds the article's stock rows for the transaction and gives the warehouses they
// are in: on the server FOR UPDATE through the index of articles (named, whatever
// the server's statistics say), each row's entry there and then the row itself; the
// desktop file is held whole by the transaction. Every writer of an article's stock
// rows (this module, the stock window, the closing, a cancelled ticket, the
// transfer) takes them this way before it writes them, and again after its insert
// met a row made meanwhile, so that two writers meet at the article's first entry
// instead of each holding what the other waits for. What a writer reads of the rows
// it reads after, and it writes each row by its key alone, reaching nothing it does
// not hold (an insert of a missing row aside).
std::set<int> TomarFilas(plataforma::bd::Connection& c, int articulo);

// Articles one order unit counts for: its Num_Unidades taken to the nearest whole
// number (halves away from 0).
long long ArticulosPorUnidad(double unidadesPorPedido);
// What an order line books: quantity x ArticulosPorUnidad, for an article whose
// stock is kept; 0 otherwise.
long long Reservado(int cantidad, double unidadesPorPedido, bool tieneStock);
// What a note line received of its order: its quantity (not rounded) x ArticulosPorUnidad.
double Recibido(double cantidad, double unidadesPorPedido);

// Sets the Esperas and then the figures of what the write touched, each article in
// its pass (above).
void Recalcular(plataforma::bd::Connection& c, const Cambios& cambios);

// The same in two steps, for a writer that holds an article's rows before it writes
// a source of its own that the figures read (the articles window's TIENE_STOCK, the
// transfer's stock), all of one article or called in ascending order of articles:
// Bloquear holds the rows (pairs held already are passed over; called again it
// makes the rows of the new pairs only), Recalcular sets the Esperas given and the
// figures once that write is done.
class Filas {
public:
    // `escribeArticulo`: the article's row is held for writing, which the caller
    // writes next; otherwise shared.
    explicit Filas(bool escribeArticulo = false) : escribe_(escribeArticulo) {}
    void Bloquear(plataforma::bd::Connection& c, const Pares& pares);
    // Holds the article's rows as Bloquear does, with no pair to make.
    void BloquearArticulo(plataforma::bd::Connection& c, int articulo);
    // Only the article's stock rows, for a caller that makes one of them itself
    // before its pass goes on to its article row (Bloquear, BloquearArticulo).
    void BloquearFilas(plataforma::bd::Connection& c, int articulo);
    // A pair whose row the caller moved or deleted since is made again when its
    // figure is not 0 (its key is this transaction's to write).
    void Recalcular(plataforma::bd::Connection& c, const Esperas& esperas = {});
    // The article's rows in those warehouses that the caller holds already, having
    // taken every row of the article as Bloquear takes them: not taken again.
    void Tomadas(int articulo, const std::set<int>& almacenes);
    // Once the caller has written the article's row (held for writing), the pairs
    // it has a figure in are listed again and those not held yet are taken without
    // waiting: a row another writer made or holds meanwhile (one that read the
    // article before this write, or waits for it now) makes the write stop with a
    // DatabaseError of kind Deadlock, to be rolled back and written again, so that
    // neither waits for the other.
    void TomarNuevas(plataforma::bd::Connection& c, int articulo);

private:
    bool escribe_ = false;
    std::set<int> articulos_;             // whose row of PV_ARTICULOS is held: their pass has begun
    Pares pares_;                         // held
    Pares hechas_;                        // of those, made here
    std::map<int, std::set<int>> filas_;  // by article held, the warehouses it has a row in
};

// Every pair the article has a figure in: the warehouses of its stock rows and of
// the orders that still await it.
Pares ParesDelArticulo(plataforma::bd::Connection& c, int articulo);

// The stored orders of the pair's warehouse that still await its article, which its
// figure sums, in ascending order: none when the article's stock is not kept.
std::vector<int> PedidosQueEsperan(plataforma::bd::Connection& c, const Par& par);

// Writes into `destino` (a table of PV_PEDIDOS_ESPERA's columns, empty) what every
// stored order awaits of each article it has lines of: how a database made before
// that table existed gets it, and how rows written without this module get theirs.
void LlenarEsperas(plataforma::bd::Connection& c, const QString& destino = QStringLiteral("PV_PEDIDOS_ESPERA"));

}  // namespace pendiente

#pragma once

// The stock's pending to receive (PENDIENTE_RECIBIR of PV_STOCK), set from its
// sources. The back office's purchasing writes (orders, their lines, the transfer
// of a delivery note, a deleted note) and the articles window (an article that
// starts or stops keeping stock) call it for each stock row they touch, inside
// their transaction, after their own writes.
//
// What a warehouse has pending to receive of an article is the sum, over the
// stored orders of that warehouse in any state, of what each still awaits of it,
// never below 0 for an order. An order awaits what its lines book (Reservado) less
// what the lines with a quantity above 0 of transferred delivery notes that name
// the order received of the article, in whatever warehouse (Recibido). A note line
// that names no order answers for none.
//
// A figure is set holding its stock row: the article's rows are taken first (FOR
// UPDATE on the server, through the index of articles as the transfer takes them,
// so that no writer holds a row's key and waits for its index entry while another
// holds the entry and waits for the key; the desktop file is held whole by the
// transaction), the row made when it is missing (a row another writer made
// meanwhile is taken as it is), then the sources are read with plain statements
// (the server runs READ COMMITTED: the last writer to take the row sees every
// input), but for the article's own row, which is read with a shared lock so that
// an article whose TIENE_STOCK is being changed is read as its change leaves it. A
// row made only to be held whose figure comes to 0 goes again; every other row
// keeps its figure, 0 too.
//
// Rows are taken by article, then warehouse, ascending (the order of Pares), as the
// cash-desk closing and the transfer take them, and before the writer touches the
// article's row of PV_ARTICULOS (the shared lock above comes after them).

#include <map>
#include <set>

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

// Articles one order unit counts for: its Num_Unidades taken to the nearest whole
// number (halves away from 0).
long long ArticulosPorUnidad(double unidadesPorPedido);
// What an order line books: quantity x ArticulosPorUnidad, for an article whose
// stock is kept; 0 otherwise.
long long Reservado(int cantidad, double unidadesPorPedido, bool tieneStock);
// What a note line received of its order: its quantity (not rounded) x ArticulosPorUnidad.
double Recibido(double cantidad, double unidadesPorPedido);

// Sets the figure of each pair, holding its row first.
void Recalcular(plataforma::bd::Connection& c, const Pares& pares);

// The same in two steps, for a writer that holds the rows before it writes a
// source of its own that the figures must read (the articles window's TIENE_STOCK,
// whose row is written after the stock rows): Bloquear takes the rows (pairs held
// already are passed over; called again, in ascending order still, it makes the
// rows of the new pairs only), Recalcular sets them once that write is done.
class Filas {
public:
    void Bloquear(plataforma::bd::Connection& c, const Pares& pares);
    void Recalcular(plataforma::bd::Connection& c);
    // The article's rows in those warehouses that the caller holds already, having
    // taken every row of the article as Bloquear takes them: not taken again.
    void Tomadas(int articulo, const std::set<int>& almacenes);

private:
    Pares pares_;                         // held
    Pares hechas_;                        // of those, made here
    std::map<int, std::set<int>> filas_;  // by article held, the warehouses it has a row in
};

// Every pair the article has a figure in: the warehouses of its stock rows and of
// the stored orders with a line of it.
Pares ParesDelArticulo(plataforma::bd::Connection& c, int articulo);

}  // namespace pendiente

#pragma once

#include <QString>
#include <functional>

namespace plataforma::bd {
class Connection;
}

// The back office's supplier orders worked without their window, for the
// reliability tests: a loop of the writes of orders and their lines (new orders,
// new, changed and deleted lines, deleted orders, orders moved to the other
// warehouse, automatic lines), chosen at random on the orders of the database.
// Every write prints one line through `decir`: "pedido id=N", "linea id=N
// linea=L", "cambio id=N linea=L", "borrada id=N linea=L", "pedido-borrado id=N",
// "almacen id=N almacen=A", "automaticas id=N lineas=K"; "cambiado TEXTO" when
// another driver changed or deleted the record meanwhile (the write is refused
// and nothing written), "repetido TEXTO" when a number taken again at the write was
// taken by the other driver too, "ocupado TEXTO" when the server broke a deadlock
// with the other driver at every try (both refused, nothing written), "error
// TEXTO" for any other database error. `pasos` 0:
// without end.
void TrabajarPedidos(plataforma::bd::Connection& c, quint64 semilla, int pasos,
                     const std::function<void(const QString&)>& decir);

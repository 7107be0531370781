#pragma once

#include <QString>
#include <functional>

namespace plataforma::bd {
class Connection;
}

// The back office's delivery notes worked without their window, for the
// reliability tests: a loop of new notes, new lines (half of them picked from a
// line of the orders), changed and deleted lines, orders copied into a note,
// notes deleted with their lines and notes transferred to stock, chosen at random
// on the notes in process of the database. Every write prints one line through
// `decir`: "albaran id=N", "linea id=N linea=L", "cambio id=N linea=L", "borrada
// id=N linea=L", "copia id=N lineas=K", "borrado id=N", "traspaso id=N";
// "cambiado TEXTO" when another driver changed the
// record or transferred the note meanwhile, or took a new note's number again
// after its one retry (nothing written), "error TEXTO" for
// any other database error. `pasos` 0: without end.
void TrabajarAlbaranes(plataforma::bd::Connection& c, quint64 semilla, int pasos,
                       const std::function<void(const QString&)>& decir);

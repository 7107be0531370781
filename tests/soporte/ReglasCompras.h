#pragma once

// What the purchasing figures must be, written apart from the program as whole
// statements over the stored rows: each broken rule, one text for each row that
// breaks it (empty: all hold).

#include <QStringList>

namespace plataforma::bd {
class Connection;
}

namespace soporte {

// PENDIENTE_RECIBIR of every stock row (none counts as 0) is what the stored orders
// of its warehouse await of its article, when its stock is kept: per order, its
// lines' quantity in articles less what transferred notes that name it received,
// never below 0.
QStringList pendienteQueNoCuadra(plataforma::bd::Connection& c);

// PV_PEDIDOS_ESPERA holds, for each stored order and each article it has lines of,
// and for nothing else, what its lines book less what the transferred notes that
// name it received of the article (not floored, stock kept or not).
QStringList esperasQueNoCuadran(plataforma::bd::Connection& c);

// CantidadServida of every order line (none counts as 0) is what the note lines of
// its own article that name it (IdPedido and LineaPedido), in any note, received in
// all: its whole order units, from 0 up to what the line ordered.
QStringList servidoQueNoCuadra(plataforma::bd::Connection& c);

}  // namespace soporte

#pragma once

#include <QString>
#include <optional>

namespace plataforma::bd {
class Connection;
}

// Whom a ticket is made out or charged to, without its window: the customer's
// row as the invoicing and sale-on-credit dialogs show it, found by id or by the
// room the customer occupies, and the outcome a credit choice gives the ticket.
namespace cobros {

// A customer of Clientes with the names of its town, province and country.
struct FichaCliente {
    int IdCliente = 0;
    QString Cif, RazonSocial, Direccion, CodPostal, Poblacion, Provincia, Pais;
    int Habitacion = 0;
};

// A whole number typed or shown; nothing when the text is not one.
std::optional<int> NumeroTecleado(const QString& texto);

// The customer with that id; nothing when there is none. Ids from 0 down name no
// customer.
std::optional<FichaCliente> BuscarCliente(plataforma::bd::Connection& c, int idCliente);

// The customer in a room: the lowest IdCliente of those whose Habitacion it is;
// nothing when none is. Room 0 (and below) is no room, so it names nobody.
std::optional<FichaCliente> ClienteDeHabitacion(plataforma::bd::Connection& c, int habitacion);

// The outcome of a sale on credit: "7" (charged to the room) with a room, "6" (on
// the customer's credit) with a customer and no room, "" with neither: a credit
// is never given to customer 0.
QString EstadoCredito(int idCliente, int idHabitacion);

}  // namespace cobros

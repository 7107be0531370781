#pragma once

#include "shared/datos/Clientes.h"

#include <QDate>
#include <QString>
#include <functional>

namespace plataforma::bd {
class Connection;
}

// A customer or hotel guest registered at the terminal, without its window: the
// checks of what was typed, the guided walk through the fields and the insert.
// The postal-code look-ups and the lists' codes are the shared customer rules
// (shared/datos/Clientes.h).
namespace cobros {

// What the form holds when it is accepted.
struct DatosNuevoCliente {
    QString Cif, Nombre, Apellido1, Apellido2, Nacionalidad, RazonSocial, Direccion, CodPostal, Telefono, Habitacion;
    int TipoDoc = 0;  // index in clientes::TiposDocumento
    QString Sexo;     // "FEMENINO", "MASCULINO" or "" (none chosen)
    clientes::CodigosPostales Codigos;
    QDate FechaNacimiento, FechaExpedicion, FechaEntrada, FechaSalida;
};

// Why the data cannot be written, for the user; "" when it can.
QString ComprobarNuevoCliente(const DatosNuevoCliente& d);

// In one transaction: takes the room from the customers in it (when the room is
// above 0) and inserts the customer; every text cut on whole characters to what
// its column holds. Returns the new row's IdCliente. On a database error nothing
// stays written and the error goes on. The data must pass ComprobarNuevoCliente.
long long InsertarCliente(plataforma::bd::Connection& c, const DatosNuevoCliente& d);

// The guided entry: the field (Tag 1 to 10) it asks for after `actual`, 0 when it
// ends. It walks on only when it started at field 1 and the keypad was accepted
// (result 1), up to the telephone (9), over the fields that are not visible.
int SiguienteCampoGuiado(int inicio, int actual, int resultado, const std::function<bool(int)>& visible);

}  // namespace cobros

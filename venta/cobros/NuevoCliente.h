#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace plataforma::bd {
class Connection;
}

// A customer or hotel guest registered at the terminal, without its window: the
// postal-code look-ups, the checks of what was typed, the guided walk through
// the fields and the insert.
namespace cobros {

// The codes a postal code gives in ZULCODPOS, as decimal texts; "0" where there
// is none. Unico: exactly one row had the code.
struct CodigosPostales {
    QString Pais = QStringLiteral("0");
    QString Provincia = QStringLiteral("0");
    QString Poblacion = QStringLiteral("0");
    bool Unico = false;
};

// One row: its codes. Several: the country and province of the first, town "0".
// None: all "0".
CodigosPostales BuscarCodigoPostal(plataforma::bd::Connection& c, const QString& codigo);

// The name of a code in its table: the row's Nombre when exactly one row matches,
// "" when none does (or a code is not a whole number), nothing when several do.
std::optional<QString> NombrePais(plataforma::bd::Connection& c, const QString& pais);
std::optional<QString> NombreProvincia(plataforma::bd::Connection& c, const QString& pais, const QString& provincia);
std::optional<QString> NombrePoblacion(plataforma::bd::Connection& c, const QString& pais, const QString& provincia,
                                       const QString& poblacion);

// The document types in the order of the form's list, and the letter each is stored as.
const QStringList& TiposDocumento();
QString LetraTipoDoc(int indice);
// "F" for "FEMENINO", "M" for "MASCULINO", one blank for none.
QString LetraSexo(const QString& sexo);

// The room typed: 0 when empty; nothing when it is not a whole number from 0 up.
std::optional<int> HabitacionTecleada(const QString& texto);
// How many customers are in a room (above 0).
int ClientesEnHabitacion(plataforma::bd::Connection& c, int habitacion);

// What the form holds when it is accepted.
struct DatosNuevoCliente {
    QString Cif, Nombre, Apellido1, Apellido2, Nacionalidad, RazonSocial, Direccion, CodPostal, Telefono, Habitacion;
    int TipoDoc = 0;  // index in TiposDocumento
    QString Sexo;     // "FEMENINO", "MASCULINO" or "" (none chosen)
    CodigosPostales Codigos;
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

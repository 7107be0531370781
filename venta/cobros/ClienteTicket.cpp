/*
 * Reads a customer of Clientes, by id or by room, into a FichaCliente. The search condition goes
 * into one shared query, and the id or room is always bound as :valor. It also parses typed
 * numbers and chooses the credit state a ticket gets from a customer and a room.
 */
#include "venta/cobros/ClienteTicket.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "venta/nucleo/DatosVenta.h"

namespace cobros {

namespace {

// The names come from the address tables by the customer's codes; a code
// without its row leaves its name empty.
std::optional<FichaCliente> LeerCliente(plataforma::bd::Connection& c, const QString& condicion, int valor) {
    plataforma::bd::Query q(&c);
    // The condition text is spliced in and must name :valor. The ORDER BY makes the row read the
    // lowest IdCliente when several customers share a room.
    q.setSQL(QStringLiteral(
                 "SELECT Clientes.IdCliente, Clientes.CIF, Clientes.RazonSocial, Clientes.DireccionFacturacion, "
                 "Clientes.CodPostal, Clientes.Habitacion, ZULPoblaciones.Nombre AS NomPoblacion, "
                 "ZULProvincias.Nombre AS NomProvincia, ZULPaises.Nombre AS NomPais FROM Clientes "
                 "LEFT JOIN ZULPaises ON ZULPaises.Codigo = Clientes.CodPais "
                 "LEFT JOIN ZULProvincias ON ZULProvincias.CodPais = Clientes.CodPais AND "
                 "ZULProvincias.Codigo = Clientes.CodProvincia "
                 "LEFT JOIN ZULPoblaciones ON ZULPoblaciones.Pais = Clientes.CodPais AND "
                 "ZULPoblaciones.Provincia = Clientes.CodProvincia AND ZULPoblaciones.Codigo = Clientes.CodPoblacion "
                 "WHERE ") +
             condicion + QStringLiteral(" ORDER BY Clientes.IdCliente"));
    q.setParam(QStringLiteral("valor"), valor);
    q.open();
    // No match gives nothing rather than an empty record with IdCliente 0.
    if (q.isEmpty()) return std::nullopt;
    const auto texto = [&q](const char* campo) { return q.fieldByName(QLatin1String(campo))->asString(); };
    FichaCliente f;
    f.IdCliente = q.fieldByName(QStringLiteral("IdCliente"))->asInteger();
    f.Cif = texto("CIF");
    f.RazonSocial = texto("RazonSocial");
    f.Direccion = texto("DireccionFacturacion");
    f.CodPostal = texto("CodPostal");
    f.Poblacion = texto("NomPoblacion");
    f.Provincia = texto("NomProvincia");
    f.Pais = texto("NomPais");
    // Habitacion is read as an integer, so an empty room column reads as 0.
    f.Habitacion = q.fieldByName(QStringLiteral("Habitacion"))->asInteger();
    return f;
}

}  // namespace

std::optional<int> NumeroTecleado(const QString& texto) {
    bool ok = false;
    // Surrounding spaces are dropped, so " 12 " gives 12; "12a" and "" give nothing.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

std::optional<FichaCliente> BuscarCliente(plataforma::bd::Connection& c, int idCliente) {
    // Ids from 0 down are refused without a query.
    if (idCliente <= 0) return std::nullopt;
    return LeerCliente(c, QStringLiteral("Clientes.IdCliente = :valor"), idCliente);
}

std::optional<FichaCliente> ClienteDeHabitacion(plataforma::bd::Connection& c, int habitacion) {
    if (habitacion <= 0) return std::nullopt;
    return LeerCliente(c, QStringLiteral("Clientes.Habitacion = :valor"), habitacion);
}

QString EstadoCredito(int idCliente, int idHabitacion) {
    // A room takes precedence. EstadoCredito(5, 3) gives the room charge, (5, 0) gives credit, and
    // (0, 0) gives an empty text.
    if (idHabitacion > 0) return EstadoTicket::CargoHabitacion;
    if (idCliente > 0) return EstadoTicket::Credito;
    return {};
}

}  // namespace cobros

/*
 * Checks and stores a customer typed at the terminal, and steps the guided entry through the
 * form's fields. ComprobarNuevoCliente is expected to accept the data before InsertarCliente runs.
 * InsertarCliente cuts each text to its column's size using the connection's schema, frees the
 * room from other customers and inserts the row, all in one transaction. SiguienteCampoGuiado does
 * not use the database; it only picks the next visible field.
 */
#include "venta/cobros/NuevoCliente.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/bd/SchemaInfo.h"
#include "plataforma/texto/Texto.h"

using plataforma::bd::Connection;
using plataforma::bd::Params;

namespace cobros {

namespace {

// The text cut on whole characters to what the column of Clientes holds.
QString recortado(Connection& c, const char* columna, const QString& texto) {
    const plataforma::bd::SchemaInfo* esquema = c.schema();
    // Without schema information, or when the column has no known text size (0), the text is
    // passed through unchanged.
    const int largo = esquema ? esquema->textSize(QStringLiteral("Clientes"), QString::fromLatin1(columna)) : 0;
    return largo > 0 ? plataforma::texto::leftChars(texto, largo) : texto;
}

}  // namespace

QString ComprobarNuevoCliente(const DatosNuevoCliente& d) {
    // The data are refused when HabitacionTecleada yields no value; the message quotes the trimmed
    // text.
    if (!clientes::HabitacionTecleada(d.Habitacion))
        return QStringLiteral("La habitación \"%1\" no es válida. Escriba su número (por ejemplo 104) o déjela vacía.")
            .arg(d.Habitacion.trimmed());
    // An index for which LetraTipoDoc gives no letter is refused.
    if (clientes::LetraTipoDoc(d.TipoDoc).isEmpty()) return QStringLiteral("Elija el tipo de documento.");
    return QString();
}

long long InsertarCliente(Connection& c, const DatosNuevoCliente& d) {
    // A room that yields no value becomes 0. The data are expected to have passed
    // ComprobarNuevoCliente already.
    const int habitacion = clientes::HabitacionTecleada(d.Habitacion).value_or(0);
    // Invalid or unset dates are bound as a null QVariant, which means NULL. Valid dates are bound
    // as OLE date numbers.
    const auto fecha = [](const QDate& f) { return f.isValid() ? QVariant(plataforma::texto::toOleDate(f)) : QVariant(); };
    // All values are built before the transaction, so the schema look-ups in recortado do not run
    // again if the lambda is repeated. Country, province and town codes that are not integers are
    // stored as 0.
    const Params valores{
        {QStringLiteral("cif"), recortado(c, "CIF", d.Cif)},
        {QStringLiteral("razon"), recortado(c, "RazonSocial", d.RazonSocial)},
        {QStringLiteral("nombre"), recortado(c, "Nombre", d.Nombre)},
        {QStringLiteral("ape1"), recortado(c, "Apellido1", d.Apellido1)},
        {QStringLiteral("ape2"), recortado(c, "Apellido2", d.Apellido2)},
        {QStringLiteral("direccion"), recortado(c, "DireccionFacturacion", d.Direccion)},
        {QStringLiteral("codpostal"), recortado(c, "CodPostal", d.CodPostal)},
        {QStringLiteral("pais"), plataforma::texto::parseInteger(d.Codigos.Pais).value_or(0)},
        {QStringLiteral("provincia"), plataforma::texto::parseInteger(d.Codigos.Provincia).value_or(0)},
        {QStringLiteral("poblacion"), plataforma::texto::parseInteger(d.Codigos.Poblacion).value_or(0)},
        {QStringLiteral("telefono"), recortado(c, "Telefono1", d.Telefono)},
        {QStringLiteral("habitacion"), habitacion},
        {QStringLiteral("tipodoc"), clientes::LetraTipoDoc(d.TipoDoc)},
        {QStringLiteral("sexo"), clientes::LetraSexo(d.Sexo)},
        {QStringLiteral("nacionalidad"), recortado(c, "PaisNacionalidad", d.Nacionalidad)},
        {QStringLiteral("nacimiento"), fecha(d.FechaNacimiento)},
        {QStringLiteral("expedicion"), fecha(d.FechaExpedicion)},
        {QStringLiteral("entrada"), fecha(d.FechaEntrada)},
        {QStringLiteral("salida"), fecha(d.FechaSalida)},
    };
    return plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        // This runs before the insert so that the new customer is the only one left holding the
        // room.
        clientes::LiberarHabitacion(c, habitacion);
        c.execute(QStringLiteral("INSERT INTO Clientes (CIF, RazonSocial, Nombre, Apellido1, Apellido2, "
                                 "DireccionFacturacion, CodPostal, CodPais, CodProvincia, CodPoblacion, Telefono1, "
                                 "Habitacion, TipoDoc, Sexo, PaisNacionalidad, FechaNacimiento, FechaExpedicion, "
                                 "FechaEntrada, FechaSalida) VALUES (:cif, :razon, :nombre, :ape1, :ape2, :direccion, "
                                 ":codpostal, :pais, :provincia, :poblacion, :telefono, :habitacion, :tipodoc, :sexo, "
                                 ":nacionalidad, :nacimiento, :expedicion, :entrada, :salida)"),
                  valores);
        // The new row's own id: another desk may register a customer meanwhile.
        const long long id = c.lastInsertId();
        t.commit();
        return id;
    });
}

int SiguienteCampoGuiado(int inicio, int actual, int resultado, const std::function<bool(int)>& visible) {
    // The walk goes on only when it started at field 1 and the keypad was accepted. Any other
    // start or result ends it by returning 0.
    if (inicio != 1 || resultado != 1) return 0;
    // For example, after field 3 with fields 4 and 5 hidden, the loop tries 4 and 5 and returns 6.
    // After field 9, or with every field from the next one to 9 hidden, it returns 0. Field 10 is
    // never returned.
    for (int campo = actual + 1; campo <= 9; ++campo)
        if (visible(campo)) return campo;
    return 0;
}

}  // namespace cobros

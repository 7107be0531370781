// Address and bank reference tables, customers and hotel guests, and the two
// tables of the hotel application.
#include "bd/ColumnasCatalogo.h"

namespace bd {

using namespace col;

std::vector<Tabla> tablasClientes() {
    std::vector<Tabla> t;
    // Reference codes here are 16-bit integers, while Clientes stores them as 32-bit ones.
    t.push_back({"ZULPaises",
                 {corto("Codigo"), texto("Nombre", 35), texto("Abreviatura", 5), booleano("CEE")},
                 {"Codigo"}});
    // Keyed by country and code, so a region code can repeat across countries.
    t.push_back({"ZULAutonomias",
                 {corto("Pais"), corto("Codigo"), texto("Nombre", 35), entero("Identificativo")},
                 {"Pais", "Codigo"}});
    // The region is not part of the key, so a province code is unique within its country, not
    // within its region.
    t.push_back({"ZULProvincias",
                 {corto("CodPais"), corto("Codigo"), texto("Nombre", 35), corto("CodAutonomia"),
                  entero("Identificativo")},
                 {"CodPais", "Codigo"}});
    // A town code is unique only within its country and province, hence the three-part key.
    t.push_back({"ZULPoblaciones",
                 {corto("Pais"), corto("Provincia"), corto("Codigo"), texto("Nombre", 35), entero("Identificativo")},
                 {"Pais", "Provincia", "Codigo"}});
    // Keyed by its own integer rather than by the five-character code, so one postal code can have
    // a row for each town or district it covers.
    t.push_back({"ZULCodPos",
                 {entero("Identificativo"), texto("Codigo", 5), corto("Pais"), corto("Provincia"), corto("Poblacion"),
                  corto("Barrio"), texto("NombreBarrio", 35)},
                 {"Identificativo"}});
    t.push_back({"ZULBancos",
                 {texto("CODBE", 4), texto("NOMBRE50", 50), texto("CODTIPO", 4), texto("DIRINTERNET", 64)},
                 {"CODBE"}});
    // Branches are keyed by bank and branch, and CodBanco has the four characters of
    // ZULBancos.CODBE.
    t.push_back({"ZULSucursales",
                 {texto("CodBanco", 4), texto("CodSucursal", 4), texto("Nombre", 50), texto("Direccion", 50),
                  texto("Observaciones", 50)},
                 {"CodBanco", "CodSucursal"}});

    // Banco, Sucursal and CodPostal have the widths of the bank, branch and postal code keys.
    // Habitacion defaults to zero, and RazonSocial is the column indexed for the customer search.
    t.push_back({"Clientes",
                 {autonumerico("IdCliente"),
                  texto("CIF", 50),
                  texto("RazonSocial", 200),
                  texto("Nombre", 30),
                  texto("Apellido1", 50),
                  texto("Apellido2", 50),
                  texto("DireccionFacturacion", 255),
                  texto("CodPostal", 5),
                  entero("CodPais"),
                  entero("CodProvincia"),
                  entero("CodPoblacion"),
                  texto("Telefono1", 20),
                  texto("Telefono2", 20),
                  texto("Fax", 30),
                  texto("DirCorreoElectronico", 50),
                  memo("Notas"),
                  texto("Banco", 4),
                  texto("Sucursal", 4),
                  texto("DigControl", 2),
                  texto("Cuenta", 10),
                  entero("Habitacion", cero),
                  texto("TipoDoc", 1),
                  texto("Sexo", 1),
                  texto("PaisNacionalidad", 50),
                  fecha("FechaNacimiento"),
                  fecha("FechaExpedicion"),
                  fecha("FechaEntrada"),
                  fecha("FechaSalida")},
                 {"IdCliente"}});

    // IdHabitacion is a 16-bit value, and IdTipo fits a byte from 0 to 255.
    t.push_back({"HO_HABITACIONES",
                 {corto("IdHabitacion"), texto("Numero", 4), byte("IdTipo")},
                 {"IdHabitacion"}});
    // The reservation key is a plain integer, not an autonumber. Habitacion is a 16-bit value like
    // HO_HABITACIONES.IdHabitacion, and Regimen, IdTipo and Estado each fit a byte from 0 to 255.
    t.push_back({"HO_RESERVAS",
                 {entero("Codigo"), texto("Referencia", 35), entero("ReservaGrupo"), fecha("FechaEntrada"),
                  fecha("FechaSalidaPrevista"), byte("Regimen"), entero("CodigoCliente"), entero("CodigoEmpresa"),
                  entero("CodigoAgencia"), entero("CodigoClienteFacturar"), texto("NombreClienteFacturar", 50),
                  corto("Habitacion"), byte("IdTipo"), byte("Estado")},
                 {"Codigo"}});
    return t;
}

}  // namespace bd

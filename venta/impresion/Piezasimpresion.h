#pragma once

#include "shared/datos/Exportacion.h"  // the exported files (NombreExportacion, GuardarExportacion)
#include "venta/nucleo/CalculoLineas.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class TImpresoraTexto;
namespace plataforma::bd {
class Connection;
}

// The pieces that the text printouts of a ticket share: the desk's ticket format,
// the ticket's heading data, the establishment's texts, the customer and its
// address names, the ticket's lines with their names, and the payment blocks.
// Every statement binds its values.

// ---- Ticket format of the desk (PV_FORMATO_TICKETS) -----------------------------------------

struct FormatoTicket {
    int Ancho = 0;
    int MargenSuperior = 0;
    int MargenIzquierdo = 0;
    int MargenDerecho = 0;
    int DecimalesUds = 0;  // NUM_DECIMALES_UDS
};

// The format row of the desk in the establishment; none when the desk has no row.
std::optional<FormatoTicket> LeerFormatoTicket(plataforma::bd::Connection& conexion, int idEstablecimiento,
                                               int idCaja);
// The same, or ErrorImpresion saying that `documento` ("el ticket nº 27") was not
// printed because the desk has no format, and where to define it.
FormatoTicket FormatoTicketObligatorio(plataforma::bd::Connection& conexion, int idEstablecimiento, int idCaja,
                                       const QString& documento);
// The desk's format row whatever its establishment (the first by establishment), or
// ErrorImpresion saying that `documento` was not printed because the desk has none.
FormatoTicket FormatoCajaObligatorio(plataforma::bd::Connection& conexion, int idCaja, const QString& documento);
// Width and margins into the printer.
void AplicarFormato(TImpresoraTexto& impresora, const FormatoTicket& formato);
// Starts a printout in the format: width and margins, the printer opened, code page 858.
void EmpezarImpreso(TImpresoraTexto& impresora, const FormatoTicket& formato);
// How the messages name a desk's ticket printer: "la impresora de tickets de la caja 2".
QString ImpresoraTicketsCaja(int idCaja);

// ---- Heading data of a ticket ------------------------------------------------------------------

struct CabeceraTicket {
    int IdFactura = 0;
    QString Numero;      // NUMERO
    QString NombreCaja;  // NOMBRE of the ticket's desk ("" when the desk is gone)
    QString Usuario;     // USUARIO of its waiter ("" when the waiter is gone)
    QDateTime Apertura;  // FECHA_APERTURA
    int Estado = 0;      // ESTADO as a number
};

// The ticket's heading data; none when the ticket is not in the database.
std::optional<CabeceraTicket> LeerCabeceraTicket(plataforma::bd::Connection& conexion, int idFactura);
// The same, or ErrorImpresion saying that the ticket (or the bill, `cuenta`) was not
// printed because it is not in the database.
CabeceraTicket CabeceraObligatoria(plataforma::bd::Connection& conexion, int idFactura, bool cuenta);
// "dd/mm/yyyy hh:nn:ss" and "dd/mm/yyyy hh:nn".
QString FechaTexto19(const QDateTime& fecha);
QString FechaTexto16(const QDateTime& fecha);
// yy, dd, mm, hh, nn of the opening and the id as "%06d": 13/12/2026 08:42:17 and
// ticket 123 give 2613120842000123.
QString CodigoTicket(const QDateTime& apertura, int idFactura);
// The state text of the customer ticket: "Cobrada", "Invitación", ...; " " for 6, 11
// and unknown codes.
QString TextoEstadoTicket(int estado);
// A ticket's table as the waiters know it: its CODIGO; the id when the table has no
// row any more; "" without a table (ID_MESA 0).
QString CodigoMesa(plataforma::bd::Connection& conexion, int idMesa);

// ---- Establishment (PV_ESTABLECIMIENTO) ------------------------------------------------------

struct EstablecimientoImpreso {
    QString Nombre, Nif, Direccion, Poblacion, Provincia, CPostal;
    std::array<QString, 4> Cabeceras;  // CABECERA_1 to CABECERA_4
    std::array<QString, 3> Pies;       // PIE_1 to PIE_3
    std::array<QString, 5> NomTarifas;  // NOM_TARIFA1 to NOM_TARIFA5
    bool ImprimirLogoTicket = false;
    bool ImprimirLogoFactura = false;
    bool ImprimirTarifa = false;
    bool ImprimirReferencia = false;
};

// The establishment's row; all empty and false when there is none.
EstablecimientoImpreso LeerEstablecimiento(plataforma::bd::Connection& conexion, int idEstablecimiento);
// The rate's name for 1 to 5, "" otherwise.
QString NombreTarifa(const EstablecimientoImpreso& estab, int tarifa);
// "T2: Terraza"; "T0" for a rate without a name column.
QString TextoTarifa(const EstablecimientoImpreso& estab, int tarifa);
// The subheading of a rate's lines: "Tarifa 2: Terraza"; "Tarifa 0".
QString SubtituloTarifa(const EstablecimientoImpreso& estab, int tarifa);
// The rate of all the ticket's lines when they share one; none when they have
// several rates or the ticket has no lines.
std::optional<int> TarifaUnica(plataforma::bd::Connection& conexion, int idFactura);

// ---- Customer and address names ------------------------------------------------------------------

struct ClienteImpreso {
    int IdCliente = 0;
    QString CIF, RazonSocial, DireccionFacturacion, CodPostal;
    int CodPais = 0, CodProvincia = 0, CodPoblacion = 0;
};

// The customer's row; none when there is no customer with that id.
std::optional<ClienteImpreso> ExisteCliente(plataforma::bd::Connection& conexion, int idCliente);
// Names of the address tables: the name of exactly one row, "" for none or several.
QString NombrePais(plataforma::bd::Connection& conexion, int pais);
QString NombreProvincia(plataforma::bd::Connection& conexion, int pais, int provincia);
QString NombrePoblacion(plataforma::bd::Connection& conexion, int pais, int provincia, int poblacion);
// The two address lines of a customer block: postal code and town; province and
// country ("Valencia ( España )").
QString LineaPoblacion(plataforma::bd::Connection& conexion, const ClienteImpreso& cliente);
QString LineaProvincia(plataforma::bd::Connection& conexion, const ClienteImpreso& cliente);

// ---- Lines -------------------------------------------------------------------------------------------

// The name and print flag of a line's article, or of its modifier on a modifier
// line (kind "1"): the article's NOMBRE_KVO (its NOMBRE with `completo`, as the
// graphic printouts name it), the modifier's NOMBRE. "" and false when there is no
// such row.
struct NombreImpreso {
    QString Nombre;
    bool Imprimir = false;
};
NombreImpreso NombreArticulo(plataforma::bd::Connection& conexion, const QString& tipoLinea, int idArticulo,
                             bool completo = false);

struct LineaImpresa {
    LineaTicket Fila;
    QString Nombre;
    bool Imprimir = false;
};

// The ticket's lines with their names (NombreArticulo, `completo`), by line
// number, or by rate and then line number when `porTarifa`.
std::vector<LineaImpresa> LeerLineasImpresas(plataforma::bd::Connection& conexion, int idFactura, bool porTarifa,
                                             bool completo = false);

// The amounts of a line as printed, each rounded to the cent as the screen rounds:
// unit price with tax, amount (unit price times quantity), and the discount's
// amount.
struct ImportesLinea {
    double PrecioIVA = 0;
    double Importe = 0;
    double Descuento = 0;
};
ImportesLinea ImportesDeLinea(const LineaTicket& linea);

// The ticket's charged total, as the screen shows it and the payment took it.
double TotalCobrable(plataforma::bd::Connection& conexion, int idFactura);

// ---- Payment blocks -----------------------------------------------------------------------------------

// One payment as printed, each piece a line: "<method> : %6.2f €.\n"; with payment
// method 1 (cash) also "   Entregado : %6.2f €.\n" and "   Cambio    : %6.2f €.\n".
QString BloqueCobro(const QString& nombreForma, int idFormaPago, double cobrado, double recibido);
// The ticket's payment blocks, every payment row, by payment method.
QStringList BloquesCobro(plataforma::bd::Connection& conexion, int idFactura);
// The payment blocks of a credit collection (PV_CREDITOS_COBROS), by payment method.
QStringList BloquesCobroCredito(plataforma::bd::Connection& conexion, int idCobro);


#pragma once

#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Piezasimpresion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class TModDatos;

// The desk's invoice format (PV_FORMATO_FACTURAS: CARACTERES_X_LINEA, the top and
// left margins; no right margin), or ErrorImpresion saying that `documento` was not
// printed because the desk has none in the establishment.
FormatoTicket FormatoFacturaObligatorio(plataforma::bd::Connection& conexion, int idEstablecimiento, int idCaja,
                                        const QString& documento);

// The customer block of the invoice and of the credit receipt: "CLIENTE Nº: %4s  %s
// NIF:%10s" with the customer's number, R(33) and CIF, then the name, the address
// and the two address lines.
struct BloqueCliente {
    int IdCliente = 0;
    QString CIF, RazonSocial, Direccion, Poblacion, Provincia;
};
BloqueCliente LeerBloqueCliente(plataforma::bd::Connection& conexion, const ClienteImpreso& cliente);

// The heading the invoice and the credit receipt share: the top margin, the
// establishment's name in bold and its tax id and address centred, an empty line.
void ImprimirCabeceraEstablecimiento(TImpresoraTexto& impresora, const EstablecimientoImpreso& estab);
void ImprimirBloqueCliente(TImpresoraTexto& impresora, const BloqueCliente& cliente);

// Everything a text invoice prints, loaded from the database.
struct DatosFacturaTexto {
    FormatoTicket Formato;
    EstablecimientoImpreso Estab;
    CabeceraTicket Cabecera;
    QString Serie;
    bool TarifaUnica = false;
    QString TextoMesa = QStringLiteral(" ");  // "Mesa :" + the table's code (CodigoMesa), " " without a table
    QString TextoTarifa;                      // "T2: Terraza", "Tarifas varias", "" when rates are not printed
    std::optional<BloqueCliente> Cliente;     // the customer invoiced (ID_FACTURARA)
    std::vector<LineaImpresa> Lineas;         // every line, named (modifiers from PV_MODIFICADORES)
    QStringList Bloques;                      // the payment blocks
    std::int64_t Iva = 0;                     // the tax of all the lines, in cents
    std::int64_t Total = 0;                   // the invoice's total, in cents: the ticket's charged total
};

// The amounts of an invoice line in cents: quantity x net price, and the discount on it.
struct ImportesLineaFactura {
    std::int64_t Importe = 0;
    std::int64_t Descuento = 0;
};
ImportesLineaFactura ImportesDeLineaFactura(const LineaTicket& linea);

// One invoice, as the printer receives it.
QByteArray ComponerFacturaTexto(const DatosFacturaTexto& datos, TImpresoraTexto& impresora);

// The invoice of a ticket on the desk's invoice printer (NOMBRE_IMPRESORAF), a text
// printer. CargarDatos once, then Imprimir once per copy.
class TinfFacturaTexto {
public:
    explicit TinfFacturaTexto(TModDatos& modDatos);

    // Loads the invoice; prints nothing. Throws ErrorImpresion when the ticket is not
    // in the database or the desk has no invoice format in the establishment.
    void CargarDatos(int idEstablecimiento, int idCaja, int idFactura);
    // The loaded invoice's bytes (one copy).
    QByteArray Componer();
    // Prints one copy; throws ErrorImpresion when it did not reach the printer.
    void Imprimir();

    TImpresoraTexto Impresora;
    DatosFacturaTexto Datos;

private:
    TModDatos& modDatos_;
    int idCaja_ = 0;
};

// The form-opening rule's global.
extern TinfFacturaTexto* infFacturaTexto;

#pragma once

#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Piezasimpresion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TModDatos;

// Everything a customer ticket or a bill prints, loaded from the database.
struct DatosTicketTexto {
    FormatoTicket Formato;
    EstablecimientoImpreso Estab;
    CabeceraTicket Cabecera;
    bool Cuenta = false;           // a bill: the number instead of the waiter, no payments, no footer
    bool TarifaUnica = false;      // all lines share one rate
    QString TextoMesa = QStringLiteral(" ");  // "Mesa: " + the table's code, " " without a table
    QString TextoTarifa;           // "T2: Terraza", "Tarifas varias", "" when rates are not printed
    QString Referencia;
    int IdCliente = 0;
    int Habitacion = 0;
    std::optional<ClienteImpreso> Cliente;
    QString LineaPoblacion, LineaProvincia;  // the customer's address lines
    std::vector<LineaImpresa> Lineas;
    QStringList Bloques;  // the payment blocks; none on a bill
    double Total = 0;     // the ticket's charged total
};

// One customer ticket or bill, as the printer receives it.
QByteArray ComponerTicketTexto(const DatosTicketTexto& datos, TImpresoraTexto& impresora);

// The customer ticket and the bill on the desk's text printer. Used as the print
// dispatch uses it: CargarDatos once, then Imprimir once per copy.
class TfrmTicketTexto {
public:
    explicit TfrmTicketTexto(TModDatos& modDatos);

    // Loads the ticket for printing; prints nothing. Throws ErrorImpresion when the
    // ticket is not in the database or the desk has no ticket format in the
    // establishment.
    void CargarDatos(int idEstablecimiento, int idCaja, bool cuenta, int idFactura);
    // The loaded ticket's bytes (one copy).
    QByteArray Componer();
    // Prints one copy on the desk's ticket printer (NOMBRE_IMPRESORA); throws
    // ErrorImpresion when it did not reach the printer.
    void Imprimir();

    TImpresoraTexto Impresora;
    DatosTicketTexto Datos;

private:
    TModDatos& modDatos_;
    int idCaja_ = 0;
};

// The form-opening rule's global: created by the print dispatch when null, deleted after use.
extern TfrmTicketTexto* frmTicketTexto;

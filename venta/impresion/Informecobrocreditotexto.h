#pragma once

#include "venta/impresion/Informefacturatexto.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class TModDatos;

// The ticket ids of a collection's list ("12, 15, 20"), each piece trimmed and read
// as a whole number; an empty list gives none. Throws ErrorImpresion naming the
// piece that is not a ticket number.
std::vector<int> IdsDeFacturas(const QString& lista);

// One collected ticket as the receipt lists it.
struct FacturaCobrada {
    QString Numero;          // NUMERO
    QDateTime Cierre;        // FECHA_CIERRE
    std::int64_t Importe = 0;  // its charged total, in cents
};

// Everything the receipt of a credit collection prints, loaded from the database.
struct DatosCobroCreditoTexto {
    FormatoTicket Formato;
    EstablecimientoImpreso Estab;
    int IdCobro = 0;
    QString NombreCaja;  // the collection's desk ("" when the desk is gone)
    QDateTime Fecha;     // FECHA of the collection
    std::optional<BloqueCliente> Cliente;
    std::vector<FacturaCobrada> Facturas;  // in the order of the list
    QStringList Bloques;                   // the collection's payment blocks
};

// The receipt, as the printer receives it.
QByteArray ComponerCobroCreditoTexto(const DatosCobroCreditoTexto& datos, TImpresoraTexto& impresora);

// The receipt of a credit collection on the desk's ticket printer (NOMBRE_IMPRESORA).
class TinfCobroCreditoTexto {
public:
    explicit TinfCobroCreditoTexto(TModDatos& modDatos);

    // Loads the collection `idCobro` of the tickets `facturas` (ids separated by
    // ", "); prints nothing. Throws ErrorImpresion when the collection is not in the
    // database, the list holds something that is no ticket number, or the desk has
    // no ticket format in the establishment.
    void CargarDatos(int idEstablecimiento, int idCaja, int idCobro, const QString& facturas);
    QByteArray Componer();
    // Prints the receipt; throws ErrorImpresion when it did not reach the printer.
    void Imprimir();

    TImpresoraTexto Impresora;
    DatosCobroCreditoTexto Datos;

private:
    TModDatos& modDatos_;
    int idCaja_ = 0;
};

// The form-opening rule's global.
extern TinfCobroCreditoTexto* infCobroCreditoTexto;

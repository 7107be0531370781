#pragma once

#include "venta/caja/Aperturalote.h"

#include <QString>
#include <functional>
#include <vector>

namespace plataforma::bd {
class Connection;
}

// The payments of a ticket or of a credit collection without their windows:
// the list the payment dialog takes, the cash figures of an acceptance, and
// the rows written in PV_FACTURAS_COBROS or PV_CREDITOS_COBROS. Amounts are
// whole cents.
namespace cobros {

using caja::Centimos;

// TIPO_COBRO of PV_FORMASPAGO: which dialog takes a payment of the method. The
// payment dialog records a payment under this number as its ID_FORMAPAGO, which
// the closing, the printouts and the acceptance read back as the kind.
namespace TipoCobro {
inline constexpr int Efectivo = 1;
inline constexpr int Tarjeta = 2;
inline constexpr int Vale = 3;
}  // namespace TipoCobro

// One payment taken in the dialog and not written yet.
struct Cobro {
    int IdFormaPago = 0;    // the kind, 1 to 3
    Centimos Cobrado = 0;   // charged to the document
    Centimos Recibido = 0;  // handed over; 0 but for cash
    QString Nombre;         // the payment method's name, for the list on screen
};

// The cash part of the payments: the sums of the cash entries' amounts and
// whether there was one.
struct Efectivo {
    Centimos Cobrado = 0;
    Centimos Recibido = 0;
    bool Hay = false;
};
Efectivo SumarEfectivo(const std::vector<Cobro>& cobros);

// The document whose payments are written: a ticket (PV_FACTURAS_COBROS by
// ID_FACTURA) or a credit collection (PV_CREDITOS_COBROS by ID_COBRO).
enum class Documento { Ticket, Credito };

// What the payment dialog decided, handed to its opener's completion step.
struct Desenlace {
    QString Estado;            // the outcome code, "2" to "7"
    Centimos Importe = 0;      // the amount to pay
    Centimos Pagado = 0;       // paid before the dialog and in it
    bool Completo = false;     // Pagado reaches Importe
    int IdCliente = 0;         // of a sale on credit
    int IdHabitacion = 0;      // of a room charge
};

// Adds one payment to the document's row of that method (both amounts grow),
// or writes the row when the document has none for it. Every value is bound.
void RegistrarCobro(plataforma::bd::Connection& c, Documento documento, int idDocumento, int idFormaPago,
                    Centimos cobrado, Centimos recibido);

// The acceptance: every payment in order, then the opener's completion step
// (when there is one), in one transaction. On an error nothing stays written
// and the error goes on.
void RegistrarCobros(plataforma::bd::Connection& c, Documento documento, int idDocumento,
                     const std::vector<Cobro>& cobros, const std::function<void()>& cierre);

}  // namespace cobros

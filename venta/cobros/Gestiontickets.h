#pragma once

#include <QString>

class CZULSQL;
namespace plataforma::bd {
class Connection;
}

// What ticket management reads and does on a stored ticket, away from its window.
namespace cobros {

// The text of a ticket's state: "ACTIVO" ... "FACTURADO"; "CARGADO HABITACION (<room>)" and
// "ANULADO (UNIDO A T:<collection>)" name their room and collection; "ERROR" for a state that is no number,
// "DESCONOCIDO" for any other number.
QString DescripcionEstado(const QString& estado, int habitacion, int idCobro);

// Whether "Anular" is offered on a ticket in `estado`: every state but the split, merged and cancelled ones.
bool EstadoAnulable(const QString& estado);
// Whether cancelling a ticket in `estado` needs the user's PV_CIERRE right: any state but open and pending (a sale
// already settled drops out of its batch's figures and gives its stock back).
bool AnularPideCierre(const QString& estado);

// A ticket's amounts by its lines (base less discount, tax on it) and its payments, in euros.
struct TotalesTicket {
    double Neto = 0, Iva = 0, Cobrado = 0;
    double Total() const { return Neto + Iva; }
    double Pendiente() const { return Total() - Cobrado; }
};
TotalesTicket TotalesDeTicket(plataforma::bd::Connection& c, int idFactura);

// A line's amounts: the price with tax before the discount, and the line's total (discounted, with tax).
double PrecioConIva(double precioNeto, double impuesto);
double TotalLinea(double cantidad, double precioNeto, double descuento, double impuesto);

enum class Anulacion {
    Anulado,
    Abierto,     // open at a desk ('0'): it is cancelled on the sales screen
    NoAnulable,  // split, merged or already cancelled
    Cambiado,    // its state is no longer the one shown (or the ticket is gone): nothing written
};

// Cancels the ticket in the state the screen shows, in one transaction: its state becomes '10' only while it is
// still `estadoMostrado`; the stock its batch's closing took goes back (caja::DevolverStock); its table is freed
// by the terminal's rule (Ticket::LiberarMesa). Anything but Anulado writes nothing. Throws
// plataforma::bd::DatabaseError when a statement fails (nothing stays written).
Anulacion AnularTicket(plataforma::bd::Connection& c, const CZULSQL& dialecto, int idFactura,
                       const QString& estadoMostrado);

// What the user is told when the cancellation did not happen; empty for Anulado.
QString TextoAnulacion(Anulacion resultado, const QString& numero);

}  // namespace cobros

#pragma once

#include <QString>
#include <cstdint>

struct TDatosTicket;
namespace plataforma::bd {
class Connection;
}

// The ticket's totals as the main screen shows them.
struct Totales {
    double TotNeto = 0;    // sum of the lines' net amounts after discount
    double TotIVA = 0;     // sum of their tax
    double Total = 0;      // TotNeto + TotIVA rounded to 2 decimals
    double Cobrado = 0;    // DatosTicket.Cobrado
    double Pendiente = 0;  // Total - Cobrado, in whole cents
};

// Sums the lines of the ticket on screen (0 when it has none), stores the rounded
// total in ticket.Total and returns the five amounts.
Totales CalcularTotales(plataforma::bd::Connection& conexion, TDatosTicket& ticket);

// A money amount in whole cents (halves to even).
std::int64_t Centimos(double importe);
// ticket.Total rounded to 2 decimals.
double TotalTicket(const TDatosTicket& ticket);
// TotalTicket - ticket.Cobrado, computed in cents.
double ImportePendiente(const TDatosTicket& ticket);

// The texts of lblTotalNeto, lblTotalIVA, lblTotal, lblCobrado and lblTotalPagar:
// "%6.2f €" with a decimal comma.
struct TextosTotales {
    QString Neto, IVA, Total, Cobrado, Pagar;
};
QString TextoImporte(double importe);
TextosTotales TextosDeTotales(const Totales& totales);
// BorrarTotales: "0,00 €" in all five.
TextosTotales TotalesBorrados();

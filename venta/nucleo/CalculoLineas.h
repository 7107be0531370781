#pragma once

#include <QString>
#include <array>

// Arithmetic and texts of the ticket's lines: no database, no widgets.

// value / 10^-n rounded to the nearest whole number (halves to the even
// neighbour), times 10^-n.
double Redondear(double valor, int decimales);

// The amount of a typed text: the part before the first "€", with a decimal
// point or comma; 0 when it is not a number ("0." and "12." are 0 and 12).
double TextoAImporte(const QString& texto);

// A discount typed on the keypad: the text as a whole number (0 when it is
// not one), kept between 0 and 100.
int DescuentoDeTexto(const QString& texto);

// A price with tax typed in price mode as a net price: rounded to 4 decimals.
double PrecioNetoDeTecleado(const QString& precioConImpuesto, double impuesto);

// ---- Calculated fields of a line -----------------------------------------------------------

// Unit price with tax, before the discount.
double PrecioIVA(double neto, double impuesto);
// Unit price with discount and tax.
double PVP(double neto, double descuento, double impuesto);
double TotalLinea(double cantidad, double pvp);

struct CalculoLinea {
    double PrecioIVA = 0;
    double PVP = 0;
    double TotalLinea = 0;
};
// The calculated fields of the line grid (PRECIO_NETO, DESCUENTO, IMPUESTO, CANTIDAD).
CalculoLinea CalcularLinea(double neto, double descuento, double impuesto, double cantidad);

// The text of the total column: "INVITA." on an invitation line, else "%3.2f".
QString TextoTotalLinea(const QString& tipoLinea, double totalLinea);

// ---- Pole display --------------------------------------------------------------------------

// "%-20s": the article's name on the first line.
QString VisorNombre(const QString& nombre);
// "%5s x %5.2f=%5.2f€": quantity as text, unit price with tax, amount.
QString VisorLinea(const QString& cantidad, double precioIVA, double importe);
// "%20s" and "%5s x  INVITACIÓN" for an invitation.
QString VisorNombreInvitacion(const QString& nombre);
QString VisorInvitacion(const QString& cantidad);

// ---- Articles and lines ---------------------------------------------------------------------

// What a line needs of its article (a row of PV_ARTICULOS).
struct ArticuloVenta {
    int IdArticulo = 0;
    QString NombreKvo;
    int IdImpuesto = 0;
    std::array<double, 5> Precios{};  // PRECIO_1 to PRECIO_5
    bool Pesaje = false;
    bool NecesitaModificador = false;
};

// The price of the rate's column; a rate other than 1 whose price is 0 takes
// PRECIO_1. A rate outside 1 to 5 names no column: plataforma::bd::DatabaseError.
double PrecioArticulo(const ArticuloVenta& articulo, int tarifa);

// A row of PV_FACTURAS_LINEAS.
struct LineaTicket {
    int IdFactura = 0;
    int Linea = 0;
    double Cantidad = 0;
    QString TipoLinea;
    int Tarifa = 0;
    int IdArticulo = 0;
    double Descuento = 0;
    double PrecioNeto = 0;
    double Impuesto = 0;
};

// Whether more of the article at that net price adds to the line: an article
// line of the same article, without discount, whose net price equals the given
// one to 1/10000.
bool LineaIgual(const LineaTicket& linea, int idArticulo, double precioNeto);

// Enabling of the line buttons for the current line.
struct BotonesLinea {
    bool Eliminar = false, Abajo = false, Arriba = false;
    bool Invitar = false, CambiarUnidades = false, Dtos = false;
};
BotonesLinea HabilitarBotonesLinea(bool hayLineas, const QString& tipoLineaActual);

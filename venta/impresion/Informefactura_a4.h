#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TModDatos;
namespace plataforma::informes {
struct PageModel;
}

// One line of the A4 invoice with its calculated amounts, each in cents.
struct LineaFactura {
    int Tarifa = 0;
    bool MarcaTarifa = false;  // the first line of its price rate: the rate is marked (" 2")
    double Cantidad = 0, PrecioNeto = 0, Descuento = 0, Impuesto = 0;  // Descuento and Impuesto in percent
    QString Nombre;
    double ImporteDto = 0;       // discount per unit (not rounded)
    std::int64_t Base = 0;       // quantity x (price - discount per unit): TotalLineaMostrar
    std::int64_t Iva = 0;        // its tax at the line's rate
    std::int64_t Total = 0;      // Base + Iva: TotalLinea
};
LineaFactura CalcularLineaFactura(double cantidad, double precioNeto, double descuento, double impuesto);

// One of the three VAT boxes: the rate it sums, and its sums in cents.
struct CajaIva {
    double Tipo = 0;
    bool HayTipo = false;  // an active rate fills this box
    std::int64_t Base = 0, Iva = 0;
    bool Visible() const { return Iva != 0; }
};
// The boxes of the first three active rates (in that order): each line counts in
// the first box whose rate equals its tax, compared as numbers; a line of another
// rate counts in none.
std::array<CajaIva, 3> CajasIva(const std::vector<LineaFactura>& lineas, const std::vector<double>& tipos);
// The top, in layout pixels of the group footer, of the n-th box shown (0-based),
// and of the total frame with `visibles` boxes shown: 29, 71, 113 and 160.
double ArribaCajaIva(int posicion);
double ArribaTotal(int visibles);
// "18 €", "1,8 €": the sum to 2 decimals, without trailing zeros.
QString TextoImporteCaja(std::int64_t centimos);

// Everything the A4 invoice prints, loaded from the database.
struct DatosFacturaA4 {
    int IdFactura = 0;
    QString Serie, Numero;
    QDateTime FechaCierre;
    int IdCaja = 0;
    // The establishment, with its composed texts.
    QString Nombre, Direccion, DireccionCompleta, TelFax, NombrePiePagina, Nif;
    bool ImprimirLogo = false;  // IMPRIMIR_LOGO_FACTURA
    QByteArray Logo;            // LOGOTIPOKVO
    // The customer invoiced; all empty when there is none.
    QString CIF, RazonSocial, DireccionFacturacion, DireccionCalculado;
    std::vector<LineaFactura> Lineas;  // by price rate and line number
    std::array<CajaIva, 3> Cajas{};
    std::int64_t Subtotal = 0, Total = 0;  // cents: the lines' bases, and their totals
    QStringList Bloques;                   // the payment blocks
    QDateTime Impreso;                     // the print date shown at the foot
};

// The invoice on A4, laid out.
plataforma::informes::PageModel ComponerFacturaA4(const DatosFacturaA4& datos);

// The A4 invoice of a ticket, on the invoice printer (NOMBRE_IMPRESORAF) of the
// desk that prints it.
class TInfFactura_A4 {
public:
    explicit TInfFactura_A4(TModDatos& modDatos);

    // Loads the ticket's invoice; prints nothing. Throws ErrorImpresion when the
    // ticket is not in the database.
    void CargarDatos(int idFactura, int idCaja);
    plataforma::informes::PageModel Componer() const;
    // Prints one copy (ImprimirPaginas, Impresiongrafica.h): returns the notice of a
    // printer other than the desk's; throws ErrorImpresion when it did not print.
    QString Imprimir();

    DatosFacturaA4 Datos;
    QString Impresora;  // the desk's invoice printer value
    std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };

private:
    TModDatos& modDatos_;
};

// The form-opening rule's global.
extern TInfFactura_A4* InfFactura_A4;

// Prints `copias` copies of the ticket's A4 invoice for the desk, by the form-opening
// rule. Returns the notices (a printer other than the desk's), empty when none;
// throws ErrorImpresion when a copy did not print.
QString ImprimirFacturaA4(TModDatos& modDatos, int idFactura, int idCaja, int copias);

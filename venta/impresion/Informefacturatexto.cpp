/*
 * Builds and prints a ticket's invoice on a text printer. CargarDatos reads the ticket's heading,
 * series, the desk's invoice format, the establishment, the rate, the table, the customer, the
 * lines, the payment blocks and the totals into a local DatosFacturaTexto. It then picks the
 * printer device and moves that data into Datos. Componer lays Datos out through
 * ComponerFacturaTexto: it opens the printer with the format, prints the heading, the lines and
 * the footer, and returns the printer's bytes. Imprimir sends those bytes, so CargarDatos must run
 * before Componer or Imprimir.
 */
#include "venta/impresion/Informefacturatexto.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Mdatos.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Totales.h"

using plataforma::texto::format;

// Starts null; nothing in this file assigns it.
TinfFacturaTexto* infFacturaTexto = nullptr;

namespace {

// Cents to euros for the printf-style amounts, e.g. 1234 gives 12.34.
double euros(std::int64_t centimos) { return static_cast<double>(centimos) / 100; }

// The name used in the error messages and when sending: series "A" and number 57 give "la factura
// nº A/57", and without a series "la factura nº 57". It needs Cabecera and Serie already filled.
QString nombreDocumento(const DatosFacturaTexto& d) {
    return QStringLiteral("la factura nº ") + (d.Serie.isEmpty() ? QString() : d.Serie + QLatin1Char('/')) +
           d.Cabecera.Numero;
}

// R pads through the printer's Relleno so the number and status, and the desk and opening date,
// share a line. The customer block appears only when CargarDatos found the customer.
void imprimirCabecera(const DatosFacturaTexto& d, TImpresoraTexto& imp) {
    // Every body line goes out with false as the second argument, unlike the establishment lines,
    // which pass true.
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    const auto R = [&](int n) { return imp.Relleno(n, QStringLiteral(" ")); };
    ImprimirCabeceraEstablecimiento(imp, d.Estab);
    plana(format(QStringLiteral("Factura nº : %-10s %s %10s"),
                 {d.Cabecera.Numero, R(35), TextoEstadoTicket(d.Cabecera.Estado)}));
    plana(format(QStringLiteral("%-10s %s %16s"), {d.Cabecera.NombreCaja, R(28), FechaTexto16(d.Cabecera.Apertura)}));
    if (d.Cliente) ImprimirBloqueCliente(imp, *d.Cliente);
    plana(QString());
    plana(format(QStringLiteral("%-12s %s %20s"), {d.TextoMesa, R(34), d.TextoTarifa}));
    plana(QStringLiteral("Uds.      Artículo      P./Un.  Total"));
    plana(QStringLiteral("---- ------------------ ------ -------- "));
}

// tarifaAnterior starts at -1 so the first line's rate differs from it. A rate subtitle is printed
// on each change of rate, but only when rates are printed and the invoice has more than one.
// CargarDatos orders the lines by rate in exactly that case.
void imprimirLineas(const DatosFacturaTexto& d, TImpresoraTexto& imp) {
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    int tarifaAnterior = -1;
    for (const LineaImpresa& l : d.Lineas) {
        const LineaTicket& fila = l.Fila;
        if (fila.Tarifa != tarifaAnterior && !d.TarifaUnica && d.Estab.ImprimirTarifa) {
            plana(SubtituloTarifa(d.Estab, fila.Tarifa));
            tarifaAnterior = fila.Tarifa;
        }
        // Net amounts without tax, e.g. 2 x 1.50 prints 3.00. The quantity is shown with no
        // decimals and the name is cut to 18 characters.
        const ImportesLineaFactura importes = ImportesDeLineaFactura(fila);
        plana(format(QStringLiteral("%3s  %-18s %5s %7s"),
                     {format(QStringLiteral("%3.0f"), {fila.Cantidad}), l.Nombre.left(18),
                      format(QStringLiteral("%4.2f"), {fila.PrecioNeto}),
                      format(QStringLiteral("%5.2f"), {euros(importes.Importe)})}));
        // The line's amount stays before the discount; the discount goes on its own line as a
        // percentage and a negative amount.
        if (fila.Descuento != 0)
            plana(format(QStringLiteral("      Descuento           %3.0f%%  -%5.2f"),
                         {fila.Descuento, euros(importes.Descuento)}));
    }
}

// The payment blocks are printed as they are, after the bold total. The paper then feeds 8 through
// Avanzar and is cut last.
void imprimirPie(const DatosFacturaTexto& d, TImpresoraTexto& imp) {
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    plana(QStringLiteral("--------------------------------------- "));
    plana(format(QStringLiteral("                      IVA   : %7.2f€"), {euros(d.Iva)}));
    imp.ActivarNegrita();
    plana(format(QStringLiteral("                      TOTAL : %7.2f€"), {euros(d.Total)}));
    imp.DesactivarNegrita();
    for (const QString& bloque : d.Bloques) imp.ImprimirTexto(bloque, false);
    plana(QString());
    imp.Avanzar(8);
    imp.Cortar();
}

}  // namespace

// Reads only the first row. Width and the top and left margins come from the table; the other
// FormatoTicket fields keep their defaults. No row throws ErrorImpresion naming documento, the
// desk and the establishment.
FormatoTicket FormatoFacturaObligatorio(plataforma::bd::Connection& conexion, int idEstablecimiento, int idCaja,
                                        const QString& documento) {
    const auto f = conexion.select(
        QStringLiteral("Select CARACTERES_X_LINEA, MARGEN_SUPERIOR, MARGEN_IZQUIERDO from PV_FORMATO_FACTURAS "
                       "where ID_ESTABLECIMIENTO = :establecimiento and id_Caja = :caja"),
        {{QStringLiteral("establecimiento"), idEstablecimiento}, {QStringLiteral("caja"), idCaja}});
    if (f->rowCount() == 0)
        throw ErrorImpresion(QStringLiteral("No se ha impreso %1: la caja %2 no tiene formato de factura en el "
                                            "establecimiento %3.\nDefina en la administración el formato de las "
                                            "facturas de la caja (caracteres por línea y márgenes).")
                                 .arg(documento)
                                 .arg(idCaja)
                                 .arg(idEstablecimiento));
    FormatoTicket formato;
    formato.Ancho = f->value(0, 0).toInt();
    formato.MargenSuperior = f->value(0, 1).toInt();
    formato.MargenIzquierdo = f->value(0, 2).toInt();
    return formato;
}

// The town line is the postal code plus the town's name, and the province line is "province (
// country )". A name whose lookup does not find exactly one row comes out empty.
BloqueCliente LeerBloqueCliente(plataforma::bd::Connection& conexion, const ClienteImpreso& cliente) {
    return {cliente.IdCliente, cliente.CIF, cliente.RazonSocial, cliente.DireccionFacturacion, LineaPoblacion(conexion, cliente),
            LineaProvincia(conexion, cliente)};
}

// The top margin is fed before any heading text. The name, tax id and address lines pass true, and
// the closing empty line passes false.
void ImprimirCabeceraEstablecimiento(TImpresoraTexto& imp, const EstablecimientoImpreso& estab) {
    imp.Avanzar(imp.MargenSuperior);
    imp.ActivarNegrita();
    imp.ImprimirLinea(estab.Nombre, true);
    imp.DesactivarNegrita();
    imp.ImprimirLinea(format(QStringLiteral("C.I.F.: %s"), {estab.Nif}), true);
    imp.ImprimirLinea(estab.Direccion, true);
    imp.ImprimirLinea(format(QStringLiteral("%s %s"), {estab.CPostal, estab.Poblacion}), true);
    imp.ImprimirLinea(estab.Provincia, true);
    imp.ImprimirLinea(QString(), false);
}

// The customer number is padded to 4 and the CIF right-aligned in 10, both handed to
// ImprimirLineaIdentificador.
void ImprimirBloqueCliente(TImpresoraTexto& imp, const BloqueCliente& cliente) {
    imp.ImprimirLineaIdentificador(format(QStringLiteral("CLIENTE Nº: %4s  %s NIF:"),
                                          {QString::number(cliente.IdCliente), imp.Relleno(33, QStringLiteral(" "))}),
                                   format(QStringLiteral("%10s"), {cliente.CIF}));
    // All four lines are printed, even when empty, so the block always takes the same height.
    for (const QString& linea : {cliente.RazonSocial, cliente.Direccion, cliente.Poblacion, cliente.Provincia})
        imp.ImprimirLinea(linea, false);
}

// Quantity x net price, with no tax: 3 x 2.10 gives 630 cents, and a 10 discount gives 63 cents
// off.
ImportesLineaFactura ImportesDeLineaFactura(const LineaTicket& linea) {
    const double importe = linea.Cantidad * linea.PrecioNeto;
    return {Centimos(importe), Centimos(importe * linea.Descuento * 0.01)};
}

// EmpezarImpreso applies the format and opens the printer before any line is printed. Each call
// starts a fresh print, so Terminar returns one copy's bytes.
QByteArray ComponerFacturaTexto(const DatosFacturaTexto& datos, TImpresoraTexto& impresora) {
    EmpezarImpreso(impresora, datos.Formato);
    imprimirCabecera(datos, impresora);
    imprimirLineas(datos, impresora);
    imprimirPie(datos, impresora);
    return impresora.Terminar();
}

TinfFacturaTexto::TinfFacturaTexto(TModDatos& modDatos) : modDatos_(modDatos) {}

// The data is built in d and moved into Datos only at the end, so a throw leaves the previous
// Datos in place. idCaja_ changes at once, though.
void TinfFacturaTexto::CargarDatos(int idEstablecimiento, int idCaja, int idFactura) {
    plataforma::bd::Connection& c = modDatos_.ADOConexion;
    DatosFacturaTexto d;
    idCaja_ = idCaja;
    // A desk or a waiter that is gone leaves its name empty; the invoice still prints.
    const std::optional<CabeceraTicket> cabecera = LeerCabeceraTicket(c, idFactura);
    if (!cabecera)
        throw ErrorImpresion(QStringLiteral("No se ha impreso la factura: el ticket no está en la base de datos."));
    d.Cabecera = *cabecera;
    // The series is read here so that nombreDocumento, passed to the format lookup below, already
    // includes it.
    const auto factura = c.select(
        QStringLiteral("Select ID_MESA, Id_FacturarA, SERIE from PV_FACTURAS where ID_FACTURA = :factura"),
        {{QStringLiteral("factura"), idFactura}});
    const int idMesa = factura->value(0, 0).toInt();
    const int idCliente = factura->value(0, 1).toInt();
    d.Serie = factura->value(0, 2).toString();
    d.Formato = FormatoFacturaObligatorio(c, idEstablecimiento, idCaja, nombreDocumento(d));

    d.Estab = LeerEstablecimiento(c, idEstablecimiento);
    // When the establishment does not print rates, TarifaUnica stays false and TextoTarifa stays
    // empty. The lines are then read in LINEA order, and imprimirLineas prints no subtitles.
    if (d.Estab.ImprimirTarifa) {
        const std::optional<int> tarifa = TarifaUnica(c, idFactura);
        d.TarifaUnica = tarifa.has_value();
        d.TextoTarifa = tarifa ? TextoTarifa(d.Estab, *tarifa) : QStringLiteral("Tarifas varias");
    }
    // Without a table, TextoMesa keeps its " " default.
    if (idMesa != 0) d.TextoMesa = QStringLiteral("Mesa :") + CodigoMesa(c, idMesa);
    if (const std::optional<ClienteImpreso> cliente = ExisteCliente(c, idCliente))
        d.Cliente = LeerBloqueCliente(c, *cliente);
    // Every line is printed, by rate when the rates are printed; articles by their
    // full name, modifier lines by the modifier's.
    d.Lineas = LeerLineasImpresas(c, idFactura, d.Estab.ImprimirTarifa && !d.TarifaUnica, true);
    d.Bloques = BloquesCobro(c, idFactura);
    TDatosTicket ticket;
    ticket.IdFacturaNum = idFactura;
    // The totals come from CalcularTotales with a ticket that carries only the invoice id, and are
    // turned into cents.
    const Totales totales = CalcularTotales(c, ticket);
    d.Iva = Centimos(totales.TotIVA);
    d.Total = Centimos(totales.Total);
    // The invoice printer is looked up by the desk id as text.
    Impresora.Dispositivo = modDatos_.ImpresoraFacturas(QString::number(idCaja));
    Datos = std::move(d);
}

// The whole layout is re-run on each call, so every copy is composed afresh from Datos.
QByteArray TinfFacturaTexto::Componer() { return ComponerFacturaTexto(Datos, Impresora); }

// The failure text names the desk's invoice printer and tells the user the sale is recorded, so
// the invoice can be reprinted.
void TinfFacturaTexto::Imprimir() {
    EnviarImpreso(Impresora.Dispositivo, Componer(), nombreDocumento(Datos),
                  QStringLiteral("la impresora de facturas de la caja %1").arg(idCaja_),
                  QStringLiteral("La venta ha quedado registrada: puede imprimir la factura de nuevo cuando la "
                                 "impresora esté lista."));
}

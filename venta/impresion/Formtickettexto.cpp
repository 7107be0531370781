/*
 * Prints a customer ticket or bill on a desk's text printer. CargarDatos reads everything into
 * Datos: header, the desk's format, table, reference, customer and room, establishment, tariffs,
 * lines, payment blocks and total. It also sets the printer path. Componer passes Datos and
 * Impresora to ComponerTicketTexto, which applies the format, opens the printer and writes header,
 * lines and footer using line formats derived from the printer's line width. Imprimir composes,
 * sends, and throws ErrorImpresion naming the desk when the send fails.
 */
#include "venta/impresion/Formtickettexto.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Mdatos.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Totales.h"

#include <algorithm>

using plataforma::texto::format;

TfrmTicketTexto* frmTicketTexto = nullptr;

namespace {

// The formats of the lines, which depend on the decimals of quantities (d) and on
// the width left for the name: what the line's width (`anchoLinea`, the printer's
// AnchoLinea) leaves after the quantity, the price and the amount, so that an article
// line ends within the line with its figures whole.
struct FormatosLinea {
    QString Articulo, Invitacion, Cantidad, Modificador, Cabecera, Regla;
    int RellenoCabecera = 0, RellenoRegla = 0;
};

// Article line length is (d+3) + 1 + w + 1 + 5 + 1 + 7 = d + w + 18, and w = anchoLinea - d - 19
// leaves one column spare. Example: anchoLinea 42 and d = 2 give w = 21 and a 41-character line,
// if the figures fit their widths.
FormatosLinea formatosLinea(const FormatoTicket& f, int anchoLinea) {
    const int d = std::max(f.DecimalesUds, 0);
    const int w = std::max(anchoLinea - d - 19, 0);
    FormatosLinea r;
    const QString cantidad = QStringLiteral("%") + QString::number(d + 3);
    const QString nombre = QStringLiteral(" %-") + QString::number(w) + QStringLiteral("s");
    r.Articulo = cantidad + QStringLiteral("s") + nombre + QStringLiteral(" %5s %7s");
    // Two decimals use a fixed 19-character name field. Other decimal counts reuse the article's
    // quantity and name widths.
    r.Invitacion = d == 2 ? QStringLiteral("%5s %-19s       Invita.")
                          : cantidad + QStringLiteral("s") + nombre + QStringLiteral("       Invita.");
    // The quantity prints with d decimals in d+3 columns; d = 2 gives %5.2f, so 12.5 prints as
    // "12.50".
    r.Cantidad = cantidad + QStringLiteral(".") + QString::number(d) + QStringLiteral("f");
    struct PorDecimales {
        const char *cabecera, *regla, *modificador;
        int nCabecera, nRegla;
    };
    static const PorDecimales tabla[] = {
        {"Uds %sArtículo       P./Un.  Total", "--- %s-------------- ------ --------", "     %-20s     %7s", 33, 33},
        {"Uds. %sArtículo       P./Un.  Total", "---- %s-------------- ------ --------", "      %-19s     %7s", 34, 34},
        {" Uds. %sArtículo       P./Un.  Total", "----- %s-------------- ------ --------", "       %-18s     %7s", 35,
         35},
        {" Uds. %sArtículo       P./Un.  Total", "------ %s-------------- ------ --------", "        %-17s     %7s",
         35, 36},
    };
    // More than three decimals reuse the last row. The row's counts are passed to Relleno to fill
    // the heading and the rule.
    const PorDecimales& t = tabla[std::min(d, 3)];
    r.Cabecera = QString::fromUtf8(t.cabecera);
    r.Regla = QString::fromUtf8(t.regla);
    r.Modificador = QString::fromUtf8(t.modificador);
    r.RellenoCabecera = t.nCabecera;
    r.RellenoRegla = t.nRegla;
    return r;
}

// State 6 or 7 counts as charged to a customer; 7 prints as a room charge.
bool cargoACliente(const DatosTicketTexto& d) {
    return d.Cabecera.Estado == 6 || d.Cabecera.Estado == 7;
}

void imprimirCabecera(const DatosTicketTexto& d, const FormatosLinea& f, TImpresoraTexto& imp) {
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    const auto R = [&](int n) { return imp.Relleno(n, QStringLiteral(" ")); };
    imp.Avanzar(imp.MargenSuperior);
    if (d.Estab.ImprimirLogoTicket) imp.ImprimirLogo(1);
    // An empty first heading is skipped, along with its bold and double-size switches; later empty
    // headings are also skipped.
    if (!d.Estab.Cabeceras[0].isEmpty()) {
        imp.ActivarNegrita();
        imp.ActivarDobleTamano();
        imp.ImprimirLinea(d.Estab.Cabeceras[0], true);
        imp.DesactivarDobleTamano();
        imp.DesactivarNegrita();
    }
    for (int i = 1; i < 4; ++i)
        if (!d.Estab.Cabeceras[i].isEmpty()) imp.ImprimirLinea(d.Estab.Cabeceras[i], true);
    plana(QString());
    if (d.Estab.ImprimirReferencia)
        plana(d.Referencia.isEmpty() ? QStringLiteral("Ref : #") + d.Cabecera.Numero
                                     : QStringLiteral("Ref : ") + d.Referencia);
    plana(format(QStringLiteral("%-12s%s %20s"), {d.TextoMesa, R(33), d.TextoTarifa}));
    if (d.Cuenta)
        plana(format(QStringLiteral("Cuenta nº : %-10s "), {d.Cabecera.Numero}));
    else
        plana(format(QStringLiteral("Le atendió: %-10s%s %10s"),
                     {d.Cabecera.Usuario, R(33), TextoEstadoTicket(d.Cabecera.Estado)}));
    plana(format(QStringLiteral("%-10s %s %19s"), {d.Cabecera.NombreCaja, R(31), FechaTexto19(d.Cabecera.Apertura)}));
    plana(CodigoTicket(d.Cabecera.Apertura, d.Cabecera.IdFactura));
    // The client block needs a customer id and a charge state. The address lines print only when
    // ExisteCliente found the customer.
    if (d.IdCliente >= 1 && cargoACliente(d)) {
        plana(d.Cabecera.Estado == 7
                  ? QStringLiteral("CARGADO A LA HABITACIÓN Nº ") + QString::number(d.Habitacion)
                  : QStringLiteral("CARGADO A : "));
        if (d.Cliente) {
            imp.ImprimirLineaIdentificador(QStringLiteral("CLIENTE Nº :") + QString::number(d.Cliente->IdCliente) +
                                               QStringLiteral("  CIF/NIF : "),
                                           d.Cliente->CIF);
            plana(d.Cliente->RazonSocial);
            plana(d.Cliente->DireccionFacturacion);
            plana(d.LineaPoblacion);
            plana(d.LineaProvincia);
        }
    }
    plana(QString());
    plana(format(f.Cabecera, {R(f.RellenoCabecera)}));
    plana(format(f.Regla, {imp.Relleno(f.RellenoRegla, QStringLiteral("-"))}));
}

void imprimirLineas(const DatosTicketTexto& d, const FormatosLinea& f, TImpresoraTexto& imp) {
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    const int decimales = std::max(d.Formato.DecimalesUds, 0);
    int tarifaAnterior = -1;
    for (const LineaImpresa& l : d.Lineas) {
        const LineaTicket& fila = l.Fila;
        // tarifaAnterior starts at -1, so the first printed line opens a subtitle. Subtitles print
        // only with several tariffs and tariff printing on. A line that is not printed neither
        // prints a subtitle nor changes tarifaAnterior.
        if (fila.Tarifa != tarifaAnterior && !d.TarifaUnica && d.Estab.ImprimirTarifa && l.Imprimir) {
            plana(SubtituloTarifa(d.Estab, fila.Tarifa));
            tarifaAnterior = fila.Tarifa;
        }
        if (!l.Imprimir) continue;
        const ImportesLinea importes = ImportesDeLinea(fila);
        const QString cantidad = format(f.Cantidad, {fila.Cantidad});
        // The name is cut to 20 - d characters, so it is shorter than the padded name field.
        const QString nombre = l.Nombre.left(std::max(20 - decimales, 0));
        if (fila.TipoLinea == TipoLinea::Invitacion) {
            plana(format(f.Invitacion, {cantidad, nombre}));
        } else if (fila.TipoLinea == TipoLinea::Modificador) {
            imp.ActivarCondensada();
            // A modifier whose amount rounds to zero cents prints a blank instead of 0.00.
            const QString importe = Centimos(importes.Importe) == 0
                                        ? QStringLiteral(" ")
                                        : format(QStringLiteral("%5.2f"), {importes.Importe});
            plana(format(f.Modificador, {nombre, importe}));
            imp.DesactivarCondensada();
        } else {
            plana(format(f.Articulo, {cantidad, nombre, format(QStringLiteral("%4.2f"), {importes.PrecioIVA}),
                                      format(QStringLiteral("%5.2f"), {importes.Importe})}));
            // A discounted line gets a second line with the percentage and the amount taken off.
            if (fila.Descuento != 0)
                plana(format(QStringLiteral("      Descuento %s %3.0f%%  -%5.2f"),
                             {imp.Relleno(30, QStringLiteral(" ")), fila.Descuento, importes.Descuento}));
        }
    }
}

void imprimirPie(const DatosTicketTexto& d, TImpresoraTexto& imp) {
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    const auto R = [&](int n) { return imp.Relleno(n, QStringLiteral(" ")); };
    plana(imp.Relleno(0, QStringLiteral("-")));
    imp.ActivarNegrita();
    plana(format(QStringLiteral("%s TOTAL : %7.2f€"), {R(17), d.Total}));
    imp.DesactivarNegrita();
    plana(format(QStringLiteral("%s I.V.A. Incluído"), {R(16)}));
    // IdCliente > 0 is the same test as the header's >= 1, so the signature space goes with the
    // client block.
    if (d.IdCliente > 0 && cargoACliente(d)) {
        plana(QString());
        plana(QStringLiteral(" FIRMA CLIENTE "));
        imp.Avanzar(4);
    }
    // A bill stops after the VAT line; only a ticket prints payment blocks and footers.
    if (!d.Cuenta) {
        for (const QString& bloque : d.Bloques) imp.ImprimirTexto(bloque, false);
        plana(QString());
        for (const QString& pie : d.Estab.Pies) imp.ImprimirLinea(pie, true);
    }
    imp.Avanzar(8);
    imp.Cortar();
}

QString nombreDocumento(const DatosTicketTexto& d) {
    return (d.Cuenta ? QStringLiteral("la cuenta nº ") : QStringLiteral("el ticket nº ")) + d.Cabecera.Numero;
}

}  // namespace

QByteArray ComponerTicketTexto(const DatosTicketTexto& datos, TImpresoraTexto& impresora) {
    AplicarFormato(impresora, datos.Formato);
    impresora.Abrir();
    impresora.SeleccionarTablaCaracteres();
    // The line formats are built after the format is applied and the printer opened, from the
    // width AnchoLinea reports at that point.
    const FormatosLinea formatos = formatosLinea(datos.Formato, impresora.AnchoLinea());
    imprimirCabecera(datos, formatos, impresora);
    imprimirLineas(datos, formatos, impresora);
    imprimirPie(datos, impresora);
    return impresora.Terminar();
}

TfrmTicketTexto::TfrmTicketTexto(TModDatos& modDatos) : modDatos_(modDatos) {}

void TfrmTicketTexto::CargarDatos(int idEstablecimiento, int idCaja, bool cuenta, int idFactura) {
    plataforma::bd::Connection& c = modDatos_.ADOConexion;
    DatosTicketTexto d;
    d.Cuenta = cuenta;
    // idCaja_ is set before any read that can throw. Datos is replaced only at the end, so a
    // failed load keeps the previous ticket in Datos.
    idCaja_ = idCaja;
    d.Cabecera = CabeceraObligatoria(c, idFactura, cuenta);
    d.Formato = FormatoTicketObligatorio(c, idEstablecimiento, idCaja, nombreDocumento(d));

    const auto factura = c.select(
        QStringLiteral("Select ID_MESA, Referencia, IDCLIENTE, Habitacion from PV_FACTURAS where ID_FACTURA = :factura"),
        {{QStringLiteral("factura"), idFactura}});
    const int idMesa = factura->value(0, 0).toInt();
    d.Referencia = factura->value(0, 1).toString();
    d.IdCliente = factura->value(0, 2).toInt();
    d.Habitacion = factura->value(0, 3).toInt();

    d.Estab = LeerEstablecimiento(c, idEstablecimiento);
    // Tariff information is read only when the establishment prints tariffs. Without it,
    // TarifaUnica stays false and TextoTarifa keeps its default.
    if (d.Estab.ImprimirTarifa) {
        const std::optional<int> tarifa = TarifaUnica(c, idFactura);
        d.TarifaUnica = tarifa.has_value();
        d.TextoTarifa = tarifa ? TextoTarifa(d.Estab, *tarifa) : QStringLiteral("Tarifas varias");
    }
    // The last argument says whether subtitles will print: tariffs are printed and there is more
    // than one.
    d.Lineas = LeerLineasImpresas(c, idFactura, d.Estab.ImprimirTarifa && !d.TarifaUnica);

    if (idMesa != 0) d.TextoMesa = QStringLiteral("Mesa: ") + CodigoMesa(c, idMesa);
    if (d.IdCliente >= 1 && cargoACliente(d)) {
        d.Cliente = ExisteCliente(c, d.IdCliente);
        if (d.Cliente) {
            d.LineaPoblacion = LineaPoblacion(c, *d.Cliente);
            d.LineaProvincia = LineaProvincia(c, *d.Cliente);
        }
    }
    if (!cuenta) d.Bloques = BloquesCobro(c, idFactura);
    d.Total = TotalCobrable(c, idFactura);
    Impresora.Dispositivo = modDatos_.ImpresoraCaja(QString::number(idCaja));
    Datos = std::move(d);
}

QByteArray TfrmTicketTexto::Componer() { return ComponerTicketTexto(Datos, Impresora); }

void TfrmTicketTexto::Imprimir() {
    const QByteArray bytes = Componer();
    QString motivo;
    // Returns quietly when the bytes went out; otherwise the message names the document, the
    // desk's ticket printer and the reason. It also says what to do, which differs for a bill and
    // a ticket.
    if (EnviarBytes(Impresora.Dispositivo, bytes, nombreDocumento(Datos), &motivo)) return;
    throw ErrorImpresion(MensajeNoImpreso(
        nombreDocumento(Datos), QStringLiteral("la impresora de tickets de la caja %1").arg(idCaja_), motivo,
        Datos.Cuenta ? QStringLiteral("Vuelva a pulsar \"Cuenta\" cuando la impresora esté lista.")
                     : QStringLiteral("La venta ha quedado registrada: puede reimprimir el ticket desde "
                                      "Utilidades, en \"Gestión de Tickets\".")));
}

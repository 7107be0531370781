/*
 * Loads a ticket's A4 invoice from the database and prints it. CargarDatos reads the ticket,
 * establishment, customer, lines, active tax rates and payment blocks into a DatosFacturaA4, with
 * each line's amounts in cents and three VAT boxes summed by rate. ComponerFacturaA4 lays that
 * data out as a Report with page header, column header, detail, summary and page footer bands,
 * after first measuring the column widths from the data. Imprimir sends the pages to the desk's
 * invoice printer, and ImprimirFacturaA4 loads once and prints each copy through the shared
 * global. Componer and Imprimir read Datos, so CargarDatos must run first.
 */
#include "venta/impresion/Informefactura_a4.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Report.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Impresiongrafica.h"
#include "venta/impresion/Piezasimpresion.h"
#include "venta/nucleo/Totales.h"

#include <algorithm>
#include <cmath>

using namespace plataforma::informes;

// The instance ImprimirFacturaA4 hands to conFormularioCreado; it starts null.
TInfFactura_A4* InfFactura_A4 = nullptr;

namespace {

constexpr double kAncho = 190;   // A4 less 10 mm at each side
constexpr double kCajaX = 100;   // the boxes and the total frame, at the right
constexpr double kSalto = 42;    // px from one box to the next

// Amounts stay in cents until they are shown, and only then become euros: 1250 gives 12.5.
double euros(std::int64_t centimos) { return static_cast<double>(centimos) / 100; }
// The same mask formats the printed fields and the texts measured for column widths, so a column
// is sized to the exact text it prints.
const QString kMascaraEuros = QStringLiteral("#,##0.00 €");

// The series and its slash appear only when there is a series: series "A" with number "15" gives
// "la factura nº A/15", and no series gives "la factura nº 15".
QString nombreDocumento(const DatosFacturaA4& d) {
    return QStringLiteral("la factura nº ") + (d.Serie.isEmpty() ? QString() : d.Serie + QLatin1Char('/')) + d.Numero;
}

// Each row's column names are the ones the detail band's fields and expression read. The shown
// line total is the base in euros, without its VAT.
VectorSource filas(const DatosFacturaA4& d) {
    VectorSource rows({"TARIFA", "MARCA", "CANTIDAD", "NombreArticulo", "PRECIO_NETO", "DESCUENTO", "ImporteDto",
                       "IMPUESTO", "TotalLineaMostrar"},
                      {});
    for (const LineaFactura& l : d.Lineas)
        rows.append({l.Tarifa, l.MarcaTarifa, l.Cantidad, l.Nombre, l.PrecioNeto, l.Descuento, l.ImporteDto,
                     l.Impuesto, euros(l.Base)});
    return rows;
}

// The page header holds the logo, the issuer's lines, the NIF, the title and the customer frame.
// Its height grows with any wrapped text.
void cabeza(Report& r, const DatosFacturaA4& d) {
    Band& b = r.pageHeader();
    b.name = QStringLiteral("CabezaPagina");
    b.font = Font::pixels(13);
    // The logo prints only when the flag is set and there are bytes. Without it, the issuer's text
    // starts at x 0 instead of 33, which is the logo's 30 mm plus a 3 mm gap.
    const bool logo = d.ImprimirLogo && !d.Logo.isEmpty();
    if (logo) b.image(QStringLiteral("imgLogo"), {0, 0, 30, 24}).imageBytes = d.Logo;
    const double x = logo ? 33 : 0;
    // The width is 70 mm next to a logo and 103 mm without one.
    const double anchoEstab = kCajaX + 3 - x;  // up to the customer's frame
    // The issuer's lines, each whole: a longer one wraps and pushes the next down.
    double yEstab =
        wrapLabel(b.label(QStringLiteral("lblNombre"), {x, 0, anchoEstab, 7}, d.Nombre).fontPixels(19).bold()) + 1;
    // wrapLabel's result is added as the label's height, so each line starts where the previous
    // one ends.
    for (const auto& [nombre, texto] : {std::pair{"lblDireccion", d.Direccion},
                                        std::pair{"lblDireccionCompleta", d.DireccionCompleta},
                                        std::pair{"lblTelFax", d.TelFax}})
        yEstab += wrapLabel(b.label(QLatin1String(nombre), {x, yEstab, anchoEstab, 5}, texto));
    // The NIF under the logo, or under the issuer's lines when they come lower.
    const double yNif = std::max(27.0, yEstab + 1);
    // Issuer lines ending at yEstab 30 put the CIF and the NIF at 31. Ending at 20, they stay at
    // 27, three below the 24-tall logo.
    b.label(QStringLiteral("lblCIF"), {0, yNif, 10, 5}, QStringLiteral("CIF:"));
    b.figure(QStringLiteral("NIF"), {10, yNif, 50, 5}, identifier(d.Nif));
    b.label(QStringLiteral("lblTitulo"), {kCajaX + 5, 0, kAncho - kCajaX - 5, 7}, QStringLiteral("Factura a Cliente"))
        .fontPixels(19)
        .bold()
        .align(Align::Right);
    Item& marco = b.shape(QStringLiteral("shpCliente"), {kCajaX + 5, 10, kAncho - kCajaX - 5, 24});
    marco.pen = QColor(0xC0, 0xC0, 0xC0);
    marco.penWidth = 0.6;
    // The last entry has no caption, so the computed postcode, town and province line prints under
    // the billing address as its continuation.
    const struct {
        const char *nombre, *titulo;
        QString valor;
    } cliente[] = {{"CIF", "  NIF / CIF    ", d.CIF},
                   {"RazonSocial", "  Nombre     ", d.RazonSocial},
                   {"DireccionFacturacion", "  Dirección     ", d.DireccionFacturacion},
                   {"DireccionCalculado", nullptr, d.DireccionCalculado}};
    // A long value wraps inside the frame, which grows with it.
    const double xValor = kCajaX + 31, anchoValor = kAncho - kCajaX - 33;
    // The values start 2 mm below the frame's top at 10.
    double y = 12;
    for (const auto& c : cliente) {
        if (c.titulo)
            b.label(QStringLiteral("lbl") + QLatin1String(c.nombre), {kCajaX + 6, y, 25, 5},
                    QString::fromUtf8(c.titulo));
        y += wrapLabel(b.label(QLatin1String(c.nombre), {xValor, y, anchoValor, 5}, c.valor).bold());
    }
    // The bottom sits 2 below the last value: values ending at y 30 give a frame from 10 to 32.
    marco.rect.setBottom(y + 2);
    // The band is at least 38 tall, and tall enough for the frame plus 4 and for the NIF's row: a
    // frame ending at 40 makes it 46.
    b.height = std::max({38.0, y + 6, yNif + 8});
}

// The columns of the lines (x and width in mm). Each is as designed, or wider when
// its figures or its caption need it: then the article's name gives up the room.
struct ColumnasFactura {
    // Widths are in mm, and articulo is filled in by columnasFactura. Tarifa, cantidad and the
    // article are placed from the left with 1 mm gaps. The other columns are placed back from the
    // right edge and touch each other.
    double tarifa = 14, cantidad = 23, articulo = 0, precio = 25, descuento = 12, importeDto = 20, iva = 14,
           total = 20;
    double xCantidad() const { return tarifa + 1; }
    double xArticulo() const { return xCantidad() + cantidad + 1; }
    // Counting back from kAncho means widening any right-hand column moves the price left and
    // shrinks the article's room.
    double xPrecio() const { return kAncho - total - iva - importeDto - descuento - precio; }
    double xDescuento() const { return xPrecio() + precio; }
    double xImporteDto() const { return xDescuento() + descuento; }
    double xIva() const { return xImporteDto() + importeDto; }
    double xTotal() const { return kAncho - total; }
};

const QString kMascaraCantidad = QStringLiteral("#,##0.0");
const QString kMascaraPorcentaje = QStringLiteral("#,##0.0 %");
const QString kMascaraPorUnidad = QStringLiteral("#,##0.00 €/u");

// Each line's formatted figures are measured in the fonts the detail band prints them in: 13 px,
// or 11 px for discount, discount per unit and VAT. A column widens to its widest text plus 1.2 mm
// and never goes below its designed width.
ColumnasFactura columnasFactura(const DatosFacturaA4& d) {
    ColumnasFactura c;
    const Font linea = mapped(Font::pixels(13)), menor = mapped(Font::pixels(11));
    const auto cabe = [](double& ancho, const Font& f, const QString& texto) {
        ancho = std::max(ancho, textWidth(f, texto) + 1.2);
    };
    for (const LineaFactura& l : d.Lineas) {
        cabe(c.cantidad, linea, formatValue(l.Cantidad, kMascaraCantidad));
        cabe(c.precio, linea, formatValue(l.PrecioNeto, kMascaraEuros));
        cabe(c.descuento, menor, formatValue(l.Descuento, kMascaraPorcentaje));
        cabe(c.importeDto, menor, formatValue(l.ImporteDto, kMascaraPorUnidad));
        cabe(c.iva, menor, formatValue(l.Impuesto, kMascaraPorcentaje));
        cabe(c.total, linea, formatValue(euros(l.Base), kMascaraEuros));
    }
    // The article's column takes what is left between quantity and price, less 1 mm. With the
    // designed widths, xPrecio is 99 and xArticulo is 39, so the article gets 59 mm.
    c.articulo = c.xPrecio() - 1 - c.xArticulo();
    return c;
}

void columnas(Report& r, const DatosFacturaA4& d, const ColumnasFactura& c) {
    Band& b = r.columnHeader();
    b.name = QStringLiteral("CabezaGrupo");
    b.font = Font::pixels(16);
    b.font.bold = true;
    // The series, "/" and the number read as one, a millimetre apart, each in a box
    // as wide as it: a longer series pushes the number right, and a number that
    // reaches the date puts the date and the desk on a line of their own.
    const Font letra = mapped(b.font);
    // The series box is at least 11.1 mm and the number box at least 34 mm. The number starts 3.8
    // after the series: a 1.1 gap, the 2 mm slash box and 0.7 more.
    const double anchoSerie = std::max(11.1, textWidth(letra, d.Serie));
    const double anchoNumero = std::max(34.0, textWidth(letra, d.Numero));
    const double xNumero = 30 + anchoSerie + 3.8;
    // With the minimum widths, the number ends at 44.9 + 34 + 1 = 79.9, which does not pass 80, so
    // the date row stays at y 1. A wider series or number moves it to y 8.
    const double y = xNumero + anchoNumero + 1 > 80 ? 8 : 1;
    b.label(QStringLiteral("lblNFactura"), {0, 1, 30, 6}, QStringLiteral("Nº Factura :"));
    b.label(QStringLiteral("SERIE"), {30, 1, anchoSerie, 6}, d.Serie).align(Align::Right);
    b.label(QStringLiteral("lblBarra"), {30 + anchoSerie + 1.1, 1, 2, 6}, QStringLiteral("/"));
    b.figure(QStringLiteral("NUMERO"), {xNumero, 1, anchoNumero, 6}, figures(d.Numero));
    b.label(QStringLiteral("lblFecha"), {80, y, 16.5, 6}, QStringLiteral("Fecha:"));
    b.figure(QStringLiteral("FECHA_CIERRE"), {97.5, y, 40, 6}, d.FechaCierre, QStringLiteral("dd/mm/yy hh:mm"));
    b.label(QStringLiteral("lblCaja"), {145, y, 15, 6}, QStringLiteral("Caja :"));
    b.figure(QStringLiteral("ID_CAJA"), {160, y, 30, 6}, d.IdCaja);
    b.font = Font::pixels(15);
    b.font.bold = true;
    const struct {
        const char* nombre;
        const char* texto;
        QRectF rect;
        Align a;
    } titulos[] = {{"lblTitTarifa", "Tarifa", {0, 9, c.tarifa, 5}, Align::Left},
                   {"lblTitCantidad", "Cantidad", {c.xCantidad(), 9, c.cantidad, 5}, Align::Center},
                   {"lblTitArticulo", "Artículo", {c.xArticulo(), 9, c.articulo, 5}, Align::Left},
                   {"lblTitPrecio", "Precio Ud.", {c.xPrecio(), 9, c.precio, 5}, Align::Center},
                   {"lblTitDto", "   Dto.   ", {c.xDescuento(), 9, c.descuento + c.importeDto, 5}, Align::Center},
                   {"lblTitIva", "IVA", {c.xIva(), 9, c.iva, 5}, Align::Center},
                   {"lblTitTotal", "Total ", {c.xTotal(), 9, c.total, 5}, Align::Right}};
    // abajo is 0 on one row and 7 when the date has dropped. The captions, the rule and the band
    // height (16 or 23) all shift down by it.
    const double abajo = y - 1;  // the second line, when there is one
    for (const auto& t : titulos)
        b.label(QLatin1String(t.nombre), t.rect.translated(0, abajo), QString::fromUtf8(t.texto)).align(t.a);
    b.shape(QStringLiteral("rayaColumnas"), {0, 14.5 + abajo, kAncho, 0}, Shape::HorizontalLine);
    b.height = 16 + abajo;
}

// A line without discount or without tax leaves those columns blank.
void enBlancoSi(Item& item, const QString& vacio) {
    item.beforePrint = [vacio](ItemPrint& p) {
        if (p.text == vacio) p.text.clear();
    };
}

void detalle(Report& r, const ColumnasFactura& c) {
    Band& b = r.detail();
    b.name = QStringLiteral("Detalle");
    b.font = Font::pixels(13);
    b.height = 5;
    // Only the first line of each price rate shows the rate, with a leading space, as in " 2". The
    // lines after it leave the cell empty.
    b.expression(QStringLiteral("lblTarifa"), {0, 0, c.tarifa, 5}, [](const RowSource& row) {
        return row.value(QStringLiteral("MARCA")).toBool()
                   ? QVariant(QStringLiteral(" ") + row.value(QStringLiteral("TARIFA")).toString())
                   : QVariant(QString());
    });
    b.field(QStringLiteral("CANTIDAD"), {c.xCantidad(), 0, c.cantidad, 5}, QStringLiteral("CANTIDAD"), kMascaraCantidad)
        .align(Align::Center);
    // The article's name on as many lines as it takes, never cut.
    b.field(QStringLiteral("NombreArticulo"), {c.xArticulo(), 0, c.articulo, 5}, QStringLiteral("NombreArticulo"))
        .wrap();
    b.field(QStringLiteral("PRECIO_NETO"), {c.xPrecio(), 0, c.precio, 5}, QStringLiteral("PRECIO_NETO"), kMascaraEuros)
        .align(Align::Center);
    enBlancoSi(b.field(QStringLiteral("DESCUENTO"), {c.xDescuento(), 0.5, c.descuento, 5}, QStringLiteral("DESCUENTO"),
                       kMascaraPorcentaje)
                   .fontPixels(11)
                   .align(Align::Right),
               QStringLiteral("0,0 %"));
    enBlancoSi(b.field(QStringLiteral("ImporteDto"), {c.xImporteDto(), 0.5, c.importeDto, 5},
                       QStringLiteral("ImporteDto"), kMascaraPorUnidad)
                   .fontPixels(11)
                   .align(Align::Right),
               QStringLiteral("0,00 €/u"));
    enBlancoSi(b.field(QStringLiteral("IMPUESTO"), {c.xIva(), 0.5, c.iva, 5}, QStringLiteral("IMPUESTO"),
                       kMascaraPorcentaje)
                   .fontPixels(11)
                   .align(Align::Center),
               QStringLiteral("0,0 %"));
    b.field(QStringLiteral("TotalLineaMostrar"), {c.xTotal(), 0, c.total, 5}, QStringLiteral("TotalLineaMostrar"),
            kMascaraEuros)
        .align(Align::Right);
}

// n numbers the box's item names (1 to 3). posicion is its slot among the boxes shown, so a box
// with no VAT leaves no gap. Each box is 39 layout pixels tall, with the captions above its middle
// rule and the sums below it.
void cajaIva(Band& b, int n, const CajaIva& caja, int posicion) {
    const QString i = QString::number(n);
    const double arriba = px(ArribaCajaIva(posicion));
    const double alto = px(39);
    const double x = kCajaX;
    std::vector<Item*> partes{
        &b.shape(QStringLiteral("shpIva") + i, {x, arriba, 25, alto}),
        &b.shape(QStringLiteral("shpIva%1b").arg(n), {x + 25, arriba, 35, alto}),
        &b.shape(QStringLiteral("shpIva%1c").arg(n), {x + 60, arriba, kAncho - x - 60, alto}),
        &b.shape(QStringLiteral("shpLinea") + i, {x + 25, arriba + alto / 2, kAncho - x - 25, 0},
                 Shape::HorizontalLine),
        &b.figure(QStringLiteral("lblTipoIva") + i, {x, arriba + alto / 2 - 2.5, 25, 5},
                  caja.Visible() ? figures(QStringLiteral("IVA ") + formatValue(caja.Tipo, {}) + QStringLiteral(" %"))
                                 : QVariant())
             .bold()
             .align(Align::Center),
        &b.label(QStringLiteral("lblBI") + i, {x + 25, arriba + 0.5, 35, 4.5}, QStringLiteral("Base Imponible"))
             .fontPixels(11)
             .align(Align::Center),
        &b.figure(QStringLiteral("lblBaseImponible") + i, {x + 25, arriba + alto / 2 + 0.5, 35, 4.5},
                  caja.Visible() ? figures(TextoImporteCaja(caja.Base)) : QVariant())
             .align(Align::Center),
        &b.figure(QStringLiteral("lblImporteIva") + i, {x + 60, arriba + alto / 2 + 0.5, kAncho - x - 60, 4.5},
                  caja.Visible() ? figures(TextoImporteCaja(caja.Iva)) : QVariant())
             .align(Align::Center)};
    // A box whose Iva is zero gets every part disabled, and its figures are null as well.
    for (Item* p : partes) p->enabled = caja.Visible();
    b.label(QStringLiteral("lblII") + i, {x + 60, arriba + 0.5, kAncho - x - 60, 4.5}, QStringLiteral("Importe IVA"))
        .fontPixels(11)
        .align(Align::Center)
        .enabled = false;
}

// The summary band holds the subtotal, the VAT boxes, the payment methods and the total frame.
void pie(Report& r, const DatosFacturaA4& d) {
    Band& b = r.summary();
    b.name = QStringLiteral("PieGrupo");
    b.font = Font::pixels(13);
    b.shape(QStringLiteral("rayaSubtotal"), {0, 0.5, kAncho, 0}, Shape::HorizontalLine);
    b.label(QStringLiteral("lblSubtotal"), {kCajaX + 25, 1.5, 35, 5}, QStringLiteral(" Subtotal  ")).align(Align::Right);
    // The sum a millimetre and more from its caption, however wide it prints.
    b.figure(QStringLiteral("ExpSumaBaseImponible"), {kCajaX + 61.2, 1.5, kAncho - kCajaX - 61.2, 5},
             euros(d.Subtotal), kMascaraEuros)
        .align(Align::Right);
    // Only shown boxes take a slot. If box 1 has no VAT, box 2 goes to slot 0 (top 29) and box 3
    // to slot 1 (71), and the total frame then sits by ArribaTotal(2).
    int visibles = 0;
    for (int n = 0; n < 3; ++n) {
        cajaIva(b, n + 1, d.Cajas[n], visibles);
        if (d.Cajas[n].Visible()) ++visibles;
    }
    b.label(QStringLiteral("lblTitFormaPago"), {0, px(29), 40, 5}, QStringLiteral("Forma de pago :")).bold();
    // The blocks are joined with nothing between them, so each block brings its own line breaks.
    // Trailing breaks are dropped so the count matches the printed lines: "A\nB\n\n" becomes
    // "A\nB", which is 2 lines, 9 mm.
    QString pagos = d.Bloques.join(QString());
    while (pagos.endsWith(QLatin1Char('\n'))) pagos.chop(1);
    const int lineas = pagos.isEmpty() ? 0 : static_cast<int>(pagos.count(QLatin1Char('\n'))) + 1;
    // A long method's name wraps: its amounts always show.
    Item& formaPago = b.label(QStringLiteral("lblFormaPago"), {2, px(29) + 6, kCajaX - 6, lineas * 4.5}, pagos);
    // Courier New is applied before wrapping, so a method name too long for the width wraps, and
    // the returned height includes those extra lines.
    const double altoPagos = wrapLabel(formaPago.setFont(Font::pixels(13, QStringLiteral("Courier New"))));
    const double arriba = px(ArribaTotal(visibles));
    Item& marco = b.shape(QStringLiteral("shpTotal"), {kCajaX, arriba, kAncho - kCajaX, px(28)});
    marco.penWidth = 0.4;
    b.label(QStringLiteral("lblTotalFactura"), {kCajaX + 2, arriba + px(3), 40, 6}, QStringLiteral("TOTAL  FACTURA:"))
        .bold();
    b.figure(QStringLiteral("ExpTotal"), {kCajaX + 40, arriba + px(3), kAncho - kCajaX - 42, 6}, euros(d.Total),
             kMascaraEuros)
        .bold()
        .fontPixels(15)
        .align(Align::Right);
    // The band is at least 190 layout pixels tall, or more when the payment text runs lower, plus
    // 2.
    b.height = std::max(px(190), px(29) + 6 + altoPagos + 2);
}

void piePagina(Report& r, const DatosFacturaA4& d) {
    Band& b = r.pageFooter();
    b.name = QStringLiteral("PiePagina");
    b.shape(QStringLiteral("rayaPie"), {0, 0.5, kAncho, 0}, Shape::HorizontalLine).pen = QColor(0xC0, 0xC0, 0xC0);
    // The issuer's name and telephones, whole: the footer grows with their lines.
    Item& nombre = b.label(QStringLiteral("NombrePiePagina"), {0, 1.5, 130, 5}, d.NombrePiePagina).fontPixels(12);
    // The footer's height follows the wrapped name: one 5 mm line gives 7.
    b.height = 1.5 + wrapLabel(nombre) + 0.5;
    b.printDate(QStringLiteral("lblImpreso"), {130, 1.5, 60, 5}, QStringLiteral("'Impreso el 'dd/mm/yyyy"))
        .points(8)
        .color(Qt::gray)
        .align(Align::Right);
}

// The column is read as text by name.
QString texto(const plataforma::bd::Query& q, const char* columna) {
    return q.fieldByName(QLatin1String(columna))->asString();
}

}  // namespace

// The discount per unit is kept unrounded. The base goes to cents from the unrounded euro amount,
// and so does the VAT, which is taken on the unrounded base. Take 3 units at 10.00 with 10 % off
// and 21 % VAT: ImporteDto is 1.00 and the base is 27.00, so Base is 2700, Iva is 567 and Total is
// 3267.
LineaFactura CalcularLineaFactura(double cantidad, double precioNeto, double descuento, double impuesto) {
    LineaFactura l;
    l.Cantidad = cantidad;
    l.PrecioNeto = precioNeto;
    l.Descuento = descuento;
    l.Impuesto = impuesto;
    l.ImporteDto = precioNeto * descuento * 0.01;
    const double base = cantidad * (precioNeto - l.ImporteDto);
    l.Base = Centimos(base);
    l.Iva = Centimos(base * impuesto * 0.01);
    l.Total = l.Base + l.Iva;
    return l;
}

// Boxes with no rate in tipos keep HayTipo false and never take lines. A line stops at the first
// matching box, so a rate listed twice fills only the first of its boxes. The rates 21.0 and 21
// both compare as 2100.
std::array<CajaIva, 3> CajasIva(const std::vector<LineaFactura>& lineas, const std::vector<double>& tipos) {
    // Rates compared in hundredths of a percent: 16.0000 and 16 are the same rate.
    const auto centesimas = [](double v) { return std::llround(v * 100); };
    std::array<CajaIva, 3> cajas{};
    for (std::size_t i = 0; i < cajas.size() && i < tipos.size(); ++i) {
        cajas[i].Tipo = tipos[i];
        cajas[i].HayTipo = true;
    }
    for (const LineaFactura& l : lineas)
        for (CajaIva& c : cajas)
            if (c.HayTipo && centesimas(c.Tipo) == centesimas(l.Impuesto)) {
                c.Base += l.Base;
                c.Iva += l.Iva;
                break;
            }
    return cajas;
}

// Each slot is 42 layout pixels below the last: slots 0, 1 and 2 start at 29, 71 and 113.
double ArribaCajaIva(int posicion) { return 29 + kSalto * posicion; }

double ArribaTotal(int visibles) {
    static constexpr double arriba[] = {29, 71, 113, 160};
    // Counts out of range are clamped, so below 0 reads 29 and above 3 reads 160.
    return arriba[std::clamp(visibles, 0, 3)];
}

// An empty mask is used here, unlike the euro mask of the subtotal and the total.
QString TextoImporteCaja(std::int64_t centimos) {
    return formatValue(euros(centimos), {}) + QStringLiteral(" €");
}

// rows is local and handed over by pointer, so layout runs at the end while it still exists. The
// columns are measured once and shared by the header and the detail, so the captions line up with
// the fields.
PageModel ComponerFacturaA4(const DatosFacturaA4& d) {
    VectorSource rows = filas(d);
    Report r;
    r.title = QStringLiteral("Factura ") + d.Serie + QLatin1Char('/') + d.Numero;
    r.page = PageSetup::a4().margins(10, 10, 10, 10);
    // An invoice with no lines still prints its header, its boxes and its totals.
    r.printIfEmpty = true;
    // The footer's printed date is the time CargarDatos stored through Ahora.
    r.printDate = d.Impreso;
    r.setSource(&rows);
    cabeza(r, d);
    const ColumnasFactura c = columnasFactura(d);
    columnas(r, d, c);
    detalle(r, c);
    pie(r, d);
    piePagina(r, d);
    return r.layout();
}

TInfFactura_A4::TInfFactura_A4(TModDatos& modDatos) : modDatos_(modDatos) {}

// The data is built in a local d and assigned to Datos and Impresora only at the end. A throw
// during loading therefore leaves the previous invoice's data in place.
void TInfFactura_A4::CargarDatos(int idFactura, int idCaja) {
    plataforma::bd::Connection& c = modDatos_.ADOConexion;
    DatosFacturaA4 d;
    d.IdFactura = idFactura;
    plataforma::bd::Query ticket(&c);
    ticket.setSQL(QStringLiteral("SELECT ID_ESTABLECIMIENTO, Id_FacturarA, SERIE, NUMERO, FECHA_CIERRE, ID_CAJA "
                                 "FROM PV_FACTURAS WHERE ID_FACTURA = :factura"));
    ticket.setParam(QStringLiteral("factura"), idFactura);
    ticket.open();
    // Only a missing ticket throws. A missing establishment or customer leaves its texts empty,
    // and the invoice still prints.
    if (ticket.isEmpty())
        throw ErrorImpresion(QStringLiteral("No se ha impreso la factura: el ticket no está en la base de datos."));
    d.Serie = texto(ticket, "SERIE");
    d.Numero = texto(ticket, "NUMERO");
    d.FechaCierre = ticket.fieldByName(QStringLiteral("FECHA_CIERRE"))->asDateTime();
    d.IdCaja = ticket.fieldByName(QStringLiteral("ID_CAJA"))->asInteger();
    const int idEstablecimiento = ticket.fieldByName(QStringLiteral("ID_ESTABLECIMIENTO"))->asInteger();
    const int idCliente = ticket.fieldByName(QStringLiteral("Id_FacturarA"))->asInteger();

    plataforma::bd::Query estab(&c);
    estab.setSQL(QStringLiteral("SELECT NOMBRE, DIRECCION, POBLACION, CPOSTAL, PROVINCIA, NIF, IMPRIMIR_LOGO_FACTURA, "
                                "LOGOTIPOKVO, TELEFONO, FAX FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = "
                                ":establecimiento"));
    estab.setParam(QStringLiteral("establecimiento"), idEstablecimiento);
    estab.open();
    if (!estab.isEmpty()) {
        const QString punto = QStringLiteral(" · ");
        d.Nombre = texto(estab, "NOMBRE");
        d.Direccion = texto(estab, "DIRECCION");
        d.Nif = texto(estab, "NIF");
        // This joins postcode, town and province with " · " between them.
        d.DireccionCompleta = texto(estab, "CPOSTAL") + punto + texto(estab, "POBLACION") + punto + texto(estab, "PROVINCIA");
        d.TelFax = QStringLiteral("Tel. : ") + texto(estab, "TELEFONO") + QStringLiteral(" · Fax :  ") + texto(estab, "FAX");
        d.NombrePiePagina = d.Nombre + punto + d.TelFax;
        d.ImprimirLogo = estab.fieldByName(QStringLiteral("IMPRIMIR_LOGO_FACTURA"))->asBoolean();
        d.Logo = estab.fieldByName(QStringLiteral("LOGOTIPOKVO"))->value().toByteArray();
    }

    // Province and town by the customer's country too; a customer whose codes name
    // no row still prints, with those names empty.
    plataforma::bd::Query cliente(&c);
    cliente.setSQL(QStringLiteral(
        "SELECT Clientes.CIF, Clientes.RazonSocial, Clientes.DireccionFacturacion, Clientes.CodPostal, "
        "ZULProvincias.Nombre AS NombreProvincia, ZULPoblaciones.Nombre AS NombrePoblacion "
        "FROM (Clientes LEFT JOIN ZULProvincias ON ZULProvincias.CodPais = Clientes.CodPais "
        "AND ZULProvincias.Codigo = Clientes.CodProvincia) "
        "LEFT JOIN ZULPoblaciones ON ZULPoblaciones.Pais = Clientes.CodPais "
        "AND ZULPoblaciones.Provincia = Clientes.CodProvincia AND ZULPoblaciones.Codigo = Clientes.CodPoblacion "
        "WHERE Clientes.IdCliente = :cliente"));
    cliente.setParam(QStringLiteral("cliente"), idCliente);
    cliente.open();
    if (!cliente.isEmpty()) {
        d.CIF = texto(cliente, "CIF");
        d.RazonSocial = texto(cliente, "RazonSocial");
        d.DireccionFacturacion = texto(cliente, "DireccionFacturacion");
        d.DireccionCalculado = texto(cliente, "CodPostal") + QStringLiteral(" · ") + texto(cliente, "NombrePoblacion") +
                               QStringLiteral(" - ") + texto(cliente, "NombreProvincia") + QStringLiteral(" ");
    }

    // tarifaAnterior starts at 0, so a first line of rate 0 is not marked. Any change from the
    // previous line's rate marks the line, so a rate is marked again if it comes back after
    // another.
    int tarifaAnterior = 0;
    for (const LineaImpresa& l : LeerLineasImpresas(c, idFactura, true, true)) {
        LineaFactura f = CalcularLineaFactura(l.Fila.Cantidad, l.Fila.PrecioNeto, l.Fila.Descuento, l.Fila.Impuesto);
        f.Tarifa = l.Fila.Tarifa;
        f.MarcaTarifa = f.Tarifa != tarifaAnterior;
        tarifaAnterior = f.Tarifa;
        // The article's name is cut to 35 characters before it is measured or wrapped.
        f.Nombre = l.Nombre.left(35);
        // Subtotal sums the rounded bases and Total sums the line totals. The printed total is
        // therefore the subtotal plus each line's rounded VAT, not VAT recalculated on the boxes'
        // sums.
        d.Subtotal += f.Base;
        d.Total += f.Total;
        d.Lineas.push_back(std::move(f));
    }
    std::vector<double> tipos;
    // The active rates, ordered by ID_IMPUESTO, decide which boxes exist and in what order. Lines
    // at a rate beyond the third count in no box.
    const auto filasTipos = c.select(QStringLiteral("SELECT PORCENTAJE FROM PV_IMPUESTOS WHERE ACTIVO = ") +
                                         BD->BooleanoSQL(true) + QStringLiteral(" ORDER BY ID_IMPUESTO"));
    for (int i = 0; i < filasTipos->rowCount(); ++i) tipos.push_back(filasTipos->value(i, 0).toDouble());
    d.Cajas = CajasIva(d.Lineas, tipos);
    d.Bloques = BloquesCobro(c, idFactura);
    // Ahora is a replaceable function, so the print date can be set from outside the class.
    d.Impreso = Ahora();
    // The desk's id is passed as text.
    Impresora = modDatos_.ImpresoraFacturas(QString::number(idCaja));
    Datos = std::move(d);
}

// Componer shows whatever the last completed CargarDatos loaded.
PageModel TInfFactura_A4::Componer() const { return ComponerFacturaA4(Datos); }

QString TInfFactura_A4::Imprimir() {
    return ImprimirPaginas(Componer(), Impresora, nombreDocumento(Datos),
                           QStringLiteral("La venta ha quedado registrada: puede imprimir la factura de nuevo cuando "
                                          "la impresora esté lista."));
}

// The data is loaded once for all copies. With copias at 0 or below, nothing prints and the notice
// is empty. A throwing copy stops the ones after it.
QString ImprimirFacturaA4(TModDatos& modDatos, int idFactura, int idCaja, int copias) {
    return conFormularioCreado(
        InfFactura_A4, [&modDatos] { return new TInfFactura_A4(modDatos); },
        [&](TInfFactura_A4& factura) {
            factura.CargarDatos(idFactura, idCaja);
            QString aviso;
            // Each copy overwrites the notice, so the last copy's notice is the one returned.
            for (int i = 0; i < copias; ++i) aviso = factura.Imprimir();
            return aviso;
        });
}

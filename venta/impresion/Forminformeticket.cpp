#include "venta/impresion/Forminformeticket.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Report.h"
#include "shared/datos/Mdatos.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Impresiongrafica.h"
#include "venta/nucleo/CalculoLineas.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Totales.h"

#include <algorithm>

using namespace plataforma::informes;

TfrmTicket* frmTicket = nullptr;

namespace {

constexpr double kLinea = 4;  // mm of a line of the 8-point texts
// The price columns: 15 mm each on the 66 mm between the margins of the 76 mm roll.
constexpr double kAnchoDiseno = 66;
constexpr double kColumnaImporte = 15;
const QString kMascaraImporte = QStringLiteral("####0.00");

double aEuros(double importe) { return static_cast<double>(Centimos(importe)) / 100; }

QString nombreDocumento(const DatosTicketGrafico& d) {
    return (d.Cuenta ? QStringLiteral("la cuenta nº ") : QStringLiteral("el ticket nº ")) + d.Cabecera.Numero;
}

// The detail's rows: what each line prints, its amounts in cents.
VectorSource filas(const DatosTicketGrafico& d) {
    VectorSource rows({"ID_FACTURA", "TIPO_LINEA", "CANTIDAD", "NombreArt", "PRECIO", "IMPORTE"}, {});
    for (const LineaImpresa& l : d.Lineas) {
        const LineaTicket& f = l.Fila;
        const double pvp = PVP(f.PrecioNeto, f.Descuento, f.Impuesto);
        rows.append({d.Cabecera.IdFactura, f.TipoLinea, f.Cantidad, l.Nombre, aEuros(pvp),
                     aEuros(TotalLinea(f.Cantidad, pvp))});
    }
    return rows;
}

void cabeza(Report& r, const DatosTicketGrafico& d, double ancho) {
    Band& b = r.pageHeader();
    b.name = QStringLiteral("CabezaPagina");
    b.font.points = 8;
    const bool logo = d.Estab.ImprimirLogoTicket && !d.Logo.isEmpty();
    const double x = logo ? 22 : 0;
    if (logo) {
        Item& img = b.image(QStringLiteral("imgLogo"), {0, 0, 20, 20});
        img.imageBytes = d.Logo;
        img.keepAspect = true;
    }
    const Align alineacion = logo ? Align::Right : Align::Center;
    b.label(QStringLiteral("lblCabecera1"), {x, 0, ancho - x, 6}, d.Estab.Cabeceras[0])
        .bold()
        .points(11)
        .align(alineacion);
    for (int i = 1; i < 4; ++i)
        b.label(QStringLiteral("lblCabecera%1").arg(i + 1), {x, 6 + (i - 1) * kLinea, ancho - x, kLinea},
                d.Estab.Cabeceras[i])
            .align(alineacion);
    const double y = logo ? 23 : 20;
    const double izquierda = ancho * 0.6;
    // A bill's number is whole; a waiter's name is cut at the state.
    b.figure(QStringLiteral("lblUsuario"), {0, y, izquierda, kLinea},
             d.Cuenta ? figures(QStringLiteral("Cuenta nº ") + d.Cabecera.Numero)
                      : QVariant(QStringLiteral("Le atendió : ") + d.Cabecera.Usuario));
    b.label(QStringLiteral("lblEstado"), {izquierda, y, ancho - izquierda, kLinea},
            d.Cuenta ? QString() : TextoEstadoTicket(d.Cabecera.Estado))
        .align(Align::Right);
    // The desk's name ends a millimetre and a half before the date, however narrow the roll.
    const QString fecha = FechaTexto16(d.Cabecera.Apertura);
    const double anchoCaja = std::min(izquierda, ancho - textWidth(mapped(b.font), fecha) - 1.5);
    b.label(QStringLiteral("lblCaja"), {0, y + kLinea, anchoCaja, kLinea}, d.Cabecera.NombreCaja);
    b.figure(QStringLiteral("lblFecha"), {izquierda - 10, y + kLinea, ancho - izquierda + 10, kLinea}, figures(fecha))
        .align(Align::Right);
    b.figure(QStringLiteral("lblIdentificador"), {izquierda - 10, y + 2 * kLinea, ancho - izquierda + 10, kLinea},
             figures(CodigoTicket(d.Cabecera.Apertura, d.Cabecera.IdFactura).insert(10, QLatin1Char(' '))))
        .align(Align::Right);
    b.height = y + 3 * kLinea + 1;
}

// Quantity, name, unit price and amount across the roll (mm within the content).
struct Columnas {
    double cantidad = 0;      // the quantity's width
    double hueco = 2;         // between the quantity and the name
    double nombre = 0;        // the name's width: what the others leave
    double precio = 0;        // left of the unit price
    double importe = 0;       // left of the amount
    double anchoImporte = 0;  // width of each price column, the first millimetre kept from the column before
    double xNombre() const { return cantidad + hueco; }
    QRectF cifra(double x, double y) const { return {x + 1, y, anchoImporte - 1, kLinea}; }
};

// On a roll narrower than the 76 mm one the two price columns give up what the
// roll lacks, so that the names keep their width, but no column gets narrower
// than the widest figure or heading it prints: the name takes what is left. When
// that would leave the name less than kNombre, the quantity and the prices give up
// room too, down to what their figures take at the smallest size a figure prints
// at (they print smaller, Report.h), and the name comes closer to the quantity.
constexpr double kNombre = 20;

Columnas columnasDelRollo(RowSource& rows, double ancho) {
    Font letra;
    letra.points = 8;
    letra = mapped(letra);
    Font menor = letra;
    menor.points = kSmallestFigure;
    Font titulo = letra;
    titulo.bold = true;
    double precio = std::max(textWidth(titulo, QStringLiteral("P/und.")), textWidth(titulo, QStringLiteral("Total.")));
    double precioMenor = precio, cantidad = 9, cantidadMenor = textWidth(titulo, QStringLiteral("Uds."));
    for (int i = 0; i < rows.rowCount(); ++i) {
        rows.moveTo(i);
        for (const QString& campo : {QStringLiteral("PRECIO"), QStringLiteral("IMPORTE")}) {
            const QString cifra = rows.text(campo, kMascaraImporte);
            precio = std::max(precio, textWidth(letra, cifra));
            precioMenor = std::max(precioMenor, textWidth(menor, cifra));
        }
        const QString uds = rows.text(QStringLiteral("CANTIDAD"), {});
        cantidad = std::max(cantidad, textWidth(letra, uds) + 0.5);
        cantidadMenor = std::max(cantidadMenor, textWidth(menor, uds) + 0.5);
    }
    double w = std::max(std::min(kColumnaImporte, kColumnaImporte - (kAnchoDiseno - ancho) / 2), precio + 1);
    double hueco = 2;
    const double cifras = ancho - hueco - 1 - kNombre;
    if (cantidad + 2 * w > cifras) {
        const double k = cifras / (cantidad + 2 * w);
        cantidad = std::max(cantidad * k, cantidadMenor);
        w = std::max(w * k, precioMenor + 1);
        hueco = 1.2;
    }
    return {cantidad, hueco, ancho - cantidad - hueco - 1 - 2 * w, ancho - 2 * w, ancho - w, w};
}

void columnas(Report& r, double ancho, const Columnas& c) {
    Band& b = r.columnHeader();
    b.name = QStringLiteral("CabezaGrupo");
    b.font.points = 8;
    b.font.bold = true;
    b.height = 6;
    b.label(QStringLiteral("lblTitUds"), {0, 0.5, c.cantidad, kLinea}, QStringLiteral("Uds.")).align(Align::Right);
    // The caption may reach over the price column's room that its own caption leaves.
    const double finTitulo = c.precio + c.anchoImporte - textWidth(mapped(b.font), QStringLiteral("P/und.")) - 1;
    b.label(QStringLiteral("lblTitArticulo"), {c.xNombre(), 0.5, std::max(c.nombre, finTitulo - c.xNombre()), kLinea},
            QStringLiteral("Artículo.     "));
    b.label(QStringLiteral("lblTitPrecio"), c.cifra(c.precio, 0.5), QStringLiteral("P/und.")).align(Align::Right);
    b.label(QStringLiteral("lblTitTotal"), c.cifra(c.importe, 0.5), QStringLiteral("Total.")).align(Align::Right);
    b.shape(QStringLiteral("rayaColumnas"), {0, 5.2, ancho, 0}, Shape::HorizontalLine);
}

void detalle(Report& r, const Columnas& c) {
    Band& b = r.detail();
    b.name = QStringLiteral("Detalle");
    b.font.points = 8;
    b.height = kLinea;
    b.field(QStringLiteral("CANTIDAD"), {0, 0, c.cantidad, kLinea}, QStringLiteral("CANTIDAD")).align(Align::Right);
    Item& nombre =
        b.field(QStringLiteral("NombreArt"), {c.xNombre(), 0, c.nombre, kLinea}, QStringLiteral("NombreArt"));
    nombre.wrap();
    // A modifier goes under its article, a little in.
    nombre.beforePrint = [](ItemPrint& p) {
        if (p.valueOf(QStringLiteral("TIPO_LINEA")).toString() == TipoLinea::Modificador)
            p.rect.setLeft(p.rect.left() + 3);
    };
    b.field(QStringLiteral("PRECIO"), c.cifra(c.precio, 0), QStringLiteral("PRECIO"), kMascaraImporte)
        .align(Align::Right);
    b.field(QStringLiteral("IMPORTE"), c.cifra(c.importe, 0), QStringLiteral("IMPORTE"), kMascaraImporte)
        .align(Align::Right);
}

void pie(Report& r, const DatosTicketGrafico& d, double ancho) {
    Band& b = r.summary();
    b.name = QStringLiteral("PieGrupo");
    b.font.points = 8;
    b.shape(QStringLiteral("rayaTotal"), {0, 1, ancho, 0}, Shape::HorizontalLine);
    const double izquierdaTotal = std::max(ancho - 55, 0.0);
    // The total's box holds it, however large, but for its caption's room: there it
    // prints smaller.
    const QString total = formatValue(d.Total, QStringLiteral("#,##0.00 €"));
    Font letraTotal;
    letraTotal.points = 11;
    letraTotal.bold = true;
    const double rotulo = textWidth(mapped(letraTotal), QStringLiteral("Total : "));
    const double anchoTotal =
        std::min(std::max(30.0, textWidth(mapped(letraTotal), total) + 1.2), ancho - izquierdaTotal - rotulo);
    b.label(QStringLiteral("lblTextoTotal"), {izquierdaTotal, 2, ancho - anchoTotal - izquierdaTotal, 6},
            QStringLiteral("Total : "))
        .bold()
        .points(11)
        .align(Align::Right);
    b.figure(QStringLiteral("lblTotal"), {ancho - anchoTotal + 1.2, 2, anchoTotal - 1.2, 6}, d.Total,
             QStringLiteral("#,##0.00 €"))
        .setFont(letraTotal)
        .align(Align::Right);
    b.label(QStringLiteral("lblIva"), {ancho - 40, 8, 40, kLinea}, QStringLiteral("IVA  Incluido")).align(Align::Right);
    double y = 8 + kLinea + 2;
    if (!d.Cuenta) {
        QString pagos = d.Bloques.join(QString());
        while (pagos.endsWith(QLatin1Char('\n'))) pagos.chop(1);
        const int lineas = pagos.isEmpty() ? 0 : static_cast<int>(pagos.count(QLatin1Char('\n'))) + 1;
        Font mono;
        mono.family = QStringLiteral("Courier New");
        mono.points = 7.5;
        // A long method's name wraps: its amounts always show.
        y += wrapLabel(b.label(QStringLiteral("lblFormaPago"), {0, y, ancho, lineas * 3.5}, pagos).setFont(mono)) + 1;
        b.label(QStringLiteral("lblTipoVenta"), {0, y, ancho, kLinea}, TextoTipoVenta(d.TipoVenta));
        y += kLinea + 3;
        for (int i = 0; i < 3; ++i, y += kLinea)
            b.label(QStringLiteral("lblPie%1").arg(i + 1), {0, y, ancho, kLinea}, d.Estab.Pies[i]).align(Align::Center);
    }
    b.height = y + 2;
}

}  // namespace

QString TextoTipoVenta(int tipoVenta) {
    switch (tipoVenta) {
    case 1: return QStringLiteral("Local");
    case 2: return QStringLiteral("Domicilio");
    case 3: return QStringLiteral("Otras ventas");
    default: return QStringLiteral(" Local");
    }
}

PageModel ComponerTicketGrafico(const DatosTicketGrafico& d) {
    VectorSource rows = filas(d);
    Report r;
    r.title = QStringLiteral("Ticket ") + d.Cabecera.Numero;
    r.page = PageSetup::roll(d.Formato.Ancho, 297.1)
                 .margins(d.Formato.MargenIzquierdo, d.Formato.MargenSuperior, d.Formato.MargenDerecho, 10);
    r.printIfEmpty = true;
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.setSource(&rows);
    const double ancho = std::max(r.page.contentWidth(), 0.0);
    const Columnas c = columnasDelRollo(rows, ancho);
    cabeza(r, d, ancho);
    columnas(r, ancho, c);
    detalle(r, c);
    pie(r, d, ancho);
    return r.layout();
}

TfrmTicket::TfrmTicket(TModDatos& modDatos) : modDatos_(modDatos) {}

void TfrmTicket::CargarDatos(int idEstablecimiento, int idCaja, bool cuenta, int idFactura) {
    plataforma::bd::Connection& c = modDatos_.ADOConexion;
    DatosTicketGrafico d;
    d.Cuenta = cuenta;
    d.Cabecera = CabeceraObligatoria(c, idFactura, cuenta);
    d.Formato = FormatoTicketObligatorio(c, idEstablecimiento, idCaja, nombreDocumento(d));
    d.Estab = LeerEstablecimiento(c, idEstablecimiento);
    if (d.Estab.ImprimirLogoTicket)
        d.Logo = c.scalar(QStringLiteral("SELECT LOGOTIPO FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = :e"),
                          {{QStringLiteral("e"), idEstablecimiento}})
                     .toByteArray();
    d.Lineas = LeerLineasImpresas(c, idFactura, false, true);
    if (!cuenta) {
        d.Bloques = BloquesCobro(c, idFactura);
        if (!d.Bloques.isEmpty())
            d.TipoVenta = c.scalar(QStringLiteral("SELECT ID_TIPOVENTA FROM PV_FACTURAS WHERE ID_FACTURA = :f"),
                                   {{QStringLiteral("f"), idFactura}})
                              .toInt();
    }
    d.Total = TotalCobrable(c, idFactura);
    Impresora = modDatos_.ImpresoraCaja(QString::number(idCaja));
    Datos = std::move(d);
}

PageModel TfrmTicket::Componer() const { return ComponerTicketGrafico(Datos); }

QString TfrmTicket::Imprimir() {
    return ImprimirPaginas(Componer(), Impresora, nombreDocumento(Datos),
                           Datos.Cuenta ? QStringLiteral("Vuelva a pulsar \"Cuenta\" cuando la impresora esté lista.")
                                        : QStringLiteral("La venta ha quedado registrada: puede reimprimir el ticket "
                                                         "desde Utilidades, en \"Gestión de Tickets\"."));
}

/*
 * Builds the printed purchase order. CargarDatos (by day range or number range, with filters) or
 * CargarPedido (a single order) choose the order ids and pass them to Cargar. Cargar reads each
 * order's header and supplier into Cabeceras and every line into Lineas with a single query.
 * Componer then lays out one group per order, each on new pages. beforePrint callbacks fill the
 * page header and footers by looking up the row's IdPedido, and totals are summed in whole cents.
 * The callbacks capture this, so the object must outlive the printing; MarcarImpresos forwards the
 * loaded ids.
 */
#include "admin/stocks/Informepedidoproveedores.h"

#include "admin/informes/Cabecerainforme.h"
#include "admin/informes/Lanzadorinforme.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/informes/Report.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Imagenes.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Czulsql.h"

#include <cmath>

using namespace plataforma::informes;
using plataforma::texto::formatDateTime;
using plataforma::texto::formatFloat;

TInfPedidoProveedores* InfPedidoProveedores = nullptr;

namespace {

// The format for prices, line totals and both totals.
const QString kEuros = QStringLiteral("#,##0.00 €");
const QColor kGrisClaro(242, 242, 242);  // 15921906
const QColor kGrisTitulos(214, 214, 214);

// Converts whole cents to euros only for display, for example 12345 becomes 123.45. The sums
// themselves stay in integers.
QString euros(long long centimos) { return formatFloat(kEuros, static_cast<double>(centimos) / 100.0); }

// The columns of the lines: title, x and width in mm, alignment.
struct Columna {
    const char* titulo;
    double x, ancho;
    Align alineacion;
};
// The prices hold "9.999.999,99 €".
const Columna kRef{"Ref.", 0, 22, Align::Left};
const Columna kArticulo{"Artículo", 22, 53, Align::Left};
const Columna kCantidad{"Cantidad", 75, 18, Align::Right};
const Columna kTipo{"Tipo Unidades", 93, 32, Align::Left};
const Columna kUds{"Uds.", 125, 13, Align::Right};
const Columna kPrecio{"Precio", 138, 26, Align::Right};
const Columna kTotal{"Total Línea", 164, 26, Align::Right};

// Insets a cell 0.8 mm on each side of its column.
QRectF en(const Columna& c, double y, double alto) { return {c.x + 0.8, y, c.ancho - 1.6, alto}; }

}  // namespace

TInfPedidoProveedores::TInfPedidoProveedores(plataforma::bd::Connection& conexion) : conexion_(conexion) {}

// With tipo 'F', orders are chosen by day through RangoDeDias; any other value uses the inclusive
// number bounds. For example, desde 10 and hasta 12 select orders 10, 11 and 12. A supplier of
// "-1", after trimming, means every supplier.
void TInfPedidoProveedores::CargarDatos(const QString& proveedor, char tipo, int desde, int hasta,
                                        const QDateTime& fechaDesde, const QDateTime& fechaHasta, bool noImpresos,
                                        bool noEnviados, bool precios, bool total, int copias) {
    plataforma::bd::Params p;
    QString condicion;
    if (tipo == 'F') {
        const RangoDias r = RangoDeDias(fechaDesde.date(), fechaHasta.date());
        condicion = QLatin1Char(' ') + r.Condicion(QStringLiteral("Fecha"));
        p = r.Parametros();
    } else {
        condicion = QStringLiteral(" IdPedido >= :desde and IdPedido <= :hasta");
        p.push_back({QStringLiteral("desde"), desde});
        p.push_back({QStringLiteral("hasta"), hasta});
    }
    if (proveedor.trimmed() != QLatin1String("-1")) {
        condicion += QStringLiteral(" and IdProveedor = :proveedor");
        p.push_back({QStringLiteral("proveedor"), IdDeTexto(proveedor)});
    }
    // The false literal comes from BooleanoSQL and is put into the text directly, not passed as a
    // parameter.
    if (noImpresos) condicion += QStringLiteral(" and Impreso = ") + BD->BooleanoSQL(false);
    if (noEnviados) condicion += QStringLiteral(" and Estado = '0' ");
    // The query is "where" followed by the condition, which relies on the condition starting with
    // a space; both branches above make sure it does.
    Cargar(QStringLiteral("Select idPedido from PV_PEDIDOS where") + condicion + QStringLiteral(" order by idPedido"),
           p, precios, total, copias);
}

void TInfPedidoProveedores::CargarPedido(const QString& idPedido) {
    // A single order prints without prices or a general total, in one copy.
    Cargar(QStringLiteral("Select idPedido from PV_PEDIDOS where idPedido = :pedido"),
           {{QStringLiteral("pedido"), IdDeTexto(idPedido)}}, false, false, 1);
}

void TInfPedidoProveedores::Cargar(const QString& seleccion, const plataforma::bd::Params& parametros, bool precios,
                                   bool total, int copias) {
    // The buyer: the establishment of the settings, read every time.
    establecimiento_ = LeerIdAjustes(QStringLiteral("Establecimiento"));
    // These are read later by Componer to show or hide the price columns, the order footers and
    // the summary.
    Precios = precios;
    Total = total;
    Copias = copias;

    // All three collections are cleared, so a new load replaces the last one.
    Pedidos.clear();
    Cabeceras.clear();
    Lineas.clear();
    const auto pedidos = conexion_.select(seleccion, parametros);
    QStringList numeros;
    for (int r = 0; r < pedidos->rowCount(); ++r) {
        Pedidos.push_back(pedidos->value(r, 0).toInt());
        numeros << QString::number(Pedidos.back());
    }
    // The ids join into, for example, "(3,5,9)". With no orders the list is "(-1)", so the IN
    // clause stays well-formed. The same text also goes into the report title.
    ListaPedidos = QLatin1Char('(') + (numeros.isEmpty() ? QStringLiteral("-1") : numeros.join(QLatin1Char(','))) +
                   QLatin1Char(')');

    for (int id : Pedidos) {
        Cabecera c;
        const auto pedido = conexion_.select(
            QStringLiteral("SELECT Fecha, direccion, Notas, IdProveedor FROM PV_PEDIDOS WHERE IDPEDIDO = :pedido"),
            {{QStringLiteral("pedido"), id}});
        // An order that is not found gets no entry in Cabeceras. The callbacks then fall back to
        // an empty Cabecera.
        if (pedido->rowCount() == 0) continue;
        const QVariant fecha = pedido->value(0, 0);
        // The long format feeds the page header and, through left(10), the page footer; the short
        // one feeds the order footer.
        if (fecha.isValid()) {
            const QDateTime momento = plataforma::texto::fromOleDate(fecha.toDouble());
            c.fecha = formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), momento);
            c.fechaPedido = formatDateTime(QStringLiteral("dd/mm/yy hh:nn"), momento);
        }
        c.direccionEntrega = pedido->value(0, 1).toString();
        c.notas = pedido->value(0, 2).toString().trimmed();
        // The supplier with the names of its address codes; a code the address
        // tables do not hold leaves its name empty, the rest shows.
        const auto prov = conexion_.select(
            QStringLiteral(
                "SELECT PV_PROVEEDORES.IdProveedor, PV_PROVEEDORES.RazonSocial, PV_PROVEEDORES.CIF, "
                "PV_PROVEEDORES.Direccion, PV_PROVEEDORES.Telefono, PV_PROVEEDORES.Fax, PV_PROVEEDORES.CodPoblacion, "
                "PV_PROVEEDORES.CodProvincia, PV_PROVEEDORES.CodPais, PV_PROVEEDORES.CodPostal, ZULPoblaciones.Nombre, "
                "ZULPaises.Nombre, ZULProvincias.Nombre  FROM ((PV_PROVEEDORES LEFT JOIN ZULPoblaciones ON "
                "ZULPoblaciones.Pais = PV_PROVEEDORES.CodPais AND ZULPoblaciones.Provincia = PV_PROVEEDORES.CodProvincia "
                "AND ZULPoblaciones.Codigo = PV_PROVEEDORES.CodPoblacion) LEFT JOIN ZULPaises ON PV_PROVEEDORES.CodPais "
                "= ZULPaises.Codigo) LEFT JOIN ZULProvincias ON ZULProvincias.CodPais = PV_PROVEEDORES.CodPais AND "
                "ZULProvincias.Codigo = PV_PROVEEDORES.CodProvincia  WHERE PV_PROVEEDORES.IdProveedor = :proveedor"),
            {{QStringLiteral("proveedor"), pedido->value(0, 3).toInt()}});
        if (prov->rowCount() > 0) {
            const auto t = [&](int col) { return prov->value(0, col).toString().trimmed(); };
            c.razonSocial = t(1);
            c.cif = t(2);
            c.direccion = t(3);
            // The line reads postal code, " -  ", town, province and country, taken from columns
            // 9, 10, 12 and 11. A name missing from the address tables prints empty.
            c.poblacion = t(9) + QStringLiteral(" -  ") + t(10) + QStringLiteral("  ") + t(12) + QStringLiteral("  ") + t(11);
            c.telefonos = t(4) + QStringLiteral("   ") + t(5);
        }
        Cabeceras[id] = c;
    }

    // The lines, with their unit (a unit that PV_UNIDADES does not hold prints its
    // code alone and no article units) and the article's name.
    const auto filas = conexion_.select(
        QStringLiteral("Select PV_PEDIDOS_LINEAS.IdPedido, PV_PEDIDOS_LINEAS.RefProveedor, PV_ARTICULOS.NOMBRE, "
                       "PV_PEDIDOS_LINEAS.CantidadPedida, PV_PEDIDOS_LINEAS.Unidades, PV_UNIDADES.Descripcion, "
                       "PV_UNIDADES.Num_Unidades, PV_PEDIDOS_LINEAS.PrecioArticulo from (PV_PEDIDOS_LINEAS LEFT JOIN "
                       "PV_UNIDADES ON PV_PEDIDOS_LINEAS.unidades = PV_UNIDADES.Unidad) LEFT JOIN PV_ARTICULOS ON "
                       "PV_PEDIDOS_LINEAS.IdArticulo = PV_ARTICULOS.ID_ARTICULO where PV_PEDIDOS_LINEAS.IdPedido in ") +
        ListaPedidos + QStringLiteral("   order by PV_PEDIDOS_LINEAS.IdPedido,PV_PEDIDOS_LINEAS.idArticulo"));
    for (int r = 0; r < filas->rowCount(); ++r) {
        Linea l;
        l.pedido = filas->value(r, 0).toInt();
        l.referencia = filas->value(r, 1).toString().trimmed();
        l.articulo = filas->value(r, 2).toString();
        l.cantidad = filas->value(r, 3).toInt();
        l.unidad = filas->value(r, 4).toString();
        l.descripcionUnidad = filas->value(r, 5).toString();
        // Article units are the quantity times the unit's Num_Unidades; for example, 3 of a
        // 12-unit pack gives 36. A unit missing from PV_UNIDADES gives a null value, which reads
        // as 0.
        l.unidadesArticulo = l.cantidad * filas->value(r, 6).toDouble();
        l.precio = filas->value(r, 7).toDouble();
        // Each line is rounded to cents once, for example 2.35 × 4 gives 940. Summing these
        // integers makes the order and general totals equal the sum of the printed line totals.
        l.centimosLinea = std::llround(l.precio * l.cantidad * 100.0);
        Lineas.push_back(l);
    }
}

PageModel TInfPedidoProveedores::Componer() {
    const EstablecimientoInforme est = LeerEstablecimientoInforme(conexion_, establecimiento_);
    VectorSource filas({QStringLiteral("IdPedido"), QStringLiteral("RefProveedor"), QStringLiteral("NombreArticulo"),
                        QStringLiteral("CantidadPedida"), QStringLiteral("Unidades"), QStringLiteral("TotalUds"),
                        QStringLiteral("PrecioArticulo"), QStringLiteral("TotalLinea")},
                       {});
    // An empty reference prints " - ". Trimming the unit text leaves just the code when the
    // description is missing, and the line total is rebuilt from its cents.
    for (const Linea& l : Lineas)
        filas.append({l.pedido, l.referencia.isEmpty() ? QStringLiteral(" - ") : l.referencia, l.articulo, l.cantidad,
                      (l.unidad + QStringLiteral("  ") + l.descripcionUnidad).trimmed(), l.unidadesArticulo, l.precio,
                      static_cast<double>(l.centimosLinea) / 100.0});
    // Each order's totals and the printout's, in whole cents.
    std::map<int, std::pair<long long, long long>> porPedido;  // units, cents
    long long unidades = 0, centimos = 0;
    for (const Linea& l : Lineas) {
        porPedido[l.pedido].first += l.cantidad;
        porPedido[l.pedido].second += l.centimosLinea;
        unidades += l.cantidad;
        centimos += l.centimosLinea;
    }

    Report r;
    r.title = QStringLiteral("Pedido a proveedores ") + ListaPedidos;
    PaginaComun(r);
    r.setSource(&filas);
    const double ancho = r.page.contentWidth();
    // The order whose page is being laid out: its header names it, and so does its footer.
    auto paginaDe = std::make_shared<int>(0);

    // ---- Page header: supplier, order, buyer, column titles.
    Band& cab = r.pageHeader();
    cab.name = QStringLiteral("CabezaPagina");
    cab.font.points = 9;
    cab.shape(QStringLiteral("cajaProveedor"), {0, 2, 112, 31});
    cab.label(QStringLiteral("lblTituloProveedor"), {2, 0, 22, 4}, QStringLiteral(" Proveedor")).bold().fill(Qt::white);
    cab.label(QStringLiteral("lblCif"), {3, 5, 105, 4.5}, QString());
    cab.label(QStringLiteral("lblRazonSocial"), {3, 10, 105, 5}, QString()).bold().points(10);
    cab.label(QStringLiteral("lblDireccion"), {3, 15.5, 105, 4.5}, QString());
    cab.label(QStringLiteral("lblPoblacion"), {3, 20.5, 105, 4.5}, QString());
    cab.label(QStringLiteral("lblTelefonos"), {3, 25.5, 105, 4.5}, QString());

    cab.shape(QStringLiteral("cajaPedido"), {116, 2, ancho - 116, 31});
    cab.label(QStringLiteral("lblPedidoProveedores"), {118, 4, ancho - 120, 6}, QStringLiteral("PEDIDO A PROVEEDORES"))
        .bold()
        .italic()
        .points(12)
        .align(Align::Center);
    cab.label(QStringLiteral("lblPedidoTitulo"), {119, 12, 22, 5}, QStringLiteral("Pedido nº :"));
    cab.label(QStringLiteral("lblPedido"), {141, 11.5, ancho - 143, 5.5}, QString()).bold().points(11);
    cab.label(QStringLiteral("lblFechaTitulo"), {119, 18, 22, 5}, QStringLiteral("Fecha :"));
    cab.label(QStringLiteral("lblFecha"), {141, 18, ancho - 143, 5}, QString());
    cab.label(QStringLiteral("lblAlmacenTitulo"), {119, 24, 22, 5}, QStringLiteral("Almacén :"));
    cab.label(QStringLiteral("lblAlmacen"), {141, 24, ancho - 143, 8}, QString()).wrap(false);

    constexpr double yc = 37;  // the buyer
    cab.shape(QStringLiteral("cajaComprador"), {0, yc + 2, ancho, 25});
    cab.label(QStringLiteral("lblTituloComprador"), {2, yc, 24, 4}, QStringLiteral(" Comprador")).bold().fill(Qt::white);
    Item& logo = cab.image(QStringLiteral("imgLogo"), {3, yc + 5, 34, 19});
    logo.imageBytes = est.Logotipo;
    logo.keepAspect = true;
    // The logo shows only when its bytes decode to an image; empty bytes hide it.
    logo.enabled = !plataforma::ui::decodeImage(est.Logotipo).isNull();
    // Each call adds a bold title at 42 mm and the value at 66 mm on the same row.
    const auto dato = [&](const char* nombre, const char* titulo, double y, const QVariant& valor) {
        cab.label(QStringLiteral("lblTitulo") + QLatin1String(nombre), {42, y, 24, 4.5}, QString::fromUtf8(titulo)).bold();
        return &cab.figure(QStringLiteral("lbl") + QLatin1String(nombre), {66, y, 58, 4.5}, valor);
    };
    dato("NombreComprador", "NOMBRE", yc + 5, est.Nombre);
    dato("CifComprador", "CIF", yc + 10, identifier(est.Nif));
    dato("DireccionComprador", "DIRECCIÓN", yc + 15, est.Direccion);
    cab.label(QStringLiteral("lblDireccionCalculada"), {66, yc + 20, 58, 4.5},
              est.CPostal + QLatin1Char(' ') + est.Poblacion + QStringLiteral("  [ ") + est.Provincia +
                  QStringLiteral(" ]"));
    cab.label(QStringLiteral("lblTituloNotas"), {126, yc + 5, 20, 4.5}, QStringLiteral("OBSERV.")).bold();
    cab.label(QStringLiteral("lblNotas"), {126, yc + 10, ancho - 128, 15}, QString()).wrap(false).points(8);

    constexpr double yt = 66;  // the column titles
    cab.shape(QStringLiteral("fondoTitulos"), {0, yt, ancho, 6}).brush = kGrisTitulos;
    for (const Columna* c : {&kRef, &kArticulo, &kCantidad, &kTipo, &kUds, &kPrecio, &kTotal})
        cab.label(QStringLiteral("lblTitulo") + QString::fromUtf8(c->titulo).remove(QLatin1Char(' ')).remove(QLatin1Char('.')),
                  en(*c, yt + 1, 4.5), QString::fromUtf8(c->titulo))
            .bold()
            .align(c->alineacion);
    cab.height = yt + 7;
    // When there is no current row, the id is 0 and an empty Cabecera blanks every field,
    // including the order number.
    cab.beforePrint = [this, paginaDe](BandPrint& b) {
        const int id = b.row ? b.row->value(QStringLiteral("IdPedido")).toInt() : 0;
        *paginaDe = id;
        const auto it = Cabeceras.find(id);
        const Cabecera c = it == Cabeceras.end() ? Cabecera{} : it->second;
        const auto poner = [&b](const char* item, const QString& texto) { b.band.item(QLatin1String(item)).text = texto; };
        b.band.item(QStringLiteral("lblCif")).value =
            c.cif.isEmpty() ? QVariant() : figures(QStringLiteral("CIF : ") + c.cif);
        poner("lblRazonSocial", c.razonSocial);
        poner("lblDireccion", c.direccion);
        poner("lblPoblacion", c.poblacion);
        poner("lblTelefonos", c.telefonos.trimmed().isEmpty() ? QString()
                                                              : QStringLiteral("Teléfono  / fax : ") + c.telefonos);
        b.band.item(QStringLiteral("lblPedido")).value = id ? QVariant(id) : QVariant();
        b.band.item(QStringLiteral("lblFecha")).value = figures(c.fecha);
        poner("lblAlmacen", c.direccionEntrega);
        poner("lblNotas", c.notas);
        // The notes title and box are hidden when the order has no notes.
        b.band.item(QStringLiteral("lblNotas")).enabled = !c.notas.isEmpty();
        b.band.item(QStringLiteral("lblTituloNotas")).enabled = !c.notas.isEmpty();
    };

    // ---- Every order on pages of its own.
    Group& g = r.addGroup(QStringLiteral("Pedido"), QStringLiteral("IdPedido"));
    // Every order starts on a new page, so each page header describes the order it is filled from.
    g.newPage = true;

    // ---- The lines, on alternate backgrounds.
    Band& det = r.detail();
    det.name = QStringLiteral("Detalle");
    det.font.points = 9;
    det.height = 5.5;
    det.identifier(QStringLiteral("RefProveedor"), en(kRef, 0.6, 4.5), QStringLiteral("RefProveedor"));
    det.field(QStringLiteral("NombreArticulo"), en(kArticulo, 0.6, 4.5), QStringLiteral("NombreArticulo"));
    det.field(QStringLiteral("CantidadPedida"), en(kCantidad, 0.6, 4.5), QStringLiteral("CantidadPedida"), QStringLiteral("#,##0"))
        .align(Align::Right);
    det.field(QStringLiteral("Unidades"), en(kTipo, 0.6, 4.5), QStringLiteral("Unidades"));
    det.field(QStringLiteral("TotalUds"), en(kUds, 0.6, 4.5), QStringLiteral("TotalUds"), QStringLiteral("#,##0.##"))
        .align(Align::Right);
    det.field(QStringLiteral("PrecioArticulo"), en(kPrecio, 0.6, 4.5), QStringLiteral("PrecioArticulo"), kEuros)
        .align(Align::Right)
        .enabled = Precios;
    det.field(QStringLiteral("TotalLinea"), en(kTotal, 0.6, 4.5), QStringLiteral("TotalLinea"), kEuros)
        .align(Align::Right)
        .enabled = Precios;
    // The background alternates by row count: odd counts are light grey and even counts are white.
    det.beforePrint = [](BandPrint& b) { b.background = b.count % 2 ? kGrisClaro : QColor(Qt::white); };
    for (const Columna* c : {&kPrecio, &kTotal})
        cab.item(QStringLiteral("lblTitulo") + QString::fromUtf8(c->titulo).remove(QLatin1Char(' ')).remove(QLatin1Char('.')))
            .enabled = Precios;

    // ---- Each order's totals (with prices).
    g.footer.name = QStringLiteral("PiePedido");
    // Order totals print only when prices are shown.
    g.footer.enabled = Precios;
    g.footer.font.points = 9;
    g.footer.height = 9;
    g.footer.shape(QStringLiteral("rayaPedido"), {0, 1, ancho, 0}, Shape::HorizontalLine);
    g.footer.label(QStringLiteral("lblPiePedido"), {0, 2.5, 70, 5}, QString()).bold();
    g.footer.label(QStringLiteral("lblUnidadesPedido"), {72, 2.5, 58, 5}, QString()).align(Align::Right);
    g.footer.label(QStringLiteral("lblPrecioPedido"), {132, 2.5, ancho - 132, 5}, QString()).bold().align(Align::Right);
    // porPedido is copied into the callback, so it remains available after Componer returns. An
    // order with no lines totals 0 units and 0 cents; for example, lines of 940 and 1250 cents
    // show euros(2190), which is 21.90.
    g.footer.beforePrint = [this, porPedido](BandPrint& b) {
        const int id = b.row ? b.row->value(QStringLiteral("IdPedido")).toInt() : 0;
        const auto it = porPedido.find(id);
        const auto [u, c] = it == porPedido.end() ? std::pair<long long, long long>{0, 0} : it->second;
        const auto cab = Cabeceras.find(id);
        const QString fecha = cab == Cabeceras.end() ? QString() : cab->second.fechaPedido;
        b.band.item(QStringLiteral("lblPiePedido")).value = figures(QStringLiteral("Pedido : %1   %2").arg(id).arg(fecha));
        b.band.item(QStringLiteral("lblUnidadesPedido")).value =
            figures(QStringLiteral("Unidades Pedido : ") + QString::number(u) + QStringLiteral(" unidades"));
        b.band.item(QStringLiteral("lblPrecioPedido")).value = figures(QStringLiteral("Precio : ") + euros(c));
    };

    // ---- The printout's totals.
    Band& res = r.summary();
    res.name = QStringLiteral("Resumen");
    // The summary prints only with Total. Its values are fixed here from the sums across every
    // loaded order.
    res.enabled = Total;
    res.font.points = 10;
    res.height = 10;
    res.shape(QStringLiteral("rayaTotal"), {0, 1, ancho, 0}, Shape::HorizontalLine).penWidth = 0.5;
    res.label(QStringLiteral("lblTotalGeneral"), {0, 3, 50, 5.5}, QStringLiteral("Total General :")).bold();
    res.figure(QStringLiteral("lblUnidadesTotal"), {60, 3, 70, 5.5},
               figures(QStringLiteral("Unidades  : ") + QString::number(unidades) + QStringLiteral(" unidades")))
        .align(Align::Right);
    res.figure(QStringLiteral("lblPrecioTotal"), {132, 3, ancho - 132, 5.5},
               figures(QStringLiteral("Precio : ") + euros(centimos)))
        .bold()
        .align(Align::Right);

    // ---- Page footer.
    Band& pie = r.pageFooter();
    pie.name = QStringLiteral("PiePagina");
    pie.font.points = 8;
    pie.height = 8;
    pie.shape(QStringLiteral("rayaPie"), {0, 1, ancho, 0}, Shape::HorizontalLine);
    pie.printDate(QStringLiteral("lblImpreso"), {0, 2.5, 60, 4.5}, QStringLiteral("'Impreso el 'dd/mm/yyyy hh:nn"));
    pie.label(QStringLiteral("lblPiePedidoNumero"), {60, 2.5, 70, 4.5}, QString()).bold().align(Align::Center);
    pie.pageNumber(QStringLiteral("lblPagina"), {ancho - 40, 2.5, 40, 4.5}, QStringLiteral("'Página : '0")).align(Align::Right);
    // The footer uses the order stored by the page header. left(10) keeps the "dd/mm/yyyy" part of
    // the long date, and an unknown order leaves the text empty.
    pie.beforePrint = [this, paginaDe](BandPrint& b) {
        const auto it = Cabeceras.find(*paginaDe);
        b.band.item(QStringLiteral("lblPiePedidoNumero")).value =
            it == Cabeceras.end() ? QVariant()
                                  : figures(QStringLiteral(" PEDIDO nº : ") + QString::number(*paginaDe) +
                                            QStringLiteral("  ") + it->second.fecha.left(10));
    };
    return r.layout();
}

// The leading "::" calls the free function of the same name rather than recursing into this
// member; it receives the ids loaded by the last Cargar.
void TInfPedidoProveedores::MarcarImpresos() { ::MarcarImpresos(conexion_, Pedidos); }

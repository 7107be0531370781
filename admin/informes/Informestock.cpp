/*
 * Lists a warehouse's stock per article, with a remark and an arrow when the units fall below the
 * minimum or exceed the maximum. CargarDatos reads the establishment and warehouse name, builds
 * the filter, family or group condition and opens qryStock ordered by article. The constructor's
 * lookup fields take each article's code and name from tblArticulos. Componer reuses the common
 * page and header, adds its own columns and lays out each stock row, with ObservacionDe deciding
 * per row which text and which of the two cached arrows print.
 */
#include "admin/informes/Informestock.h"

#include "admin/informes/Informeventaarticulos.h"
#include "admin/informes/Piezasinformes.h"
#include "plataforma/informes/DatasetSource.h"
#include "plataforma/informes/Report.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

using namespace plataforma::informes;

TInfStock* InfStock = nullptr;

namespace {

// Draws a 48 by 48 pixel arrow on a transparent background and returns it encoded as PNG bytes.
// The vertical flip maps y to 48 - y, so the tip at 4 lands at 44.
QByteArray flecha(bool abajo, const QColor& color) {
    QImage imagen(48, 48, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Pointing up; turned over when it points down.
    path.moveTo(24, 4);
    path.lineTo(42, 24);
    path.lineTo(31, 24);
    path.lineTo(31, 44);
    path.lineTo(17, 44);
    path.lineTo(17, 24);
    path.lineTo(6, 24);
    path.closeSubpath();
    if (abajo) {
        p.translate(0, 48);
        p.scale(1, -1);
    }
    p.setPen(QPen(color.darker(140), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPath(path);
    // Painting is ended before the image is saved, so the encoded PNG holds the finished arrow.
    p.end();
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return png;
}

}  // namespace

QByteArray TInfStock::FlechaBajo() {
    // Built on the first call and kept for the program's life, so every row's image reuses the
    // same bytes; this one points down.
    static const QByteArray png = flecha(true, QColor(0xc8, 0x3a, 0x32));
    return png;
}

QByteArray TInfStock::FlechaExceso() {
    static const QByteArray png = flecha(false, QColor(0xe0, 0x9a, 0x1c));
    return png;
}

TInfStock::Observacion TInfStock::ObservacionDe(double stock, double minimo, double maximo) {
    // The minimum is checked first and strictly: stock 3 with minimum 5 is Bajo, stock 5 is not.
    // Only a non-zero maximum counts: stock 12 with maximum 10 is Exceso, with maximum 0 it is
    // Ninguna.
    if (stock < minimo) return Observacion::Bajo;
    if (maximo != 0 && maximo < stock) return Observacion::Exceso;
    return Observacion::Ninguna;
}

QString TInfStock::Mensaje(Observacion o) {
    switch (o) {
    case Observacion::Bajo: return QStringLiteral("Bajo de Uds.");
    case Observacion::Exceso: return QStringLiteral("Exceso de Uds.");
    // Ninguna gives a single space rather than an empty string.
    default: return QStringLiteral(" ");
    }
}

// Both lookups match each stock row's ID_ARTICULO against tblArticulos, giving NombreArticulo from
// NOMBRE and CodArticulo from CODIGO. CargarDatos opens tblArticulos before qryStock so the
// lookups have rows to read.
TInfStock::TInfStock(plataforma::bd::Connection& conexion) : qryStock(&conexion), tblArticulos(&conexion) {
    tblArticulos.setTableName(QStringLiteral("PV_ARTICULOS"));
    qryStock.addLookupField(QStringLiteral("NombreArticulo"), QStringLiteral("ID_ARTICULO"), &tblArticulos,
                            QStringLiteral("ID_ARTICULO"), QStringLiteral("NOMBRE"));
    qryStock.addLookupField(QStringLiteral("CodArticulo"), QStringLiteral("ID_ARTICULO"), &tblArticulos,
                            QStringLiteral("ID_ARTICULO"), QStringLiteral("CODIGO"));
}

void TInfStock::CargarDatos(const QString& idAlmacen, char filtro, const QString& nombreFamilia,
                            const QString& nombreGrupo, const QString& idFamilia, const QString& idGrupo) {
    plataforma::bd::Connection& c = *qryStock.connection();
    Establecimiento = LeerEstablecimientoInforme(c, EstablecimientoInformes());
    tblArticulos.open();
    const int almacen = IdDeTexto(idAlmacen, QStringLiteral("El almacén"));
    plataforma::bd::Query q(&c);
    AbrirConsulta(q, QStringLiteral("SELECT NOMBRE FROM PV_ALMACEN WHERE ID_ALMACEN = :a"),
                  {{QStringLiteral("a"), almacen}});
    // With no warehouse row the name is empty, and the header shows only its caption.
    NombreAlmacen = q.isEmpty() ? QString() : q.field(0)->asString();

    // The filter compares the exact values; a maximum of 0 (or none) is no maximum.
    QString condicion;
    // Any character other than 'M', 'X' and 'N' lists every article under a blank condition.
    switch (filtro) {
    case 'M':
        condicion = QStringLiteral(" and Stock < STOCK_MIN ");
        lblArticulosMostrados = QStringLiteral("Artículos mostrados : bajos de unidades");
        break;
    case 'X':
        condicion = QStringLiteral(" and Stock > STOCK_MAX and STOCK_MAX <> 0 ");
        lblArticulosMostrados = QStringLiteral("Artículos mostrados : exceso de unidades");
        break;
    case 'N':
        condicion = QStringLiteral(" and  (Stock > STOCK_MIN and Stock < STOCK_MAX)");
        lblArticulosMostrados = QStringLiteral("Artículos mostrados : stock adecuado");
        break;
    default:
        condicion = QStringLiteral(" ");
        lblArticulosMostrados = QStringLiteral("Artículos mostrados : todos");
        break;
    }
    plataforma::bd::Params p{{QStringLiteral("almacen"), almacen}};
    QString articulos;
    // A family other than "-1", ignoring surrounding spaces, takes precedence. The group applies
    // only when no family is chosen, and with both "-1" no article condition is added.
    if (idFamilia.trimmed() != QLatin1String("-1")) {
        // A family's own articles (whether it belongs to the group chosen is not checked).
        articulos = QStringLiteral("id_articulo in (SELECT ID_ARTICULO FROM PV_ARTICULOS WHERE ID_FAMILIA = :familia) and ");
        p.push_back({QStringLiteral("familia"), IdDeTexto(idFamilia, QStringLiteral("La familia"))});
    } else if (idGrupo.trimmed() != QLatin1String("-1")) {
        articulos = QStringLiteral("id_articulo in (SELECT ID_ARTICULO FROM PV_ARTICULOS WHERE ID_FAMILIA IN (SELECT "
                                   "PV_FAMILIAS.ID_FAMILIA FROM PV_FAMILIAS INNER JOIN PV_GRUPOS ON "
                                   "PV_FAMILIAS.ID_GRUPO = PV_GRUPOS.ID_GRUPO WHERE PV_FAMILIAS.ID_GRUPO = :grupo)) and ");
        p.push_back({QStringLiteral("grupo"), IdDeTexto(idGrupo, QStringLiteral("El grupo"))});
    }
    lblGrupo = TextoGrupo(idGrupo, idFamilia, nombreGrupo);
    lblFamilia = TextoFamilia(idFamilia, nombreFamilia);
    lblTitulo = QStringLiteral("Listado de artículos en Stock");
    // All values go in as named parameters. Ordering by id_articulo keeps each article's rows
    // together, which the Articulo group in Componer relies on to close one group per article.
    AbrirConsulta(qryStock,
                  QStringLiteral("Select * from PV_STOCK where ") + articulos +
                      QStringLiteral(" id_almacen = :almacen ") + condicion + QStringLiteral("  order by id_articulo"),
                  p);
}

PageModel TInfStock::Componer() {
    DatasetSource filas(qryStock);
    Report r;
    PaginaComun(r);
    r.title = lblTitulo;
    r.setSource(&filas);
    const double ancho = r.page.contentWidth();
    Band& cab = CabeceraComun(r, Establecimiento, lblTitulo, QString());
    // The date and the page go to the page's foot.
    for (const char* i : {"lblInfo", "lblFechaImpresion", "lblPagina"}) cab.item(QLatin1String(i)).enabled = false;
    cab.item(QStringLiteral("rayaCabecera")).enabled = false;
    // The header grows again below: the warehouse frame sits at 35 to 44, the captions at 46.5 and
    // the column rule at 51.5, giving the final height of 53.
    cab.height = 34;
    cab.shape(QStringLiteral("marcoAlmacen"), {0, 35, 100, 9});
    cab.label(QStringLiteral("lblAlmacen"), {2, 36.5, 96, 6}, QStringLiteral("Almacén : ") + NombreAlmacen)
        .bold()
        .points(11);
    cab.label(QStringLiteral("lblGrupo"), {104, 34, ancho - 104, 3.8}, lblGrupo).points(8);
    cab.label(QStringLiteral("lblFamilia"), {104, 37.8, ancho - 104, 3.8}, lblFamilia).points(8);
    cab.label(QStringLiteral("lblArticulosMostrados"), {104, 41.6, ancho - 104, 3.8}, lblArticulosMostrados).points(8);

    // The columns: the figures hold -9999999999,99 at the smallest size (the stock
    // in bold) under captions that fit them; the code and the name, cut at 35
    // characters, wrap in their columns (the row grows); the remark's caption, at
    // the right, stands over its picture too.
    struct Columna {
        const char *nombre, *titulo;
        double x, w;
        Align a;
        bool negrita;
    };
    const Columna columnas[] = {{"ID_ARTICULO", "Id.", 0, 10, Align::Right, false},
                                {"CodArticulo", "Cód.", 12, 18, Align::Left, false},
                                {"NombreArticulo", "Artículo", 31, 44, Align::Left, true},
                                {"STOCK", "Uds. Stock", 76, 21, Align::Right, true},
                                {"STOCK_MIN", "Mín.", 98, 19, Align::Right, false},
                                {"STOCK_MAX", "Máx.", 118, 19, Align::Right, false},
                                {"PENDIENTE_RECIBIR", "Pdte. Recibir", 138, 22.5, Align::Right, false},
                                {"Mensaje", "Observaciones.", 161.4, ancho - 161.4, Align::Right, false}};
    // The remark column starts with the 4.6 mm arrow at 161.4. Its text is moved right by xMensaje
    // - xImagen = 5.6 mm so it clears the arrow.
    const double xImagen = 161.4, xMensaje = 167;
    Band& d = r.detail();
    d.name = QStringLiteral("GrupoArticulo");
    d.height = 5.6;
    d.font.points = 8.5;
    // Reads a row's three figures and classifies them. The remark text and both images share it,
    // so they always agree.
    const auto observacion = [](const RowSource& f) {
        return ObservacionDe(Numero(f, QStringLiteral("STOCK")), Numero(f, QStringLiteral("STOCK_MIN")),
                             Numero(f, QStringLiteral("STOCK_MAX")));
    };
    for (const Columna& c : columnas) {
        const QString nombre = QString::fromUtf8(c.nombre);
        cab.label(QStringLiteral("lbl") + nombre, {c.x, 46.5, c.w, 4.5}, QString::fromUtf8(c.titulo))
            .bold()
            .points(8.5)
            .align(c.a);
        const QRectF celda(c.x, 0.7, c.w, 4.5);
        if (nombre == QLatin1String("Mensaje"))
            d.expression(nombre, celda.adjusted(xMensaje - xImagen, 0, 0, 0),
                         [observacion](const RowSource& f) { return QVariant(Mensaje(observacion(f))); })
                .align(Align::Left);
        else if (nombre == QLatin1String("NombreArticulo"))
            d.expression(
                 nombre, celda,
                 [](const RowSource& f) { return QVariant(f.text(QStringLiteral("NombreArticulo"), {}).left(35)); })
                .bold()
                .wrap();
        else if (nombre == QLatin1String("CodArticulo"))
            d.identifier(nombre, celda, nombre).align(c.a);
        else
            d.field(nombre, celda, nombre).align(c.a).bold(c.negrita);
    }
    cab.shape(QStringLiteral("rayaColumnas"), {0, 51.5, ancho, 0}, Shape::HorizontalLine);
    cab.height = 53;
    // Both images sit in the same spot. Each prints only when a row is present and its observation
    // matches, so at most one arrow shows per row. cual is copied into the capture because a
    // structured binding cannot be captured directly in C++17.
    for (const auto& [nombre, png, cual] : {std::tuple{"Imagen", FlechaBajo(), Observacion::Bajo},
                                            std::tuple{"Imagen2", FlechaExceso(), Observacion::Exceso}}) {
        Item& i = d.image(QLatin1String(nombre), {xImagen, 0.6, 4.6, 4.6});
        i.imageBytes = png;
        i.keepAspect = true;
        i.beforePrint = [observacion, cual = cual](ItemPrint& p) { p.print = p.row && observacion(*p.row) == cual; };
    }
    // The rule under each article, under its name's last line.
    Group& articulo = r.addGroup(QStringLiteral("Articulo"), QStringLiteral("ID_ARTICULO"));
    articulo.footer.name = QStringLiteral("PieArticulo");
    // The footer is only 0.6 mm high, with the rule 0.2 mm down, so it adds little space between
    // articles.
    articulo.footer.height = 0.6;
    articulo.footer.shape(QStringLiteral("rayaArticulo"), {0, 0.2, ancho, 0}, Shape::HorizontalLine).pen =
        QColor(0xb0, 0xb0, 0xb0);

    Band& pie = r.pageFooter();
    pie.name = QStringLiteral("PiePagina");
    pie.height = 7;
    pie.font.points = 8;
    pie.printDate(QStringLiteral("lblFechaImpresion"), {0, 2, 60, 4.5});
    // The page number is right-aligned in the last 40 mm of the width; the print date takes the
    // first 60 mm.
    pie.pageNumber(QStringLiteral("lblPagina"), {ancho - 40, 2, 40, 4.5}, QStringLiteral("'Pág. '0")).align(Align::Right);
    return r.layout();
}

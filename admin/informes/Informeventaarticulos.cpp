/*
 * Builds the sales listing by article or by closing date, chosen once by porFecha_. CargarDatos
 * reads the report's establishment, sets the captions and opens qryPrincipal on the lines of the
 * paid tickets of the period. Componer then wraps that open query in a DatasetSource and lays the
 * report out over it, so CargarDatos must run first. By article, rows are grouped on
 * BloqueArticulo, which is an article's id or a modifier's negated id, and each block gets its own
 * unit and amount totals. By date, the column titles sit under the common header and the totals
 * close the report.
 */
#include "admin/informes/Informeventaarticulos.h"

#include "admin/informes/Lanzadorinforme.h"
#include "admin/informes/Piezasinformes.h"
#include "plataforma/informes/DatasetSource.h"
#include "plataforma/informes/Report.h"

#include <QHash>

#include <memory>

using namespace plataforma::informes;

// Both start null; nothing in this file creates them.
TInfVentaArticulos* InfVentaArticulos = nullptr;
TInfVentaArticulosFecha* InfVentaArticulosFecha = nullptr;

namespace {

// Turns the UTF-8 literals of the column tables, which carry accents such as "Artículo", into
// QString.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// The text for "all groups" or "all families", compared after trimming, so " -1 " also means all.
const QString kTodos = QStringLiteral("-1");

// The line's kind that names a modifier (its ID_ARTICULO is the modifier's id).
const QString kEsModificador = QStringLiteral("PV_FACTURAS_LINEAS.TIPO_LINEA = '1'");

}  // namespace

QString TextoGrupo(const QString& idGrupo, const QString& idFamilia, const QString& nombreGrupo) {
    if (idGrupo.trimmed() != kTodos) return QStringLiteral("GRUPO : ") + nombreGrupo;
    // A group of "-1" with a family chosen gives "GRUPO : -", since the family alone decides the
    // rows.
    return idFamilia.trimmed() == kTodos ? QStringLiteral("GRUPO : Todos") : QStringLiteral("GRUPO : -");
}

QString TextoFamilia(const QString& idFamilia, const QString& nombreFamilia) {
    return idFamilia.trimmed() == kTodos ? QStringLiteral("FAMILIA : Todas") : QStringLiteral("FAMILIA : ") + nombreFamilia;
}

// The query is bound to the given connection; porFecha_ fixes both the SQL order and the layout
// for the object's life.
TInfVentaArticulosBase::TInfVentaArticulosBase(plataforma::bd::Connection& conexion, bool porFecha)
    : qryPrincipal(&conexion), porFecha_(porFecha) {}

TInfVentaArticulosBase::~TInfVentaArticulosBase() = default;

QString TInfVentaArticulosBase::TextoArticulo(const QString& id, const QString& nombre, const QString& familia) {
    return QStringLiteral("Id. ") + id + QStringLiteral("  Artículo > ") + nombre + QStringLiteral(" [ Fam. : ") +
           familia + QStringLiteral(" ]");
}

void TInfVentaArticulosBase::CargarDatos(bool seriesTodas, const QString& serie, const QString& idGrupo,
                                         const QString& idFamilia, const QDateTime& desde, const QDateTime& hasta,
                                         const QString& nombreGrupo, const QString& nombreFamilia) {
    const int establecimiento = EstablecimientoInformes();
    // The establishment's data is read on the same connection the query will use.
    Establecimiento = LeerEstablecimientoInforme(*qryPrincipal.connection(), establecimiento);
    lblInfo = porFecha_ ? TextoRango(desde.date(), hasta.date(), QStringLiteral("Informe de ventas entre fechas; día  "),
                                     QStringLiteral("Informe de ventas entre fechas; desde el día  "))
                        : TextoRango(desde.date(), hasta.date(), QStringLiteral("Informe de ventas de artículo día : "),
                                     QStringLiteral("Informe de ventas de artículo desde el día  "));
    lblTitulo = porFecha_ ? QStringLiteral("Listado de venta de artículos por fecha")
                          : QStringLiteral("Listado de venta de artículos");

    // One RangoDias gives both the date parameters and the matching condition on FECHA_CIERRE, so
    // the two always agree.
    const RangoDias rango = RangoDeDias(desde.date(), hasta.date());
    // The parameters start with the establishment, then the dates; group, family and series are
    // appended only when their condition is added, so each name bound also appears in the SQL.
    plataforma::bd::Params p{{QStringLiteral("establecimiento"), establecimiento}};
    for (const auto& r : rango.Parametros()) p.push_back(r);
    const QString entreFechas = QStringLiteral(" AND  ") + rango.Condicion(QStringLiteral("PV_FACTURAS.FECHA_CIERRE"));
    const QString delEstablecimiento = QStringLiteral(" AND PV_FACTURAS.ID_ESTABLECIMIENTO = :establecimiento");
    // An article line names its article and the article's family; a modifier line
    // its modifier and the modifier's family (which may have none: then it passes
    // only when every group and family is asked for).
    QString sql =
        QStringLiteral("SELECT PV_FACTURAS.ID_FACTURA, PV_FACTURAS.NUMERO, PV_FACTURAS.SERIE, PV_FACTURAS.ID_CAJA, "
                       "PV_FACTURAS.ID_USUARIO, PV_FACTURAS.ESTADO, PV_FACTURAS.FECHA_APERTURA, "
                       "PV_FACTURAS.FECHA_CIERRE,PV_FACTURAS.ID_ESTABLECIMIENTO, ") +
        QStringLiteral(" PV_FACTURAS_LINEAS.* ,PV_FAMILIAS.ID_FAMILIA,PV_FAMILIAS.ID_GRUPO") +
        QStringLiteral(", CASE WHEN %1 THEN PV_MODIFICADORES.NOMBRE ELSE PV_ARTICULOS.NOMBRE END AS NombreArticulo, "
                       "PV_FAMILIAS.NOMBRE AS NombreFamilia, PV_CAJAS.NOMBRE AS NombreCaja, PV_USUARIOS.NOMBRE AS "
                       "NombreUsuario, CASE WHEN %1 THEN -PV_FACTURAS_LINEAS.ID_ARTICULO ELSE "
                       "PV_FACTURAS_LINEAS.ID_ARTICULO END AS BloqueArticulo")
            .arg(kEsModificador) +
        QStringLiteral(" FROM (((((PV_FACTURAS INNER JOIN PV_FACTURAS_LINEAS ON PV_FACTURAS.ID_FACTURA = "
                       "PV_FACTURAS_LINEAS.ID_FACTURA) LEFT JOIN PV_ARTICULOS ON NOT (%1) AND "
                       "PV_ARTICULOS.ID_ARTICULO = PV_FACTURAS_LINEAS.ID_ARTICULO) LEFT JOIN PV_MODIFICADORES ON %1 "
                       "AND PV_MODIFICADORES.ID_MODIFICADOR = PV_FACTURAS_LINEAS.ID_ARTICULO) LEFT JOIN PV_FAMILIAS "
                       "ON PV_FAMILIAS.ID_FAMILIA = CASE WHEN %1 THEN PV_MODIFICADORES.ID_FAMILIA ELSE "
                       "PV_ARTICULOS.ID_FAMILIA END) LEFT JOIN PV_CAJAS ON PV_CAJAS.ID_CAJA = PV_FACTURAS.ID_CAJA) "
                       "LEFT JOIN PV_USUARIOS ON PV_USUARIOS.ID_USUARIO = PV_FACTURAS.ID_USUARIO")
            .arg(kEsModificador) +
        QStringLiteral(" WHERE PV_FACTURAS.estado = '2' AND ((%1 AND PV_MODIFICADORES.ID_MODIFICADOR IS NOT NULL) OR "
                       "(NOT (%1) AND PV_FAMILIAS.ID_FAMILIA IS NOT NULL))")
            .arg(kEsModificador);
    // The by-date list reads the dates first; the by-article one the establishment.
    sql += porFecha_ ? entreFechas + delEstablecimiento : delEstablecimiento + entreFechas;
    // Group and family are both matched on the line's family row, so choosing a family outside the
    // chosen group returns no rows.
    if (idGrupo.trimmed() != kTodos) {
        sql += QStringLiteral(" AND PV_FAMILIAS.ID_GRUPO = :grupo");
        p.push_back({QStringLiteral("grupo"), IdDeTexto(idGrupo, QStringLiteral("El grupo"))});
    }
    if (idFamilia.trimmed() != kTodos) {
        sql += QStringLiteral(" AND PV_FAMILIAS.ID_FAMILIA = :familia");
        p.push_back({QStringLiteral("familia"), IdDeTexto(idFamilia, QStringLiteral("La familia"))});
    }
    // The series is compared as text and bound as given, only when not every series is asked for.
    if (!seriesTodas) {
        sql += QStringLiteral(" AND PV_FACTURAS.SERIE = :serie");
        p.push_back({QStringLiteral("serie"), serie});
    }
    // By article, rows of one block must be consecutive for the BloqueArticulo group to break once
    // per block. The CASE puts article lines (0) before modifier lines (1) in a family, so article
    // 5 (block 5) and modifier 5 (block -5) never interleave.
    sql += porFecha_ ? QStringLiteral(" ORDER BY PV_FACTURAS.FECHA_CIERRE,PV_FACTURAS.ID_FACTURA,"
                                      "PV_FACTURAS_LINEAS.ID_ARTICULO,PV_FACTURAS_LINEAS.LINEA ")
                     : QStringLiteral(" ORDER BY PV_FAMILIAS.ID_GRUPO,PV_FAMILIAS.ID_FAMILIA,CASE WHEN %1 THEN 1 ELSE "
                                      "0 END,PV_FACTURAS_LINEAS.ID_ARTICULO,PV_FACTURAS_LINEAS.ID_FACTURA,"
                                      "PV_FACTURAS_LINEAS.LINEA ")
                                      .arg(kEsModificador);
    // The captions use the same trimmed "-1" test as the filters above, so they always describe
    // the rows chosen.
    lblGrupo = TextoGrupo(idGrupo, idFamilia, nombreGrupo);
    lblFamilia = TextoFamilia(idFamilia, nombreFamilia);
    // The query stays open here; Componer reads it later.
    AbrirConsulta(qryPrincipal, sql, p);
}

PageModel TInfVentaArticulosBase::Componer() {
    // The source is kept in filas_ because the report only gets its raw pointer and lays pages out
    // on demand after this returns. Each call replaces the previous source.
    filas_ = std::make_unique<DatasetSource>(qryPrincipal);
    auto r = std::make_shared<Report>();
    PaginaComun(*r);
    r->title = lblTitulo;
    r->setSource(filas_.get());
    // The last column takes whatever width is left: with a 190 mm content width, "Cobrado" by date
    // spans 166.5 to 190, 23.5 mm.
    const double ancho = r->page.contentWidth();
    Band& cab = CabeceraComun(*r, Establecimiento, lblTitulo, lblInfo);
    // The group and family chosen, under the selection.
    const double y = cab.height;
    cab.label(QStringLiteral("lblGrupo"), {0, y, 70, 5}, lblGrupo).bold().points(9);
    cab.label(QStringLiteral("lblFamilia"), {72, y, 80, 5}, lblFamilia).bold().points(9);
    cab.height = y + 6;

    // The article's text, made once for each article (or modifier) of the lines:
    // a year's lines name a few hundred of them.
    const auto textos = std::make_shared<QHash<qint64, QVariant>>();
    // The cache is keyed by BloqueArticulo, so article 5 and modifier 5 get separate texts. It is
    // shared by pointer, so the header expression and the by-date detail column use one cache, and
    // it lives as long as the report keeps the lambdas. Each text comes from the first row read
    // for its block.
    const auto articulo = [textos](const RowSource& f) {
        const qint64 bloque = f.value(QStringLiteral("BloqueArticulo")).toLongLong();
        auto texto = textos->constFind(bloque);
        if (texto == textos->cend())
            texto = textos->insert(bloque, QVariant(TextoArticulo(f.text(QStringLiteral("ID_ARTICULO"), QString()),
                                                                  f.text(QStringLiteral("NombreArticulo"), QString()),
                                                                  f.text(QStringLiteral("NombreFamilia"), QString()))));
        return *texto;
    };
    // The charged amount of a line, from ValoresDeLinea. The detail cell and the summed total both
    // use this lambda, so the total matches the figures printed.
    const auto cobrado = [](const RowSource& f) { return QVariant(ValoresDeLinea(f).PVP_Total); };

    struct Columna {
        const char *nombre, *titulo;
        double x, w;
        Align a;
    };
    // By article: the columns under each article's name; by date: in the page header.
    // The figures hold -9.999.999,99 €, -99999,99 units and a ticket number of ten
    // digits, a figure 1.5 mm or more from the one before it; a name longer than its
    // column is cut there, but the article's, which wraps.
    const std::vector<Columna> columnas =
        porFecha_ ? std::vector<Columna>{{"NUMERO", "Factura", 0, 18, Align::Center},
                                         {"FECHA_CIERRE", "Fecha", 19, 22.5, Align::Left},
                                         {"NombreUsuario", "Vendedor", 42.5, 28, Align::Left},
                                         {"NombreCaja", "Caja", 71.5, 21, Align::Left},
                                         {"Articulo", "Artículo", 93.5, 56, Align::Left},
                                         {"CANTIDAD", "Uds.", 150, 15.5, Align::Center},
                                         {"PVP_Total", "Cobrado", 166.5, ancho - 166.5, Align::Right}}
                  : std::vector<Columna>{{"NUMERO", "Factura", 0, 18, Align::Center},
                                         {"FECHA_CIERRE", "Fecha venta", 19, 25, Align::Left},
                                         {"NombreCaja", "Caja", 45, 30.5, Align::Left},
                                         {"NombreUsuario", "Vendedor", 77, 38.5, Align::Left},
                                         {"CANTIDAD", "Uds.", 117, 15.5, Align::Center},
                                         {"PRECIO_NETO", "Precio", 133, 24, Align::Right},
                                         {"PVP_Total", "Cobrado", 158, ancho - 158, Align::Right}};
    Band* rotulos = &cab;
    double yRotulos = cab.height;
    Band* pie = &r->summary();
    pie->name = QStringLiteral("Totales");
    // By article, pie is switched to the group footer below, so this summary band keeps this flag
    // but gets no items.
    pie->enabled = !qryPrincipal.isEmpty();  // the totals of the lines there are
    if (!porFecha_) {
        // The group breaks when BloqueArticulo changes. Its header prints the article text at 1.5
        // mm, and the column titles go 6.8 mm down, under that text.
        Group& g = r->addGroup(QStringLiteral("Articulo"), QStringLiteral("BloqueArticulo"));
        g.header.name = QStringLiteral("CabezaArticulo");
        g.header.expression(QStringLiteral("NombreArticuloCompleto"), {0, 1.5, ancho, 5}, articulo).bold().points(9);
        rotulos = &g.header;
        yRotulos = 6.8;
        pie = &g.footer;
        pie->name = QStringLiteral("PieArticulo");
    }
    // Each title takes its detail cell's x and width, so it sits over its figures.
    for (const Columna& c : columnas)
        rotulos->label(QStringLiteral("lbl") + u(c.nombre), {c.x, yRotulos, c.w, 4.6}, u(c.titulo))
            .bold()
            .points(8)
            .align(c.a == Align::Right ? Align::Right : c.a == Align::Center ? Align::Center : Align::Left);
    // The rule runs 4.8 mm below the titles' top, and the band ends 0.7 mm under it.
    rotulos->shape(QStringLiteral("rayaColumnas"), {0, yRotulos + 4.8, ancho, 0}, Shape::HorizontalLine);
    rotulos->height = yRotulos + 5.5;

    Band& d = r->detail();
    d.name = QStringLiteral("Detalle");
    d.height = 4.4;
    d.font.points = 8;
    // Columns found in the query are printed as plain fields; the computed ones (PVP_Total,
    // Articulo) and the formatted ones (FECHA_CIERRE, NUMERO) get their own branch. By article
    // there is no Articulo column, so the article text appears only in the group header.
    for (const Columna& c : columnas) {
        const QString nombre = u(c.nombre);
        const QRectF celda(c.x, 0, c.w, 4.4);
        if (nombre == QLatin1String("PVP_Total"))
            d.expression(nombre, celda, cobrado, kMascaraImporte).align(c.a);
        else if (nombre == QLatin1String("Articulo"))
            d.expression(nombre, celda.adjusted(0, 0, -1, 0), articulo).align(c.a).wrap();  // the whole name, in its column
        else if (nombre == QLatin1String("FECHA_CIERRE"))
            d.field(nombre, celda, nombre, QStringLiteral("dd/mm/yy hh:nn")).align(c.a);
        else if (nombre == QLatin1String("NUMERO"))  // the ticket's number, kept as text: a figure
            d.expression(nombre, celda, [](const RowSource& f) { return figures(f.value(QStringLiteral("NUMERO")).toString()); })
                .align(c.a);
        else
            d.field(nombre, celda, nombre, nombre == QLatin1String("PRECIO_NETO") ? kMascaraImporte : QString())
                .align(c.a);
    }

    // The same footer layout serves the per-article footer and, by date, the closing summary: a
    // rule over the last 80 mm, the amount at 1.5 mm and the units at 6.5 mm.
    pie->height = 12;
    pie->font.bold = true;
    pie->font.points = 9;
    pie->shape(QStringLiteral("rayaTotal"), {ancho - 80, 0.8, 80, 0}, Shape::HorizontalLine);
    // The sum names no field; its value comes from cobrado, set as its expression just below, so
    // it adds the same per-line amount the detail prints.
    Item& total = pie->sum(QStringLiteral("TotalCobrado"), {ancho - 100, 1.5, 100, 4.8}, QString(),
                           QStringLiteral("'Total cobrado : '#,##0.00 €"));
    total.expression = cobrado;
    total.align(Align::Right);
    pie->sum(QStringLiteral("TotalUnidades"), {ancho - 100, 6.5, 100, 4.8}, QStringLiteral("CANTIDAD"),
             porFecha_ ? QStringLiteral("'Total unidades  : '0.##") : QStringLiteral("'Total unidades artículo : '0.##"))
        .align(Align::Right);
    return layOutOnDemand(r);
}

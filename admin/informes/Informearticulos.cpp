/*
 * Builds the article list. CargarDatos reads the establishment, the five rate names, the tax
 * percentages and the family and group names into the object's members. It then opens qryArticulos
 * on the chosen articles. Componer lays out pages from that query, one family per group, and reads
 * those members while it does, so CargarDatos must run first. Each price is computed per row: the
 * stored PRECIO_n as it is, or with the article's tax when the price kind is 'C'.
 */
#include "admin/informes/Informearticulos.h"

#include "admin/informes/Informearticulosexcel.h"
#include "admin/informes/Informeventaarticulos.h"
#include "admin/informes/Piezasinformes.h"
#include "plataforma/informes/DatasetSource.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Report.h"

#include <algorithm>

using namespace plataforma::informes;

TInfArticulos* InfArticulos = nullptr;

TInfArticulos::TInfArticulos(plataforma::bd::Connection& conexion) : qryArticulos(&conexion) {}

void TInfArticulos::CargarDatos(const QString& idGrupo, const QString& idFamilia, char tipoPrecio,
                                const QString& nombreFamilia, const QString& nombreGrupo, bool /*modelos*/,
                                bool soloActivos) {
    // Every read here goes through the connection that qryArticulos was built on in the
    // constructor.
    plataforma::bd::Connection& c = *qryArticulos.connection();
    const int establecimiento = EstablecimientoInformes();
    Establecimiento = LeerEstablecimientoInforme(c, establecimiento);
    // A rate without a name (or named "0") prints blank.
    plataforma::bd::Query q(&c);
    // At most the first row is read. Without a row (q.isEmpty), all five names stay empty and
    // their price columns later print disabled.
    AbrirConsulta(q,
                  QStringLiteral("SELECT NOM_TARIFA1, NOM_TARIFA2, NOM_TARIFA3, NOM_TARIFA4, NOM_TARIFA5 FROM "
                                 "PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = :id"),
                  {{QStringLiteral("id"), establecimiento}});
    // Field n is NOM_TARIFA(n+1). A name that trims to "0" (for example " 0 ") becomes empty. Any
    // other name is kept untrimmed.
    for (int n = 0; n < 5; ++n) {
        const QString nombre = q.isEmpty() ? QString() : q.field(n)->asString();
        NombresTarifa[static_cast<size_t>(n)] = nombre.trimmed() == QLatin1String("0") ? QString() : nombre;
    }
    // Each map is cleared before it is refilled, so a second load keeps no ids from the first.
    Impuestos.clear();
    AbrirConsulta(q, QStringLiteral("SELECT ID_IMPUESTO, PORCENTAJE FROM PV_IMPUESTOS"));
    // The percentage is a plain number, such as 21 for 21 %, which the price expression scales by
    // 0.01.
    for (q.first(); !q.eof(); q.next()) Impuestos.insert(q.field(0)->asInteger(), q.field(1)->asFloat());
    Familias.clear();
    GrupoDeFamilia.clear();
    AbrirConsulta(q, QStringLiteral("SELECT ID_FAMILIA, NOMBRE, ID_GRUPO FROM PV_FAMILIAS"));
    // Each family keeps its name and its group id; the family caption looks up the group's name
    // through these.
    for (q.first(); !q.eof(); q.next()) {
        Familias.insert(q.field(0)->asInteger(), q.field(1)->asString());
        GrupoDeFamilia.insert(q.field(0)->asInteger(), q.field(2)->asInteger());
    }
    Grupos.clear();
    AbrirConsulta(q, QStringLiteral("SELECT ID_GRUPO, NOMBRE FROM PV_GRUPOS"));
    for (q.first(); !q.eof(); q.next()) Grupos.insert(q.field(0)->asInteger(), q.field(1)->asString());

    lblArticulosMostrados = soloActivos ? QStringLiteral(" Artículos mostrados : sólo activos")
                                        : QStringLiteral(" Artículos mostrados : todos");
    // Any letter but 'S' counts as 'C', so 'X' prints prices with tax.
    TipoPrecio = tipoPrecio == 'S' ? 'S' : 'C';
    lblPrecios = TipoPrecio == 'C' ? QStringLiteral("Precios - PVP -") : QStringLiteral("Precios - Sin IVA -");
    lblGrupo = TextoGrupo(idGrupo, idFamilia, nombreGrupo);
    lblFamilia = TextoFamilia(idFamilia, nombreFamilia);
    lblTitulo = QStringLiteral("Listado de artículos");
    plataforma::bd::Params p;
    // ConsultaArticulos fills p with the family or group id it binds; with "-1" for both, p stays
    // empty.
    AbrirConsulta(qryArticulos, ConsultaArticulos(idGrupo, idFamilia, soloActivos, &p), p);
}

PageModel TInfArticulos::Componer() {
    // filas is declared before r, so it outlives every use r makes of it up to the layout at the
    // end.
    DatasetSource filas(qryArticulos);
    Report r;
    PaginaComun(r);
    r.title = lblTitulo;
    r.setSource(&filas);
    const double ancho = r.page.contentWidth();
    Band& cab = CabeceraComun(r, Establecimiento, lblTitulo, lblArticulosMostrados);
    // The group and family captions go just below the common header's items, and the band grows 6
    // mm to hold their 5 mm.
    const double y = cab.height;
    cab.label(QStringLiteral("lblGrupo"), {0, y, 70, 5}, lblGrupo).bold().points(9);
    cab.label(QStringLiteral("lblFamilia"), {72, y, 80, 5}, lblFamilia).bold().points(9);
    cab.height = y + 6;

    // The columns: id, code, name, active, stock, then the five prices, each
    // 1.2 mm from the one before and holding "-9.999.999,99 €" (at a smaller size
    // when it is that wide).
    const double wPrecio = 22.7, xPrecios = ancho - 5 * wPrecio, hueco = 1.2;
    // An id missing from Familias prints an empty name, and its group is looked up as 0, QHash's
    // default value.
    const auto familia = [this](const RowSource& f) {
        const int id = f.value(QStringLiteral("ID_FAMILIA")).toInt();
        return QVariant(Familias.value(id) + QStringLiteral(" [ Grupo : ") + Grupos.value(GrupoDeFamilia.value(id)) +
                        QStringLiteral(" ]"));
    };
    // The query orders by id_familia, so each family forms one group. newPage starts each family
    // on a new page, and repeatHeader repeats its captions on the pages it continues onto.
    Group& g = r.addGroup(QStringLiteral("Familia"), QStringLiteral("ID_FAMILIA"));
    g.newPage = true;
    g.repeatHeader = true;
    g.header.name = QStringLiteral("CabezaFamilia");
    g.header.label(QStringLiteral("lblFamiliaGrupo"), {0, 1.5, 18, 5.5}, QStringLiteral(" Familia ")).bold().points(10);
    g.header.expression(QStringLiteral("NombreFamilia"), {18, 1.5, ancho - 18, 5.5}, familia).bold().points(10);
    g.header.label(QStringLiteral("lblPrecios"), {xPrecios, 8, ancho - xPrecios, 4.5}, lblPrecios)
        .bold()
        .points(8)
        .align(Align::Center);
    struct Columna {
        const char *nombre, *titulo;
        double x, w;
        Align a;
    };
    const Columna columnas[] = {{"ID_ARTICULO", "Id.", 0, 9, Align::Right},
                                {"CODIGO", "Cod.", 10.5, 12.5, Align::Left},
                                {"NOMBRE", "Nombre Artículo", 24.5, 30.5, Align::Left},
                                {"ActivoCalculado", "Activo", 55.5, 10.5, Align::Center},
                                {"StockCalculado", "Stock", 66.5, 10, Align::Center}};
    // The rates' names wrap within their columns, a millimetre and a half from the
    // column before; every caption of the row stands on the rule under them.
    Font rotulo = g.header.font;
    rotulo.bold = true;
    rotulo.points = 8;
    rotulo = plataforma::informes::mapped(rotulo);
    const double lineaRotulo = plataforma::informes::lineHeight(rotulo);
    // n is 1-based. The result is the lines the n-th rate's name takes in 21.2 mm, the price
    // column less its 1.5 mm gap.
    const auto lineasTarifa = [&](int n) {
        return static_cast<int>(plataforma::informes::wrapLines(rotulo, NombresTarifa[static_cast<size_t>(n - 1)],
                                                                wPrecio - 1.5, true)
                                    .size());
    };
    // lineas is the most lines of any rate name, never fewer than 1. For example, two lines at a
    // line height of 3.5 mm give bajoRotulos = 12.5 + 7 = 19.5.
    int lineas = 1;
    for (int n = 1; n <= 5; ++n) lineas = std::max(lineas, lineasTarifa(n));
    const double yRotulos = 12.5, bajoRotulos = yRotulos + lineas * lineaRotulo;
    Band& d = r.detail();
    d.name = QStringLiteral("Detalle");
    d.height = 4.6;
    d.font.points = 8;
    // A null field reads as 0 through toLongLong, so it prints "No", like a zero.
    const auto siNo = [](const char* campo) {
        return [c = QString::fromLatin1(campo)](const RowSource& f) {
            return QVariant(f.value(c).toLongLong() != 0 ? QStringLiteral("Sí") : QStringLiteral("No"));
        };
    };
    for (const Columna& c : columnas) {
        const QString nombre = QString::fromUtf8(c.nombre);
        // A fixed column's caption is one line tall and ends at bajoRotulos, on the same rule as
        // the last line of the rate names.
        g.header.label(QStringLiteral("lbl") + nombre, {c.x, bajoRotulos - lineaRotulo, c.w, lineaRotulo},
                       QString::fromUtf8(c.titulo))
            .bold()
            .points(8)
            .align(c.a);
        const QRectF celda(c.x, 0, c.w, 4.6);
        // The two flags are computed from ACTIVO and TIENE_STOCK. The name wraps 1 mm short of its
        // column. The code is printed as an identifier. Any other column, here only ID_ARTICULO,
        // is a plain field.
        if (nombre == QLatin1String("ActivoCalculado"))
            d.expression(nombre, celda, siNo("ACTIVO")).align(c.a);
        else if (nombre == QLatin1String("StockCalculado"))
            d.expression(nombre, celda, siNo("TIENE_STOCK")).align(c.a);
        else if (nombre == QLatin1String("NOMBRE"))
            d.field(nombre, celda.adjusted(0, 0, -1, 0), nombre).align(c.a).wrap();  // the whole name, in its column
        else if (nombre == QLatin1String("CODIGO"))
            d.identifier(nombre, celda, nombre).align(c.a);
        else
            d.field(nombre, celda, nombre).align(c.a);
    }
    for (int n = 1; n <= 5; ++n) {
        // Rate n starts (n-1)·22.7 mm right of xPrecios, so rate 3 starts 45.4 mm in.
        const double x = xPrecios + (n - 1) * wPrecio;
        const double alto = lineasTarifa(n) * lineaRotulo;
        // Each caption is only as tall as its own lines and ends at bajoRotulos. A one-line name
        // therefore sits level with the fixed captions.
        g.header.label(QStringLiteral("lblTarifa%1").arg(n), {x + 1.5, bajoRotulos - alto, wPrecio - 1.5, alto},
                       NombresTarifa[static_cast<size_t>(n - 1)])
            .bold()
            .points(8)
            .align(Align::Right)
            .wrap(false);
        // PVPn: the net price with the article's tax; PRECIO_n as it is.
        const QString precio = QStringLiteral("PRECIO_%1").arg(n);
        Item& i = d.expression(
            TipoPrecio == 'C' ? QStringLiteral("PVP%1").arg(n) : precio, {x + hueco, 0, wPrecio - hueco, 4.6},
            [this, precio](const RowSource& f) {
                const double neto = f.value(precio).toDouble();
                if (TipoPrecio == 'S') return QVariant(neto);
                // For example, a net 10 at 21 % gives 10·21·0.01 + 10 = 12.1. A tax id missing
                // from Impuestos counts as 0 %, which leaves the net price.
                return QVariant(neto * Impuestos.value(f.value(QStringLiteral("ID_IMPUESTO")).toInt()) * 0.01 + neto);
            },
            kMascaraImporte);
        i.align(Align::Right);
        // A rate without a name prints no prices.
        i.enabled = !NombresTarifa[static_cast<size_t>(n - 1)].isEmpty();
        i.beforePrint = [](ItemPrint& p) {
            // The masked text is compared exactly, so only a price that formats to "0,00 €" prints
            // blank.
            if (p.text == QStringLiteral("0,00 €")) p.text.clear();
        };
    }
    // The rule sits 0.3 mm under the captions, and the header ends 1.5 mm below them.
    g.header.shape(QStringLiteral("rayaColumnas"), {0, bajoRotulos + 0.3, ancho, 0}, Shape::HorizontalLine);
    g.header.height = bajoRotulos + 1.5;

    g.footer.name = QStringLiteral("PieFamilia");
    g.footer.height = 9;
    g.footer.shape(QStringLiteral("rayaPie"), {0, 1, ancho, 0}, Shape::HorizontalLine);
    // A long family name wraps: the count at its end always shows.
    g.footer.count(QStringLiteral("TotalArticulos"), {0, 2.5, ancho, 5}).bold().points(9).align(Align::Right).wrap();
    // p.value is the family's count. Its text becomes, for example, "Total artículos familia  -
    // Bebidas  :  12", with the name taken from the row's ID_FAMILIA.
    g.footer.item(QStringLiteral("TotalArticulos")).beforePrint = [this](ItemPrint& p) {
        p.text = QStringLiteral("Total artículos familia  - ") +
                 Familias.value(p.valueOf(QStringLiteral("ID_FAMILIA")).toInt()) + QStringLiteral("  :  ") +
                 p.value.toString();
    };
    return r.layout();
}

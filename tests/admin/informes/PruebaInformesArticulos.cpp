// The reports of articles on one small bar (BaseVentas.h): the articles sold (by
// article and by date), the article list and the stock of a warehouse. For each,
// a table of choices with the rows found and the captions; the pages; one PDF
// each under build/informes/.
#include "BaseVentas.h"

#include "admin/informes/Informearticulos.h"
#include "admin/informes/Informestock.h"
#include "admin/informes/Informeventaarticulos.h"

#include <QImage>

#include <cmath>

using namespace plataforma::informes;
using admin_prueba::kCinco;
using admin_prueba::kCuatro;
using admin_prueba::kSeis;
using soporte::textoDe;

using admin_prueba::comoTexto;
using admin_prueba::dia;

// The fixture adds nothing to BaseVentas; the TEST_P bodies below take their connection and data
// from it, and MVLT_EN_AMBOS_MOTORES at the end of the file instantiates them.
class PruebaInformesArticulos : public admin_prueba::BaseVentas {};

// ---- Articles sold ----------------------------------------------------------------------------------

TEST_P(PruebaInformesArticulos, ArticulosVendidosSegunGrupoFamiliaSerieYFechas) {
    // Each case picks the report kind, a series, a group and a family id, a date range, the names
    // expected in row order and the two captions. For the group and the family, "-1" means no
    // filter.
    const struct {
        const char* nombre;
        bool porFecha;
        const char *serie, *grupo, *familia;  // serie null: all
        QDate desde, hasta;
        QStringList lineas;  // the names, in the report's order
        const char *lblGrupo, *lblFamilia;
    } casos[] = {
        // A modifier is named by itself, grouped by its family, after the articles
        // of that family; one without a family (Extra) only when all are asked for.
        {"por artículo, todo", false, nullptr, "-1", "-1", kCuatro, kSeis,
         {"Extra", "Agua; fría", "Agua; fría", "Caña", "Tortilla \"casera\"", "Sin cebolla"}, "GRUPO : Todos",
         "FAMILIA : Todas"},
        {"un grupo: el modificador por la familia que tiene", false, nullptr, "2", "-1", kCuatro, kSeis,
         {"Tortilla \"casera\"", "Sin cebolla"}, "GRUPO : Cocina", "FAMILIA : Todas"},
        {"una familia", false, nullptr, "1", "1", kCuatro, kSeis, {"Agua; fría", "Agua; fría", "Caña"},
         "GRUPO : Bebidas", "FAMILIA : Refrescos"},
        {"una serie", false, "B", "-1", "-1", kCuatro, kSeis, {"Extra", "Caña"}, "GRUPO : Todos", "FAMILIA : Todas"},
        {"un día: 23:59 dentro, 00:00 fuera", false, nullptr, "-1", "-1", kCinco, kCinco,
         {"Agua; fría", "Tortilla \"casera\"", "Sin cebolla"}, "GRUPO : Todos", "FAMILIA : Todas"},
        {"por fecha", true, nullptr, "-1", "-1", kCuatro, kSeis,
         {"Agua; fría", "Agua; fría", "Tortilla \"casera\"", "Sin cebolla", "Caña", "Extra"}, "GRUPO : Todos",
         "FAMILIA : Todas"},
        {"por fecha, una familia sin grupo", true, "A", "-1", "2", kCuatro, kSeis,
         {"Tortilla \"casera\"", "Sin cebolla"}, "GRUPO : -", "FAMILIA : Tapas"},
    };
    // One test body checks every case, so SCOPED_TRACE adds the case name to each failure to show
    // which one broke.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both kinds are held through TInfVentaArticulosBase, so the same CargarDatos call and the
        // same walk over qryPrincipal serve either report.
        std::unique_ptr<TInfVentaArticulosBase> inf;
        if (c.porFecha)
            inf = std::make_unique<TInfVentaArticulosFecha>(conexion());
        else
            inf = std::make_unique<TInfVentaArticulos>(conexion());
        const QString grupo = u(c.grupo), familia = u(c.familia);
        // A null series is sent as true with an empty series, so the first argument turns the
        // series filter off. The "un día" case passes the same day twice and still keeps the sale
        // at 23:59, so the range covers the whole last day.
        inf->CargarDatos(!c.serie, c.serie ? u(c.serie) : QString(), grupo, familia, dia(c.desde), dia(c.hasta),
                         grupo == QLatin1String("1") ? QStringLiteral("Bebidas") : QStringLiteral("Cocina"),
                         familia == QLatin1String("1") ? QStringLiteral("Refrescos") : QStringLiteral("Tapas"));
        QStringList lineas;
        // The rows are read from first to eof in report order. They are compared through
        // comoTexto, so a mismatch prints both whole lists.
        for (inf->qryPrincipal.first(); !inf->qryPrincipal.eof(); inf->qryPrincipal.next())
            lineas << inf->qryPrincipal.fieldByName(QStringLiteral("NombreArticulo"))->asString();
        EXPECT_EQ(comoTexto(lineas), comoTexto(c.lineas));
        EXPECT_EQ(inf->lblGrupo, u(c.lblGrupo));
        EXPECT_EQ(inf->lblFamilia, u(c.lblFamilia));
    }
    // Every value is bound: a family that is no number stops before any statement.
    TInfVentaArticulos inf(conexion());
    // Group "-1" adds no filter, so only the family value can make CargarDatos throw here.
    EXPECT_ANY_THROW(inf.CargarDatos(true, {}, QStringLiteral("-1"), QStringLiteral("1) OR (1=1"), dia(kCuatro),
                                     dia(kSeis), {}, {}));
}

TEST_P(PruebaInformesArticulos, ArticulosVendidosBloquesPorArticuloYTotales) {
    TInfVentaArticulos inf(conexion());
    inf.CargarDatos(true, {}, QStringLiteral("-1"), QStringLiteral("-1"), dia(kCuatro), dia(kSeis), {}, {});
    // The caption writes both dates as dd/MM/yyyy, and the two spaces after "día" belong to the
    // expected text.
    EXPECT_EQ(inf.lblInfo, QStringLiteral("Informe de ventas de artículo desde el día  04/03/2026 hasta el 06/03/2026"));
    // Componer lays the loaded rows out into pages. textos then reads the text of every element
    // with a given name, in page order.
    const PageModel m = inf.Componer();
    ASSERT_EQ(m.pageCount(), 1);
    // A block per article or modifier, keyed by the line's kind and id: modifier 3
    // and article 3 are two blocks.
    EXPECT_EQ(textos(m, QStringLiteral("NombreArticuloCompleto")),
              (QStringList{"Id. 4  Artículo > Extra [ Fam. :  ]", "Id. 1  Artículo > Agua; fría [ Fam. : Refrescos ]",
                           "Id. 3  Artículo > Caña [ Fam. : Refrescos ]",
                           "Id. 2  Artículo > Tortilla \"casera\" [ Fam. : Tapas ]",
                           "Id. 3  Artículo > Sin cebolla [ Fam. : Tapas ]"}));
    // The block totals, in the same order as the names, sum to 0,55 + 2,20 + 3,96 + 19,80 + 0,00 =
    // 26,51. The by-date report prints that same total below.
    EXPECT_EQ(textos(m, QStringLiteral("TotalCobrado")),
              (QStringList{"Total cobrado : 0,55 €", "Total cobrado : 2,20 €", "Total cobrado : 3,96 €",
                           "Total cobrado : 19,80 €", "Total cobrado : 0,00 €"}));
    // The units 1 + 2 + 3 + 2 + 1 give 9, which is the single units total of the by-date report.
    EXPECT_EQ(textos(m, QStringLiteral("TotalUnidades")),
              (QStringList{"Total unidades artículo : 1", "Total unidades artículo : 2", "Total unidades artículo : 3",
                           "Total unidades artículo : 2", "Total unidades artículo : 1"}));
    // There are six NombreCaja texts against five blocks, one per sold line. The Agua block holds
    // two lines, both at Barra.
    EXPECT_EQ(textos(m, QStringLiteral("NombreCaja")),
              (QStringList{"Terraza", "Barra", "Barra", "Terraza", "Barra", "Barra"}));
    int paginas = 0;
    // soporte::pdf writes the model under the given file name, stores the number of pages it
    // printed in paginas and returns the text that the checks search.
    const QString texto = soporte::pdf(m, QStringLiteral("articulos_vendidos.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    // Each failure prints the missing text and the whole PDF text, to show what did print.
    for (const char* t : {"Listado de venta de artículos", "Sin cebolla", "Total cobrado : 19,80 €"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << texto.toStdString();

    // By date: one list, the columns in the page header, one total.
    TInfVentaArticulosFecha fecha(conexion());
    fecha.CargarDatos(true, {}, QStringLiteral("-1"), QStringLiteral("-1"), dia(kCuatro), dia(kSeis), {}, {});
    const PageModel f = fecha.Componer();
    EXPECT_EQ(textos(f, QStringLiteral("TotalCobrado")), QStringList{"Total cobrado : 26,51 €"});
    EXPECT_EQ(textos(f, QStringLiteral("TotalUnidades")), QStringList{"Total unidades  : 9"});
    // The first close date is the earliest sale, and here the year has two digits, unlike lblInfo.
    EXPECT_EQ(textos(f, QStringLiteral("FECHA_CIERRE")).first(), QStringLiteral("04/03/26 10:00"));
    const QString porFecha = soporte::pdf(f, QStringLiteral("articulos_vendidos_fecha.pdf"), &paginas);
    EXPECT_TRUE(porFecha.contains(QStringLiteral("Listado de venta de artículos por fecha"))) << porFecha.toStdString();
}

// ---- The article list -----------------------------------------------------------------------------

TEST_P(PruebaInformesArticulos, ListaDeArticulosPorFamiliaConSusPrecios) {
    // The rate names are set so the blank rules can be checked. Rate 3 is named "0" and rate 5 is
    // NULL, both with a blank label, while rate 4 (Noche) has a name.
    conexion().execute(QStringLiteral("UPDATE PV_ESTABLECIMIENTO SET NOM_TARIFA1 = 'Barra', NOM_TARIFA2 = 'Terraza', "
                                      "NOM_TARIFA3 = '0', NOM_TARIFA4 = 'Noche', NOM_TARIFA5 = NULL"));
    // precio 'C' shows prices with tax in PVPn, and 'S' shows them without tax in PRECIO_n.
    // activos set to true drops Limón, the one article whose ActivoCalculado is "No".
    const struct {
        const char* nombre;
        const char *grupo, *familia;
        char precio;
        bool activos;
        QStringList articulos;
    } casos[] = {
        {"todo, sólo activos", "-1", "-1", 'C', true, {"Agua; fría", "Caña", "Tortilla \"casera\""}},
        {"todos", "-1", "-1", 'S', false, {"Agua; fría", "Caña", "Limón", "Tortilla \"casera\""}},
        {"un grupo", "2", "-1", 'C', false, {"Tortilla \"casera\""}},
        {"una familia", "1", "1", 'C', true, {"Agua; fría", "Caña"}},
    };
    // One report object is reused. Each CargarDatos replaces the rows of the earlier call, as
    // every case below expects only its own list.
    TInfArticulos inf(conexion());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The two names are fixed because only the row filtering is checked in this loop.
        inf.CargarDatos(u(c.grupo), u(c.familia), c.precio, QStringLiteral("Refrescos"), QStringLiteral("Bebidas"),
                        false, c.activos);
        QStringList articulos;
        for (inf.qryArticulos.first(); !inf.qryArticulos.eof(); inf.qryArticulos.next())
            articulos << inf.qryArticulos.fieldByName(QStringLiteral("NOMBRE"))->asString();
        EXPECT_EQ(comoTexto(articulos), comoTexto(c.articulos));
    }

    // A family a page; prices with tax; a rate named "0" or not at all, and a zero price, blank.
    inf.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'C', {}, {}, false, false);
    const PageModel m = inf.Componer();
    // Two pages, one for Refrescos (Agua, Caña, Limón) and one for Tapas (Tortilla), so each rate
    // label appears once per page.
    ASSERT_EQ(m.pageCount(), 2);
    EXPECT_EQ(textos(m, QStringLiteral("NombreFamilia")),
              (QStringList{"Refrescos [ Grupo : Bebidas ]", "Tapas [ Grupo : Cocina ]"}));
    EXPECT_EQ(textos(m, QStringLiteral("lblTarifa1")), (QStringList{"Barra", "Barra"}));
    EXPECT_EQ(textos(m, QStringLiteral("lblTarifa3")), (QStringList{"", ""}));
    // Tax adds 10% to each price: 1,00 becomes 1,10, 1,20 becomes 1,32, 0,30 becomes 0,33 and
    // 10,00 becomes 11,00, which matches PRECIO_1 at the end of this test.
    EXPECT_EQ(textos(m, QStringLiteral("PVP1")), (QStringList{"1,10 €", "1,32 €", "0,33 €", "11,00 €"}));
    EXPECT_EQ(textos(m, QStringLiteral("PVP2")), (QStringList{"1,65 €", "1,87 €", "0,88 €", "11,55 €"}));
    EXPECT_EQ(textos(m, QStringLiteral("PVP4")), (QStringList{"", "", "", ""}));
    // A rate named "0" prints no price element at all, while rate 4 has a name but zero prices and
    // prints blank texts.
    EXPECT_TRUE(textos(m, QStringLiteral("PVP3")).isEmpty());
    EXPECT_EQ(textos(m, QStringLiteral("ActivoCalculado")), (QStringList{"Sí", "Sí", "No", "Sí"}));
    int paginas = 0;
    const QString texto = soporte::pdf(m, QStringLiteral("articulos.pdf"), &paginas);
    EXPECT_EQ(paginas, 2);
    for (const char* t : {"Listado de artículos", "Refrescos", "Noche", "11,00 €"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << texto.toStdString();

    inf.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'S', {}, {}, false, false);
    // 'S' reads the same articles without tax, the base of the PVP1 values above.
    EXPECT_EQ(textos(inf.Componer(), QStringLiteral("PRECIO_1")), (QStringList{"1,00 €", "1,20 €", "0,30 €", "10,00 €"}));
}

// Long article names by date and long rate names over the prices: each stays in
// its column, nothing prints over another text.
TEST_P(PruebaInformesArticulos, TextosLargosEnSusColumnas) {
    // Article 2 gets a name long enough that it must wrap in the by-date article column.
    conexion().execute(QStringLiteral("UPDATE PV_ARTICULOS SET NOMBRE = 'Tortilla de patatas con cebolla "
                                      "caramelizada y pimientos del piquillo' WHERE ID_ARTICULO = 2"));
    // Every rate gets a name, some of them long, so all five price column headers must fit side by
    // side.
    conexion().execute(QStringLiteral("UPDATE PV_ESTABLECIMIENTO SET NOM_TARIFA1 = 'Barra', NOM_TARIFA2 = 'Happy "
                                      "hour', NOM_TARIFA3 = 'Empleados', NOM_TARIFA4 = 'Terraza', NOM_TARIFA5 = "
                                      "'Precio de temporada'"));
    // Every page must have an empty list of overlapping texts, and a failure streams the page
    // index. The PDF is then written so the layout can be viewed.
    const auto sinSolapes = [](const PageModel& m, const char* pdf) {
        SCOPED_TRACE(pdf);
        for (int i = 0; i < m.pageCount(); ++i) EXPECT_EQ(soporte::textosSolapados(m.page(i)), QStringList{}) << i;
        int paginas = 0;
        soporte::pdf(m, u(pdf), &paginas);
    };
    TInfVentaArticulosFecha fecha(conexion());
    fecha.CargarDatos(true, {}, QStringLiteral("-1"), QStringLiteral("-1"), dia(kCuatro), dia(kSeis), {}, {});
    const PageModel f = fecha.Componer();
    sinSolapes(f, "articulos_vendidos_fecha_largos.pdf");
    // The whole name, over as many lines as it takes.
    const Page primera = f.page(0);
    // The first page holds one Articulo element per sold line. Index 2 is the Tortilla line, after
    // the two Agua lines.
    const auto nombres = primera.all(QStringLiteral("Articulo"));
    ASSERT_EQ(nombres.size(), 6u);
    // Line breaks become spaces, so the wrapped text is compared with the whole caption on one
    // line.
    EXPECT_EQ(QString(nombres[2]->text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QStringLiteral("Id. 2  Artículo > Tortilla de patatas con cebolla caramelizada y pimientos del "
                             "piquillo [ Fam. : Tapas ]"));

    TInfArticulos lista(conexion());
    lista.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'C', {}, {}, false, true);
    const PageModel a = lista.Componer();
    sinSolapes(a, "articulos_tarifas.pdf");
    // The longest rate name may wrap over the price column but must keep every word.
    EXPECT_EQ(QString(textoDe(a, QStringLiteral("lblTarifa5"))).replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QStringLiteral("Precio de temporada"));
}

// ---- Stock ---------------------------------------------------------------------------------------

TEST(Stock, ObservacionConValoresExactosYSinMaximo) {
    using O = TInfStock::Observacion;
    // From the cases: a stock below its minimum is Bajo, a stock above a maximum is Exceso, and a
    // maximum of 0 means there is none (50 with minimum 1 stays Ninguna). The comparisons use no
    // tolerance, as the last case shows.
    const struct {
        double stock, minimo, maximo;
        O o;
    } casos[] = {
        {5, 10, 0, O::Bajo},     {10, 10, 10, O::Ninguna}, {10.01, 10, 10, O::Exceso},
        {9.99, 10, 20, O::Bajo}, {50, 1, 0, O::Ninguna},   {-1, 0, 0, O::Bajo},
        {0.3, 0.1 + 0.2, 0, O::Bajo},  // exact: 0.1 + 0.2 is above 0.3
    };
    for (const auto& c : casos)
        EXPECT_EQ(TInfStock::ObservacionDe(c.stock, c.minimo, c.maximo), c.o) << c.stock << " " << c.minimo << " " << c.maximo;
    EXPECT_EQ(TInfStock::Mensaje(O::Bajo), QStringLiteral("Bajo de Uds."));
    EXPECT_EQ(TInfStock::Mensaje(O::Exceso), QStringLiteral("Exceso de Uds."));
    // Ninguna gives a single space rather than an empty text, the same value seen in the stock
    // rows.
    EXPECT_EQ(TInfStock::Mensaje(O::Ninguna), QStringLiteral(" "));
    // Only that each arrow's bytes decode to an image is checked.
    EXPECT_FALSE(QImage::fromData(TInfStock::FlechaBajo()).isNull());
    EXPECT_FALSE(QImage::fromData(TInfStock::FlechaExceso()).isNull());
}

TEST_P(PruebaInformesArticulos, StockDeUnAlmacenSegunElFiltro) {
    const struct {
        const char* almacen;
        char filtro;
        const char *grupo, *familia;
        QStringList articulos;
        const char* mostrados;
    } casos[] = {
        {"1", 'T', "-1", "-1", {"1", "2", "3", "5"}, "Artículos mostrados : todos"},
        {"1", 'M', "-1", "-1", {"1"}, "Artículos mostrados : bajos de unidades"},
        {"1", 'X', "-1", "-1", {"3"}, "Artículos mostrados : exceso de unidades"},  // a maximum of 0 or NULL: none
        {"1", 'N', "-1", "-1", {}, "Artículos mostrados : stock adecuado"},
        {"1", 'T', "2", "-1", {"2"}, "Artículos mostrados : todos"},
        {"1", 'T', "-1", "1", {"1", "3", "5"}, "Artículos mostrados : todos"},
        {"2", 'N', "-1", "-1", {}, "Artículos mostrados : stock adecuado"},
    };
    TInfStock inf(conexion());
    for (const auto& c : casos) {
        // The cases have no name, so the trace is built from their four inputs.
        SCOPED_TRACE(std::string(c.almacen) + " " + c.filtro + " " + c.grupo + " " + c.familia);
        // The argument order differs from the other reports: the warehouse and the filter come
        // first, then the two names, and then the family before the group.
        inf.CargarDatos(u(c.almacen), c.filtro, QStringLiteral("Refrescos"), QStringLiteral("Cocina"), u(c.familia),
                        u(c.grupo));
        QStringList articulos;
        for (inf.qryStock.first(); !inf.qryStock.eof(); inf.qryStock.next())
            articulos << inf.qryStock.fieldByName(QStringLiteral("ID_ARTICULO"))->asString();
        EXPECT_EQ(comoTexto(articulos), comoTexto(c.articulos));
        EXPECT_EQ(inf.lblArticulosMostrados, u(c.mostrados));
    }

    // The names are left empty, and lblAlmacen still prints the warehouse's own name, Central.
    inf.CargarDatos(QStringLiteral("1"), 'T', {}, {}, QStringLiteral("-1"), QStringLiteral("-1"));
    const PageModel m = inf.Componer();
    ASSERT_EQ(m.pageCount(), 1);
    EXPECT_EQ(textoDe(m, QStringLiteral("lblAlmacen")), QStringLiteral("Almacén : Central"));
    // One message per row in report order: Agua is below its minimum, Caña is above its maximum,
    // and Tortilla and Limón get a space.
    EXPECT_EQ(textos(m, QStringLiteral("Mensaje")), (QStringList{"Bajo de Uds.", " ", "Exceso de Uds.", " "}));
    EXPECT_EQ(textos(m, QStringLiteral("NombreArticulo")),
              (QStringList{"Agua; fría", "Tortilla \"casera\"", "Caña", "Limón"}));
    // The red arrow on the row below its minimum, the amber one on the row above its maximum.
    const Page pagina = m.page(0);
    // The helper maps each element with the given name to the article name whose top lies within 2
    // units of its own, so each one returns the row it was drawn on.
    const auto fila = [&](const QString& item) {
        const auto e = pagina.all(item);
        const auto a = pagina.all(QStringLiteral("NombreArticulo"));
        QStringList filas;
        for (const Element* i : e)
            for (size_t k = 0; k < a.size(); ++k)
                if (std::abs(a[k]->rect.top() - i->rect.top()) < 2) filas << a[k]->text;
        return filas;
    };
    // Imagen falls only on the Agua row and Imagen2 only on the Caña row, the two rows whose
    // Mensaje is not blank.
    EXPECT_EQ(fila(QStringLiteral("Imagen")), QStringList{"Agua; fría"});
    EXPECT_EQ(fila(QStringLiteral("Imagen2")), QStringList{"Caña"});
    int paginas = 0;
    const QString texto = soporte::pdf(m, QStringLiteral("stock.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    for (const char* t : {"Listado de artículos en Stock", "Almacén : Central", "Bajo de Uds.", "Exceso de Uds."})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << texto.toStdString();
}

// This instantiates every TEST_P of the fixture. The Stock test is a plain TEST and runs once
// without a connection.
MVLT_EN_AMBOS_MOTORES(PruebaInformesArticulos);

// The reports of the cash desks on one small bar of two desks (BaseVentas.h):
// floats and withdrawals, closings, and sales by desk and by seller. For each, a
// table of choices with the rows found and the captions; the pages; one PDF each
// under build/informes/.
#include "BaseVentas.h"

#include "admin/informes/Informecierrescaja.h"
#include "admin/informes/Informedotaciones.h"
#include "admin/informes/Informeventascaja.h"

using namespace plataforma::informes;
using admin_prueba::kCinco;
using admin_prueba::kCuatro;
using admin_prueba::kSeis;
using soporte::textoDe;

using admin_prueba::comoTexto;
using admin_prueba::dia;

// Adds nothing to the sales fixture. TEST_P makes each test below run once for each parameter that
// MVLT_EN_AMBOS_MOTORES supplies at the end of the file.
class PruebaInformesCaja : public admin_prueba::BaseVentas {};

// ---- Floats and withdrawals -----------------------------------------------------------------------

TEST_P(PruebaInformesCaja, DotacionesYRetiradasPorCajaFechasOTurno) {
    // Each row drives one CargarDatos call and gives its expected result. The same rows are
    // checked against both the floats report and the withdrawals report, so the fixture's
    // withdrawals must match its floats in motive and amount.
    const struct {
        const char* nombre;
        // True asks for every desk. The desk code is then left empty, and the rows can span both
        // desks.
        bool todas;
        const char* caja;
        QDate desde, hasta;
        // With turno set, the rows come from shift "3" whatever the dates. The shift case passes
        // kSeis..kSeis yet expects the three rows of desk 1, and its captions switch to the
        // shift's name.
        bool turno;
        QStringList filas;  // motive and amount, in the report's order
        // Expected NumCajas, the number of desks with rows: 2 over three days, 1 for a single day
        // or desk, and 0 when nothing is found.
        int cajas;
        const char *info, *info2;  // of the floats; the withdrawals say "retiradas"
    } casos[] = {
        {"un día, todas", true, "", kCinco, kCinco, false, {"Cambio 50", "Cambio 10"}, 1,
         "· Informe de dotaciones el día: 05/03/2026", " Dotaciones día : 05/03/2026"},
        {"tres días, todas", true, "", kCuatro, kSeis, false,
         {"Monedas 20", "Cambio 50", "Cambio 10", "Apertura 100"}, 2,
         "· Informe de dotaciones del día  04/03/2026 hasta el 06/03/2026",
         " Dotaciones del día  04/03/2026 hasta el 06/03/2026"},
        {"la caja 2, el 00:00 del día siguiente", false, "2", kCinco, kSeis, false, {"Apertura 100"}, 1,
         "· Informe de dotaciones del día  05/03/2026 hasta el 06/03/2026",
         " Dotaciones del día  05/03/2026 hasta el 06/03/2026"},
        {"un turno de la caja 1, sean cuales sean las fechas", false, "1", kSeis, kSeis, true,
         {"Monedas 20", "Cambio 50", "Cambio 10"}, 1, "· Informe de ventas del turno : Turno 3", "Turno 3"},
        {"un día sin nada", true, "", kSeis.addDays(1), kSeis.addDays(1), false, {}, 0,
         "· Informe de dotaciones el día: 07/03/2026", " Dotaciones día : 07/03/2026"},
    };
    // Floats come first, then withdrawals. One report object per kind serves all five cases, so
    // each CargarDatos must replace everything the previous call loaded, captions included.
    for (const bool dotaciones : {true, false}) {
        // Held through the base class so that both kinds run through the same CargarDatos, query
        // and captions.
        std::unique_ptr<TInfMovimientosCaja> inf;
        if (dotaciones)
            inf = std::make_unique<TInfDotaciones>(conexion());
        else
            inf = std::make_unique<TInfRetiradas>(conexion());
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(dotaciones ? "dotaciones: " : "retiradas: ") + c.nombre);
            // The shift id "3" and its caption "Turno 3" are passed in every case. The captions
            // change to them only when turno is true; the other cases expect date captions.
            inf->CargarDatos(c.todas, u(c.caja), dia(c.desde), dia(c.hasta), c.turno,
                             QStringLiteral("3"), QStringLiteral("Turno 3"));
            QStringList filas;
            // Walks the main query from first to eof. Each row is formatted as motive, a space and
            // the amount through QString::number, so an amount of 50.0 becomes "Cambio 50".
            for (inf->qryPrincipal.first(); !inf->qryPrincipal.eof(); inf->qryPrincipal.next())
                filas << inf->qryPrincipal.fieldByName(QStringLiteral("COD_MOTIVO"))->asString() + QLatin1Char(' ') +
                             QString::number(inf->qryPrincipal.fieldByName(QStringLiteral("IMPORTE"))->asFloat());
            EXPECT_EQ(comoTexto(filas), comoTexto(c.filas));
            EXPECT_EQ(inf->NumCajas, c.cajas);
            // The table holds the floats' captions. The withdrawals' captions are derived by
            // swapping the lowercase word in lblInfo and the capitalised word in lblInfo2. The
            // shift caption holds neither word, so it is expected unchanged for both kinds.
            QString info = u(c.info), info2 = u(c.info2);
            if (!dotaciones) {
                info.replace(QStringLiteral("dotaciones"), QStringLiteral("retiradas"));
                info2.replace(QStringLiteral("Dotaciones"), QStringLiteral("Retiradas"));
            }
            EXPECT_EQ(inf->lblInfo, info);
            EXPECT_EQ(inf->lblInfo2, info2);
        }
        // Checked once per kind, after the last case, because the title does not depend on the
        // choices. The trailing space is part of the expected text.
        EXPECT_EQ(inf->lblTitulo, dotaciones ? QStringLiteral("Listado de dotaciones por caja ")
                                             : QStringLiteral("Listado de retiradas por caja "));
    }
    // Every value is bound: a desk that is no number stops before any statement.
    TInfDotaciones inf(conexion());
    // Any exception satisfies this check; its type is not inspected.
    EXPECT_ANY_THROW(inf.CargarDatos(false, QStringLiteral("1 OR 1=1"), dia(kCinco), dia(kCinco), false, {}, {}));
}

TEST_P(PruebaInformesCaja, DotacionesUnaCajaPorPaginaYTotalGeneralSoloConDos) {
    TInfDotaciones inf(conexion());
    // All desks over three days gives two desks with floats, and so two pages.
    inf.CargarDatos(true, {}, dia(kCuatro), dia(kSeis), false, {}, {});
    const PageModel dos = inf.Componer();
    // Asserted rather than expected, since every list below is read across both pages in order.
    ASSERT_EQ(dos.pageCount(), 2);
    // The sheet is 210 wide and 297 high, with a margin of 10 on each side. The closings report
    // below expects the same sheet turned, 297 by 210.
    soporte::comprobarHoja(dos, 210, 297, {10, 10, 10, 10});
    EXPECT_EQ(textos(dos, QStringLiteral("lblCabezaGrupoedt")), (QStringList{"Barra", "Terraza"}));
    // One total per desk, in page order: 20 + 50 + 10 = 80 on the first page and 100 on the
    // second. The grand total of 180 appears only once.
    EXPECT_EQ(textos(dos, QStringLiteral("TotalCaja")), (QStringList{"80,00 €", "100,00 €"}));
    EXPECT_EQ(textos(dos, QStringLiteral("Total")), QStringList{"180,00 €"});
    EXPECT_EQ(textos(dos, QStringLiteral("lblInfo2")).value(0),
              QStringLiteral(" Dotaciones del día  04/03/2026 hasta el 06/03/2026"));
    // A float of two amounts is two lines; the seller's name; the date and time.
    EXPECT_EQ(textos(dos, QStringLiteral("NombreUsuario")), (QStringList{"Pedro", "Lucía", "Lucía", "Pedro"}));
    // The date and time print with seconds. Only the first row is checked.
    EXPECT_EQ(textos(dos, QStringLiteral("FECHA")).first(), QStringLiteral("04/03/2026 08:00:00"));
    EXPECT_EQ(textos(dos, QStringLiteral("IMPORTE")),
              (QStringList{"20,00 €", "50,00 €", "10,00 €", "100,00 €"}));

    int paginas = 0;
    // Writes the PDF, stores its page count and returns its text, which is searched below.
    const QString texto = soporte::pdf(dos, QStringLiteral("dotaciones.pdf"), &paginas);
    EXPECT_EQ(paginas, 2);
    for (const char* t : {"Listado de dotaciones por caja", "Caja : Barra", "Total Caja", "180,00 €", "Apertura"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << texto.toStdString();

    // The same object is reloaded with desk "1" only. This gives one page with that desk's 80 and
    // no grand total item at all.
    inf.CargarDatos(false, QStringLiteral("1"), dia(kCuatro), dia(kSeis), false, {}, {});
    const PageModel una = inf.Componer();
    EXPECT_EQ(una.pageCount(), 1);
    EXPECT_EQ(textos(una, QStringLiteral("TotalCaja")), QStringList{"80,00 €"});
    EXPECT_TRUE(textos(una, QStringLiteral("Total")).isEmpty());

    // Withdrawals over the same period are checked only for their title in the PDF text.
    TInfRetiradas ret(conexion());
    ret.CargarDatos(true, {}, dia(kCuatro), dia(kSeis), false, {}, {});
    const QString retiradas = soporte::pdf(ret.Componer(), QStringLiteral("retiradas.pdf"), &paginas);
    EXPECT_TRUE(retiradas.contains(QStringLiteral("Listado de retiradas por caja"))) << retiradas.toStdString();
}

// The seller's name is printed up to its 30th character.
TEST_P(PruebaInformesCaja, DotacionesYRetiradasConElNombreDelVendedorHasta30) {
    // A name longer than 30 characters, stored on user 2 through a bound parameter.
    const QString largo = QStringLiteral("Pedro Antonio de la Santísima Trinidad");
    conexion().execute(QStringLiteral("UPDATE PV_USUARIOS SET NOMBRE = :n WHERE ID_USUARIO = 2"),
                       {{QStringLiteral("n"), largo}});
    const QString treinta = QStringLiteral("Pedro Antonio de la Santísima ");
    // Guards the literal. The 30th character is a space, so the report must cut the name without
    // trimming the result.
    ASSERT_EQ(treinta.size(), 30);
    TInfDotaciones dotaciones(conexion());
    TInfRetiradas retiradas(conexion());
    // The static_casts give the braced list a single element type, so both reports run through the
    // base pointer.
    for (TInfMovimientosCaja* inf : {static_cast<TInfMovimientosCaja*>(&dotaciones), static_cast<TInfMovimientosCaja*>(&retiradas)}) {
        inf->CargarDatos(true, {}, dia(kCuatro), dia(kSeis), false, {}, {});
        const PageModel m = inf->Componer();
        // User 2's rows are the first and last amounts over the three days, and each prints the
        // 30-character cut.
        EXPECT_EQ(textos(m, QStringLiteral("NombreUsuario")), (QStringList{treinta, u("Lucía"), u("Lucía"), treinta}));
        // Within its column.
        for (int i = 0; i < m.pageCount(); ++i) EXPECT_EQ(soporte::textosSolapados(m.page(i)), QStringList{});
    }
    int paginas = 0;
    // Written only for inspection; its page count is not checked.
    soporte::pdf(dotaciones.Componer(), QStringLiteral("dotaciones_nombre_largo.pdf"), &paginas);
}

// ---- Closings -------------------------------------------------------------------------------------

TEST_P(PruebaInformesCaja, CierresCerradosDelPeriodoPorFechaYLote) {
    // Each row names a desk, a period, and the batch ids expected in the report's order.
    const struct {
        const char* nombre;
        const char* caja;
        QDate desde, hasta;
        QStringList lotes;
    } casos[] = {
        {"23:59 del último día dentro, 00:00 del siguiente fuera", "1", kCinco, kCinco, {"3"}},
        {"por fecha de cierre y lote; el abierto nunca", "1", kCuatro, kSeis, {"6", "2", "3", "5"}},
        {"otra caja", "2", kCuatro, kSeis, {}},
        {"desde después de hasta", "1", kSeis, kCuatro, {}},
    };
    // One object is reused across the cases, so each load must replace the previous rows.
    TInfCierresCaja inf(conexion());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // CargarDatos returns whether any batch was found. It is true exactly when the case lists
        // batches, and false for another desk or for a reversed period.
        EXPECT_EQ(inf.CargarDatos(u(c.caja), dia(c.desde), dia(c.hasta)), !c.lotes.isEmpty());
        QStringList lotes;
        // Compared in order and without comoTexto, so the order by closing date and batch is
        // checked as well.
        for (inf.qryPrincipal.first(); !inf.qryPrincipal.eof(); inf.qryPrincipal.next())
            lotes << inf.qryPrincipal.fieldByName(QStringLiteral("Id_Lote"))->asString();
        EXPECT_EQ(lotes, c.lotes);
    }
}

TEST_P(PruebaInformesCaja, CierresConRecuentoSombreadoYTotales) {
    TInfCierresCaja inf(conexion());
    // Desk 1 over three days, which covers the four batches of the second closings case.
    ASSERT_TRUE(inf.CargarDatos(QStringLiteral("1"), dia(kCuatro), dia(kSeis)));
    const PageModel m = inf.Componer();
    ASSERT_EQ(m.pageCount(), 1);
    // Landscape: 297 wide and 210 high.
    soporte::comprobarHoja(m, 297, 210, {10, 10, 10, 10});
    EXPECT_EQ(textoDe(m, QStringLiteral("lblTitulo")), QStringLiteral("Listado de Cierres de Caja"));
    EXPECT_EQ(textos(m, QStringLiteral("Id_Lote")), (QStringList{"6", "2", "3", "5"}));
    EXPECT_EQ(textos(m, QStringLiteral("Fecha_Cierre")),
              (QStringList{"04/03/2026", "04/03/2026", "05/03/2026", "06/03/2026"}));
    // The cash counted: what was left plus what was taken out at the closing.
    EXPECT_EQ(textos(m, QStringLiteral("Recuento")),
              (QStringList{"130,25 €", "380,00 €", "121,45 €", "110,00 €"}));
    // Each batch in the fixture has withdrawals of 15 and floats of 25, so every row repeats those
    // figures.
    EXPECT_EQ(textos(m, QStringLiteral("Retiradas")), QStringList(4, QStringLiteral("15,00 €")));
    EXPECT_EQ(textos(m, QStringLiteral("Dotaciones")), QStringList(4, QStringLiteral("25,00 €")));
    EXPECT_EQ(textos(m, QStringLiteral("NombreUsuario")), QStringList(4, QStringLiteral("Pedro")));
    // Each totals item is looked up by name on the page, and the failure message names the item
    // that differs.
    for (const auto& [item, total] : {std::pair{"TotalVentas", "371,45 €"}, std::pair{"TotalTotal_Ventas", "371,45 €"},
                                      std::pair{"TotalDescuadre", "0,75 €"},
                                      std::pair{"TotalImporte_Retirado", "401,70 €"}})
        EXPECT_EQ(textoDe(m, u(item)), u(total)) << item;
    // Grey, white, grey, white: the background of each row's band.
    QStringList fondos;
    const Page pagina = m.page(0);
    // For each batch id cell, the row's shade is the fill of a Detalle box that contains the
    // cell's centre. A later matching box overrides an earlier one.
    for (const Element* lote : pagina.all(QStringLiteral("Id_Lote"))) {
        // Stands for no filled box over the cell.
        QString fondo = QStringLiteral("blanco");
        for (const Element* e : pagina.all(QStringLiteral("Detalle")))
            if (e->kind == Element::Kind::Box && e->rect.contains(lote->rect.center()) && e->brush.isValid())
                fondo = e->brush.name();
        fondos << fondo;
    }
    EXPECT_EQ(fondos, (QStringList{"#cccccc", "blanco", "#cccccc", "blanco"}));
    // The captions and figures each in its column.
    EXPECT_EQ(soporte::textosSolapados(pagina), QStringList{});

    int paginas = 0;
    const QString texto = soporte::pdf(m, QStringLiteral("cierres_caja.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    // "Ret. cierre" is a column caption, and "Totales" is the caption of the totals line.
    for (const char* t : {"Listado de Cierres de Caja", "Recuento", "Ret. cierre", "121,45 €", "Totales"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << texto.toStdString();
}

// The page header names the establishment the desk's batches were closed in,
// not the first of the table.
TEST_P(PruebaInformesCaja, CierresConElEstablecimientoDeSuCaja) {
    // Adds a second establishment and its own desk 3. Desk 3's only batch is closed in
    // establishment 2 within kCuatro..kSeis, so CargarDatos finds it.
    fila("PV_ESTABLECIMIENTO", {{"ID_ESTABLECIMIENTO", 2}, {"NOMBRE", u("Mesón del Puerto")},
                                {"NOMBRE_ESTAB", u("El Puerto")}, {"NIF", u("B12345678")},
                                {"DIRECCION", u("Avda. del Mar, 1")}, {"CPOSTAL", u("12100")},
                                {"POBLACION", u("El Grao")}, {"PROVINCIA", u("Castellón")}});
    fila("PV_CAJAS", {{"ID_CAJA", 3}, {"CODIGO", u("3")}, {"NOMBRE", u("Puerto")}, {"ACTIVO", conexion().trueValue()}});
    fila("PV_ARQUEO", {{"Id_Establecimiento", 2}, {"Id_Caja", 3}, {"Id_Lote", 1},
                       {"Contabilizado", conexion().trueValue()}, {"Fecha_Cierre", ole({kCinco, {22, 0}})},
                       {"Usuario_Cierre", 1}});
    // Expected header lines for each desk. The town line is the postal code, four spaces, the
    // town, two spaces, a dash, two spaces and the province.
    const struct {
        const char *caja, *nombre, *cif, *direccion, *poblacion;
    } casos[] = {
        {"3", "El Puerto", "CIF : B12345678", "Avda. del Mar, 1", "12100    El Grao  -  Castellón"},
        {"1", "La Alameda", "CIF : B44123456", "C/ Mayor, 3", "44001    Teruel  -  Teruel"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja);
        // A fresh report for each case, so no header from the previous desk can remain.
        TInfCierresCaja inf(conexion());
        ASSERT_TRUE(inf.CargarDatos(u(c.caja), dia(kCuatro), dia(kSeis)));
        const PageModel m = inf.Componer();
        EXPECT_EQ(textoDe(m, QStringLiteral("lblNombre")), u(c.nombre));
        EXPECT_EQ(textoDe(m, QStringLiteral("lblCif")), u(c.cif));
        EXPECT_EQ(textoDe(m, QStringLiteral("lblDireccion")), u(c.direccion));
        EXPECT_EQ(textoDe(m, QStringLiteral("lblPoblacion")), u(c.poblacion));
    }
}

// ---- Sales by desk and by seller ------------------------------------------------------------------

TEST_P(PruebaInformesCaja, VentasPorCajaOVendedorSegunLaEleccion) {
    // Each row gives the sort mode, the series and desk-or-seller filters, the period, the shift
    // choice, the expected ticket ids, and the printed grand total and caption.
    const struct {
        const char* nombre;
        // 'C' groups by desk and 'V' by seller; the title follows this choice.
        char modo;
        const char* serie;  // null: all
        const char* id;     // null: all
        QDate desde, hasta;
        bool turno;
        QStringList tickets;  // ids, in the report's order
        // The total prints without trailing zeros, so 20,90 shows as "20,9" and 22,00 as "22".
        // From the cases, tickets 1, 2 and 4 come to 20,9, 4,51 and 1,10. So three days give
        // 26,51, series A gives 22, and the seller's two tickets give 5,61.
        const char *total, *info;
    } casos[] = {
        {"un día: el ticket de las 23:59", 'C', nullptr, nullptr, kCinco, kCinco, false, {"1"}, "20,9",
         "· Informe de ventas día : 05/03/2026"},
        {"el de las 00:00 es del día siguiente", 'C', nullptr, nullptr, kSeis, kSeis, false, {"2"}, "4,51",
         "· Informe de ventas día : 06/03/2026"},
        {"tres días, por caja y ticket", 'C', nullptr, nullptr, kCuatro, kSeis, false, {"1", "4", "2"}, "26,51",
         "· Informe de ventas del día  04/03/2026 hasta el 06/03/2026"},
        {"una caja", 'C', nullptr, "2", kCuatro, kSeis, false, {"2"}, "4,51",
         "· Informe de ventas del día  04/03/2026 hasta el 06/03/2026"},
        {"una serie", 'C', "A", nullptr, kCuatro, kSeis, false, {"1", "4"}, "22",
         "· Informe de ventas del día  04/03/2026 hasta el 06/03/2026"},
        {"un turno de una caja, sean cuales sean las fechas; el crédito no", 'C', nullptr, "1", kSeis, kSeis, true,
         {"1", "4"}, "22", "· Informe de ventas del turno : Turno 3"},
        {"por vendedor y fecha de cierre", 'V', nullptr, nullptr, kCuatro, kSeis, false, {"1", "4", "2"}, "26,51",
         "· Informe de ventas del día  04/03/2026 hasta el 06/03/2026"},
        {"un vendedor", 'V', nullptr, "2", kCuatro, kSeis, false, {"4", "2"}, "5,61",
         "· Informe de ventas del día  04/03/2026 hasta el 06/03/2026"},
        {"nada", 'V', "B", "1", kCuatro, kSeis, false, {}, "0",
         "· Informe de ventas del día  04/03/2026 hasta el 06/03/2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        TInfVentasCaja inf(conexion());
        // A null series or id becomes the "all" flag with an empty value. Otherwise the flag is
        // false and the text is the filter.
        inf.CargarDatos(c.modo, !c.serie, c.serie ? u(c.serie) : QString(), !c.id, c.id ? u(c.id) : QString(),
                        dia(c.desde), dia(c.hasta), c.turno, QStringLiteral("3"), QStringLiteral("Turno 3"));
        QStringList tickets;
        for (inf.qryPrincipal.first(); !inf.qryPrincipal.eof(); inf.qryPrincipal.next())
            tickets << inf.qryPrincipal.fieldByName(QStringLiteral("ID_FACTURA"))->asString();
        EXPECT_EQ(comoTexto(tickets), comoTexto(c.tickets));
        // Exactly the lines of the listed tickets, in their order.
        QStringList deLineas;
        // Collapses runs of the same ticket id, so each ticket's block of lines yields one entry.
        // Lines that were split apart, or tickets without lines, would not match the ticket list.
        for (const TInfVentasCaja::Linea& l : inf.Lineas)
            if (deLineas.isEmpty() || deLineas.last() != QString::number(l.factura))
                deLineas << QString::number(l.factura);
        EXPECT_EQ(comoTexto(deLineas), comoTexto(c.tickets));
        EXPECT_EQ(inf.lblTotalGeneral, QStringLiteral(" TOTAL Caja : ") + u(c.total) + QStringLiteral(" € "));
        EXPECT_EQ(inf.lblInfo, u(c.info));
        // Both titles have two spaces before the dash.
        EXPECT_EQ(inf.lblTitulo, c.modo == 'C' ? QStringLiteral("Listado de ventas  - ordenado por caja -")
                                               : QStringLiteral("Listado de ventas  - ordenado por vendedor -"));
    }
}

// The grand total is rounded once to cents, halves to the even cent.
TEST_P(PruebaInformesCaja, VentasTotalGeneralConMediosAlCentimoPar) {
    // Each case is one ticket with one line, and the grand total must round the product once to
    // cents, halves to even. 0.125 and 0.375 are exact halves in binary, so they go to the even
    // cent: 0,12 and 0,38. -0.125 gives -0,12. 0.135 is not exactly representable and gives 0,14.
    // 1234.5 prints with no trailing zero.
    const struct {
        double precio, cantidad;
        const char* total;
    } casos[] = {{0.125, 1, "0,12"}, {0.375, 1, "0,38"}, {1234.5, 1, "1234,5"}, {0.125, -1, "-0,12"}, {0.135, 1, "0,14"}};
    // Ids start at 10, and each ticket falls on its own day, kSeis plus its id, so a one-day
    // report holds only that ticket.
    int id = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        const QDate el = kSeis.addDays(id);
        ticket(id, "1", 1, 1, "A", "2", 9, {el, {12, 0}}, {});
        // No discount and no tax, so the line's amount is simply price times quantity.
        fila("PV_FACTURAS_LINEAS", {{"ID_FACTURA", id}, {"LINEA", 1}, {"CANTIDAD", c.cantidad}, {"TIPO_LINEA", u("0")},
                                    {"TARIFA", 1}, {"ID_ARTICULO", 1}, {"DESCUENTO", 0}, {"PRECIO_NETO", c.precio},
                                    {"IMPUESTO", 0}});
        ++id;
        TInfVentasCaja inf(conexion());
        // All series and all desks, for that single day.
        inf.CargarDatos('C', true, {}, true, {}, dia(el), dia(el), false, {}, {});
        EXPECT_EQ(inf.lblTotalGeneral, QStringLiteral(" TOTAL Caja : ") + u(c.total) + QStringLiteral(" € "));
    }
}

TEST_P(PruebaInformesCaja, VentasConSusLineasYElModificadorPorSuNombre) {
    TInfVentasCaja inf(conexion());
    // All tickets, grouped by desk over three days, fit on one page.
    inf.CargarDatos('C', true, {}, true, {}, dia(kCuatro), dia(kSeis), false, {}, {});
    const PageModel m = inf.Componer();
    ASSERT_EQ(m.pageCount(), 1);
    EXPECT_EQ(textos(m, QStringLiteral("lblCabezaGrupoedt")).value(0), QStringLiteral("Barra"));
    // The caption prints the ticket's number, six spaces, and its date and time with a two-digit
    // year. The numbers 1, 3 and 1 are not the query ids 1, 4 and 2.
    EXPECT_EQ(textos(m, QStringLiteral("CadenaFactura")),
              (QStringList{"· Ticket : 1      05/03/26 23:59", "· Ticket : 3      04/03/26 10:00",
                           "· Ticket : 1      06/03/26 00:00"}));
    // Modifier 3 is "Sin cebolla", whatever the article 3 is.
    EXPECT_EQ(textos(m, QStringLiteral("NombreArticulo")),
              (QStringList{"Tortilla \"casera\"", "Sin cebolla", "Agua; fría", "Agua; fría", "Caña", "Extra"}));
    // 2 at 10,00 less 10 % with 10 % tax: 1,00 off, 9,90 each, 19,80; no discount prints blank.
    EXPECT_EQ(textos(m, QStringLiteral("ImporteDescuento")), (QStringList{"- 1,00 €", "", "", "", "", ""}));
    // Unit price after discount and tax. The line total multiplies it by the quantity, as in 1,32
    // × 3 = 3,96.
    EXPECT_EQ(textos(m, QStringLiteral("PVP")),
              (QStringList{"9,90 €", "0,00 €", "1,10 €", "1,10 €", "1,32 €", "0,55 €"}));
    EXPECT_EQ(textos(m, QStringLiteral("PVP_Total")),
              (QStringList{"19,80 €", "0,00 €", "1,10 €", "1,10 €", "3,96 €", "0,55 €"}));
    EXPECT_EQ(textos(m, QStringLiteral("NumeroFacturas")).value(0), QStringLiteral("Número de Facturas : 3"));
    EXPECT_EQ(textos(m, QStringLiteral("lblTotalGeneral")).value(0), QStringLiteral(" TOTAL Caja : 26,51 € "));

    int paginas = 0;
    const QString texto = soporte::pdf(m, QStringLiteral("ventas_caja.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    // simplified() collapses runs of whitespace, so the title's double space and the total's
    // padding match these single-spaced strings.
    for (const char* t : {"Listado de ventas - ordenado por caja -", "Sin cebolla", "- 1,00 €", "TOTAL Caja : 26,51 €",
                          "Número de Facturas : 3"})
        EXPECT_TRUE(texto.simplified().contains(u(t))) << t << "\n" << texto.toStdString();

    // By seller: the box names the seller.
    TInfVentasCaja vendedor(conexion());
    vendedor.CargarDatos('V', true, {}, true, {}, dia(kCuatro), dia(kSeis), false, {}, {});
    const PageModel v = vendedor.Componer();
    EXPECT_EQ(textos(v, QStringLiteral("lblCabezaGrupoedt")).value(0), QStringLiteral("Lucía"));
    soporte::pdf(v, QStringLiteral("ventas_vendedor.pdf"), &paginas);

    // A period without tickets: the headers, no ticket, a zero total.
    TInfVentasCaja vacio(conexion());
    // A day after every fixture ticket still yields one page.
    vacio.CargarDatos('C', true, {}, true, {}, dia(kSeis.addDays(1)), dia(kSeis.addDays(1)), false, {}, {});
    const PageModel n = vacio.Componer();
    ASSERT_EQ(n.pageCount(), 1);
    EXPECT_EQ(textos(n, QStringLiteral("NumeroFacturas")).value(0), QStringLiteral("Número de Facturas : 0"));
    // Printed as "0" with no decimals, by the same trailing-zero rule.
    EXPECT_EQ(textos(n, QStringLiteral("lblTotalGeneral")).value(0), QStringLiteral(" TOTAL Caja : 0 € "));
}

MVLT_EN_AMBOS_MOTORES(PruebaInformesCaja);

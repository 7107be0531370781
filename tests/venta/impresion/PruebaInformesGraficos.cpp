// The graphic printouts on the small restaurant of BaseImpresion: the customer
// ticket on a roll, the A4 invoice and the low-stock list, read from their page
// models, printed through the fake print system, and written as PDF files that
// poppler reads back (left under the build folder's informes/ to be looked at).
#include "BaseImpresion.h"

#include "soporte/PaginasInforme.h"

#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Preview.h"
#include "plataforma/informes/Render.h"
#include "venta/impresion/Forminformeticket.h"
#include "venta/impresion/Informealertastock.h"
#include "venta/impresion/Informecerradocaja.h"
#include "venta/impresion/Informeconscerradocaja.h"
#include "venta/impresion/Informefactura_a4.h"

#include <algorithm>

namespace {

using namespace plataforma::informes;
using plataforma::dispositivos::FakePrinters;

using soporte::comprobarHoja;
using soporte::elemento;
using soporte::logoPng;
using soporte::pdf;
using soporte::textoDe;

// The element's top within its band, in mm.
double arribaEnBanda(const Page& p, const QString& item, const QString& banda) {
    // Looks the element up once, then measures from the first band with that name, so for a band
    // name that repeats, as Detalle does, the offset is taken from the earliest one. A missing
    // element or a missing band gives -1 instead of dereferencing null. The result is the
    // element's top minus the band's top, both taken from the composed page.
    const Element* e = p.find(item);
    for (const BandMark& b : p.bands)
        if (e && b.name == banda) return e->rect.top() - b.rect.top();
    return -1;
}

// One printer case of a graphic printout: the printers installed, whether they
// fail, the printer used ("" when nothing printed) and what the user is told.
struct CasoImpresora {
    // Printer names handed to FakePrinters for this case alone; an empty list means no printer is
    // installed at all.
    QStringList instaladas;
    // Passed to FakePrintJobs::refuse, so the print system turns the job down and the printout has
    // to report the failure.
    bool falla;
    // An empty string means no job is expected. It also makes the check compare `mensaje` against
    // the error rather than against the notice.
    const char* usada;
    // UTF-8 text. It is compared with the returned notice when a printer was used, and with the
    // error's message otherwise; "" means no notice at all.
    const char* mensaje;
};

// Runs `imprimir` (which returns the notice or throws ErrorImpresion) for each case;
// returns the jobs of the cases that printed.
template <class Imprimir>
std::vector<FakePrintJobs::Job> comprobarImpresoras(std::initializer_list<CasoImpresora> casos, Imprimir imprimir) {
    // Jobs of the cases that printed, kept in case order so the caller can inspect each printed
    // model afterwards.
    std::vector<FakePrintJobs::Job> hechos;
    for (const CasoImpresora& c : casos) {
        // Names the case by its installed printers, joined with commas, so a failing check shows
        // which list it ran under.
        SCOPED_TRACE(c.instaladas.join(QLatin1Char(',')).toStdString());
        // Declared inside the loop, so each case gets its own installed list and its own job
        // record, and both end with the iteration.
        const FakePrinters instaladas(c.instaladas);
        FakePrintJobs trabajos;
        // A case with `falla` set makes the fake print system refuse the job.
        trabajos.refuse(c.falla);
        QString aviso;
        // The lambda stores the notice in `aviso` only if `imprimir` returns. `error` is what
        // mensajeDe gives for the call, and it is what a case without a printer is checked
        // against.
        const QString error = mensajeDe([&] { aviso = imprimir(); });
        // `*c.usada` is false only for "", because the first character is then the terminator. For
        // the no-printer case, {{}, false, "", "No se ha impreso..."}, the error is the string
        // that is compared.
        EXPECT_EQ(*c.usada ? aviso : error, QString::fromUtf8(c.mensaje));
        // Exactly one job when a printer was used and none otherwise; the sizes are compared as
        // unsigned values to match jobs().size().
        EXPECT_EQ(trabajos.jobs().size(), *c.usada ? 1u : 0u);
        // Indexing jobs()[0] is guarded because a failed EXPECT does not stop the loop, and the
        // job list may still be empty here.
        if (*c.usada && !trabajos.jobs().empty()) {
            EXPECT_EQ(trabajos.jobs()[0].printer, QString::fromUtf8(c.usada));
            hechos.push_back(trabajos.jobs()[0]);
        }
    }
    // ConsultaImpresa reads these jobs to check the title of each printed model.
    return hechos;
}

// ---- Graphic ticket ------------------------------------------------------------------------------

// Desk 2 prints in graphic mode on a 76 mm roll with margins of 5 mm at the sides
// and 3 at the top, on the installed printer "Tickets".
class TicketGrafico : public BaseImpresion {
protected:
    // Runs the base setup first. It returns early when the base skipped the test or hit a fatal
    // failure, so no SQL runs against a database that is not ready.
    void SetUp() override {
        BaseImpresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // MODO = 1 puts desk 2 in graphic mode, and NOMBRE_IMPRESORA is the printer the ticket
        // asks for.
        sql("UPDATE PV_CAJAS SET MODO = 1, NOMBRE_IMPRESORA = 'Tickets' WHERE ID_CAJA = 2");
        // There is no WHERE clause, so every ticket-format row gets the 76 mm roll and these
        // margins.
        sql("UPDATE PV_FORMATO_TICKETS SET ANCHO = 76, MARGEN_IZQUIERDO = 5, MARGEN_DERECHO = 5, "
            "MARGEN_SUPERIOR = 3");
    }
    // Builds a fresh ticket form for every call, so each test step sees the database as it is at
    // that moment. `cuenta` selects the bill layout for ticket 27.
    PageModel ticket(bool cuenta = false) {
        TfrmTicket t(*modulo);
        t.CargarDatos(1, 2, cuenta, 27);
        // The printer chosen while the data is loaded is stored before composing, so tests can
        // read it after calling ticket().
        impresora = t.Impresora;
        return t.Componer();
    }
    // Filled by ticket() with the printer name of the last ticket loaded.
    QString impresora;
};

// Composes the ticket with the fixture's 76 mm roll and checks its page, its texts, its line rows
// and its column edges.
TEST_P(TicketGrafico, RolloTextosYLineas) {
    const PageModel m = ticket();
    // The whole ticket has to fit on a single roll page.
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_EQ(impresora, QStringLiteral("Tickets"));
    // Width 76 and margins left 5, top 3 and right 5 come from the format row set in SetUp; the
    // 297.1 height and the 10 at the bottom are what the composed sheet is expected to report.
    comprobarHoja(m, 76, 297.1, {5.0, 3.0, 5.0, 10.0});
    // Five Detalle bands, one for each of the five line rows checked below.
    EXPECT_EQ(m.pages[0].bandNames(), (QStringList{"CabezaPagina", "CabezaGrupo", "Detalle", "Detalle", "Detalle",
                                                   "Detalle", "Detalle", "PieGrupo"}));
    // Pairs of item name and the exact text expected for it, checked in one loop.
    const struct {
        const char *item, *texto;
    } textos[] = {{"lblCabecera1", "Bar La Plaza"},
                  {"lblCabecera2", "C/ Mayor, 3 - Teruel"},
                  {"lblUsuario", "Le atendió : Carmen"},
                  {"lblEstado", " "},  // on credit: the text ticket's blank
                  {"lblCaja", "Caja barra"},
                  {"lblFecha", "15/03/2024 21:30"},
                  {"lblIdentificador", "2415032130 000027"},
                  {"lblTotal", "8,80 €"},
                  {"lblIva", "IVA  Incluido"},
                  {"lblFormaPago",
                   "Efectivo :   5,00 €.\n   Entregado :  10,00 €.\n   Cambio    :   5,00 €.\nTarjeta :   2,00 €."},
                  {"lblTipoVenta", " Local"},
                  {"lblPie1", "Gracias por su visita"},
                  {"lblPie3", "¡Vuelva pronto!"}};
    // The item name is streamed on failure, so a mismatch says which label it was.
    for (const auto& t : textos) EXPECT_EQ(textoDe(m, t.item), QString::fromUtf8(t.texto)) << t.item;
    // Every line, by number: quantity, name, unit price with discount and tax, amount.
    // The modifier is named from PV_MODIFICADORES (article 20 is another thing), the
    // invitation comes out at 0, the bread that the text ticket leaves out is here.
    const auto filas = [&](const QString& item) {
        // Gathers the text of every element with that item name, in the order all() returns them,
        // which gives one entry per Detalle row.
        QStringList l;
        for (const Element* e : m.pages[0].all(item)) l << e->text;
        return l;
    };
    // Only the first row has a quantity other than 1; its amount below is 2 × 1,10 = 2,20.
    EXPECT_EQ(filas("CANTIDAD"), (QStringList{"2", "1", "1", "1", "1"}));
    EXPECT_EQ(filas("NombreArt"), (QStringList{"Caña", "Bocadillo lomo", "Extra queso", "Agua", "Pan"}));
    EXPECT_EQ(filas("PRECIO"), (QStringList{"1,10", "4,95", "1,10", "0,00", "0,55"}));
    EXPECT_EQ(filas("IMPORTE"), (QStringList{"2,20", "4,95", "1,10", "0,00", "0,55"}));
    // Right-aligned columns end at the content's edge; the modifier sits in under its article.
    const std::vector<const Element*> nombres = m.pages[0].all("NombreArt");
    // Index 2 is the modifier row and index 1 is the article above it; the modifier starts 3 mm
    // further right.
    EXPECT_NEAR(nombres[2]->rect.left() - nombres[1]->rect.left(), 3, 1e-9);
    // The right edge at 71 is the 76 mm roll less the 5 mm right margin.
    EXPECT_NEAR(elemento(m, "IMPORTE")->rect.right(), 71, 1e-9);
    EXPECT_EQ(elemento(m, "IMPORTE")->align, Align::Right);
    // Without a logo picture the header is centred across the roll.
    EXPECT_EQ(elemento(m, "imgLogo"), nullptr);
    EXPECT_EQ(elemento(m, "lblCabecera1")->align, Align::Center);
    // With no logo, the header's box starts at the left margin, 5 mm.
    EXPECT_NEAR(elemento(m, "lblCabecera1")->rect.left(), 5, 1e-9);
}

// Composes the ticket once for each invoice state, then as a bill, then with a sale type and a
// logo, checking the texts each change gives.
TEST_P(TicketGrafico, EstadosCuentaYLogo) {
    // The state codes are strings because ESTADO is bound as text in the update below.
    const struct {
        const char* estado;
        const char* texto;
    } estados[] = {{"0", "Abierta"},    {"1", "Pendiente"}, {"2", "Cobrada"},  {"3", "Invitación"},
                   {"4", "Impagado"},   {"5", "Autoconsumo"}, {"7", "Cargo Hab."}, {"9", "Anulada"},
                   {"11", " "}};
    // Each iteration updates the row and composes a new ticket, so each state's label is read from
    // a fresh load.
    for (const auto& e : estados) {
        // The state is bound as a parameter, so the code is never spliced into the SQL text.
        sql("UPDATE PV_FACTURAS SET ESTADO = :e WHERE ID_FACTURA = 27", {{"e", QString::fromLatin1(e.estado)}});
        // Code 11 gives a single blank, the same as the credit ticket's label in
        // RolloTextosYLineas.
        EXPECT_EQ(textoDe(ticket(), "lblEstado"), QString::fromUtf8(e.texto)) << e.estado;
    }
    // A bill: the number instead of the waiter, no state, payments, sale type or footer.
    const PageModel cuenta = ticket(true);
    // A bill shows its number where the waiter's name goes.
    EXPECT_EQ(textoDe(cuenta, "lblUsuario"), QStringLiteral("Cuenta nº 27"));
    // A bill's state is an empty string, while code 11 gives a blank; the two are kept distinct.
    EXPECT_EQ(textoDe(cuenta, "lblEstado"), QString());
    // Every payment, sale-type and footer element is left out of a bill entirely.
    for (const char* item : {"lblFormaPago", "lblTipoVenta", "lblPie1", "lblPie2", "lblPie3"})
        EXPECT_EQ(elemento(cuenta, item), nullptr) << item;
    // The total is the same as on the ticket composed from this invoice.
    EXPECT_EQ(textoDe(cuenta, "lblTotal"), QStringLiteral("8,80 €"));
    // A sale type read from a ticket with payments; the logo at the left, the header beside it.
    sql("UPDATE PV_FACTURAS SET ID_TIPOVENTA = 2 WHERE ID_FACTURA = 27");
    // The PNG from logoPng() is stored in every establishment row, since there is no WHERE clause.
    sql("UPDATE PV_ESTABLECIMIENTO SET LOGOTIPO = :l", {{"l", logoPng()}});
    const PageModel conLogo = ticket();
    // The new sale type is shown on a ticket that still has its payments.
    EXPECT_EQ(textoDe(conLogo, "lblTipoVenta"), QStringLiteral("Domicilio"));
    // An ASSERT here stops the test before the next lines dereference a null logo.
    ASSERT_NE(elemento(conLogo, "imgLogo"), nullptr);
    EXPECT_FALSE(elemento(conLogo, "imgLogo")->image.isNull());
    // With a logo, the header is right-aligned and its box starts at or after the logo's right
    // edge, so the two never overlap.
    EXPECT_EQ(elemento(conLogo, "lblCabecera1")->align, Align::Right);
    EXPECT_GE(elemento(conLogo, "lblCabecera1")->rect.left(), elemento(conLogo, "imgLogo")->rect.right());
}

// The price columns shrink with the roll, so that the names keep their room on a
// 58 mm roll; no figure is cut and nothing passes the paper's edges.
TEST_P(TicketGrafico, ColumnasSegunElRollo) {
    // Each entry gives a roll width, the margin used on both sides, and the least width in mm the
    // name column must keep.
    const struct {
        int rollo, margen;
        double anchoNombre;  // at least
    } rollos[] = {{76, 5, 24}, {58, 2, 19}, {58, 4, 15}};
    for (const auto& r : rollos) {
        // Encodes roll and margin as one number; 58 mm with 2 mm margins traces as 5802.
        SCOPED_TRACE(r.rollo * 100 + r.margen);
        // The same :m value is bound to both margins.
        sql("UPDATE PV_FORMATO_TICKETS SET ANCHO = :a, MARGEN_IZQUIERDO = :m, MARGEN_DERECHO = :m",
            {{"a", r.rollo}, {"m", r.margen}});
        // Recomposes after each update, so the columns are laid out for this roll.
        const PageModel m = ticket();
        ASSERT_EQ(m.pages.size(), 1u);
        const Page& p = m.pages[0];
        // Every element must stay inside [margen, rollo − margen]. For 58 mm with 4 mm margins
        // that is [4, 54]; the 1e-9 absorbs rounding in the layout arithmetic.
        for (const Element& e : p.elements) {
            EXPECT_GE(e.rect.left(), r.margen - 1e-9) << e.item.toStdString();
            EXPECT_LE(e.rect.right(), r.rollo - r.margen + 1e-9) << e.item.toStdString();
        }
        // Each price and total text is measured with its own font, and must fit its box without
        // being cut.
        for (const char* item : {"lblTitPrecio", "lblTitTotal", "PRECIO", "IMPORTE", "lblTextoTotal", "lblTotal"})
            for (const Element* e : p.all(QString::fromLatin1(item)))
                EXPECT_LE(textWidth(e->font, e->text), e->rect.width()) << item;
        // find() returns the first NombreArt, the first line's name box.
        EXPECT_GE(p.find("NombreArt")->rect.width(), r.anchoNombre);
        // The names, the modifier's a little in too, end before the prices.
        for (const Element* e : p.all("NombreArt"))
            EXPECT_LT(e->rect.right(), p.find("PRECIO")->rect.left()) << e->text.toStdString();
        // Each figure under its heading.
        EXPECT_EQ(p.find("PRECIO")->rect.right(), p.find("lblTitPrecio")->rect.right());
        EXPECT_EQ(p.find("IMPORTE")->rect.right(), p.find("lblTitTotal")->rect.right());
    }
}

// Loads ticket 27 once; each case in comprobarImpresoras calls Imprimir again under a different
// printer setup.
TEST_P(TicketGrafico, Impresora) {
    // Built outside the lambda, so every case prints the same loaded ticket.
    TfrmTicket t(*modulo);
    t.CargarDatos(1, 2, false, 27);
    // The first case shows that an installed "tickets" is accepted for the configured "Tickets"
    // without any notice. A missing printer falls back to "PDF" with a notice. With no printer, or
    // with a refused job, Imprimir throws and nothing is printed.
    comprobarImpresoras(
        {
            {{"PDF", "tickets"}, false, "tickets", ""},
            {{"PDF", "Otra"}, false, "PDF",
             "La impresora «Tickets» no está instalada; se imprime en la impresora predeterminada «PDF» (el ticket nº "
             "27)."},
            {{}, false, "",
             "No se ha impreso el ticket nº 27. No hay ninguna impresora instalada, así que no se puede imprimir. "
             "Instale una impresora y vuelva a intentarlo.\nLa venta ha quedado registrada: puede reimprimir el ticket "
             "desde Utilidades, en \"Gestión de Tickets\"."},
            {{"Tickets"}, true, "",
             "No se ha impreso el ticket nº 27. No se pudo imprimir en la impresora «Tickets». Compruebe que está "
             "encendida, conectada y con papel, y vuelva a intentarlo.\nLa venta ha quedado registrada: puede "
             "reimprimir el ticket desde Utilidades, en \"Gestión de Tickets\"."},
        },
        [&] { return t.Imprimir(); });
}

// On the 76 mm roll and on a 58 mm one.
TEST_P(TicketGrafico, Pdf) {
    // State 2 gives the "Cobrada" label that is searched for in the PDF text.
    sql("UPDATE PV_FACTURAS SET ESTADO = '2' WHERE ID_FACTURA = 27");
    sql("UPDATE PV_ESTABLECIMIENTO SET LOGOTIPO = :l", {{"l", logoPng()}});
    // Writes one PDF per roll; the file name tells the two outputs apart.
    for (const auto& [rollo, margen, fichero] :
         std::initializer_list<std::tuple<int, int, const char*>>{{76, 5, "ticket.pdf"}, {58, 2, "ticket_58.pdf"}}) {
        // The file name marks which roll a failed text search belongs to.
        SCOPED_TRACE(fichero);
        sql("UPDATE PV_FORMATO_TICKETS SET ANCHO = :a, MARGEN_IZQUIERDO = :m, MARGEN_DERECHO = :m",
            {{"a", rollo}, {"m", margen}});
        // pdf() writes the file, returns the text read back from it, and reports the page count
        // through the pointer.
        int paginas = 0;
        // "Extra" and "queso" are searched for separately because on the 58 mm roll the modifier
        // wraps onto two lines.
        const QString texto = pdf(ticket(), QString::fromLatin1(fichero), &paginas);
        EXPECT_EQ(paginas, 1);
        // The modifier, a little in, within the names' column: on the narrow roll on two lines.
        for (const char* t : {"Bar La Plaza", "Le atendió : Carmen", "Cobrada", "Bocadillo", "Extra", "queso", "4,95",
                              "Total :", "8,80 €", "Entregado :", "Gracias por su visita"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
}

// ---- A4 invoice ----------------------------------------------------------------------------------

// Ticket 27 invoiced to customer 5 on desk 2; the active VAT rates 16, 7 and 4, then
// an inactive 21. The customer's province code 44 exists in another country too.
class FacturaA4 : public BaseImpresion {
protected:
    // Returns early like the other fixtures when the base setup skipped or failed, before any rows
    // are inserted.
    void SetUp() override {
        BaseImpresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The engine's own value for true is used for the boolean columns, so the same inserts
        // work on either database.
        const int si = conexion().trueValue();
        // Rates 16, 7 and 4 are active and fill the three VAT boxes. Rate 21 is inactive, so a
        // line at 21 % gets no box.
        for (const auto& [id, porcentaje, activo] :
             std::initializer_list<std::tuple<int, int, bool>>{{1, 16, true}, {2, 7, true}, {3, 4, true}, {4, 21, false}})
            sql("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, PORCENTAJE, ACTIVO) VALUES (:i, :p, :a)",
                {{"i", id}, {"p", porcentaje}, {"a", activo ? si : 0}});
        // The closing time is stored as an OLE date number, the form FECHA_CIERRE holds it in.
        sql("UPDATE PV_FACTURAS SET Id_FacturarA = 5, FECHA_CIERRE = :f WHERE ID_FACTURA = 27",
            {{"f", plataforma::texto::toOleDate(QDateTime(QDate(2024, 3, 15), QTime(22, 5)))}});
        // Sets every establishment row to the header data the invoice prints.
        sql("UPDATE PV_ESTABLECIMIENTO SET NIF = 'B44123456', DIRECCION = 'C/ Mayor, 3', CPOSTAL = '44001', "
            "POBLACION = 'Teruel', PROVINCIA = 'Teruel', TELEFONO = '978 600 100', FAX = '978 600 101'");
        // Province 44 also exists under country 2. The customer's address must still come out with
        // its own country's names, as "DireccionCalculado" checks.
        sql("INSERT INTO ZULPaises (Codigo, Nombre) VALUES (2, 'Francia')");
        sql("INSERT INTO ZULProvincias (CodPais, Codigo, Nombre) VALUES (2, 44, 'Gironde')");
        sql("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (2, 44, 216, 'Burdeos')");
        // Desk 1 has its own invoice printer, so a printout that picked desk 1 would show up as
        // "Facturas comedor".
        sql("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, NOMBRE_IMPRESORAF) VALUES (1, 'Caja comedor', 'Facturas comedor')");
        // Desk 2's invoice printer, expected in `impresora` and in the Copias jobs.
        sql("UPDATE PV_CAJAS SET NOMBRE_IMPRESORAF = 'Facturas barra' WHERE ID_CAJA = 2");
    }
    // The ticket's lines replaced: quantity, net price, discount, tax, rate.
    void lineas(std::initializer_list<std::tuple<double, double, double, double, int>> ls) {
        // Clears the ticket's old lines first, so only the given ones are on the invoice; an empty
        // list leaves none.
        sql("DELETE FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = 27");
        // Pre-incremented below, so lines are numbered from 1.
        int n = 0;
        for (const auto& [cantidad, neto, descuento, impuesto, tarifa] : ls)
            sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, "
                "DESCUENTO, PRECIO_NETO, IMPUESTO) VALUES (27, :l, :c, '0', :t, 11, :d, :p, :i)",
                {{"l", ++n}, {"c", cantidad}, {"t", tarifa}, {"d", descuento}, {"p", neto}, {"i", impuesto}});
    }
    // Composes invoice 27 on desk 2 and keeps the invoice printer the load chose.
    PageModel factura() {
        TInfFactura_A4 f(*modulo);
        // Fixes the clock, so the printed-on line does not depend on when the test runs.
        f.Ahora = [] { return QDateTime(QDate(2024, 3, 16), QTime(9, 0)); };
        f.CargarDatos(27, 2);
        impresora = f.Impresora;
        return f.Componer();
    }
    QString impresora;
};

// For each set of lines, checks which of the three VAT boxes show, where they sit in the group
// footer, their texts, and where the total frame lands.
TEST_P(FacturaA4, CajasDeIvaYMarcoDelTotal) {
    // A box whose type text is "" is expected to be absent, together with all its parts.
    const struct Caso {
        const char* nombre;
        std::initializer_list<std::tuple<double, double, double, double, int>> lineas;
        std::array<const char*, 3> tipos;  // "" for a box hidden
        std::array<const char*, 3> bases, cuotas;
        // The total frame's top within PieGrupo. It is 29, where the first box would sit, when no
        // box shows, and 71 with a single box.
        double arribaTotal;  // px in the group footer
        // Discount case: 2 × 10 less 10 % gives a base of 18, and 16 % of 18 is 2,88, so the total
        // is 20,88. In "ninguno de los tres" the inactive 21 % shows no box yet still adds 2,10.
        const char *subtotal, *total;
    } casos[] = {
        {"16 y 7", {{1, 10, 0, 16, 1}, {2, 5, 0, 7, 1}}, {"IVA 16 %", "IVA 7 %", ""}, {"10 €", "10 €", ""},
         {"1,6 €", "0,7 €", ""}, 113, "20,00 €", "22,30 €"},
        {"solo 7", {{1, 10, 0, 7, 1}}, {"", "IVA 7 %", ""}, {"", "10 €", ""}, {"", "0,7 €", ""}, 71, "10,00 €",
         "10,70 €"},
        {"los tres", {{1, 10, 0, 16, 1}, {1, 10, 0, 7, 1}, {1, 10, 0, 4, 1}}, {"IVA 16 %", "IVA 7 %", "IVA 4 %"},
         {"10 €", "10 €", "10 €"}, {"1,6 €", "0,7 €", "0,4 €"}, 160, "30,00 €", "32,70 €"},
        {"ninguno de los tres", {{1, 10, 0, 21, 1}}, {"", "", ""}, {"", "", ""}, {"", "", ""}, 29, "10,00 €",
         "12,10 €"},
        {"al 0 %", {{1, 10, 0, 0, 1}}, {"", "", ""}, {"", "", ""}, {"", "", ""}, 29, "10,00 €", "10,00 €"},
        {"sin líneas", {}, {"", "", ""}, {"", "", ""}, {"", "", ""}, 29, "0,00 €", "0,00 €"},
        {"descuento", {{2, 10, 10, 16, 1}}, {"IVA 16 %", "", ""}, {"18 €", "", ""}, {"2,88 €", "", ""}, 71, "18,00 €",
         "20,88 €"},
    };
    // Each case rewrites the lines and composes a new invoice.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        lineas(c.lineas);
        const PageModel m = factura();
        ASSERT_EQ(m.pages.size(), 1u);
        const Page& p = m.pages[0];
        // The boxes shown close up from the top, 42 px apart; the hidden ones print nothing.
        int mostradas = 0;
        // Boxes are numbered 1 to 3 in the item names.
        for (int n = 0; n < 3; ++n) {
            const QString i = QString::number(n + 1);
            // A box should be visible exactly when its expected type text is not empty.
            const bool visible = *c.tipos[n] != '\0';
            // All eight parts of a box are present together, or all absent.
            for (const QString& parte : {"shpIva" + i, "shpIva" + i + "b", "shpIva" + i + "c", "shpLinea" + i,
                                         "lblTipoIva" + i, "lblBI" + i, "lblBaseImponible" + i, "lblImporteIva" + i})
                EXPECT_EQ(p.find(parte) != nullptr, visible) << parte.toStdString();
            // No lblII element appears for any box.
            EXPECT_EQ(p.find("lblII" + i), nullptr);
            if (!visible) continue;
            // px() turns the pixel offsets into the units arribaEnBanda measures in. The first
            // visible box sits at 29, and the second at 71.
            EXPECT_NEAR(arribaEnBanda(p, "shpIva" + i, "PieGrupo"), px(29 + 42 * mostradas++), 1e-9);
            EXPECT_EQ(textoDe(m, "lblTipoIva" + i), QString::fromUtf8(c.tipos[n]));
            EXPECT_EQ(textoDe(m, "lblBaseImponible" + i), QString::fromUtf8(c.bases[n]));
            EXPECT_EQ(textoDe(m, "lblImporteIva" + i), QString::fromUtf8(c.cuotas[n]));
        }
        // The frame's offset comes from the case, while the amount and its label sit 3 px below
        // the frame's top.
        EXPECT_NEAR(arribaEnBanda(p, "shpTotal", "PieGrupo"), px(c.arribaTotal), 1e-9);
        EXPECT_NEAR(arribaEnBanda(p, "ExpTotal", "PieGrupo"), px(c.arribaTotal + 3), 1e-9);
        EXPECT_NEAR(arribaEnBanda(p, "lblTotalFactura", "PieGrupo"), px(c.arribaTotal + 3), 1e-9);
        // The subtotal is the sum of the bases before tax.
        EXPECT_EQ(textoDe(m, "ExpSumaBaseImponible"), QString::fromUtf8(c.subtotal));
        EXPECT_EQ(textoDe(m, "ExpTotal"), QString::fromUtf8(c.total));
    }
}

TEST_P(FacturaA4, HojaCabeceraYLineas) {
    lineas({{2, 10, 10, 16, 2}, {1, 2.5, 0, 16, 2}, {3, 1.2, 0, 0, 3}});
    const PageModel m = factura();
    ASSERT_EQ(m.pages.size(), 1u);
    // The desk that prints it chooses the printer, not desk 1.
    EXPECT_EQ(impresora, QStringLiteral("Facturas barra"));
    // An A4 sheet, 210 × 297 mm, with 10 mm on every side.
    comprobarHoja(m, 210, 297, {10.0, 10.0, 10.0, 10.0});
    // One Detalle band for each of the three lines, then the group and page footers.
    EXPECT_EQ(m.pages[0].bandNames(),
              (QStringList{"CabezaPagina", "CabezaGrupo", "Detalle", "Detalle", "Detalle", "PieGrupo", "PiePagina"}));
    const struct {
        const char *item, *texto;
    } textos[] = {{"lblNombre", "Bar La Plaza"},
                  {"lblDireccionCompleta", "44001 · Teruel · Teruel"},
                  {"lblTelFax", "Tel. : 978 600 100 · Fax :  978 600 101"},
                  {"NIF", "B44123456"},
                  {"lblTitulo", "Factura a Cliente"},
                  {"CIF", "B87654321"},
                  {"RazonSocial", "Hostal Río Seco S.L."},
                  {"DireccionFacturacion", "Avda. de Aragón, 12"},
                  {"DireccionCalculado", "44001 · Teruel - Teruel "},  // Spain's, not France's
                  {"SERIE", "A"},
                  {"NUMERO", "27"},
                  {"FECHA_CIERRE", "15/03/24 22:05"},
                  {"ID_CAJA", "2"},
                  {"NombrePiePagina", "Bar La Plaza · Tel. : 978 600 100 · Fax :  978 600 101"},
                  {"lblImpreso", "Impreso el 16/03/2024"}};
    // The item name is streamed on failure.
    for (const auto& t : textos) EXPECT_EQ(textoDe(m, t.item), QString::fromUtf8(t.texto)) << t.item;
    // Gathers one text per line row, in the order all() returns them.
    const auto columna = [&](const char* item) {
        QStringList l;
        for (const Element* e : m.pages[0].all(item)) l << e->text;
        return l;
    };
    // The rate marked on the first line of each rate; discount and tax blank when 0.
    EXPECT_EQ(columna("lblTarifa"), (QStringList{" 2", "", " 3"}));
    // Quantities are shown with one decimal.
    EXPECT_EQ(columna("CANTIDAD"), (QStringList{"2,0", "1,0", "3,0"}));
    EXPECT_EQ(columna("NombreArticulo"), (QStringList{"Bocadillo lomo", "Bocadillo lomo", "Bocadillo lomo"}));
    EXPECT_EQ(columna("PRECIO_NETO"), (QStringList{"10,00 €", "2,50 €", "1,20 €"}));
    EXPECT_EQ(columna("DESCUENTO"), (QStringList{"10,0 %", "", ""}));
    // The discount per unit is 10 % of the 10,00 net price.
    EXPECT_EQ(columna("ImporteDto"), (QStringList{"1,00 €/u", "", ""}));
    EXPECT_EQ(columna("IMPUESTO"), (QStringList{"16,0 %", "16,0 %", ""}));
    EXPECT_EQ(columna("TotalLineaMostrar"), (QStringList{"18,00 €", "2,50 €", "3,60 €"}));
    EXPECT_EQ(textoDe(m, "lblFormaPago"),
              "Efectivo :   5,00 €.\n   Entregado :  10,00 €.\n   Cambio    :   5,00 €.\nTarjeta :   2,00 €.");
    // Bases 18 + 2,50 at 16 % give 20,50 plus 3,28 of tax; adding the untaxed 3,60 gives 27,38.
    EXPECT_EQ(textoDe(m, "ExpTotal"), QStringLiteral("27,38 €"));

    // A customer whose town is not in the tables still prints; no customer leaves the frame empty.
    sql("UPDATE Clientes SET CodPoblacion = 999");
    // Town code 999 is not in ZULPoblaciones, so the town comes out empty between the separators
    // and the rest still prints.
    EXPECT_EQ(textoDe(factura(), "DireccionCalculado"), QStringLiteral("44001 ·  - Teruel "));
    // 0 leaves the invoice with no customer, and the customer's fields come out empty.
    sql("UPDATE PV_FACTURAS SET Id_FacturarA = 0");
    EXPECT_EQ(textoDe(factura(), "CIF"), QString());
}

// The logo prints only when the establishment asks for it on its invoices; the
// name then takes the logo's place.
TEST_P(FacturaA4, LogoSoloSiSePide) {
    // A logo is stored, but IMPRIMIR_LOGO_FACTURA = 0 keeps it off the invoice.
    sql("UPDATE PV_ESTABLECIMIENTO SET LOGOTIPOKVO = :l, IMPRIMIR_LOGO_FACTURA = 0", {{"l", logoPng()}});
    const PageModel sinLogo = factura();
    EXPECT_EQ(elemento(sinLogo, "imgLogo"), nullptr);
    // Without a logo, the name starts at the 10 mm left margin.
    EXPECT_NEAR(elemento(sinLogo, "lblNombre")->rect.left(), 10, 1e-9);
    // The flag is set with the engine's own value for true.
    sql("UPDATE PV_ESTABLECIMIENTO SET IMPRIMIR_LOGO_FACTURA = :si", {{"si", conexion().trueValue()}});
    const PageModel conLogo = factura();
    ASSERT_NE(elemento(conLogo, "imgLogo"), nullptr);
    EXPECT_FALSE(elemento(conLogo, "imgLogo")->image.isNull());
    // With the logo, the name's box starts at or after the logo's right edge.
    EXPECT_GE(elemento(conLogo, "lblNombre")->rect.left(), elemento(conLogo, "imgLogo")->rect.right());
    // Beside the logo, a company's name longer than the room before the customer's
    // frame goes on a second line, whole; the address follows it.
    sql("UPDATE PV_ESTABLECIMIENTO SET NOMBRE = 'Hostelería La Alameda, S.L.'");
    // Composed after the establishment's name was replaced with a longer one.
    const PageModel largo = factura();
    const Element* nombre = elemento(largo, "lblNombre");
    // Turning the line break back into a space gives the name exactly, so the break took the place
    // of a space and nothing was cut.
    EXPECT_EQ(QString(nombre->text).replace('\n', ' '), QStringLiteral("Hostelería La Alameda, S.L."));
    EXPECT_TRUE(nombre->text.contains('\n'));
    // The address starts at or below the bottom of the wrapped name.
    EXPECT_GE(elemento(largo, "lblDireccion")->rect.top(), nombre->rect.bottom());
    // textosSolapados must return an empty list: none of the page's texts overlap.
    EXPECT_EQ(soporte::textosSolapados(largo.pages.at(0)), QStringList{});
}

// A long name or address wraps inside the customer's frame, which grows with it and
// pushes the lines down; nothing passes the paper's edge.
TEST_P(FacturaA4, ClienteLargoDentroDelMarco) {
    // A name and a billing address too long for a single line of the customer's frame.
    sql("UPDATE Clientes SET RazonSocial = 'Asociación Cultural y Recreativa de Vecinos del Barrio del Arrabal "
        "de Teruel', DireccionFacturacion = 'Calle de los Amantes de Teruel, número 14, escalera B, tercero "
        "izquierda'");
    const PageModel m = factura();
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    // 210 mm of A4 less the 10 mm right margin.
    const double derecha = 200;  // A4 less the right margin
    // No element may pass that edge.
    for (const Element& e : p.elements) EXPECT_LE(e.rect.right(), derecha + 1e-9) << e.item.toStdString();
    // The customer's frame; the ASSERT stops the test before a null frame is used.
    const Element* marco = p.find("shpCliente");
    ASSERT_NE(marco, nullptr);
    // The union of the values checked so far. It starts null, so the first value has nothing above
    // it to compare with.
    QRectF valores;
    // The values are listed in their top-to-bottom order in the frame.
    for (const char* item : {"CIF", "RazonSocial", "DireccionFacturacion", "DireccionCalculado"}) {
        const Element* e = p.find(QString::fromLatin1(item));
        ASSERT_NE(e, nullptr) << item;
        // Each value's box lies wholly inside the frame.
        EXPECT_TRUE(marco->rect.contains(e->rect)) << item;
        // Each value's lines fit its box's width.
        for (const QString& linea : e->text.split(QLatin1Char('\n')))
            EXPECT_LE(textWidth(e->font, linea), e->rect.width() + 1e-6) << item;
        // The next value starts below the previous one.
        if (!valores.isNull()) {
            // The value starts at or below the bottom of everything above it, so growing boxes
            // push the later ones down.
            EXPECT_GE(e->rect.top(), valores.bottom() - 1e-9) << item;
        }
        // Adds this box to the area the next value must start below.
        valores = valores.united(e->rect);
    }
    // With line breaks and spaces removed, the name matches letter for letter, so wrapping dropped
    // nothing.
    EXPECT_EQ(QString(p.find("RazonSocial")->text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
              QStringLiteral("AsociaciónCulturalyRecreativadeVecinosdelBarriodelArrabaldeTeruel"));
    // The address wrapped as well.
    EXPECT_TRUE(p.find("DireccionFacturacion")->text.contains(QLatin1Char('\n')));
    // The frame grew, and the band under the header starts below it.
    EXPECT_GT(marco->rect.height(), 24);
    // The header band that follows the frame must start at or below its bottom.
    for (const BandMark& b : p.bands)
        if (b.name == QStringLiteral("CabezaGrupo")) {
            EXPECT_GE(b.rect.top(), marco->rect.bottom());
        }
}

// Prints invoice 27 from desk 2 with its invoice printer installed.
TEST_P(FacturaA4, Copias) {
    const FakePrinters instaladas({"PDF", "Facturas barra", "Facturas comedor"});
    FakePrintJobs trabajos;
    // The last argument asks for 2 copies. An empty return means there was no notice.
    EXPECT_EQ(ImprimirFacturaA4(*modulo, 27, 2, 2), QString());
    // The two copies are sent as two jobs of one copy each, both to desk 2's printer.
    ASSERT_EQ(trabajos.jobs().size(), 2u);
    for (const FakePrintJobs::Job& j : trabajos.jobs()) {
        EXPECT_EQ(j.printer, QStringLiteral("Facturas barra"));
        EXPECT_EQ(j.copies, 1);
    }
    // The global InfFactura_A4 is null once printing is over.
    EXPECT_EQ(InfFactura_A4, nullptr);
    // A ticket missing from the database gives this message and prints nothing.
    EXPECT_EQ(mensajeDe([&] { ImprimirFacturaA4(*modulo, 999, 2, 1); }),
              QStringLiteral("No se ha impreso la factura: el ticket no está en la base de datos."));
    // The global is null after a failed print too.
    EXPECT_EQ(InfFactura_A4, nullptr);
}

// Writes the invoice, with its logo and a long customer name, to a PDF and checks the texts read
// back from it.
TEST_P(FacturaA4, Pdf) {
    sql("UPDATE PV_ESTABLECIMIENTO SET LOGOTIPOKVO = :l, IMPRIMIR_LOGO_FACTURA = :si",
        {{"l", logoPng()}, {"si", conexion().trueValue()}});
    sql("UPDATE Clientes SET RazonSocial = 'Asociación Cultural y Recreativa de Vecinos del Barrio del Arrabal "
        "de Teruel'");
    // Bases 18 at 16 % and 2,50 + 3,60 = 6,10 at 7 %: 24,10 + 2,88 + 0,427 rounds to 27,41.
    lineas({{2, 10, 10, 16, 1}, {1, 2.5, 0, 7, 1}, {3, 1.2, 0, 7, 2}});
    int paginas = 0;
    const QString texto = pdf(factura(), QStringLiteral("factura.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    // simplified() collapses runs of whitespace and line breaks, so phrases split across lines in
    // the PDF text still match.
    for (const char* t : {"Factura a Cliente", "Asociación Cultural", "Nº Factura :", "Bocadillo lomo", "IVA 16 %",
                          "IVA 7 %", "Base Imponible", "TOTAL FACTURA:", "27,41 €", "Impreso el 16/03/2024"})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// ---- Low-stock list -----------------------------------------------------------------------------

class AlertaStocks : public BaseImpresion {
protected:
    // Returns early, like the other fixtures, when the base setup skipped or failed.
    void SetUp() override {
        BaseImpresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const int si = conexion().trueValue();
        // Only articles 10 and 11 are marked as keeping stock, although article 13 gets a stock
        // row below.
        sql("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si WHERE ID_ARTICULO IN (10, 11)", {{"si", si}});
        // Article 10 has a row in warehouses 1 and 2, the latter at 40 over a minimum of 10.
        // Article 11 is negative, at -1,5.
        for (const auto& [almacen, articulo, stock, minimo, maximo] :
             std::initializer_list<std::tuple<int, int, double, double, double>>{
                 {1, 10, 3.25, 5, 50}, {2, 10, 40, 10, 60}, {1, 11, -1.5, 2, 20}, {1, 13, 1, 5, 9}})
            sql("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MIN, STOCK_MAX) "
                "VALUES (:a, :ar, :s, :m, :x)",
                {{"a", almacen}, {"ar", articulo}, {"s", stock}, {"m", minimo}, {"x", maximo}});
    }
};

// Composes the list for articles 10, 11 and 13 on desk 2, then shows it through
// MostrarAlertaStocks and loads it again with no rows.
TEST_P(AlertaStocks, ListaEnVistaPrevia) {
    TfrmInfAlertaStocks alerta(*modulo);
    alerta.CargarDatos({10, 11, 13}, 2);
    const PageModel m = alerta.Componer();
    ASSERT_EQ(m.pages.size(), 1u);
    // An A4-wide sheet; the margins follow as left, top, right, bottom.
    EXPECT_DOUBLE_EQ(m.setup.width(), 210);
    EXPECT_EQ((std::array{m.setup.left, m.setup.top, m.setup.right, m.setup.bottom}), (std::array{5.0, 6.0, 5.0, 5.0}));
    EXPECT_EQ(textoDe(m, "lblTitulo"), QStringLiteral("Artículos con escasa reserva"));
    EXPECT_TRUE(elemento(m, "lblTitulo")->font.bold);
    EXPECT_EQ(elemento(m, "lblTitulo")->align, Align::Center);
    // By name, both warehouses of the caña; bread keeps no stock.
    QStringList filas;
    // One NOMBRE per row, in page order.
    for (const Element* e : m.pages[0].all("NOMBRE"))
        filas << e->text;
    // Article 13 gets no row. Article 10's two warehouse rows both appear, the second at 40 over
    // its minimum of 10.
    EXPECT_EQ(filas, (QStringList{"Bocadillo lomo", "Caña", "Caña"}));
    QStringList stock;
    // at(1) is article 10's first row, the one for warehouse 1, which comes before warehouse 2.
    for (const char* c : {"ID_ALMACEN", "STOCK", "STOCK_MIN", "STOCK_MAX"}) stock << m.pages[0].all(c).at(1)->text;
    EXPECT_EQ(stock, (QStringList{"1", "3,25", "5", "50"}));
    EXPECT_TRUE(elemento(m, "STOCK")->font.bold);
    EXPECT_EQ(elemento(m, "STOCK")->align, Align::Center);

    // Shown in the preview, to be printed on the desk's printer; nothing printed by itself.
    sql("UPDATE PV_CAJAS SET NOMBRE_IMPRESORA = 'Tickets' WHERE ID_CAJA = 2");
    int paginas = -1;
    QString destino;
    // Stands in for the modal preview: records its page count and returns 0 without printing.
    ui.onModal<PreviewWindow>([&](PreviewWindow& w) {
        paginas = w.pageCount();
        destino = QStringLiteral("?");
        return 0;
    });
    FakePrintJobs trabajos;
    // Shows the list in the preview, which is answered by the handler above.
    MostrarAlertaStocks(*modulo, {10, 11, 13}, 2);
    EXPECT_EQ(paginas, 1);
    // Showing the preview alone sends no job.
    EXPECT_TRUE(trabajos.jobs().empty());
    // The global form pointer is null once the preview is closed.
    EXPECT_EQ(frmInfAlertaStocks, nullptr);
    TfrmInfAlertaStocks otra(*modulo);
    otra.CargarDatos({10}, 2);
    // The printer name is read from the desk while the data is loaded.
    EXPECT_EQ(otra.Impresora.name, QStringLiteral("Tickets"));

    // Without rows the list still prints its title.
    alerta.CargarDatos({13}, 2);
    // Article 13 alone gives no rows, but a one-page list is still composed.
    const PageModel vacia = alerta.Componer();
    ASSERT_EQ(vacia.pages.size(), 1u);
    EXPECT_NE(elemento(vacia, "lblTitulo"), nullptr);
    EXPECT_EQ(elemento(vacia, "NOMBRE"), nullptr);
}

// Writes the list to a PDF and checks the column headings and the figures read back from it.
TEST_P(AlertaStocks, Pdf) {
    TfrmInfAlertaStocks alerta(*modulo);
    alerta.CargarDatos({10, 11, 13}, 2);
    int paginas = 0;
    const QString texto = pdf(alerta.Componer(), QStringLiteral("alerta.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    // "-1,5" shows that negative stock prints with its sign.
    for (const char* t : {"Artículos con escasa reserva", "Stock", "Alm.", "Actual", "Mín.", "Máx.", "Bocadillo lomo",
                          "Caña", "3,25", "-1,5"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}


// ---- Closing and consult reports -----------------------------------------------------------------

// Batch 5 of desk 2 (which prints in graphic mode on "Tickets"), opened by Carmen on
// Thursday 14/03/2024 at 08:00 with 100 € and closed by Marta (4) at 23:45. Its
// figures are what the closing writes; the Total_* columns, which it never writes,
// hold 999 to show that nothing reads them.
class InformesCierre : public BaseImpresion {
protected:
    // Returns early when the base setup skipped or failed, so nothing is inserted then.
    void SetUp() override {
        BaseImpresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The closing reports print on desk 2's ticket printer.
        sql("UPDATE PV_CAJAS SET MODO = 1, NOMBRE_IMPRESORA = 'Tickets' WHERE ID_CAJA = 2");
        // User 4 is the one who closed the batch in the row below.
        sql("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO) VALUES (4, 'Marta')");
        // Batch 5's row. The expected totals are sums of its columns: Total Metálico 315,00 =
        // 300,25 + 10,5 + 4,25, Tarjetas 207,30 = 200,1 + 5 + 2,2, Vales 15 = 12 + 3 and Impagados
        // 10 = 9,5 + 0,5. The 999s fill the Total_* columns and Creditos_Concedidos.
        sql("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, Caja_Inicio, "
            "Usuario_Apertura, Fecha_Apertura, Fecha_Cierre, Usuario_Cierre, Caja_Fin, Importe_Retirado, "
            "Dot_Adicional, Ret_Adicional, Total_Ventas_Lote_Actual, Metalico, Metalico_Ant, "
            "Creditos_Cobrados_Efectivo, Tarjeta, Tarjeta_Ant, Creditos_Cobrados_Tarjeta, Vale_Cobrado, "
            "Vale_Cobrado_Ant, A_Credito, A_Credito_Ant, Invitaciones, Invitaciones_Ant, Autoconsumo, "
            "Autoconsumo_Ant, Impagados, Impagados_Ant, Total_Ventas, Total_Metalico, Total_Vale, Total_Tarjetas, "
            "Total_Invitaciones, Total_Impagados, Total_Autoconsumo, Creditos_Concedidos) VALUES (1, 2, 5, :si, "
            "100, 3, :a, :c, 4, 1234.5, 50, 20, 30, 876.4, 300.25, 10.5, 4.25, 200.1, 5, 2.2, 12, 3, 40.3, 7, 8.8, "
            "1, 6, 2, 9.5, 0.5, 999, 999, 999, 999, 999, 999, 999, 999)",
            {{"si", conexion().trueValue()},
             {"a", plataforma::texto::toOleDate(QDateTime(QDate(2024, 3, 14), QTime(8, 0)))},
             {"c", plataforma::texto::toOleDate(QDateTime(QDate(2024, 3, 14), QTime(23, 45)))}});
    }
    // Eleven counters, two of them set; the 12 at index 2 shows in the PDF as "Cobrados : 12".
    static QString resumen() {
        std::array<int, 11> cuentas{};
        cuentas[2] = 12;
        cuentas[0] = 1;
        return TextoResumenFacturas(cuentas);
    }
    // `lote` is passed as text; SinFilaDelLote passes a missing batch, non-numeric text and an
    // empty string through it.
    PageModel cierre(const QString& lote = QStringLiteral("5")) {
        TInformeCierreCaja i(*modulo);
        i.CargarDatos(QStringLiteral("1"), QStringLiteral("2"), lote, resumen());
        // Keeps the printer name the load chose, for the tests to check.
        impresora = i.Impresora.name;
        return i.Componer();
    }
    // The caller's figures are strings and the consult prints them as they are, "18,9" included,
    // without formatting them as amounts.
    static CifrasConsulta cifras() {
        CifrasConsulta k;
        k.efectivo = "52";
        k.tarjetas = "18,9";
        k.vales = "12";
        k.totalVentas = "76,67";
        k.invitaciones = "8,8";
        k.autoconsumo = "8";
        k.impagados = "7,5";
        k.dotacionAdicional = "15,5";
        k.retiradaAdicional = "30";
        k.creditosConcedidos = "40,3";
        return k;
    }
    // Returns the loaded consult report, which the caller composes or checks.
    TInformeConsCierreCaja consulta() {
        TInformeConsCierreCaja i(*modulo);
        i.CargarDatos(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(), cifras());
        return i;
    }
    // Each total's label and amount, top to bottom.
    static QStringList totales(const PageModel& m) {
        std::vector<std::pair<double, QString>> filas;
        for (const Element& e : m.pages[0].elements)
            if (e.item.startsWith(QLatin1String("lblEti")) && e.text.startsWith(QLatin1String("Total")))
                filas.emplace_back(e.rect.top(), e.text);
        // Sorts by top, and on equal tops by label, so the list follows the page from top to
        // bottom.
        std::sort(filas.begin(), filas.end());
        QStringList l;
        // For each label, the item whose text equals it gives the suffix after the 6 characters of
        // "lblEti". "lblEtiMetalico" thus leads to the amount in "lblMetalico".
        for (const auto& [arriba, rotulo] : filas) {
            // Kept only if no lblEti element has that text.
            QString item = QStringLiteral("<?>");
            for (const Element& e : m.pages[0].elements)
                if (e.item.startsWith(QLatin1String("lblEti")) && e.text == rotulo) item = e.item.mid(6);
            // Each entry reads "label amount".
            l << rotulo + QLatin1Char(' ') + textoDe(m, QStringLiteral("lbl") + item);
        }
        return l;
    }
    // Filled by cierre() with the printer name of the last report loaded.
    QString impresora;
};

// Composes the closing report for batch 5 and checks its sheet, its texts, its totals and where
// each text sits.
TEST_P(InformesCierre, CierreHojaTextosYCifras) {
    const PageModel m = cierre();
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_EQ(impresora, QStringLiteral("Tickets"));
    // A 76 mm roll, 431.8 mm long, with 5 mm on every side.
    comprobarHoja(m, 76, 431.8, {5.0, 5.0, 5.0, 5.0});
    // Only two bands.
    EXPECT_EQ(m.pages[0].bandNames(), (QStringList{"CabezaPagina", "Titulo"}));
    const struct {
        const char *item, *texto;
    } textos[] = {{"lblTitulo", "Lote Cerrado"},
                  {"lblEtiEstablecimiento", "Est:"},
                  {"lblEstablecimiento", "1"},
                  {"lblEtiCaja", "Caja:"},
                  {"lblCaja", "2"},
                  {"lblEtiLote", "Lote:"},
                  {"lblLote", "5"},
                  {"lblEtiApertura", "Apertura  >>"},
                  {"UsrApertura", "Carmen"},
                  {"Fecha_Apertura", "jueves ,14/03/2024 08:00"},
                  {"lblEtiCajaInicio", "En caja :"},
                  {"lblCajaInicio", "100,00 €"},
                  {"lblEtiCierre", "Cierre   >>"},
                  {"UsrCierre", "Marta"},
                  {"Fecha_Cierre", "jueves ,14/03/2024 23:45"},
                  {"lblEtiCajaFin", "En caja :"},
                  {"lblCajaFin", "1.234,50 €"},
                  {"lblEtiImporteRetirado", "Retirado:"},
                  {"lblImporteRetirado", "50,00 €"}};
    for (const auto& t : textos) EXPECT_EQ(textoDe(m, t.item), QString::fromUtf8(t.texto)) << t.item;
    // The summary prints exactly as TextoResumenFacturas returns it.
    EXPECT_EQ(textoDe(m, "lblInfoFacturas"), resumen());
    // The figures the closing writes, added up as the consult adds them.
    EXPECT_EQ(totales(m), (QStringList{"Total Metálico : 315,00 €", "Total Tarjetas : 207,30 €",
                                       "Total Vales : 15,00 €", "Total Ventas : 876,40 €", "Total Créditos : 40,30 €",
                                       "Total Invitaciones : 8,80 €", "Total Autocons : 6,00 €",
                                       "Total Impagados : 10,00 €"}));
    // Dotación and retirada come from Dot_Adicional (20) and Ret_Adicional (30).
    EXPECT_EQ(textoDe(m, "lblDotacion"), QStringLiteral("20,00 €"));
    EXPECT_EQ(textoDe(m, "lblRetirada"), QStringLiteral("30,00 €"));
    EXPECT_EQ(textoDe(m, "lblEtiDotacion"), QStringLiteral("Dotación Adicional :"));
    EXPECT_EQ(textoDe(m, "lblEtiRetirada"), QStringLiteral("Retirada Adicional :"));

    // Where the texts go: the title centred over a line, the ids on one line, the
    // amounts against the right margin, the summary's box right-justified.
    const Element* t = elemento(m, "lblTitulo");
    EXPECT_EQ(t->align, Align::Center);
    EXPECT_TRUE(t->font.bold);
    // The title spans the content, 76 − 2 × 5 = 66 mm, starting at the 5 mm margin.
    EXPECT_NEAR(t->rect.left(), 5, 1e-9);
    EXPECT_NEAR(t->rect.width(), 66, 1e-9);
    // The rule lies below the title and above the ids' line.
    const Element* raya = elemento(m, "rayaTitulo");
    EXPECT_GE(raya->rect.top(), t->rect.bottom());
    EXPECT_LT(raya->rect.top(), elemento(m, "lblEstablecimiento")->rect.top());
    // Compared with exact double equality: the ids and their labels share the same top.
    for (const char* i : {"lblEtiEstablecimiento", "lblCaja", "lblEtiLote", "lblLote"})
        EXPECT_DOUBLE_EQ(elemento(m, i)->rect.top(), elemento(m, "lblEstablecimiento")->rect.top()) << i;
    for (const char* i : {"lblEtiApertura", "lblEtiCierre"}) {
        EXPECT_TRUE(elemento(m, i)->font.bold) << i;
        EXPECT_TRUE(elemento(m, i)->font.italic) << i;
    }
    EXPECT_TRUE(elemento(m, "lblEtiImporteRetirado")->font.bold);
    EXPECT_FALSE(elemento(m, "lblEtiCajaFin")->font.bold);
    for (const char* i : {"lblEtiTotalVentas", "lblTotalVentas"}) EXPECT_TRUE(elemento(m, i)->font.bold) << i;
    EXPECT_FALSE(elemento(m, "lblMetalico")->font.bold);
    // The amounts end at 71, the roll less its right margin.
    for (const char* i : {"lblCajaInicio", "lblCajaFin", "lblMetalico", "lblRetirada"}) {
        EXPECT_EQ(elemento(m, i)->align, Align::Right) << i;
        EXPECT_NEAR(elemento(m, i)->rect.right(), 71, 1e-9) << i;
    }
    const Element* r = elemento(m, "lblInfoFacturas");
    // The summary's box is px(113) wide and px(201) tall.
    EXPECT_NEAR(r->rect.width(), px(113), 1e-9);
    EXPECT_NEAR(r->rect.height(), px(201), 1e-9);
    EXPECT_EQ(r->align, Align::Right);
    // Every text fits its box (the summary's longest line too, 3-digit counts
    // included); the totals come after the summary, in order.
    for (const Element& e : m.pages[0].elements) {
        if (e.kind != Element::Kind::Text) continue;
        for (const QString& linea : e.text.split(QLatin1Char('\n'))) {
            EXPECT_LE(textWidth(e.font, linea), e.rect.width()) << e.item.toStdString() << ": " << linea.toStdString();
        }
    }
    // Every counter set to 999, the widest three-digit values.
    std::array<int, 11> muchos{};
    muchos.fill(999);
    // section(…, 7, 7) takes the eighth line of the summary, counting from 0, which must fit the
    // box with 999 counts.
    EXPECT_LE(textWidth(r->font, TextoResumenFacturas(muchos).section(QLatin1Char('\n'), 7, 7)), r->rect.width());
    // The totals start at or below the summary's bottom.
    EXPECT_GE(elemento(m, "lblEtiMetalico")->rect.top(), r->rect.bottom());
    EXPECT_GT(elemento(m, "lblEtiRetirada")->rect.top(), elemento(m, "lblEtiDotacion")->rect.top());
}

// Composes the consult report with the fixture's caller-given figures and checks its texts and
// totals against the closing report.
TEST_P(InformesCierre, ConsultaHojaTextosYCifras) {
    TInformeConsCierreCaja i = consulta();
    // The consult loads the same desk printer as the closing.
    EXPECT_EQ(i.Impresora.name, QStringLiteral("Tickets"));
    const PageModel m = i.Componer();
    ASSERT_EQ(m.pages.size(), 1u);
    comprobarHoja(m, 76, 431.8, {5.0, 5.0, 5.0, 5.0});
    const struct {
        const char *item, *texto;
    } textos[] = {{"lblTitulo", "Consulta Lote"},        {"lblLote", "5"},
                  {"UsrApertura", "Carmen"},             {"Fecha_Apertura", "jueves ,14/03/2024 08:00"},
                  {"lblCajaInicio", "100,00 €"},         {"lblEtiCierre", "Cierre   >>"},
                  {"UsrCierre", "--"},                   {"lblEtiCajaFin", "En caja :"},
                  {"lblCajaFin", "--"},                  {"lblEtiImporteRetirado", "Retirado:"},
                  {"lblImporteRetirado", "--"},          {"lblDotacion", "15,5"},
                  {"lblRetirada", "30"}};
    // The closing's user, cash and withdrawal show "--".
    for (const auto& t : textos) EXPECT_EQ(textoDe(m, t.item), QString::fromUtf8(t.texto)) << t.item;
    // Nothing of the closing from the row; the caller's totals as they come, credits before sales.
    EXPECT_EQ(elemento(m, "Fecha_Cierre"), nullptr);
    // The caller's figures in this order: Créditos, spelled without the accent, comes before
    // Ventas, the other way round from the closing.
    EXPECT_EQ(totales(m), (QStringList{"Total Metálico : 52", "Total Tarjetas : 18,9", "Total Vales : 12",
                                       "Total Creditos : 40,3", "Total Ventas : 76,67", "Total Invitaciones : 8,8",
                                       "Total Autocons : 8", "Total Impagados : 7,5"}));
    // The sales total is bold, as in the closing.
    EXPECT_TRUE(elemento(m, "lblTotalVentas")->font.bold);
    EXPECT_NEAR(elemento(m, "lblMetalico")->rect.right(), 71, 1e-9);
    // The same place as in the closing report.
    const PageModel c = cierre();
    for (const char* item : {"lblTitulo", "lblLote", "UsrApertura", "lblCajaFin", "lblInfoFacturas", "lblMetalico"})
        EXPECT_EQ(elemento(m, item)->rect, elemento(c, item)->rect) << item;
}

// A batch that is not there, or ids that are no numbers, give the report with empty
// figures; nothing of the text reaches a statement.
TEST_P(InformesCierre, SinFilaDelLote) {
    // A batch with no row, text that is not a number, and an empty string.
    for (const char* lote : {"6", "5 OR 1=1", ""}) {
        SCOPED_TRACE(lote);
        // Each still gives a one-page report titled as a closing.
        const PageModel m = cierre(QString::fromLatin1(lote));
        ASSERT_EQ(m.pages.size(), 1u);
        EXPECT_EQ(textoDe(m, "lblTitulo"), QStringLiteral("Lote Cerrado"));
        // As it came, as far as its box holds it.
        EXPECT_TRUE(QString::fromLatin1(lote).startsWith(textoDe(m, "lblLote").remove(QChar(0x2026))))
            << textoDe(m, "lblLote").toStdString();
        // Every figure read from the batch row comes out empty.
        for (const char* i : {"UsrApertura", "Fecha_Apertura", "lblCajaInicio", "UsrCierre", "lblCajaFin",
                              "lblMetalico", "lblTotalVentas", "lblRetirada"})
            EXPECT_EQ(textoDe(m, i), QString()) << i;
        // The labels still print.
        EXPECT_EQ(textoDe(m, "lblEtiMetalico"), QStringLiteral("Total Metálico :"));
    }
    // A user that is gone leaves the name empty.
    sql("DELETE FROM PV_USUARIOS WHERE ID_USUARIO = 4");
    // With user 4 deleted, the closer's name is empty while the rest of the report still composes.
    EXPECT_EQ(textoDe(cierre(), "UsrCierre"), QString());
}

// The closing report waits in the preview; from there it goes to the desk's printer.
TEST_P(InformesCierre, CierreEnVistaPrevia) {
    // Both "PDF" and the desk's "Tickets" printer are installed.
    const FakePrinters instaladas({"PDF", "Tickets"});
    FakePrintJobs trabajos;
    int paginas = -1;
    // The handler checks that no job was sent before the preview prints, then prints from it.
    ui.onModal<PreviewWindow>([&](PreviewWindow& w) {
        paginas = w.pageCount();
        EXPECT_TRUE(trabajos.jobs().empty());
        w.printReport();
        return 0;
    });
    // Opens the closing report for batch 5 in the preview.
    MostrarInformeCierre(*modulo, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen());
    EXPECT_EQ(paginas, 1);
    // The single job goes to desk 2's printer and carries the closing's model.
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(trabajos.jobs()[0].printer, QStringLiteral("Tickets"));
    EXPECT_EQ(textoDe(trabajos.jobs()[0].model, "lblTitulo"), QStringLiteral("Lote Cerrado"));
    // The global report pointer is null once the preview is closed.
    EXPECT_EQ(InformeCierreCaja, nullptr);
}

// The consult report goes straight to the desk's printer, or says why not.
TEST_P(InformesCierre, ConsultaImpresa) {
    // The same four printer cases as the ticket, with the consult's messages; the lambda returns
    // the notice or lets the error through.
    const std::vector<FakePrintJobs::Job> trabajos = comprobarImpresoras(
        {
            {{"PDF", "Tickets"}, false, "Tickets", ""},
            {{"PDF", "Otra"}, false, "PDF",
             "La impresora «Tickets» no está instalada; se imprime en la impresora predeterminada «PDF» (el informe de "
             "consulta del lote 5)."},
            {{}, false, "",
             "No se ha impreso el informe de consulta del lote 5. No hay ninguna impresora instalada, así que no se "
             "puede imprimir. Instale una impresora y vuelva a intentarlo.\nVuelva a consultar la caja cuando la "
             "impresora esté lista."},
            {{"Tickets"}, true, "",
             "No se ha impreso el informe de consulta del lote 5. No se pudo imprimir en la impresora «Tickets». "
             "Compruebe que está encendida, conectada y con papel, y vuelva a intentarlo.\nVuelva a consultar la caja "
             "cuando la impresora esté lista."},
        },
        [&] {
            // Prints straight away with the fixture's figures and returns any notice.
            const QString aviso = ImprimirInformeConsulta(*modulo, QStringLiteral("1"), QStringLiteral("2"),
                                                          QStringLiteral("5"), resumen(), cifras());
            // The global is checked right after the call, on the cases where it returns.
            EXPECT_EQ(InformeConsCierreCaja, nullptr);
            return aviso;
        });
    for (const FakePrintJobs::Job& j : trabajos)
        EXPECT_EQ(textoDe(j.model, "lblTitulo"), QStringLiteral("Consulta Lote"));
}

// Writes both reports to PDF files and checks phrases read back from each, whitespace collapsed.
TEST_P(InformesCierre, Pdf) {
    int paginas = 0;
    // `texto` and `paginas` are reused below for the consult's file.
    QString texto = pdf(cierre(), QStringLiteral("cierre.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    for (const char* t : {"Lote Cerrado", "Est:", "Apertura >>", "Carmen", "jueves ,14/03/2024 08:00", "Marta",
                          "1.234,50 €", "Retirado:", "Cobrados : 12", "Total Metálico : 315,00 €",
                          "Total Créditos : 40,30 €", "Retirada Adicional : 30,00 €"})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The consult is composed from a fresh load.
    texto = pdf(consulta().Componer(), QStringLiteral("consulta.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    for (const char* t : {"Consulta Lote", "Cierre >> --", "Retirado: --", "Total Creditos : 40,3",
                          "Total Ventas : 76,67"})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// A TEST_P fixture's tests run only once its suite is instantiated with parameters; each of these
// four lines does that for one fixture.
MVLT_EN_AMBOS_MOTORES(TicketGrafico);
MVLT_EN_AMBOS_MOTORES(FacturaA4);
MVLT_EN_AMBOS_MOTORES(AlertaStocks);
MVLT_EN_AMBOS_MOTORES(InformesCierre);

}  // namespace

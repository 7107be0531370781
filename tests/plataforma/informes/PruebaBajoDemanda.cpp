// Pages laid out on demand are the pages of the whole layout: for reports that
// break pages in every way the layout can (groups on new pages with repeated
// headers, sums, sub-details, bands that move on, bands cut over pages, texts
// that grow their band, hooks), each page asked for, in any order and again, is
// element for element the page the whole layout makes.
#include "Textos.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Render.h"
#include "plataforma/informes/Report.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace plataforma::informes;

// A page 100 mm high: 60 mm of body between a 10 mm header and a 10 mm footer.
void paginaPequena(Report& r, RowSource* filas) {
    r.setSource(filas);
    r.page = PageSetup::roll(76, 100).margins(5, 10, 5, 10);
    r.pageHeader().height = 10;
    r.pageHeader().field("cabecera", {0, 0, 66, 5}, "CAJA", "'Caja '0");
    r.pageFooter().height = 10;
    r.pageFooter().pageNumber("pagina", {0, 2, 66, 5}, "'Página '0");
    r.printDate = QDateTime(QDate(2026, 12, 13), QTime(8, 5));
}

// The lines of the current ticket of a master: linked by rowCount(), as the
// sales report's lines are.
class LineasDelTicket : public RowSource {
public:
    LineasDelTicket(RowSource& tickets, int porTicket) : tickets_(tickets), porTicket_(porTicket) {}
    int rowCount() override {
        ticket_ = tickets_.value("NUMERO").toInt();
        return ticket_ % 3 == 0 ? 0 : porTicket_ + ticket_ % 4;
    }
    void moveTo(int row) override { row_ = row; }
    QVariant value(const QString& field) const override {
        if (field == "LINEA") return row_ + 1;
        if (field == "TEXTO") return QStringLiteral("Línea %1 del %2").arg(row_ + 1).arg(ticket_);
        return 0.5 * (row_ + 1);
    }

private:
    RowSource& tickets_;
    int porTicket_;
    int ticket_ = 0, row_ = 0;
};

struct Datos {
    VectorSource tickets{{"CAJA", "NUMERO", "IMPORTE", "NOTA"}, {}};
    std::unique_ptr<LineasDelTicket> lineas;
    VectorSource enlazadas{{"NUMERO", "ARTICULO"}, {}};
};

// n tickets over three desks, with notes of growing length.
void rellenar(Datos& d, int n) {
    for (int i = 1; i <= n; ++i) {
        QStringList nota;
        // Every seventh note is longer than a page's body.
        for (int k = 0; k < (i % 7 == 0 ? 40 : i % 5); ++k) nota << QStringLiteral("palabra%1 más texto que se parte").arg(k);
        d.tickets.append({1 + (i - 1) * 3 / n, i, 1.25 * i, nota.join(' ')});
        for (int k = 0; k < i % 3; ++k) d.enlazadas.append({i, QStringLiteral("Art %1.%2").arg(i).arg(k)});
    }
}

struct Caso {
    const char* nombre;
    int tickets;
    std::function<void(Report&, Datos&)> declarar;
};

const Caso kCasos[] = {
    {"grupos en página nueva, cabeceras repetidas, sumas y resumen", 40,
     [](Report& r, Datos& d) {
         paginaPequena(r, &d.tickets);
         r.titleBand().height = 8;
         r.titleBand().label("titulo", {0, 0, 66, 8}, "Listado");
         r.columnHeader().height = 5;
         r.columnHeader().label("columnas", {0, 0, 66, 5}, "Número");
         Group& g = r.addGroup("Caja", "CAJA");
         g.newPage = true;
         g.repeatHeader = true;
         g.header.height = 6;
         g.header.field("caja", {0, 0, 30, 5}, "CAJA", "'Caja : '0");
         g.footer.height = 8;
         g.footer.sum("total", {30, 0, 36, 5}, "IMPORTE", "#,##0.00 €");
         g.footer.count("cuantos", {0, 0, 30, 5});
         r.detail().height = 7;
         r.detail().field("numero", {0, 0, 20, 5}, "NUMERO");
         r.detail().pageNumber("enPagina", {30, 0, 20, 5});
         // Alternate rows on grey: the hook depends on the count alone.
         r.detail().beforePrint = [](BandPrint& b) { b.background = b.count % 2 ? QColor(Qt::lightGray) : QColor(); };
         r.summary().height = 20;
         r.summary().sum("general", {0, 0, 36, 5}, "IMPORTE", "#,##0.00 €");
     }},
    {"subdetalles enlazados por la capa y por la fuente, con sumas de sus filas", 30,
     [](Report& r, Datos& d) {
         paginaPequena(r, &d.tickets);
         d.lineas = std::make_unique<LineasDelTicket>(d.tickets, 2);
         Group& g = r.addGroup("Caja", "CAJA");
         g.repeatHeader = true;
         g.header.height = 4;
         g.footer.height = 4;
         g.footer.sum("lineasCaja", {0, 0, 30, 4}, "IMPORTE", "0.00").over = "Lineas";
         r.detail().height = 5;
         r.detail().field("numero", {0, 0, 20, 5}, "NUMERO", "'Ticket '0");
         SubDetail& s = r.addSubDetail("Lineas", d.lineas.get());
         s.band.height = 4;
         s.band.field("texto", {5, 0, 50, 4}, "TEXTO");
         Item& imp = s.band.field("importe", {55, 0, 10, 4}, "IMPORTE", "0.00");
         imp.beforePrint = [](ItemPrint& p) {
             if (p.value.toDouble() == 1.0) p.text.clear();
         };
         SubDetail& e = r.addSubDetail("Enlazadas", &d.enlazadas, "NUMERO", "NUMERO");
         e.band.height = 4;
         e.band.field("articulo", {5, 0, 50, 4}, "ARTICULO");
         r.summary().height = 5;
         r.summary().count("lineas", {0, 0, 30, 5}).over = "Lineas";
     }},
    {"textos que estiran su banda y bandas más altas que la página", 25,
     [](Report& r, Datos& d) {
         paginaPequena(r, &d.tickets);
         r.detail().height = 5;
         r.detail().field("numero", {0, 0, 10, 5}, "NUMERO");
         r.detail().field("nota", {10, 0, 30, 5}, "NOTA").wrap().framed();
         r.detail().shape("raya", {64, 0, 1, 5}, Shape::VerticalLine);
         // A summary taller than the body, cut over pages.
         r.summary().height = 130;
         r.summary().label("fin", {0, 120, 30, 5}, "Fin");
         r.summary().pageNumber("paginaFin", {30, 120, 30, 5});
     }},
    {"sin cabecera en la primera ni pie en la última, y filas que se saltan", 33,
     [](Report& r, Datos& d) {
         paginaPequena(r, &d.tickets);
         r.firstPageHeader = false;
         r.lastPageFooter = false;
         r.detail().height = 9;
         r.detail().field("numero", {0, 0, 20, 5}, "NUMERO");
         r.detail().beforePrint = [](BandPrint& b) { b.print = b.valueOf("NUMERO").toInt() % 4 != 0; };
     }},
    {"sin filas, impreso igual", 0,
     [](Report& r, Datos& d) {
         paginaPequena(r, &d.tickets);
         r.printIfEmpty = true;
         r.detail().height = 5;
         r.summary().height = 5;
         r.summary().sum("total", {0, 0, 30, 5}, "IMPORTE", "#,##0.00 €");
     }},
};

void comparar(const Page& a, const Page& b) {
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.bandNames(), b.bandNames());
    ASSERT_EQ(a.elements.size(), b.elements.size());
    for (size_t i = 0; i < a.elements.size(); ++i) {
        const Element &x = a.elements[i], &y = b.elements[i];
        SCOPED_TRACE(x.item.toStdString());
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.item, y.item);
        EXPECT_EQ(x.rect, y.rect);
        EXPECT_EQ(x.text, y.text);
        EXPECT_EQ(x.background, y.background);
        EXPECT_EQ(x.frame, y.frame);
    }
    for (size_t i = 0; i < a.bands.size() && i < b.bands.size(); ++i) EXPECT_EQ(a.bands[i].rect, b.bands[i].rect);
}

TEST(BajoDemanda, CadaPaginaPedidaEsLaDeLaMaquetacionEntera) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        Datos d;
        rellenar(d, c.tickets);
        auto informe = std::make_shared<Report>();
        c.declarar(*informe, d);
        const PageModel entera = informe->layout();
        const PageModel bajoDemanda = layOutOnDemand(informe);
        EXPECT_TRUE(bajoDemanda.pages.empty());
        ASSERT_EQ(bajoDemanda.pageCount(), static_cast<int>(entera.pages.size()));
        EXPECT_GT(entera.pages.size(), c.tickets > 0 ? 2u : 0u);
        // Asked for from the last to the first, then the first again.
        for (int i = bajoDemanda.pageCount(); i-- > 0;) {
            SCOPED_TRACE(i + 1);
            comparar(bajoDemanda.page(i), entera.pages[static_cast<size_t>(i)]);
        }
        comparar(bajoDemanda.page(0), entera.pages.front());
        EXPECT_EQ(bajoDemanda.materialized().bandNames(), entera.bandNames());
        EXPECT_THROW(bajoDemanda.page(bajoDemanda.pageCount()), ReportError);
    }
}

// The model keeps the report alive; printing it, or writing its PDF, makes every
// page in turn (the fake print system keeps them all, laid out).
TEST(BajoDemanda, ElModeloGuardaElInformeEImprimirHaceTodasLasPaginas) {
    Datos d;
    rellenar(d, 40);
    PageModel m;
    std::weak_ptr<Report> vivo;
    PageModel entera;
    {
        auto informe = std::make_shared<Report>();
        kCasos[0].declarar(*informe, d);
        entera = informe->layout();
        vivo = informe;
        m = layOutOnDemand(informe);
    }
    ASSERT_FALSE(vivo.expired());
    const plataforma::dispositivos::FakePrinters impresoras({"Oficina"});
    FakePrintJobs trabajos;
    print(m, {"Oficina"});
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    const PageModel& impreso = trabajos.jobs()[0].model;
    EXPECT_FALSE(impreso.onDemand);
    ASSERT_EQ(impreso.pages.size(), entera.pages.size());
    for (size_t i = 0; i < impreso.pages.size(); ++i) comparar(impreso.pages[i], entera.pages[i]);
    m = PageModel();
    EXPECT_TRUE(vivo.expired());
}

}  // namespace

// Laying a report out into pages: band order, groups, sums, hooks, sub-details,
// page breaks and the empty report, read from the page model.
#include "Textos.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Report.h"
#include "soporte/PaginasInforme.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace plataforma::informes;

// Tickets of two desks: CAJA, NUMERO, IMPORTE.
VectorSource tickets(const std::vector<std::tuple<int, int, double>>& rows) {
    VectorSource s({"CAJA", "NUMERO", "IMPORTE"}, {});
    for (const auto& [caja, numero, importe] : rows)
        s.append({caja, numero, importe});
    return s;
}

// n tickets of desk 1, numbered from 1, of 1.00 each.
VectorSource numbered(int n) {
    std::vector<std::tuple<int, int, double>> data;
    for (int i = 1; i <= n; ++i)
        data.emplace_back(1, i, 1.0);
    return tickets(data);
}

// Texts of one item on one page, in order.
QStringList textsOf(const Page& page, const QString& item) {
    QStringList out;
    for (const Element* e : page.all(item))
        out << e->text;
    return out;
}

QStringList textsOf(const PageModel& model, const QString& item) {
    QStringList out;
    for (const Page& p : model.pages)
        out << textsOf(p, item);
    return out;
}

// A page 100 mm high with 10 mm margins, a 10 mm page header and a 10 mm page
// footer: 60 mm for the body.
void smallPage(Report& r, RowSource* rows) {
    r.setSource(rows);
    r.page = PageSetup::roll(76, 100).margins(5, 10, 5, 10);
    r.pageHeader().height = 10;
    r.pageHeader().label("cabecera", {0, 0, 66, 5}, "Listado");
    r.pageFooter().height = 10;
    r.pageFooter().pageNumber("pagina", {0, 2, 66, 5}, "'Página '0");
    r.printDate = QDateTime(QDate(2026, 12, 13), QTime(8, 5));
}

// Every kind of band on the small page, 5 mm high, grouped on CAJA.
void everyBand(Report& r, RowSource* rows) {
    smallPage(r, rows);
    r.titleBand().height = 5;
    r.columnHeader().height = 5;
    Group& g = r.addGroup("Caja", "CAJA");
    g.header.height = 5;
    g.footer.height = 5;
    r.detail().height = 5;
    r.summary().height = 5;
}

TEST(Maquetacion, LasBandasSalenEnSuOrdenYElPieAlFondoDeLaPagina) {
    VectorSource rows = tickets({{1, 10, 5.0}, {1, 11, 7.5}});
    VectorSource lines({"NUMERO", "TEXTO"}, {{10, "Agua"}, {11, "Café"}, {11, "Flan"}});
    Report r;
    everyBand(r, &rows);
    r.detail().field("numero", {0, 0, 20, 5}, "NUMERO");
    SubDetail& sd = r.addSubDetail("Lineas", &lines, "NUMERO", "NUMERO");
    sd.band.height = 4;
    sd.band.field("texto", {5, 0, 40, 4}, "TEXTO");

    const PageModel m = r.layout();
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_EQ(m.bandNames(), (QStringList{"PageHeader", "Title", "ColumnHeader", "CajaHeader", "Detail", "Lineas",
                                          "Detail", "Lineas", "Lineas", "CajaFooter", "Summary", "PageFooter"}));
    const Page& p = m.pages[0];
    EXPECT_EQ(textsOf(p, "texto"), (QStringList{"Agua", "Café", "Flan"}));
    // Bands follow one another from the top margin; the page footer sits on the bottom margin.
    EXPECT_DOUBLE_EQ(p.bands.front().rect.top(), 10);
    EXPECT_DOUBLE_EQ(p.bands[1].rect.top(), 20);
    EXPECT_DOUBLE_EQ(p.bands.back().rect.top(), 80);
    EXPECT_EQ(textsOf(p, "pagina"), QStringList{"Página 1"});
    // Items are placed from the left margin, in mm.
    EXPECT_EQ(p.find("texto")->rect, QRectF(10, 40, 40, 4));
}

TEST(Maquetacion, UnGrupoEnPaginaNuevaRepiteSuCabeceraYSusSumasEmpiezanDeCero) {
    // Desk 1 has eight tickets (more than a page of 10 mm lines), desk 2 two.
    std::vector<std::tuple<int, int, double>> data;
    for (int i = 1; i <= 8; ++i)
        data.emplace_back(1, i, 10.0);
    data.emplace_back(2, 9, 2.5);
    data.emplace_back(2, 10, 0.25);
    VectorSource rows = tickets(data);
    Report r;
    smallPage(r, &rows);
    Group& g = r.addGroup("Caja", "CAJA");
    g.newPage = true;
    g.repeatHeader = true;
    g.header.height = 10;
    g.header.field("caja", {0, 0, 30, 5}, "CAJA", "'Caja : '0");
    g.footer.height = 10;
    g.footer.sum("total", {30, 0, 36, 5}, "IMPORTE", "#,##0.00 €").align(Align::Right);
    g.footer.count("tickets", {0, 0, 30, 5}, "0 'tickets'");
    r.detail().height = 10;
    r.detail().field("numero", {0, 0, 20, 5}, "NUMERO");
    r.summary().height = 10;
    r.summary().sum("general", {30, 0, 36, 5}, "IMPORTE", "#,##0.00 €");

    const PageModel m = r.layout();
    // Page 1: the header and five tickets; page 2: the header again, three tickets and
    // the footer; page 3: desk 2 from the top.
    ASSERT_EQ(m.pages.size(), 3u);
    EXPECT_EQ(textsOf(m.pages[0], "numero"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(textsOf(m.pages[1], "caja"), QStringList{"Caja : 1"});
    EXPECT_EQ(textsOf(m.pages[1], "numero"), (QStringList{"6", "7", "8"}));
    EXPECT_EQ(textsOf(m.pages[2], "caja"), QStringList{"Caja : 2"});
    EXPECT_EQ(m.pages[2].bands[1].name, "CajaHeader");
    EXPECT_EQ(textsOf(m, "total"), (QStringList{"80,00 €", "2,75 €"}));
    EXPECT_EQ(textsOf(m, "tickets"), (QStringList{"8 tickets", "2 tickets"}));
    EXPECT_EQ(textsOf(m, "general"), QStringList{"82,75 €"});
    EXPECT_EQ(textsOf(m, "pagina"), (QStringList{"Página 1", "Página 2", "Página 3"}));
}

TEST(Maquetacion, LosGruposAnidadosCierranDeDentroAFueraConLaUltimaFilaDeCadaGrupo) {
    VectorSource rows({"GRUPO", "FAMILIA", "UDS"},
                      {{"A", "a1", 1}, {"A", "a1", 2}, {"A", "a2", 4}, {"B", "a2", 8}, {"B", "b1", 16}});
    Report r;
    r.setSource(&rows);
    Group& grupo = r.addGroup("Grupo", "GRUPO");
    Group& familia = r.addGroup("Familia", "FAMILIA");
    grupo.header.height = 2;
    grupo.footer.height = 5;
    grupo.footer.field("grupoPie", {0, 0, 20, 5}, "GRUPO");
    grupo.footer.sum("grupoUds", {20, 0, 20, 5}, "UDS");
    familia.header.height = 5;
    familia.header.field("familiaCab", {0, 0, 20, 5}, "FAMILIA");
    familia.footer.height = 5;
    familia.footer.sum("familiaUds", {20, 0, 20, 5}, "UDS");
    r.detail().height = 5;

    const PageModel m = r.layout();
    ASSERT_EQ(m.pages.size(), 1u);
    // A change of the outer group closes and opens the inner one even when its own value stays ("a2").
    EXPECT_EQ(textsOf(m, "familiaCab"), (QStringList{"a1", "a2", "a2", "b1"}));
    EXPECT_EQ(textsOf(m, "familiaUds"), (QStringList{"3", "4", "8", "16"}));
    EXPECT_EQ(textsOf(m, "grupoUds"), (QStringList{"7", "24"}));
    EXPECT_EQ(textsOf(m, "grupoPie"), (QStringList{"A", "B"}));
    EXPECT_EQ(m.bandNames().mid(0, 8), (QStringList{"GrupoHeader", "FamiliaHeader", "Detail", "Detail",
                                                   "FamiliaFooter", "FamiliaHeader", "Detail", "FamiliaFooter"}));
}

TEST(Maquetacion, UnaBandaQueNoCabeSobreElPieVaALaPaginaSiguiente) {
    VectorSource rows = numbered(13);
    Report r;
    smallPage(r, &rows);
    r.columnHeader().height = 5;
    r.columnHeader().label("columnas", {0, 0, 20, 5}, "Número");
    r.detail().height = 10;
    r.detail().field("numero", {0, 0, 20, 5}, "NUMERO");
    r.detail().pageNumber("enPagina", {30, 0, 20, 5});

    // 55 mm between the column header and the page footer: five rows a page.
    const PageModel m = r.layout();
    ASSERT_EQ(m.pages.size(), 3u);
    EXPECT_EQ(textsOf(m.pages[0], "numero"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(textsOf(m.pages[1], "numero"), (QStringList{"6", "7", "8", "9", "10"}));
    EXPECT_EQ(textsOf(m.pages[2], "numero"), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(textsOf(m.pages[1], "enPagina"), QStringList(5, "2"));  // the row that moved on, too
    for (const Page& p : m.pages) {
        EXPECT_EQ(p.size, QSizeF(76, 100));
        EXPECT_EQ(p.bandNames().mid(0, 2), (QStringList{"PageHeader", "ColumnHeader"}));
        EXPECT_DOUBLE_EQ(p.find("columnas")->rect.top(), 20);
        for (const BandMark& b : p.bands) {
            if (b.kind == BandKind::Detail) {
                EXPECT_LE(b.rect.bottom(), 80 + 1e-9);
            }
        }
        EXPECT_EQ(p.bands.back().name, "PageFooter");
    }
    // Bands taller than the whole body (70 mm of 55) are cut, each starting where
    // the one before ended: 13 × 70 mm fill 17 pages, and the layout ends.
    r.detail().height = 70;
    EXPECT_EQ(r.layout().pages.size(), 17u);
}

// A band taller than the page starts where it is and goes on over the next pages:
// every line of its text once and in order, none below the footer, its frame and
// background cut with it; the next row follows its last piece.
TEST(Maquetacion, UnaBandaMasAltaQueLaPaginaSigueEnLasSiguientes) {
    // As many lines as fill what the first page leaves (50 mm) and two whole
    // bodies (60 mm), and one more for a fourth page.
    const double paso = lineHeight(mapped(Font()));
    const int porPagina = static_cast<int>(60 / paso);
    const int enLaPrimera = static_cast<int>(50 / paso);
    QStringList nota;
    for (int i = 1; i <= enLaPrimera + 2 * porPagina + 1; ++i)
        nota << QStringLiteral("Línea %1").arg(i);
    VectorSource rows({"NUMERO", "NOTA"}, {{1, "corta"}, {2, nota.join('\n')}, {3, "fin"}});
    Report r;
    smallPage(r, &rows);  // body from 20 to 80 mm
    r.detail().height = 10;
    r.detail().background = QColor(Qt::yellow);
    r.detail().field("numero", {0, 0, 10, 5}, "NUMERO");
    r.detail().field("nota", {10, 0, 50, 5}, "NOTA").wrap().framed();

    const PageModel m = r.layout();
    ASSERT_EQ(m.pages.size(), 4u);
    EXPECT_EQ(textsOf(m, "nota").join('\n'), "corta\n" + nota.join('\n') + "\nfin");
    EXPECT_EQ(textsOf(m, "numero"), (QStringList{"1", "2", "3"}));
    for (const Page& p : m.pages) {
        SCOPED_TRACE(p.number);
        for (const Element* e : p.all("nota")) {
            EXPECT_TRUE(e->frame);
            EXPECT_GE(e->rect.top(), 20 - 1e-9);
            EXPECT_LE(e->rect.bottom(), 80 + 1e-9);
            EXPECT_LE(e->rect.top() + e->text.count('\n') * paso + paso, 80 + 1e-9);  // its last line too
        }
        // The background of every piece of a band covers that piece.
        std::vector<QRectF> fondos, piezas;
        for (const Element* e : p.all("Detail"))
            fondos.push_back(e->rect);
        for (const BandMark& b : p.bands)
            if (b.kind == BandKind::Detail)
                piezas.push_back(b.rect);
        EXPECT_EQ(fondos, piezas);
        EXPECT_EQ(p.bands.back().name, "PageFooter");
    }
    // The long row starts under the short one, on the first page, and fills it.
    const Page& primera = m.pages.front();
    ASSERT_EQ(primera.all("nota").size(), 2u);
    EXPECT_DOUBLE_EQ(primera.all("nota")[1]->rect.top(), 30);
    EXPECT_EQ(primera.all("nota")[1]->text.count('\n') + 1, enLaPrimera);
    EXPECT_EQ(m.pages[1].all("nota").at(0)->text.count('\n') + 1, porPagina);
    // Its last line sits at the top of the last page, and the next row follows it.
    const Page& ultima = m.pages.back();
    ASSERT_EQ(ultima.all("nota").size(), 2u);
    EXPECT_EQ(ultima.all("nota")[0]->text, nota.back());
    EXPECT_DOUBLE_EQ(ultima.bands[1].rect.top(), 20);
    EXPECT_DOUBLE_EQ(ultima.bands[2].rect.top(), ultima.bands[1].rect.bottom());
    EXPECT_EQ(ultima.all("nota")[1]->text, "fin");
}

// The cut never splits a picture: one that would cross it moves to the next page
// whole, and what lies under it keeps its place relative to it.
TEST(Maquetacion, UnaBandaMasAltaQueLaPaginaNoCortaSusImagenes) {
    VectorSource rows({"X"}, {{1}});
    Report r;
    smallPage(r, &rows);  // 60 mm of body
    Band& d = r.detail();
    d.height = 100;
    d.label("arriba", {0, 0, 20, 5}, "arriba");
    QImage verde(8, 4, QImage::Format_RGB32);
    verde.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(verde.save(&buffer, "PNG"));
    d.image("foto", {0, 50, 14, 14}).imageBytes = png;
    d.shape("raya", {30, 0, 2, 100}, Shape::VerticalLine);
    d.label("abajo", {0, 90, 20, 5}, "abajo");
    d.pageNumber("pagina", {30, 95, 20, 5});

    const PageModel m = r.layout();
    ASSERT_EQ(m.pages.size(), 2u);
    const Page &p1 = m.pages[0], &p2 = m.pages[1];
    EXPECT_EQ(p1.find("foto"), nullptr);
    EXPECT_DOUBLE_EQ(p1.find("arriba")->rect.top(), 20);
    EXPECT_DOUBLE_EQ(p1.bands[1].rect.height(), 50);  // cut above the picture
    ASSERT_NE(p2.find("foto"), nullptr);
    EXPECT_EQ(p2.find("foto")->rect, QRectF(5, 20, 14, 14));
    EXPECT_DOUBLE_EQ(p2.find("abajo")->rect.top(), 60);
    EXPECT_EQ(p2.find("pagina")->text, "2");
    // The line runs on: to the cut on the first page, from the top of the body on the second.
    EXPECT_EQ(p1.find("raya")->rect, QRectF(QPointF(36, 20), QPointF(36, 70)));
    EXPECT_EQ(p2.find("raya")->rect, QRectF(QPointF(36, 20), QPointF(36, 70)));
}

TEST(Maquetacion, SinFilasSoloSeImprimeCuandoElInformeLoPide) {
    VectorSource empty({"CAJA", "IMPORTE"}, {});
    Report r;
    everyBand(r, &empty);
    r.titleBand().label("titulo", {0, 0, 60, 5}, "Sin datos");
    r.detail().field("caja", {0, 0, 20, 5}, "CAJA");
    r.summary().sum("total", {0, 0, 30, 5}, "IMPORTE", "#,##0.00 €");

    EXPECT_TRUE(r.layout().pages.empty());
    r.printIfEmpty = true;
    const PageModel m = r.layout();
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_EQ(m.bandNames(), (QStringList{"PageHeader", "Title", "ColumnHeader", "Summary", "PageFooter"}));
    EXPECT_EQ(textsOf(m, "total"), QStringList{"0,00 €"});
}

TEST(Maquetacion, CabeceraEnLaPrimeraPaginaYPieEnLaUltimaSonOpciones) {
    VectorSource rows = numbered(8);
    Report r;
    smallPage(r, &rows);
    r.detail().height = 10;
    r.firstPageHeader = false;
    r.lastPageFooter = false;

    const PageModel m = r.layout();
    ASSERT_EQ(m.pages.size(), 2u);
    EXPECT_EQ(m.pages[0].bands.front().kind, BandKind::Detail);  // the body starts at the top margin
    EXPECT_DOUBLE_EQ(m.pages[0].bands.front().rect.top(), 10);
    EXPECT_EQ(m.pages[0].bands.back().name, "PageFooter");
    EXPECT_EQ(m.pages[1].bands.front().name, "PageHeader");
    EXPECT_EQ(m.pages[1].bands.back().kind, BandKind::Detail);
}

TEST(Maquetacion, LosGanchosAntesDeImprimirMuevenBorranOcultanYColorean) {
    VectorSource rows({"TARIFA", "DTO", "FOTO"}, {{1, 0.0, "a"}, {1, 10.0, "b"}, {2, 0.0, "c"}});
    Report r;
    r.setSource(&rows);
    r.detail().height = 5;
    // Alternate rows on grey; the rate shown only where it changes (a state the hooks keep).
    r.detail().beforePrint = [](BandPrint& b) {
        b.background = b.count % 2 ? QColor(242, 242, 242) : QColor();
    };
    Item& tarifa = r.detail().field("tarifa", {0, 0, 10, 5}, "TARIFA");
    int previa = 0;
    tarifa.beforePrint = [&previa](ItemPrint& p) {
        p.print = p.value.toInt() != previa;
        previa = p.value.toInt();
    };
    Item& dto = r.detail().field("dto", {20, 0, 20, 5}, "DTO", "#,##0.0 %");
    dto.beforePrint = [](ItemPrint& p) {
        if (p.text == QStringLiteral("0,0 %"))
            p.text.clear();
        else
            p.rect.translate(0, 1);
    };
    Item& foto = r.detail().image("foto", {50, 0, 5, 5});
    foto.beforePrint = [](ItemPrint& p) {
        if (p.valueOf("FOTO") == QStringLiteral("b")) {
            p.picture = QImage(4, 4, QImage::Format_RGB32);
            p.picture.fill(Qt::red);
        }
    };
    // A band hook may switch an item off for good.
    r.summary().height = 5;
    r.summary().label("nota", {0, 0, 20, 5}, "Fin");
    r.summary().beforePrint = [](BandPrint& b) { b.band.item("nota").enabled = false; };

    const PageModel m = r.layout();
    const Page& p = m.pages.at(0);
    EXPECT_EQ(textsOf(p, "tarifa"), (QStringList{"1", "2"}));
    EXPECT_EQ(textsOf(p, "dto"), (QStringList{"", "10,0 %", ""}));
    EXPECT_DOUBLE_EQ(p.all("dto")[1]->rect.top(), 10 + 5 + 1);
    ASSERT_EQ(p.all("foto").size(), 1u);
    EXPECT_EQ(p.find("foto")->kind, Element::Kind::Image);
    EXPECT_DOUBLE_EQ(p.find("foto")->rect.top(), 15);
    const std::vector<const Element*> fondos = p.all("Detail");
    ASSERT_EQ(fondos.size(), 1u);  // the second row only
    EXPECT_EQ(fondos[0]->brush, QColor(242, 242, 242));
    EXPECT_EQ(fondos[0]->rect, QRectF(10, 15, 190, 5));
    EXPECT_EQ(p.find("nota"), nullptr);
    EXPECT_FALSE(r.summary().item("nota").enabled);
}

TEST(Maquetacion, UnSubdetalleSigueASuFilaMaestraYAlimentaSusSumas) {
    VectorSource tickets({"ID", "NUMERO"}, {{7, 1}, {8, 2}, {9, 3}});
    VectorSource lineas({"ID_TICKET", "ARTICULO", "TOTAL"},
                        {{8, "Café", 1.2}, {7, "Agua", 1.0}, {8, "Tostada", 2.3}, {5, "Otro", 99.0}});
    Report r;
    r.setSource(&tickets);
    r.detail().height = 5;
    r.detail().field("numero", {0, 0, 20, 5}, "NUMERO", "'Ticket '0");
    SubDetail& sd = r.addSubDetail("Lineas", &lineas, "ID", "ID_TICKET");
    sd.band.height = 5;
    sd.band.field("articulo", {5, 0, 40, 5}, "ARTICULO");
    r.summary().height = 10;
    r.summary().sum("total", {0, 0, 30, 5}, "TOTAL", "#,##0.00 €").over = "Lineas";
    r.summary().count("lineas", {30, 0, 30, 5}).over = "Lineas";
    r.summary().count("tickets", {0, 5, 60, 5}, "'Número de Facturas : '0");

    const PageModel m = r.layout();
    EXPECT_EQ(m.pages.at(0).texts().mid(0, 6),
              (QStringList{"Ticket 1", "Agua", "Ticket 2", "Café", "Tostada", "Ticket 3"}));
    EXPECT_EQ(textsOf(m, "total"), QStringList{"4,50 €"});
    EXPECT_EQ(textsOf(m, "lineas"), QStringList{"3"});
    EXPECT_EQ(textsOf(m, "tickets"), QStringList{"Número de Facturas : 3"});
}

TEST(Maquetacion, UnTextoLargoSePartePorPalabrasYEstiraSuBanda) {
    VectorSource rows({"NOTA"}, {{"una dos tres cuatro cinco seis siete ocho nueve diez once doce"}, {"corta"}});
    Report r;
    r.setSource(&rows);
    r.detail().height = 5;
    r.detail().field("nota", {0, 0, 30, 5}, "NOTA").wrap();
    r.detail().label("fijo", {40, 0, 30, 9}, "a\nb");  // its own line breaks; no growth
    // A cell's frame follows its band's growth; a rule under it does not.
    r.detail().shape("marco", {0, 0, 30, 4.5}).stretched();
    r.detail().shape("raya", {0, 4.5, 30, 0}, Shape::HorizontalLine).stretched();

    const PageModel m = r.layout();
    const Page& p = m.pages.at(0);
    const Element* larga = p.all("nota")[0];
    const QStringList lineas = larga->text.split('\n');
    EXPECT_GT(lineas.size(), 2);
    EXPECT_EQ(lineas.join(' '), "una dos tres cuatro cinco seis siete ocho nueve diez once doce");
    EXPECT_GT(larga->rect.height(), 5);
    EXPECT_DOUBLE_EQ(p.bands[0].rect.height(), larga->rect.height());
    EXPECT_DOUBLE_EQ(p.bands[1].rect.top(), p.bands[0].rect.bottom());
    EXPECT_DOUBLE_EQ(p.all("nota")[1]->rect.height(), 5);
    EXPECT_EQ(p.find("fijo")->text, "a\nb");
    const std::vector<const Element*> marcos = p.all("marco");
    EXPECT_NEAR(marcos[0]->rect.bottom(), p.bands[0].rect.bottom() - 0.5, 1e-9);
    EXPECT_NEAR(marcos[1]->rect.bottom(), p.bands[1].rect.bottom() - 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(p.all("raya")[0]->rect.top(), p.bands[0].rect.top() + 4.5);
    EXPECT_DOUBLE_EQ(p.all("raya")[0]->rect.height(), 0);
}

// A label known when the report is composed wraps there, its box as high as its
// lines, so that what goes under it is placed under it.
TEST(Maquetacion, UnRotuloSePartePorPalabrasAlComponerElInforme) {
    const QString largo = "una dos tres cuatro cinco seis siete ocho nueve diez once doce";
    Report r;
    r.printIfEmpty = true;
    Band& b = r.pageHeader();
    Item& corto = b.label("corto", {0, 0, 30, 5}, "Terraza");
    Item& parte = b.label("largo", {40, 0, 30, 5}, largo).points(10);
    EXPECT_DOUBLE_EQ(wrapLabel(corto), 5);
    const double alto = wrapLabel(parte);
    const int lineas = static_cast<int>(std::round(alto / lineHeight(mapped(parte.font))));
    EXPECT_GT(lineas, 2);
    b.label("debajo", {40, alto, 30, 5}, "fin");
    b.height = alto + 5;

    const PageModel m = r.layout();
    const Element* e = m.pages.at(0).find("largo");
    EXPECT_EQ(e->text.split('\n').size(), lineas);
    EXPECT_EQ(e->text.split(QRegularExpression("\\s+")).join(""), QString(largo).remove(' '));
    EXPECT_EQ(soporte::textosSolapados(m.pages[0]), QStringList{});
}

// A text prints inside its box: what does not fit across is cut short with "…",
// and a box that does not grow keeps the lines its height holds (at least one).
TEST(Maquetacion, UnTextoQueNoCabeEnSuRecuadroSeCortaConPuntosSuspensivos) {
    const QChar puntos(0x2026);
    const QString nombre = "Daniel Romero Vidal de la Fuente";
    const QString largo = "una dos tres cuatro cinco seis siete ocho nueve diez once doce";
    enum Forma { Fijo, Parte, ParteYCrece };
    const struct {
        const char* caso;
        QString texto;
        QSizeF caja;  // mm
        Align alineado;
        Forma forma;
        QString sinCortar;  // what prints of the text before its "…"; empty: all of it, as it is
        int lineas;
    } casos[] = {
        {"cabe", "Terraza", {30, 5}, Align::Left, Fijo, "", 1},
        {"ancho, a la izquierda", nombre, {30, 5}, Align::Left, Fijo, nombre, 1},
        {"ancho, a la derecha: también se corta su final", nombre, {30, 5}, Align::Right, Fijo, nombre, 1},
        {"ancho, centrado", nombre, {30, 5}, Align::Center, Fijo, nombre, 1},
        {"un importe en una columna estrecha", "9.999.999,99 €", {15, 5}, Align::Right, Fijo, "9.999.999,99 €", 1},
        {"sus propios saltos en una caja de una línea", "a\nb", {30, 5}, Align::Left, Fijo, "a", 1},
        {"partido en una caja de dos líneas", largo, {30, 9}, Align::Left, Parte, largo, 2},
        {"partido en una caja más baja que una línea", largo, {30, 3}, Align::Left, Parte, largo, 1},
        {"partido y creciendo: entero", largo, {30, 5}, Align::Left, ParteYCrece, "", -1},
        {"una palabra más ancha que la caja, partida donde sea", "Supercalifragilisticoespialidoso", {15, 5},
         Align::Left, ParteYCrece, "", -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        VectorSource rows({"T"}, {{c.texto}});
        Report r;
        r.setSource(&rows);
        r.detail().height = 5;
        Item& i = r.detail().field("t", {0, 0, c.caja.width(), c.caja.height()}, "T").align(c.alineado);
        if (c.forma != Fijo)
            i.wrap(c.forma == ParteYCrece);
        const PageModel m = r.layout();
        const Element* e = m.pages.at(0).find("t");
        ASSERT_NE(e, nullptr);
        const QStringList lineas = e->text.split('\n');
        for (const QString& l : lineas)
            EXPECT_LE(textWidth(e->font, l), e->rect.width() + 1e-6) << l.toStdString();
        if (c.lineas > 0) {
            EXPECT_EQ(lineas.size(), c.lineas);
        }
        if (c.sinCortar.isEmpty()) {
            EXPECT_FALSE(e->text.contains(puntos));
            if (c.forma == Fijo)
                EXPECT_EQ(e->text, c.texto);
            else  // every word, in order: only its line breaks are new
                EXPECT_EQ(e->text.split(QRegularExpression("\\s+")).join(""), QString(c.texto).remove(' '));
            continue;
        }
        // As much of the text as the box holds, then "…": no more than that.
        ASSERT_TRUE(e->text.endsWith(puntos)) << e->text.toStdString();
        const QString dicho = QString(e->text).chopped(1).replace('\n', ' ');
        EXPECT_TRUE(c.sinCortar.startsWith(dicho)) << dicho.toStdString();
        if (c.forma == Fijo && !c.texto.contains('\n')) {
            const QString uno = c.sinCortar.left(dicho.size() + 1) + puntos;
            EXPECT_GT(textWidth(e->font, uno), c.caja.width()) << uno.toStdString();
        }
    }
}

enum class Codigo { Entero, Menor, Partido, Nada };

// An identifier of digits in a narrow column (a bar code, a 40-digit code) prints
// whole: smaller when it is a little wide, broken into lines at the smallest size
// when it is wider even then, its row growing to hold them; never over the column
// beside it. A name of the same digits is cut, and nothing prints for none.
TEST(Maquetacion, UnIdentificadorSeImprimeEnteroEnSuColumna) {
    const QString barras = QStringLiteral("8410000000017"), largo = QStringLiteral("8410012345678901234567890123456789012345");
    const struct {
        QVariant codigo;
        Codigo cabe;
    } filas[] = {{QStringLiteral("12"), Codigo::Entero}, {barras, Codigo::Menor}, {largo, Codigo::Partido},
                 {QVariant(), Codigo::Nada}};
    VectorSource rows({"CODIGO"}, {});
    for (const auto& f : filas) rows.append({f.codigo});
    Report r;
    r.setSource(&rows);
    Band& d = r.detail();
    d.height = 5;
    const QRectF caja(0, 0, 20, 5);
    d.identifier("codigo", caja, "CODIGO").points(10);
    d.field("nombre", {21, 0, 20, 5}, "CODIGO").points(10);
    const PageModel m = r.layout();
    const Page& p = m.pages.at(0);
    EXPECT_EQ(soporte::textosSolapados(p), QStringList{});
    const auto codigos = p.all("codigo");
    const auto nombres = p.all("nombre");
    ASSERT_EQ(nombres.size(), 4u);
    ASSERT_EQ(codigos.size(), 4u);
    EXPECT_EQ(codigos[3]->text, QString());
    double arriba = 0;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(filas[i].codigo.toString().toStdString());
        const Element& e = *codigos[i];
        EXPECT_EQ(QString(e.text).remove(QLatin1Char('\n')), filas[i].codigo.toString());
        EXPECT_GE(e.rect.top(), arriba - 1e-9);  // below the row before, whatever it grew to
        arriba = e.rect.top() + e.text.count(QLatin1Char('\n')) * lineHeight(e.font);
        for (const QString& linea : e.text.split(QLatin1Char('\n'))) EXPECT_LE(textWidth(e.font, linea), 20 + 1e-9);
        EXPECT_LE(e.rect.right(), nombres[i]->rect.left() - 1 + 1e-9);  // in its column
        switch (filas[i].cabe) {
        case Codigo::Entero: EXPECT_EQ(e.font.points, 10); break;
        case Codigo::Menor:
            EXPECT_LT(e.font.points, 10);
            EXPECT_FALSE(e.text.contains(QLatin1Char('\n')));
            break;
        default:
            EXPECT_EQ(e.font.points, kSmallestFigure);
            EXPECT_GE(e.text.count(QLatin1Char('\n')), 2);
            EXPECT_GE(e.rect.height(), (e.text.count(QLatin1Char('\n')) + 1) * lineHeight(e.font) - 1e-9);
        }
    }
    EXPECT_TRUE(nombres[2]->text.endsWith(QChar(0x2026)));
}

// A figure is never cut: one wider than its box prints smaller, on its neighbours'
// line, down to the smallest size; wider still, its box widens away from its
// alignment. A text that only looks like one is cut as any text.
TEST(Maquetacion, UnaCifraQueNoCabeSeImprimeMenorYSiNoEnUnRecuadroMasAncho) {
    const QChar puntos(0x2026);
    const QDate dia(2026, 3, 5);
    enum Cabe { Entera, Menor, MasAncha, Cortada };
    const struct {
        const char* caso;
        ItemKind clase;
        QVariant valor;  // the field's, the expression's or the figure's; the label's text when whole()
        QString mascara;
        double ancho;    // of the box, mm
        Align alineado;
        bool entera;     // made whole()
        QString texto;   // as it prints, before any "…"
        Cabe cabe;
    } casos[] = {
        {"un importe que cabe", ItemKind::Field, 1234.5, "#,##0.00 €", 30, Align::Right, false, "1.234,50 €", Entera},
        {"un importe algo ancho", ItemKind::Field, -9999999.99, "#,##0.00 €", 24, Align::Right, false,
         "-9.999.999,99 €", Menor},
        {"una suma de más de cien millones", ItemKind::Sum, 109999999.89, "#,##0.00 €", 24, Align::Right, false,
         "109.999.999,89 €", Menor},
        {"una fecha", ItemKind::Field, QDateTime(dia, QTime(23, 59)), "dd/mm/yyyy hh:nn", 24, Align::Left, false,
         "05/03/2026 23:59", Menor},
        {"una cantidad sin máscara", ItemKind::Field, -99999.99, "", 12, Align::Center, false, "-99999,99", Menor},
        {"ni a la letra más pequeña, a la derecha", ItemKind::Field, -9999999.99, "#,##0.00 €", 10, Align::Right,
         false, "-9.999.999,99 €", MasAncha},
        {"ni a la letra más pequeña, a la izquierda", ItemKind::Field, -9999999.99, "#,##0.00 €", 10, Align::Left,
         false, "-9.999.999,99 €", MasAncha},
        {"ni a la letra más pequeña, centrada", ItemKind::Field, -9999999.99, "#,##0.00 €", 10, Align::Center, false,
         "-9.999.999,99 €", MasAncha},
        {"un rótulo hecho de cifras", ItemKind::Label, "Hasta 06/03/2026 a las 23:59", "", 40, Align::Left, true,
         "Hasta 06/03/2026 a las 23:59", Menor},
        {"un importe dado con su máscara", ItemKind::Label, -9999999.99, "#,##0.00 €", 24, Align::Right, false,
         "-9.999.999,99 €", Menor},
        {"una fecha dada con su máscara", ItemKind::Label, QDateTime(dia, QTime(23, 59)), "dd/mm/yyyy hh:nn", 10,
         Align::Left, false, "05/03/2026 23:59", MasAncha},
        {"un texto hecho de cifras", ItemKind::Label, figures(" Cobrados         : 1000"), "", 30, Align::Right,
         false, " Cobrados         : 1000", Menor},
        {"un texto hecho de cifras que da una expresión", ItemKind::Expression, figures("Pedido : 12 05/03/2026"),
         "", 34, Align::Left, false, "Pedido : 12 05/03/2026", Menor},
        {"un texto que parece una cifra", ItemKind::Field, "-9.999.999,99 €", "", 24, Align::Right, false,
         "-9.999.999,99 €", Cortada},
        {"un texto dado como valor", ItemKind::Label, QStringLiteral("-9.999.999,99 €"), "", 24, Align::Right, false,
         "-9.999.999,99 €", Cortada},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        VectorSource rows({"V"}, {{c.valor}});
        Report r;
        r.setSource(&rows);
        Band& d = c.clase == ItemKind::Sum ? r.summary() : r.detail();
        d.height = 6;
        d.label("vecino", {0, 0, 20, 5}, "Total").points(10);
        const QRectF caja(40, 0, c.ancho, 5);
        const QVariant valor = c.valor;
        Item& i = c.clase == ItemKind::Sum ? d.sum("v", caja, "V", c.mascara)
                  : c.clase == ItemKind::Label
                      ? (c.entera ? d.label("v", caja, c.valor.toString()) : d.figure("v", caja, c.valor, c.mascara))
                  : c.clase == ItemKind::Expression
                      ? d.expression("v", caja, [valor](const RowSource&) { return valor; }, c.mascara)
                      : d.field("v", caja, "V", c.mascara);
        i.points(10).align(c.alineado).whole(c.entera);

        const PageModel m = r.layout();
        const Element* e = m.pages.at(0).find("v");
        ASSERT_NE(e, nullptr);
        const double ancho = textWidth(e->font, e->text);
        switch (c.cabe) {
        case Entera:
            EXPECT_EQ(e->text, c.texto);
            EXPECT_EQ(e->font.points, 10);
            EXPECT_EQ(e->rect, caja.translated(10, m.pages[0].bands.back().rect.top()));
            continue;
        case Cortada:
            EXPECT_TRUE(e->text.endsWith(puntos)) << e->text.toStdString();
            EXPECT_EQ(e->font.points, 10);
            continue;
        case Menor:
        case MasAncha: break;
        }
        EXPECT_EQ(e->text, c.texto);
        const Element* vecino = m.pages[0].find("vecino");
        // Its letters stand on the line of the text beside it.
        EXPECT_NEAR(e->rect.top() + ascent(e->font), vecino->rect.top() + ascent(vecino->font), 1e-9);
        EXPECT_NEAR(e->rect.bottom(), vecino->rect.bottom(), 1e-9);
        if (c.cabe == Menor) {
            EXPECT_LT(e->font.points, 10);
            EXPECT_GE(e->font.points, kSmallestFigure);
            EXPECT_LE(ancho, c.ancho + 1e-9);
            // As large as fits, in quarter points.
            Font mayor = e->font;
            mayor.points += 0.25;
            EXPECT_GT(textWidth(mayor, e->text), c.ancho);
            EXPECT_DOUBLE_EQ(e->rect.left(), 50);
            EXPECT_DOUBLE_EQ(e->rect.width(), c.ancho);
            continue;
        }
        EXPECT_EQ(e->font.points, kSmallestFigure);
        EXPECT_NEAR(e->rect.width(), ancho, 1e-9);
        const double centro = 50 + c.ancho / 2;
        switch (c.alineado) {
        case Align::Right: EXPECT_NEAR(e->rect.right(), 50 + c.ancho, 1e-9); break;
        case Align::Left: EXPECT_NEAR(e->rect.left(), 50, 1e-9); break;
        case Align::Center: EXPECT_NEAR(e->rect.center().x(), centro, 1e-9); break;
        }
    }
}

TEST(Maquetacion, ElementosDeTodasLasClases) {
    VectorSource rows({"X"}, {{1}});
    Report r;
    r.page = PageSetup::a4(true);
    r.setSource(&rows);
    r.printDate = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    Band& d = r.detail();
    d.height = 20;
    d.shape("marco", {0, 0, 50, 20}).brush = QColor(Qt::lightGray);
    d.shape("raya", {0, 10, 50, 4}, Shape::HorizontalLine);
    d.shape("vertical", {60, 0, 4, 20}, Shape::VerticalLine);
    d.printDate("fecha", {70, 0, 60, 5}, "'Impreso el 'dd/mm/yyyy hh:mm");
    d.richText("rico", {70, 5, 60, 10}, "<b>Efectivo</b> : 10,00 €");
    d.expression("doble", {140, 0, 20, 5}, [](const RowSource& s) { return s.value("X").toInt() * 2; });
    d.image("nada", {170, 0, 10, 10}).imageBytes = "no es una imagen";  // prints nothing
    QTemporaryDir dir;
    QImage verde(8, 4, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(dir.filePath("logo.png")));
    d.image("logo", {180, 0, 20, 10}).imageFile = dir.filePath("logo.png");
    d.image("perdido", {200, 0, 20, 10}).imageFile = dir.filePath("no.png");

    const PageModel m = r.layout();
    const Page& p = m.pages.at(0);
    EXPECT_EQ(p.size, QSizeF(297, 210));
    EXPECT_EQ(p.find("marco")->kind, Element::Kind::Box);
    EXPECT_EQ(p.find("raya")->kind, Element::Kind::Line);
    EXPECT_EQ(p.find("raya")->rect, QRectF(QPointF(10, 22), QPointF(60, 22)));
    EXPECT_EQ(p.find("vertical")->rect, QRectF(QPointF(72, 10), QPointF(72, 30)));
    EXPECT_EQ(p.find("fecha")->text, "Impreso el 05/03/2026 09:07");
    EXPECT_EQ(p.find("rico")->kind, Element::Kind::RichText);
    EXPECT_EQ(p.find("doble")->text, "2");
    EXPECT_EQ(p.find("nada"), nullptr);
    EXPECT_EQ(p.find("perdido"), nullptr);
    ASSERT_NE(p.find("logo"), nullptr);
    EXPECT_EQ(p.find("logo")->image.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(p.find("logo")->rect, QRectF(190, 10, 20, 10));
    EXPECT_EQ(p.find("fecha")->font.family, "DejaVu Sans");
}

TEST(Maquetacion, UnCampoQueLasFilasNoTienenEsUnError) {
    VectorSource rows({"X"}, {{1}});
    Report r;
    r.setSource(&rows);
    r.detail().field("y", {0, 0, 10, 5}, "Y");
    try {
        r.layout();
        FAIL() << "sin error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), "El informe pide el campo «Y», que sus datos no tienen.");
    }
    EXPECT_THROW(r.item("inexistente"), ReportError);
}

}  // namespace

// The printed supplier order: its page model (supplier, order, buyer, lines, the
// order's and the printout's totals), a supplier whose town no address table holds,
// the selection of its launcher, an order over two pages with each page naming its
// own order, and the PDF under build/informes/.
#include "BaseStocks.h"

#include "admin/stocks/Formlanzadorinformeproveedor.h"
#include "admin/stocks/Informepedidoproveedores.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Render.h"
#include "soporte/PaginasInforme.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

using namespace plataforma::informes;
using soporte::elemento;
using soporte::textoDe;

// The same March 2026 helper, defaulting to 10:00.
QDateTime dia(int d, int h = 10, int m = 0) { return QDateTime(QDate(2026, 3, d), QTime(h, m)); }

// The text of an item on one page ("<sin elemento>" when it is not there).
QString enPagina(const Page& p, const char* item) {
    const Element* e = p.find(QLatin1String(item));
    return e ? e->text : QStringLiteral("<sin elemento>");
}

class PruebaInformePedido : public admin_prueba::BaseStocks {
protected:
    // Frees the launcher window that ElLanzador opens in the MDI area, before the base teardown
    // runs.
    void TearDown() override {
        delete frmLanzadorInformeProveedor;
        BaseStocks::TearDown();
    }
    // Loads the selection with the given supplier ("-1" means every supplier), the type ('F'
    // selects by date, 'P' by number), the number range, the March days at 10:00 and the two "not
    // yet" filters. It returns ListaPedidos, a text such as "(1,2,4)", or "(-1)" when nothing
    // matches.
    QStringList seleccion(const QString& proveedor, char tipo, int desde, int hasta, int diaDesde, int diaHasta,
                          bool noImpresos, bool noEnviados) {
        TInfPedidoProveedores inf(conexion());
        inf.CargarDatos(proveedor, tipo, desde, hasta, dia(diaDesde), dia(diaHasta), noImpresos, noEnviados, false,
                        false, 1);
        return {inf.ListaPedidos};
    }
};

TEST_P(PruebaInformePedido, UnPedidoConPreciosYTotales) {
    pedido(1, 1, 1, QStringLiteral("1"), dia(2, 9, 30));
    sql(QStringLiteral("UPDATE PV_PEDIDOS SET Notas = 'Descargar por la puerta trasera' WHERE IdPedido = 1"));
    linea(1, 1, 1, 3, QStringLiteral("CAJ24"), 4.8);
    linea(1, 2, 2, 2, QStringLiteral("XX"), 1.25);  // a unit PV_UNIDADES does not hold still prints
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET RefProveedor = '' WHERE Linea = 2"));
    TInfPedidoProveedores inf(conexion());
    // The selection is by number, 1 to 1, so the date range of the 1st does not drop the order
    // dated the 2nd. The final 2 is the number of copies, read back as Copias.
    inf.CargarDatos(QStringLiteral("-1"), 'P', 1, 1, dia(1), dia(1), false, false, true, true, 2);
    EXPECT_EQ(inf.ListaPedidos, QStringLiteral("(1)"));
    EXPECT_EQ(inf.Copias, 2);
    const PageModel m = inf.Componer();
    soporte::comprobarHoja(m, 210, 297, {10, 10, 10, 10});
    ASSERT_EQ(m.pages.size(), 1u);
    const struct {
        const char *item, *texto;
    } textos[] = {
        {"lblCif", "CIF : B47111111"},
        {"lblRazonSocial", "Bebidas Norte S.L."},
        {"lblDireccion", "Polígono Norte, 7"},
        {"lblPoblacion", "47001 -  Valladolid  Valladolid  España"},
        {"lblTelefonos", "Teléfono  / fax : 983100100   983100101"},
        {"lblPedidoProveedores", "PEDIDO A PROVEEDORES"},
        {"lblPedido", "1"},
        {"lblFecha", "02/03/2026 09:30"},
        {"lblAlmacen", "Calle Mayor, 1"},
        {"lblNombreComprador", "Bar La Plaza"},
        {"lblCifComprador", "B47000001"},
        {"lblDireccionCalculada", "47001 Valladolid  [ Valladolid ]"},
        {"lblNotas", "Descargar por la puerta trasera"},
        {"lblTituloPrecio", "Precio"},
        {"lblPiePedido", "Pedido : 1   02/03/26 09:30"},
        {"lblUnidadesPedido", "Unidades Pedido : 5 unidades"},
        {"lblPrecioPedido", "Precio : 16,90 €"},
        {"lblUnidadesTotal", "Unidades  : 5 unidades"},
        {"lblPrecioTotal", "Precio : 16,90 €"},
        {"lblPiePedidoNumero", " PEDIDO nº : 1  02/03/2026"},
        {"lblPagina", "Página : 1"},
    };
    for (const auto& t : textos) EXPECT_EQ(textoDe(m, QLatin1String(t.item)), QString::fromUtf8(t.texto)) << t.item;
    // The lines in article order, on alternate backgrounds.
    const Page& p = m.pages[0];
    const auto columna = [&p](const char* item) {
        QStringList l;
        for (const Element* e : p.all(QLatin1String(item))) l << e->text;
        return l;
    };
    // An empty supplier reference prints as " - ".
    EXPECT_EQ(columna("RefProveedor"), (QStringList{QStringLiteral("R-1"), QStringLiteral(" - ")}));
    EXPECT_EQ(columna("NombreArticulo"), (QStringList{QStringLiteral("Agua"), QStringLiteral("Cola")}));
    EXPECT_EQ(columna("Unidades"), (QStringList{QStringLiteral("CAJ24  Caja de 24"), QStringLiteral("XX")}));
    // TotalUds is the quantity times the unit's pieces. For CAJ24, 3 × 24 = 72. The unit XX is not
    // held, so its total is 0.
    EXPECT_EQ(columna("TotalUds"), (QStringList{QStringLiteral("72"), QStringLiteral("0")}));
    EXPECT_EQ(columna("PrecioArticulo"), (QStringList{QStringLiteral("4,80 €"), QStringLiteral("1,25 €")}));
    // Each line total is the quantity times the price. 3 × 4,80 gives 14,40, and 2 × 1,25 gives
    // 2,50. Their sum is the 16,90 of both the order and the printout, while "Unidades Pedido"
    // adds the quantities, 3 + 2 = 5, not the pieces.
    EXPECT_EQ(columna("TotalLinea"), (QStringList{QStringLiteral("14,40 €"), QStringLiteral("2,50 €")}));
    const std::vector<const Element*> fondos = p.all(QStringLiteral("Detalle"));
    ASSERT_EQ(fondos.size(), 2u);
    EXPECT_EQ(fondos[0]->brush, QColor(Qt::white));
    EXPECT_EQ(fondos[1]->brush, QColor(242, 242, 242));
    // Every text fits its box, within the margins.
    for (const Element& e : p.elements) {
        // 200 is the 210 mm sheet less its 10 mm right margin. The extra 0.01 absorbs rounding.
        EXPECT_LE(e.rect.right(), 200.01) << e.item.toStdString();
        // Texts that hold line breaks are skipped, since the width check measures only a single
        // line.
        if (e.kind == Element::Kind::Text && !e.text.contains(QLatin1Char('\n'))) {
            EXPECT_LE(textWidth(e.font, e.text), e.rect.width() + 0.01) << e.item.toStdString() << ": " << e.text.toStdString();
        }
    }
    // Nothing is marked until it has been produced.
    EXPECT_EQ(valor(QStringLiteral("SELECT Impreso FROM PV_PEDIDOS WHERE IdPedido = 1")).toInt(), 0);
    inf.MarcarImpresos();
    EXPECT_NE(valor(QStringLiteral("SELECT Impreso FROM PV_PEDIDOS WHERE IdPedido = 1")).toInt(), 0);
}

// The supplier's box shows what the supplier has, even without a town the
// address tables hold; without notes, their caption goes too.
TEST_P(PruebaInformePedido, ProveedorSinPoblacionConocida) {
    pedido(1, 2, 1);
    linea(1, 1, 2, 1, QStringLiteral("UD"));
    TInfPedidoProveedores inf(conexion());
    // CargarPedido loads one order by its number, as the order window does, and the tests below
    // find no prices or totals on that page.
    inf.CargarPedido(QStringLiteral("1"));
    const PageModel m = inf.Componer();
    EXPECT_EQ(textoDe(m, QStringLiteral("lblRazonSocial")), QStringLiteral("Bebidas Sur S.A."));
    // Supplier 2's town is not in the address tables, so only its postcode and country show, with
    // blanks where the town and province would be.
    EXPECT_EQ(textoDe(m, QStringLiteral("lblPoblacion")), QStringLiteral("41004 -      España"));
    EXPECT_EQ(textoDe(m, QStringLiteral("lblTituloNotas")), QStringLiteral("<sin elemento>"));
    // From the order window: no prices, no totals.
    for (const char* item : {"PrecioArticulo", "TotalLinea", "lblTituloPrecio", "lblPiePedido", "lblPrecioTotal"})
        EXPECT_EQ(elemento(m, QLatin1String(item)), nullptr) << item;
}

TEST_P(PruebaInformePedido, QuePedidosEntran) {
    // These times sit at the edges of the range: the 1st at 00:00, the 3rd at 23:59 and the 4th at
    // 00:00. seleccion passes the 1st and the 3rd at 10:00, yet orders 1 and 2 come in and order 3
    // stays out, so the dates are taken as whole days.
    pedido(1, 1, 1, QStringLiteral("0"), dia(1, 0, 0));
    pedido(2, 2, 1, QStringLiteral("0"), dia(3, 23, 59));
    pedido(3, 1, 1, QStringLiteral("0"), dia(4, 0, 0));
    pedido(4, 1, 1, QStringLiteral("1"), dia(2));
    // The printed flag is written with the connection's own true value, which differs from one
    // engine to the other.
    sql(QStringLiteral("UPDATE PV_PEDIDOS SET Impreso = :si WHERE IdPedido = 1"), {{QStringLiteral("si"), conexion().trueValue()}});
    const struct {
        const char* nombre;
        const char* proveedor;
        char tipo;
        int desde, hasta;
        bool noImpresos, noEnviados;
        const char* lista;
    } casos[] = {
        {"del 1 al 3 de marzo, las 23:59 del 3 dentro", "-1", 'F', 0, 0, false, false, "(1,2,4)"},
        {"de un proveedor", "1", 'F', 0, 0, false, false, "(1,4)"},
        {"no impresos", "-1", 'F', 0, 0, true, false, "(2,4)"},
        {"no enviados ni impresos", "-1", 'F', 0, 0, true, true, "(2)"},
        {"por número", "-1", 'P', 2, 3, false, false, "(2,3)"},
        {"ninguno", "-1", 'P', 9, 20, false, false, "(-1)"},
    };
    // In the "no enviados" case, order 4, whose Estado is "1", is the one dropped after "no
    // impresos" has already removed order 1. By number, 2 to 3 takes order 3 even though it falls
    // outside the dates.
    for (const auto& c : casos)
        EXPECT_EQ(seleccion(QLatin1String(c.proveedor), c.tipo, c.desde, c.hasta, 1, 3, c.noImpresos, c.noEnviados),
                  QStringList{QLatin1String(c.lista)})
            << c.nombre;
    // Once printed, the orders not sent and not printed are none.
    TInfPedidoProveedores inf(conexion());
    inf.CargarDatos(QStringLiteral("-1"), 'F', 0, 0, dia(1), dia(3), true, true, false, false, 1);
    EXPECT_TRUE(inf.Componer().pages.size() >= 1);
    // Marking the composed orders (2 and 4) as printed leaves none that are neither printed nor
    // sent.
    inf.MarcarImpresos();
    EXPECT_EQ(seleccion(QStringLiteral("-1"), 'F', 0, 0, 1, 3, true, true), QStringList{QStringLiteral("(-1)")});
}

// An order longer than a page: every page's header and footer name the order of
// that page, and the next order starts a page of its own.
TEST_P(PruebaInformePedido, UnPedidoDeVariasPaginas) {
    pedido(1, 1, 1, QStringLiteral("1"), dia(2));
    pedido(2, 2, 2, QStringLiteral("1"), dia(3));
    sql(QStringLiteral("UPDATE PV_PEDIDOS SET direccion = 'Calle del Río, 3' WHERE IdPedido = 2"));
    // Order 1 gets 45 lines, with the articles cycling 2, 3, 1, quantity l and price 0,50. This is
    // enough lines to spill onto a second page.
    for (int l = 1; l <= 45; ++l) linea(1, l, 1 + l % 3, l, QStringLiteral("UD"), 0.5);
    linea(2, 1, 2, 4, QStringLiteral("CAJ12"), 4.5);
    TInfPedidoProveedores inf(conexion());
    inf.CargarDatos(QStringLiteral("-1"), 'P', 1, 2, dia(1), dia(1), false, false, true, true, 1);
    const PageModel m = inf.Componer();
    // Order 1 fills two pages, and order 2 starts a third of its own.
    ASSERT_EQ(m.pages.size(), 3u);
    const struct {
        const char *pedido, *razon, *almacen, *pie;
    } paginas[] = {
        {"1", "Bebidas Norte S.L.", "Calle Mayor, 1", " PEDIDO nº : 1  02/03/2026"},
        {"1", "Bebidas Norte S.L.", "Calle Mayor, 1", " PEDIDO nº : 1  02/03/2026"},
        {"2", "Bebidas Sur S.A.", "Calle del Río, 3", " PEDIDO nº : 2  03/03/2026"},
    };
    int lineas = 0;
    for (size_t i = 0; i < m.pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Page& p = m.pages[i];
        EXPECT_EQ(enPagina(p, "lblPedido"), QLatin1String(paginas[i].pedido));
        EXPECT_EQ(enPagina(p, "lblRazonSocial"), QString::fromUtf8(paginas[i].razon));
        // On page 3, the warehouse box shows the address written on order 2 by the UPDATE above.
        EXPECT_EQ(enPagina(p, "lblAlmacen"), QString::fromUtf8(paginas[i].almacen));
        EXPECT_EQ(enPagina(p, "lblPiePedidoNumero"), QString::fromUtf8(paginas[i].pie));
        EXPECT_EQ(enPagina(p, "lblPagina"), QStringLiteral("Página : %1").arg(i + 1));
        lineas += static_cast<int>(p.all(QStringLiteral("NombreArticulo")).size());
    }
    // The pages hold 45 lines of order 1 and 1 line of order 2, 46 in all.
    EXPECT_EQ(lineas, 46);
    // The first order's totals close its second page; the printout's, the last.
    EXPECT_EQ(enPagina(m.pages[1], "lblUnidadesPedido"), QStringLiteral("Unidades Pedido : 1035 unidades"));
    // The grand total adds 1035 × 0,50 = 517,50 for order 1 and 4 × 4,50 = 18,00 for order 2,
    // giving 535,50.
    EXPECT_EQ(enPagina(m.pages[2], "lblPrecioTotal"), QStringLiteral("Precio : 535,50 €"));

    int hojas = 0;
    const QString texto = soporte::pdf(m, QStringLiteral("PedidoProveedores.pdf"), &hojas);
    EXPECT_EQ(hojas, 3);
    for (const char* t : {"PEDIDO A PROVEEDORES", "Bebidas Norte S.L.", "Bebidas Sur S.A.", "Bar La Plaza", "Total Línea",
                          "Total General :", "PEDIDO nº : 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

// The launcher: every supplier or one, by date or by number, and two copies.
TEST_P(PruebaInformePedido, ElLanzador) {
    pedido(1, 1, 1, QStringLiteral("1"), dia(2));
    pedido(2, 2, 1, QStringLiteral("1"), dia(2));
    linea(1, 1, 1, 1, QStringLiteral("UD"));
    linea(2, 1, 2, 1, QStringLiteral("UD"));
    AbrirEnMDI(frmLanzadorInformeProveedor, mdi.area);
    TfrmLanzadorInformeProveedor& l = *frmLanzadorInformeProveedor;
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Impresión de Pedidos"));
    EXPECT_EQ(l.dtpFecha1->date(), QDate::currentDate());
    // "-1" in the supplier label stands for every supplier, the same value CargarDatos receives.
    EXPECT_EQ(l.lblProveedor->text(), QStringLiteral("-1"));
    EXPECT_FALSE(l.btnBusqueda->isEnabled());
    l.rbtProveedoresSeleccion->setChecked(true);
    EXPECT_TRUE(l.btnBusqueda->isEnabled());
    EXPECT_EQ(l.lblProveedor->text(), QStringLiteral("-1"));  // every supplier until one is chosen
    l.rbtProveedoresTodos->setChecked(true);
    EXPECT_FALSE(l.btnBusqueda->isEnabled());

    // By number: the lists offer the orders; "to" below "from" takes "from".
    l.rbtPorPedido->setChecked(true);
    ASSERT_EQ(l.cbxDesde->count(), 2);
    // "From" is set to the second order and "to" to the first. "To" is then raised to match
    // "from", 2.
    l.cbxDesde->setCurrentIndex(1);
    l.cbxHasta->setCurrentIndex(0);
    EXPECT_EQ(l.cbxHasta->currentText(), QStringLiteral("2"));
    // "From" goes back to order 1 while "to" stays at 2, so orders 1 and 2 are printed.
    l.cbxDesde->setCurrentIndex(0);
    // Choosing a copy makes the job carry 2 copies.
    l.rbtImprimirCopiaSi->setChecked(true);
    const plataforma::dispositivos::FakePrinters instaladas({QStringLiteral("Oficina")});
    FakePrintJobs trabajos;
    l.bhImprimir->click();
    EXPECT_EQ(mensajes(), QStringList());
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(trabajos.jobs()[0].copies, 2);
    EXPECT_EQ(trabajos.jobs()[0].model.pages.size(), 2u);
    // Printing from the launcher marks both printed orders.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE Impreso <> 0")).toInt(), 2);
}

MVLT_EN_AMBOS_MOTORES(PruebaInformePedido);

}  // namespace

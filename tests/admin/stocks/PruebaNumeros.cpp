// The numbers of orders and of their lines: the one shown when a record is started
// is provisional; the write takes the next free one when another window took it
// meanwhile, and the window shows the number saved.
#include "BaseStocks.h"

#include "admin/principal/Editorlineas.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/stocks/Albaranes.h"
#include "plataforma/ui/DBControles.h"

#include <QAction>

namespace {

using plataforma::bd::DatasetState;

class PruebaNumeros : public admin_prueba::BaseStocks {
protected:
    // A window of its own (not the menu's), opened on the orders.
    std::unique_ptr<TfrmPedidosAproveedores> ventana() {
        auto v = std::make_unique<TfrmPedidosAproveedores>();
        v->Abrir();
        EXPECT_EQ(v->NivelAcceso, 3);
        return v;
    }
    static void empezar(TfrmPedidosAproveedores& v) {
        v.Nuevo->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
        v.edtIdProveedor->writeText(QStringLiteral("1"));
    }
};

TEST_P(PruebaNumeros, DosVentanasGuardanPedidosALaVez) {
    pedido(7, 1, 1);
    auto a = ventana(), b = ventana();
    empezar(*a);
    empezar(*b);
    EXPECT_EQ(a->edtIdPedido->text(), QStringLiteral("8"));
    EXPECT_EQ(b->edtIdPedido->text(), QStringLiteral("8"));
    a->Aceptar->trigger();
    b->Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList());
    EXPECT_EQ(b->tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(a->edtIdPedido->text(), QStringLiteral("8"));
    EXPECT_EQ(b->edtIdPedido->text(), QStringLiteral("9"));  // the number saved
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido IN (8, 9)")).toInt(), 2);

    // A number typed by hand that another order has is refused as repeated.
    empezar(*a);
    a->edtIdPedido->writeText(QStringLiteral("7"));
    a->Aceptar->trigger();
    EXPECT_EQ(a->tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(textos(), QStringList{MensajeClaveDuplicada()});
    a->Cancelar->trigger();

    // Lines alike: both windows start line 1 of order 7; the second is saved as line 2.
    ui.onModal<TfrmBusquedaArticulos>([](TfrmBusquedaArticulos& d) {
        d.CodClave = QStringLiteral("1");
        return 1;
    });
    for (auto* v : {a.get(), b.get()}) {
        ASSERT_TRUE(v->tblPrincipal.locate(QStringLiteral("IdPedido"), {7}));
        v->Editar->trigger();
        v->lineas->Nuevo->trigger();
        EXPECT_EQ(v->lineas->tblLineas.fieldByName(QStringLiteral("Linea"))->asInteger(), 1);
        v->DBedtCantidadPedida->writeText(QStringLiteral("1"));
        v->DBedtUnidades->writeText(QStringLiteral("UD"));
    }
    a->lineas->Aceptar->trigger();
    b->lineas->Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList());
    EXPECT_EQ(b->lineas->tblLineas.fieldByName(QStringLiteral("Linea"))->asInteger(), 2);
    EXPECT_EQ(lineas(7), (QStringList{QStringLiteral("1:1:1:UD"), QStringLiteral("2:1:1:UD")}));
    a->Cancelar->trigger();
    b->Cancelar->trigger();
}

// The number is taken between the look and the write (by another desk on the
// server; on the desktop file, where the write holds the file, by the write's own
// transaction): the database refuses it as repeated and the write goes again.
TEST_P(PruebaNumeros, UnNumeroRepetidoAlEscribirSeVuelveATomar) {
    pedido(7, 1, 1);
    plataforma::bd::Connection otra;
    if (motor() == plataforma::bd::EngineKind::MariaDB) otra.open(conexion().params());
    plataforma::bd::Table t(&conexion());
    t.setTableName(QStringLiteral("PV_PEDIDOS"));
    t.open();
    t.append();
    t.fieldByName(QStringLiteral("IdPedido"))->setAsInteger(8);
    t.fieldByName(QStringLiteral("IdProveedor"))->setAsInteger(1);
    int escrituras = 0;
    t.beforePost = [&](plataforma::bd::Dataset&) {
        if (++escrituras > 1) return;
        (otra.isOpen() ? otra : conexion())
            .execute(QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, IdProveedor) VALUES (8, 2)"));
    };
    OpcionesPedido o;
    o.numeroPropuesto = 8;
    GuardarPedido(conexion(), t, o);
    EXPECT_EQ(escrituras, 2);
    EXPECT_EQ(t.state(), DatasetState::Browse);
    const int guardado = t.fieldByName(QStringLiteral("IdPedido"))->asInteger();
    if (otra.isOpen()) {
        EXPECT_EQ(guardado, 9);
        EXPECT_EQ(valor(QStringLiteral("SELECT IdProveedor FROM PV_PEDIDOS WHERE IdPedido = 8")).toInt(), 2);
    } else {
        EXPECT_EQ(guardado, 8);  // the other insert went with the refused write
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT IdProveedor FROM PV_PEDIDOS WHERE IdPedido = :n"), {{QStringLiteral("n"), guardado}})
                  .toInt(),
              1);
}

// An order number that a delivery-note line names is never given again, though
// its order is gone: the note line would count against the new order.
TEST_P(PruebaNumeros, UnNumeroQueNombraUnAlbaranNoSeVuelveADar) {
    pedido(7, 1, 1);
    pedido(8, 1, 1);
    albaran(1, 1, 1);
    lineaNota(1, 1, {1, 1, QStringLiteral("CAJ12"), 1.0, 1, 8});
    sql(QStringLiteral("DELETE FROM PV_PEDIDOS WHERE IdPedido = 8"));
    EXPECT_EQ(SiguientePedido(conexion()), 9);
    auto v = ventana();
    empezar(*v);
    EXPECT_EQ(v->edtIdPedido->text(), QStringLiteral("9"));
    v->Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido = 9")).toInt(), 1);
    // A note line naming an order above every order's number counts too.
    lineaNota(1, 2, {1, 1, QStringLiteral("CAJ12"), 1.0, 1, 12});
    EXPECT_EQ(SiguientePedido(conexion()), 13);
    // Taken again when another window saved the proposed number meanwhile: the next free one.
    empezar(*v);
    EXPECT_EQ(v->edtIdPedido->text(), QStringLiteral("13"));
    pedido(13, 2, 1);
    v->Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList());
    EXPECT_EQ(v->edtIdPedido->text(), QStringLiteral("14"));
}

// A window proposes 8; meanwhile another back office saves order 8 with a box of
// water, copies it into a note, and deletes it: the window's order is saved as 9,
// and the note's goods never count against it. A number typed by hand that the
// note names is refused, and nothing is written.
TEST_P(PruebaNumeros, UnNumeroQueUnAlbaranNombraEntreTantoNoSeGuarda) {
    pedido(7, 1, 1);
    auto v = ventana();
    empezar(*v);
    EXPECT_EQ(v->edtIdPedido->text(), QStringLiteral("8"));
    pedido(8, 1, 1);
    linea(8, 1, 1, 1, QStringLiteral("CAJ12"));
    albaran(1, 1, 1);
    CopiarPedidoEnAlbaran(conexion(), 1, 8, true);
    plataforma::bd::Table t(&conexion());
    t.setTableName(QStringLiteral("PV_PEDIDOS"));
    t.open();
    ASSERT_TRUE(t.locate(QStringLiteral("IdPedido"), {8}));
    BorrarPedido(conexion(), t);
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido = 8")).toInt(), 0);

    v->Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList());
    EXPECT_EQ(v->edtIdPedido->text(), QStringLiteral("9"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido IN (8, 9)")).toInt(), 1);

    empezar(*v);
    v->edtIdPedido->writeText(QStringLiteral("8"));
    v->Aceptar->trigger();
    EXPECT_EQ(v->tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El número de pedido 8 lo nombran líneas de albarán de un pedido "
                                                   "borrado: dé al pedido otro número.")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido = 8")).toInt(), 0);
    v->Cancelar->trigger();

    // A typed number of an order that exists, which note lines name too: refused as
    // taken, not as deleted.
    lineaNota(1, 9, {1, 1, QStringLiteral("CAJ12"), 1.0, 1, 9});
    empezar(*v);
    v->edtIdPedido->writeText(QStringLiteral("9"));
    v->Aceptar->trigger();
    EXPECT_EQ(v->tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El número de pedido 9 ya es el de otro pedido: dé al pedido otro "
                                                   "número.")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido = 9")).toInt(), 1);
    v->Cancelar->trigger();
}

MVLT_EN_AMBOS_MOTORES(PruebaNumeros);

}  // namespace

// Delivery notes: what a note line linked to an order line writes back (the
// served quantity with its limits, the order's state), through the note's writes
// and through the window; deleting a note; a note's number taken again; what a
// code typed in a line finds; and a note made from an order.
#include "BaseStocks.h"

#include "admin/principal/Editorlineas.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/principal/Formbusquedaarticulospedidos.h"
#include "admin/stocks/Albaranes.h"
#include "admin/stocks/Formseleccionpedido.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "soporte/ReglasCompras.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using plataforma::bd::Table;
using plataforma::ui::Answer;

TEST(ReglasAlbaranes, ServidoConSusTopes) {
    const struct {
        double recibido;
        int pedido;
        int esperado;
    } casos[] = {
        {13, 10, 10},   // never above what was ordered
        {-2, 10, 0},    // never below 0
        {2.4, 10, 2},   // whole units only: a part of a unit is no unit
        {2.5, 10, 2},
        {2.99, 10, 2},
        {0.1 + 0.2 + 2.7, 10, 3},  // parts that make a whole unit
        {10, 10, 10},
        {3, 0, 0},      // nothing ordered
    };
    for (const auto& c : casos)
        EXPECT_EQ(ServidoDeNotas(c.recibido, c.pedido), c.esperado) << c.recibido << " de " << c.pedido;
}

TEST(ReglasAlbaranes, TextoDeUnPedidoEnLaLista) {
    const QDateTime f(QDate(2026, 3, 2), QTime(9, 5));
    EXPECT_EQ(TextoPedidoEnLista(12, QStringLiteral("2"), f, QStringLiteral("Bebidas Norte S.L.")),
              QStringLiteral(" Nº  12 [ Semi-Servido ]  ( 02/03/26 09:05 )   Pr.: Bebidas Norte S.L."));
    EXPECT_EQ(TextoPedidoEnLista(3, QStringLiteral("1"), f, QStringLiteral("X")),
              QStringLiteral(" Nº  3 [ Enviado      ]  ( 02/03/26 09:05 )   Pr.: X"));
}

class PruebaAlbaranes : public admin_prueba::BaseStocks {
protected:
    // Order 7 of supplier 1, sent: line 1 ordered 10 with 8 served, line 2 ordered
    // 10 never served (empty), line 3 ordered 5 with 3 served, what the lines picked
    // from them in note 9 brought. Note 1 in process.
    void preparar() {
        pedido(7, 1, 1, QStringLiteral("1"));
        linea(7, 1, 1, 10, QStringLiteral("CAJ12"));
        linea(7, 2, 2, 10, QStringLiteral("CAJ12"));
        linea(7, 3, 5, 5, QStringLiteral("UD"));
        sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = NULL WHERE IdPedido = 7 AND Linea = 2"));
        sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = 8 WHERE IdPedido = 7 AND Linea = 1"));
        sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = 3 WHERE IdPedido = 7 AND Linea = 3"));
        albaran(9, 1, 1);
        lineaNota(9, 1, {1, 8, QStringLiteral("CAJ12"), 1, 1, 7, 1});
        lineaNota(9, 2, {5, 3, QStringLiteral("UD"), 1, 1, 7, 3});
        albaran(1, 1, 1);
    }
    // The note lines' table, on line `linea` (0: none).
    void conLinea(int linea, const std::function<void(Table&)>& f) {
        Table t(&conexion());
        t.setTableName(QStringLiteral("PV_ALBARANES_LINEAS"));
        t.open();
        if (linea) {
            ASSERT_TRUE(t.locate(QStringLiteral("IdAlbaran;Linea"), {1, linea}));
        }
        f(t);
    }
    QString servidos() {
        return QStringLiteral("%1 %2 %3 [%4]").arg(servido(7, 1)).arg(servido(7, 2)).arg(servido(7, 3)).arg(estadoPedido(7));
    }
};

// Each write of a note line linked to an order line, in turn: what the order's
// three lines hold served after it ("-1": empty), the whole units of what every
// note line picked from each brought (up to what was ordered), and the order's state.
TEST_P(PruebaAlbaranes, LoServidoSigueALasLineasDelAlbaran) {
    preparar();
    enum class Op { Nueva, Cambiar, Borrar };
    const struct {
        const char* paso;
        Op op;
        int linea, lineaPedido;
        double cantidad;
        const char* esperado;
    } pasos[] = {
        {"una línea nueva de la 1 llega a lo pedido", Op::Nueva, 1, 1, 5, "10 -1 3 [2]"},
        {"la línea cambiada cuenta con lo nuevo", Op::Cambiar, 1, 1, 1, "9 -1 3 [2]"},
        {"una línea de la 3 por encima de lo pedido", Op::Nueva, 2, 3, 4, "9 -1 5 [2]"},
        {"una línea sin pedido no toca nada", Op::Nueva, 3, 0, 9, "9 -1 5 [2]"},
        {"la 2, vacía, cuenta como 0 y se sirve entera", Op::Nueva, 4, 2, 10, "9 10 5 [2]"},
        {"la 1 servida: todo servido", Op::Cambiar, 1, 1, 5, "10 10 5 [3]"},
        {"media unidad no es una unidad", Op::Cambiar, 1, 1, 1.5, "9 10 5 [2]"},
        {"borrar la de la 3 deja lo que traen las demás", Op::Borrar, 2, 3, 0, "9 10 3 [2]"},
        {"borrar la de la 1", Op::Borrar, 1, 1, 0, "8 10 3 [2]"},
        {"borrar la de la 2", Op::Borrar, 4, 2, 0, "8 0 3 [2]"},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        conLinea(p.op == Op::Nueva ? 0 : p.linea, [&](Table& t) {
            if (p.op == Op::Borrar) return BorrarLineaAlbaran(conexion(), t);
            if (p.op == Op::Nueva) {
                t.append();
                t.fieldByName(QStringLiteral("IdAlbaran"))->setAsInteger(1);
                t.fieldByName(QStringLiteral("Linea"))->setAsInteger(p.linea);
                // The article of the order line it names (water without one).
                const int articulos[] = {1, 1, 2, 5};
                t.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(articulos[p.lineaPedido]);
                t.fieldByName(QStringLiteral("Unidades"))->setAsString(QStringLiteral("UD"));
                if (p.lineaPedido) {
                    t.fieldByName(QStringLiteral("IdPedido"))->setAsInteger(7);
                    t.fieldByName(QStringLiteral("LineaPedido"))->setAsInteger(p.lineaPedido);
                }
            } else {
                t.edit();
            }
            t.fieldByName(QStringLiteral("CantidadServida"))->setAsFloat(p.cantidad);
            GuardarLineaAlbaran(conexion(), t);
        });
        EXPECT_EQ(servidos(), QLatin1String(p.esperado));
    }
    // Nothing served is left: sent again.
    sql(QStringLiteral("DELETE FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = 9"));
    EXPECT_TRUE(ActualizarServidoPedido(conexion(), 7, 1, false));
    EXPECT_TRUE(ActualizarServidoPedido(conexion(), 7, 3, false));
    EXPECT_EQ(servidos(), QStringLiteral("0 0 0 [1]"));
    EXPECT_FALSE(ActualizarServidoPedido(conexion(), 7, 4, false));  // no such order line
}

// A note line that comes to name an order line (a new picked line, or another
// link) is refused when that order line is gone, as a window that still shows it
// would write it; one that keeps or drops a link to a vanished order line passes.
TEST_P(PruebaAlbaranes, UnaLineaDePedidoQueYaNoEstaNoSeElige) {
    preparar();
    lineaNota(1, 1, {5, 1, QStringLiteral("CAJ12"), 1, 1, 7, 1});
    sql(QStringLiteral("DELETE FROM PV_PEDIDOS_LINEAS WHERE IdPedido = 7 AND Linea IN (1, 2)"));
    const auto guardar = [this](int linea, int lineaPedido, double cantidad) {
        conLinea(linea, [&](Table& t) {
            if (linea == 0) {
                t.append();
                t.fieldByName(QStringLiteral("IdAlbaran"))->setAsInteger(1);
                t.fieldByName(QStringLiteral("Linea"))->setAsInteger(2);
                t.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(2);
                t.fieldByName(QStringLiteral("Unidades"))->setAsString(QStringLiteral("CAJ12"));
                t.fieldByName(QStringLiteral("IdPedido"))->setAsInteger(7);
            } else {
                t.edit();
            }
            t.fieldByName(QStringLiteral("LineaPedido"))->setAsInteger(lineaPedido);
            t.fieldByName(QStringLiteral("CantidadServida"))->setAsFloat(cantidad);
            GuardarLineaAlbaran(conexion(), t);
        });
    };
    const auto notas = [this] {
        return soporte::filasComoTexto(conexion(), QStringLiteral("SELECT Linea, LineaPedido, CantidadServida FROM "
                                                                  "PV_ALBARANES_LINEAS WHERE IdAlbaran = 1 ORDER BY Linea"));
    };
    const QString antes = notas();
    for (const auto& [linea, lineaPedido] : {std::pair{0, 2}, std::pair{1, 2}}) {
        SCOPED_TRACE(linea ? "enlace cambiado" : "línea nueva");
        try {
            guardar(linea, lineaPedido, 1);
            ADD_FAILURE() << "se guardó";
        } catch (const plataforma::bd::DatabaseError& e) {
            EXPECT_EQ(e.kind(), plataforma::bd::ErrorKind::Changed);
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("El registro ha sido modificado o borrado por otro usuario."));
        }
        EXPECT_EQ(notas(), antes);
        EXPECT_FALSE(conexion().inTransaction());
    }
    // Its quantity corrected, it to a stored order line, and deleted: taken back silently.
    guardar(1, 1, 2);
    EXPECT_EQ(servido(7, 3), 3);
    guardar(1, 3, 1);
    EXPECT_EQ(servido(7, 3), 4);
    conLinea(1, [this](Table& t) { BorrarLineaAlbaran(conexion(), t); });
    EXPECT_EQ(servido(7, 3), 3);
    EXPECT_EQ(notas(), QString());

    // Through a window that picked the order line before another back office deleted
    // it: told, and what was keyed stays to be corrected.
    TfrmAlbaranes& v = abrirAlbaranes(1);
    v.Editar->trigger();
    ui.onModal<TfrmBusquedaArticulosPedidos>([](TfrmBusquedaArticulosPedidos& b) {
        b.CodClave = QStringLiteral("7");
        b.CodClave2 = QStringLiteral("3");
        b.CodClave3 = QStringLiteral("5");
        return 1;
    });
    v.lineas->Nuevo->trigger();
    v.sbBuscarArticulosPedidos->click();
    sql(QStringLiteral("DELETE FROM PV_PEDIDOS_LINEAS WHERE IdPedido = 7 AND Linea = 3"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El registro ha sido modificado o borrado por otro usuario.")});
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Insert);
    EXPECT_EQ(notas(), QString());
    v.Cancelar->trigger();
}

// Through the window: "P" picks a pending order line; a cancelled line writes
// nothing; an edited line is credited once, with its latest quantity.
TEST_P(PruebaAlbaranes, LineaDeUnPedidoPendienteEnLaVentana) {
    preparar();
    TfrmAlbaranes& v = abrirAlbaranes(1);
    v.Editar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
    EXPECT_FALSE(v.PanelLineaAbierto());
    const auto pendiente = [this](int pedido, int linea, int articulo) {
        ui.onModal<TfrmBusquedaArticulosPedidos>([=](TfrmBusquedaArticulosPedidos& b) {
            b.CodClave = QString::number(pedido);
            b.CodClave2 = QString::number(linea);
            b.CodClave3 = QString::number(articulo);
            return 1;
        });
    };
    v.lineas->Nuevo->trigger();
    EXPECT_TRUE(v.PanelLineaAbierto());  // at once
    pendiente(7, 1, 1);
    v.sbBuscarArticulosPedidos->click();
    EXPECT_EQ(v.DBedtCantidadServida->text(), QStringLiteral("2"));  // 10 ordered, 8 served
    EXPECT_EQ(v.DBedtUnidades->text(), QStringLiteral("CAJ12"));
    EXPECT_EQ(v.DBedtRefProveedor->text(), QStringLiteral("R-1"));
    v.lineas->Cancelar->trigger();
    EXPECT_FALSE(v.PanelLineaAbierto());
    EXPECT_EQ(servidos(), QStringLiteral("8 -1 3 [1]"));

    v.lineas->Nuevo->trigger();
    pendiente(7, 2, 2);
    v.sbBuscarArticulosPedidos->click();
    v.DBedtCantidadServida->writeText(QStringLiteral("4"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{});
    EXPECT_EQ(servidos(), QStringLiteral("8 4 3 [2]"));
    {
        // The units served stand out among the lines: bold maroon (the rest in the grid's font).
        const plataforma::ui::GridModel* m = v.lineas->Rejilla->gridModel();
        int c = 0;
        while (c < m->columnCount() && m->column(c).fieldName != QStringLiteral("CantidadServida")) ++c;
        ASSERT_LT(c + 1, m->columnCount());
        ASSERT_GT(m->rowCount(), 0);
        EXPECT_TRUE(m->index(0, c).data(Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(m->index(0, c).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0x80, 0, 0));
        EXPECT_FALSE(m->index(0, c + 1).data(Qt::FontRole).isValid());
        EXPECT_FALSE(m->index(0, c + 1).data(Qt::ForegroundRole).isValid());
    }
    v.lineas->Editar->trigger();
    EXPECT_TRUE(v.DBedtIdArticulo->isReadOnly());  // a stored line keeps its article
    EXPECT_FALSE(v.sbBuscarArticulos->isEnabled());
    EXPECT_FALSE(v.sbBuscarArticulosPedidos->isEnabled());
    EXPECT_FALSE(v.DBedtCantidadServida->isReadOnly());
    v.DBedtCantidadServida->writeText(QStringLiteral("7"));
    v.lineas->Cancelar->trigger();
    EXPECT_EQ(servidos(), QStringLiteral("8 4 3 [2]"));
    v.lineas->Editar->trigger();
    v.DBedtCantidadServida->writeText(QStringLiteral("7"));
    v.Aceptar->trigger();  // the header's Aceptar posts the pending line first
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(servidos(), QStringLiteral("8 7 3 [2]"));

    // A line without article is refused and kept.
    v.Editar->trigger();
    v.lineas->Nuevo->trigger();
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Error al introducir datos: Ha ocurrido un error.\n Por favor revise "
                                                     "los datos")});
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Insert);
    v.Cancelar->trigger();
    EXPECT_FALSE(v.PanelLineaAbierto());

    // Deleting the line gives back what it served.
    v.Editar->trigger();
    ui.answer(Answer::Yes);
    v.lineas->Borrar->trigger();
    EXPECT_EQ(servidos(), QStringLiteral("8 0 3 [2]"));
}

// Order 7 of supplier 1, sent, into warehouse 1: line 1 of 2 boxes of cola, line 2
// of 3 boxes of water, nothing served; the 36 of water and 24 of cola pending. Note
// 1 in process. What a line picked from an order line of another article meets.
class PruebaAlbaranesDeOtroArticulo : public PruebaAlbaranes {
protected:
    void SetUp() override {
        PruebaAlbaranes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET NOMBRE = 'Refresco de cola' WHERE ID_ARTICULO = 2"));
        pedido(7, 1, 1, QStringLiteral("1"));
        linea(7, 1, 2, 2, QStringLiteral("CAJ12"));
        linea(7, 2, 1, 3, QStringLiteral("CAJ12"));
        sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = 0 WHERE IdPedido = 7"));
        stock(1, 1, 0, 0, 36);
        stock(1, 2, 0, 0, 24);
        albaran(1, 1, 1);
    }
    // "P" in the note window's line being keyed, on order 7's line `linea`.
    void elegirDelPedido(TfrmAlbaranes& v, int linea, int articulo) {
        ui.onModal<TfrmBusquedaArticulosPedidos>([=](TfrmBusquedaArticulosPedidos& b) {
            b.CodClave = QStringLiteral("7");
            b.CodClave2 = QString::number(linea);
            b.CodClave3 = QString::number(articulo);
            return 1;
        });
        v.sbBuscarArticulosPedidos->click();
    }
    // The note's lines as "line:article:quantity:order:order line".
    QString notas() {
        return soporte::filasComoTexto(conexion(), QStringLiteral("SELECT Linea, IdArticulo, CantidadServida, IdPedido, "
                                                                  "LineaPedido FROM PV_ALBARANES_LINEAS WHERE IdAlbaran "
                                                                  "= 1 ORDER BY Linea"));
    }
    // Order 7's lines served, its state, and what is pending of water and cola.
    QString pedido7() {
        return QStringLiteral("%1 %2 [%3] %4 %5")
            .arg(servido(7, 1))
            .arg(servido(7, 2))
            .arg(estadoPedido(7))
            .arg(pendiente(1, 1))
            .arg(pendiente(1, 2));
    }
    // The order window deletes order 7.
    void borrarPedido7() {
        TfrmPedidosAproveedores& p = abrirPedidos(7);
        ui.answer(Answer::Yes);
        p.Borrar->trigger();
        EXPECT_EQ(textos(), QStringList());
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido = 7")).toInt(), 0);
    }
    static QString aguaNoCola() {
        return QStringLiteral("La línea 2 del pedido 7 es de «Agua», no de «Refresco de cola»: cancele la línea (o "
                              "bórrela, si ya estaba guardada) y añádala de nuevo, eligiendo con «P» la línea de su "
                              "artículo o tecleando el artículo sin «P».");
    }
};

// The water line picked with "P", then cola typed over it: refused where the line
// is accepted and where the note is, naming both; nothing is written, the water
// line is still unserved with its 36 pending, and the order can still be deleted.
TEST_P(PruebaAlbaranesDeOtroArticulo, ElArticuloTecleadoSobreUnaLineaElegida) {
    TfrmAlbaranes& v = abrirAlbaranes(1);
    v.Editar->trigger();
    v.lineas->Nuevo->trigger();
    elegirDelPedido(v, 2, 1);
    EXPECT_EQ(v.DBedtCantidadServida->text(), QStringLiteral("3"));
    v.DBedtIdArticulo->setFocus();
    v.DBedtIdArticulo->selectAll();
    QTest::keyClicks(v.DBedtIdArticulo, QStringLiteral("2"));
    QTest::keyClick(v.DBedtIdArticulo, Qt::Key_Return);
    EXPECT_EQ(v.lblNombreArt->text(), QStringLiteral("Refresco de cola"));
    const QString antes = pedido7();
    EXPECT_EQ(antes, QStringLiteral("0 0 [1] 36 24"));

    v.lineas->Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{aguaNoCola()});
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Insert);
    v.Aceptar->trigger();  // the note's Aceptar writes the pending line with it
    EXPECT_EQ(textos(), QStringList{aguaNoCola()});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
    EXPECT_EQ(notas(), QString());
    EXPECT_EQ(pedido7(), antes);
    EXPECT_FALSE(conexion().inTransaction());

    // Cancelled and keyed again with the article alone: a line of no order line.
    v.lineas->Cancelar->trigger();
    v.lineas->Nuevo->trigger();
    v.DBedtIdArticulo->setFocus();
    QTest::keyClicks(v.DBedtIdArticulo, QStringLiteral("2"));
    QTest::keyClick(v.DBedtIdArticulo, Qt::Key_Return);
    v.DBedtCantidadServida->writeText(QStringLiteral("3"));
    v.Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList());
    EXPECT_EQ(notas(), QStringLiteral("1:2:3::"));
    EXPECT_EQ(pedido7(), antes);
    EXPECT_EQ(soporte::servidoQueNoCuadra(conexion()), QStringList());
    cerrar();
    borrarPedido7();
}

// A note line of cola that names the water line, stored so by an older database
// with the 3 boxes it brought served on that line: editing it is refused with the
// same message; the water line is served only what lines of water bring; the line
// deleted as the message says, the order goes back to sent and can be deleted.
TEST_P(PruebaAlbaranesDeOtroArticulo, UnaLineaGuardadaDeOtroArticulo) {
    lineaNota(1, 1, {2, 3, QStringLiteral("CAJ12"), 1, 1, 7, 2});
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = 3 WHERE IdPedido = 7 AND Linea = 2"));
    sql(QStringLiteral("UPDATE PV_PEDIDOS SET Estado = '2' WHERE IdPedido = 7"));
    ASSERT_EQ(pedido7(), QStringLiteral("0 3 [2] 36 24"));

    TfrmAlbaranes& v = abrirAlbaranes(1);
    v.Editar->trigger();
    ASSERT_TRUE(v.lineas->tblLineas.locate(QStringLiteral("Linea"), {1}));
    v.lineas->Editar->trigger();
    v.DBedtCantidadServida->writeText(QStringLiteral("2"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{aguaNoCola()});
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Edit);
    v.lineas->Cancelar->trigger();
    EXPECT_EQ(notas(), QStringLiteral("1:2:3:7:2"));

    // A box of water picked from the water line: served what the water brings.
    v.lineas->Nuevo->trigger();
    elegirDelPedido(v, 2, 1);
    v.DBedtCantidadServida->writeText(QStringLiteral("1"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList());
    EXPECT_EQ(pedido7(), QStringLiteral("0 1 [2] 36 24"));
    EXPECT_EQ(soporte::servidoQueNoCuadra(conexion()), QStringList());

    // Both deleted, the cola line first.
    for (int linea : {1, 2}) {
        ASSERT_TRUE(v.lineas->tblLineas.locate(QStringLiteral("Linea"), {linea}));
        ui.answer(Answer::Yes);
        v.lineas->Borrar->trigger();
        EXPECT_EQ(textos(), QStringList());
    }
    v.Aceptar->trigger();
    EXPECT_EQ(notas(), QString());
    EXPECT_EQ(pedido7(), QStringLiteral("0 0 [1] 36 24"));
    cerrar();
    borrarPedido7();
}

// Deleting a note leaves its order lines served what the lines of the other notes
// bring; a transferred note's stock stays, and what it received is awaited again.
TEST_P(PruebaAlbaranes, BorrarUnAlbaran) {
    preparar();
    lineaNota(1, 1, {1, 2, QStringLiteral("CAJ12"), 1, 1, 7, 1});
    lineaNota(1, 2, {2, 4, QStringLiteral("CAJ12"), 1, 1, 7, 2});
    lineaNota(1, 3, {5, 1, QStringLiteral("UD")});
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = 10 WHERE IdPedido = 7 AND Linea = 1"));
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = 4 WHERE IdPedido = 7 AND Linea = 2"));
    albaran(2, 1, 1, QStringLiteral("1"));
    lineaNota(2, 1, {1, 1, QStringLiteral("CAJ12"), 1, 1, 7, 3});
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = 4 WHERE IdPedido = 7 AND Linea = 3"));
    stock(1, 1, 12, 0, 108);  // order 7 awaits 10 boxes of 12 of water, note 2 brought one

    TfrmAlbaranes& v = abrirAlbaranes(1);
    ui.answer(Answer::Yes);
    v.Borrar->trigger();
    EXPECT_EQ(textos(), QStringList{});
    EXPECT_EQ(servidos(), QStringLiteral("8 0 4 [2]"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = 1")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES WHERE IdAlbaran = 1")).toInt(), 0);
    EXPECT_DOUBLE_EQ(pendiente(1, 1), 108);  // a note in process received nothing

    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("IdAlbaran"), {2}));
    ui.answer(Answer::Yes);
    v.Borrar->trigger();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = 2")).toInt(), 0);
    EXPECT_EQ(servidos(), QStringLiteral("8 0 3 [2]"));
    EXPECT_DOUBLE_EQ(existencias(1, 1), 12);
    EXPECT_DOUBLE_EQ(pendiente(1, 1), 120);
}

// A new note's number is taken again when another window saved that number meanwhile.
TEST_P(PruebaAlbaranes, NumeroDeUnAlbaranNuevo) {
    TfrmAlbaranes& v = abrirAlbaranes();
    v.Nuevo->trigger();
    EXPECT_EQ(v.DBedtIdAlbaran->text(), QStringLiteral("1"));  // the first of an empty table
    EXPECT_EQ(v.lblEstado->text(), QStringLiteral("En Proceso"));
    v.Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Aviso: Cómo mínimo deben añadirse los datos del proveedor y del "
                                                     "almacén")});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    albaran(1, 2, 2);  // another window
    v.edtIdProveedor->writeText(QStringLiteral("1"));
    v.DBedtIdAlmacen->writeText(QStringLiteral("1"));
    v.Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{});
    EXPECT_EQ(v.DBedtIdAlbaran->text(), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IdProveedor FROM PV_ALBARANES WHERE IdAlbaran = 2")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT Estado FROM PV_ALBARANES WHERE IdAlbaran = 2")).toString(), QStringLiteral("0"));

    // Its first line typed by hand: line 1, no order, the header's supplier and warehouse, now.
    v.Editar->trigger();
    ui.onModal<TfrmBusquedaArticulos>([](TfrmBusquedaArticulos& b) {
        b.CodClave = QStringLiteral("2");
        return 1;
    });
    v.lineas->Nuevo->trigger();
    v.sbBuscarArticulos->click();
    EXPECT_EQ(v.DBedtRefProveedor->text(), QStringLiteral("BN-CO"));
    v.DBedtCantidadServida->writeText(QStringLiteral("3"));
    v.DBedtUnidades->writeText(QStringLiteral("UD"));
    v.lineas->Aceptar->trigger();
    const auto l = conexion().select(QStringLiteral("SELECT Linea, IdPedido, IdProveedor, IdAlmacen, FechaPedido, "
                                                    "PrecioArticulo FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = 2"));
    ASSERT_EQ(l->rowCount(), 1);
    EXPECT_EQ(l->value(0, 0).toInt(), 1);
    EXPECT_TRUE(l->value(0, 1).isNull() || !l->value(0, 1).isValid());
    EXPECT_EQ(l->value(0, 2).toInt(), 1);
    EXPECT_EQ(l->value(0, 3).toInt(), 1);
    EXPECT_LT(plataforma::texto::fromOleDate(l->value(0, 4).toDouble()).secsTo(QDateTime::currentDateTime()), 60);
    EXPECT_DOUBLE_EQ(l->value(0, 5).toDouble(), 0.4);

    // The same article chosen again through the search is refused and the line cancelled.
    v.lineas->Nuevo->trigger();
    v.sbBuscarArticulos->click();
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Artículo repetido: El artículo seleccionado ya está añadido en este "
                                                     "pedido. ")});
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Browse);
}

// What a code typed in a line finds, in the order the kinds are tried.
TEST_P(PruebaAlbaranes, ArticuloPorCodigo) {
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET CODIGOBARRAS = '8410001', REF_PROVEEDOR = 'PROPIA-2' WHERE ID_ARTICULO = 2"));
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET REF_PROVEEDOR = 'PROPIA-5' WHERE ID_ARTICULO = 5"));
    sql(QStringLiteral("INSERT INTO PV_CODBART (CODIGOBARRAS, ID_ARTICULO) VALUES ('3', 1), ('7700', 5)"));
    const struct {
        const char* codigo;
        int proveedor;
        char tipo;
        int articulo;
        const char *nombre, *referencia;
        double precio;  // -1: none
    } casos[] = {
        {"3", 1, '1', 1, "Agua", "BN-AG", 0.2},          // a barcode before the article id 3
        {"7700", 2, '1', 5, "Tónica", nullptr, -1},       // supplier 2 does not sell it
        {"2", 2, '2', 2, "Cola", "BS-CO", 0.38},
        {"5", 2, '2', 5, "Tónica", nullptr, -1},          // the article found, never article 0
        {"8410001", 1, '3', 2, "Cola", "BN-CO", 0.4},
        {"PROPIA-5", 2, '4', 5, "Tónica", "PROPIA-5", -1}, // the typed code as reference
        {"PROPIA-2", 1, '4', 2, "Cola", "BN-CO", 0.4},
        {"BS-CO", 1, '5', 2, "Cola", "BS-CO", 0.38},      // another supplier's reference
        {"nada", 1, 0, 0, "", nullptr, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const ArticuloCodigo a = BuscarArticuloPorCodigo(conexion(), QLatin1String(c.codigo), c.proveedor);
        EXPECT_EQ(a.tipo, c.tipo);
        EXPECT_EQ(a.articulo, c.articulo);
        EXPECT_EQ(a.nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(a.referencia.value_or(QStringLiteral("<ninguna>")),
                  c.referencia ? QString::fromUtf8(c.referencia) : QStringLiteral("<ninguna>"));
        EXPECT_EQ(a.precio.value_or(-1), c.precio);
    }

    // In the window, Enter on a new line fills it; on an edited line it does nothing.
    // The edit is bound to the integer IdArticulo: only the digits typed reach it.
    albaran(1, 1, 1);
    TfrmAlbaranes& v = abrirAlbaranes(1);
    v.Editar->trigger();
    v.lineas->Nuevo->trigger();
    v.DBedtIdArticulo->setFocus();
    QTest::keyClicks(v.DBedtIdArticulo, QStringLiteral("84a1-0.0 0+1"));
    EXPECT_EQ(v.DBedtIdArticulo->text(), QStringLiteral("8410001"));
    QTest::keyClick(v.DBedtIdArticulo, Qt::Key_Return);
    EXPECT_EQ(v.lineas->tblLineas.fieldByName(QStringLiteral("IdArticulo"))->asInteger(), 2);
    EXPECT_EQ(v.lblNombreArt->text(), QStringLiteral("Cola"));
    EXPECT_EQ(v.DBedtRefProveedor->text(), QStringLiteral("BN-CO"));
}

// A note made from an order: the supplier's open orders listed newest first, the
// lines appended after the note's own with what is still pending, the order's
// date, supplier and warehouse, and no link to the order line; the order untouched.
TEST_P(PruebaAlbaranes, UnAlbaranDesdeUnPedido) {
    pedido(12, 1, 2, QStringLiteral("2"), QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    linea(12, 1, 1, 10, QStringLiteral("CAJ12"), 0.25);
    linea(12, 2, 2, 10, QStringLiteral("CAJ24"), 0.5);
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = 4 WHERE IdPedido = 12 AND Linea = 1"));
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = NULL WHERE IdPedido = 12 AND Linea = 2"));
    pedido(13, 1, 1, QStringLiteral("0"), QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    pedido(14, 1, 1, QStringLiteral("3"), QDateTime(QDate(2026, 3, 6), QTime(9, 0)));  // served: not listed
    pedido(15, 2, 1, QStringLiteral("0"), QDateTime(QDate(2026, 3, 6), QTime(9, 0)));  // another supplier
    albaran(1, 1, 1);
    for (int l = 1; l <= 3; ++l) lineaNota(1, l, {5, 1, QStringLiteral("UD")});
    const QString pedidoAntes = lineas(12).join(QLatin1Char(',')) + QString::number(servido(12, 1)) + estadoPedido(12);

    TfrmAlbaranes& v = abrirAlbaranes(1);
    EXPECT_FALSE(v.CargaDatos->isEnabled());  // only while the note is edited
    v.Editar->trigger();
    ASSERT_TRUE(v.CargaDatos->isEnabled());

    QStringList listados;
    const auto elegir = [&](int indice, bool copiar, int resultado) {
        ui.onModal<TfrmSeleccionPedido>([&listados, indice, copiar, resultado](TfrmSeleccionPedido& d) {
            listados.clear();
            for (int i = 0; i < d.DBLookupComboBox1->count(); ++i) listados << d.DBLookupComboBox1->itemText(i);
            if (indice >= 0) d.DBLookupComboBox1->setCurrentIndex(indice);
            (copiar ? d.rbtSi : d.rbtNo)->setChecked(true);
            return resultado;
        });
    };
    // Cancelled: told, and the note's edit cancelled.
    elegir(-1, true, 0);
    v.CargaDatos->trigger();
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral(" Pedido Incorrecto : No ha seleccionado ningún Pedido. Se ha "
                                                     "cancelado la operación ")});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    ASSERT_EQ(listados.size(), 2);
    EXPECT_TRUE(listados[0].startsWith(QStringLiteral(" Nº  13 [ En Proceso   ]"))) << listados[0].toStdString();
    EXPECT_TRUE(listados[1].startsWith(QStringLiteral(" Nº  12 [ Semi-Servido ]"))) << listados[1].toStdString();

    // Refused at the question.
    v.Editar->trigger();
    elegir(1, true, 1);
    ui.answer(Answer::No);
    v.CargaDatos->trigger();
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral(" Traspaso abortado : Se ha cancelado la operación ")});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS")).toInt(), 3);

    // Order 12, its pending quantities.
    v.Editar->trigger();
    elegir(1, true, 1);
    ui.answer(Answer::Yes);
    v.CargaDatos->trigger();
    EXPECT_EQ(textos(), QStringList{});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(v.lineas->tblLineas.recordCount(), 5);
    const auto copiadas = conexion().select(
        QStringLiteral("SELECT Linea, IdArticulo, CantidadServida, IdPedido, LineaPedido, FechaPedido, IdProveedor, "
                       "IdAlmacen, PrecioArticulo, Unidades FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = 1 AND Linea > 3 "
                       "ORDER BY Linea"));
    ASSERT_EQ(copiadas->rowCount(), 2);
    const struct {
        int linea, articulo;
        double cantidad, precio;
        const char* unidad;
    } esperadas[] = {{4, 1, 6, 0.25, "CAJ12"}, {5, 2, 10, 0.5, "CAJ24"}};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(copiadas->value(r, 0).toInt(), esperadas[r].linea);
        EXPECT_EQ(copiadas->value(r, 1).toInt(), esperadas[r].articulo);
        EXPECT_DOUBLE_EQ(copiadas->value(r, 2).toDouble(), esperadas[r].cantidad);
        EXPECT_EQ(copiadas->value(r, 3).toInt(), 12);
        EXPECT_TRUE(copiadas->value(r, 4).isNull() || !copiadas->value(r, 4).isValid());
        EXPECT_DOUBLE_EQ(copiadas->value(r, 5).toDouble(),
                         plataforma::texto::toOleDate(QDateTime(QDate(2026, 3, 1), QTime(9, 0))));
        EXPECT_EQ(copiadas->value(r, 6).toInt(), 1);
        EXPECT_EQ(copiadas->value(r, 7).toInt(), 2);  // the order's warehouse
        EXPECT_DOUBLE_EQ(copiadas->value(r, 8).toDouble(), esperadas[r].precio);
        EXPECT_EQ(copiadas->value(r, 9).toString(), QLatin1String(esperadas[r].unidad));
    }
    EXPECT_EQ(lineas(12).join(QLatin1Char(',')) + QString::number(servido(12, 1)) + estadoPedido(12), pedidoAntes);

    // Copied again, "No": the lines again, nothing as received.
    v.Editar->trigger();
    elegir(-1, false, 1);  // the newest, untouched: order 13, which has no lines
    ui.answer(Answer::Yes);
    v.CargaDatos->trigger();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS")).toInt(), 5);
    EXPECT_EQ(CopiarPedidoEnAlbaran(conexion(), 1, 12, false), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(CantidadServida) FROM PV_ALBARANES_LINEAS WHERE Linea > 5")).toDouble(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT MAX(Linea) FROM PV_ALBARANES_LINEAS")).toInt(), 7);

    // Not into a transferred note.
    sql(QStringLiteral("UPDATE PV_ALBARANES SET Estado = '1'"));
    EXPECT_THROW(CopiarPedidoEnAlbaran(conexion(), 1, 12, true), plataforma::bd::DatabaseError);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS")).toInt(), 7);
}

// One note line per order line, with what is still to serve and never less than 0:
// a line served whole, or beyond (lowered after a pick), brings 0.
TEST_P(PruebaAlbaranes, UnaCopiaNuncaTraeCantidadesNegativas) {
    pedido(12, 1, 1, QStringLiteral("2"));
    const struct {
        int pedida, servida, copiada;
    } casos[] = {{10, 4, 6}, {10, 10, 0}, {1, 2, 0}};
    for (int l = 1; l <= 3; ++l) {
        linea(12, l, l, casos[l - 1].pedida, QStringLiteral("CAJ12"));
        sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = :s WHERE IdPedido = 12 AND Linea = :l"),
            {{QStringLiteral("s"), casos[l - 1].servida}, {QStringLiteral("l"), l}});
    }
    albaran(1, 1, 1);
    for (bool copiar : {true, false}) {
        SCOPED_TRACE(copiar);
        sql(QStringLiteral("DELETE FROM PV_ALBARANES_LINEAS"));
        EXPECT_EQ(CopiarPedidoEnAlbaran(conexion(), 1, 12, copiar), 3);
        EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT IdArticulo, CantidadPedida, CantidadServida "
                                                                     "FROM PV_ALBARANES_LINEAS ORDER BY Linea")),
                  copiar ? QStringLiteral("1:6:6 | 2:0:0 | 3:0:0") : QStringLiteral("1:6:0 | 2:0:0 | 3:0:0"));
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaAlbaranes);
MVLT_EN_AMBOS_MOTORES(PruebaAlbaranesDeOtroArticulo);

}  // namespace

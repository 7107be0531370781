// "Artículos Proveedor": a line for every article of the order's supplier whose
// stock in the order's warehouse, with what is pending, is below its minimum; the
// lines and the order written in one transaction.
#include "BaseStocks.h"

#include "admin/principal/Editorlineas.h"
#include "plataforma/ui/DBControles.h"
#include "soporte/Fallos.h"

#include <QAction>

namespace {

using plataforma::bd::DatasetState;

class PruebaLineasAutomaticas : public admin_prueba::BaseStocks {
protected:
    void SetUp() override {
        BaseStocks::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK) VALUES (6, 'Vasos', 0)"));
        stock(1, 1, 10, 20, 0, 2, QStringLiteral("CAJ24"));  // below: 2 boxes of 24
        stock(1, 2, 5, 20, 0, 1, QStringLiteral("CAJ12"));   // below, sold by both suppliers
        stock(1, 5, 5, 10, 5, 1, QStringLiteral("CAJ24"));   // with what is pending it reaches the minimum
        stock(1, 3, 0, 5, 0, 3, QStringLiteral("UD"));       // below, and its stock is not kept
        stock(2, 1, 0, 10, 0, 1, QStringLiteral("UD"));      // another warehouse
        sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, PENDIENTE_RECIBIR) VALUES (1, 6, 0, "
                           "0)"));
        sql(QStringLiteral("UPDATE PV_STOCK SET STOCK_MIN = NULL WHERE ID_ARTICULO = 6"));  // no minimum: never
        pedido(1, 1, 1);
        for (int l = 1; l <= 3; ++l) linea(1, l, 6, 1, QStringLiteral("UD"));
        pedido(2, 2, 1);
        pedido(3, 2, 2);
    }

    // The order in edit with its notes changed, then the automatic lines.
    TfrmPedidosAproveedores& ejecutar(int numero) {
        TfrmPedidosAproveedores& v = abrirPedidos(numero);
        EXPECT_FALSE(v.Articulosproveedor->isEnabled());
        v.Editar->trigger();
        EXPECT_TRUE(v.Articulosproveedor->isEnabled());
        v.tblPrincipal.fieldByName(QStringLiteral("Notas"))->setAsString(QStringLiteral("urgente"));
        v.Articulosproveedor->trigger();
        return v;
    }
    QString notas(int numero) {
        return valor(QStringLiteral("SELECT Notas FROM PV_PEDIDOS WHERE IdPedido = :n"), {{QStringLiteral("n"), numero}})
            .toString();
    }
    // "line:article:quantity:unit:reference:price" of the lines after the first `desde`.
    QStringList nuevas(int numero, int desde) {
        QStringList l;
        const auto s = conexion().select(
            QStringLiteral("SELECT Linea, IdArticulo, CantidadPedida, Unidades, RefProveedor, PrecioArticulo FROM "
                           "PV_PEDIDOS_LINEAS WHERE IdPedido = :n AND Linea > :d ORDER BY Linea"),
            {{QStringLiteral("n"), numero}, {QStringLiteral("d"), desde}});
        for (int r = 0; r < s->rowCount(); ++r)
            l << QStringLiteral("%1:%2:%3:%4:%5:%6")
                     .arg(s->value(r, 0).toInt())
                     .arg(s->value(r, 1).toInt())
                     .arg(s->value(r, 2).toInt())
                     .arg(s->value(r, 3).toString(), s->value(r, 4).toString())
                     .arg(s->value(r, 5).toDouble());
        return l;
    }
};

TEST_P(PruebaLineasAutomaticas, LosArticulosBajoMinimoDelProveedor) {
    TfrmPedidosAproveedores& v = ejecutar(1);
    EXPECT_EQ(mensajes(), QStringList());
    // After the three lines the order had, in article order, with the supplier's reference and price.
    EXPECT_EQ(nuevas(1, 3), (QStringList{QStringLiteral("4:1:2:CAJ24:BN-AG:0.2"), QStringLiteral("5:2:1:CAJ12:BN-CO:0.4"),
                                         QStringLiteral("6:3:3:UD:BN-SE:1.5")}));
    EXPECT_EQ(pendiente(1, 1), 48);
    EXPECT_EQ(pendiente(1, 2), 12);
    EXPECT_EQ(pendiente(1, 3), 0);  // its stock is not kept
    EXPECT_EQ(pendiente(1, 5), 5);
    EXPECT_EQ(pendiente(2, 1), 0);
    // The order is saved with them, and the window shows them.
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(notas(1), QStringLiteral("urgente"));
    EXPECT_EQ(v.lineas->tblLineas.recordCount(), 6);

    // Right after, only what is still below its minimum.
    v.Editar->trigger();
    v.Articulosproveedor->trigger();
    EXPECT_EQ(nuevas(1, 6), (QStringList{QStringLiteral("7:2:1:CAJ12:BN-CO:0.4"), QStringLiteral("8:3:3:UD:BN-SE:1.5")}));
    EXPECT_EQ(pendiente(1, 2), 24);
}

TEST_P(PruebaLineasAutomaticas, CadaArticuloUnaVezConLosDatosDeSuProveedor) {
    ejecutar(2);
    EXPECT_EQ(nuevas(2, 0), QStringList{QStringLiteral("1:2:1:CAJ12:BS-CO:0.38")});
    EXPECT_EQ(pendiente(1, 2), 12);
}

TEST_P(PruebaLineasAutomaticas, SinArticulosSeDiceYNadaCambia) {
    TfrmPedidosAproveedores& v = ejecutar(3);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Sin datos para añadir al Pedido: No se han encontrado artículos bajos "
                                                     "de stock del proveedor seleccionado en este almacén")});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
    EXPECT_TRUE(notas(3).isEmpty());
    EXPECT_TRUE(lineas(3).isEmpty());
    v.Cancelar->trigger();
}

// A failure at any step: nothing of the run is written, the error is told and the
// order stays in edit with what was typed; once the failure is gone it goes through.
TEST_P(PruebaLineasAutomaticas, UnFalloNoDejaNadaAMedias) {
    const struct {
        const char *nombre, *tabla, *evento, *condicion;
    } pasos[] = {
        {"la segunda línea", "PV_PEDIDOS_LINEAS", "INSERT", "NEW.Linea = 5"},
        {"la reserva de la segunda", "PV_STOCK", "UPDATE", "OLD.ID_ARTICULO = 2"},
        {"el pedido", "PV_PEDIDOS", "UPDATE", ""},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.nombre);
        soporte::inyectarFallo(conexion(), QLatin1String(p.tabla), QLatin1String(p.evento), QLatin1String(p.condicion));
        TfrmPedidosAproveedores& v = ejecutar(1);
        soporte::quitarFallo(conexion());
        ASSERT_EQ(ui.shown().back().icon, plataforma::ui::Icon::Error);
        EXPECT_TRUE(ui.shown().back().details.contains(soporte::kTextoInyectado));
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
        EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("Notas"))->asString(), QStringLiteral("urgente"));
        EXPECT_EQ(lineas(1).size(), 3);
        EXPECT_EQ(pendiente(1, 1), 0);
        EXPECT_EQ(pendiente(1, 2), 0);
        EXPECT_TRUE(notas(1).isEmpty());
        v.Articulosproveedor->trigger();
        EXPECT_EQ(lineas(1).size(), 6);
        EXPECT_EQ(pendiente(1, 2), 12);
        // Back as it was for the next step.
        cerrar();
        sql(QStringLiteral("DELETE FROM PV_PEDIDOS_LINEAS WHERE IdPedido = 1 AND Linea > 3"));
        sql(QStringLiteral("UPDATE PV_STOCK SET PENDIENTE_RECIBIR = 0 WHERE ID_ARTICULO IN (1, 2)"));
        sql(QStringLiteral("UPDATE PV_PEDIDOS SET Notas = NULL"));
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaLineasAutomaticas);

}  // namespace

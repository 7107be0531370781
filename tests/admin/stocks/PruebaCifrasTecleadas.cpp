// Sizes and quantities that make no sense are refused in the box where they are
// typed, when the line or the record is accepted, each naming its field and the range
// it takes; what is refused is not saved and the record stays to be corrected. A
// note line's negative quantity (goods given back) is taken.
#include "BaseStocks.h"

#include "admin/principal/Editorlineas.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/stocks/Formunidadespedidos.h"
#include "plataforma/ui/DBControles.h"

#include <QAction>
#include <QTest>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

class PruebaCifrasTecleadas : public admin_prueba::BaseStocks {
protected:
    void TearDown() override {
        delete frmUnidadesPedidos;
        BaseStocks::TearDown();
    }
    // What the user does: the box's text replaced by what is typed, key by key.
    static void teclear(DBEdit* caja, const QString& texto) {
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
};

TEST_P(PruebaCifrasTecleadas, CadaCajaRechazaLoQueNoAdmiteAlAceptar) {
    pedido(1, 1, 1);
    linea(1, 1, 1, 2, QStringLiteral("UD"));
    albaran(1, 1, 1);
    const QString rangoCantidad = QStringLiteral("de 0 a 99.999,99."),
                  pedida = QStringLiteral("El campo «Cantidad Pedida» admite de 0 a 99.999."),
                  pedidaEntera = QStringLiteral("El campo «Cantidad Pedida» admite números enteros de 0 a 99.999.");
    // Each case: the window made ready, the box, what is typed, the acceptance, the
    // refusal (empty: taken) and, once accepted, what is stored.
    struct Caso {
        const char* caso;
        std::function<void()> preparar;
        std::function<DBEdit*()> caja;
        const char* tecleado;
        std::function<void()> aceptar;
        std::function<DatasetState()> estado;
        QString rechazo;
        QString consulta, guardado;
    };
    TfrmUnidadesPedidos* unidades = nullptr;
    const auto unidadNueva = [&] {
        AbrirEnMDI(frmUnidadesPedidos, mdi.area);
        unidades = frmUnidadesPedidos;
        if (unidades->tblPrincipal.state() == DatasetState::Browse) {
            unidades->Nuevo->trigger();
            unidades->DBedtUnidad->writeText(QStringLiteral("CAJ6"));
            unidades->DBedtDescripcion->writeText(QStringLiteral("Caja de 6"));
        }
    };
    const auto lineaPedido = [&](int articulo) {
        TfrmPedidosAproveedores& v = frmPedidosAproveedores ? *frmPedidosAproveedores : abrirPedidos(1);
        if (v.tblPrincipal.state() == DatasetState::Browse) v.Editar->trigger();
        if (v.lineas->tblLineas.state() == DatasetState::Browse) {
            ui.onModal<TfrmBusquedaArticulos>([articulo](TfrmBusquedaArticulos& b) {
                b.CodClave = QString::number(articulo);
                return 1;
            });
            v.lineas->Nuevo->trigger();
            v.DBedtUnidades->writeText(QStringLiteral("CAJ24"));
        }
    };
    const auto lineaNota = [&] {
        TfrmAlbaranes& v = frmAlbaranes ? *frmAlbaranes : abrirAlbaranes(1);
        if (v.tblPrincipal.state() == DatasetState::Browse) v.Editar->trigger();
        if (v.lineas->tblLineas.state() == DatasetState::Browse) {
            v.lineas->Nuevo->trigger();
            v.lineas->tblLineas.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(5);
            v.DBedtUnidades->writeText(QStringLiteral("UD"));
        }
    };
    const Caso casos[] = {
        {"unidad de -6", unidadNueva, [&] { return unidades->DBedtNumUnidades; }, "-6",
         [&] { unidades->Aceptar->trigger(); }, [&] { return unidades->tblPrincipal.state(); },
         QStringLiteral("El campo «Número Uds» admite ") + rangoCantidad},
        {"unidad de 0", unidadNueva, [&] { return unidades->DBedtNumUnidades; }, "0",
         [&] { unidades->Aceptar->trigger(); }, [&] { return unidades->tblPrincipal.state(); }, {},
         QStringLiteral("SELECT Num_Unidades FROM PV_UNIDADES WHERE Unidad = 'CAJ6'"), QStringLiteral("0")},
        {"línea de pedido de -5", [&] { lineaPedido(2); }, [&] { return frmPedidosAproveedores->DBedtCantidadPedida; }, "-5",
         [&] { frmPedidosAproveedores->lineas->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); }, pedida},
        {"línea de pedido de 100000", [&] { lineaPedido(2); }, [&] { return frmPedidosAproveedores->DBedtCantidadPedida; },
         "100000", [&] { frmPedidosAproveedores->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); }, pedida},
        // A whole number of order units: the server would round what the file keeps.
        {"línea de pedido de 2,5", [&] { lineaPedido(2); }, [&] { return frmPedidosAproveedores->DBedtCantidadPedida; },
         "2,5", [&] { frmPedidosAproveedores->lineas->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); }, pedidaEntera},
        {"línea de pedido de 99.999,99", [&] { lineaPedido(2); },
         [&] { return frmPedidosAproveedores->DBedtCantidadPedida; }, "99999,99",
         [&] { frmPedidosAproveedores->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); }, pedidaEntera},
        {"línea de pedido de 5", [&] { lineaPedido(2); }, [&] { return frmPedidosAproveedores->DBedtCantidadPedida; }, "5",
         [&] { frmPedidosAproveedores->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->tblPrincipal.state(); }, {},
         QStringLiteral("SELECT CantidadPedida, Unidades FROM PV_PEDIDOS_LINEAS WHERE IdPedido = 1 AND Linea = 2"),
         QStringLiteral("5:CAJ24")},
        {"precio de línea de pedido de 10.000.000 €", [&] { lineaPedido(5); },
         [&] { return frmPedidosAproveedores->DBedtPrecio; }, "10000000",
         [&] { frmPedidosAproveedores->lineas->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); },
         QStringLiteral("El campo «PrecioArticulo» admite de -9.999.999,99 € a 9.999.999,99 €.")},
        {"línea de albarán de 100000", lineaNota, [&] { return frmAlbaranes->DBedtCantidadServida; }, "100000",
         [&] { frmAlbaranes->lineas->Aceptar->trigger(); },
         [&] { return frmAlbaranes->lineas->tblLineas.state(); },
         QStringLiteral("El campo «CantidadServida» admite de -99.999,99 a 99.999,99.")},
        {"línea de albarán de -3 (devolución)", lineaNota, [&] { return frmAlbaranes->DBedtCantidadServida; }, "-3",
         [&] { frmAlbaranes->Aceptar->trigger(); }, [&] { return frmAlbaranes->tblPrincipal.state(); }, {},
         QStringLiteral("SELECT IdArticulo, CantidadServida FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = 1"),
         QStringLiteral("5:-3")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        c.preparar();
        QApplication::processEvents();
        textos();
        teclear(c.caja(), QString::fromUtf8(c.tecleado));
        EXPECT_EQ(c.caja()->text(), QString::fromUtf8(c.tecleado));
        c.aceptar();
        if (!c.rechazo.isEmpty()) {
            EXPECT_EQ(textos(), QStringList{c.rechazo});
            EXPECT_NE(c.estado(), DatasetState::Browse);  // still to be corrected
        } else {
            EXPECT_EQ(textos(), QStringList{});
            EXPECT_EQ(c.estado(), DatasetState::Browse);
            EXPECT_EQ(soporte::filasComoTexto(conexion(), c.consulta), c.guardado);
        }
    }
    // Nothing refused reached the database.
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT Unidad, Num_Unidades FROM PV_UNIDADES WHERE "
                                                                 "Num_Unidades < 0 OR Num_Unidades > 99999.99")),
              QString());
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT IdPedido, Linea, CantidadPedida FROM "
                                                                 "PV_PEDIDOS_LINEAS ORDER BY IdPedido, Linea")),
              QStringLiteral("1:1:2 | 1:2:5"));
}

// An order line stored with decimals in its whole quantity (by an older version, on
// the desktop file) opens as it is, and its other boxes are saved without touching it.
TEST_P(PruebaCifrasTecleadas, UnaLineaGuardadaConDecimalesSeAbreYSeGuarda) {
    pedido(1, 1, 1);
    linea(1, 1, 1, 2, QStringLiteral("UD"));
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadPedida = 2.5"));
    const QString cantidad = valor(QStringLiteral("SELECT CantidadPedida FROM PV_PEDIDOS_LINEAS")).toString();
    TfrmPedidosAproveedores& v = abrirPedidos(1);
    v.Editar->trigger();
    v.lineas->Editar->trigger();
    ASSERT_EQ(v.lineas->tblLineas.state(), DatasetState::Edit);
    QApplication::processEvents();
    textos();
    teclear(v.DBedtPrecio, QStringLiteral("0,75"));
    v.lineas->Aceptar->trigger();
    v.Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT CantidadPedida, PrecioArticulo FROM "
                                                                 "PV_PEDIDOS_LINEAS")),
              cantidad + QStringLiteral(":0.75"));
}

MVLT_EN_AMBOS_MOTORES(PruebaCifrasTecleadas);

}  // namespace

// From an order to the stock, as a manager does it: an order to a supplier, a
// delivery note made from it, the note transferred to stock; the stock window
// shows what came in and the terminal's closing alert no longer lists the
// article. With $MVLT_CAPTURAS set, pictures of the note window (browsing, a line
// being keyed, transferred) and of the order dialog are written there.
#include "BaseStocks.h"

#include "admin/principal/Editorlineas.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/stocks/Formgestionstocks.h"
#include "admin/stocks/Formseleccionpedido.h"
#include "plataforma/ui/DBControles.h"
#include "venta/caja/Consumostock.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMdiSubWindow>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Answer;

class PruebaDeLaCompraAlStock : public admin_prueba::BaseStocks {
protected:
    void TearDown() override {
        delete frmGestionStocks;
        BaseStocks::TearDown();
    }
    void captura(QWidget& w, const char* nombre) {
        QApplication::processEvents();
        const QImage imagen = w.grab().toImage();
        EXPECT_FALSE(imagen.isNull());
        const QString carpeta = qEnvironmentVariable("MVLT_CAPTURAS");
        if (!carpeta.isEmpty() && motor() == plataforma::bd::EngineKind::SQLCipher)
            imagen.save(QDir(carpeta).filePath(QStringLiteral("albaranes-%1.png").arg(QLatin1String(nombre))));
    }
};

TEST_P(PruebaDeLaCompraAlStock, DelPedidoAlAvisoDelCierre) {
    // Water runs short in the bar's warehouse: 5 left, 30 at least.
    stock(1, 1, 5, 30, 0, 2, QStringLiteral("CAJ24"));
    stock(1, 2, 40, 5, 0);
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET PRECIO_MEDIO = 0.25 WHERE ID_ARTICULO = 1"));
    ASSERT_EQ(caja::ArticulosBajoMinimo(conexion()), std::vector<int>{1});

    // The order: 2 boxes of 24 from supplier 1, completed.
    TfrmPedidosAproveedores& p = abrirPedidos();
    p.Nuevo->trigger();
    p.edtIdProveedor->writeText(QStringLiteral("1"));
    p.Aceptar->trigger();
    p.Editar->trigger();
    ui.onModal<TfrmBusquedaArticulos>([](TfrmBusquedaArticulos& b) {
        b.CodClave = QStringLiteral("1");
        return 1;
    });
    p.lineas->Nuevo->trigger();
    p.DBedtCantidadPedida->writeText(QStringLiteral("2"));
    p.DBedtUnidades->writeText(QStringLiteral("CAJ24"));
    p.ALCompletado->trigger();
    EXPECT_EQ(textos(), QStringList{});
    EXPECT_EQ(estadoPedido(1), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(pendiente(1, 1), 48);
    cerrar();

    // The note: supplier and warehouse, saved, then the order's lines.
    TfrmAlbaranes& v = abrirAlbaranes();
    v.SubVentana()->setGeometry(0, 0, 900, 620);
    v.Nuevo->trigger();
    v.edtIdProveedor->writeText(QStringLiteral("1"));
    v.DBedtIdAlmacen->writeText(QStringLiteral("1"));
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    v.Editar->trigger();
    ui.onModal<TfrmSeleccionPedido>([this](TfrmSeleccionPedido& d) {
        EXPECT_EQ(d.GetPedido(), QStringLiteral("1"));  // the newest, without touching the list
        captura(d, "seleccion-pedido");
        return 1;
    });
    ui.answer(Answer::Yes);
    v.CargaDatos->trigger();
    EXPECT_EQ(textos(), QStringList{});
    ASSERT_EQ(v.lineas->tblLineas.recordCount(), 1);
    EXPECT_EQ(v.lineas->tblLineas.fieldByName(QStringLiteral("PedidoCalculado"))->asString(),
              QStringLiteral("Nº: 1  ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));
    captura(*v.SubVentana(), "navegando");
    v.Editar->trigger();
    v.lineas->Editar->trigger();
    captura(*v.SubVentana(), "linea");
    v.Cancelar->trigger();

    // Transferred: the stock came in, nothing is pending, the order's price is the last.
    ui.answer(Answer::Yes);
    v.TraspasoStock->trigger();
    EXPECT_EQ(textos(), QStringList{});
    captura(*v.SubVentana(), "traspasado");
    EXPECT_DOUBLE_EQ(existencias(1, 1), 53);
    EXPECT_DOUBLE_EQ(pendiente(1, 1), 0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO_ULT_COMPRA FROM PV_ARTICULOS WHERE ID_ARTICULO = 1")).toDouble(),
                     0.2);

    // The stock window shows it; the terminal's closing alert no longer lists water.
    AbrirEnMDI(frmGestionStocks, mdi.area);
    ASSERT_TRUE(frmGestionStocks->tblPrincipal.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {1, 1}));
    EXPECT_EQ(frmGestionStocks->edtStock->text(), QStringLiteral("53"));
    EXPECT_EQ(frmGestionStocks->edtRecibir->text(), QStringLiteral("0"));
    EXPECT_EQ(caja::ArticulosBajoMinimo(conexion()), std::vector<int>{});
}

MVLT_EN_AMBOS_MOTORES(PruebaDeLaCompraAlStock);

}  // namespace

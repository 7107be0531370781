// The stock windows on the demo restaurant, browsing and editing inside the main
// window: each opens on real data and lays out; the pictures go to
// $MVLT_CAPTURAS when it is set.
#include "admin/comun/CapturasDemo.h"

#include "admin/stocks/Formalbaranes.h"
#include "admin/stocks/Formalmacen.h"
#include "admin/stocks/Formgestionstocks.h"
#include "admin/stocks/Formpedidosaproveedores.h"
#include "admin/stocks/Formunidadespedidos.h"

#include <QLabel>

namespace {

using CapturasStocks = admin_prueba::CapturasDemo;

TEST_P(CapturasStocks, VentanasDeStocksEnLaDemo) {
    // An order in process: one that can be edited.
    capturar<TfrmPedidosAproveedores>(frmPedidosAproveedores, "pedidos", [](TfrmPedidosAproveedores& v) {
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("Estado"), {QStringLiteral("0")}));
    });
    capturar(frmGestionStocks, "stocks");
    capturar(frmAlmacen, "almacenes");
    capturar(frmUnidadesPedidos, "unidades");
}

// A delivery note transferred to stock, in the main window of a 1024x768 screen:
// the whole transfer date (weekday, date and time) shows inside its frame.
TEST_P(CapturasStocks, AlbaranTraspasadoMuestraSuFechaEntera) {
    TfrmAlbaranes& v = *AbrirEnMDI(frmAlbaranes, mdi.area);
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("Estado"), {QStringLiteral("1")}));
    QApplication::processEvents();
    const QLabel* fecha = v.lblFechaTraspasoValor;
    ASSERT_TRUE(fecha->isVisible());
    ASSERT_FALSE(fecha->text().isEmpty());
    EXPECT_TRUE(fecha->text().endsWith(QStringLiteral("09:15"))) << fecha->text().toStdString();
    // Wide enough for its text, and all of it inside the frame that holds it.
    EXPECT_GE(fecha->width(), fecha->fontMetrics().horizontalAdvance(fecha->text())) << fecha->text().toStdString();
    const QRect enMarco(fecha->mapTo(v.shpImpreso, QPoint(0, 0)), fecha->size());
    EXPECT_TRUE(v.shpImpreso->rect().contains(enMarco));
    guardar(mdi.principal.grab().toImage(), "albaranes", "traspasado");
    v.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MVLT_EN_AMBOS_MOTORES(CapturasStocks);

}  // namespace

// The stock windows on the demo restaurant, browsing and editing inside the main
// window: each opens on real data and lays out; the pictures go to
// $MVLT_CAPTURAS when it is set.
#include "admin/comun/CapturasDemo.h"

#include "admin/stocks/Formalmacen.h"
#include "admin/stocks/Formgestionstocks.h"
#include "admin/stocks/Formpedidosaproveedores.h"
#include "admin/stocks/Formunidadespedidos.h"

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

MVLT_EN_AMBOS_MOTORES(CapturasStocks);

}  // namespace

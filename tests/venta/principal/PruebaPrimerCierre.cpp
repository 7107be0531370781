// The demo restaurant's first day at the terminal: the batch the first opening
// makes holds only what is sold in it, and its closing shows and writes that.
#include "BasePantalla.h"

#include "venta/caja/Formcerrarcaja.h"

#include <QLineEdit>
#include <cmath>

namespace {

// The closing's printouts and files, which this test leaves out; the stock is taken as the terminal does.
class SinImpresion : public ServiciosCierre {
public:
    void ImprimirAlertaStock(const std::vector<int>&, const QString&) override {}
    void ExportarAlertaStock(const std::vector<int>&, const QString&) override {}
    void MostrarAlertaStock(const std::vector<int>&, const QString&) override {}
    void ImprimirCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&) override {}
    void ExportarCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&, const TablaEstadistica&) override {}
    void MostrarInformeCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&) override {}
};

class PrimerCierre : public PantallaVenta {};

TEST_P(PrimerCierre, MuestraLoVendido) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    EXPECT_EQ(DatosKVO.IdLote, QStringLiteral("5"));  // after the demo's closed batches
    // The bravas and the pincho de tortilla, 8,50 €, paid at once in cash.
    const int id = nuevo(QStringLiteral("Tapas"), {QStringLiteral("Bravas"), QStringLiteral("Pincho tortilla")});
    pulsar(pantalla->btnCobroRapido);
    ASSERT_EQ(estado(id), QStringLiteral("2"));

    TfrmCerrarCaja f;
    f.Configurar(DatosKVO.Usuario, QString::number(DatosKVO.IdUsuarioNum), DatosKVO.IdEstablecimiento,
                 DatosKVO.IdCaja, DatosKVO.IdAlmacen, DatosKVO.IdLote, 0);
    f.PonerServicios(std::make_unique<SinImpresion>());
    f.CargarLote();
    const QStringList cifras{f.edtVentas->text(), f.edtTotal->text(), f.edtMetalico->text(),
                             f.edtCreditosConcedidos->text(), f.edtCreditosConcedidosAnt->text()};
    EXPECT_EQ(cifras, (QStringList{"8,5", "8,5", "8,5", "0", "0"}));
    f.btnAceptarClick();
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT Ventas_Lote_Actual, Total_Ventas_Lote_Actual, Metalico, A_Credito, "
                                   "A_Credito_Ant FROM PV_ARQUEO WHERE Id_Caja = 1 AND Id_Lote = 5")),
              QStringLiteral("8.5:8.5:8.5:0:0"));
}

MVLT_EN_AMBOS_MOTORES(PrimerCierre);

}  // namespace

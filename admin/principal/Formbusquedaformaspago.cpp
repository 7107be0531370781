/*
 * Defines the payment-method search over PV_FORMASPAGO; the constructor hands this definition to
 * TfrmBusquedaDefinida and makes the Nombre filter active.
 */
#include "admin/principal/Formbusquedaformaspago.h"


TfrmBusquedaFormasPago* frmBusquedaFormasPago = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaFormasPago");
    d.Titulo = QStringLiteral("Busqueda de formas de pago");
    d.Tabla = QStringLiteral("PV_FORMASPAGO");
    d.Campos = QStringLiteral("ID_FORMAPAGO,CODIGO,NOMBRE,TIPO_COBRO");
    d.FiltroInicial = QStringLiteral("Nombre");
    d.Resultados[0] = QStringLiteral("ID_FORMAPAGO");
    d.Resultados[1] = QStringLiteral("CODIGO");
    // TIPO_COBRO goes to the third result label, lblCodClave3.
    d.Resultados[2] = QStringLiteral("TIPO_COBRO");
    d.Resultados[4] = QStringLiteral("NOMBRE");
    // Both tag-27 filters count as numeric and get 90 pixels each, so only Nombre stretches.
    d.Filtros = {{QStringLiteral("Id"), QStringLiteral("Id_FormaPago"), 27},
                 {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 24},
                 {QStringLiteral("Tipo de cobro"), QStringLiteral("Tipo_Cobro"), 27}};
    d.Columnas = {{QStringLiteral("ID"), QStringLiteral("ID_FORMAPAGO"), 50},
                  {QString(), QStringLiteral("CODIGO"), 90},
                  {QString(), QStringLiteral("NOMBRE"), 270},
                  {QStringLiteral("TIPO"), QStringLiteral("TIPO_COBRO"), 50},
                  {QStringLiteral("TIPO COBRO"), QStringLiteral("TipoCobro"), 140}};
    // TipoCobro shows the Descripcion of the PV_TIPOSCOBRO row whose IdTipoCobro equals this row's
    // TIPO_COBRO.
    d.Buscados = {{QStringLiteral("TipoCobro"), QStringLiteral("TIPO_COBRO"), QStringLiteral("PV_TIPOSCOBRO"),
                   QStringLiteral("IdTipoCobro"), QStringLiteral("Descripcion")}};
    return d;
}

}  // namespace

TfrmBusquedaFormasPago::TfrmBusquedaFormasPago(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

/*
 * Defines the cash-desk search over PV_CAJAS; the constructor gives TfrmBusquedaDefinida this
 * definition and then makes the Nombre filter active.
 */
#include "admin/principal/Formbusquedacajas.h"


TfrmBusquedaCajas* frmBusquedaCajas = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaCajas");
    d.Titulo = QStringLiteral("Busqueda de cajas");
    d.Tabla = QStringLiteral("PV_CAJAS");
    d.Campos = QStringLiteral("ID_CAJA,CODIGO,NOMBRE");
    d.FiltroInicial = QStringLiteral("Nombre");
    d.Resultados[0] = QStringLiteral("ID_CAJA");
    d.Resultados[1] = QStringLiteral("CODIGO");
    d.Resultados[4] = QStringLiteral("NOMBRE");
    // Id_Caja's tag ends in 7, so it is sized as a numeric filter at 90 pixels; the two tag-24
    // filters share the remaining width.
    d.Filtros = {{QStringLiteral("Id Caja"), QStringLiteral("Id_Caja"), 27},
                 {QStringLiteral("Codigo"), QStringLiteral("Codigo"), 24},
                 {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 24}};
    // The empty titles let the grid show the field names CODIGO and NOMBRE.
    d.Columnas = {{QStringLiteral("ID CAJA"), QStringLiteral("ID_CAJA"), 80},
                  {QString(), QStringLiteral("CODIGO"), 120},
                  {QString(), QStringLiteral("NOMBRE"), 400}};
    return d;
}

}  // namespace

TfrmBusquedaCajas::TfrmBusquedaCajas(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

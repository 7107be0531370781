/*
 * Declares the warehouse search as data only: the table PV_ALMACEN, filters by id and by name,
 * three columns, and the id and name as the first two results. The constructor does nothing but
 * call Iniciar, since this class does not override it.
 */
#include "admin/principal/Formbusquedaalmacenes.h"


TfrmBusquedaAlmacenes* frmBusquedaAlmacenes = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaAlmacenes");
    d.Titulo = QStringLiteral("Búsqueda de Almacenes");
    d.Tabla = QStringLiteral("PV_ALMACEN");
    d.Campos = QStringLiteral("Id_Almacen,NOMBRE,Direccion");
    d.FiltroInicial = QStringLiteral("NOMBRE");
    d.Resultados[0] = QStringLiteral("ID_ALMACEN");
    d.Resultados[1] = QStringLiteral("NOMBRE");
    // The id filter is narrowed with conAncho(70), while the name filter keeps its default.
    d.Filtros = {FiltroBusqueda(QStringLiteral("Id."), QStringLiteral("ID_ALMACEN"), 14).conAncho(70),
                 {QStringLiteral("Nombre Almacen"), QStringLiteral("NOMBRE"), 14}};
    d.Columnas = {{QStringLiteral("Id Alm."), QStringLiteral("ID_ALMACEN"), 70},
                  {QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 250},
                  {QStringLiteral("Dirección"), QStringLiteral("DIRECCION"), 290}};
    return d;
}

}  // namespace

// No handlers of its own are added. Everything else comes from the definition.
TfrmBusquedaAlmacenes::TfrmBusquedaAlmacenes(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

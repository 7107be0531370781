/*
 * Declares the units search over PV_Unidades as data, with two filters and no grid columns or
 * lookups of its own; the constructor passes the definition to TfrmBusquedaDefinida and then calls
 * Iniciar.
 */
#include "admin/principal/Formbusquedaunidades.h"


TfrmBusquedaUnidades* frmBusquedaUnidades = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaUnidades");
    d.Titulo = QStringLiteral("Búsqueda de Unidades de artículos");
    d.Tabla = QStringLiteral("PV_Unidades");
    d.Campos = QStringLiteral("Unidad,Descripcion");
    d.FiltroInicial = QStringLiteral("UNIDAD");
    // The unit comes back in slot 0 and its description in slot 4.
    d.Resultados[0] = QStringLiteral("Unidad");
    d.Resultados[4] = QStringLiteral("Descripcion");
    d.Filtros = {{QStringLiteral("Unidad"), QStringLiteral("UNIDAD"), 14},
                 {QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 14}};
    return d;
}

}  // namespace

TfrmBusquedaUnidades::TfrmBusquedaUnidades(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

/*
 * Declares the search over the GUPantallas table as data: definicion() builds a DefinicionBusqueda
 * that the constructor passes to TfrmBusquedaDefinida, and then Iniciar runs.
 */
#include "admin/principal/Formbusquedapantallas.h"


TfrmBusquedaPantallas* frmBusquedaPantallas = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaPantallas");
    d.Titulo = QStringLiteral("Busqueda de Formularios de la aplicación");
    d.Tabla = QStringLiteral("GUPantallas");
    d.Campos = QStringLiteral("Pantalla,Descripcion");
    d.FiltroInicial = QStringLiteral("DESCRIPCION");
    // The screen is returned in slot 0 and its description in slot 4; slots 1 to 3 stay unset.
    d.Resultados[0] = QStringLiteral("Pantalla");
    d.Resultados[4] = QStringLiteral("Descripcion");
    d.Filtros = {{QStringLiteral("Pantalla"), QStringLiteral("PANTALLA"), 24},
                 {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 24}};
    d.Columnas = {{QString(), QStringLiteral("Pantalla"), 200},
                  {QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 420}};
    return d;
}

}  // namespace

TfrmBusquedaPantallas::TfrmBusquedaPantallas(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

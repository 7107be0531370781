/*
 * Defines the search dialog over ZULAutonomias. A fixed definition names the table, the selected
 * columns, the filters and the grid columns. The constructor hands it to TfrmBusquedaDefinida and
 * then makes the Nombre filter active with Iniciar.
 */
#include "admin/principal/Formbusquedaautonomias.h"


TfrmBusquedaAutonomias* frmBusquedaAutonomias = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaAutonomias");
    d.Titulo = QStringLiteral("Búsqueda de Autonomías");
    d.Tabla = QStringLiteral("ZULAutonomias");
    d.Campos = QStringLiteral("CODIGO,NOMBRE,Identificativo,Pais");
    d.FiltroInicial = QStringLiteral("Nombre");
    d.Resultados[0] = QStringLiteral("Codigo");
    d.Resultados[1] = QStringLiteral("Pais");
    d.Resultados[4] = QStringLiteral("Nombre");
    // Tag 17 ends in 7, so the code filter counts as numeric and, with no display edit, is fixed
    // at 90 pixels; the tag-14 Nombre filter stretches instead.
    d.Filtros = {{QStringLiteral("Código"), QStringLiteral("Codigo"), 17},
                 {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 14}};
    d.Columnas = {{QStringLiteral("Código"), QStringLiteral("Codigo"), 80},
                  {QString(), QStringLiteral("Nombre"), 400}};
    return d;
}

}  // namespace

TfrmBusquedaAutonomias::TfrmBusquedaAutonomias(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

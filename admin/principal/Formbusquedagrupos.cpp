/*
 * Declares the groups search over PV_GRUPOS as data: definicion() fills a DefinicionBusqueda with
 * the table, the fields read, the filters, the grid columns and the result slots, and the
 * constructor hands it to TfrmBusquedaDefinida before calling Iniciar.
 */
#include "admin/principal/Formbusquedagrupos.h"


TfrmBusquedaGrupos* frmBusquedaGrupos = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaGrupos");
    d.Titulo = QStringLiteral("Búsqueda de Grupos");
    d.Tabla = QStringLiteral("PV_GRUPOS");
    d.Campos = QStringLiteral("ID_GRUPO,CODIGO,NOMBRE");
    d.FiltroInicial = QStringLiteral("codigo");
    // The chosen group comes back through result slots 0 (its id) and 1 (its name); the other
    // slots stay unset.
    d.Resultados[0] = QStringLiteral("Id_Grupo");
    d.Resultados[1] = QStringLiteral("Nombre");
    d.Filtros = {FiltroBusqueda(QStringLiteral("Id Grupo"), QStringLiteral("Id_Grupo"), 14).conAncho(80),
                 {QStringLiteral("Código"), QStringLiteral("codigo"), 11},
                 {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 14}};
    d.Columnas = {{QStringLiteral("  Id Grupo"), QStringLiteral("Id_Grupo"), 80},
                  {QStringLiteral("  Código"), QStringLiteral("Codigo"), 110},
                  {QStringLiteral("  Nombre"), QStringLiteral("Nombre"), 380}};
    return d;
}

}  // namespace

TfrmBusquedaGrupos::TfrmBusquedaGrupos(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

/*
 * Declares the users search over PV_USUARIOS as data: definicion() builds the DefinicionBusqueda
 * that the constructor passes to TfrmBusquedaDefinida before Iniciar.
 */
#include "admin/principal/Formbusquedausuarios.h"


TfrmBusquedaUsuarios* frmBusquedaUsuarios = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaUsuarios");
    d.Titulo = QStringLiteral("Busqueda de Usuarios");
    d.Tabla = QStringLiteral("PV_USUARIOS");
    d.Campos = QStringLiteral("Id_USUARIO,USUARIO,NOMBRE");
    d.FiltroInicial = QStringLiteral("Nombre");
    // The chosen user returns its id in slot 0, its USUARIO in slot 1 and its NOMBRE in slot 4.
    d.Resultados[0] = QStringLiteral("ID_USUARIO");
    d.Resultados[1] = QStringLiteral("USUARIO");
    d.Resultados[4] = QStringLiteral("NOMBRE");
    d.Filtros = {{QStringLiteral("Usuario"), QStringLiteral("Usuario"), 24},
                 {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 24}};
    d.Columnas = {{QStringLiteral("ID"), QStringLiteral("ID_USUARIO"), 50},
                  {QString(), QStringLiteral("USUARIO"), 180},
                  {QString(), QStringLiteral("NOMBRE"), 380}};
    return d;
}

}  // namespace

TfrmBusquedaUsuarios::TfrmBusquedaUsuarios(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

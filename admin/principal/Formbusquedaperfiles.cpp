/*
 * Declares the access-profile search over GUPerfiles as data: definicion() builds the
 * DefinicionBusqueda that the constructor passes to TfrmBusquedaDefinida, after which Iniciar
 * runs.
 */
#include "admin/principal/Formbusquedaperfiles.h"


TfrmBusquedaPerfiles* frmBusquedaPerfiles = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaPerfiles");
    d.Titulo = QStringLiteral("Búsqueda de perfiles");
    d.Tabla = QStringLiteral("GUPerfiles");
    d.Campos = QStringLiteral("Perfil,Descripcion");
    // The dialog starts on the PERFIL filter; the chosen profile comes back in slot 0 and its
    // description in slot 4.
    d.FiltroInicial = QStringLiteral("PERFIL");
    d.Resultados[0] = QStringLiteral("Perfil");
    d.Resultados[4] = QStringLiteral("Descripcion");
    d.Filtros = {{QStringLiteral("Perfil"), QStringLiteral("PERFIL"), 24},
                 {QStringLiteral("Descripcion"), QStringLiteral("DESCRIPCION"), 24}};
    d.Columnas = {{QString(), QStringLiteral("Perfil"), 200},
                  {QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 420}};
    return d;
}

}  // namespace

TfrmBusquedaPerfiles::TfrmBusquedaPerfiles(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

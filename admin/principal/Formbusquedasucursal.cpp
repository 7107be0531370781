/*
 * Declares the bank-branch search over ZULSucursales as data: definicion() builds the
 * DefinicionBusqueda that the constructor passes to TfrmBusquedaDefinida, followed by Iniciar.
 */
#include "admin/principal/Formbusquedasucursal.h"


TfrmBusquedaSucursal* frmBusquedaSucursal = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaSucursal");
    d.Titulo = QStringLiteral("Busqueda de sucursales");
    d.Tabla = QStringLiteral("ZULSucursales");
    d.Campos = QStringLiteral("CodBanco,CodSucursal,Nombre");
    // The search starts on the bank code filter.
    d.FiltroInicial = QStringLiteral("CodBanco");
    // A branch comes back as two codes, its bank in slot 0 and its branch in slot 1, with its name
    // in slot 4.
    d.Resultados[0] = QStringLiteral("CodBanco");
    d.Resultados[1] = QStringLiteral("CodSucursal");
    d.Resultados[4] = QStringLiteral("Nombre");
    d.Filtros = {FiltroBusqueda(QStringLiteral("Cod banco"), QStringLiteral("CodBanco"), 24).conAncho(80),
                 FiltroBusqueda(QStringLiteral("Cod Suc."), QStringLiteral("CodSucursal"), 24).conAncho(80),
                 {QStringLiteral("Nombre Sucursal"), QStringLiteral("Nombre"), 24}};
    d.Columnas = {{QString(), QStringLiteral("CodBanco"), 90},
                  {QString(), QStringLiteral("CodSucursal"), 90},
                  {QString(), QStringLiteral("Nombre"), 420}};
    return d;
}

}  // namespace

TfrmBusquedaSucursal::TfrmBusquedaSucursal(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

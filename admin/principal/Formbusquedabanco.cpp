/*
 * Defines the bank search over ZULBancos, with code, name and type filters and matching grid
 * columns. The constructor passes the definition to TfrmBusquedaDefinida and makes the CODBE
 * filter active with Iniciar.
 */
#include "admin/principal/Formbusquedabanco.h"


TfrmBusquedaBanco* frmBusquedaBanco = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaBanco");
    d.Titulo = QStringLiteral("Busqueda de banco");
    d.Tabla = QStringLiteral("ZULBancos");
    d.Campos = QStringLiteral("CODBE,NOMBRE50,CODTIPO");
    d.FiltroInicial = QStringLiteral("CODBE");
    d.Resultados[0] = QStringLiteral("CODBE");
    d.Resultados[4] = QStringLiteral("NOMBRE50");
    // conAncho(80) fixes the code and type edits at 80 pixels and keeps their grid columns from
    // stretching, so only the name filter takes the spare width.
    d.Filtros = {FiltroBusqueda(QStringLiteral("Código"), QStringLiteral("CODBE"), 24).conAncho(80),
                 {QStringLiteral("Nombre"), QStringLiteral("NOMBRE50"), 24},
                 FiltroBusqueda(QStringLiteral("Tipo"), QStringLiteral("CODTIPO"), 24).conAncho(80)};
    d.Columnas = {{QStringLiteral("Codigo"), QStringLiteral("CODBE"), 70},
                  {QStringLiteral("Nombre"), QStringLiteral("NOMBRE50"), 440},
                  {QStringLiteral("Tipo"), QStringLiteral("CODTIPO"), 70}};
    return d;
}

}  // namespace

TfrmBusquedaBanco::TfrmBusquedaBanco(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

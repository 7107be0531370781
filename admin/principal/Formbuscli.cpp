/*
 * Declares the customer search as a DefinicionBusqueda, built by definicion() and handed to
 * TfrmBusquedaDefinida, which builds the dialog from it. The constructor then limits the IdCliente
 * filter to whole numbers and activates the company-name filter.
 */
#include "admin/principal/Formbuscli.h"

#include <QLineEdit>

TfrmBusCli* frmBusCli = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusCli");
    d.Titulo = QStringLiteral("Búsqueda de Clientes ZUL");
    d.Tabla = QStringLiteral("Clientes");
    d.Campos = QStringLiteral("IdCliente,RazonSocial,Cif,Nombre,Apellido1,CodPoblacion");
    d.FiltroInicial = QStringLiteral("RazonSocial");
    d.Resultados[0] = QStringLiteral("IdCliente");
    // Result slots 2 and 3 are left empty; only slots 0, 1 and 4 carry fields.
    d.Resultados[1] = QStringLiteral("CIF");
    d.Resultados[4] = QStringLiteral("RazonSocial");
    d.Filtros = {FiltroBusqueda(QStringLiteral("Id Cliente"), QStringLiteral("IdCliente"), 27).conAncho(80),
                 {QStringLiteral("Nombre compañia"), QStringLiteral("RazonSocial"), 24},
                 FiltroBusqueda(QStringLiteral("Cif"), QStringLiteral("Cif"), 24).conAncho(110),
                 {QStringLiteral("Nom. contacto"), QStringLiteral("Nombre"), 24},
                 {QStringLiteral("Apellidos de contacto"), QStringLiteral("Apellido1"), 24}};
    d.Columnas = {{QStringLiteral("Cliente"), QStringLiteral("IdCliente"), 60},
                  {QStringLiteral("Razón Social"), QStringLiteral("RazonSocial"), 260},
                  {QStringLiteral("CIF"), QStringLiteral("Cif"), 100},
                  {QString(), QStringLiteral("Nombre"), 120},
                  {QStringLiteral("Primer Apellido"), QStringLiteral("Apellido1"), 140}};
    return d;
}

}  // namespace

TfrmBusCli::TfrmBusCli(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) {
    // Edit finds the filter's edit by the field name given in Filtros, so "IdCliente" must stay
    // spelt the same in both places.
    EnlazarKeyPress(Edit(QStringLiteral("IdCliente")), &TfrmBusqueda::EnterosKeyPress);
    Iniciar();
}

// The edit is looked up by FiltroInicial ("RazonSocial"), which has to be one of the filters
// declared in definicion(). The constructor calls this after the key hook is linked.
void TfrmBusCli::Iniciar() {
    ActivarCampoFiltro(Edit(Definicion().FiltroInicial), Definicion().FiltroInicial);
}

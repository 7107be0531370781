/*
 * Gives the suppliers search its own filter behaviour on top of TfrmBusquedaDefinida. Entering a
 * filter edit makes its column the active one, and each change searches PV_Proveedores through
 * BuscarPorPrefijo on the column named like that edit. Iniciar is overridden to activate the
 * RazonSocial edit at the start.
 */
#include "admin/principal/Formbusquedaproveedores.h"

#include <QLineEdit>

TfrmBusquedaProveedores* frmBusquedaProveedores = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaProveedores");
    d.Titulo = QStringLiteral("Búsqueda de Proveedores");
    d.Tabla = QStringLiteral("PV_Proveedores");
    d.Campos = QStringLiteral("RazonSocial,CIF,Telefono,PersonaContacto,IdProveedor");
    d.FiltroInicial = QStringLiteral("RazonSocial");
    d.Resultados[0] = QStringLiteral("IdProveedor");
    d.Resultados[4] = QStringLiteral("RazonSocial");
    d.Filtros = {{QStringLiteral("Razón social:"), QStringLiteral("RazonSocial"), 1},
                 {QStringLiteral("CIF:"), QStringLiteral("CIF"), 1},
                 {QStringLiteral("Teléfono:"), QStringLiteral("Telefono"), 1},
                 {QStringLiteral("Persona de Contacto:"), QStringLiteral("PersonaContacto"), 1}};
    d.Columnas = {{QStringLiteral("Razón Social"), QStringLiteral("RazonSocial"), 230},
                  {QString(), QStringLiteral("CIF"), 100},
                  {QStringLiteral("Teléfono"), QStringLiteral("Telefono"), 100},
                  {QStringLiteral("Persona de Contacto"), QStringLiteral("PersonaContacto"), 190}};
    return d;
}

}  // namespace

TfrmBusquedaProveedores::TfrmBusquedaProveedores(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) {
    Iniciar();
}

// Called from this class's constructor, Iniciar reaches this override, because by then the object
// is already a TfrmBusquedaProveedores; the base Iniciar is not called.
void TfrmBusquedaProveedores::Iniciar() {
    ActivarCampoFiltro(Edit(Definicion().FiltroInicial), Definicion().FiltroInicial);
}

// The edit's object name is its column, so typing in the CIF edit searches the CIF column; a
// change from any control that is not a line edit is ignored.
void TfrmBusquedaProveedores::FiltroCambiado(QObject* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) BuscarPorPrefijo(edit, GetTabla(), edit->objectName());
}

// Entering an edit makes its own column the active filter, whatever was active before.
void TfrmBusquedaProveedores::FiltroEntradoEn(QObject* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) ActivarCampoFiltro(edit, edit->objectName());
}

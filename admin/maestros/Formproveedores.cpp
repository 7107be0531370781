#include "admin/maestros/Formproveedores.h"

#include "admin/maestros/Bloquedireccion.h"
#include "admin/maestros/Piezasventana.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QToolButton>

TfrmProveedores* frmProveedores = nullptr;

using plataforma::ui::DBEdit;
using plataforma::ui::DBMemo;

TfrmProveedores::TfrmProveedores(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmProveedores"));
    setWindowTitle(QStringLiteral("Proveedores"));
    Tabla(QStringLiteral("PV_PROVEEDORES"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("IdProveedor"));

    // ---- Key panel: the supplier's number (the database gives it), its search, the list.
    DBedtIdProveedor = NuevaClaveMostrada(*this, QStringLiteral("Id Proveedor:"), QStringLiteral("IdProveedor"));
    btnBuscarProv = NuevoBotonBuscar(*this, DBedtIdProveedor);
    btnBuscarProv->setObjectName(QStringLiteral("btnBuscarProv"));
    DeclararBusqueda<TfrmBusquedaProveedores>(DBedtIdProveedor, 1, btnBuscarProv);
    DBGProveedores = NuevaRejillaClave(*this, "DBGProveedores",
                                       {{QStringLiteral("RazonSocial"), QStringLiteral("Razón Social"), 260},
                                        {QStringLiteral("CIF"), QStringLiteral("CIF"), 100},
                                        {QStringLiteral("Telefono"), QStringLiteral("Teléfono"), 100},
                                        {QStringLiteral("PersonaContacto"), QStringLiteral("Persona de Contacto"), 200}},
                                       150);
    DBGProveedores->setMinimumWidth(700);

    // ---- Data panel, in its tab order: who, where, how to reach them, notes.
    DBedtRazonSocial = Campo<DBEdit>(PanelDatos, QStringLiteral("Razón social:"), QStringLiteral("RazonSocial"));
    DBedtRazonSocial->setMinimumWidth(360);
    DBedtCIF = Campo<DBEdit>(PanelDatos, QStringLiteral("CIF:"), QStringLiteral("CIF"));
    DBedtCIF->setFixedWidth(110);
    DBedtDireccion = Campo<DBEdit>(PanelDatos, QStringLiteral("Dirección:"), QStringLiteral("Direccion"));
    DBedtDireccion->setMinimumWidth(360);
    Direccion = std::make_unique<BloqueDireccion>(
        *this, PanelDatos,
        BloqueDireccion::Rotulos{QStringLiteral("Codigo Postal"), QStringLiteral("País"), QStringLiteral("Provincia"),
                                 QStringLiteral("Población")});
    Direccion->ColocarEnFormulario();
    DBedtTelefono = Campo<DBEdit>(PanelDatos, QStringLiteral("Teléfono:"), QStringLiteral("Telefono"));
    DBedtTelefono->setFixedWidth(110);
    DBedtFax = Campo<DBEdit>(PanelDatos, QStringLiteral("Fax:"), QStringLiteral("Fax"), 1, DBedtTelefono);
    DBedtFax->setFixedWidth(110);
    DBedtEMail = Campo<DBEdit>(PanelDatos, QStringLiteral("E-Mail:"), QStringLiteral("EMail"));
    DBedtEMail->setMinimumWidth(360);
    DBedtPersonaContacto =
        Campo<DBEdit>(PanelDatos, QStringLiteral("Pers. Contacto:"), QStringLiteral("PersonaContacto"));
    DBedtPersonaContacto->setMinimumWidth(360);
    DBedtContactoAdmin = Campo<DBEdit>(PanelDatos, QStringLiteral("Contacto Adm."), QStringLiteral("ContactoAdmin"));
    DBedtContactoAdmin->setMinimumWidth(360);
    DBmemObservaciones = Campo<DBMemo>(PanelDatos, QStringLiteral("Observaciones:"), QStringLiteral("Observaciones"));
    DBmemObservaciones->setTabChangesFocus(true);
    DBmemObservaciones->setMinimumSize(360, 54);
    DBmemObservaciones->setMaximumHeight(80);

    QWidget* orden[] = {DBedtRazonSocial,          DBedtCIF,           DBedtDireccion,     Direccion->DBedtCP,
                        Direccion->DBedtPais,      Direccion->DBedtProvincia, Direccion->DBedtPoblacion,
                        DBedtTelefono,             DBedtFax,           DBedtEMail,         DBedtPersonaContacto,
                        DBedtContactoAdmin,        DBmemObservaciones};
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
    resize(720, 700);
}

TfrmProveedores::~TfrmProveedores() = default;

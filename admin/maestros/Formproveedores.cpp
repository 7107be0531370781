#include "admin/maestros/Formproveedores.h"

#include "admin/maestros/Bloquedireccion.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

TfrmProveedores* frmProveedores = nullptr;

using plataforma::ui::DBEdit;
using plataforma::ui::DBGrid;
using plataforma::ui::DBMemo;

TfrmProveedores::TfrmProveedores(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmProveedores"));
    setWindowTitle(QStringLiteral("Proveedores"));
    Tabla(QStringLiteral("PV_PROVEEDORES"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("IdProveedor"));

    // ---- Key panel: the supplier's number (the database gives it), its search, the list.
    DBedtIdProveedor = new DBEdit(PanelClave);
    DBedtIdProveedor->setObjectName(QStringLiteral("DBedtIdProveedor"));
    DBedtIdProveedor->setDataSource(&dsPrincipal);
    DBedtIdProveedor->setFieldName(QStringLiteral("IdProveedor"));
    DBedtIdProveedor->setReadOnly(true);
    DBedtIdProveedor->setFixedWidth(80);
    {
        QPalette p = DBedtIdProveedor->palette();
        p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
        DBedtIdProveedor->setPalette(p);
    }
    Colocar(PanelClave, QStringLiteral("Id Proveedor:"), DBedtIdProveedor);
    btnBuscarProv = new QToolButton(PanelClave);
    btnBuscarProv->setObjectName(QStringLiteral("btnBuscarProv"));
    btnBuscarProv->setIcon(IconoCabecera(Icono::BuscarRegistro));
    btnBuscarProv->setIconSize(QSize(16, 16));
    btnBuscarProv->setToolTip(QStringLiteral("Buscar Registro (F7)"));
    Colocar(PanelClave, QString(), btnBuscarProv, DBedtIdProveedor);
    DeclararBusqueda<TfrmBusquedaProveedores>(DBedtIdProveedor, 1, btnBuscarProv);

    DBGProveedores = new DBGrid(PanelClave);
    DBGProveedores->setObjectName(QStringLiteral("DBGProveedores"));
    DBGProveedores->setDataSource(&dsPrincipal);
    DBGProveedores->setColumns({{QStringLiteral("RazonSocial"), QStringLiteral("Razón Social"), 260},
                                {QStringLiteral("CIF"), QStringLiteral("CIF"), 100},
                                {QStringLiteral("Telefono"), QStringLiteral("Teléfono"), 100},
                                {QStringLiteral("PersonaContacto"), QStringLiteral("Persona de Contacto"), 200}});
    DBGProveedores->horizontalHeader()->setStretchLastSection(true);
    DBGProveedores->setTabKeyNavigation(false);
    DBGProveedores->setMinimumSize(700, 150);
    SeleccionVisibleSinFoco(DBGProveedores);
    PonerTag(DBGProveedores, 1);
    auto* columna = static_cast<QBoxLayout*>(PanelClave->layout());
    columna->insertWidget(columna->count() - 1, DBGProveedores, 1);
    // The list takes the height; the data panel keeps its own.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(PanelClave, 1);
    static_cast<QBoxLayout*>(layout())->setStretchFactor(PanelDatos, 0);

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

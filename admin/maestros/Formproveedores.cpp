/*
 * Builds the suppliers window on the header base over PV_PROVEEDORES, keyed by IdProveedor. The
 * key panel has the shown key, a search button and a list grid. The data panel lays out name, tax
 * number and address on the form grid, then the BloqueDireccion block, with a contact column
 * placed to their right. Everything happens in the constructor, which ends by chaining the tab
 * order across both columns.
 */
#include "admin/maestros/Formproveedores.h"

#include "admin/maestros/Bloquedireccion.h"
#include "admin/maestros/PiezasMaestros.h"
#include "admin/maestros/Piezasventana.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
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
    // The search is declared with both the key edit and the button made for it just above.
    DeclararBusqueda<TfrmBusquedaProveedores>(DBedtIdProveedor, 1, btnBuscarProv);
    DBGProveedores = NuevaRejillaClave(*this, "DBGProveedores",
                                       {{QStringLiteral("RazonSocial"), QStringLiteral("Razón Social"), 260},
                                        {QStringLiteral("CIF"), QStringLiteral("CIF"), 100},
                                        {QStringLiteral("Telefono"), QStringLiteral("Teléfono"), 100},
                                        {QStringLiteral("PersonaContacto"), QStringLiteral("Persona de Contacto"), 200}},
                                       150);
    // 700 holds the four columns (260 + 100 + 100 + 200 = 660) with 40 to spare.
    DBGProveedores->setMinimumWidth(700);

    // ---- Data panel, in its tab order: who, where, how to reach them, notes.
    DBedtRazonSocial = Campo<DBEdit>(PanelDatos, QStringLiteral("Razón social:"), QStringLiteral("RazonSocial"));
    DBedtRazonSocial->setMinimumWidth(360);
    DBedtCIF = Campo<DBEdit>(PanelDatos, QStringLiteral("CIF:"), QStringLiteral("CIF"));
    DBedtCIF->setFixedWidth(110);
    DBedtDireccion = Campo<DBEdit>(PanelDatos, QStringLiteral("Dirección:"), QStringLiteral("Direccion"));
    DBedtDireccion->setMinimumWidth(360);
    // The address block gets the postal code, country, province and town labels and places its own
    // edits on the form. The window owns it through the unique_ptr.
    Direccion = std::make_unique<BloqueDireccion>(
        *this, PanelDatos,
        BloqueDireccion::Rotulos{QStringLiteral("Codigo Postal"), QStringLiteral("País"), QStringLiteral("Provincia"),
                                 QStringLiteral("Población")});
    Direccion->ColocarEnFormulario();

    // How to reach them, in a column of its own at the right of who and where, so
    // that the whole window fits inside the main window of a 1024×768 screen.
    DBedtTelefono = Enlazar(new DBEdit(PanelDatos), QStringLiteral("Telefono"));
    DBedtTelefono->setFixedWidth(110);
    DBedtFax = Enlazar(new DBEdit(PanelDatos), QStringLiteral("Fax"));
    DBedtFax->setFixedWidth(110);
    DBedtEMail = Enlazar(new DBEdit(PanelDatos), QStringLiteral("EMail"));
    DBedtPersonaContacto = Enlazar(new DBEdit(PanelDatos), QStringLiteral("PersonaContacto"));
    DBedtContactoAdmin = Enlazar(new DBEdit(PanelDatos), QStringLiteral("ContactoAdmin"));
    DBmemObservaciones = Enlazar(new DBMemo(PanelDatos), QStringLiteral("Observaciones"));
    // With this set, Tab leaves the notes instead of being typed into them, like the other fields.
    DBmemObservaciones->setTabChangesFocus(true);
    DBmemObservaciones->setMinimumHeight(54);
    auto* contacto = new QGridLayout;
    contacto->setHorizontalSpacing(6);
    contacto->setVerticalSpacing(5);
    // Telephone and fax share one row: this layout holds the telephone edit, the fax label and the
    // fax edit, and the telephone's label sits in column 0.
    auto* telefonos = new QHBoxLayout;
    telefonos->setSpacing(6);
    telefonos->addWidget(DBedtTelefono);
    telefonos->addWidget(maestros::Rotulo(QStringLiteral("Fax:"), PanelDatos, DBedtFax));
    telefonos->addWidget(DBedtFax);
    telefonos->addStretch(1);
    // Each row pairs a label text with its control, and Rotulo is given both. The notes' label is
    // top-aligned because the memo is taller than one line.
    const std::pair<const char*, QWidget*> filas[] = {{"Teléfono:", DBedtTelefono},
                                                      {"E-Mail:", DBedtEMail},
                                                      {"Pers. Contacto:", DBedtPersonaContacto},
                                                      {"Contacto Adm.", DBedtContactoAdmin},
                                                      {"Observaciones:", DBmemObservaciones}};
    int fila = 0;
    for (const auto& [rotulo, control] : filas) {
        contacto->addWidget(maestros::Rotulo(QString::fromUtf8(rotulo), PanelDatos, control), fila, 0,
                            Qt::AlignRight | (control == DBmemObservaciones ? Qt::AlignTop : Qt::AlignVCenter));
        // The telephone row puts the whole telephone-and-fax layout in column 1, since the
        // telephone edit already sits inside it.
        if (control == DBedtTelefono)
            contacto->addLayout(telefonos, fila, 1);
        else
            contacto->addWidget(control, fila, 1);
        ++fila;
    }
    // The last row, the notes, takes the spare height. With five rows fila ends at 5, so row 4
    // stretches.
    contacto->setRowStretch(fila - 1, 1);
    contacto->setColumnMinimumWidth(1, 300);
    // The contact grid goes into the form grid found by its object name. It spans all of that
    // grid's rows in column 3, after a 16-pixel gap in column 2. This happens only when such a
    // grid is found.
    if (auto* formulario = PanelDatos->layout()->findChild<QGridLayout*>(QStringLiteral("formulario"))) {
        formulario->setColumnMinimumWidth(2, 16);
        formulario->addLayout(contacto, 0, 3, formulario->rowCount(), 1);
        formulario->setColumnStretch(3, 1);
    }

    QWidget* orden[] = {DBedtRazonSocial,          DBedtCIF,           DBedtDireccion,     Direccion->DBedtCP,
                        Direccion->DBedtPais,      Direccion->DBedtProvincia, Direccion->DBedtPoblacion,
                        DBedtTelefono,             DBedtFax,           DBedtEMail,         DBedtPersonaContacto,
                        DBedtContactoAdmin,        DBmemObservaciones};
    // Each control is chained to the next, from the name down through the address to the notes.
    // Tab then follows the left column and then the right one, whatever order the widgets were
    // made in.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

// Defined here, where BloqueDireccion is a complete type, so the unique_ptr can delete it. The
// header only declares the class.
TfrmProveedores::~TfrmProveedores() = default;

/*
 * Builds an article window on PV_ARTICULOS, with the key id, the name and a tab widget. One page
 * holds tariff 1; the other holds an EditorLineas over PV_ARTICULOS_PROVEEDOR, whose id_articulo
 * follows the article's ID_ARTICULO. Each line shows the supplier's RazonSocial through a lookup
 * on tblProveedores, next to editors for the id (with a search list), the reference and the price.
 * A line whose supplier id reads 0 is refused with a message. The suppliers table must be opened,
 * through AbrirTablasAuxiliares, before the lookup can find names.
 */
#include "VentanaLineas.h"

#include "VentanaEjemplo.h"
#include "admin/principal/Editorlineas.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma::ui;

TfrmArticulosEjemplo* frmArticulosEjemplo = nullptr;

TfrmArticulosEjemplo::TfrmArticulosEjemplo(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmArticulosEjemplo"));
    setWindowTitle(QStringLiteral("Artículos de ejemplo"));
    Tabla(QStringLiteral("PV_ARTICULOS"));
    PonerTag(PanelDatos, 2);  // its tabs react while browsing

    edtId = Campo<DBEdit>(PanelClave, QStringLiteral("Id:"), QStringLiteral("ID_ARTICULO"));
    edtId->setMaximumWidth(80);
    edtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre:"), QStringLiteral("NOMBRE"));

    // Two pages, neither given a Tag here.
    paginas = new QTabWidget(PanelDatos);
    paginaPrecios = new QWidget;
    paginas->addTab(paginaPrecios, QStringLiteral("Precios"));
    paginaProveedores = new QWidget;
    paginas->addTab(paginaProveedores, QStringLiteral("Proveedor"));
    Colocar(PanelDatos, QString(), paginas);
    edtPrecio1 = Campo<DBEdit>(paginaPrecios, QStringLiteral("Tarifa 1:"), QStringLiteral("PRECIO_1"));

    // The supplier table shares the main connection and is opened only in AbrirTablasAuxiliares.
    tblProveedores.setConnection(tblPrincipal.connection());
    tblProveedores.setTableName(QStringLiteral("PV_PROVEEDORES"));
    // The lines are tied to the article by its ID_ARTICULO, which matches id_articulo in each line
    // row.
    lineas = new EditorLineas(*this, paginaProveedores, QStringLiteral("PV_ARTICULOS_PROVEEDOR"),
                              QStringLiteral("ID_ARTICULO"), QStringLiteral("id_articulo"));
    // RazonSocial is not a column of the lines: it is looked up by matching id_proveedor against
    // IdProveedor in tblProveedores.
    lineas->tblLineas.addLookupField(QStringLiteral("RazonSocial"), QStringLiteral("id_proveedor"), &tblProveedores,
                                     QStringLiteral("IdProveedor"), QStringLiteral("RazonSocial"));
    // Each column is a field, a caption and a width; the widths are 200, 140 and 100.
    lineas->Columnas({{QStringLiteral("RazonSocial"), QStringLiteral("Proveedor"), 200},
                      {QStringLiteral("ref_proveedor"), QStringLiteral("referencia producto"), 140},
                      {QStringLiteral("precio"), QStringLiteral("precio proveedor"), 100}});
    edtProveedor = lineas->Campo<DBEdit>(QStringLiteral("Id :"), QStringLiteral("id_proveedor"));
    edtProveedor->setMaximumWidth(70);
    lblProveedor = new QLabel(lineas->PanelLinea);
    DeclararLista<TfrmBusquedaProveedoresEjemplo>(edtProveedor, lblProveedor);
    edtReferencia = lineas->Campo<DBEdit>(QStringLiteral("Ref :"), QStringLiteral("ref_proveedor"));
    edtPrecioProveedor = lineas->Campo<DBEdit>(QStringLiteral("Precio :"), QStringLiteral("precio"));
    lineas->AntesAceptarLinea = [this] {
        // Any non-zero supplier id lets the line be accepted; otherwise the message explains why
        // it is refused.
        if (lineas->tblLineas.fieldByName(QStringLiteral("id_proveedor"))->asInteger() != 0) return true;
        showMessage(QStringLiteral("Debe  seleccionar el proveedor"), QStringLiteral("Datos incorrectos"),
                    Icon::Information);
        return false;
    };
}

void TfrmArticulosEjemplo::AbrirTablasAuxiliares() { tblProveedores.open(); }

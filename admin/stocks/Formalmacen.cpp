/*
 * Builds the warehouse window on PV_ALMACEN. The constructor lays out a key panel with the current
 * warehouse's name as a title, its read-only id with a search attached, and a grid listing the
 * rows, then a data panel with name, street and an address block. The edits and the grid are all
 * bound to dsPrincipal, so moving in the grid or finding a row by search changes what every one of
 * them shows.
 */
#include "admin/stocks/Formalmacen.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/maestros/Bloquedireccion.h"
#include "admin/principal/Formbusquedaalmacenes.h"
#include "admin/stocks/Controles.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>

using namespace plataforma::ui;

TfrmAlmacen* frmAlmacen = nullptr;

TfrmAlmacen::TfrmAlmacen(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmAlmacen"));
    setWindowTitle(QStringLiteral("Gestión de almacén"));
    Tabla(QStringLiteral("PV_ALMACEN"));
    BusquedaActiva = true;

    // ---- Key panel: the warehouse's name as a title, its id (numbered by the database), the list.
    lblNombre = TituloDe(PanelClave, &dsPrincipal, QStringLiteral("NOMBRE"), 13);
    Colocar(PanelClave, QString(), lblNombre);
    DBedtIdAlmacen = new DBEdit(PanelClave);
    DBedtIdAlmacen->setObjectName(QStringLiteral("DBedtIdAlmacen"));
    DBedtIdAlmacen->setDataSource(&dsPrincipal);
    DBedtIdAlmacen->setFieldName(QStringLiteral("ID_ALMACEN"));
    // The database numbers the warehouses, so the id is only shown and never typed;
    // FondoSoloLectura below gives it the look of a read-only box.
    DBedtIdAlmacen->setReadOnly(true);
    DBedtIdAlmacen->setMaximumWidth(80);
    {
        QFont f = DBedtIdAlmacen->font();
        f.setBold(true);
        DBedtIdAlmacen->setFont(f);
    }
    FondoSoloLectura(DBedtIdAlmacen);
    Colocar(PanelClave, QStringLiteral("Id almacen:"), DBedtIdAlmacen);
    // The id edit is the one the warehouse search is declared on, so a search fills the window
    // from the warehouse chosen.
    DeclararBusqueda<TfrmBusquedaAlmacenes>(DBedtIdAlmacen, 1);

    DBGrid1 = new DBGrid(PanelClave);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&dsPrincipal);
    DBGrid1->setColumns({{QStringLiteral("ID_ALMACEN"), QStringLiteral("Id"), 50, Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 220},
                         {QStringLiteral("DIRECCION"), QStringLiteral("Dirección"), 260}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->setMinimumHeight(130);
    SeleccionVisibleSinFoco(DBGrid1);
    PonerTag(DBGrid1, 1);
    // The grid goes in at index 1 of the key panel's box layout with stretch factor 1, so it takes
    // whatever height the panel has to spare.
    static_cast<QBoxLayout*>(PanelClave->layout())->insertWidget(1, DBGrid1, 1);

    // ---- Data panel: name, street address and the address block.
    DBedtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre :"), QStringLiteral("NOMBRE"));
    DBedtNombre->setMinimumWidth(320);
    DBedtDireccion = Campo<DBEdit>(PanelDatos, QStringLiteral("Dirección :"), QStringLiteral("DIRECCION"));
    DBedtDireccion->setMinimumWidth(320);
    // The address block is built with the window's address labels and placed in the data panel
    // relative to the street edit DBedtDireccion.
    Direccion = new BloqueDireccion(*this, PanelDatos, RotulosDireccion());
    Direccion->ColocarEnFormulario(DBedtDireccion);
}

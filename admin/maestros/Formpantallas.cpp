/*
 * Builds the screens window on the MDI header base: the table GUPantallas ordered by Pantalla, a
 * key grid of screen and description, and a data panel with the two edits, with a search declared
 * on the screen edit. Everything is set up in the constructor.
 */
#include "admin/maestros/Formpantallas.h"

#include "admin/principal/Formbusquedapantallas.h"
#include "admin/principal/Formcabeceragrid.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

using plataforma::ui::DBEdit;

TfrmPantallas* frmPantallas = nullptr;

TfrmPantallas::TfrmPantallas(QWidget* owner) : TfrmCabeceraMDI(owner) {
    setObjectName(QStringLiteral("frmPantallas"));
    setWindowTitle(QStringLiteral("Pantallas de la aplicación"));
    Tabla(QStringLiteral("GUPantallas"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("Pantalla"));

    DBGPantallas = RejillaClave(*this, "DBGPantallas");
    DBGPantallas->setColumns({{QStringLiteral("Pantalla"), QStringLiteral("Pantalla"), 190},
                              {QStringLiteral("Descripcion"), QStringLiteral("Descripción"), 320}});
    // The grid's 560 minimum width holds both columns (190 + 320 = 510) with 50 to spare.
    DBGPantallas->setMinimumSize(560, 300);

    DBEdtPantalla = Campo<DBEdit>(PanelDatos, QStringLiteral("Pantalla:"), QStringLiteral("Pantalla"));
    DBEdtPantalla->setMinimumWidth(220);
    DBEdtDescripcion = Campo<DBEdit>(PanelDatos, QStringLiteral("Descripción:"), QStringLiteral("Descripcion"));
    DBEdtDescripcion->setMinimumWidth(380);
    DeclararBusqueda<TfrmBusquedaPantallas>(DBEdtPantalla, 0);
}

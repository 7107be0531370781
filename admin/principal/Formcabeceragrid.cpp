/*
 * Puts a browse grid of the main data source at the foot of a maintenance window's key panel.
 * RejillaClave builds the grid, inserts it into the key panel's box layout and gives the key panel
 * all of the window's spare height. TfrmCabeceraGrid creates the grid disabled in its constructor.
 * After the base class has handled each state change of the main dataset, dsPrincipalStateChange
 * enables the grid in Browse and disables it in Inactive, Edit and Insert.
 */
#include "admin/principal/Formcabeceragrid.h"

#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>

plataforma::ui::DBGrid* RejillaClave(TfrmCabecera& ventana, const char* nombre) {
    // The grid is a child of the key panel and is bound to the window's dsPrincipal. Both layouts
    // below are cast to QBoxLayout, so the key panel and the window must use box layouts.
    auto* rejilla = new plataforma::ui::DBGrid(ventana.PanelClave);
    rejilla->setObjectName(QLatin1String(nombre));
    rejilla->setDataSource(&ventana.dsPrincipal);
    rejilla->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    rejilla->horizontalHeader()->setStretchLastSection(true);
    rejilla->setShowGrid(true);
    rejilla->setTabKeyNavigation(false);
    rejilla->setMinimumHeight(160);
    SeleccionVisibleSinFoco(rejilla);
    {
        QPalette p = rejilla->palette();
        p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
        rejilla->setPalette(p);
    }
    PonerTag(rejilla, 1);
    auto* columna = static_cast<QBoxLayout*>(ventana.PanelClave->layout());
    // The grid goes just before the key panel's last layout item, with stretch 1, so that item
    // stays below it.
    columna->insertWidget(columna->count() - 1, rejilla, 1);
    // The grid takes the height; the data panel keeps its own.
    auto* fondo = static_cast<QBoxLayout*>(ventana.layout());
    fondo->setStretchFactor(ventana.PanelClave, 1);
    fondo->setStretchFactor(ventana.PanelDatos, 0);
    return rejilla;
}

TfrmCabeceraGrid::TfrmCabeceraGrid(QWidget* owner) : TfrmCabecera(owner) {
    DBGridPrincipal = RejillaClave(*this, "DBGridPrincipal");
    // Starts disabled. Only the switch to Browse in dsPrincipalStateChange turns it on.
    DBGridPrincipal->setEnabled(false);
}

void TfrmCabeceraGrid::dsPrincipalStateChange() {
    // The base handler runs first, and then this override decides the grid's state. A dataset
    // state not listed here leaves the grid as it was.
    TfrmCabecera::dsPrincipalStateChange();
    switch (tblPrincipal.state()) {
    case plataforma::bd::DatasetState::Browse: DBGridPrincipal->setEnabled(true); break;
    case plataforma::bd::DatasetState::Inactive:
    case plataforma::bd::DatasetState::Edit:
    case plataforma::bd::DatasetState::Insert: DBGridPrincipal->setEnabled(false); break;
    }
}

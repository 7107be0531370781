#include "admin/principal/Formcabeceragrid.h"

#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>

TfrmCabeceraGrid::TfrmCabeceraGrid(QWidget* owner) : TfrmCabecera(owner) {
    DBGridPrincipal = new plataforma::ui::DBGrid(PanelClave);
    DBGridPrincipal->setObjectName(QStringLiteral("DBGridPrincipal"));
    DBGridPrincipal->setDataSource(&dsPrincipal);
    DBGridPrincipal->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGridPrincipal->horizontalHeader()->setStretchLastSection(true);
    DBGridPrincipal->setShowGrid(true);
    DBGridPrincipal->setTabKeyNavigation(false);
    DBGridPrincipal->setMinimumHeight(160);
    SeleccionVisibleSinFoco(DBGridPrincipal);
    {
        QPalette p = DBGridPrincipal->palette();
        p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
        DBGridPrincipal->setPalette(p);
    }
    PonerTag(DBGridPrincipal, 1);
    auto* columna = static_cast<QBoxLayout*>(PanelClave->layout());
    columna->insertWidget(columna->count() - 1, DBGridPrincipal, 1);
    // The grid takes the height; the data panel keeps its own.
    auto* fondo = static_cast<QBoxLayout*>(layout());
    fondo->setStretchFactor(PanelClave, 1);
    fondo->setStretchFactor(PanelDatos, 0);
    DBGridPrincipal->setEnabled(false);
}

void TfrmCabeceraGrid::dsPrincipalStateChange() {
    TfrmCabecera::dsPrincipalStateChange();
    switch (tblPrincipal.state()) {
    case plataforma::bd::DatasetState::Browse: DBGridPrincipal->setEnabled(true); break;
    case plataforma::bd::DatasetState::Inactive:
    case plataforma::bd::DatasetState::Edit:
    case plataforma::bd::DatasetState::Insert: DBGridPrincipal->setEnabled(false); break;
    }
}

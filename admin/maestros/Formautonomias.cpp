#include "admin/maestros/Formautonomias.h"

#include "admin/maestros/Nombrebuscado.h"
#include "admin/principal/Formbusquedaautonomias.h"
#include "admin/principal/Formbusquedapaises.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>

TfrmAutonomias* frmAutonomias = nullptr;

using plataforma::ui::DBEdit;
using plataforma::ui::DBGrid;

TfrmAutonomias::TfrmAutonomias(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmAutonomias"));
    setWindowTitle(QStringLiteral("Autonomías"));
    Tabla(QStringLiteral("ZULAutonomias"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("Pais;Codigo"));
    nombres_ = std::make_unique<NombresBuscados>(tblPrincipal);
    nombres_->Anadir(QStringLiteral("NombrePais"), QStringLiteral("Pais"), QStringLiteral("ZULPaises"),
                     QStringLiteral("Codigo"));

    DBedtPais = Campo<DBEdit>(PanelClave, QStringLiteral("País :"), QStringLiteral("Pais"));
    DBedtPais->setFixedWidth(60);
    btnListaPais = DeclararLista<TfrmBusquedaPaises>(DBedtPais);
    edtNombrePais = NuevoNombreBuscado(PanelClave, dsPrincipal, QStringLiteral("NombrePais"));
    Colocar(PanelClave, QString(), edtNombrePais, DBedtPais);
    DBedtCodigo = Campo<DBEdit>(PanelClave, QStringLiteral("Código :"), QStringLiteral("Codigo"));
    DBedtCodigo->setFixedWidth(60);

    DBGAutonomias = new DBGrid(PanelClave);
    DBGAutonomias->setObjectName(QStringLiteral("DBGAutonomias"));
    DBGAutonomias->setDataSource(&dsPrincipal);
    DBGAutonomias->setColumns({{QStringLiteral("NombrePais"), QStringLiteral("Pais"), 170},
                               {QStringLiteral("Codigo"), QStringLiteral("Codigo"), 70, Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("Nombre"), QStringLiteral("Autonomía"), 260}});
    DBGAutonomias->horizontalHeader()->setStretchLastSection(true);
    DBGAutonomias->setTabKeyNavigation(false);
    DBGAutonomias->setMinimumHeight(200);
    SeleccionVisibleSinFoco(DBGAutonomias);
    PonerTag(DBGAutonomias, 1);
    auto* columna = static_cast<QBoxLayout*>(PanelClave->layout());
    columna->insertWidget(columna->count() - 1, DBGAutonomias, 1);
    // The list takes the height; the data panel keeps its own.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(PanelClave, 1);
    static_cast<QBoxLayout*>(layout())->setStretchFactor(PanelDatos, 0);

    DBedtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre :"), QStringLiteral("Nombre"));
    DBedtNombre->setMinimumWidth(320);
    DeclararBusqueda<TfrmBusquedaAutonomias>({DBedtCodigo, DBedtPais}, {1, 1});
    resize(560, 520);
}

TfrmAutonomias::~TfrmAutonomias() = default;

bool TfrmAutonomias::AListaPaisExecute() { return EjecutarLista(DBedtPais); }

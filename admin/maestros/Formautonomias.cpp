/*
 * Builds the window for regions on table ZULAutonomias, keyed by country and code. The key panel
 * holds the country code, with a name box and a list button beside it, then the region code. A
 * grid lists the records, and the data panel holds the name. The country list action hands the
 * country edit to EjecutarLista.
 */
#include "admin/maestros/Formautonomias.h"

#include "admin/maestros/Piezasventana.h"
#include "admin/principal/Formbusquedaautonomias.h"
#include "admin/principal/Formbusquedapaises.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QLineEdit>
#include <QToolButton>

TfrmAutonomias* frmAutonomias = nullptr;

using plataforma::ui::DBEdit;

TfrmAutonomias::TfrmAutonomias(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmAutonomias"));
    setWindowTitle(QStringLiteral("Autonomías"));
    Tabla(QStringLiteral("ZULAutonomias"));
    // The index is country first, then code, which is the same pair the key panel edits. The grid
    // therefore groups the regions by country.
    tblPrincipal.setIndexFieldNames(QStringLiteral("Pais;Codigo"));
    // nombres_ is built on tblPrincipal, so it is created after Tabla has named the table. The
    // form owns it through the unique_ptr.
    nombres_ = std::make_unique<NombresBuscados>(tblPrincipal);
    nombres_->AnadirDireccion(QStringLiteral("Pais"));

    // The helper returns the edit, the list button and the name box together. They are kept in
    // public members so AListaPaisExecute can reach the country edit.
    const CodigoConNombre pais = NuevoCodigoConNombre(*this, PanelClave, QStringLiteral("País :"), QStringLiteral("Pais"),
                                                      QStringLiteral("NombrePais"), Fabrica<TfrmBusquedaPaises>(), 4);
    DBedtPais = pais.Edit;
    btnListaPais = pais.Boton;
    edtNombrePais = pais.Nombre;
    DBedtCodigo = Campo<DBEdit>(PanelClave, QStringLiteral("Código :"), QStringLiteral("Codigo"));
    DBedtCodigo->setFixedWidth(60);

    DBGAutonomias = NuevaRejillaClave(
        *this, "DBGAutonomias",
        {{QStringLiteral("NombrePais"), QStringLiteral("Pais"), 170},
         {QStringLiteral("Codigo"), QStringLiteral("Codigo"), 70, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Nombre"), QStringLiteral("Autonomía"), 260}},
        200);

    DBedtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre :"), QStringLiteral("Nombre"));
    DBedtNombre->setMinimumWidth(320);
    // The region search is declared on both key edits, with the code edit listed before the
    // country edit.
    DeclararBusqueda<TfrmBusquedaAutonomias>({DBedtCodigo, DBedtPais}, {1, 1});
    resize(560, 520);
}

TfrmAutonomias::~TfrmAutonomias() = default;

// Returns whatever EjecutarLista returns for the country edit.
bool TfrmAutonomias::AListaPaisExecute() { return EjecutarLista(DBedtPais); }

/*
 * Builds the countries window on the grid-header base: the table ZULPaises ordered by Codigo, a
 * four-column grid, and a data panel with code, name, abbreviation and a CEE check box, plus a
 * search declared on the code edit. All of it is set up in the constructor, and the window adds no
 * overrides or checks.
 */
#include "admin/maestros/Formpaises.h"

#include "admin/principal/Rejillasino.h"
#include "admin/principal/Formbusquedapaises.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

TfrmPaises* frmPaises = nullptr;

using plataforma::ui::DBCheckBox;
using plataforma::ui::DBEdit;

TfrmPaises::TfrmPaises(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmPaises"));
    setWindowTitle(QStringLiteral("Países"));
    Tabla(QStringLiteral("ZULPaises"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("Codigo"));
    // Only the code column is right-aligned, like the numeric key columns of the other windows.
    DBGridPrincipal->setColumns({{QStringLiteral("Codigo"), QStringLiteral("Código"), 70, Qt::AlignRight | Qt::AlignVCenter},
                                 {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 280},
                                 {QStringLiteral("Abreviatura"), QStringLiteral("Abreviatura"), 100},
                                 {QStringLiteral("CEE"), QStringLiteral("CEE"), 60}});
    MostrarSiNo(DBGridPrincipal, {QStringLiteral("CEE")});

    DBedtCodigo = Campo<DBEdit>(PanelDatos, QStringLiteral("Código"), QStringLiteral("Codigo"));
    DBedtCodigo->setFixedWidth(70);
    DBedtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    DBedtNombre->setMinimumWidth(320);
    DBedtAbreviatura = Campo<DBEdit>(PanelDatos, QStringLiteral("Abreviatura"), QStringLiteral("Abreviatura"));
    DBedtAbreviatura->setFixedWidth(70);
    // The check box carries its own text, so it is made and bound to CEE by hand and placed with
    // an empty label.
    DBchkCEE = Enlazar(new DBCheckBox(QStringLiteral("Pertenece CEE"), PanelDatos), QStringLiteral("CEE"));
    Colocar(PanelDatos, QString(), DBchkCEE);
    DeclararBusqueda<TfrmBusquedaPaises>(DBedtCodigo, 1);
    resize(600, 520);
}

/*
 * Builds the window shared by formats kept per establishment and cash desk. The constructor binds
 * the main table to the given table name, orders it by establishment and desk, and gives it the
 * two name lookups from the ListasPuesto tables. It then puts both lists and the grid of rows in
 * the key panel. The lists are opened before the window shows its rows and again before each
 * refresh, and accepting refuses a row that lacks either key.
 */
#include "admin/maestros/FormatoCaja.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>

using namespace plataforma::ui;

TfrmFormatoCaja::TfrmFormatoCaja(const QString& tabla, std::vector<GridColumn> columnas, QWidget* owner)
    : TfrmCabecera(owner) {
    Tabla(tabla);
    tblPrincipal.setIndexFieldNames(QStringLiteral("ID_ESTABLECIMIENTO;ID_CAJA"));
    // The lists use the main table's connection, so the lookups read tables from that same
    // database.
    Listas.Conectar(tblPrincipal.connection());
    tblPrincipal.addLookupField(QStringLiteral("Establecimiento"), QStringLiteral("ID_ESTABLECIMIENTO"),
                                &Listas.tblEstablecimientos, QStringLiteral("ID_ESTABLECIMIENTO"),
                                QStringLiteral("NOMBRE"));
    tblPrincipal.addLookupField(QStringLiteral("Caja"), QStringLiteral("ID_CAJA"), &Listas.tblCajas,
                                QStringLiteral("ID_CAJA"), QStringLiteral("NOMBRE"));

    DBLCBEstablecimiento = Enlazar(NuevaLista(PanelClave, Listas.dsEstablecimientos,
                                              QStringLiteral("ID_ESTABLECIMIENTO"), QStringLiteral("NOMBRE")),
                                   QStringLiteral("ID_ESTABLECIMIENTO"));
    DBLCBEstablecimiento->setObjectName(QStringLiteral("DBLCBEstablecimiento"));
    Colocar(PanelClave, QStringLiteral("Establecimiento:"), DBLCBEstablecimiento);
    DBLCBCaja = Enlazar(NuevaLista(PanelClave, Listas.dsCajas, QStringLiteral("ID_CAJA"), QStringLiteral("NOMBRE")),
                        QStringLiteral("ID_CAJA"));
    DBLCBCaja->setObjectName(QStringLiteral("DBLCBCaja"));
    Colocar(PanelClave, QStringLiteral("Caja:"), DBLCBCaja, DBLCBEstablecimiento);

    DBGFormatos = new DBGrid(PanelClave);
    DBGFormatos->setObjectName(QStringLiteral("DBGFormatos"));
    DBGFormatos->setDataSource(&dsPrincipal);
    // The two name columns go in front of the caller's columns, 240 and 200 wide. For example, two
    // columns passed in give a grid of four.
    columnas.insert(columnas.begin(), {{QStringLiteral("Establecimiento"), QStringLiteral("Establecimiento"), 240},
                                       {QStringLiteral("Caja"), QStringLiteral("Caja"), 200}});
    DBGFormatos->setColumns(std::move(columnas));
    // The establishment's name takes the width the numbers leave.
    DBGFormatos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGFormatos->setTabKeyNavigation(false);
    DBGFormatos->setMinimumHeight(150);
    SeleccionVisibleSinFoco(DBGFormatos);
    PonerTag(DBGFormatos, 1);
    // The grid goes before the last item of the key panel's box layout and takes its spare height.
    auto* columna = static_cast<QBoxLayout*>(PanelClave->layout());
    columna->insertWidget(columna->count() - 1, DBGFormatos, 1);
    auto* fondo = static_cast<QBoxLayout*>(layout());
    // Extra height goes to the key panel holding the grid, while the data panel keeps its size.
    fondo->setStretchFactor(PanelClave, 1);
    fondo->setStretchFactor(PanelDatos, 0);
}

TfrmFormatoCaja::~TfrmFormatoCaja() = default;

void TfrmFormatoCaja::AbrirTablasAuxiliares() {
    Listas.Abrir();
    // The refresh comes after the lists open, so the grid's name lookups find their rows.
    tblPrincipal.refresh();  // the grid's names
}

bool TfrmFormatoCaja::AntesRefrescar(QObject*) {
    Listas.Abrir();
    return true;
}

bool TfrmFormatoCaja::AntesAceptar(QObject*) {
    const bool sinEstablecimiento = tblPrincipal.fieldByName(QStringLiteral("ID_ESTABLECIMIENTO"))->isNull();
    const bool sinCaja = tblPrincipal.fieldByName(QStringLiteral("ID_CAJA"))->isNull();
    if (!sinEstablecimiento && !sinCaja) return true;
    showMessage(QStringLiteral("Elija el establecimiento y la caja del formato."), QString(), Icon::Information);
    // When both are missing, the focus goes to the establishment, the first one checked.
    correctIn(sinEstablecimiento ? DBLCBEstablecimiento : DBLCBCaja);
    return false;
}

/*
 * Declares two search forms that are bound only by field names and table, and a maintenance window
 * for supplier orders in PV_PEDIDOS built on TfrmCabecera. The key panel holds the order id with
 * its search. The data panel holds the date, the supplier id with a lookup list and a read-only
 * name, a warehouse combo fed by PV_ALMACEN, a plain priority list, notes, and the state group and
 * printed box in group 2, which is marked not editable. A frame holds an address editor. Three
 * overrides hook into the base form: one opens the warehouse table, one numbers a new order and
 * one refuses an order that has no supplier.
 */
#include "VentanaEjemplo.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace plataforma::ui;

// Starts null.
TfrmPedidosEjemplo* frmPedidosEjemplo = nullptr;

TfrmBusquedaProveedoresEjemplo::TfrmBusquedaProveedoresEjemplo() {
    lblCodClave->setFieldName(QStringLiteral("IdProveedor"));
    lblDescripcion->setFieldName(QStringLiteral("RazonSocial"));
    // The fields read by the search match the two labelled fields, id first.
    SetCampos(QStringLiteral("IdProveedor,RazonSocial"));
    SetTabla(QStringLiteral("PV_PROVEEDORES"));
}

TfrmBusquedaPedidosEjemplo::TfrmBusquedaPedidosEjemplo() {
    lblCodClave->setFieldName(QStringLiteral("IdPedido"));
    SetCampos(QStringLiteral("IdPedido,IdProveedor"));
    SetTabla(QStringLiteral("PV_PEDIDOS"));
}

TfrmPedidosEjemplo::TfrmPedidosEjemplo(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmPedidosEjemplo"));
    setWindowTitle(QStringLiteral("Pedidos de ejemplo"));
    // The main table is named before any Campo call binds an editor to one of its fields.
    Tabla(QStringLiteral("PV_PEDIDOS"));

    edtIdPedido = Campo<DBEdit>(PanelClave, QStringLiteral("Nº Pedido:"), QStringLiteral("IdPedido"));
    edtIdPedido->setMaximumWidth(90);
    DeclararBusqueda<TfrmBusquedaPedidosEjemplo>(edtIdPedido, 1);

    dtpFecha = Campo<DBDateTimePicker>(PanelDatos, QStringLiteral("Fecha:"), QStringLiteral("Fecha"));
    edtIdProveedor = Campo<DBEdit>(PanelDatos, QStringLiteral("Proveedor:"), QStringLiteral("IdProveedor"));
    edtIdProveedor->setMaximumWidth(70);
    // A plain, unbound editor: only the dataChanged handler below fills it.
    edtNombreProveedor = new QLineEdit(PanelDatos);
    edtNombreProveedor->setReadOnly(true);
    edtNombreProveedor->setMinimumWidth(220);
    PonerTag(edtNombreProveedor, 1);
    btnProveedor = DeclararLista<TfrmBusquedaProveedoresEjemplo>(edtIdProveedor, edtNombreProveedor);
    // The supplier's name follows the record shown.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        // A non-null field means a single field changed. Only a whole-record change on an open
        // table reloads the name. When no supplier matches, the empty result yields an empty name.
        if (f || !tblPrincipal.active()) return;
        edtNombreProveedor->setText(
            tblPrincipal.connection()
                ->scalar(QStringLiteral("SELECT RazonSocial FROM PV_PROVEEDORES WHERE IdProveedor = :p"),
                         {{QStringLiteral("p"), tblPrincipal.fieldByName(QStringLiteral("IdProveedor"))->asInteger()}})
                .toString());
    });

    // The warehouses share the main table's connection and are opened later, in
    // AbrirTablasAuxiliares.
    tblAlmacenes.setConnection(tblPrincipal.connection());
    tblAlmacenes.setTableName(QStringLiteral("PV_ALMACEN"));
    dsAlmacenes.setDataSet(&tblAlmacenes);
    // The combo stores ID_ALMACEN in the order's IdAlmacen and shows NOMBRE.
    cbAlmacen = Campo<DBLookupComboBox>(PanelDatos, QStringLiteral("Almacén:"), QStringLiteral("IdAlmacen"));
    cbAlmacen->setListSource(&dsAlmacenes);
    cbAlmacen->setKeyField(QStringLiteral("ID_ALMACEN"));
    cbAlmacen->setListField(QStringLiteral("NOMBRE"));
    cbAlmacen->setMinimumWidth(200);
    cbPrioridad = new QComboBox(PanelDatos);
    cbPrioridad->addItems({QStringLiteral("Normal"), QStringLiteral("Urgente")});
    PonerTag(cbPrioridad, 1);
    Colocar(PanelDatos, QStringLiteral("Prioridad:"), cbPrioridad, cbAlmacen);

    memNotas = Campo<DBMemo>(PanelDatos, QStringLiteral("Observ.:"), QStringLiteral("Notas"));
    memNotas->setFixedHeight(54);

    rgEstado = Campo<DBRadioGroup>(PanelDatos, QString(), QStringLiteral("Estado"), 2);
    rgEstado->setTitle(QStringLiteral("Estado"));
    rgEstado->setItems({QStringLiteral(" En Proceso"), QStringLiteral(" Completado"), QStringLiteral(" Semi - servido"),
                        QStringLiteral(" Servido")});
    // The stored values 0 to 3 follow the item order, so the "0" that InicializarNuevo writes
    // selects " En Proceso".
    rgEstado->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    rgEstado->setColumns(2);
    chkImpreso = Campo<DBCheckBox>(PanelDatos, QString(), QStringLiteral("Impreso"), 2, rgEstado);
    chkImpreso->setText(QStringLiteral("  IMPRESO"));
    // Group 2 holds rgEstado and chkImpreso; marking it false keeps both read-only in this window.
    GruposEditables[2] = false;

    pnlAjeno = new QFrame(PanelDatos);
    pnlAjeno->setFrameStyle(QFrame::NoFrame);
    auto* ajeno = new QHBoxLayout(pnlAjeno);
    ajeno->setContentsMargins(0, 0, 0, 0);
    // The editor is bound to "direccion" in group 1 but sits inside pnlAjeno rather than directly
    // in the data panel.
    edtAjeno = Enlazar(new DBEdit(pnlAjeno), QStringLiteral("direccion"), 1);
    ajeno->addWidget(edtAjeno);
    Colocar(PanelDatos, QStringLiteral("Dirección:"), pnlAjeno);
}

void TfrmPedidosEjemplo::AbrirTablasAuxiliares() { tblAlmacenes.open(); }

void TfrmPedidosEjemplo::InicializarNuevo() {
    // On an empty table MAX yields NULL, which converts to 0, so the first order gets 1; if the
    // highest order is 7, the next one gets 8.
    const QVariant ultimo = tblPrincipal.connection()->scalar(QStringLiteral("SELECT MAX(IdPedido) FROM PV_PEDIDOS"));
    tblPrincipal.fieldByName(QStringLiteral("IdPedido"))->setAsInteger(ultimo.toInt() + 1);
    tblPrincipal.fieldByName(QStringLiteral("Estado"))->setAsString(QStringLiteral("0"));
}

bool TfrmPedidosEjemplo::AntesAceptar(QObject*) {
    // Trimming makes an id of blanks count as missing.
    if (edtIdProveedor->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Falta el proveedor del pedido.\nElíjalo con el botón de búsqueda."),
                    QStringLiteral(" Aviso"), Icon::Information);
        edtIdProveedor->setFocus();
        // Returning false refuses the accept, and focus moves to the supplier field.
        return false;
    }
    return true;
}

/*
 * Builds the top of the supplier-order and delivery-note windows and reads an article's data for
 * their lines. ColocarFilasCompra inserts two frames into the data panel: the left one gets the
 * date, supplier and warehouse rows, and ColocarObservaciones later closes it with the remarks.
 * The supplier and warehouse name boxes show the lookup fields that TablasCompra adds to the
 * window's main table. An article chosen for a line passes ArticuloElegido, which refuses compound
 * or repeated articles before DatosProveedorEnLinea fills in the supplier's reference and price.
 */
#include "admin/stocks/CabeceraCompra.h"

#include "admin/principal/Editorlineas.h"
#include "admin/principal/Formbusquedaalmacenes.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "admin/principal/Formcabecera.h"
#include "admin/stocks/Controles.h"
#include "admin/stocks/Escritura.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"

#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QToolButton>

using namespace plataforma::ui;

namespace {

// A frame that only groups: always enabled, its controls laid out by their own Tags.
QFrame* marco(QWidget* padre, const char* nombre) {
    auto* f = new QFrame(padre);
    f->setObjectName(QLatin1String(nombre));
    f->setFrameStyle(QFrame::NoFrame);
    PonerTag(f, 2);
    return f;
}

}  // namespace

FilasCompra ColocarFilasCompra(TfrmCabecera& v, const char* nombre, const QString& rotuloFecha, int anchoNombre,
                               std::function<void(TfrmBusqueda&)> despuesAlmacen) {
    FilasCompra f;
    // The panel's layout must be a box layout, since it is cast without a check.
    auto* datos = static_cast<QBoxLayout*>(v.PanelDatos->layout());
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(12);
    f.izquierda = marco(v.PanelDatos, nombre);
    f.derecha = marco(v.PanelDatos, "pnlEstado");
    // The left frame takes all the extra width; the state frame keeps its own size.
    arriba->addWidget(f.izquierda, 1);
    arriba->addWidget(f.derecha, 0);
    // Index 1 places the new row after the panel's first item.
    datos->insertLayout(1, arriba);

    f.dtpFecha = v.Enlazar(new DBDateTimePicker(f.izquierda), QStringLiteral("Fecha"));
    f.dtpFecha->setObjectName(QStringLiteral("dtpFecha"));
    // The date is shown down to the minute.
    f.dtpFecha->editor()->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    f.dtpFecha->setMaximumWidth(150);
    v.Colocar(f.izquierda, rotuloFecha, f.dtpFecha);
    f.edtIdProveedor = v.Campo<DBEdit>(f.izquierda, QStringLiteral("Proveedor"), QStringLiteral("IdProveedor"));
    f.edtIdProveedor->setObjectName(QStringLiteral("edtIdProveedor"));
    f.edtIdProveedor->setMaximumWidth(70);
    f.edtProveedor = NombreDe(f.izquierda, &v.dsPrincipal, QStringLiteral("RazonSocialProveedor"), anchoNombre);
    // The search button is tied to both the code edit and its name box.
    f.SpeedButton1 = v.DeclararLista<TfrmBusquedaProveedores>(f.edtIdProveedor, f.edtProveedor);
    f.SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    f.DBedtIdAlmacen = v.Campo<DBEdit>(f.izquierda, QStringLiteral("Almacén"), QStringLiteral("IdAlmacen"));
    f.DBedtIdAlmacen->setObjectName(QStringLiteral("DBedtIdAlmacen"));
    f.DBedtIdAlmacen->setMaximumWidth(70);
    f.edtAlmacen = NombreDe(f.izquierda, &v.dsPrincipal, QStringLiteral("NombreAlmacen"), anchoNombre);
    // Only the warehouse search runs the caller's hook after a choice.
    f.SpeedButton5 = v.DeclararLista<TfrmBusquedaAlmacenes>(f.DBedtIdAlmacen, f.edtAlmacen, std::move(despuesAlmacen));
    f.SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    return f;
}

DBMemo* ColocarObservaciones(TfrmCabecera& v, QFrame* izquierda) {
    auto* memo = v.Enlazar(new DBMemo(izquierda), QStringLiteral("Notas"));
    memo->setObjectName(QStringLiteral("DBMemo1"));
    memo->setFixedHeight(40);
    // Tab moves focus on instead of typing a tab into the remarks.
    memo->setTabChangesFocus(true);
    v.Colocar(izquierda, QStringLiteral("Observ."), memo);
    v.FilaDe(memo)->setStretchFactor(memo, 1);
    // If the frame's layout is not a box layout, the cast yields null and the spacing is left
    // unchanged. Otherwise, zero margins and a trailing stretch pack the rows at the top, and the
    // first item's grid gets rows 3 pixels apart.
    if (auto* filas = qobject_cast<QBoxLayout*>(izquierda->layout())) {
        filas->setContentsMargins(0, 0, 0, 0);
        filas->addStretch(1);
        if (auto* rejilla = qobject_cast<QGridLayout*>(filas->itemAt(0)->layout())) rejilla->setVerticalSpacing(3);
    }
    return memo;
}

bool ArticuloCompuesto(plataforma::bd::Connection& c, const QString& idArticulo) {
    // Any non-zero COMPUESTO counts as compound.
    return c.scalar(QStringLiteral("Select compuesto from PV_ARTICULOS where id_articulo = :articulo"),
                    escritura::P({{"articulo", IdDeTexto(idArticulo)}}))
               .toInt() != 0;
}

void DatosProveedorEnLinea(EditorLineas& lineas, const QString& idArticulo, const QString& idProveedor) {
    // The fields are only set while a line is being inserted or edited.
    if (!lineas.Pendiente()) return;
    const auto fila = lineas.tblLineas.connection()->select(
        QStringLiteral("Select ref_proveedor, precio  from PV_ARTICULOS_PROVEEDOR where id_articulo = :articulo and "
                       "id_proveedor = :proveedor"),
        escritura::P({{"articulo", IdDeTexto(idArticulo)}, {"proveedor", IdDeTexto(idProveedor)}}));
    // When the supplier does not sell the article, the line keeps whatever reference and price it
    // had.
    if (fila->rowCount() == 0) return;
    lineas.tblLineas.fieldByName(QStringLiteral("RefProveedor"))->setValue(fila->value(0, 0));
    lineas.tblLineas.fieldByName(QStringLiteral("PrecioArticulo"))->setValue(fila->value(0, 1));
}

bool ArticuloElegido(EditorLineas& lineas, const QString& idArticulo, bool repetido, const QString& idProveedor) {
    // Shows the message, cancels the pending line and returns false, so each refusal below ends
    // the call in one statement.
    const auto rechazar = [&lineas](const QString& texto, const QString& titulo) {
        showMessage(texto, titulo, Icon::Information);
        lineas.CancelarLinea();
        return false;
    };
    // The compound check runs first, so an article that is both compound and repeated gets the
    // compound message.
    if (ArticuloCompuesto(*lineas.tblLineas.connection(), idArticulo))
        return rechazar(QStringLiteral("El artículo seleccionado no es válido \n No puede seleccionar un artículo que "
                                       "está formado por varios artículos \n Debe elegir los artículos por separado "),
                        QStringLiteral("Artículo compuesto"));
    if (repetido)
        return rechazar(QStringLiteral("El artículo seleccionado ya está añadido en este pedido. "),
                        QStringLiteral("Artículo repetido"));
    DatosProveedorEnLinea(lineas, idArticulo, idProveedor);
    return true;
}

void TablasCompra(plataforma::bd::Table& principal, const QString& clave, plataforma::bd::Table& proveedores,
                  plataforma::bd::Table& almacenes, plataforma::bd::Table& articulos, plataforma::bd::Table& unidades) {
    plataforma::bd::Connection* c = principal.connection();
    // The lookup tables share the main table's connection.
    for (plataforma::bd::Table* t : {&proveedores, &almacenes, &articulos, &unidades}) t->setConnection(c);
    proveedores.setTableName(QStringLiteral("PV_PROVEEDORES"));
    almacenes.setTableName(QStringLiteral("PV_ALMACEN"));
    articulos.setTableName(QStringLiteral("PV_ARTICULOS"));
    unidades.setTableName(QStringLiteral("PV_UNIDADES"));
    principal.setIndexFieldNames(clave);
    // Matches IdProveedor against PV_PROVEEDORES.IdProveedor and shows RazonSocial. The warehouse
    // lookup below matches ID_ALMACEN and shows NOMBRE.
    principal.addLookupField(QStringLiteral("RazonSocialProveedor"), QStringLiteral("IdProveedor"), &proveedores,
                             QStringLiteral("IdProveedor"), QStringLiteral("RazonSocial"));
    principal.addLookupField(QStringLiteral("NombreAlmacen"), QStringLiteral("IdAlmacen"), &almacenes,
                             QStringLiteral("ID_ALMACEN"), QStringLiteral("NOMBRE"));
}

#pragma once

// What the supplier-order and delivery-note windows show above their lines: at
// the left the document's date, its supplier and its warehouse (each code with its
// name beside it and its search), with room for more rows and the remarks; at the
// right a frame of the window's own.

#include <QString>
#include <functional>

class EditorLineas;
class QFrame;
class TfrmBusqueda;
class TfrmCabecera;
class QToolButton;

namespace plataforma::bd {
class Connection;
class Table;
}
namespace plataforma::ui {
class DBDateTimePicker;
class DBEdit;
class DBMemo;
}  // namespace plataforma::ui

struct FilasCompra {
    QFrame *izquierda = nullptr, *derecha = nullptr;
    plataforma::ui::DBDateTimePicker* dtpFecha = nullptr;
    plataforma::ui::DBEdit *edtIdProveedor = nullptr, *edtProveedor = nullptr;
    plataforma::ui::DBEdit *DBedtIdAlmacen = nullptr, *edtAlmacen = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton5 = nullptr;
};

// The tables a purchase document's window reads beside its own `principal`
// (ordered by `clave`), on its connection: suppliers, warehouses, articles and
// units; the supplier's and the warehouse's names (RazonSocialProveedor,
// NombreAlmacen) as lookup fields of the document.
void TablasCompra(plataforma::bd::Table& principal, const QString& clave, plataforma::bd::Table& proveedores,
                  plataforma::bd::Table& almacenes, plataforma::bd::Table& articulos, plataforma::bd::Table& unidades);

// The two frames at the top of the window's data panel (the left one named
// `nombre`) with the rows "<rotuloFecha>" (Fecha), "Proveedor" (IdProveedor, the
// name RazonSocialProveedor) and "Almacén" (IdAlmacen, the name NombreAlmacen;
// `despuesAlmacen` runs after a warehouse is chosen in its search).
FilasCompra ColocarFilasCompra(TfrmCabecera& v, const char* nombre, const QString& rotuloFecha, int anchoNombre,
                               std::function<void(TfrmBusqueda&)> despuesAlmacen = {});

// "Observ." (Notas) as the last row of the left frame, whose rows then close
// together so that the lines have room below.
plataforma::ui::DBMemo* ColocarObservaciones(TfrmCabecera& v, QFrame* izquierda);

// ---- The article of a line ----------------------------------------------------------------

// Whether the article is made of others (PV_ARTICULOS.COMPUESTO).
bool ArticuloCompuesto(plataforma::bd::Connection& c, const QString& idArticulo);

// The supplier's reference and price of the article into the pending line, when
// the supplier sells it.
void DatosProveedorEnLinea(EditorLineas& lineas, const QString& idArticulo, const QString& idProveedor);

// An article chosen through the article search for the pending line: a compound
// one, or one the document already holds (`repetido`), is refused with its
// message and the line cancelled (false); otherwise the supplier's reference and
// price go into the line (true).
bool ArticuloElegido(EditorLineas& lineas, const QString& idArticulo, bool repetido, const QString& idProveedor);

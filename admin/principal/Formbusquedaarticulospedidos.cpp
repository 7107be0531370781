/*
 * Declares the search over the lines of the supplier orders, reading every column of
 * PV_ARTICULOS_PEDIDOS, and opens on the date filter. Its results return the order, the line, the
 * article, the supplier's reference and the name, in slots 0 to 4. The constructor only calls
 * Iniciar.
 */
#include "admin/principal/Formbusquedaarticulospedidos.h"


TfrmBusquedaArticulosPedidos* frmBusquedaArticulosPedidos = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaArticulosPedidos");
    d.Titulo = QStringLiteral("Busqueda de artículos Pedidos");
    d.Tabla = QStringLiteral("PV_ARTICULOS_PEDIDOS");
    // Selecting every column lets Columnas show the quantities, unit and state without listing
    // them in Campos.
    d.Campos = QStringLiteral(" * ");
    d.FiltroInicial = QStringLiteral("FECHA");
    d.Resultados[0] = QStringLiteral("IdPedido");
    d.Resultados[1] = QStringLiteral("Linea");
    d.Resultados[2] = QStringLiteral("IdArticulo");
    d.Resultados[3] = QStringLiteral("RefProveedor");
    d.Resultados[4] = QStringLiteral("NOMBRE");
    d.Filtros = {{QStringLiteral("Pedido"), QStringLiteral("IdPedido"), 27},
                 {QStringLiteral("Artículo"), QStringLiteral("IDARTICULO"), 21},
                 {QStringLiteral("Descipción"), QStringLiteral("NOMBRE"), 24},
                 {QStringLiteral("Referencia Proveedor"), QStringLiteral("REFPROVEEDOR"), 21},
                 {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 25, FiltroBusqueda::Clase::Fecha}};
    d.Columnas = {{QString(), QStringLiteral("Fecha"), 80},
                  {QStringLiteral("Pedido"), QStringLiteral("IdPedido"), 55},
                  {QStringLiteral("Lin."), QStringLiteral("Linea"), 40},
                  {QStringLiteral("Articulo"), QStringLiteral("IdArticulo"), 60},
                  {QStringLiteral("Descripcion"), QStringLiteral("NOMBRE"), 180},
                  {QStringLiteral("Ref. Prov."), QStringLiteral("RefProveedor"), 90},
                  {QStringLiteral("C.Pedida"), QStringLiteral("CantidadPedida"), 65},
                  {QStringLiteral("C.Servida"), QStringLiteral("CantidadServida"), 65},
                  {QStringLiteral("Unidad"), QStringLiteral("Unidades"), 60},
                  {QString(), QStringLiteral("Estado"), 50}};
    // Dates in the grid are shown as day, month and year.
    d.Formatos = {{QStringLiteral("Fecha"), QStringLiteral("dd/mm/yyyy")}};
    return d;
}

}  // namespace

TfrmBusquedaArticulosPedidos::TfrmBusquedaArticulosPedidos(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

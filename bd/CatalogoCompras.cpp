// Stock per warehouse, warehouses, suppliers, supplier orders, delivery notes,
// order units and the supplier references of articles.
#include "bd/ColumnasCatalogo.h"

namespace bd {

using namespace col;

std::vector<Tabla> tablasCompras() {
    std::vector<Tabla> t;
    t.push_back({"PV_STOCK",
                 {entero("ID_ALMACEN"), entero("ID_ARTICULO"), existencias("STOCK", cero), existencias("STOCK_MIN", cero),
                  existencias("STOCK_MAX", cero), existencias("PENDIENTE_RECIBIR", cero),
                  existencias("PENDIENTE_SERVIR", cero),
                  corto("DOSIS", cero), cantidadEntera("CANTIDAD_A_PEDIR", cero), texto("UNIDADES_A_PEDIR", 5),
                  texto("UNIDADES", 5)},
                 {"ID_ALMACEN", "ID_ARTICULO"}});
    t.push_back({"PV_ALMACEN",
                 {autonumerico("ID_ALMACEN"), texto("NOMBRE", 50), texto("DIRECCION", 50), entero("CodPoblacion"),
                  entero("CodProvincia"), entero("CodPais"), texto("CodPostal", 10)},
                 {"ID_ALMACEN"}});
    t.push_back({"PV_PROVEEDORES",
                 {autonumerico("IdProveedor"), texto("RazonSocial", 50), texto("CIF", 10), texto("Telefono", 10),
                  texto("Fax", 10), texto("EMail", 50), texto("PersonaContacto", 50), texto("ContactoAdmin", 80),
                  texto("Direccion", 50), entero("CodPoblacion"), entero("CodProvincia"), entero("CodPais"),
                  texto("CodPostal", 5), memo("Observaciones")},
                 {"IdProveedor"}});
    t.push_back({"PV_PEDIDOS",
                 {entero("IdPedido"), fecha("Fecha"), entero("IdProveedor"), entero("IdAlmacen"), texto("direccion", 50),
                  entero("CodPoblacion"), entero("CodProvincia"), entero("CodPais"), texto("CodPostal", 10),
                  texto("Estado", 1), booleano("Impreso"), memo("Notas")},
                 {"IdPedido"}});
    t.push_back({"PV_PEDIDOS_LINEAS",
                 {entero("IdPedido"), entero("Linea"), entero("IdArticulo"), texto("RefProveedor", 50),
                  cantidadEntera("CantidadPedida", cero), cantidadEntera("CantidadServida", cero), texto("Unidades", 50),
                  importe("PrecioArticulo", cero)},
                 {"IdPedido", "Linea"}});
    // What each order still awaits of each article it has lines of: what its lines
    // book less what the transferred delivery notes that name it received (not
    // floored; whether the article keeps stock is left aside). Kept by the pending
    // to receive's one writer, so that a stock row's figure sums only the orders that
    // still await goods.
    t.push_back({"PV_PEDIDOS_ESPERA",
                 {entero("IdPedido"), entero("IdArticulo"), existencias("Espera", cero)},
                 {"IdPedido", "IdArticulo"}});
    t.push_back({"PV_ALBARANES",
                 {entero("IdAlbaran"), fecha("Fecha"), entero("IdProveedor"), entero("IdAlmacen"), texto("Estado", 1),
                  booleano("Impreso"), fecha("Fecha_Traspaso_Stock"), memo("Notas")},
                 {"IdAlbaran"}});
    t.push_back({"PV_ALBARANES_LINEAS",
                 {entero("IdAlbaran"), entero("Linea"), entero("IdPedido"), entero("LineaPedido"), entero("IdArticulo"),
                  texto("Unidades", 5), cantidad("CantidadPedida", cero), cantidad("CantidadServida", cero),
                  texto("RefProveedor", 50), importe("PrecioArticulo", cero), fecha("FechaPedido"),
                  entero("IdProveedor"), entero("IdAlmacen")},
                 {"IdAlbaran", "Linea"}});
    // Read by every program as the view PV_UNIDADES.
    t.push_back({"Unidades",
                 {texto("Unidad", 50), texto("Descripcion", 50), cantidad("Num_Unidades", "1")},
                 {"Unidad"}});
    // Read by the delivery notes as the view PV_ARTICULOS_PROVEEDORES.
    t.push_back({"PV_ARTICULOS_PROVEEDOR",
                 {entero("id_articulo"), entero("id_proveedor"), texto("ref_proveedor", 50), importe("precio", cero)},
                 {"id_articulo", "id_proveedor"}});
    t.push_back({"PV_CODBART", {texto("CODIGOBARRAS", 20), entero("ID_ARTICULO")}, {"CODIGOBARRAS"}});
    return t;
}

}  // namespace bd

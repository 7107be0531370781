#include "bd/Catalogo.h"

#include "plataforma/texto/Texto.h"

namespace bd {

QString cifraExistenciasMasAncha() { return plataforma::texto::generalText(-kExistenciasMaxima); }

const std::vector<Tabla>& tablas() {
    static const std::vector<Tabla> todas = [] {
        std::vector<Tabla> t;
        for (auto area : {tablasVentas, tablasCatalogo, tablasConfiguracion, tablasUsuarios, tablasClientes,
                          tablasCompras}) {
            auto a = area();
            t.insert(t.end(), std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()));
        }
        return t;
    }();
    return todas;
}

const std::vector<Vista>& vistas() {
    static const std::vector<Vista> todas{
        // The users with their profile, as the access rights and the printouts read them.
        {"GUUsuarios",
         {{"ID_USUARIO", "PV_USUARIOS", "ID_USUARIO"},
          {"USUARIO", "PV_USUARIOS", "USUARIO"},
          {"Perfil", "PV_USUARIOS", "PERFIL"}},
         "PV_USUARIOS"},
        {"PV_UNIDADES",
         {{"Unidad", "Unidades", "Unidad"},
          {"Descripcion", "Unidades", "Descripcion"},
          {"Num_Unidades", "Unidades", "Num_Unidades"}},
         "Unidades"},
        {"PV_ARTICULOS_PROVEEDORES",
         {{"id_articulo", "PV_ARTICULOS_PROVEEDOR", "id_articulo"},
          {"id_proveedor", "PV_ARTICULOS_PROVEEDOR", "id_proveedor"},
          {"ref_proveedor", "PV_ARTICULOS_PROVEEDOR", "ref_proveedor"},
          {"precio", "PV_ARTICULOS_PROVEEDOR", "precio"}},
         "PV_ARTICULOS_PROVEEDOR"},
        // Order lines with their order and the article's name; a line whose
        // article is gone still shows, without a name.
        {"PV_ARTICULOS_PEDIDOS",
         {{"Fecha", "PV_PEDIDOS", "Fecha"},
          {"IdPedido", "PV_PEDIDOS_LINEAS", "IdPedido"},
          {"Linea", "PV_PEDIDOS_LINEAS", "Linea"},
          {"IdArticulo", "PV_PEDIDOS_LINEAS", "IdArticulo"},
          {"NOMBRE", "PV_ARTICULOS", "NOMBRE"},
          {"IdProveedor", "PV_PEDIDOS", "IdProveedor"},
          {"CantidadPedida", "PV_PEDIDOS_LINEAS", "CantidadPedida"},
          {"CantidadServida", "PV_PEDIDOS_LINEAS", "CantidadServida"},
          {"Unidades", "PV_PEDIDOS_LINEAS", "Unidades"},
          {"RefProveedor", "PV_PEDIDOS_LINEAS", "RefProveedor"},
          {"Estado", "PV_PEDIDOS", "Estado"}},
         "PV_PEDIDOS_LINEAS INNER JOIN PV_PEDIDOS ON PV_PEDIDOS_LINEAS.IdPedido = PV_PEDIDOS.IdPedido "
         "LEFT JOIN PV_ARTICULOS ON PV_PEDIDOS_LINEAS.IdArticulo = PV_ARTICULOS.ID_ARTICULO"},
    };
    return todas;
}

const std::vector<Indice>& indices() {
    // The sales terminal's frequent lookups: a desk's open tickets, the tickets in a
    // state whatever their establishment (those a desk left open, parked at its
    // start, and the pending list it reads at start and after every state change),
    // a batch's tickets, the ticket of a table, the articles of a family panel, a
    // barcode, the tables of a room, the customers by company name (the touch
    // search's order); the back office's tickets of a period in closing order
    // (sales reports, export); an article's stock rows in every warehouse (the
    // transfer of a delivery note holds them); and what is pending to receive of an
    // article, set from the order lines of it and the note lines that name their
    // orders (also a served quantity's note lines and the highest order number named),
    // summing the orders that still await it.
    static const std::vector<Indice> todos{
        {"IX_PV_FACTURAS_CAJA", "PV_FACTURAS", {"ID_ESTABLECIMIENTO", "ID_CAJA", "ESTADO"}},
        {"IX_PV_FACTURAS_ESTADO", "PV_FACTURAS", {"ESTADO", "ID_CAJA"}},
        {"IX_PV_FACTURAS_CIERRE", "PV_FACTURAS", {"ID_ESTABLECIMIENTO", "FECHA_CIERRE"}},
        {"IX_PV_FACTURAS_LOTE", "PV_FACTURAS", {"IDLOTE"}},
        {"IX_PV_FACTURAS_MESA", "PV_FACTURAS", {"ID_MESA", "ESTADO"}},
        {"IX_PV_ARTICULOS_FAMILIA", "PV_ARTICULOS", {"ID_FAMILIA"}},
        {"IX_PV_ARTICULOS_CODIGOBARRAS", "PV_ARTICULOS", {"CODIGOBARRAS"}},
        {"IX_PV_MESAS_SALA", "PV_MESAS", {"Id_Sala"}},
        {"IX_CLIENTES_RAZONSOCIAL", "Clientes", {"RazonSocial"}},
        {"IX_PV_STOCK_ARTICULO", "PV_STOCK", {"ID_ARTICULO"}},
        {"IX_PV_PEDIDOS_LINEAS_ARTICULO", "PV_PEDIDOS_LINEAS", {"IdArticulo"}},
        {"IX_PV_ALBARANES_LINEAS_PEDIDO", "PV_ALBARANES_LINEAS", {"IdPedido", "LineaPedido"}},
        {"IX_PV_PEDIDOS_ESPERA_ARTICULO", "PV_PEDIDOS_ESPERA", {"IdArticulo", "Espera"}},
    };
    return todos;
}

}  // namespace bd

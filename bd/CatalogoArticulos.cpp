// The catalogue: articles, families, groups, taxes, modifiers, compound
// articles, remote printers and the small code tables.
#include "bd/ColumnasCatalogo.h"

namespace bd {

using namespace col;

namespace {

// A code table: autonumber key, CODIGO, ACTIVO, then its own columns.
Tabla tablaDeCodigos(const char* tabla, const char* id, std::vector<Columna> otras) {
    // Every code table starts with the same three columns in this order, so its own columns begin
    // at the fourth position for positional INSERTs. For PV_MOTIVOSDOTACION that gives
    // ID_MOTIVODOTACION, CODIGO, ACTIVO, NOMBRE.
    std::vector<Columna> c{autonumerico(id), texto("CODIGO", 40), booleano("ACTIVO")};
    c.insert(c.end(), otras.begin(), otras.end());
    // The key is the autonumber column alone, so the database assigns it on insert.
    return {tabla, std::move(c), {id}};
}

std::vector<Columna> columnasDescuento() {
    // Discounts and supplements share these four columns, so both tables end up with the same
    // seven columns in the same order.
    return {texto("NOMBRE", 100), booleano("ES_PORCENTAJE"), entero("VALOR", cero), booleano("IMPRIMIR")};
}

}  // namespace

std::vector<Tabla> tablasCatalogo() {
    std::vector<Tabla> t;
    // Column order here is the binding order of positional INSERTs. Adding a column anywhere but
    // the end shifts every value after it. Prices and the running totals default to zero.
    t.push_back({"PV_ARTICULOS",
                 {autonumerico("ID_ARTICULO"),
                  texto("CODIGO", 40),
                  texto("NOMBRE", 100),
                  texto("NOMBRE_KVO", 50),
                  entero("ID_FAMILIA"),
                  entero("ID_IMPUESTO"),
                  moneda("PRECIO_1", cero),
                  moneda("PRECIO_2", cero),
                  moneda("PRECIO_3", cero),
                  moneda("PRECIO_4", cero),
                  moneda("PRECIO_5", cero),
                  booleano("PRECIO_ABIERTO"),
                  booleano("ES_GUARNICION"),
                  booleano("IMPRIMIR"),
                  booleano("IMPRIMIR_REMOTAS"),
                  booleano("ACTIVO"),
                  texto("IMAGEN", 150),
                  texto("CODIGOBARRAS", 20),
                  booleano("PESAJE"),
                  booleano("NECESITA_MODIFICADOR"),
                  booleano("TIENE_STOCK"),
                  booleano("COMPUESTO"),
                  corto("DOSIS", cero),
                  entero("ORDEN", cero),
                  booleano("FAVORITO"),
                  entero("ORDENFAV", cero),
                  fecha("FECHA_ULT_VENTA"),
                  moneda("PRECIO_ULT_VENTA", cero),
                  fecha("FECHA_ULT_COMPRA"),
                  moneda("PRECIO_ULT_COMPRA", cero),
                  moneda("PRECIO_MEDIO", cero),
                  entero("ACUM_COMPRAS", cero),
                  entero("ACUM_VENTAS", cero),
                  texto("REF_PROVEEDOR", 20)},
                 {"ID_ARTICULO"}});
    t.push_back({"PV_FAMILIAS",
                 {autonumerico("ID_FAMILIA"), texto("CODIGO", 40), texto("NOMBRE", 100), entero("ID_GRUPO"),
                  booleano("ACTIVO"), texto("IMAGEN", 150), entero("ORDEN", cero)},
                 {"ID_FAMILIA"}});
    t.push_back({"PV_GRUPOS",
                 {autonumerico("ID_GRUPO"), texto("CODIGO", 40), texto("NOMBRE", 100), booleano("ACTIVO"),
                  texto("IMAGEN", 150)},
                 {"ID_GRUPO"}});
    // Unlike its neighbours, the tax key is a plain integer rather than an autonumber, so whoever
    // inserts a tax supplies its ID_IMPUESTO.
    t.push_back({"PV_IMPUESTOS",
                 {entero("ID_IMPUESTO"), texto("CODIGO", 40), texto("NOMBRE", 100), entero("PORCENTAJE", cero),
                  texto("DESCRIPTOR", 10), booleano("ACTIVO")},
                 {"ID_IMPUESTO"}});
    // Modifiers declare their figures through cantidad and importe, rather than the moneda used
    // for article prices.
    t.push_back({"PV_MODIFICADORES",
                 {autonumerico("ID_MODIFICADOR"), texto("CODIGO", 40), texto("NOMBRE", 100), entero("ID_FAMILIA"),
                  entero("IDARTICULO"), cantidad("CANTIDAD", cero), importe("IMPORTE", cero), booleano("TEXTO_ABIERTO"),
                  booleano("IMPRIMIR"), booleano("IMPRIMIR_REMOTAS"), entero("ORDEN", cero), booleano("ACTIVO")},
                 {"ID_MODIFICADOR"}});
    // There is one row per line of a compound article, keyed by article and line number, so the
    // same component may appear on two lines.
    t.push_back({"PV_COMPUESTOS",
                 {entero("ID_ARTICULO"), entero("LINEA"), entero("ID_COMPONENTE"), entero("DOSIS", cero)},
                 {"ID_ARTICULO", "LINEA"}});
    // A pure link between articles and remote printers. The key spans both columns, so each pair
    // is stored at most once.
    t.push_back({"PV_ARTICULOS_REMOTAS", {entero("ID_ARTICULO"), entero("ID_REMOTA")}, {"ID_ARTICULO", "ID_REMOTA"}});
    t.push_back({"PV_REMOTAS",
                 {autonumerico("ID_REMOTA"), texto("CODIGO", 40), texto("NOMBRE", 100), texto("PATH", 200),
                  booleano("ACTIVO")},
                 {"ID_REMOTA"}});

    // Both tables are built from one shared column list, so they stay identical apart from their
    // names and key column names.
    t.push_back(tablaDeCodigos("PV_DESCUENTOS", "ID_DESCUENTO", columnasDescuento()));
    t.push_back(tablaDeCodigos("PV_SUPLEMENTOS", "ID_SUPLEMENTO", columnasDescuento()));
    t.push_back(tablaDeCodigos("PV_TIPOVENTA", "ID_TIPOVENTA", {texto("NOMBRE", 100), booleano("IMPRIMIR")}));
    t.push_back(tablaDeCodigos("PV_MOTIVOSDEVOLUCION", "ID_MOTIVODEVOLUCION",
                               {texto("NOMBRE", 100), booleano("IMPRIMIR")}));
    t.push_back(tablaDeCodigos("PV_MOTIVOSDOTACION", "ID_MOTIVODOTACION", {texto("NOMBRE", 50)}));
    t.push_back(tablaDeCodigos("PV_MOTIVOSRETIRADA", "ID_MOTIVOSRETIRADA",
                               {texto("NOMBRE", 100), booleano("REQUIERE_REFERENCIA")}));
    // Returned in push order, which the catalogue header takes as creation order.
    return t;
}

}  // namespace bd

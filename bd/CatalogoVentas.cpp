// Tickets, their lines and payments, credit collections, cash-desk batches,
// floats and withdrawals.
#include "bd/ColumnasCatalogo.h"

namespace bd {

using namespace col;

namespace {

// Floats and withdrawals share their two layouts.
Tabla movimientoCaja(const char* tabla, const char* id) {
    // The header layout: the autonumber column named by id is the sole key. Id_Lote ties the
    // movement to a cash-desk batch.
    return {tabla,
            {autonumerico(id), entero("ID_ESTABLECIMIENTO"), entero("ID_CAJA"), entero("ID_USUARIO"), fecha("FECHA"),
             booleano("CONTABILIZADA"), texto("COD_MOTIVO", 50), entero("Id_Lote")},
            {id}};
}

// The key (id, ID_FORMAPAGO) allows one amount per payment method per movement. The id column
// carries the same name as the header's autonumber, so lines join their header on it.
Tabla lineasMovimientoCaja(const char* tabla, const char* id) {
    return {tabla,
            {entero(id), entero("ID_FORMAPAGO"), moneda("IMPORTE", cero), entero("Id_Lote"), entero("Id_Establecimiento"),
             entero("Id_Caja")},
            {id, "ID_FORMAPAGO"}};
}

}  // namespace

// Tables are pushed in a fixed order, and each key list names only columns of its own table.
std::vector<Tabla> tablasVentas() {
    std::vector<Tabla> t;
    // ID_FACTURA is the autonumber key. NUMERO and SERIE are short texts with no default, while
    // ID_MESA, ID_COBRO and the customer ids default to 0 rather than NULL.
    t.push_back({"PV_FACTURAS",
                 {autonumerico("ID_FACTURA"), texto("NUMERO", 10), entero("ID_CAJA"), entero("ID_USUARIO"),
                  entero("ID_ESTABLECIMIENTO"), entero("CUBIERTOS", cero), entero("ID_MESA", cero), texto("ESTADO", 2),
                  entero("ID_TIPOVENTA", cero), fecha("FECHA_APERTURA"), fecha("FECHA_CIERRE"), booleano("CONTABILIZA"),
                  entero("IDLOTE"), entero("IdCliente", cero), entero("Habitacion", cero), entero("ID_COBRO", cero),
                  entero("Id_FacturarA", cero), texto("SERIE", 5), texto("Referencia", 20)},
                 {"ID_FACTURA"}});
    // The key (ID_FACTURA, LINEA) numbers the lines within a ticket. TARIFA is a byte, so its
    // allowed range is 0 to 255 and MariaDB stores it as TINYINT UNSIGNED. PRECIO_NETO and
    // IMPUESTO are moneda columns, whose range is narrowed to the amount limit.
    t.push_back({"PV_FACTURAS_LINEAS",
                 {entero("ID_FACTURA"), entero("LINEA"), doble("CANTIDAD"), texto("TIPO_LINEA", 1), byte("TARIFA"),
                  entero("ID_ARTICULO"), doble("DESCUENTO", cero), moneda("PRECIO_NETO"), moneda("IMPUESTO")},
                 {"ID_FACTURA", "LINEA"}});
    // There is one row per payment method per ticket. These amounts are plain doble columns with
    // no amount range attached.
    t.push_back({"PV_FACTURAS_COBROS",
                 {entero("ID_FACTURA"), entero("ID_FORMAPAGO"), doble("IMPORTE_COBRADO", cero), doble("RECIBIDO", cero),
                  doble("DIFERENCIA", cero)},
                 {"ID_FACTURA", "ID_FORMAPAGO"}});
    // ID_COBRO is the autonumber key; the collection's payments are in PV_CREDITOS_COBROS under
    // the same id.
    t.push_back({"PV_CREDITOS",
                 {autonumerico("ID_COBRO"), entero("IDCLIENTE"), doble("IMPORTE", cero), entero("NUMFACTURAS", cero),
                  fecha("FECHA"), entero("HABITACION", cero), entero("IDLOTE"), entero("ID_CAJA"),
                  entero("ID_ESTABLECIMIENTO"), entero("ID_USUARIO")},
                 {"ID_COBRO"}});
    t.push_back({"PV_CREDITOS_COBROS",
                 {entero("ID_COBRO"), entero("ID_FORMAPAGO"), doble("IMPORTE_COBRADO", cero), doble("RECIBIDO", cero)},
                 {"ID_COBRO", "ID_FORMAPAGO"}});

    // The key omits Id_Lote, so each desk of an establishment has a single row holding its current
    // batch number and whether it is active.
    t.push_back({"PV_LOTE",
                 {entero("Id_Establecimiento"), entero("Id_Caja"), entero("Id_Lote"), booleano("Activo")},
                 {"Id_Establecimiento", "Id_Caja"}});
    // The key includes Id_Lote, so each batch of each desk has one closing row. Most figures
    // default to 0, but the trailing Total_ columns have no default.
    t.push_back({"PV_ARQUEO",
                 {entero("Id_Establecimiento"),
                  entero("Id_Caja"),
                  entero("Id_Lote"),
                  booleano("Contabilizado"),
                  doble("Caja_Inicio", cero),
                  entero("Usuario_Apertura"),
                  fecha("Fecha_Apertura"),
                  doble("Importe_Retirado_Abrir", cero),
                  doble("Importe_Insertado_Abrir", cero),
                  fecha("Fecha_Cierre"),
                  entero("Usuario_Cierre"),
                  doble("Caja_Fin", cero),
                  doble("Importe_Retirado", cero),
                  doble("Dot_Adicional", cero),
                  doble("Ret_Adicional", cero),
                  doble("Descuadre", cero),
                  doble("Ventas_Lote_Actual", cero),
                  doble("Devoluciones_Lote_Actual", cero),
                  doble("Total_Ventas_Lote_Actual", cero),
                  doble("Metalico", cero),
                  doble("Tarjeta", cero),
                  doble("Vale_Cobrado", cero),
                  doble("Vale_Emitido", cero),
                  doble("A_Credito", cero),
                  doble("Invitaciones", cero),
                  doble("Autoconsumo", cero),
                  doble("Impagados", cero),
                  doble("Metalico_Ant", cero),
                  doble("Tarjeta_Ant", cero),
                  doble("Vale_Cobrado_Ant", cero),
                  doble("Vale_Emitido_Ant", cero),
                  doble("A_Credito_Ant", cero),
                  doble("Invitaciones_Ant", cero),
                  doble("Autoconsumo_Ant", cero),
                  doble("Impagados_Ant", cero),
                  doble("Creditos_Cobrados_Efectivo", cero),
                  doble("Creditos_Cobrados_Tarjeta", cero),
                  // Never written, nor read: the graphic closing report adds up the columns above.
                  doble("Total_Ventas"),
                  doble("Total_Metalico"),
                  doble("Total_Descuentos"),
                  doble("Total_Vale"),
                  doble("Total_Tarjetas"),
                  doble("Total_Suplementos"),
                  doble("Total_Invitaciones"),
                  doble("Total_Impagados"),
                  doble("Total_Autoconsumo"),
                  doble("Creditos_Concedidos")},
                 {"Id_Establecimiento", "Id_Caja", "Id_Lote"}});
    // The float header and its lines share the column name ID_DOTACION.
    t.push_back(movimientoCaja("PV_DOTACIONES", "ID_DOTACION"));
    t.push_back(lineasMovimientoCaja("PV_DOTACIONES_LINEAS", "ID_DOTACION"));
    // Withdrawals reuse the same two layouts under their own table names and the ID_RETIRADA
    // column.
    t.push_back(movimientoCaja("PV_RETIRADAS", "ID_RETIRADA"));
    t.push_back(lineasMovimientoCaja("PV_RETIRADAS_LINEAS", "ID_RETIRADA"));
    return t;
}

}  // namespace bd

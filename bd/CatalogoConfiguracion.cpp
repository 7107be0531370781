// Establishments, cash desks, payment methods and buttons, ticket and invoice
// layouts, numbering series, rooms and tables, and their name tables.
#include "bd/ColumnasCatalogo.h"

namespace bd {

using namespace col;

namespace {

// Builds the columns of PV_CONFIGCOBRO: ID_CAJA, then one triple per button (payment-method
// integer, 50-character text, blob), then the same triple for the quick-payment button, giving 1 +
// 8 × 3 + 3 = 28 columns in a fixed order.
std::vector<Columna> botonesDeCobro() {
    static const char* const forma[] = {"FormaPagoB1", "FormaPagoB2", "FormaPagoB3", "FormaPagoB4",
                                        "FormaPagoB5", "FormaPagoB6", "FormaPagoB7", "FormaPagoB8"};
    static const char* const textoBoton[] = {"TextoB1", "TextoB2", "TextoB3", "TextoB4",
                                             "TextoB5", "TextoB6", "TextoB7", "TextoB8"};
    static const char* const imagen[] = {"ImgB1", "ImgB2", "ImgB3", "ImgB4", "ImgB5", "ImgB6", "ImgB7", "ImgB8"};
    // ID_CAJA is a plain integer and the table's key, so the caller supplies it and each cash desk
    // has at most one row.
    std::vector<Columna> c{entero("ID_CAJA")};
    // Index b picks the matching name from all three arrays, so the loop bound must not exceed
    // their eight entries.
    for (int b = 0; b < 8; ++b) {
        c.push_back(entero(forma[b]));
        c.push_back(texto(textoBoton[b], 50));
        c.push_back(blob(imagen[b]));
    }
    c.push_back(entero("FormaPagoRapido"));
    c.push_back(texto("TextoPagoRapido", 50));
    c.push_back(blob("ImgPagoRapido"));
    return c;
}

}  // namespace

// Each entry is {name, columns, key columns}; the key names must be spelt exactly as the columns,
// because Ddl.cpp matches them with a case-sensitive comparison to decide which columns get NOT
// NULL.
std::vector<Tabla> tablasConfiguracion() {
    std::vector<Tabla> t;
    // The key is the autonumber, so SQLite declares it on the column and MariaDB gets a separate
    // PRIMARY KEY clause. The text columns have no default and start NULL, while the flags and
    // INTENTOS_ARQUEO start at 0.
    t.push_back({"PV_ESTABLECIMIENTO",
                 {autonumerico("ID_ESTABLECIMIENTO"),
                  texto("CODIGO", 40),
                  texto("NOMBRE", 100),
                  texto("NOMBRE_ESTAB", 80),
                  texto("DIRECCION", 100),
                  texto("POBLACION", 200),
                  texto("PROVINCIA", 100),
                  texto("CPOSTAL", 10),
                  texto("NIF", 10),
                  texto("TELEFONO", 50),
                  texto("FAX", 50),
                  texto("CABECERA_1", 40),
                  texto("CABECERA_2", 40),
                  texto("CABECERA_3", 40),
                  texto("CABECERA_4", 40),
                  texto("PIE_1", 40),
                  texto("PIE_2", 40),
                  texto("PIE_3", 40),
                  blob("LOGOTIPO"),
                  blob("LOGOTIPOKVO"),
                  booleano("IMPRIMIR_LOGO_TICKET"),
                  booleano("IMPRIMIR_LOGO_FACTURA"),
                  booleano("IMPRIMIR_TARIFA"),
                  booleano("IMPRIMIR_REFERENCIA"),
                  texto("NOM_TARIFA1", 20),
                  texto("NOM_TARIFA2", 20),
                  texto("NOM_TARIFA3", 20),
                  texto("NOM_TARIFA4", 20),
                  texto("NOM_TARIFA5", 20),
                  texto("SERIEF1", 5),
                  texto("SERIEF2", 5),
                  booleano("HAY_HABITACIONES"),
                  booleano("MODULO_HOTEL"),
                  booleano("PEDIR_PASS_CIERRE"),
                  booleano("CIERRE_CON_ARQUEO"),
                  entero("INTENTOS_ARQUEO", cero),
                  booleano("ACTIVO")},
                 {"ID_ESTABLECIMIENTO"}});
    // TARIFA is the only column here whose default is 1 rather than 0. ID_SALA has no default, so
    // a new desk has no room until one is written.
    t.push_back({"PV_CAJAS",
                 {autonumerico("ID_CAJA"),
                  texto("CODIGO", 40),
                  texto("NOMBRE", 100),
                  booleano("ACTIVO"),
                  entero("TARIFA", "1"),
                  entero("ID_SALA"),
                  entero("ID_ALMACEN", cero),
                  texto("RUTA_IMG", 75),
                  booleano("IMPRIME_TICKET"),
                  entero("MODO", cero),
                  entero("MODOF", cero),
                  texto("NOMBRE_IMPRESORA", 150),
                  texto("NOMBRE_IMPRESORAF", 150),
                  booleano("BEEP_ARTICULO"),
                  booleano("CONTROL_EFECTIVO"),
                  moneda("LIMITE_EFECTIVO", cero),
                  entero("NUM_DESDE", cero),
                  entero("NUM_HASTA", cero),
                  entero("NUM_SIGUIENTE", cero),
                  booleano("BASCULA"),
                  texto("PUERTO_BASCULA", 10),
                  texto("PROTOCOLO_BASCULA", 20),
                  booleano("VISOR"),
                  texto("PUERTO_VISOR", 10),
                  texto("PROTOCOLO_VISOR", 20),
                  texto("TEXTO_VISOR", 40),
                  entero("TIEMPO_VISOR", cero),
                  booleano("IVA_INCLUIDO"),
                  booleano("OBLIGATORIO_CUBIERTOS"),
                  booleano("IMPRESORA"),
                  entero("TIPO_IMPESORA", cero),
                  booleano("CAJON"),
                  entero("ESTADO", cero),
                  entero("LOTE_ACT", cero),
                  booleano("AGRUPAR_ARTICULOS"),
                  entero("TIPO_INFORME", cero),
                  booleano("IMPRIME_REMOTO")},
                 {"ID_CAJA"}});
    // LIMITE_EFECTIVO and VALOR are moneda columns, so their allowed range is narrowed to the
    // amount limit in Esquema.cpp.
    t.push_back({"PV_FORMASPAGO",
                 {autonumerico("ID_FORMAPAGO"), texto("CODIGO", 40), texto("NOMBRE", 100), entero("TIPO_COBRO"),
                  booleano("ABRE_CAJON"), booleano("IMPRIME_TICKET"), booleano("ACTIVO"), booleano("VALOR_FIJO"),
                  moneda("VALOR", cero), booleano("DOTACION"), booleano("ARQUEO"), booleano("ADMITE_CAMBIO"),
                  entero("COPIAS_TICKET", cero), booleano("IMPRIME_FACTURA"), entero("COPIAS_FACTURAS", cero)},
                 {"ID_FORMAPAGO"}});
    // The key is not an autonumber, so crearTabla adds NOT NULL to ID_CAJA and a table-level
    // PRIMARY KEY on both engines.
    t.push_back({"PV_CONFIGCOBRO", botonesDeCobro(), {"ID_CAJA"}});
    // The composite key allows one ticket layout per cash desk of each establishment. ANCHO has no
    // default, unlike the margins.
    t.push_back({"PV_FORMATO_TICKETS",
                 {entero("ID_ESTABLECIMIENTO"), entero("ID_CAJA"), entero("MARGEN_SUPERIOR", cero),
                  entero("MARGEN_IZQUIERDO", cero), entero("ANCHO"), entero("MARGEN_DERECHO", cero),
                  entero("MARGEN_INFERIOR", cero), entero("CORTE_PAPEL", cero), entero("NUM_DECIMALES_UDS", cero)},
                 {"ID_ESTABLECIMIENTO", "ID_CAJA"}});
    // The key is the same as the ticket layout's. CARACTERES_X_LINEA and LINEAS_X_PAGINA have no
    // default and start NULL.
    t.push_back({"PV_FORMATO_FACTURAS",
                 {entero("ID_ESTABLECIMIENTO"), entero("ID_CAJA"), entero("CARACTERES_X_LINEA"),
                  entero("LINEAS_X_PAGINA"), entero("MARGEN_SUPERIOR", cero), entero("MARGEN_IZQUIERDO", cero)},
                 {"ID_ESTABLECIMIENTO", "ID_CAJA"}});
    // The mixed-case names work with the rest of the code because Esquema.cpp lower-cases every
    // table and column name before storing or looking one up. All five counters start at 0.
    t.push_back({"PV_SERIES",
                 {entero("IdEstablecimiento"), texto("SERIE", 5), entero("NumFactura", cero), entero("NumPedido", cero),
                  entero("NumAlbaran", cero), entero("NumPpto", cero), entero("Num", cero)},
                 {"IdEstablecimiento", "SERIE"}});
    // ID_SALA is a plain integer key, not an autonumber, so the caller chooses the room number.
    // The accented column name is converted from UTF-8 and quoted when the DDL is built.
    t.push_back({"PV_SALAS",
                 {entero("ID_SALA"), texto("Descripción", 50), texto("Tipo", 1), entero("Largo"), entero("Ancho"),
                  blob("Imagen")},
                 {"ID_SALA"}});
    // ID_MESA is an autonumber, while Id_Sala and IDTarifa have no default and stay NULL until
    // set.
    t.push_back({"PV_MESAS",
                 {autonumerico("ID_MESA"), texto("CODIGO", 40), texto("NOMBRE", 100), entero("ESTADO", cero),
                  booleano("ACTIVO"), entero("Comensales", cero), entero("Id_Sala"), entero("IDTarifa"),
                  entero("POSX", cero), entero("POSY", cero), texto("Imagen", 50)},
                 {"ID_MESA"}});
    // The only column is also the key, so each picture name can appear once; the rows come from
    // instruccionesReferencia in Ddl.cpp.
    t.push_back({"PV_TIPOMESA", {texto("Imagen", 50)}, {"Imagen"}});
    // The rows are inserted by instruccionesReferencia (ids 1 to 3).
    t.push_back({"PV_TIPOSCOBRO", {entero("IdTipoCobro"), texto("Descripcion", 50)}, {"IdTipoCobro"}});
    // The rows are inserted by instruccionesReferencia (ids 0 and 1).
    t.push_back({"Estados", {entero("IdEstado"), texto("Descripcion", 50)}, {"IdEstado"}});
    return t;
}

}  // namespace bd

/*
 * Writes a demo restaurant into a database that already holds the schema and its reference rows,
 * and draws the pictures those rows name. crearDemo checks the picture and printer folders, then
 * inside one transaction runs a fixed chain of writers that turn the plain data of DatosDemo and
 * local tables into rows through Filas, which binds every value as a parameter and returns the new
 * key. Later writers depend on earlier ones, through maps from codes to returned keys or by
 * reading rows back, so the order of calls in crearDemo matters. The sales weeks come from a fixed
 * seed and are the same on every run; dibujarFondoAdministracion draws the back-office background
 * only when its file is absent.
 */
#include "bd/demo/Demo.h"

#include "bd/demo/DatosDemo.h"
#include "bd/demo/Dibujos.h"
#include "bd/FormasPagoBasicas.h"
#include "bd/PantallasAcceso.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/claves/Claves.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Pendiente.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace bd {

namespace {

using namespace bd::demo;
using plataforma::bd::Connection;

using Valores = std::vector<std::pair<const char*, QVariant>>;

// Every text literal in this file is UTF-8 with accented letters, so it goes through fromUtf8
// rather than a Latin-1 conversion.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// Inserts rows with every value bound as a parameter.
class Filas {
public:
    // Keeps a reference to the connection, so it must not outlive it; crearDemo creates both in
    // the same scope.
    explicit Filas(Connection& c) : c_(c) {}

    // Column names go into the SQL text as given, while each value is bound under a marker v0, v1,
    // ... by its position, so no value is spliced into the text. The result is the connection's
    // last insert id, which callers keep as the new row's key: the group, family and article maps,
    // the invoice and collection ids.
    long long insertar(const char* tabla, const Valores& valores) {
        QStringList columnas, marcas;
        plataforma::bd::Params params;
        for (size_t i = 0; i < valores.size(); ++i) {
            const QString marca = QStringLiteral("v%1").arg(i);
            columnas << u(valores[i].first);
            marcas << QLatin1Char(':') + marca;
            params.push_back({marca, valores[i].second});
        }
        c_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(u(tabla), columnas.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                   params);
        return c_.lastInsertId();
    }

    // True is the engine's value as the connection gives it, false plain 0, as in
    // crearFormasPagoBasicas.
    QVariant flag(bool b) const { return b ? c_.trueValue() : 0; }

private:
    Connection& c_;
};

// A folder as stored: '/' separators and a trailing '/'.
QString carpeta(const QString& ruta) {
    // E.g. C:\demo\img becomes C:/demo/img/; a path already ending in '/' gets no second one.
    QString r = QDir::fromNativeSeparators(ruta);
    if (!r.endsWith(QLatin1Char('/'))) r += QLatin1Char('/');
    return r;
}

// Throws std::runtime_error naming the column and its limit when the text is longer than maximo
// characters, so a path that would not fit is refused before it is written; otherwise returns the
// text unchanged, which lets callers wrap the value in place.
QString comprobarLongitud(const QString& texto, int maximo, const char* columna) {
    if (texto.size() > maximo)
        throw std::runtime_error(QStringLiteral("La ruta %1 no cabe en la columna %2 (%3 caracteres como mucho).")
                                     .arg(texto, u(columna))
                                     .arg(maximo)
                                     .toStdString());
    return texto;
}

// Truncates an existing file to zero bytes and throws when the file cannot be opened for writing;
// the file closes when f goes out of scope.
void crearFicheroVacio(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("No se puede crear el fichero %1.").arg(ruta).toStdString());
}

// Reads the table types from PV_TIPOMESA, so its reference rows must exist before crearDemo runs;
// each type returned gets its two table pictures.
QStringList tiposDeMesa(Connection& c) {
    QStringList tipos;
    const auto filas = c.select(QStringLiteral("SELECT Imagen FROM PV_TIPOMESA"));
    for (int r = 0; r < filas->rowCount(); ++r) tipos << filas->value(r, 0).toString();
    return tipos;
}

// Index order follows the two flags given to iconoTicket in dibujarImagenes: (false, false),
// (true, false), (false, true), (true, true).
const char* const kTickets[] = {"KVO\\TicketBlanco25.bmp", "KVO\\TicketAmarillo25.bmp", "KVO\\TicketBlancomio25.bmp",
                                "KVO\\TicketAmarillomio25.bmp"};

// Writes every tile and icon as a BMP under dir at the relative name the rows store, so the stored
// names and the drawn files agree. An article's tile takes its family's colour, so each article's
// family code must be a code of familias().
void dibujarImagenes(const QString& dir, const QStringList& tiposMesa) {
    for (const Grupo& g : grupos()) guardarBmp(tesela(u(g.nombre), g.color, g.emblema), dir, u(g.imagen));
    QHash<QString, const Familia*> familia;
    for (const Familia& f : familias()) {
        familia.insert(u(f.codigo), &f);
        guardarBmp(tesela(u(f.nombre), f.color, f.emblema), dir, u(f.imagen));
    }
    for (const Articulo& a : articulos())
        guardarBmp(tesela(u(a.corto), familia.value(u(a.familia))->color, a.emblema, a.tinte), dir, u(a.imagen));
    guardarBmp(sinImagen(), dir, QStringLiteral("SinImg.bmp"));
    // Two pictures per table type: the flag off saved with suffix L, on with suffix O.
    for (const QString& t : tiposMesa) {
        guardarBmp(mesa(t, false), dir, QStringLiteral("Mesas\\%1L.bmp").arg(t));
        guardarBmp(mesa(t, true), dir, QStringLiteral("Mesas\\%1O.bmp").arg(t));
    }
    // Glyphs are numbered from 1 like the rates, each drawn in its rate's colour.
    for (int n = 1; n <= static_cast<int>(tarifas().size()); ++n)
        guardarBmp(glifoTarifa(n, tarifas()[n - 1].color), dir, QStringLiteral("KVO\\T%1.bmp").arg(n));
    guardarBmp(iconoTicket(false, false), dir, u(kTickets[0]));
    guardarBmp(iconoTicket(true, false), dir, u(kTickets[1]));
    guardarBmp(iconoTicket(false, true), dir, u(kTickets[2]));
    guardarBmp(iconoTicket(true, true), dir, u(kTickets[3]));
}

// A restaurant inside a hotel: with the hotel module a ticket sold on credit can be
// charged to an occupied room, chosen from the hotel's reservations.
void establecimiento(Filas& f) {
    // The five rate names come from tarifas() in order, and series A and B are SERIEF1 and
    // SERIEF2.
    const auto& t = tarifas();
    f.insertar("PV_ESTABLECIMIENTO",
               {{"ID_ESTABLECIMIENTO", 1},
                {"CODIGO", QStringLiteral("001")},
                {"NOMBRE", QStringLiteral("Hostelería La Alameda, S.L.")},
                {"NOMBRE_ESTAB", QStringLiteral("Bar Restaurante La Alameda")},
                {"DIRECCION", QStringLiteral("Paseo de la Alameda, 14")},
                {"POBLACION", QStringLiteral("Valladolid")},
                {"PROVINCIA", QStringLiteral("Valladolid")},
                {"CPOSTAL", QStringLiteral("47001")},
                {"NIF", QStringLiteral("B47123450")},
                {"TELEFONO", QStringLiteral("983 214 567")},
                {"FAX", QString()},
                {"CABECERA_1", QStringLiteral("LA ALAMEDA")},
                {"CABECERA_2", QStringLiteral("Bar Restaurante")},
                {"CABECERA_3", QStringLiteral("Paseo de la Alameda, 14")},
                {"CABECERA_4", QStringLiteral("47001 Valladolid - NIF B47123450")},
                {"PIE_1", QStringLiteral("Gracias por su visita")},
                {"PIE_2", QStringLiteral("¡Le esperamos pronto!")},
                {"PIE_3", QStringLiteral("Reservas: 983 214 567")},
                {"LOGOTIPO", bmp(logotipo(true))},
                {"LOGOTIPOKVO", bmp(logotipo(false))},
                {"IMPRIMIR_LOGO_TICKET", f.flag(false)},
                {"IMPRIMIR_LOGO_FACTURA", f.flag(true)},
                {"IMPRIMIR_TARIFA", f.flag(true)},
                {"IMPRIMIR_REFERENCIA", f.flag(false)},
                {"NOM_TARIFA1", u(t[0].nombre)},
                {"NOM_TARIFA2", u(t[1].nombre)},
                {"NOM_TARIFA3", u(t[2].nombre)},
                {"NOM_TARIFA4", u(t[3].nombre)},
                {"NOM_TARIFA5", u(t[4].nombre)},
                {"SERIEF1", QStringLiteral("A")},
                {"SERIEF2", QStringLiteral("B")},
                {"HAY_HABITACIONES", f.flag(false)},
                {"MODULO_HOTEL", f.flag(true)},
                {"PEDIR_PASS_CIERRE", f.flag(true)},
                {"CIERRE_CON_ARQUEO", f.flag(true)},
                {"INTENTOS_ARQUEO", 3},
                {"ACTIVO", f.flag(true)}});
    // Each series gets a PV_SERIES row with every counter at 0; creditos and semanas raise Num
    // later.
    for (const char* serie : {"A", "B"})
        f.insertar("PV_SERIES", {{"IdEstablecimiento", 1},
                                 {"SERIE", u(serie)},
                                 {"NumFactura", 0},
                                 {"NumPedido", 0},
                                 {"NumAlbaran", 0},
                                 {"NumPpto", 0},
                                 {"Num", 0}});
}

// Each of the two desks gets its row, its ticket and invoice formats, its payment buttons and its
// batch row. Desk 1 serves room 1 with ticket numbers 1 to 49999, desk 2 room 2 with 50000 to
// 99999.
void cajas(Filas& f, const QString& rutaImagenes, const QString& impresoras) {
    struct Caja {
        int id;
        const char* codigo;
        const char* nombre;
        int sala;
        int desde, hasta;
    };
    const Caja lista[] = {{1, "CAJA1", "Caja barra", 1, 1, 49999}, {2, "CAJA2", "Terraza", 2, 50000, 99999}};
    // Each icon is encoded once and shared by both desks' button rows.
    const QByteArray efectivo = bmp(iconoCobro(IconoCobro::Efectivo));
    const QByteArray tarjeta = bmp(iconoCobro(IconoCobro::Tarjeta));
    const QByteArray vale = bmp(iconoCobro(IconoCobro::Vale));
    const QByteArray rapido = bmp(iconoCobro(IconoCobro::Rapido));
    for (const Caja& c : lista) {
        // Printers are plain text files in the printer folder, caja1.txt and facturas1.txt for
        // desk 1; the full path is checked against the 150-character columns before the empty file
        // is made, so a folder too long throws before any desk row is written.
        const QString ticket =
            comprobarLongitud(impresoras + QStringLiteral("caja%1.txt").arg(c.id), 150, "NOMBRE_IMPRESORA");
        const QString facturas =
            comprobarLongitud(impresoras + QStringLiteral("facturas%1.txt").arg(c.id), 150, "NOMBRE_IMPRESORAF");
        crearFicheroVacio(ticket);
        crearFicheroVacio(facturas);
        // Both desks start on rate 1 and warehouse 1 with the shared picture folder; NUM_SIGUIENTE
        // starts at the range's first number and LOTE_ACT at 1, while the scale and display stay
        // off though their ports are stored.
        f.insertar("PV_CAJAS", {{"ID_CAJA", c.id},
                                {"CODIGO", u(c.codigo)},
                                {"NOMBRE", u(c.nombre)},
                                {"ACTIVO", f.flag(true)},
                                {"TARIFA", 1},
                                {"ID_SALA", c.sala},
                                {"ID_ALMACEN", 1},
                                {"RUTA_IMG", rutaImagenes},
                                {"IMPRIME_TICKET", f.flag(true)},
                                {"MODO", 0},
                                {"MODOF", 0},
                                {"NOMBRE_IMPRESORA", ticket},
                                {"NOMBRE_IMPRESORAF", facturas},
                                {"BEEP_ARTICULO", f.flag(false)},
                                {"CONTROL_EFECTIVO", f.flag(true)},
                                {"LIMITE_EFECTIVO", 600.0},
                                {"NUM_DESDE", c.desde},
                                {"NUM_HASTA", c.hasta},
                                {"NUM_SIGUIENTE", c.desde},
                                {"BASCULA", f.flag(false)},
                                {"PUERTO_BASCULA", QStringLiteral("COM 1")},
                                {"PROTOCOLO_BASCULA", QString()},
                                {"VISOR", f.flag(false)},
                                {"PUERTO_VISOR", QStringLiteral("COM 2")},
                                {"PROTOCOLO_VISOR", QString()},
                                {"TEXTO_VISOR", QStringLiteral("Bienvenidos a La Alameda")},
                                {"TIEMPO_VISOR", 30},
                                {"IVA_INCLUIDO", f.flag(true)},
                                {"OBLIGATORIO_CUBIERTOS", f.flag(false)},
                                {"IMPRESORA", f.flag(true)},
                                {"TIPO_IMPESORA", 0},
                                {"CAJON", f.flag(true)},
                                {"ESTADO", 0},
                                {"LOTE_ACT", 1},
                                {"AGRUPAR_ARTICULOS", f.flag(true)},
                                {"TIPO_INFORME", 0},
                                {"IMPRIME_REMOTO", f.flag(true)}});
        // Forty columns, quantities with two decimals (weighed articles).
        f.insertar("PV_FORMATO_TICKETS", {{"ID_ESTABLECIMIENTO", 1},
                                          {"ID_CAJA", c.id},
                                          {"MARGEN_SUPERIOR", 0},
                                          {"MARGEN_IZQUIERDO", 0},
                                          {"ANCHO", 40},
                                          {"MARGEN_DERECHO", 0},
                                          {"MARGEN_INFERIOR", 0},
                                          {"CORTE_PAPEL", 1},
                                          {"NUM_DECIMALES_UDS", 2}});
        // Invoices are laid out at 40 characters a line and 60 lines a page.
        f.insertar("PV_FORMATO_FACTURAS", {{"ID_ESTABLECIMIENTO", 1},
                                           {"ID_CAJA", c.id},
                                           {"CARACTERES_X_LINEA", 40},
                                           {"LINEAS_X_PAGINA", 60},
                                           {"MARGEN_SUPERIOR", 0},
                                           {"MARGEN_IZQUIERDO", 0}});
        // Buttons 1 to 3 name payment methods 1 to 3, the ids crearFormasPagoBasicas writes, so
        // that call has to come before cajas.
        Valores botones{{"ID_CAJA", c.id},
                        {"FormaPagoB1", 1}, {"TextoB1", QStringLiteral("Efectivo")}, {"ImgB1", efectivo},
                        {"FormaPagoB2", 2}, {"TextoB2", QStringLiteral("Tarjeta")}, {"ImgB2", tarjeta},
                        {"FormaPagoB3", 3}, {"TextoB3", QStringLiteral("Vale")}, {"ImgB3", vale}};
        // Column-name pairs of the unused buttons 4 to 8, each given method 0 and an empty text.
        static const char* const libres[][2] = {{"FormaPagoB4", "TextoB4"}, {"FormaPagoB5", "TextoB5"},
                                                {"FormaPagoB6", "TextoB6"}, {"FormaPagoB7", "TextoB7"},
                                                {"FormaPagoB8", "TextoB8"}};
        for (const auto& b : libres) {
            botones.push_back({b[0], 0});
            botones.push_back({b[1], QString()});
        }
        botones.push_back({"FormaPagoRapido", 1});
        botones.push_back({"TextoPagoRapido", QStringLiteral("Cobro rápido")});
        botones.push_back({"ImgPagoRapido", rapido});
        // The quick-pay button charges with method 1, cash.
        f.insertar("PV_CONFIGCOBRO", botones);
        // The desk's batch row: batch 1, not open (desk 1's batch 1 is the credit tickets' one: see creditos).
        f.insertar("PV_LOTE", {{"Id_Establecimiento", 1}, {"Id_Caja", c.id}, {"Id_Lote", 1}, {"Activo", f.flag(false)}});
    }
}

// Maps a VAT percentage to the two PV_IMPUESTOS rows catalogo writes: 21 to id 2 and any other
// percentage to id 1, the 10 % row.
int idImpuesto(int iva) { return iva == 21 ? 2 : 1; }

// Writes taxes, groups, families, articles, composites, modifiers, the kitchen printer and
// warehouse 1 with its stock, in that order because each step looks up keys that earlier ones
// returned. A code missing from its map yields 0 from QHash::value.
void catalogo(Filas& f, const QString& impresoras) {
    f.insertar("PV_IMPUESTOS", {{"ID_IMPUESTO", 1},
                                {"CODIGO", QStringLiteral("IVA10")},
                                {"NOMBRE", QStringLiteral("IVA reducido 10 %")},
                                {"PORCENTAJE", 10},
                                {"DESCRIPTOR", QStringLiteral("IVA 10%")},
                                {"ACTIVO", f.flag(true)}});
    f.insertar("PV_IMPUESTOS", {{"ID_IMPUESTO", 2},
                                {"CODIGO", QStringLiteral("IVA21")},
                                {"NOMBRE", QStringLiteral("IVA general 21 %")},
                                {"PORCENTAJE", 21},
                                {"DESCRIPTOR", QStringLiteral("IVA 21%")},
                                {"ACTIVO", f.flag(true)}});

    // Code to the key each insert returned; through these maps families find their group, articles
    // their family, and later rows their article.
    QHash<QString, long long> grupo, familia, articulo;
    QHash<QString, const Familia*> datosFamilia;
    for (const Grupo& g : grupos())
        grupo.insert(u(g.codigo), f.insertar("PV_GRUPOS", {{"CODIGO", u(g.codigo)},
                                                            {"NOMBRE", u(g.nombre)},
                                                            {"ACTIVO", f.flag(true)},
                                                            {"IMAGEN", u(g.imagen)}}));
    // Families get ORDEN 1 to 6 in list order.
    int orden = 0;
    for (const Familia& x : familias()) {
        datosFamilia.insert(u(x.codigo), &x);
        familia.insert(u(x.codigo), f.insertar("PV_FAMILIAS", {{"CODIGO", u(x.codigo)},
                                                                {"NOMBRE", u(x.nombre)},
                                                                {"ID_GRUPO", grupo.value(u(x.grupo))},
                                                                {"ACTIVO", f.flag(true)},
                                                                {"IMAGEN", u(x.imagen)},
                                                                {"ORDEN", ++orden}}));
    }

    QHash<QString, const Existencias*> stock;
    for (const Existencias& e : existencias()) stock.insert(u(e.articulo), &e);
    QSet<QString> compuestos;
    for (const Componente& c : componentes()) compuestos.insert(u(c.articulo));
    QHash<QString, int> ordenEnFamilia;
    for (const Articulo& a : articulos()) {
        // Rate prices are worked out in cents with tax and stored net at the article's own VAT:
        // CV01 at 180 cents and 10 % gives PRECIO_1 1.6364.
        const PreciosTarifa p = preciosTarifa(a.pvp, datosFamilia.value(u(a.familia))->happyHour);
        auto precio = [&](int n) { return precioNeto(p.centimos[n], a.iva); };
        // ORDEN counts from 1 within each family in list order; TIENE_STOCK is set only for
        // articles with an existencias row, COMPUESTO only for those named as a parent in
        // componentes, FAVORITO when the favourite position is above 0.
        articulo.insert(u(a.codigo), f.insertar("PV_ARTICULOS", {{"CODIGO", u(a.codigo)},
                                                                 {"NOMBRE", u(a.nombre)},
                                                                 {"NOMBRE_KVO", u(a.corto)},
                                                                 {"ID_FAMILIA", familia.value(u(a.familia))},
                                                                 {"ID_IMPUESTO", idImpuesto(a.iva)},
                                                                 {"PRECIO_1", precio(0)},
                                                                 {"PRECIO_2", precio(1)},
                                                                 {"PRECIO_3", precio(2)},
                                                                 {"PRECIO_4", precio(3)},
                                                                 {"PRECIO_5", precio(4)},
                                                                 {"PRECIO_ABIERTO", f.flag(false)},
                                                                 {"ES_GUARNICION", f.flag(false)},
                                                                 {"IMPRIMIR", f.flag(true)},
                                                                 {"IMPRIMIR_REMOTAS", f.flag(a.cocina)},
                                                                 {"ACTIVO", f.flag(true)},
                                                                 {"IMAGEN", u(a.imagen)},
                                                                 {"CODIGOBARRAS", u(a.codigoBarras)},
                                                                 {"PESAJE", f.flag(a.pesaje)},
                                                                 {"NECESITA_MODIFICADOR", f.flag(a.modificador)},
                                                                 {"TIENE_STOCK", f.flag(stock.contains(u(a.codigo)))},
                                                                 {"COMPUESTO", f.flag(compuestos.contains(u(a.codigo)))},
                                                                 {"DOSIS", a.dosis},
                                                                 {"ORDEN", ++ordenEnFamilia[u(a.familia)]},
                                                                 {"FAVORITO", f.flag(a.favorito > 0)},
                                                                 {"ORDENFAV", a.favorito},
                                                                 {"REF_PROVEEDOR", QString()}}));
    }

    // LINEA counts from 1 per parent article, so PL07's three components get 1, 2 and 3.
    QHash<QString, int> lineas;
    for (const Componente& c : componentes())
        f.insertar("PV_COMPUESTOS", {{"ID_ARTICULO", articulo.value(u(c.articulo))},
                                     {"LINEA", ++lineas[u(c.articulo)]},
                                     {"ID_COMPONENTE", articulo.value(u(c.componente))},
                                     {"DOSIS", c.dosis}});

    QHash<QString, int> ordenModificador;
    int numero = 0;
    // Codes run M01, M02, ... in list order; IMPORTE is the tax-included charge made net at 10 %
    // whatever the family, so 20 cents gives 0.1818; IDARTICULO is 0 for a modifier that takes no
    // stock, and ORDEN counts per family.
    for (const Modificador& m : modificadores())
        f.insertar("PV_MODIFICADORES", {{"CODIGO", QStringLiteral("M%1").arg(++numero, 2, 10, QLatin1Char('0'))},
                                        {"NOMBRE", u(m.nombre)},
                                        {"ID_FAMILIA", familia.value(u(m.familia))},
                                        {"IDARTICULO", m.articulo ? articulo.value(u(m.articulo)) : 0},
                                        {"CANTIDAD", m.cantidad},
                                        {"IMPORTE", precioNeto(m.importe, 10)},
                                        {"TEXTO_ABIERTO", f.flag(false)},
                                        {"IMPRIMIR", f.flag(true)},
                                        {"IMPRIMIR_REMOTAS", f.flag(true)},
                                        {"ORDEN", ++ordenModificador[u(m.familia)]},
                                        {"ACTIVO", f.flag(true)}});

    // One kitchen printer, a text file whose path must fit the 200-character PATH column.
    const QString cocina = comprobarLongitud(impresoras + QStringLiteral("cocina.txt"), 200, "PATH");
    crearFicheroVacio(cocina);
    // Its returned key is the printer every kitchen article below is linked to.
    const long long remota = f.insertar("PV_REMOTAS", {{"CODIGO", QStringLiteral("COCINA")},
                                                       {"NOMBRE", QStringLiteral("Cocina")},
                                                       {"PATH", cocina},
                                                       {"ACTIVO", f.flag(true)}});
    // Only articles flagged cocina are routed to the kitchen printer.
    for (const Articulo& a : articulos())
        if (a.cocina)
            f.insertar("PV_ARTICULOS_REMOTAS", {{"ID_ARTICULO", articulo.value(u(a.codigo))}, {"ID_REMOTA", remota}});

    // Warehouse 1 is the one the desks use; its country, province and town codes are those
    // direccionesYProveedores writes later in the same transaction.
    f.insertar("PV_ALMACEN", {{"ID_ALMACEN", 1},
                              {"NOMBRE", QStringLiteral("Almacén La Alameda")},
                              {"DIRECCION", QStringLiteral("Paseo de la Alameda, 14")},
                              {"CodPostal", QStringLiteral("47001")},
                              {"CodPais", 108},
                              {"CodProvincia", 47},
                              {"CodPoblacion", 186}});
    // One stock row per existencias entry in warehouse 1; CANTIDAD_A_PEDIR starts at 0 and compras
    // sets it, with the unit, for the articles it buys.
    for (const Existencias& e : existencias())
        f.insertar("PV_STOCK", {{"ID_ALMACEN", 1},
                                {"ID_ARTICULO", articulo.value(u(e.articulo))},
                                {"STOCK", e.stock},
                                {"STOCK_MIN", e.minimo},
                                {"STOCK_MAX", e.maximo},
                                {"PENDIENTE_RECIBIR", 0.0},
                                {"PENDIENTE_SERVIR", 0.0},
                                {"DOSIS", e.dosis},
                                {"CANTIDAD_A_PEDIR", 0}});
}

void salas(Filas& f) {
    struct Sala {
        int id;
        const char* nombre;
        int largo, ancho;
        bool terraza;
    };
    // The dining room has Ancho 700 and Largo 500, the terrace 700 and 420, the areas the
    // positions in mesas() fit; each room's drawn picture is stored in its row.
    for (const Sala& s : {Sala{1, "Salón", 500, 700, false}, Sala{2, "Terraza", 420, 700, true}})
        f.insertar("PV_SALAS", {{"ID_SALA", s.id},
                                {"Descripción", u(s.nombre)},
                                {"Tipo", QStringLiteral("S")},
                                {"Largo", s.largo},
                                {"Ancho", s.ancho},
                                {"Imagen", bmp(imagenSala(u(s.nombre), s.terraza))}});
    // Every table starts in state 0; Imagen names a PV_TIPOMESA type whose two pictures
    // dibujarImagenes drew under that name.
    for (const Mesa& m : mesas())
        f.insertar("PV_MESAS", {{"CODIGO", u(m.codigo)},
                                {"NOMBRE", u(m.nombre)},
                                {"ESTADO", 0},
                                {"ACTIVO", f.flag(true)},
                                {"Comensales", m.comensales},
                                {"Id_Sala", m.sala},
                                {"IDTarifa", m.tarifa},
                                {"POSX", m.x},
                                {"POSY", m.y},
                                {"Imagen", u(m.imagen)}});
}

void usuariosYPerfiles(Filas& f) {
    using plataforma::claves::hashPassword;
    // A user without a PIN or without a back-office password gets "-" in that column rather than a
    // hash.
    const QString sinClave = QStringLiteral("-");
    // Passwords are stored as hashPassword of the clear text; every user may use the terminal, but
    // USUARIO_ADMIN is set only for one with a back-office password.
    for (const Usuario& x : usuarios())
        f.insertar("PV_USUARIOS", {{"USUARIO", u(x.usuario)},
                                   {"NOMBRE", u(x.nombre)},
                                   {"PERFIL", u(x.perfil)},
                                   {"USUARIO_PV", f.flag(true)},
                                   {"USUARIO_ADMIN", f.flag(x.claveAdmin != nullptr)},
                                   {"PV_PASSWORD", x.pin ? hashPassword(u(x.pin)) : sinClave},
                                   {"ADMIN_PASSWORD", x.claveAdmin ? hashPassword(u(x.claveAdmin)) : sinClave},
                                   {"PV_CIERRE", f.flag(x.cierre)},
                                   {"PV_DOTACION", f.flag(x.dotacion)},
                                   {"PV_RETIRADA", f.flag(x.retirada)},
                                   {"PV_CONSULTAC", f.flag(x.consulta)},
                                   {"ACTIVO", f.flag(true)},
                                   {"FOTOGRAFIA", bmp(fotoUsuario(x))},
                                   {"CAJONPROPIO", f.flag(false)},
                                   {"CAJON", QString()}});

    // Profile names must equal the PERFIL text of the users; the three users with an empty profile
    // match neither.
    f.insertar("GUPerfiles", {{"Perfil", QStringLiteral("Administrador")},
                              {"Descripcion", QStringLiteral("Acceso total a la administración")}});
    f.insertar("GUPerfiles",
               {{"Perfil", QStringLiteral("Encargado")}, {"Descripcion", QStringLiteral("Gestión diaria del local")}});
    // For each screen: its GUPantallas row, level 3 for the administrator profile, and the
    // manager's level from nivelesEncargado, or 1 when the screen is not listed there; the search
    // compares the C strings exactly.
    for (const bd::PantallaAcceso& p : bd::pantallasAcceso()) {
        const auto& niveles = nivelesEncargado();
        const auto nivel = std::find_if(niveles.begin(), niveles.end(), [&](const NivelEncargado& n) {
            return qstrcmp(n.pantalla, p.pantalla) == 0;
        });
        f.insertar("GUPantallas", {{"Pantalla", u(p.pantalla)}, {"Descripcion", u(p.descripcion)}});
        f.insertar("GUAccesoPerfiles",
                   {{"Perfil", QStringLiteral("Administrador")}, {"Formulario", u(p.pantalla)}, {"Acceso", 3}});
        f.insertar("GUAccesoPerfiles", {{"Perfil", QStringLiteral("Encargado")},
                                        {"Formulario", u(p.pantalla)},
                                        {"Acceso", nivel == niveles.end() ? 1 : nivel->nivel}});
    }
}

// What the address, bank and supplier searches of the back office list: the
// countries, regions, provinces, towns and postcodes around the restaurant.
void direccionesYProveedores(Filas& f) {
    struct Pais {
        int codigo;
        const char* nombre;
        const char* abreviatura;
        bool cee;
    };
    // 108 is the country code every later address row uses.
    for (const Pais& p : {Pais{108, "España", "ESP", true}, Pais{351, "Portugal", "PRT", true},
                          Pais{33, "Francia", "FRA", true}, Pais{212, "Marruecos", "MAR", false}})
        f.insertar("ZULPaises",
                   {{"Codigo", p.codigo}, {"Nombre", u(p.nombre)}, {"Abreviatura", u(p.abreviatura)}, {"CEE", f.flag(p.cee)}});
    // Regions 7 and 1 of country 108 hold provinces 47 and 41; these codes, with the towns below,
    // are what the warehouse, supplier, customer and order rows point to.
    f.insertar("ZULAutonomias", {{"Pais", 108}, {"Codigo", 7}, {"Nombre", u("Castilla y León")}, {"Identificativo", 7}});
    f.insertar("ZULAutonomias", {{"Pais", 108}, {"Codigo", 1}, {"Nombre", u("Andalucía")}, {"Identificativo", 1}});
    f.insertar("ZULProvincias", {{"CodPais", 108}, {"Codigo", 47}, {"Nombre", u("Valladolid")}, {"CodAutonomia", 7},
                                 {"Identificativo", 47}});
    f.insertar("ZULProvincias", {{"CodPais", 108}, {"Codigo", 41}, {"Nombre", u("Sevilla")}, {"CodAutonomia", 1},
                                 {"Identificativo", 41}});
    struct Poblacion {
        int provincia, codigo;
        const char* nombre;
    };
    // Identificativo is numbered from 1 in insertion order, separately for towns and for
    // postcodes.
    int id = 0;
    for (const Poblacion& p : {Poblacion{47, 186, "Valladolid"}, Poblacion{47, 76, "Laguna de Duero"},
                               Poblacion{47, 165, "Simancas"}, Poblacion{41, 91, "Sevilla"}})
        f.insertar("ZULPoblaciones", {{"Pais", 108}, {"Provincia", p.provincia}, {"Codigo", p.codigo},
                                      {"Nombre", u(p.nombre)}, {"Identificativo", ++id}});
    struct CodigoPostal {
        const char* codigo;
        int provincia, poblacion, barrio;
        const char* nombreBarrio;
    };
    id = 0;
    // Postcodes outside the city carry barrio 0 and an empty neighbourhood name.
    for (const CodigoPostal& c : {CodigoPostal{"47001", 47, 186, 1, "Centro"}, CodigoPostal{"47002", 47, 186, 2, "La Antigua"},
                                  CodigoPostal{"47014", 47, 186, 3, "Parquesol"}, CodigoPostal{"47140", 47, 76, 0, ""},
                                  CodigoPostal{"47130", 47, 165, 0, ""}, CodigoPostal{"41004", 41, 91, 1, "Santa Cruz"}})
        f.insertar("ZULCodPos", {{"Identificativo", ++id}, {"Codigo", u(c.codigo)}, {"Pais", 108},
                                 {"Provincia", c.provincia}, {"Poblacion", c.poblacion}, {"Barrio", c.barrio},
                                 {"NombreBarrio", u(c.nombreBarrio)}});

    // A branch's CodBanco is the CODBE of its bank.
    f.insertar("ZULBancos", {{"CODBE", u("9001")}, {"NOMBRE50", u("Banco del Duero")}, {"CODTIPO", u("BP01")}});
    f.insertar("ZULBancos", {{"CODBE", u("9002")}, {"NOMBRE50", u("Caja Rural del Pisuerga")}, {"CODTIPO", u("CC01")}});
    f.insertar("ZULSucursales", {{"CodBanco", u("9001")}, {"CodSucursal", u("0101")}, {"Nombre", u("Valladolid, Plaza Mayor")}});
    f.insertar("ZULSucursales", {{"CodBanco", u("9001")}, {"CodSucursal", u("0102")}, {"Nombre", u("Valladolid, Parquesol")}});
    f.insertar("ZULSucursales", {{"CodBanco", u("9002")}, {"CodSucursal", u("0201")}, {"Nombre", u("Laguna de Duero")}});

    struct Proveedor {
        const char* razon;
        const char* cif;
        const char* telefono;
        const char* contacto;
    };
    // compras refers to these suppliers by the numbers 1, 3 and 4, taken as their positions in
    // this list.
    for (const Proveedor& p :
         {Proveedor{"Distribuciones Pisuerga S.L.", "B47123456", "983111222", "Marta Herrero"},
          Proveedor{"Cafés El Tostadero S.A.", "A47654321", "983333444", "Luis Calvo"},
          Proveedor{"Bodegas Ribera Alta S.L.", "B47987654", "983555666", "Rosa Pardo"},
          Proveedor{"Panadería La Espiga", "B47246810", "983777888", "Julián Gil"}})
        f.insertar("PV_PROVEEDORES", {{"RazonSocial", u(p.razon)}, {"CIF", u(p.cif)}, {"Telefono", u(p.telefono)},
                                      {"PersonaContacto", u(p.contacto)}, {"CodPais", 108}, {"CodProvincia", 47},
                                      {"CodPoblacion", 186}, {"CodPostal", u("47001")}});
}

// What the restaurant buys: the units it orders in, a second warehouse, which
// supplier sells which article at what price, how much each stock row orders,
// and a few orders (one completed and printed, two in process) with what they
// leave pending to receive.
void compras(Connection& c, Filas& f, const QDate& hoy) {
    // Needs the articles and stock rows of catalogo and the suppliers of direccionesYProveedores,
    // and ends by letting pendiente::LlenarEsperas work out what the orders await.
    struct Unidad {
        const char* codigo;
        const char* descripcion;
        double articulos;
    };
    const Unidad unidades[] = {{"UD", "Unidad", 1},          {"CAJ24", "Caja de 24", 24},
                               {"CAJ12", "Caja de 12", 12},  {"CAJ6", "Caja de 6 botellas", 6},
                               {"BAN6", "Bandeja de 6", 6},  {"BOL20", "Bolsa de 20", 20}};
    // Articles per unit, used to turn ordered units into articles pending: 5 CAJ24 are 120.
    QHash<QString, double> porUnidad;
    for (const Unidad& x : unidades) {
        f.insertar("Unidades", {{"Unidad", u(x.codigo)}, {"Descripcion", u(x.descripcion)}, {"Num_Unidades", x.articulos}});
        porUnidad.insert(u(x.codigo), x.articulos);
    }
    // The second warehouse gets no stock rows, so every stock update below touches warehouse 1
    // only.
    f.insertar("PV_ALMACEN", {{"ID_ALMACEN", 2},
                              {"NOMBRE", QStringLiteral("Almacén de la terraza")},
                              {"DIRECCION", QStringLiteral("Calle del Río, 3")},
                              {"CodPostal", QStringLiteral("47140")},
                              {"CodPais", 108},
                              {"CodProvincia", 47},
                              {"CodPoblacion", 76}});

    // Reads an article's key back by its code; each call is one query.
    const auto id = [&c](const char* codigo) {
        return c.scalar(QStringLiteral("SELECT ID_ARTICULO FROM PV_ARTICULOS WHERE CODIGO = :c"), {{QStringLiteral("c"), u(codigo)}})
            .toInt();
    };
    // Suppliers: 1 drinks, 3 wine, 4 bread and desserts.
    struct Compra {
        const char* articulo;
        int proveedor;
        const char* referencia;
        double precio;
        int cantidad;  // what an automatic line orders
        const char* unidad;
    };
    // Fields: article, supplier, supplier reference, price in euros, quantity an automatic line
    // orders, unit. Every article listed has a warehouse-1 stock row, so each UPDATE below changes
    // one row.
    const Compra compras[] = {
        {"CV02", 1, "PIS-CV33", 0.55, 4, "CAJ24"}, {"RF01", 1, "PIS-AG50", 0.18, 3, "CAJ24"},
        {"RF02", 1, "PIS-AGG50", 0.25, 2, "CAJ24"}, {"RF03", 1, "PIS-COL33", 0.42, 2, "CAJ24"},
        {"RF04", 1, "PIS-NAR33", 0.42, 2, "CAJ24"}, {"RF05", 1, "PIS-TON20", 0.45, 1, "CAJ24"},
        {"CV08", 3, "RA-CR75", 5.90, 2, "CAJ6"},    {"PL08", 4, "ESP-PAN40", 0.12, 2, "BOL20"},
        {"PO01", 4, "ESP-FLN", 0.90, 2, "BAN6"},    {"PO02", 4, "ESP-TQ", 1.60, 1, "UD"},
    };
    for (const Compra& x : compras) {
        f.insertar("PV_ARTICULOS_PROVEEDOR", {{"id_articulo", id(x.articulo)},
                                              {"id_proveedor", x.proveedor},
                                              {"ref_proveedor", u(x.referencia)},
                                              {"precio", x.precio}});
        // Sets how much and in which unit the stock row reorders for this supplier's article.
        c.execute(QStringLiteral("UPDATE PV_STOCK SET CANTIDAD_A_PEDIR = :q, UNIDADES_A_PEDIR = :u WHERE ID_ALMACEN = 1 "
                                 "AND ID_ARTICULO = :a"),
                  {{QStringLiteral("q"), x.cantidad}, {QStringLiteral("u"), u(x.unidad)}, {QStringLiteral("a"), id(x.articulo)}});
    }

    struct Pedido {
        int numero, proveedor, diasAntes;
        const char* estado;
        bool impreso;
        const char* notas;
    };
    struct LineaPedido {
        int pedido;
        const char* articulo;
        int cantidad;
        const char* unidad;
    };
    // Fields: number, supplier, days before today, state, printed, notes; order 1 is six days old,
    // in state "1" and printed, orders 2 and 3 are in state "0".
    const Pedido pedidos[] = {{1, 1, 6, "1", true, "Entregar por la puerta de la terraza."},
                              {2, 3, 1, "0", false, ""},
                              {3, 4, 0, "0", false, "Antes de las 10:00."}};
    // Each line names an article of compras[] above, where its reference and price are found.
    const LineaPedido lineas[] = {{1, "CV02", 5, "CAJ24"}, {1, "RF03", 3, "CAJ24"}, {2, "CV08", 2, "CAJ6"},
                                  {3, "PO01", 2, "BAN6"},  {3, "PL08", 1, "BOL20"}};
    // Fecha is 09:30 on the day diasAntes before today, as an OLE date.
    for (const Pedido& p : pedidos)
        f.insertar("PV_PEDIDOS", {{"IdPedido", p.numero},
                                  {"Fecha", plataforma::texto::toOleDate(QDateTime(hoy.addDays(-p.diasAntes), QTime(9, 30)))},
                                  {"IdProveedor", p.proveedor},
                                  {"IdAlmacen", 1},
                                  {"direccion", QStringLiteral("Paseo de la Alameda, 14")},
                                  {"CodPostal", QStringLiteral("47001")},
                                  {"CodPais", 108},
                                  {"CodProvincia", 47},
                                  {"CodPoblacion", 186},
                                  {"Notas", u(p.notas)},
                                  {"Estado", u(p.estado)},
                                  {"Impreso", f.flag(p.impreso)}});
    QHash<int, int> linea;
    for (const LineaPedido& l : lineas) {
        // The article must appear in compras[]; the search takes its first entry.
        const Compra* compra = std::find_if(std::begin(compras), std::end(compras),
                                            [&](const Compra& x) { return qstrcmp(x.articulo, l.articulo) == 0; });
        // Linea counts from 1 per order; PENDIENTE_RECIBIR then grows by quantity times articles
        // per unit, 5 × 24 = 120 for order 1's beer.
        f.insertar("PV_PEDIDOS_LINEAS", {{"IdPedido", l.pedido},
                                         {"Linea", ++linea[l.pedido]},
                                         {"IdArticulo", id(l.articulo)},
                                         {"RefProveedor", u(compra->referencia)},
                                         {"CantidadPedida", l.cantidad},
                                         {"CantidadServida", 0},
                                         {"Unidades", u(l.unidad)},
                                         {"PrecioArticulo", compra->precio}});
        // Every article ordered keeps its stock: what the line books.
        c.execute(QStringLiteral("UPDATE PV_STOCK SET PENDIENTE_RECIBIR = PENDIENTE_RECIBIR + :q WHERE ID_ALMACEN = 1 "
                                 "AND ID_ARTICULO = :a"),
                  {{QStringLiteral("q"), l.cantidad * porUnidad.value(u(l.unidad))}, {QStringLiteral("a"), id(l.articulo)}});
    }

    // Delivery notes: the bakery's of ten days ago, transferred to stock (its goods
    // are in the stock above); today's of the drinks supplier, in process, with 3 of
    // the 5 boxes of beer of order 1, which is partly served.
    struct Albaran {
        int numero, proveedor, diasAntes;
        bool traspasado;
        const char* notas;
    };
    struct LineaAlbaran {
        int albaran;
        const char* articulo;
        double cantidad;
        const char* unidad;
        int pedido, lineaPedido;
    };
    // Delivery 1 is transferred, state "1", with Fecha_Traspaso_Stock one hour after its 08:15
    // date; delivery 2 stays in state "0" with no transfer date.
    const Albaran albaranes[] = {{1, 4, 10, true, "Entregado a primera hora."}, {2, 1, 0, false, ""}};
    // Fields: delivery, article, quantity served, unit, and the order and order line it serves, 0
    // and 0 for none.
    const LineaAlbaran lineasAlbaran[] = {{1, "PL08", 2, "BOL20", 0, 0}, {1, "PO01", 3, "BAN6", 0, 0},
                                          {2, "CV02", 3, "CAJ24", 1, 1}};
    for (const Albaran& a : albaranes) {
        const QDateTime fecha(hoy.addDays(-a.diasAntes), QTime(8, 15));
        Valores campos{{"IdAlbaran", a.numero},
                                                       {"Fecha", plataforma::texto::toOleDate(fecha)},
                                                       {"IdProveedor", a.proveedor},
                                                       {"IdAlmacen", 1},
                                                       {"Estado", a.traspasado ? u("1") : u("0")},
                                                       {"Impreso", f.flag(false)},
                                                       {"Notas", u(a.notas)}};
        if (a.traspasado) campos.push_back({"Fecha_Traspaso_Stock", plataforma::texto::toOleDate(fecha.addSecs(3600))});
        f.insertar("PV_ALBARANES", campos);
    }
    QHash<int, int> lineaAlbaran;
    for (const LineaAlbaran& l : lineasAlbaran) {
        const Compra* compra = std::find_if(std::begin(compras), std::end(compras),
                                            [&](const Compra& x) { return qstrcmp(x.articulo, l.articulo) == 0; });
        // Delivery numbers are their positions in albaranes[] plus one, which is how a line finds
        // its header.
        const Albaran& a = albaranes[l.albaran - 1];
        Valores campos{
            {"IdAlbaran", l.albaran},
            {"Linea", ++lineaAlbaran[l.albaran]},
            {"IdArticulo", id(l.articulo)},
            {"Unidades", u(l.unidad)},
            {"CantidadServida", l.cantidad},
            {"RefProveedor", u(compra->referencia)},
            {"PrecioArticulo", compra->precio},
            {"FechaPedido", plataforma::texto::toOleDate(QDateTime(hoy.addDays(-a.diasAntes), QTime(8, 15)))},
            {"IdProveedor", a.proveedor},
            {"IdAlmacen", 1}};
        // A line that serves an order records the served quantity on that order line, 3 of order
        // 1's 5 boxes, and sets the order's state to "2".
        if (l.pedido) {
            campos.push_back({"IdPedido", l.pedido});
            campos.push_back({"LineaPedido", l.lineaPedido});
            c.execute(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = :q WHERE IdPedido = :p AND Linea = :l"),
                      {{QStringLiteral("q"), l.cantidad}, {QStringLiteral("p"), l.pedido}, {QStringLiteral("l"), l.lineaPedido}});
            c.execute(QStringLiteral("UPDATE PV_PEDIDOS SET Estado = '2' WHERE IdPedido = :p"), {{QStringLiteral("p"), l.pedido}});
        }
        f.insertar("PV_ALBARANES_LINEAS", campos);
    }
    // Runs after every order and delivery row above exists, so it sees them all.
    pendiente::LlenarEsperas(c);  // what the orders await, as the back office keeps it
}

// Regular customers to invoice, sell on credit or look up at the terminal.
void clientes(Filas& f) {
    struct Cliente {
        const char* razon;
        const char* cif;
        const char* nombre;
        const char* apellido;
        const char* direccion;
        const char* codPostal;
        int poblacion;
        const char* telefono;
    };
    // Eight customers in this order; creditos, semanas and hotel pick customers by row position in
    // IdCliente order, and need at least 2 and 7 of them.
    for (const Cliente& c : {
             Cliente{"Talleres Hermanos Pisuerga S.L.", "B47112233", "Ramón", "Pisuerga", "Calle Industria 12", "47014", 186,
                     "983201010"},
             Cliente{"Asesoría Campo Grande", "B47445566", "Elena", "Martín", "Acera de Recoletos 4", "47001", 186,
                     "983302020"},
             Cliente{"Club Deportivo La Antigua", "G47778899", "Sergio", "Vega", "Plaza de la Antigua 2", "47002", 186,
                     "983403030"},
             Cliente{"María Jesús Arranz Gómez", "12345678Z", "María Jesús", "Arranz", "Calle Real 8", "47140", 76,
                     "600111222"},
             Cliente{"Construcciones Duero 2000 S.A.", "A47990011", "Pedro", "Calleja", "Avenida de Salamanca 50", "47014",
                     186, "983504040"},
             Cliente{"Peña Ciclista Simancas", "G47223344", "Alberto", "Nieto", "Calle del Arco 1", "47130", 165,
                     "983605050"},
             Cliente{"Jorge Lorenzo Pérez", "71234567B", "Jorge", "Lorenzo", "Calle Santiago 20", "47001", 186,
                     "699333444"},
             Cliente{"Farmacia Plaza Mayor", "B47556677", "Pilar", "Ortega", "Plaza Mayor 9", "47001", 186, "983706060"},
         })
        f.insertar("Clientes", {{"RazonSocial", u(c.razon)},
                                {"CIF", u(c.cif)},
                                {"Nombre", u(c.nombre)},
                                {"Apellido1", u(c.apellido)},
                                {"DireccionFacturacion", u(c.direccion)},
                                {"CodPostal", u(c.codPostal)},
                                {"CodPais", 108},
                                {"CodProvincia", 47},
                                {"CodPoblacion", c.poblacion},
                                {"Telefono1", u(c.telefono)},
                                {"TipoDoc", u("D")}});
}

// Tickets sold on credit and not collected yet, for the collection of credits:
// three of the workshop's (one with a modifier) and one of the consultancy's,
// closed in series "A" on desk 1 in its batch 1. That batch is closed, its
// closing row holding their value as its sales on credit, so the desk's next
// batch is 2 and the first closing of the demo counts only what is sold then.
void creditos(Connection& c, Filas& f) {
    // Reads back each article's key, net dining-room price and VAT in key order; credit lines name
    // articles by row of this result, so rows 0 to 5 are the six lowest article keys.
    const auto articulos = c.select(QStringLiteral(
        "SELECT PV_ARTICULOS.ID_ARTICULO, PV_ARTICULOS.PRECIO_1, PV_IMPUESTOS.PORCENTAJE FROM PV_ARTICULOS INNER JOIN "
        "PV_IMPUESTOS ON PV_ARTICULOS.ID_IMPUESTO = PV_IMPUESTOS.ID_IMPUESTO ORDER BY PV_ARTICULOS.ID_ARTICULO"));
    // The lowest modifier key is the one every credit modifier line uses; MIN gives null on an
    // empty table.
    const QVariant modificador = c.scalar(QStringLiteral("SELECT MIN(ID_MODIFICADOR) FROM PV_MODIFICADORES"));
    const auto clientes = c.select(QStringLiteral("SELECT IdCliente FROM Clientes ORDER BY IdCliente"));
    // Without six articles, two customers and one modifier the credits cannot be built, and the
    // function returns before writing anything.
    if (articulos->rowCount() < 6 || clientes->rowCount() < 2 || modificador.isNull()) return;
    struct Linea {
        int articulo;  // row of `articulos`; -1 the modifier of the line before
        double cantidad;
    };
    struct Credito {
        int cliente;  // row of `clientes`
        int dia;      // of November 2026
        std::vector<Linea> lineas;
    };
    // Each credit is customer row, day of the month and lines; article -1 marks a modifier of the
    // line before, so the first credit's second line modifies its four units of row 0.
    const Credito creditos[] = {
        {0, 3, {{0, 4}, {-1, 1}, {3, 2}}},
        {0, 10, {{1, 6}, {4, 1}}},
        {0, 17, {{2, 3}, {5, 3}, {0, 2}}},
        {1, 12, {{3, 2}, {4, 2}}},
    };
    int numero = 0;
    double vendido = 0;
    for (const Credito& cr : creditos) {
        // Opened at 14:05 on that day and closed 0.05 day later, 72 minutes, since OLE dates count
        // days.
        const double apertura = plataforma::texto::toOleDate(QDateTime(QDate(2026, 11, cr.dia), QTime(14, 5)));
        // State "6" is the one semanas also treats as sold on credit; numbers run 1 to 4 in series
        // A, and IDLOTE 1 puts every credit in desk 1's first batch.
        const long long id = f.insertar("PV_FACTURAS", {{"NUMERO", QString::number(++numero)},
                                                        {"ID_CAJA", 1},
                                                        {"ID_USUARIO", 2},
                                                        {"ID_ESTABLECIMIENTO", 1},
                                                        {"ESTADO", u("6")},
                                                        {"FECHA_APERTURA", apertura},
                                                        {"FECHA_CIERRE", apertura + 0.05},
                                                        {"CONTABILIZA", f.flag(true)},
                                                        {"IDLOTE", 1},
                                                        {"IdCliente", clientes->value(cr.cliente, 0)},
                                                        {"SERIE", u("A")}});
        int linea = 0;
        // Keeps the last article row so a modifier line takes that row's VAT.
        int anterior = 0;
        for (const Linea& l : cr.lineas) {
            const bool esModificador = l.articulo < 0;
            const int fila = esModificador ? anterior : l.articulo;
            anterior = fila;
            // Modifier lines are priced 0, so they add nothing to vendido.
            const double precio = esModificador ? 0 : articulos->value(fila, 1).toDouble();
            // Value with tax in euros: net 1.6364 at 10 % for 4 units is 7.20016.
            vendido += precio * (1 + articulos->value(fila, 2).toDouble() / 100) * l.cantidad;
            f.insertar("PV_FACTURAS_LINEAS",
                       {{"ID_FACTURA", id},
                        {"LINEA", ++linea},
                        {"CANTIDAD", l.cantidad},
                        {"TIPO_LINEA", u(esModificador ? "1" : "0")},
                        {"TARIFA", 1},
                        {"ID_ARTICULO", esModificador ? modificador : articulos->value(fila, 0)},
                        {"DESCUENTO", 0},
                        {"PRECIO_NETO", esModificador ? QVariant(0) : articulos->value(fila, 1)},
                        {"IMPUESTO", articulos->value(fila, 2)}});
        }
    }
    // Rounded to cents once for all the credits: 7.20016 × 100 = 720.016, rounded 720, so 7.20.
    const double credito = static_cast<double>(std::llround(vendido * 100)) / 100;
    const double apertura = plataforma::texto::toOleDate(QDateTime(QDate(2026, 11, 3), QTime(12, 0)));
    const double cierre = plataforma::texto::toOleDate(QDateTime(QDate(2026, 11, 17), QTime(23, 30)));
    // The closed batch 1 of desk 1: sales and on-credit sales both equal the credits' value, every
    // cash, card and voucher figure is 0, and it runs from the first credit's day to the last
    // one's.
    f.insertar("PV_ARQUEO", {{"Id_Establecimiento", 1},
                             {"Id_Caja", 1},
                             {"Id_Lote", 1},
                             {"Contabilizado", f.flag(true)},
                             {"Caja_Inicio", 0},
                             {"Usuario_Apertura", 2},
                             {"Fecha_Apertura", apertura},
                             {"Importe_Retirado_Abrir", 0},
                             {"Importe_Insertado_Abrir", 0},
                             {"Fecha_Cierre", cierre},
                             {"Usuario_Cierre", 2},
                             {"Caja_Fin", 0},
                             {"Importe_Retirado", 0},
                             {"Dot_Adicional", 0},
                             {"Ret_Adicional", 0},
                             {"Descuadre", 0},
                             {"Ventas_Lote_Actual", credito},
                             {"Devoluciones_Lote_Actual", 0},
                             {"Total_Ventas_Lote_Actual", credito},
                             {"Metalico", 0},
                             {"Metalico_Ant", 0},
                             {"Tarjeta", 0},
                             {"Tarjeta_Ant", 0},
                             {"Vale_Cobrado", 0},
                             {"Vale_Cobrado_Ant", 0},
                             {"Vale_Emitido", 0},
                             {"Vale_Emitido_Ant", 0},
                             {"A_Credito", credito},
                             {"A_Credito_Ant", 0},
                             {"Creditos_Cobrados_Efectivo", 0},
                             {"Creditos_Cobrados_Tarjeta", 0},
                             {"Invitaciones", 0},
                             {"Invitaciones_Ant", 0},
                             {"Autoconsumo", 0},
                             {"Autoconsumo_Ant", 0},
                             {"Impagados", 0},
                             {"Impagados_Ant", 0}});
    // Desk 1's batch row moves to 2 so its next opening starts a new batch, and series A's counter
    // becomes the last number used, 4, so later tickets follow on.
    c.execute(QStringLiteral("UPDATE PV_LOTE SET Id_Lote = 2 WHERE Id_Establecimiento = 1 AND Id_Caja = 1"));
    c.execute(QStringLiteral("UPDATE PV_SERIES SET Num = :n WHERE IdEstablecimiento = 1 AND SERIE = 'A'"),
              {{QStringLiteral("n"), numero}});
}

// Three weeks of closed batches on both desks after the credits' batch, for the
// back office's reports: desk 1's batches 2 to 4 and desk 2's 1 to 3, a week each
// from 18 November 2026. Every day a few tickets of both series, paid in cash, by
// card or with a voucher, an invitation now and then, and sales on credit that a
// customer pays in cash in the same batch; a float at a desk's first opening and
// one during each week, a withdrawal during each week; the closing row of each
// batch with what it took, the cash counted and the money taken out, the float
// left in the drawer. Desk 1 opens batch 5 next, desk 2 batch 4.
void semanas(Connection& c, Filas& f) {
    // Same reads as creditos plus every modifier key; returns without writing on the same
    // shortfalls.
    const auto articulos = c.select(QStringLiteral(
        "SELECT PV_ARTICULOS.ID_ARTICULO, PV_ARTICULOS.PRECIO_1, PV_IMPUESTOS.PORCENTAJE FROM PV_ARTICULOS INNER JOIN "
        "PV_IMPUESTOS ON PV_ARTICULOS.ID_IMPUESTO = PV_IMPUESTOS.ID_IMPUESTO ORDER BY PV_ARTICULOS.ID_ARTICULO"));
    const auto modificadores =
        c.select(QStringLiteral("SELECT ID_MODIFICADOR FROM PV_MODIFICADORES ORDER BY ID_MODIFICADOR"));
    const auto clientes = c.select(QStringLiteral("SELECT IdCliente FROM Clientes ORDER BY IdCliente"));
    if (articulos->rowCount() < 6 || clientes->rowCount() < 2 || modificadores->rowCount() < 1) return;
    const auto numeroDe = [&](const char* serie) {
        return c.scalar(QStringLiteral("SELECT Num FROM PV_SERIES WHERE IdEstablecimiento = 1 AND SERIE = :s"),
                        {{QStringLiteral("s"), u(serie)}})
            .toInt();
    };
    // Ticket numbers continue from the series counters, so creditos must run first for series A to
    // follow its four credit tickets.
    int numeroA = numeroDe("A"), numeroB = numeroDe("B");
    // A fixed seed makes every run produce the same tickets.
    unsigned semilla = 20261118;
    // A linear congruential step, modulo 2^32 through unsigned wrap-around, returning bits 16 and
    // up reduced to 0..n-1; n must be above 0. Every call advances the one seed, so adding,
    // removing or reordering a call changes every value drawn after it.
    const auto azar = [&](int n) {
        semilla = semilla * 1103515245u + 12345u;
        return static_cast<int>((semilla >> 16) % static_cast<unsigned>(n));
    };
    // minutos counts from midnight: 18 * 60 + 30 is 18:30.
    const auto ole = [](const QDate& d, int minutos) {
        return plataforma::texto::toOleDate(QDateTime(d, QTime(0, 0)).addSecs(minutos * 60LL));
    };
    // A float or a withdrawal: the header row, then one cash line (method 1) with the amount in
    // euros, both in the given desk's batch.
    const auto movimiento = [&](const char* tabla, const char* lineas, const char* clave, int caja, int lote,
                                double momento, const char* motivo, double importe) {
        const long long id = f.insertar(tabla, {{"ID_ESTABLECIMIENTO", 1},
                                                {"ID_CAJA", caja},
                                                {"ID_USUARIO", 2},
                                                {"FECHA", momento},
                                                {"CONTABILIZADA", f.flag(true)},
                                                {"COD_MOTIVO", u(motivo)},
                                                {"Id_Lote", lote}});
        f.insertar(lineas, {{clave, id},
                            {"ID_FORMAPAGO", 1},
                            {"IMPORTE", importe},
                            {"Id_Lote", lote},
                            {"Id_Establecimiento", 1},
                            {"Id_Caja", caja}});
    };
    const QDate inicio(2026, 11, 18);
    int ticket = 0;
    for (int caja = 1; caja <= 2; ++caja) {
        // The first week starts from an empty drawer, each later one from the 150 € the week
        // before left.
        long long cajaInicio = 0;  // cents left in the drawer by the batch before
        for (int semana = 0; semana < 3; ++semana) {
            // Desk 1's batches are 2 to 4 because creditos closed its batch 1; desk 2's are 1 to
            // 3.
            const int lote = semana + (caja == 1 ? 2 : 1);
            const QDate primero = inicio.addDays(7 * semana), ultimo = primero.addDays(6);
            // Cents: the lines' value; cash, card, voucher, on credit, invited; credits collected in cash.
            long long ventas = 0, metalico = 0, tarjeta = 0, vale = 0, credito = 0, invitado = 0, cobradoCreditos = 0;
            // Cents: a 150 € float at a desk's first opening only, a 50 € float and a 300 €
            // withdrawal every week.
            const long long insertado = semana == 0 ? 15000 : 0, dotado = 5000, retirado = 30000;
            if (insertado)
                movimiento("PV_DOTACIONES", "PV_DOTACIONES_LINEAS", "ID_DOTACION", caja, lote, ole(primero, 12 * 60),
                           "Apertura de caja", insertado / 100.0);
            movimiento("PV_DOTACIONES", "PV_DOTACIONES_LINEAS", "ID_DOTACION", caja, lote,
                       ole(primero.addDays(2), 18 * 60 + 30), "Cambio", dotado / 100.0);
            movimiento("PV_RETIRADAS", "PV_RETIRADAS_LINEAS", "ID_RETIRADA", caja, lote,
                       ole(primero.addDays(4), 17 * 60), "Ingreso en el banco", retirado / 100.0);
            for (QDate d = primero; d <= ultimo; d = d.addDays(1)) {
                // Four to seven tickets a day.
                const int tickets = 4 + azar(4);
                for (int k = 0; k < tickets; ++k) {
                    // ticket counts across both desks and every day and drives series, state, user
                    // and payment. Closing minutes are 13:00 plus 97 per ticket plus up to 39, so
                    // k = 3 closes between 17:51 and 18:30 and k = 6 by 23:21 at the latest; only
                    // the last ticket of a day with ticket % 5 == 0 closes at 23:59. Each ticket
                    // opens 35 minutes before it closes.
                    ++ticket;
                    // Through the day, the last one of some days at 23:59.
                    const int cierre = k == tickets - 1 && ticket % 5 == 0 ? 23 * 60 + 59 : 13 * 60 + k * 97 + azar(40);
                    // One ticket in four goes to series B (ticket % 4 == 3); state "3", an
                    // invitation, when ticket % 9 is 4, "6", on credit, when it is 7, else "2".
                    const bool serieB = ticket % 4 == 3;
                    const char* estado = ticket % 9 == 4 ? "3" : ticket % 9 == 7 ? "6" : "2";
                    // Desk 1 alternates users 3 and 4, desk 2 users 4 and 5; IdCliente is set only
                    // on credit tickets, alternating the first two customers, and 0 on the rest.
                    const long long id = f.insertar(
                        "PV_FACTURAS",
                        {{"NUMERO", QString::number(serieB ? ++numeroB : ++numeroA)},
                         {"ID_CAJA", caja},
                         {"ID_USUARIO", caja == 1 ? 3 + ticket % 2 : 4 + ticket % 2},
                         {"ID_ESTABLECIMIENTO", 1},
                         {"ESTADO", u(estado)},
                         {"FECHA_APERTURA", ole(d, cierre - 35)},
                         {"FECHA_CIERRE", ole(d, cierre)},
                         {"CONTABILIZA", f.flag(true)},
                         {"IDLOTE", lote},
                         {"IdCliente", QByteArray(estado) == "6" ? clientes->value(ticket % 2, 0) : QVariant(0)},
                         {"SERIE", u(serieB ? "B" : "A")}});
                    // Ticket total in cents, each line rounded to cents on its own: 2 units at net
                    // 1.6364 and 10 % give 360.008, counted as 360.
                    long long total = 0;
                    // One to four lines, each a random article row with 1 to 3 units.
                    const int lineas = 1 + azar(4);
                    int numeroLinea = 0;
                    for (int l = 0; l < lineas; ++l) {
                        const int fila = azar(articulos->rowCount());
                        const double cantidad = 1 + azar(3);
                        // The first line of every eleventh ticket gets 10 % off; PRECIO_NETO keeps
                        // the undiscounted price and DESCUENTO the percentage.
                        const double descuento = ticket % 11 == 0 && l == 0 ? 10 : 0;
                        const double precio = articulos->value(fila, 1).toDouble();
                        const double iva = articulos->value(fila, 2).toDouble();
                        const double neto = precio - precio * descuento / 100;
                        total += std::llround(cantidad * (neto + neto * iva / 100) * 100);
                        f.insertar("PV_FACTURAS_LINEAS", {{"ID_FACTURA", id},
                                                          {"LINEA", ++numeroLinea},
                                                          {"CANTIDAD", cantidad},
                                                          {"TIPO_LINEA", u("0")},
                                                          {"TARIFA", 1},
                                                          {"ID_ARTICULO", articulos->value(fila, 0)},
                                                          {"DESCUENTO", descuento},
                                                          {"PRECIO_NETO", precio},
                                                          {"IMPUESTO", iva}});
                        // About one line in five gets a modifier carrying the line's VAT; its
                        // price 0 leaves the total unchanged.
                        if (azar(5) == 0)  // a modifier of that line, at no charge
                            f.insertar("PV_FACTURAS_LINEAS",
                                       {{"ID_FACTURA", id},
                                        {"LINEA", ++numeroLinea},
                                        {"CANTIDAD", 1},
                                        {"TIPO_LINEA", u("1")},
                                        {"TARIFA", 1},
                                        {"ID_ARTICULO", modificadores->value(azar(modificadores->rowCount()), 0)},
                                        {"DESCUENTO", 0},
                                        {"PRECIO_NETO", 0},
                                        {"IMPUESTO", iva}});
                    }
                    // Every ticket's value counts in ventas, whatever settles it.
                    ventas += total;
                    // Invitations add to invitado and get no payment row.
                    if (QByteArray(estado) == "3") {
                        invitado += total;
                        continue;
                    }
                    // A credit ticket counts both as on credit and as collected in cash; its
                    // PV_CREDITOS row is dated an hour after closing with one cash payment row,
                    // and the ticket's ID_COBRO points back to it.
                    if (QByteArray(estado) == "6") {
                        // Sold on credit, paid in cash by the customer an hour later.
                        credito += total;
                        cobradoCreditos += total;
                        const long long cobro = f.insertar("PV_CREDITOS", {{"IDCLIENTE", clientes->value(ticket % 2, 0)},
                                                                           {"IMPORTE", total / 100.0},
                                                                           {"NUMFACTURAS", 1},
                                                                           {"FECHA", ole(d, cierre + 60)},
                                                                           {"HABITACION", 0},
                                                                           {"IDLOTE", lote},
                                                                           {"ID_CAJA", caja},
                                                                           {"ID_ESTABLECIMIENTO", 1},
                                                                           {"ID_USUARIO", 2}});
                        f.insertar("PV_CREDITOS_COBROS", {{"ID_COBRO", cobro},
                                                          {"ID_FORMAPAGO", 1},
                                                          {"IMPORTE_COBRADO", total / 100.0},
                                                          {"RECIBIDO", total / 100.0}});
                        c.execute(QStringLiteral("UPDATE PV_FACTURAS SET ID_COBRO = :cobro WHERE ID_FACTURA = :id"),
                                  {{QStringLiteral("cobro"), cobro}, {QStringLiteral("id"), id}});
                        continue;
                    }
                    // Voucher when ticket % 5 == 3, otherwise card for odd tickets and cash for
                    // even ones: ticket 13 pays with a voucher, 7 by card, 12 in cash.
                    const int forma = ticket % 5 == 3 ? 3 : ticket % 2 ? 2 : 1;
                    (forma == 1 ? metalico : forma == 2 ? tarjeta : vale) += total;
                    // Cash is handed in notes of 5 €, the change given back.
                    const long long recibido = forma == 1 ? (total + 499) / 500 * 500 : total;
                    // Cash rounds RECIBIDO up to whole 5 € notes: 1830 cents gives (1830 + 499) /
                    // 500 = 4 notes, 2000 received and DIFERENCIA 1.70; card and voucher receive
                    // the exact total.
                    f.insertar("PV_FACTURAS_COBROS", {{"ID_FACTURA", id},
                                                      {"ID_FORMAPAGO", forma},
                                                      {"IMPORTE_COBRADO", total / 100.0},
                                                      {"RECIBIDO", recibido / 100.0},
                                                      {"DIFERENCIA", (recibido - total) / 100.0}});
                }
            }
            // The count: what the drawer should hold, and a few cents over or short some weeks.
            const long long descuadre = (caja + semana) % 3 == 0 ? -40 : (caja + semana) % 3 == 1 ? 0 : 120;
            // What the drawer holds at the count, in cents; all but the 150 € kept for the next
            // batch is recorded as taken out at closing.
            const long long contado =
                cajaInicio + insertado + dotado - retirado + metalico + cobradoCreditos + descuadre;
            const long long cajaFin = 15000;
            const auto euros = [](long long centimos) { return centimos / 100.0; };
            // Importe_Insertado_Abrir holds the opening float, Dot_Adicional and Ret_Adicional the
            // week's float and withdrawal, Caja_Fin the 150 € left; the *_Ant columns and returns
            // stay 0.
            f.insertar("PV_ARQUEO", {{"Id_Establecimiento", 1},
                                     {"Id_Caja", caja},
                                     {"Id_Lote", lote},
                                     {"Contabilizado", f.flag(true)},
                                     {"Caja_Inicio", euros(cajaInicio)},
                                     {"Usuario_Apertura", 2},
                                     {"Fecha_Apertura", ole(primero, 12 * 60)},
                                     {"Importe_Retirado_Abrir", 0},
                                     {"Importe_Insertado_Abrir", euros(insertado)},
                                     {"Fecha_Cierre", ole(ultimo, 23 * 60 + 45)},
                                     {"Usuario_Cierre", 2},
                                     {"Caja_Fin", euros(cajaFin)},
                                     {"Importe_Retirado", euros(contado - cajaFin)},
                                     {"Dot_Adicional", euros(dotado)},
                                     {"Ret_Adicional", euros(retirado)},
                                     {"Descuadre", euros(descuadre)},
                                     {"Ventas_Lote_Actual", euros(ventas)},
                                     {"Devoluciones_Lote_Actual", 0},
                                     {"Total_Ventas_Lote_Actual", euros(ventas)},
                                     {"Metalico", euros(metalico)},
                                     {"Metalico_Ant", 0},
                                     {"Tarjeta", euros(tarjeta)},
                                     {"Tarjeta_Ant", 0},
                                     {"Vale_Cobrado", euros(vale)},
                                     {"Vale_Cobrado_Ant", 0},
                                     {"Vale_Emitido", 0},
                                     {"Vale_Emitido_Ant", 0},
                                     {"A_Credito", euros(credito)},
                                     {"A_Credito_Ant", 0},
                                     {"Creditos_Cobrados_Efectivo", euros(cobradoCreditos)},
                                     {"Creditos_Cobrados_Tarjeta", 0},
                                     {"Invitaciones", euros(invitado)},
                                     {"Invitaciones_Ant", 0},
                                     {"Autoconsumo", 0},
                                     {"Autoconsumo_Ant", 0},
                                     {"Impagados", 0},
                                     {"Impagados_Ant", 0}});
            // The next week's batch opens with the float this one left.
            cajaInicio = cajaFin;
        }
        // After three weeks desk 1's batch row becomes 5 and desk 2's 4, one past each desk's last
        // closed batch.
        c.execute(QStringLiteral("UPDATE PV_LOTE SET Id_Lote = :lote WHERE Id_Establecimiento = 1 AND Id_Caja = :caja"),
                  {{QStringLiteral("lote"), caja == 1 ? 5 : 4}, {QStringLiteral("caja"), caja}});
    }
    // Both series counters are written back as the last numbers used, so the terminal's next
    // tickets follow them.
    for (const auto& [serie, numero] : {std::pair{"A", numeroA}, std::pair{"B", numeroB}})
        c.execute(QStringLiteral("UPDATE PV_SERIES SET Num = :n WHERE IdEstablecimiento = 1 AND SERIE = :s"),
                  {{QStringLiteral("n"), numero}, {QStringLiteral("s"), u(serie)}});
}

// The hotel's rooms and the reservations staying today, as the hotel application
// leaves them (state 2): two guests who are customers of the restaurant, and a
// third whose invoice goes to no customer (code 0), charged to the room alone.
void hotel(Connection& c, Filas& f, const QDate& hoy) {
    // Reservations pick customers by row, up to row 6, so with fewer than seven customers no hotel
    // rows are written.
    const auto clientes = c.select(QStringLiteral("SELECT IdCliente, RazonSocial FROM Clientes ORDER BY IdCliente"));
    if (clientes->rowCount() < 7) return;
    struct Reserva {
        int habitacion;
        const char* numero;
        int cliente;  // row of `clientes`; -1 none
        const char* facturar;  // the invoice's name when it goes to no customer
        int desde, hasta;  // days from today
    };
    // Fields: room id, room number, customer row (-1 none), invoice name when there is none, and
    // entry and expected exit in days from today; the first entered two days ago and leaves in
    // three.
    const Reserva reservas[] = {
        {1, "101", 6, nullptr, -2, 3},
        {2, "102", 3, nullptr, -1, 1},
        {3, "103", -1, "Huésped particular", 0, 2},
    };
    // Reservation codes run 1 to 3, one room each, all of room type 1 and in state 2.
    int codigo = 0;
    for (const Reserva& r : reservas) {
        f.insertar("HO_HABITACIONES", {{"IdHabitacion", r.habitacion}, {"Numero", u(r.numero)}, {"IdTipo", 1}});
        // Without a customer both customer codes are 0 and the invoice name comes from facturar;
        // otherwise the customer's key and company name.
        const QVariant cliente = r.cliente < 0 ? QVariant(0) : clientes->value(r.cliente, 0);
        const QVariant nombre = r.cliente < 0 ? QVariant(u(r.facturar)) : clientes->value(r.cliente, 1);
        ++codigo;
        f.insertar("HO_RESERVAS", {{"Codigo", codigo},
                                   {"Referencia", QStringLiteral("Reserva %1").arg(codigo)},
                                   {"ReservaGrupo", 0},
                                   {"FechaEntrada", plataforma::texto::toOleDate(hoy.addDays(r.desde))},
                                   {"FechaSalidaPrevista", plataforma::texto::toOleDate(hoy.addDays(r.hasta))},
                                   {"Regimen", 1},
                                   {"CodigoCliente", cliente},
                                   {"CodigoEmpresa", 0},
                                   {"CodigoAgencia", 0},
                                   {"CodigoClienteFacturar", cliente},
                                   {"NombreClienteFacturar", nombre},
                                   {"Habitacion", r.habitacion},
                                   {"IdTipo", 1},
                                   {"Estado", 2}});
    }
}

}  // namespace

// The database must already hold the schema and the reference rows, since tiposDeMesa reads
// PV_TIPOMESA. The steps run in dependency order: payment methods before the desks' buttons,
// catalogue before purchases and tickets, users and customers before tickets, creditos before
// semanas. Pictures and empty printer files go to disk outside the transaction, so they stay when
// a later step throws; the rows are committed only after every step has returned.
void crearDemo(Connection& conexion, const QString& carpetaImagenes, const QString& carpetaImpresoras,
               const QDate& hoy) {
    // The picture folder, with '/' separators and a trailing '/', must fit the 75-character
    // RUTA_IMG column; the check throws before anything is written.
    const QString imagenes = comprobarLongitud(carpeta(carpetaImagenes), 75, "RUTA_IMG");
    const QString impresoras = carpeta(carpetaImpresoras);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(impresoras))
        throw std::runtime_error(QStringLiteral("No se puede crear la carpeta %1.").arg(impresoras).toStdString());

    plataforma::bd::Transaction t(conexion);
    Filas f(conexion);
    dibujarImagenes(imagenes, tiposDeMesa(conexion));
    establecimiento(f);
    crearFormasPagoBasicas(conexion);
    cajas(f, imagenes, impresoras);
    catalogo(f, impresoras);
    salas(f);
    usuariosYPerfiles(f);
    direccionesYProveedores(f);
    compras(conexion, f, hoy);
    clientes(f);
    creditos(conexion, f);
    semanas(conexion, f);
    hotel(conexion, f, hoy);
    t.commit();
}

// Draws the background once, keeping any existing file as it is; the path is split into its
// folder, with a trailing '/', and its file name, as guardarBmp takes them.
void dibujarFondoAdministracion(const QString& fichero) {
    if (QFileInfo::exists(fichero)) return;
    const QFileInfo info(fichero);
    demo::guardarBmp(demo::fondoAdministracion(), info.path() + QLatin1Char('/'), info.fileName());
}

}  // namespace bd

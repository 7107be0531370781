/*
 * Builds, or reuses, the benchmark's sales database for SQLCipher and for MariaDB, filled with a
 * restaurant's configuration and a year of generated tickets. Each prepare function reads the mark
 * stored in BENCH_VENTA and compares it with marca(). On a match, limpiar removes the tickets a
 * benchmark run added and frees the tables. Otherwise the database is rebuilt: schema statements,
 * reference statements, then configuracion and tickets writing through a Destino. DestinoSqlite
 * sends each row through one prepared statement per kind of row, while DestinoMariaDB gathers rows
 * into multi-row INSERTs that terminar must flush. The returned Preparada says whether a build
 * happened and how long preparing took.
 */
#include "BaseVenta.h"

#include "Directo.h"
#include "bd/Esquema.h"
#include "plataforma/bd/MotorSqlite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <mysql.h>
#include <sqlite3.h>

#include <array>
#include <map>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

namespace baseventa {

namespace {

using plataforma::bd::EngineKind;
using Reloj = std::chrono::steady_clock;

// Changes whenever the rows built change.
constexpr int kVersionDatos = 1;

// What a kept database must show to be used again.
std::string marca(EngineKind motor) {
    // The schema and reference statements are hashed, so any change in either gives a new mark.
    // The mark has the form "v1-<first 16 hex digits of the
    // SHA-256>-<kTickets>x<kLineasPorTicket>".
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(bd::instruccionesEsquema(motor).join(QLatin1Char('\n')).toUtf8());
    h.addData(bd::instruccionesReferencia(motor).join(QLatin1Char('\n')).toUtf8());
    return QStringLiteral("v%1-%2-%3x%4")
        .arg(kVersionDatos)
        .arg(QString::fromLatin1(h.result().toHex().left(16)))
        .arg(kTickets)
        .arg(kLineasPorTicket)
        .toStdString();
}

// ---- The rows -------------------------------------------------------------------------------

// The INSERT of one kind of row: its text up to VALUES and its values per row.
struct Insercion {
    // The text ends in "VALUES ", so the destinations can append one parenthesised group per row.
    const char* cabecera;
    // The number of columns in the list; each row's values must come in that order and count (19,
    // 9 and 5 below).
    int valores;
};
// The destinations key their prepared statements and batches by the address of these constants, so
// each kind of row must always be passed as the same object.
const Insercion kFacturas{
    "INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ID_USUARIO, ID_ESTABLECIMIENTO, CUBIERTOS, ID_MESA, ESTADO, "
    "ID_TIPOVENTA, FECHA_APERTURA, FECHA_CIERRE, CONTABILIZA, IDLOTE, IdCliente, Habitacion, ID_COBRO, Id_FacturarA, "
    "SERIE, Referencia) VALUES ",
    19};
const Insercion kLineas{"INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, "
                        "DESCUENTO, PRECIO_NETO, IMPUESTO) VALUES ",
                        9};
const Insercion kCobros{"INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO, "
                        "DIFERENCIA) VALUES ",
                        5};

// Where the rows go: an engine's loader.
class Destino {
public:
    virtual ~Destino() = default;
    virtual void sentencia(const std::string& sql) = 0;
    // Values come in the column order of the Insercion's header.
    virtual void fila(const Insercion& insercion, directo::Valores valores) = 0;
    // Does nothing by default; DestinoMariaDB sends its unfinished batches here.
    virtual void terminar() {}
    // The text put for every {V} placeholder in configuracion: -1 unless a subclass sets it
    // (DestinoMariaDB sets 1).
    int verdadero = -1;
};

// Twenty names; articles past 20 reuse them with a suffix (see configuracion).
const char* const kNombres[] = {"Caña",     "Tercio",   "Vino tinto", "Vino blanco", "Café solo", "Cortado",
                                "Café con leche", "Infusión", "Refresco",   "Agua",        "Tostada",   "Pincho de tortilla",
                                "Ración de calamares", "Croquetas", "Ensalada mixta", "Bocadillo de jamón",
                                "Menú del día", "Entrecot",  "Merluza",     "Flan"};
const char* const kNombresModificador[] = {"Sin sal",  "Poco hecho", "Al punto", "Muy hecho", "Sin hielo",
                                      "Con hielo", "Sin gluten", "Doble",    "Templado",  "Para llevar"};

// The price cycles over 20 base prices, plus 10 cents for each full cycle: article 21 gives 120 +
// 10 = 130, and article 45 gives base[4] = 120 + 20 = 140.
int pvpCentimos(int articulo) {
    static const std::array<int, 20> base{120, 250, 180, 180, 120, 130, 150, 140, 200, 150,
                                          180, 250, 950, 800, 700, 450, 1200, 1850, 1500, 400};
    return base[static_cast<size_t>((articulo - 1) % 20)] + 10 * ((articulo - 1) / 20);
}

// No escaping is added, so the text passed must hold no single quote.
std::string q(const char* texto) { return std::string("'") + texto + "'"; }

// Every "{V}" is replaced, searching from the start each time; the number put in never contains
// "{V}". With verdadero 1, "ACTIVO, {V})" becomes "ACTIVO, 1)".
std::string sustituir(std::string sql, int verdadero) {
    const std::string v = std::to_string(verdadero);
    for (size_t p; (p = sql.find("{V}")) != std::string::npos;) sql.replace(p, 3, v);
    return sql;
}

// The restaurant's configuration rows.
void configuracion(Destino& d) {
    // The statements are gathered first and have {V} substituted only at the end, with the
    // destination's value.
    std::vector<std::string> s;
    s.push_back(
        "INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, CODIGO, NOMBRE, NOMBRE_ESTAB, DIRECCION, POBLACION, "
        "PROVINCIA, CPOSTAL, NIF, CABECERA_1, CABECERA_2, CABECERA_3, CABECERA_4, PIE_1, PIE_2, PIE_3, "
        "IMPRIMIR_LOGO_TICKET, IMPRIMIR_LOGO_FACTURA, IMPRIMIR_TARIFA, IMPRIMIR_REFERENCIA, NOM_TARIFA1, NOM_TARIFA2, "
        "NOM_TARIFA3, NOM_TARIFA4, NOM_TARIFA5, SERIEF1, SERIEF2, HAY_HABITACIONES, MODULO_HOTEL, ACTIVO) VALUES "
        "(1, '001', 'Hostelería La Alameda, S.L.', 'Bar Restaurante La Alameda', 'Paseo de la Alameda, 14', "
        "'Valladolid', 'Valladolid', '47001', 'B47123450', 'LA ALAMEDA', 'Bar Restaurante', 'Paseo de la Alameda, 14', "
        "'47001 Valladolid - NIF B47123450', 'Gracias por su visita', '¡Le esperamos pronto!', 'Reservas: 983 214 567', "
        "0, {V}, {V}, 0, 'Barra', 'Terraza', 'Comedor', 'Happy hour', 'Eventos', 'A', 'B', 0, 0, {V})");
    // Series A already counts kTickets, the tickets built below, all of series A; limpiar resets
    // it to the same number.
    s.push_back("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, Num) VALUES (1, 'A', " + std::to_string(kTickets) +
                ")");
    s.push_back("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, Num) VALUES (1, 'B', 0)");
    // Desk c uses rate c and room c. LOTE_ACT 366 is one past the lots 1..365 that the tickets
    // take from their day.
    for (int caja = 1; caja <= 2; ++caja) {
        const std::string c = std::to_string(caja);
        s.push_back("INSERT INTO PV_CAJAS (ID_CAJA, CODIGO, NOMBRE, ACTIVO, TARIFA, ID_SALA, IMPRIME_TICKET, "
                    "NOMBRE_IMPRESORA, NOMBRE_IMPRESORAF, CONTROL_EFECTIVO, IVA_INCLUIDO, IMPRESORA, CAJON, LOTE_ACT) "
                    "VALUES (" +
                    c + ", 'CAJA" + c + "', " + (caja == 1 ? q("Caja barra") : q("Terraza")) + ", {V}, " + c + ", " +
                    c + ", {V}, '/dev/null', '/dev/null', {V}, {V}, {V}, {V}, 366)");
        s.push_back("INSERT INTO PV_FORMATO_TICKETS (ID_ESTABLECIMIENTO, ID_CAJA, MARGEN_SUPERIOR, MARGEN_IZQUIERDO, "
                    "ANCHO, MARGEN_DERECHO, MARGEN_INFERIOR, CORTE_PAPEL, NUM_DECIMALES_UDS) VALUES (1, " +
                    c + ", 0, 0, 40, 0, 0, 1, 2)");
        s.push_back("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, " + c + ", 366, {V})");
        s.push_back("INSERT INTO PV_SALAS (ID_SALA, Tipo, Largo, Ancho) VALUES (" + c + ", 'S', 500, 700)");
    }
    // Each form's id is also its TIPO_COBRO; tickets pays with 1 (cash) or 2 (card).
    const char* const formas[][3] = {{"1", "EFE", "Efectivo"}, {"2", "TAR", "Tarjeta"}, {"3", "VAL", "Vale"}};
    for (const auto& f : formas)
        s.push_back(std::string("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, CODIGO, NOMBRE, TIPO_COBRO, ABRE_CAJON, "
                                "IMPRIME_TICKET, ACTIVO, ARQUEO, ADMITE_CAMBIO, COPIAS_TICKET) VALUES (") +
                    f[0] + ", " + q(f[1]) + ", " + q(f[2]) + ", " + f[0] + ", {V}, {V}, {V}, {V}, {V}, 1)");
    s.push_back("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, CODIGO, NOMBRE, PORCENTAJE, ACTIVO) VALUES "
                "(1, 'IVA10', 'IVA reducido 10 %', 10, {V})");
    s.push_back("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, CODIGO, NOMBRE, PORCENTAJE, ACTIVO) VALUES "
                "(2, 'IVA21', 'IVA general 21 %', 21, {V})");
    for (int f = 1; f <= 8; ++f)
        s.push_back("INSERT INTO PV_FAMILIAS (ID_FAMILIA, CODIGO, NOMBRE, ID_GRUPO, ACTIVO, ORDEN) VALUES (" +
                    std::to_string(f) + ", 'F" + std::to_string(f) + "', 'Familia " + std::to_string(f) + "', 1, {V}, " +
                    std::to_string(f) + ")");
    for (int a = 1; a <= kArticulos; ++a) {
        // %.17g keeps every digit of the double, so stored prices equal precioNeto exactly, as the
        // ticket lines do.
        char precios[200];
        std::snprintf(precios, sizeof precios, "%.17g, %.17g, %.17g, %.17g, %.17g", precioNeto(a, 1), precioNeto(a, 2),
                      precioNeto(a, 3), precioNeto(a, 4), precioNeto(a, 5));
        // Article 23 is "Vino tinto 2": index (22 % 20) = 2, suffix 22 / 20 + 1 = 2. NOMBRE_KVO
        // takes the first 20 bytes of the name.
        const std::string nombre = std::string(kNombres[(a - 1) % 20]) + (a > 20 ? " " + std::to_string((a - 1) / 20 + 1) : "");
        s.push_back("INSERT INTO PV_ARTICULOS (ID_ARTICULO, CODIGO, NOMBRE, NOMBRE_KVO, ID_FAMILIA, ID_IMPUESTO, "
                    "PRECIO_1, PRECIO_2, PRECIO_3, PRECIO_4, PRECIO_5, PRECIO_ABIERTO, IMPRIMIR, ACTIVO, PESAJE, "
                    "NECESITA_MODIFICADOR, ORDEN) VALUES (" +
                    std::to_string(a) + ", 'A" + std::to_string(a) + "', '" + nombre + "', '" + nombre.substr(0, 20) +
                    "', " + std::to_string((a - 1) % 8 + 1) + ", " + std::to_string(impuestoArticulo(a) == 21 ? 2 : 1) +
                    ", " + precios + ", 0, {V}, {V}, 0, 0, " + std::to_string(a) + ")");
    }
    // Names come from a 10-entry table, so kModificadores must not exceed 10. Every fourth
    // modifier costs 0.5, the price tickets uses for it.
    for (int m = 1; m <= kModificadores; ++m)
        s.push_back("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, CODIGO, NOMBRE, ID_FAMILIA, IMPORTE, IMPRIMIR, "
                    "ACTIVO) VALUES (" +
                    std::to_string(m) + ", 'M" + std::to_string(m) + "', " + q(kNombresModificador[m - 1]) + ", " +
                    std::to_string((m - 1) % 8 + 1) + ", " + (m % 4 == 0 ? "0.5" : "0") + ", {V}, {V})");
    // The first half of the tables are in room 1 at rate 1, the rest in room 2 at rate 2, matching
    // the desk that tickets picks them by.
    for (int m = 1; m <= kMesas; ++m)
        s.push_back("INSERT INTO PV_MESAS (ID_MESA, CODIGO, NOMBRE, ESTADO, ACTIVO, Comensales, Id_Sala, IDTarifa) "
                    "VALUES (" +
                    std::to_string(m) + ", '" + std::to_string(m) + "', 'Mesa " + std::to_string(m) + "', 0, {V}, 4, " +
                    (m <= kMesas / 2 ? "1, 1" : "2, 2") + ")");
    const char* const usuarios[] = {"Carmen", "Javi", "Lucía", "Dani", "Antonio"};
    // Names come from a 5-entry table, so kUsuarios must not exceed 5.
    for (int u = 1; u <= kUsuarios; ++u)
        s.push_back("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, NOMBRE, PERFIL, USUARIO_PV, PV_PASSWORD, "
                    "ADMIN_PASSWORD, ACTIVO) VALUES (" +
                    std::to_string(u) + ", " + q(usuarios[u - 1]) + ", " + q(usuarios[u - 1]) +
                    ", 'Encargado', {V}, '-', '-', {V})");
    for (const std::string& x : s) d.sentencia(sustituir(x, d.verdadero));
}

// A year of tickets: two desks, tables on six tickets in ten, most paid.
void tickets(Destino& d) {
    // A fixed seed makes every build produce the same rows, which the mark relies on;
    // kVersionDatos must change when this generation does.
    std::mt19937 azar(20240611);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    for (int id = 1; id <= kTickets; ++id) {
        const int caja = entre(1, 2);
        const int tarifa = caja;
        // Ids are spread evenly over days 0..364. The opening is a day count from 44927 plus half
        // a day and up to 0.4 more, and closing comes 0.03 later.
        const int dia = (id - 1) * 365 / kTickets;
        const double apertura = 44927 + dia + 0.5 + 0.4 * ((id - 1) % 97) / 97.0;
        const int r = entre(0, 99);
        // r from 0 to 96 gives state 2 (97 %), 97 gives 4 and 98–99 give 10. Only state 2 gets a
        // payment row.
        const char* estado = r < 97 ? "2" : r < 98 ? "4" : "10";
        // Six draws in ten put a table on the ticket, from the desk's half: with kMesas 20, desk 2
        // draws 11..20. The order of the entre calls is fixed, and it sets which numbers each
        // field gets.
        const int mesa = entre(0, 9) < 6 ? entre(1, kMesas / 2) + (caja == 2 ? kMesas / 2 : 0) : 0;
        const std::string numero = std::to_string(id);
        // numero is kept in a named string because the string_view only refers to it.
        d.fila(kFacturas, {id, std::string_view(numero), caja, entre(1, kUsuarios), 1, 2, mesa, estado, 0, apertura,
                           apertura + 0.03, 0, dia + 1, 0, 0, 0, 0, "A", ""});
        double neto = 0, iva = 0;
        for (int n = 1; n <= kLineasPorTicket; ++n) {
            // The third line of every third ticket is a modifier: TIPO_LINEA 1 and a modifier id
            // in ID_ARTICULO.
            const bool modificador = n == 3 && id % 3 == 0;
            const double cantidad = entre(1, 3);
            // One line in twenty gets a 10 % discount.
            const double descuento = entre(0, 19) == 0 ? 10 : 0;
            int articulo;
            double precio, impuesto;
            if (modificador) {
                articulo = entre(1, kModificadores);
                precio = articulo % 4 == 0 ? 0.5 : 0;
                impuesto = 10;
            } else {
                articulo = entre(1, kArticulos);
                precio = precioNeto(articulo, tarifa);
                impuesto = impuestoArticulo(articulo);
            }
            d.fila(kLineas, {id, n, cantidad, modificador ? "1" : "0", tarifa, articulo, descuento, precio, impuesto});
            // Quantity 2 at 1.00 with a 10 % discount gives 2.00 − 0.20 = 1.80, and at 10 % tax
            // adds 0.18 of VAT.
            const double importe = cantidad * precio - (cantidad * precio * descuento) / 100;
            neto += importe;
            iva += importe * impuesto / 100;
        }
        // The charged amount is the ticket's total rounded to cents.
        const long long centimos = std::llround((neto + iva) * 100);
        if (estado[0] == '2') {
            const bool efectivo = entre(0, 9) < 7;
            const double cobrado = static_cast<double>(centimos) / 100;
            // Cash received is rounded up to the next multiple of 5 (12.34 gives 15); card
            // payments receive 0. Seven in ten payments are cash.
            const double recibido = efectivo ? std::ceil(cobrado / 5) * 5 : 0;
            d.fila(kCobros, {id, efectivo ? 1 : 2, cobrado, recibido, 0.0});
        }
    }
}

// ---- SQLCipher ------------------------------------------------------------------------------

// Each kind of row through one statement prepared once.
class DestinoSqlite : public Destino {
public:
    explicit DestinoSqlite(sqlite3* db) : db_(db) {}
    ~DestinoSqlite() override {
        // Each prepared statement is finalized here, so this object must be gone before
        // sqlite3_close; construirSqlite scopes it in its own block.
        for (auto& [insercion, s] : preparadas_) sqlite3_finalize(s);
    }
    void sentencia(const std::string& sql) override {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fallo(sql.c_str());
    }
    void fila(const Insercion& insercion, directo::Valores valores) override {
        // The map creates a null entry on first use, and the statement is prepared then. For
        // kCobros the text ends in "VALUES (?1, ?2, ?3, ?4, ?5)".
        sqlite3_stmt*& s = preparadas_[&insercion];
        if (!s) {
            std::string sql = insercion.cabecera;
            for (int i = 1; i <= insercion.valores; ++i) sql += (i == 1 ? "(?" : ", ?") + std::to_string(i);
            sql += ')';
            if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) fallo(sql.c_str());
        }
        directo::enlazar(s, valores);
        if (sqlite3_step(s) != SQLITE_DONE) fallo(sqlite3_sql(s));
        // The reset lets the same statement take the next row.
        sqlite3_reset(s);
    }

private:
    // The message carries the SQL that failed.
    [[noreturn]] void fallo(const char* sql) { throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " :: " + sql); }

    sqlite3* db_;
    std::map<const Insercion*, sqlite3_stmt*> preparadas_;
};

// A case-insensitive comparison, registered under the platform's collation name before the schema
// runs so statements naming it can be prepared.
int colacion(void*, int na, const void* a, int nb, const void* b) {
    return plataforma::bd::compareNoCase(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                                         std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

// The kept file's mark, or "" when it cannot be read.
std::string marcaGuardada(directo::Sqlite& db) {
    // Any failure (no table, wrong key, unreadable file) leaves "", which never equals a mark and
    // so forces a rebuild. With several rows the last one wins.
    std::string m;
    try {
        db.consultar("SELECT VERSION FROM BENCH_VENTA", {}, [&](const directo::FilaSqlite& f) { m = f.texto(0); });
    } catch (const std::exception&) {
    }
    return m;
}

// Works with either engine's connection. It removes tickets past kTickets, lines and payments
// before their tickets, resets series A and frees every table, all in one transaction.
template <class Db>
void limpiar(Db& db) {
    const std::string base = std::to_string(kTickets);
    db.empezar();
    db.ejecutar(("DELETE FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA > " + base).c_str());
    db.ejecutar(("DELETE FROM PV_FACTURAS_COBROS WHERE ID_FACTURA > " + base).c_str());
    db.ejecutar(("DELETE FROM PV_FACTURAS WHERE ID_FACTURA > " + base).c_str());
    db.ejecutar(("UPDATE PV_SERIES SET Num = " + base + " WHERE SERIE = 'A'").c_str());
    db.ejecutar("UPDATE PV_MESAS SET ESTADO = 0");
    db.confirmar();
}

void construirSqlite(const QString& fichero) {
    // The WAL, shared-memory and journal files are removed with the database, so none of them is
    // applied to the new file.
    for (const char* sufijo : {"", "-wal", "-shm", "-journal"}) QFile::remove(fichero + QLatin1String(sufijo));
    sqlite3* db = nullptr;
    const QByteArray nombre = QFile::encodeName(fichero);
    if (sqlite3_open_v2(nombre.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error("no se puede crear " + fichero.toStdString());
    try {
        const QByteArray clave = kClave.toUtf8();
        // The key is set before any other statement touches the file.
        sqlite3_key(db, clave.constData(), static_cast<int>(clave.size()));
        auto orden = [&](const char* sql) {
            if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " :: " + sql);
        };
        orden("PRAGMA cipher_page_size = 4096");
        // A new file written in one transaction: no journal until it is whole.
        orden("PRAGMA journal_mode=OFF");
        orden("PRAGMA synchronous=OFF");
        // A negative cache size is in KiB: 262144 KiB is 256 MiB.
        orden("PRAGMA cache_size=-262144");
        sqlite3_create_collation(db, plataforma::bd::kSqliteTextCollation, SQLITE_UTF8, nullptr, colacion);
        // Schema, reference rows, generated rows and the mark all go in this one transaction.
        orden("BEGIN");
        for (const QString& s : bd::instruccionesEsquema(EngineKind::SQLCipher)) orden(s.toUtf8().constData());
        {
            DestinoSqlite d(db);
            for (const QString& s : bd::instruccionesReferencia(EngineKind::SQLCipher)) d.sentencia(s.toStdString());
            configuracion(d);
            tickets(d);
            // The mark is written last, inside the same transaction as the rows.
            d.sentencia("CREATE TABLE BENCH_VENTA (VERSION VARCHAR(80))");
            d.sentencia("INSERT INTO BENCH_VENTA (VERSION) VALUES ('" + marca(EngineKind::SQLCipher) + "')");
        }
        orden("COMMIT");
        // The finished file is switched to WAL; prepararSqlite later truncates that WAL with a
        // checkpoint when it reuses the file.
        orden("PRAGMA journal_mode=WAL");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

// ---- MariaDB --------------------------------------------------------------------------------

// Rows go in statements of a few thousand each.
class DestinoMariaDB : public Destino {
public:
    // Rows are turned into SQL text here, so {V} becomes 1.
    explicit DestinoMariaDB(directo::MariaDB& db) : db_(db) { verdadero = 1; }
    void sentencia(const std::string& sql) override { db_.orden(sql.c_str()); }
    void fila(const Insercion& insercion, directo::Valores valores) override {
        // Each kind of row has its own batch: the first row starts with the header, later rows
        // with a comma, and each value is written by db_.literal.
        Lote& l = lotes_[&insercion];
        l.texto += l.filas == 0 ? insercion.cabecera : ",";
        char separador = '(';
        for (const directo::Valor& v : valores) {
            l.texto += separador;
            separador = ',';
            db_.literal(v, l.texto);
        }
        l.texto += ')';
        // Every 4000 rows the batch is sent as one INSERT and started again; the remainder waits
        // for terminar.
        if (++l.filas == 4000) vaciar(l);
    }
    void terminar() override {
        for (auto& [insercion, l] : lotes_) vaciar(l);
    }

private:
    struct Lote {
        std::string texto;
        int filas = 0;
    };
    void vaciar(Lote& l) {
        // An empty batch sends nothing.
        if (l.filas > 0) db_.orden(l.texto.c_str());
        l.texto.clear();
        l.filas = 0;
    }

    directo::MariaDB& db_;
    std::map<const Insercion*, Lote> lotes_;
};

}  // namespace

// pvpCentimos gives the price with tax; tax is then taken out. Article 6 at rate 2: 130 × 1.1 /
// 100 = 1.43, and at 21 % this gives 1.43 / 1.21 ≈ 1.1818.
double precioNeto(int articulo, int tarifa) {
    // Rate 2 (the terrace) a tenth dearer; the others as rate 1.
    const double pvp = pvpCentimos(articulo) * (tarifa == 2 ? 1.1 : 1.0) / 100;
    return pvp / (1 + impuestoArticulo(articulo) / 100.0);
}

// Every sixth article pays 21 %, the rest 10 %.
int impuestoArticulo(int articulo) { return articulo % 6 == 0 ? 21 : 10; }

// The folder is created if needed, and the database is the file MVLT.mdb in it. Any exception
// while opening, checking or cleaning leads to a full rebuild. Segundos covers the whole
// preparation, build included.
Preparada prepararSqlite(const QString& carpeta) {
    const auto inicio = Reloj::now();
    QDir().mkpath(carpeta);
    const QString fichero = QDir(carpeta).filePath(QStringLiteral("MVLT.mdb"));
    Preparada p;
    bool valida = false;
    if (QFile::exists(fichero)) {
        try {
            directo::Sqlite db(fichero, kClave);
            valida = marcaGuardada(db) == marca(EngineKind::SQLCipher);
            if (valida) {
                limpiar(db);
                // Truncating the WAL makes each run start with an empty log.
                db.orden("PRAGMA wal_checkpoint(TRUNCATE)");
            }
        } catch (const std::exception&) {
            valida = false;
        }
    }
    if (!valida) {
        construirSqlite(fichero);
        p.Construida = true;
    }
    p.Segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    return p;
}

// The connection opens with no database selected, so the mark is read with the name of the
// database in front. A failed read leaves guardada empty and forces a rebuild.
Preparada prepararMariaDB(const QString& socket, const QString& base) {
    const auto inicio = Reloj::now();
    Preparada p;
    directo::MariaDB db(socket, QString());
    std::string guardada;
    try {
        db.consultar(("SELECT VERSION FROM " + base.toStdString() + ".BENCH_VENTA").c_str(), {},
                     [&](const directo::FilaMariaDB& f) { guardada = f.texto(0); });
    } catch (const std::exception&) {
    }
    const std::string b = base.toStdString();
    if (guardada == marca(EngineKind::MariaDB)) {
        db.orden(("USE " + b).c_str());
        limpiar(db);
    } else {
        // A rebuild drops and recreates the whole database.
        db.orden(("DROP DATABASE IF EXISTS " + b).c_str());
        db.orden(("CREATE DATABASE " + b + " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").c_str());
        db.orden(("USE " + b).c_str());
        for (const QString& s : bd::instruccionesEsquema(EngineKind::MariaDB)) db.orden(s.toUtf8().constData());
        // The mark table is created empty with the schema; the mark goes in only after every row.
        db.orden("CREATE TABLE BENCH_VENTA (VERSION VARCHAR(80))");
        DestinoMariaDB d(db);
        // The transaction starts after the schema's DDL; the reference rows, generated rows and
        // mark are confirmed together.
        db.empezar();
        for (const QString& s : bd::instruccionesReferencia(EngineKind::MariaDB)) d.sentencia(s.toStdString());
        configuracion(d);
        tickets(d);
        // terminar must run before the mark is inserted and the transaction confirmed, or the last
        // batches would never be sent.
        d.terminar();
        d.sentencia("INSERT INTO BENCH_VENTA (VERSION) VALUES ('" + marca(EngineKind::MariaDB) + "')");
        db.confirmar();
        p.Construida = true;
    }
    p.Segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    return p;
}

}  // namespace baseventa

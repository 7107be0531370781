/*
 * Runs statements straight through the SQLite C API (with SQLCipher) and the MariaDB client API,
 * without the platform's connection layer. Statements name their parameters as ":name", and the
 * values are passed in order of each name's first appearance. SQLite binds them by that index,
 * while MariaDB has them spliced into the text as escaped literals found by `marcas`. Every row
 * read has all its columns read and summed into `sumidero`. When `etiqueta` is set,
 * `instalarTraza` lets each SQLite connection opened afterwards print its statements.
 */
#include "Directo.h"

#include "plataforma/bd/MotorSqlite.h"

#include <QFile>

#include <mysql.h>
#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace directo {

// When this is non-null, `traza` prints each SQLite statement to stderr with this as its prefix.
const char* etiqueta = nullptr;

namespace {

// The sum is volatile so that it is stored, and the column reads in `paso` are kept.
volatile long long sumidero = 0;  // what reading a column gives, so that the read stays

// For SQLITE_TRACE_STMT, the last argument is the statement's text.
int traza(unsigned, void*, void*, void* x) {
    if (etiqueta) std::fprintf(stderr, "[%s] %s\n", etiqueta, static_cast<const char*>(x));
    return 0;
}

// Registered as an auto-extension, so it only reaches connections opened after `instalarTraza`.
int alAbrir(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traza, nullptr);
    return SQLITE_OK;
}

int colacion(void*, int na, const void* a, int nb, const void* b) {
    return plataforma::bd::compareNoCase(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                                         std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

// The names of a statement's ":name" parameters outside quotes, each once, in the
// order in which they first appear, and where each occurrence is.
struct Marca {
    size_t inicio, fin, indice;
};
// A quote runs up to the same character again, and anything inside it is skipped. A ':' with no
// letter, digit or '_' after it is not a mark. For example, "a = :x AND b = ':y' AND c = :x" gives
// two marks, both with index 0, and ':y' is ignored.
std::vector<Marca> marcas(std::string_view sql) {
    std::vector<Marca> r;
    std::vector<std::string_view> nombres;
    char comilla = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (comilla) {
            if (c == comilla) comilla = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            comilla = c;
            continue;
        }
        if (c != ':' || i + 1 >= sql.size()) continue;
        size_t j = i + 1;
        while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
        if (j == i + 1) continue;
        const std::string_view nombre = sql.substr(i + 1, j - i - 1);
        size_t k = 0;
        while (k < nombres.size() && nombres[k] != nombre) ++k;
        if (k == nombres.size()) nombres.push_back(nombre);
        // Indices follow each name's first appearance, which is how SQLite numbers named
        // parameters, so one list of values fits both engines.
        r.push_back({i, j, k});
        // Resumes just past the name.
        i = j - 1;
    }
    return r;
}

}  // namespace

void instalarTraza() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(alAbrir)); }

// ---- SQLite ---------------------------------------------------------------------------------

void enlazar(sqlite3_stmt* s, Valores valores) {
    // Positions start at 1. SQLITE_TRANSIENT has SQLite copy the text, so the Valor need not
    // outlive the statement.
    int i = 0;
    for (const Valor& v : valores) {
        ++i;
        switch (v.tipo) {
        case Valor::Tipo::Entero: sqlite3_bind_int64(s, i, v.entero); break;
        case Valor::Tipo::Real: sqlite3_bind_double(s, i, v.real); break;
        case Valor::Tipo::Texto:
            sqlite3_bind_text(s, i, v.texto.data(), static_cast<int>(v.texto.size()), SQLITE_TRANSIENT);
            break;
        case Valor::Tipo::Nulo: sqlite3_bind_null(s, i); break;
        }
    }
}

long long FilaSqlite::entero(int c) const { return sqlite3_column_int64(s_, c); }
double FilaSqlite::real(int c) const { return sqlite3_column_double(s_, c); }
std::string_view FilaSqlite::texto(int c) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
    // A NULL column gives an empty view.
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s_, c))) : std::string_view();
}

Sqlite::Sqlite(const QString& fichero, const QString& clave) {
    const QByteArray nombre = QFile::encodeName(fichero);
    // The file is opened without SQLITE_OPEN_CREATE, so it must already exist.
    if (sqlite3_open_v2(nombre.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        fallo("open");
    const QByteArray k = clave.toUtf8();
    sqlite3_key(db_, k.constData(), static_cast<int>(k.size()));
    orden("PRAGMA cipher_page_size = 4096");
    sqlite3_busy_timeout(db_, 10000);
    orden("PRAGMA journal_mode=WAL");
    orden("PRAGMA synchronous=FULL");
    orden("PRAGMA foreign_keys=OFF");
    // A negative size is in KiB: 32768 KiB is 32 MiB of cache.
    orden("PRAGMA cache_size=-32768");
    // Statements whose text comparisons use this collation name need it registered on this
    // connection.
    if (sqlite3_create_collation(db_, plataforma::bd::kSqliteTextCollation, SQLITE_UTF8, nullptr, colacion) != SQLITE_OK)
        fallo("collation");
}

Sqlite::~Sqlite() { sqlite3_close(db_); }

void Sqlite::fallo(const char* sql) const {
    throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " :: " + sql);
}

void Sqlite::orden(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fallo(sql);
}

sqlite3_stmt* Sqlite::preparar(const char* sql, Valores valores) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) fallo(sql);
    // SQLite counts a repeated name once, so ":x ... :x" takes a single value. The statement is
    // finalized before the throw.
    if (sqlite3_bind_parameter_count(s) != static_cast<int>(valores.size())) {
        sqlite3_finalize(s);
        throw std::runtime_error(std::string("parámetros que no cuadran :: ") + sql);
    }
    enlazar(s, valores);
    return s;
}

// Returns true for a row and false when done. On an error it finalizes and throws, so the caller
// finalizes only after false.
bool Sqlite::paso(sqlite3_stmt* s, const char* sql) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(s);
        fallo(sql);
    }
    long long suma = 0;
    const int n = sqlite3_column_count(s);
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_INTEGER: suma += sqlite3_column_int64(s, c); break;
        case SQLITE_FLOAT: suma += static_cast<long long>(sqlite3_column_double(s, c)); break;
        case SQLITE_TEXT:
            sqlite3_column_text(s, c);
            suma += sqlite3_column_bytes(s, c);
            break;
        case SQLITE_BLOB:
            sqlite3_column_blob(s, c);
            suma += sqlite3_column_bytes(s, c);
            break;
        default: break;
        }
    }
    sumidero = sumidero + suma;
    return true;
}

void Sqlite::finalizar(sqlite3_stmt* s) { sqlite3_finalize(s); }

long long Sqlite::ejecutar(const char* sql, Valores valores) {
    sqlite3_stmt* s = preparar(sql, valores);
    while (paso(s, sql)) {
    }
    finalizar(s);
    // sqlite3_changes reports the rows changed by the most recent INSERT, UPDATE or DELETE on the
    // connection.
    return sqlite3_changes(db_);
}

long long Sqlite::ultimoId() { return sqlite3_last_insert_rowid(db_); }

// ---- MariaDB --------------------------------------------------------------------------------

namespace {
template <class T>
T numero(const char* p, unsigned long n) {
    T v{};
    if (p) std::from_chars(p, p + n, v);
    return v;
}
}  // namespace

long long FilaMariaDB::entero(int c) const { return numero<long long>(fila_[c], largos_[c]); }
double FilaMariaDB::real(int c) const { return numero<double>(fila_[c], largos_[c]); }

MariaDB::MariaDB(const QString& socket, const QString& baseDatos) {
    db_ = mysql_init(nullptr);
    mysql_options(db_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray s = socket.toLocal8Bit();
    const QByteArray b = baseDatos.toUtf8();
    // Connects as root with an empty password over the socket. An empty base name selects no
    // database. With CLIENT_FOUND_ROWS, an UPDATE reports the rows it matched even if no value
    // changed, which the "== 0 then INSERT" and "!= 1" checks in Compras.h count on.
    if (!mysql_real_connect(db_, nullptr, "root", "", b.isEmpty() ? nullptr : b.constData(), 0, s.constData(),
                            CLIENT_FOUND_ROWS))
        fallo("connect");
    std::string modo;
    consultar("SELECT @@sql_mode", {}, [&](const FilaMariaDB& f) { modo = std::string(f.texto(0)); });
    // The session's modes are kept and IGNORE_SPACE is added once: "STRICT_TRANS_TABLES" becomes
    // "STRICT_TRANS_TABLES,IGNORE_SPACE".
    if (modo.find("IGNORE_SPACE") == std::string::npos) modo += modo.empty() ? "IGNORE_SPACE" : ",IGNORE_SPACE";
    orden(("SET SESSION sql_mode = '" + modo + "'").c_str());
}

MariaDB::~MariaDB() { mysql_close(db_); }

void MariaDB::fallo(const std::string& sql) const {
    throw std::runtime_error(std::string(mysql_error(db_)) + " :: " + sql);
}

void MariaDB::orden(const char* sql) {
    if (mysql_query(db_, sql)) fallo(sql);
    // Any result set is read out and freed so the next query can be sent.
    if (MYSQL_RES* r = mysql_use_result(db_)) {
        while (mysql_fetch_row(r)) {
        }
        mysql_free_result(r);
    }
}

// Builds the statement text with each mark replaced by its value's literal. A repeated name gets
// the same value. For example, "a = :p AND b = :q" with {7, "x"} gives "a = 7 AND b = 'x'". A mark
// whose index has no value throws.
std::string MariaDB::texto(const char* sql, Valores valores) {
    const std::string_view s(sql);
    const std::vector<Marca> m = marcas(s);
    std::string t;
    t.reserve(s.size() + 64);
    size_t desde = 0;
    for (const Marca& x : m) {
        t.append(s.substr(desde, x.inicio - desde));
        desde = x.fin;
        if (x.indice >= valores.size()) throw std::runtime_error(std::string("parámetros que no cuadran :: ") + sql);
        literal(valores.begin()[x.indice], t);
    }
    t.append(s.substr(desde));
    return t;
}

void MariaDB::literal(const Valor& v, std::string& a) {
    char buf[64];
    switch (v.tipo) {
    // to_chars writes the shortest text that reads back as the same number.
    case Valor::Tipo::Entero: a.append(buf, std::to_chars(buf, buf + sizeof buf, v.entero).ptr); break;
    case Valor::Tipo::Real:
        if (std::isfinite(v.real))
            a.append(buf, std::to_chars(buf, buf + sizeof buf, v.real).ptr);
        else
            a += '0';
        break;
    case Valor::Tipo::Texto: {
        // mysql_real_escape_string needs room for twice the input plus one.
        std::string e(v.texto.size() * 2 + 1, '\0');
        const unsigned long n = mysql_real_escape_string(db_, e.data(), v.texto.data(), v.texto.size());
        a += '\'';
        a.append(e.data(), n);
        a += '\'';
        break;
    }
    case Valor::Tipo::Nulo: a += "NULL"; break;
    }
}

void MariaDB::enviar(const char* sql, Valores valores) {
    texto_ = texto(sql, valores);
    // The spliced text is kept in `texto_` so that errors report what was actually sent.
    if (mysql_real_query(db_, texto_.data(), texto_.size())) fallo(texto_);
    // Only a non-zero insert id replaces `ultimoId_`, so later statements leave the last one in
    // place.
    if (const my_ulonglong id = mysql_insert_id(db_)) ultimoId_ = static_cast<long long>(id);
    // mysql_use_result streams rows, so they must be read to the end and freed through `terminar`
    // before the next query.
    resultado_ = mysql_use_result(db_);
}

char** MariaDB::siguiente() { return resultado_ ? mysql_fetch_row(resultado_) : nullptr; }

// Valid only after `siguiente` has returned a row.
const unsigned long* MariaDB::largos() { return mysql_fetch_lengths(resultado_); }

void MariaDB::terminar(const char* sql) {
    if (resultado_) {
        mysql_free_result(resultado_);
        resultado_ = nullptr;
    }
    // Checked after freeing, since a failed fetch shows only as the end of the rows.
    if (mysql_errno(db_)) fallo(sql);
}

long long MariaDB::ejecutar(const char* sql, Valores valores) {
    enviar(sql, valores);
    if (resultado_) {
        while (siguiente()) {
        }
        terminar(sql);
        // A statement with a result set reports 0 rows.
        return 0;
    }
    if (mysql_errno(db_)) fallo(texto_);
    const my_ulonglong n = mysql_affected_rows(db_);
    // The API's error value of (my_ulonglong)-1 is turned into 0.
    return n == static_cast<my_ulonglong>(-1) ? 0 : static_cast<long long>(n);
}

}  // namespace directo

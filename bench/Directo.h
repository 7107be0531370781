#pragma once

// The engines' own C APIs, with nothing of the dataset layer between: what the
// benchmarks of the sale road compare the units with. Each statement is written
// as the unit writes it (":name" parameters); the values go in the order in which
// the names first appear in the text. Errors throw std::runtime_error.

#include <QString>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct st_mysql;
struct st_mysql_res;

namespace directo {

// A value bound to a statement.
struct Valor {
    enum class Tipo { Entero, Real, Texto, Nulo } tipo;
    long long entero = 0;
    double real = 0;
    std::string_view texto;

    Valor(int v) : tipo(Tipo::Entero), entero(v) {}
    Valor(long long v) : tipo(Tipo::Entero), entero(v) {}
    Valor(double v) : tipo(Tipo::Real), real(v) {}
    Valor(const char* v) : tipo(Tipo::Texto), texto(v) {}
    Valor(std::string_view v) : tipo(Tipo::Texto), texto(v) {}
    Valor(std::nullptr_t) : tipo(Tipo::Nulo) {}
};
using Valores = std::initializer_list<Valor>;

// Binds the values to a prepared statement's parameters 1, 2, ...
void enlazar(sqlite3_stmt* s, Valores valores);

// A row of a result, its columns by position.
class FilaSqlite {
public:
    explicit FilaSqlite(sqlite3_stmt* s) : s_(s) {}
    long long entero(int c) const;
    double real(int c) const;
    std::string_view texto(int c) const;

private:
    sqlite3_stmt* s_;
};

class FilaMariaDB {
public:
    FilaMariaDB(char** fila, const unsigned long* largos) : fila_(fila), largos_(largos) {}
    long long entero(int c) const;
    double real(int c) const;
    std::string_view texto(int c) const { return fila_[c] ? std::string_view(fila_[c], largos_[c]) : std::string_view(); }

private:
    char** fila_;
    const unsigned long* largos_;
};

// The desktop file: opened with the key and the pragmas of the engine layer
// (cipher_page_size 4096, WAL, synchronous FULL, foreign_keys OFF, cache_size
// -32768) and its text collation, MVLT_NOCASE. Every statement is prepared,
// bound, stepped to the end (each column of each row read) and finalized, as the
// engine layer does.
class Sqlite {
public:
    static constexpr bool kServidor = false;
    Sqlite(const QString& fichero, const QString& clave);
    ~Sqlite();
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // Runs a statement; `fila` sees each row. Returns the rows read.
    template <class F>
    int consultar(const char* sql, Valores valores, F&& fila) {
        sqlite3_stmt* s = preparar(sql, valores);
        int filas = 0;
        while (paso(s, sql)) {
            ++filas;
            fila(FilaSqlite(s));
        }
        finalizar(s);
        return filas;
    }
    int consultar(const char* sql, Valores valores) {
        return consultar(sql, valores, [](const FilaSqlite&) {});
    }
    // Runs a statement that writes; returns the rows it changed.
    long long ejecutar(const char* sql, Valores valores = {});
    long long ultimoId();
    // BEGIN IMMEDIATE, COMMIT, SAVEPOINT and the like, through sqlite3_exec.
    void orden(const char* sql);
    void empezar() { orden("BEGIN IMMEDIATE"); }
    void confirmar() { orden("COMMIT"); }
    sqlite3* db() const { return db_; }

private:
    sqlite3_stmt* preparar(const char* sql, Valores valores);
    // Steps once and reads every column of a row; false at the end.
    bool paso(sqlite3_stmt* s, const char* sql);
    void finalizar(sqlite3_stmt* s);
    [[noreturn]] void fallo(const char* sql) const;

    sqlite3* db_ = nullptr;
};

// The server: libmariadb with the session of the engine layer (utf8mb4,
// CLIENT_FOUND_ROWS, sql_mode with IGNORE_SPACE). Parameters are pasted into the
// text as literals, as the engine layer does (texts escaped by the library,
// doubles with their shortest exact digits); results are read row by row
// (mysql_use_result).
class MariaDB {
public:
    static constexpr bool kServidor = true;
    MariaDB(const QString& socket, const QString& baseDatos);
    ~MariaDB();
    MariaDB(const MariaDB&) = delete;
    MariaDB& operator=(const MariaDB&) = delete;

    template <class F>
    int consultar(const char* sql, Valores valores, F&& fila) {
        enviar(sql, valores);
        int filas = 0;
        while (char** f = siguiente()) {
            ++filas;
            fila(FilaMariaDB(f, largos()));
        }
        terminar(sql);
        return filas;
    }
    int consultar(const char* sql, Valores valores) {
        return consultar(sql, valores, [](const FilaMariaDB&) {});
    }
    long long ejecutar(const char* sql, Valores valores = {});
    long long ultimoId() const { return ultimoId_; }
    void orden(const char* sql);
    void empezar() { orden("START TRANSACTION"); }
    void confirmar() { orden("COMMIT"); }
    st_mysql* db() const { return db_; }

    // The statement with its parameters pasted in.
    std::string texto(const char* sql, Valores valores);
    // A value as a literal of the statement's text.
    void literal(const Valor& v, std::string& a);

private:
    void enviar(const char* sql, Valores valores);
    char** siguiente();
    const unsigned long* largos();
    void terminar(const char* sql);
    [[noreturn]] void fallo(const std::string& sql) const;

    st_mysql* db_ = nullptr;
    st_mysql_res* resultado_ = nullptr;
    long long ultimoId_ = 0;
    std::string texto_;
};

// Statements seen by every SQLite connection of the process while `etiqueta` is
// not null, printed to stderr as "[etiqueta] statement" (a debug aid: the units
// and their bare statements side by side). Installed once, before any connection
// opens, when MVLT_BENCH_TRAZA is set.
void instalarTraza();
extern const char* etiqueta;

}  // namespace directo

#pragma once

#include <vector>

class QString;

// The description of every table and view of the database: plain data from
// which the DDL of both engines and the schema information of the dataset
// layer are built.
namespace bd {

enum class Tipo {
    Autonumerico,  // 32-bit key given by the database on insert, never reused
    Entero,        // 32 bits
    EnteroCorto,   // 16 bits
    Byte,          // 0 to 255
    Doble,
    Moneda,        // money, kept as a floating-point number
    Texto,         // at most `tamano` characters
    Memo,          // long text
    Booleano,      // the engine's true (-1 desktop file, 1 server) or 0
    FechaHora,     // OLE date number: days since 30/12/1899, the time as the fraction
    Blob,
};

// What a number column holds for the people who type and read it: an amount of
// money, a quantity or a stock figure is kept within what the screens and printouts
// are made for (kImporteMaximo, kCantidadMaxima, kExistenciasMaxima, either sign);
// any other number within its type. A stock figure counts an article's own units: a
// quantity of order units times a unit's size.
enum class Cifra { Numero, Importe, Cantidad, Existencias };

inline constexpr double kImporteMaximo = 9999999.99;         // 9.999.999,99 €
inline constexpr double kCantidadMaxima = 99999.99;          // 99.999,99
inline constexpr double kExistenciasMaxima = 9999999999.99;  // 9.999.999.999,99

// The widest stock figure as the windows write it, "-9999999999,99": what a box or a
// column that shows stock figures must hold.
QString cifraExistenciasMasAncha();

struct Columna {
    const char* nombre;
    Tipo tipo;
    int tamano = 0;                // characters of a Texto
    const char* defecto = nullptr; // SQL literal of the default, none when null
    Cifra cifra = Cifra::Numero;   // of a number column
};

struct Tabla {
    const char* nombre;
    std::vector<Columna> columnas;  // in table order: positional INSERTs bind to it
    std::vector<const char*> clave;
};

// A column of a view and the table column it shows (for its type).
struct ColumnaVista {
    const char* nombre;
    const char* tabla;
    const char* columna;
};

// A view: SELECT of its columns (each under its name) FROM `origen`.
struct Vista {
    const char* nombre;
    std::vector<ColumnaVista> columnas;
    const char* origen;  // the FROM clause, in SQL both engines read
};

struct Indice {
    const char* nombre;
    const char* tabla;
    std::vector<const char*> columnas;
};

// By area; each list in creation order.
std::vector<Tabla> tablasVentas();          // tickets, payments, credits, batches, floats, withdrawals
std::vector<Tabla> tablasCatalogo();        // articles, families, taxes, modifiers, remote printers, code tables
std::vector<Tabla> tablasConfiguracion();   // establishments, cash desks, payment, formats, series, rooms, tables
std::vector<Tabla> tablasUsuarios();        // users and access profiles
std::vector<Tabla> tablasClientes();        // addresses, banks, customers, hotel
std::vector<Tabla> tablasCompras();         // stock and purchasing

// The whole catalogue, built once.
const std::vector<Tabla>& tablas();
const std::vector<Vista>& vistas();
const std::vector<Indice>& indices();

}  // namespace bd

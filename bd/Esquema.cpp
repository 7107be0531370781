/*
 * Exposes the catalogue to the database layer and builds or completes a database's schema from it.
 * A single Catalogo, built on first use, indexes every table and then every view by lower-case
 * name, recording key columns, the autonumber column, column types, text sizes and number ranges;
 * it answers the SchemaInfo queries the dataset layer makes. crearEsquema runs the CREATE
 * statements and reference rows from Ddl.cpp on a new database and then attaches the catalogue to
 * the connection. completarEsquema compares the catalogue with what an existing database holds and
 * adds the missing tables and indexes. It keeps other programs out meanwhile, with the write
 * transaction on SQLite or a named server lock on MariaDB.
 */
#include "bd/Esquema.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"

#include <QHash>
#include <QSet>

namespace bd {

using plataforma::bd::ColumnType;
using plataforma::bd::EngineKind;

namespace {

// Every key in the Relacion hashes is made this way, and every lookup lower-cases its argument, so
// table and column names match whatever their case.
QString clave(const char* nombre) { return QString::fromUtf8(nombre).toLower(); }

// FechaHora is reported as DateTime even though both engines store it as a floating-point number.
ColumnType tipoColumna(Tipo t) {
    switch (t) {
    case Tipo::Autonumerico:
    case Tipo::Entero:
    case Tipo::EnteroCorto:
    case Tipo::Byte: return ColumnType::Integer;
    case Tipo::Doble:
    case Tipo::Moneda: return ColumnType::Float;
    case Tipo::Texto:
    case Tipo::Memo: return ColumnType::Text;
    case Tipo::Booleano: return ColumnType::Boolean;
    case Tipo::FechaHora: return ColumnType::DateTime;
    case Tipo::Blob: return ColumnType::Blob;
    }
    return ColumnType::Unknown;
}

// The numbers a column of the catalogue holds: its type's, narrowed for an amount, a
// quantity or a stock figure.
plataforma::bd::NumberRange rangoColumna(const Columna& c) {
    using Rango = plataforma::bd::NumberRange;
    // Integer types start from their storage bounds, and Doble and Moneda start from a default
    // range. Any other type returns an empty range, which the Catalogo constructor leaves out.
    Rango r;
    switch (c.tipo) {
    case Tipo::Autonumerico:
    case Tipo::Entero: r = {Rango::Kind::Number, -2147483648.0, 2147483647.0}; break;
    case Tipo::EnteroCorto: r = {Rango::Kind::Number, -32768, 32767}; break;
    case Tipo::Byte: r = {Rango::Kind::Number, 0, 255}; break;
    case Tipo::Doble:
    case Tipo::Moneda: break;
    default: return {};
    }
    // A set Cifra replaces the bounds rather than narrowing them. For example, cantidadEntera
    // gives an Entero column whose range becomes ±kCantidadMaxima with kind Quantity, and moneda
    // gives ±kImporteMaximo with kind Amount.
    const double maximo = c.cifra == Cifra::Importe       ? kImporteMaximo
                          : c.cifra == Cifra::Cantidad    ? kCantidadMaxima
                          : c.cifra == Cifra::Existencias ? kExistenciasMaxima
                                                          : 0;
    if (maximo > 0) {
        // Both Cantidad and Existencias are reported with the Quantity kind; only their maximum
        // differs.
        r.kind = c.cifra == Cifra::Importe ? Rango::Kind::Amount : Rango::Kind::Quantity;
        r.min = -maximo;
        r.max = maximo;
    }
    return r;
}

// What the dataset layer asks of a table or view, indexed by lower-case names.
struct Relacion {
    // This points into the catalogue's own table list, so it is valid only as long as that list
    // is.
    const Tabla* tabla = nullptr;  // null for a view
    QStringList clave;
    QString autonumerico;
    QHash<QString, ColumnType> tipos;
    QHash<QString, int> tamanos;  // characters of the Texto columns
    QHash<QString, plataforma::bd::NumberRange> rangos;  // of the number columns
};

class Catalogo : public plataforma::bd::SchemaInfo {
public:
    // Tables must be indexed before views, because each view column takes its type, size and range
    // from its source through this object's own lookups. A view whose source is not a catalogue
    // table gets Unknown, 0 and no range. A view has no key or autonumber, and it replaces any
    // table entry of the same name.
    Catalogo() {
        for (const Tabla& t : tablas()) {
            Relacion& r = relaciones_[clave(t.nombre)];
            r.tabla = &t;
            for (const char* k : t.clave) r.clave << QString::fromUtf8(k);
            for (const Columna& c : t.columnas) {
                r.tipos.insert(clave(c.nombre), tipoColumna(c.tipo));
                if (c.tipo == Tipo::Texto) r.tamanos.insert(clave(c.nombre), c.tamano);
                if (const auto rango = rangoColumna(c); rango.kind != plataforma::bd::NumberRange::Kind::None)
                    r.rangos.insert(clave(c.nombre), rango);
                if (c.tipo == Tipo::Autonumerico) r.autonumerico = QString::fromUtf8(c.nombre);
            }
        }
        for (const Vista& v : vistas()) {
            Relacion r;
            for (const ColumnaVista& c : v.columnas) {
                const QString tabla = QString::fromUtf8(c.tabla), columna = QString::fromUtf8(c.columna);
                r.tipos.insert(clave(c.nombre), columnType(tabla, columna));
                // textSize returns 0 for a non-text or unknown column, so only real sizes are
                // stored.
                if (const int tamano = textSize(tabla, columna)) r.tamanos.insert(clave(c.nombre), tamano);
                if (const auto rango = numberRange(tabla, columna); rango.kind != plataforma::bd::NumberRange::Kind::None)
                    r.rangos.insert(clave(c.nombre), rango);
            }
            relaciones_.insert(clave(v.nombre), r);
        }
    }

    // Unknown names give false here, and the other lookups give an empty list, an empty string,
    // Unknown, 0 or an empty range.
    bool hasTable(const QString& table) const override { return relaciones_.contains(table.toLower()); }

    QStringList keyColumns(const QString& table) const override {
        const Relacion* r = buscar(table);
        return r ? r->clave : QStringList();
    }

    QString autoIncrementColumn(const QString& table) const override {
        const Relacion* r = buscar(table);
        return r ? r->autonumerico : QString();
    }

    ColumnType columnType(const QString& table, const QString& column) const override {
        const Relacion* r = buscar(table);
        return r ? r->tipos.value(column.toLower(), ColumnType::Unknown) : ColumnType::Unknown;
    }

    int textSize(const QString& table, const QString& column) const override {
        const Relacion* r = buscar(table);
        return r ? r->tamanos.value(column.toLower(), 0) : 0;
    }

    plataforma::bd::NumberRange numberRange(const QString& table, const QString& column) const override {
        const Relacion* r = buscar(table);
        return r ? r->rangos.value(column.toLower()) : plataforma::bd::NumberRange();
    }

    // This is shared by the overrides and by tabla(); it returns null for an unknown name.
    const Relacion* buscar(const QString& nombre) const {
        const auto it = relaciones_.constFind(nombre.toLower());
        return it == relaciones_.cend() ? nullptr : &it.value();
    }

private:
    QHash<QString, Relacion> relaciones_;
};

// The instance is built on first use; C++ makes this function-local static initialise exactly
// once, even across threads.
const Catalogo& catalogo() {
    static const Catalogo c;
    return c;
}

}  // namespace

const plataforma::bd::SchemaInfo& esquema() { return catalogo(); }

// Returns null both for an unknown name and for a view, because views keep no Tabla.
const Tabla* tabla(const QString& nombre) {
    const Relacion* r = catalogo().buscar(nombre);
    return r ? r->tabla : nullptr;
}

QStringList nombresTablas() {
    QStringList n;
    for (const Tabla& t : tablas()) n << QString::fromUtf8(t.nombre);
    return n;
}

QStringList nombresVistas() {
    QStringList n;
    for (const Vista& v : vistas()) n << QString::fromUtf8(v.nombre);
    return n;
}

// This is meant for a database without these tables: it runs every CREATE, with no existence
// check. On SQLite the tables and rows are created inside one transaction that commits only if
// every statement succeeds. The catalogue is attached only after the commit.
void crearEsquema(plataforma::bd::Connection& conexion) {
    const EngineKind motor = conexion.kind();
    const QStringList ddl = instruccionesEsquema(motor);
    const QStringList filas = instruccionesReferencia(motor);
    if (motor == EngineKind::MariaDB) {
        // The server commits each CREATE on its own.
        for (const QString& s : ddl) conexion.execute(s);
        plataforma::bd::Transaction t(conexion);
        for (const QString& s : filas) conexion.execute(s);
        t.commit();
    } else {
        plataforma::bd::Transaction t(conexion);
        for (const QString& s : ddl) conexion.execute(s);
        for (const QString& s : filas) conexion.execute(s);
        t.commit();
    }
    conexion.setSchema(&esquema());
}

namespace {

// What the database lacks of the catalogue: its tables, and the indexes of the
// tables it has (a table made now gets its indexes with it). Reads only.
struct Faltan {
    QStringList tablas;
    std::vector<const Indice*> indices;
    bool nada() const { return tablas.isEmpty() && indices.empty(); }
};

// Compares in lower case the catalogue against the tables and indexes the engine reports. An index
// counts as missing only when its table exists; for example, index x on an existing pv_cajas is
// looked for as "pv_cajas.x".
Faltan queFalta(plataforma::bd::Connection& c) {
    const bool servidor = c.kind() == EngineKind::MariaDB;
    QSet<QString> tablasHay, indicesHay;  // lower case; an index as "table.index"
    const auto tablasLeidas = c.select(
        servidor ? QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()")
                 : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    for (int r = 0; r < tablasLeidas->rowCount(); ++r) tablasHay.insert(tablasLeidas->value(r, 0).toString().toLower());
    const auto indicesLeidos = c.select(
        servidor ? QStringLiteral("SELECT TABLE_NAME, INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                  "DATABASE()")
                 : QStringLiteral("SELECT tbl_name, name FROM sqlite_master WHERE type = 'index'"));
    for (int r = 0; r < indicesLeidos->rowCount(); ++r)
        indicesHay.insert((indicesLeidos->value(r, 0).toString() + QLatin1Char('.') + indicesLeidos->value(r, 1).toString())
                              .toLower());
    Faltan f;
    for (const Tabla& t : tablas())
        if (!tablasHay.contains(clave(t.nombre))) f.tablas << QString::fromUtf8(t.nombre);
    for (const Indice& i : indices())
        if (tablasHay.contains(clave(i.tabla)) &&
            !indicesHay.contains(clave(i.tabla) + QLatin1Char('.') + clave(i.nombre)))
            f.indices.push_back(&i);
    return f;
}

// Gives the index names in the same order as the list.
QStringList nombres(const std::vector<const Indice*>& indices) {
    QStringList n;
    for (const Indice* i : indices) n << QString::fromUtf8(i->nombre);
    return n;
}

}  // namespace

// Returns the names of the tables, then the indexes, that were added, or an empty list if nothing
// was missing. The first check runs without any lock so that an up-to-date database costs only two
// queries; it is repeated once the lock is held, since another program may have completed the
// schema meanwhile.
QStringList completarEsquema(plataforma::bd::Connection& c, const LlenarTabla& llenar) {
    if (queFalta(c).nada()) return {};
    if (c.kind() != EngineKind::MariaDB) {
        plataforma::bd::Transaction t(c);  // the file held for writing: one program at a time
        const Faltan faltan = queFalta(c);
        for (const QString& nombre : faltan.tablas) {
            // The name comes from the catalogue's own list, so tabla() finds it. On SQLite the new
            // table is filled under its final name inside the same transaction.
            for (const QString& s : instruccionesTabla(*tabla(nombre), c.kind())) c.execute(s);
            if (llenar) llenar(c, nombre, nombre);
        }
        for (const Indice* i : faltan.indices) c.execute(instruccionIndice(*i, c.kind()));
        t.commit();
        return faltan.tablas + nombres(faltan.indices);
    }
    // The lock name includes the database name, so programs working on different databases do not
    // wait for each other.
    const QString cerrojo = QStringLiteral("mvlt_esquema_") + c.scalar(QStringLiteral("SELECT DATABASE()")).toString();
    // GET_LOCK waits up to 120 seconds; a timeout (0) or an error (NULL, read as 0) raises Busy
    // instead of proceeding.
    if (c.scalar(QStringLiteral("SELECT GET_LOCK(:n, 120)"), {{QStringLiteral("n"), cerrojo}}).toInt() != 1)
        throw plataforma::bd::DatabaseError(plataforma::bd::ErrorKind::Busy,
                                            QStringLiteral("Otro programa está poniendo al día la base de datos; "
                                                           "vuelva a abrir el programa dentro de un momento."));
    QStringList hechas;
    try {
        const Faltan faltan = queFalta(c);
        for (const QString& nombre : faltan.tablas) {
            // The table is built and filled under a temporary name and renamed only once it is
            // complete, so other programs never see a half-filled table under the real name.
            const QString nueva = nombre + QStringLiteral("_nueva");
            c.execute(QStringLiteral("DROP TABLE IF EXISTS `") + nueva + QLatin1Char('`'));  // left by a failed start
            for (const QString& s : instruccionesTabla(*tabla(nombre), c.kind(), nueva)) c.execute(s);
            if (llenar) {
                plataforma::bd::Transaction t(c);
                // The fill has its own transaction and commits before the rename.
                llenar(c, nombre, nueva);
                t.commit();
            }
            c.execute(QStringLiteral("RENAME TABLE `") + nueva + QStringLiteral("` TO `") + nombre + QLatin1Char('`'));
            hechas << nombre;
        }
        // Each one whole or not at all: the server builds it before it shows it.
        for (const Indice* i : faltan.indices) {
            c.execute(instruccionIndice(*i, c.kind()));
            hechas << QString::fromUtf8(i->nombre);
        }
    } catch (...) {
        c.scalar(QStringLiteral("SELECT RELEASE_LOCK(:n)"), {{QStringLiteral("n"), cerrojo}});
        throw;
    }
    // The lock is released on success too, before the list of added names is returned.
    c.scalar(QStringLiteral("SELECT RELEASE_LOCK(:n)"), {{QStringLiteral("n"), cerrojo}});
    return hechas;
}

}  // namespace bd

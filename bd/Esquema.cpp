#include "bd/Esquema.h"

#include "plataforma/bd/Connection.h"

#include <QHash>

namespace bd {

using plataforma::bd::ColumnType;
using plataforma::bd::EngineKind;

namespace {

QString clave(const char* nombre) { return QString::fromUtf8(nombre).toLower(); }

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

// What the dataset layer asks of a table or view, indexed by lower-case names.
struct Relacion {
    const Tabla* tabla = nullptr;  // null for a view
    QStringList clave;
    QString autonumerico;
    QHash<QString, ColumnType> tipos;
    QHash<QString, int> tamanos;  // characters of the Texto columns
};

class Catalogo : public plataforma::bd::SchemaInfo {
public:
    Catalogo() {
        for (const Tabla& t : tablas()) {
            Relacion& r = relaciones_[clave(t.nombre)];
            r.tabla = &t;
            for (const char* k : t.clave) r.clave << QString::fromUtf8(k);
            for (const Columna& c : t.columnas) {
                r.tipos.insert(clave(c.nombre), tipoColumna(c.tipo));
                if (c.tipo == Tipo::Texto) r.tamanos.insert(clave(c.nombre), c.tamano);
                if (c.tipo == Tipo::Autonumerico) r.autonumerico = QString::fromUtf8(c.nombre);
            }
        }
        for (const Vista& v : vistas()) {
            Relacion r;
            for (const ColumnaVista& c : v.columnas) {
                const QString tabla = QString::fromUtf8(c.tabla), columna = QString::fromUtf8(c.columna);
                r.tipos.insert(clave(c.nombre), columnType(tabla, columna));
                if (const int tamano = textSize(tabla, columna)) r.tamanos.insert(clave(c.nombre), tamano);
            }
            relaciones_.insert(clave(v.nombre), r);
        }
    }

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

    const Relacion* buscar(const QString& nombre) const {
        const auto it = relaciones_.constFind(nombre.toLower());
        return it == relaciones_.cend() ? nullptr : &it.value();
    }

private:
    QHash<QString, Relacion> relaciones_;
};

const Catalogo& catalogo() {
    static const Catalogo c;
    return c;
}

}  // namespace

const plataforma::bd::SchemaInfo& esquema() { return catalogo(); }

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

}  // namespace bd

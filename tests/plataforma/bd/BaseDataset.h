/*
 * Each test of this fixture gets a new database on its engine, with four tables whose column types
 * are chosen per engine and an in-memory catalogue attached to the connection. It also gets
 * helpers to run SQL, insert families and read one column of a dataset. SetUp fills the catalogue,
 * opens the connection on a fresh base and attaches the catalogue, and only then creates the
 * tables. EsquemaPrueba upper-cases every name it is asked about, so tests may use any case.
 */
#pragma once

// Fixture of the dataset tests: a fresh database on each engine with a few small
// tables and a catalogue of its own that tells their keys, autonumbers, booleans
// and date-times.

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/MotorSqlite.h"
#include "plataforma/bd/SchemaInfo.h"
#include "soporte/Motores.h"

#include <QHash>
#include <QStringList>
#include <initializer_list>
#include <map>

namespace prueba_bd {

using namespace plataforma::bd;

// Answers SchemaInfo queries from a hash keyed by upper-cased table name. An unknown table yields
// an empty Tabla: no keys, no autonumber, Unknown types and size 0.
class EsquemaPrueba : public SchemaInfo {
public:
    struct Tabla {
        QStringList claves;
        QString autonumerico;
        QHash<QString, ColumnType> tipos;  // columns in upper case
        QHash<QString, int> tamanos;       // characters of the text columns, in upper case
    };
    // Adding a table again under the same name, in any case, replaces it. Column names inside t
    // are not upper-cased here, so they must already be given in upper case to be found.
    void agregar(const QString& nombre, Tabla t) { tablas_[nombre.toUpper()] = std::move(t); }

    bool hasTable(const QString& table) const override { return tablas_.contains(table.toUpper()); }
    QStringList keyColumns(const QString& table) const override { return tablas_.value(table.toUpper()).claves; }
    QString autoIncrementColumn(const QString& table) const override {
        return tablas_.value(table.toUpper()).autonumerico;
    }
    // A column the entry does not list is reported as Unknown, and textSize reports 0 for it.
    ColumnType columnType(const QString& table, const QString& column) const override {
        return tablas_.value(table.toUpper()).tipos.value(column.toUpper(), ColumnType::Unknown);
    }
    int textSize(const QString& table, const QString& column) const override {
        return tablas_.value(table.toUpper()).tamanos.value(column.toUpper(), 0);
    }

private:
    QHash<QString, Tabla> tablas_;
};

class BaseDataset : public soporte::PruebaMotores {
protected:
    void SetUp() override {
        soporte::PruebaMotores::SetUp();
        // The base SetUp may skip the test for its engine; nothing is opened or created then.
        if (IsSkipped()) return;
        // FAMILIAS is keyed and autonumbered by ID_FAMILIA. ACTIVO is declared Boolean and ALTA
        // DateTime, though the DDL stores them as SMALLINT and DOUBLE. The 40-character sizes
        // match the VARCHAR(40) columns.
        esquema.agregar(QStringLiteral("FAMILIAS"), {{QStringLiteral("ID_FAMILIA")},
                                                     QStringLiteral("ID_FAMILIA"),
                                                     {{QStringLiteral("ACTIVO"), ColumnType::Boolean},
                                                      {QStringLiteral("ALTA"), ColumnType::DateTime}},
                                                     {{QStringLiteral("NOMBRE"), 40}, {QStringLiteral("NOTAS"), 40}}});
        esquema.agregar(QStringLiteral("ARTICULOS"),
                        {{QStringLiteral("ID_ARTICULO")}, QStringLiteral("ID_ARTICULO"), {}, {}});
        // Composite key matching the PRIMARY KEY of LINEAS; an empty QString means no autonumber
        // column.
        esquema.agregar(QStringLiteral("LINEAS"),
                        {{QStringLiteral("ID_FACTURA"), QStringLiteral("LINEA")}, QString(), {}, {}});
        con.open(soporte::baseNueva(motor()));
        con.setSchema(&esquema);
        // NOTAS has a column default, so an insert that omits it gets 'sin notas' from the
        // database.
        ejecutar(QStringLiteral("CREATE TABLE FAMILIAS (ID_FAMILIA %1, CODIGO INT, NOMBRE %2, ACTIVO SMALLINT, "
                                "ORDEN INT, ALTA DOUBLE, PRECIO DOUBLE, NOTAS %2 DEFAULT 'sin notas')")
                     .arg(autonumerico(), texto(40)));
        ejecutar(QStringLiteral("CREATE TABLE ARTICULOS (ID_ARTICULO %1, ID_FAMILIA INT, NOMBRE %2, PRECIO DOUBLE)")
                     .arg(autonumerico(), texto(40)));
        ejecutar(QStringLiteral("CREATE TABLE LINEAS (ID_FACTURA INT NOT NULL, LINEA INT NOT NULL, TEXTO %1, "
                                "CANTIDAD DOUBLE, PRIMARY KEY (ID_FACTURA, LINEA))")
                     .arg(texto(40)));
        // A table the catalogue does not know: rows are found by all their values.
        ejecutar(QStringLiteral("CREATE TABLE SUELTA (A INT, B %1)").arg(texto(20)));
    }

    // SQLCipher takes SQLite's autonumber syntax; every other engine gets the AUTO_INCREMENT form.
    QString autonumerico() const {
        return motor() == EngineKind::SQLCipher ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                : QStringLiteral("INT AUTO_INCREMENT PRIMARY KEY");
    }
    // For example, texto(40) on MariaDB gives "VARCHAR(40) COLLATE utf8mb4_unicode_ci".
    QString texto(int n) const {
        return motor() == EngineKind::SQLCipher
                   ? QStringLiteral("VARCHAR(%1) COLLATE %2").arg(n).arg(QLatin1String(kSqliteTextCollation))
                   : QStringLiteral("VARCHAR(%1) COLLATE utf8mb4_unicode_ci").arg(n);
    }
    // The engine's value for true, used when writing ACTIVO because it is a plain SMALLINT.
    int verdadero() const { return con.trueValue(); }

    long long ejecutar(const QString& sql, const Params& p = {}) { return con.execute(sql, p); }
    QVariant valor(const QString& sql, const Params& p = {}) { return con.scalar(sql, p); }

    // The families the cursor tests move over: (CODIGO, NOMBRE, ACTIVO, ORDEN).
    void familias(std::initializer_list<std::tuple<int, const char*, bool, int>> filas) {
        // One INSERT per tuple. ID_FAMILIA comes from the autonumber, ALTA and PRECIO stay null,
        // and NOTAS takes its default.
        for (const auto& [codigo, nombre, activo, orden] : filas)
            ejecutar(QStringLiteral("INSERT INTO FAMILIAS (CODIGO, NOMBRE, ACTIVO, ORDEN) VALUES (:c, :n, :a, :o)"),
                     {{QStringLiteral("c"), codigo},
                      {QStringLiteral("n"), QString::fromUtf8(nombre)},
                      {QStringLiteral("a"), activo ? verdadero() : 0},
                      {QStringLiteral("o"), orden}});
    }

    // One column of every record of a dataset, in its order, as text.
    static QStringList columna(Dataset& ds, const QString& campo) {
        QStringList out;
        // Rewinds first, so the cursor's earlier position does not matter; it is left at eof, and
        // an empty dataset gives an empty list.
        ds.first();
        while (!ds.eof()) {
            out << ds.fieldByName(campo)->asString();
            ds.next();
        }
        return out;
    }

    // Declared before con, so con is destroyed first; SetUp hands con this object's address.
    EsquemaPrueba esquema;
    Connection con;
};

}  // namespace prueba_bd

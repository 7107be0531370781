#pragma once

// Fixture of the grid and tile tests: a new SQLCipher database with one table of
// families that the dataset can write back, a catalogue of its own for it, and a
// data source over a Table on it.

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/SchemaInfo.h"
#include "soporte/Motores.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace prueba_ui {

using namespace plataforma::bd;

class EsquemaFamilias : public SchemaInfo {
public:
    bool hasTable(const QString& t) const override { return esFamilias(t); }
    QStringList keyColumns(const QString& t) const override {
        return esFamilias(t) ? QStringList{QStringLiteral("ID_FAMILIA")} : QStringList();
    }
    QString autoIncrementColumn(const QString& t) const override {
        return esFamilias(t) ? QStringLiteral("ID_FAMILIA") : QString();
    }
    ColumnType columnType(const QString&, const QString&) const override { return ColumnType::Unknown; }

private:
    static bool esFamilias(const QString& t) { return t.compare(QLatin1String("FAMILIAS"), Qt::CaseInsensitive) == 0; }
};

class BaseRejillas : public ::testing::Test {
protected:
    void SetUp() override {
        con.open(soporte::baseNueva(EngineKind::SQLCipher));
        con.setSchema(&esquema);
        con.execute(QStringLiteral("CREATE TABLE FAMILIAS (ID_FAMILIA INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "NOMBRE VARCHAR(40), PRECIO DOUBLE, IMAGEN VARCHAR(100), FOTO BLOB)"));
        tabla.setTableName(QStringLiteral("FAMILIAS"));
    }

    // Families named by the texts, priced 1, 2, 3 ... in that order.
    void familias(const QStringList& nombres) {
        double precio = 1;
        for (const QString& n : nombres)
            con.execute(QStringLiteral("INSERT INTO FAMILIAS (NOMBRE, PRECIO) VALUES (:n, :p)"),
                        {{QStringLiteral("n"), n}, {QStringLiteral("p"), precio++}});
    }

    EsquemaFamilias esquema;
    Connection con;
    Table tabla{&con};
    DataSource fuente{&tabla};
};

}  // namespace prueba_ui

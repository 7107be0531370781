// The numbers a field takes, from the catalogue: an amount, a quantity or a stock
// figure (a quantity of order units times a unit's size) within what the screens and
// printouts hold, any other number within its column's type. A
// number outside is refused when it is written into the field, alike on both
// engines (the desktop file would store it, the server refuse it in its own words).
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "soporte/Motores.h"

#include <QVariant>

namespace {

using plataforma::bd::DatabaseError;
using plataforma::bd::Table;

class PruebaCifras : public soporte::PruebaMotores {
protected:
    void SetUp() override {
        soporte::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        db_.open(soporte::baseNueva(motor()));
        bd::crearEsquema(db_);
        for (const char* s :
             {"INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, PRECIO_1, DOSIS, ORDEN) VALUES (1, 'Agua', 1.5, 4, 7)",
              "INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, DOSIS, CANTIDAD_A_PEDIR) VALUES (1, 1, 12, 3, 2)",
              "INSERT INTO PV_PEDIDOS_ESPERA (IdPedido, IdArticulo, Espera) VALUES (1, 1, 3)",
              "INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, Unidades, PrecioArticulo) "
              "VALUES (1, 1, 1, 2, 'UD', 0.2)",
              "INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdArticulo, CantidadServida, PrecioArticulo) VALUES "
              "(1, 1, 1, 2, 0.2)",
              "INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ24', 'Caja', 24)",
              "INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES (1, 1, 2, 1)",
              "INSERT INTO HO_HABITACIONES (IdHabitacion, Numero, IdTipo) VALUES (1, '101', 2)"})
            db_.execute(QString::fromUtf8(s));
    }
    QVariant valor(const QString& tabla, const QString& columna) {
        return db_.scalar(QStringLiteral("SELECT %1 FROM %2").arg(columna, tabla));
    }

    plataforma::bd::Connection db_;
};

TEST_P(PruebaCifras, UnNumeroFueraDeLoQueAdmiteSuCampoSeRechazaAlEscribirlo) {
    const QString importe = QStringLiteral("de -9.999.999,99 € a 9.999.999,99 €."),
                  cantidad = QStringLiteral("de -99.999,99 a 99.999,99."),
                  existencias = QStringLiteral("de -9.999.999.999,99 a 9.999.999.999,99."),
                  entero = QStringLiteral("de -2.147.483.648 a 2.147.483.647."),
                  corto = QStringLiteral("de -32.768 a 32.767.");
    const struct {
        const char *tabla, *campo, *tecleado;
        QString rango;  // empty: taken
        double guardado;
    } casos[] = {
        // Amounts, both signs.
        {"PV_ARTICULOS", "PRECIO_1", "999999999999", importe, 1.5},
        {"PV_ARTICULOS", "PRECIO_1", "10000000", importe, 1.5},
        {"PV_ARTICULOS", "PRECIO_1", "-9999999,991", importe, 1.5},
        {"PV_ARTICULOS", "PRECIO_1", "9999999,99", {}, 9999999.99},
        {"PV_ARTICULOS", "PRECIO_1", "-5", {}, -5},
        {"PV_PEDIDOS_LINEAS", "PrecioArticulo", "-10000000", importe, 0.2},
        // Stock figures: an article's units, as many as 99.999,99 sacks of 100.000 g.
        {"PV_STOCK", "STOCK", "124500", {}, 124500},
        {"PV_STOCK", "STOCK", "9999999999,99", {}, 9999999999.99},
        {"PV_STOCK", "STOCK", "-9999999999,99", {}, -9999999999.99},
        {"PV_STOCK", "STOCK", "10000000000", existencias, 12},
        {"PV_STOCK", "STOCK_MIN", "-9999999999,991", existencias, 0},
        {"PV_STOCK", "STOCK_MAX", "9999999999,99", {}, 9999999999.99},
        {"PV_STOCK", "PENDIENTE_RECIBIR", "9999999999,99", {}, 9999999999.99},
        {"PV_STOCK", "PENDIENTE_SERVIR", "99999999999", existencias, 0},
        {"PV_PEDIDOS_ESPERA", "Espera", "9999999999,99", {}, 9999999999.99},
        {"PV_PEDIDOS_ESPERA", "Espera", "10000000000", existencias, 3},
        // Quantities of order units, as floating point and in whole units.
        {"PV_ALBARANES_LINEAS", "CantidadServida", "-3", {}, -3},
        {"PV_ALBARANES_LINEAS", "CantidadServida", "-100000", cantidad, 2},
        {"Unidades", "Num_Unidades", "123456", cantidad, 24},
        // Whole order units: ends written whole, and no decimals, alike on both engines
        // (the file would keep them, the server round them).
        {"PV_PEDIDOS_LINEAS", "CantidadPedida", "100000", QStringLiteral("de -99.999 a 99.999."), 2},
        {"PV_PEDIDOS_LINEAS", "CantidadPedida", "2,5", QStringLiteral("números enteros de -99.999 a 99.999."), 2},
        {"PV_PEDIDOS_LINEAS", "CantidadPedida", "99999,99", QStringLiteral("números enteros de -99.999 a 99.999."), 2},
        {"PV_PEDIDOS_LINEAS", "CantidadPedida", "99999", {}, 99999},
        {"PV_STOCK", "CANTIDAD_A_PEDIR", "99999", {}, 99999},
        {"PV_STOCK", "CANTIDAD_A_PEDIR", "100000", QStringLiteral("de -99.999 a 99.999."), 2},
        // Other whole numbers: their column's type.
        {"PV_STOCK", "DOSIS", "70000", corto, 3},
        {"PV_ARTICULOS", "DOSIS", "-32769", corto, 4},
        {"PV_ARTICULOS", "DOSIS", "32767", {}, 32767},
        {"PV_COMPUESTOS", "DOSIS", "70000", {}, 70000},  // an INT there
        {"PV_ARTICULOS", "ORDEN", "2147483648", entero, 7},
        {"PV_ARTICULOS", "ORDEN", "-2147483648", {}, -2147483648.0},
        {"PV_ARTICULOS", "ORDEN", "7,5", QStringLiteral("números enteros ") + entero, 7},
        {"PV_ARTICULOS", "ORDEN", "8,0", {}, 8},
        {"HO_HABITACIONES", "IdTipo", "256", QStringLiteral("de 0 a 255."), 2},
        {"HO_HABITACIONES", "IdTipo", "-1", QStringLiteral("de 0 a 255."), 2},
    };
    for (const auto& c : casos) {
        const QString tabla = QString::fromUtf8(c.tabla), campo = QString::fromUtf8(c.campo);
        SCOPED_TRACE(QStringLiteral("%1.%2 = %3").arg(tabla, campo, QString::fromUtf8(c.tecleado)).toStdString());
        const QVariant antes = valor(tabla, campo);
        Table t(&db_);
        t.setTableName(tabla);
        t.open();
        t.edit();
        QString mensaje;
        try {
            t.fieldByName(campo)->setAsString(QString::fromUtf8(c.tecleado));
        } catch (const DatabaseError& e) {
            mensaje = e.message();
        }
        if (c.rango.isEmpty()) {
            EXPECT_EQ(mensaje, QString());
        } else {
            EXPECT_EQ(mensaje, QStringLiteral("El campo «%1» admite %2").arg(campo, c.rango));
            EXPECT_FALSE(t.modified());  // the field keeps what it held
        }
        t.post();  // what the field holds, never what it refused
        EXPECT_DOUBLE_EQ(valor(tabla, campo).toDouble(), c.guardado);
        db_.execute(QStringLiteral("UPDATE %1 SET %2 = :v").arg(tabla, campo), {{QStringLiteral("v"), antes}});
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaCifras);

}  // namespace

// The schema created on each engine.
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Engine.h"
#include "soporte/Motores.h"

#include <QSet>

using plataforma::bd::ColumnType;
using plataforma::bd::Connection;
using plataforma::bd::EngineKind;

namespace {

// Each test gets a new database for the engine of the current parameter, with the whole schema
// created. When the base SetUp skips, db_ stays unopened and the test body does not run.
class PruebaEsquema : public soporte::PruebaMotores {
protected:
    void SetUp() override {
        soporte::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        db_.open(soporte::baseNueva(motor()));
        bd::crearEsquema(db_);
    }
    // Literals go through fromUtf8 so accented values such as 'José' and 'Caña' reach the engine
    // intact.
    QString s(const char* sql) { return QString::fromUtf8(sql); }
    void ejecutar(const char* sql) { db_.execute(s(sql)); }
    QVariant valor(const char* sql) { return db_.scalar(s(sql)); }
    QVariant valor(const QString& sql) { return db_.scalar(sql); }

    Connection db_;
};

// The engine's table list must include views as well, since view names are looked up in it too.
TEST_P(PruebaEsquema, ExisteCadaTablaYVistaYLaConexionConoceElCatalogo) {
    QSet<QString> hay;
    for (const QString& n : db_.engine().tableNames()) hay << n.toLower();
    for (const QString& n : bd::nombresTablas() + bd::nombresVistas()) EXPECT_TRUE(hay.contains(n.toLower())) << n.toStdString();
    // Compares addresses: the connection must hold the catalogue object itself, not an equal copy.
    EXPECT_EQ(db_.schema(), &bd::esquema());
}

// Each case inserts into a different, initially empty table. Each query therefore sees exactly one
// row, which is why the PV_LOTE query can omit a WHERE clause.
TEST_P(PruebaEsquema, LasInsercionesSinListaDeColumnasCaenEnSuSitio) {
    const struct {
        const char* insercion;
        const char* consulta;
        std::vector<double> esperado;
    } casos[] = {
        // quantity third, rate fifth, article sixth
        {"INSERT INTO PV_FACTURAS_LINEAS VALUES (7, 1, 2.5, '0', 3, 42, 0, 1.25, 10)",
         "SELECT CANTIDAD, TARIFA, ID_ARTICULO, PRECIO_NETO, IMPUESTO FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = 7",
         {2.5, 3, 42, 1.25, 10}},
        {"Insert into PV_LOTE values (1,2, 1 , 0 )",
         "SELECT Id_Establecimiento, Id_Caja, Id_Lote, Activo FROM PV_LOTE", {1, 2, 1, 0}},
        // amount third, cash desk sixth
        {"INSERT INTO PV_DOTACIONES_LINEAS VALUES (5, 1, 20.5, 3, 1, 2)",
         "SELECT IMPORTE, Id_Lote, Id_Establecimiento, Id_Caja FROM PV_DOTACIONES_LINEAS WHERE ID_DOTACION = 5",
         {20.5, 3, 1, 2}},
        {"INSERT INTO PV_RETIRADAS_LINEAS VALUES (6, 1, 12.75, 4, 1, 3)",
         "SELECT IMPORTE, Id_Lote, Id_Establecimiento, Id_Caja FROM PV_RETIRADAS_LINEAS WHERE ID_RETIRADA = 6",
         {12.75, 4, 1, 3}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.insercion);
        ejecutar(c.insercion);
        const auto filas = db_.select(s(c.consulta));
        ASSERT_EQ(filas->rowCount(), 1);
        // Values are compared as doubles, so 2.5 must come back from the third position of
        // PV_FACTURAS_LINEAS, not from another column.
        for (int i = 0; i < int(c.esperado.size()); ++i) EXPECT_EQ(filas->value(0, i).toDouble(), c.esperado[i]) << i;
    }
}

// The date goes in as a day-number double and the boolean as the engine's own true value. Both
// must come back unchanged and with Boolean and DateTime column types.
TEST_P(PruebaEsquema, FechasYBooleanosVuelvenIgualesYConSuTipo) {
    const double fecha = 38974.770833333336;  // 14/09/2006 18:30
    db_.execute(s("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, Fecha_Apertura) "
                  "VALUES (1, 1, 1, :verdadero, :fecha)"),
                {{QStringLiteral("verdadero"), db_.trueValue()}, {QStringLiteral("fecha"), fecha}});
    const auto filas = db_.select(s("SELECT Contabilizado, Fecha_Apertura, Fecha_Cierre, Caja_Inicio, Total_Ventas FROM PV_ARQUEO"));
    ASSERT_EQ(filas->rowCount(), 1);
    EXPECT_EQ(filas->value(0, 0).toInt(), db_.trueValue());
    EXPECT_EQ(filas->value(0, 1).toDouble(), fecha);
    EXPECT_EQ(filas->column(0).type, ColumnType::Boolean);
    EXPECT_EQ(filas->column(1).type, ColumnType::DateTime);
    // Fecha_Cierre was not written and must stay NULL.
    EXPECT_TRUE(filas->isNull(0, 2));
    // Amounts written at the closing start at 0; the columns nobody writes stay empty.
    EXPECT_EQ(filas->value(0, 3).toDouble(), 0.0);
    EXPECT_TRUE(filas->isNull(0, 4));
}

// Each counter must default to 0, because an update such as STOCK - 2 on NULL would stay NULL. For
// PV_STOCK the result is (0 - 2) + 10 * (0 + 3) + 100 * 0 = 28. For the invoice line it is 3 * 10
// - (3 * 10 * 0) / 100 = 30.
TEST_P(PruebaEsquema, LosContadoresYCantidadesEmpiezanEnCero) {
    const struct {
        const char* insercion;
        const char* cambio;
        const char* consulta;
        double esperado;
    } casos[] = {
        {"INSERT INTO PV_SERIES (IdEstablecimiento, SERIE) VALUES (1, 'A')", "UPDATE PV_SERIES SET Num = Num + 1",
         "SELECT Num FROM PV_SERIES", 1},
        {"INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO) VALUES (1, 9)",
         "UPDATE PV_STOCK SET STOCK = STOCK - 2, PENDIENTE_RECIBIR = PENDIENTE_RECIBIR + 3",
         "SELECT STOCK + 10 * PENDIENTE_RECIBIR + 100 * DOSIS FROM PV_STOCK", 28},
        {"INSERT INTO PV_ARTICULOS (NOMBRE) VALUES ('Caña')", "UPDATE PV_ARTICULOS SET ACUM_VENTAS = ACUM_VENTAS + 4",
         "SELECT ACUM_VENTAS + ACUM_COMPRAS + PRECIO_1 FROM PV_ARTICULOS", 4},
        {"INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO) VALUES (1, 1)",
         "UPDATE PV_FACTURAS_COBROS SET IMPORTE_COBRADO = IMPORTE_COBRADO + 5, RECIBIDO = RECIBIDO + 10",
         "SELECT IMPORTE_COBRADO + RECIBIDO + DIFERENCIA FROM PV_FACTURAS_COBROS", 15},
        {"INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, PRECIO_NETO, IMPUESTO) VALUES (1, 1, 2, 10, 10)",
         "UPDATE PV_FACTURAS_LINEAS SET CANTIDAD = CANTIDAD + 1",
         "SELECT SUM(CANTIDAD * PRECIO_NETO -(CANTIDAD * PRECIO_NETO*DESCUENTO)/100) FROM PV_FACTURAS_LINEAS", 30},
    };
    // The cases run one after another on the same database. Each one uses its own table, so
    // earlier rows do not affect its sum.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.insercion);
        ejecutar(c.insercion);
        ejecutar(c.cambio);
        EXPECT_EQ(valor(c.consulta).toDouble(), c.esperado);
    }
}

// Without AUTOINCREMENT, SQLite hands out one more than the largest rowid present, so an emptied
// table would start again at 1. The id must instead continue from the last one issued.
TEST_P(PruebaEsquema, UnTicketNuevoNoReutilizaElNumeroDelUltimoBorrado) {
    for (int i = 0; i < 2; ++i) ejecutar("INSERT INTO PV_FACTURAS (NUMERO, ESTADO) VALUES ('1', '0')");
    const long long ultimo = db_.lastInsertId();
    ejecutar("DELETE FROM PV_FACTURAS");
    ejecutar("INSERT INTO PV_FACTURAS (NUMERO, ESTADO) VALUES ('3', '0')");
    EXPECT_EQ(db_.lastInsertId(), ultimo + 1);
    // The defaults of a new ticket: no table, no customer, not counted.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PV_FACTURAS WHERE ID_MESA = 0 AND IdCliente = 0 AND ID_COBRO = 0 "
                    "AND CONTABILIZA = 0 AND CUBIERTOS = 0").toInt(),
              1);
}

// 'José' must match 'JOSE' on both engines. The second query checks that the view GUUsuarios keeps
// the same comparison on PERFIL.
TEST_P(PruebaEsquema, LosTextosSeComparanSinMayusculasNiAcentos) {
    ejecutar("INSERT INTO PV_USUARIOS (USUARIO, PERFIL) VALUES ('José', 'Camareros')");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PV_USUARIOS WHERE USUARIO = 'JOSE'").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM GUUsuarios WHERE Perfil = 'camareros'").toInt(), 1);
}

TEST_P(PruebaEsquema, LasVistasMuestranSusColumnasConLasFilasDeSusTablas) {
    ejecutar("INSERT INTO PV_USUARIOS (USUARIO, NOMBRE, PERFIL) VALUES ('ana', 'Ana Pérez', 'Encargados')");
    // The autonumbered ids are captured so the expected view rows can use them.
    const long long ana = db_.lastInsertId();
    ejecutar("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ', 'Caja de 24', 24)");
    // A positional insert, relying on the table's column order.
    ejecutar("INSERT INTO PV_ARTICULOS_PROVEEDOR VALUES (3, 8, 'REF-3', 1.5)");
    ejecutar("INSERT INTO PV_ARTICULOS (NOMBRE) VALUES ('Agua mineral')");
    const long long agua = db_.lastInsertId();
    ejecutar("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado) VALUES (12, 38974, 8, 1, '0')");
    db_.execute(s("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, RefProveedor, CantidadPedida, Unidades, "
                  "PrecioArticulo) VALUES (12, 1, :agua, 'REF-A', 5, 'CAJ', 2.5)"),
                {{QStringLiteral("agua"), agua}});

    const struct {
        const char* vista;
        std::vector<QVariant> fila;
    } casos[] = {
        {"GUUsuarios", {ana, QStringLiteral("ana"), QStringLiteral("Encargados")}},
        {"PV_UNIDADES", {QStringLiteral("CAJ"), QStringLiteral("Caja de 24"), 24.0}},
        {"PV_ARTICULOS_PROVEEDORES", {3, 8, QStringLiteral("REF-3"), 1.5}},
        {"PV_ARTICULOS_PEDIDOS",
         {38974.0, 12, 1, agua, QStringLiteral("Agua mineral"), 8, 5, 0, QStringLiteral("CAJ"), QStringLiteral("REF-A"),
          QStringLiteral("0")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vista);
        const auto filas = db_.select(QStringLiteral("SELECT * FROM ") + s(c.vista));
        QStringList nombres, esperados;
        // The names from SELECT * must equal the catalogue's view columns in order and in exact
        // spelling.
        for (int i = 0; i < filas->columnCount(); ++i) nombres << filas->column(i).name;
        for (const bd::Vista& v : bd::vistas())
            if (qstrcmp(v.nombre, c.vista) == 0)
                for (const bd::ColumnaVista& col : v.columnas) esperados << s(col.nombre);
        EXPECT_EQ(nombres, esperados);
        ASSERT_EQ(filas->rowCount(), 1);
        // Values are compared as text, position by position, only for as many values as each case
        // lists.
        for (int i = 0; i < int(c.fila.size()); ++i)
            EXPECT_EQ(filas->value(0, i).toString(), c.fila[i].toString()) << nombres.value(i).toStdString();
    }
}

// These reference rows come from crearEsquema alone; the tests insert none of them.
TEST_P(PruebaEsquema, LasFilasDeReferenciaNombranLosEstadosYTiposDeCobro) {
    const struct {
        const char* consulta;
        const char* esperado;
    } casos[] = {
        {"SELECT Descripcion FROM Estados WHERE IdEstado = 0", "Libre"},
        {"SELECT Descripcion FROM Estados WHERE IdEstado = 1", "Ocupada"},
        {"SELECT Descripcion FROM PV_TIPOSCOBRO WHERE IdTipoCobro = 1", "Efectivo"},
        {"SELECT Descripcion FROM PV_TIPOSCOBRO WHERE IdTipoCobro = 2", "Tarjeta"},
        {"SELECT Descripcion FROM PV_TIPOSCOBRO WHERE IdTipoCobro = 3", "Vale"},
        {"SELECT COUNT(*) FROM PV_TIPOMESA WHERE Imagen IN ('Mesa2', 'Mesa4', 'Mesa6', 'Barra')", "4"},
    };
    for (const auto& c : casos) EXPECT_EQ(valor(c.consulta).toString(), s(c.esperado)) << c.consulta;
}

// The statements the terminal runs on every ticket of every desk, at its start and after every change of a
// ticket's state, name no establishment: they find the few open or pending tickets through the state's index
// instead of reading the year's tickets.
TEST_P(PruebaEsquema, LosTicketsAbiertosYPendientesSeBuscanPorSuEstado) {
    // A single transaction commits the 3000 rows at once. State '0' goes to the multiples of 500
    // (6 rows). State '1' goes to the remaining multiples of 300, 10 minus 1500 and 3000, which
    // leaves 8. All other rows get '2', so only 14 of 3000 rows are open or pending.
    db_.beginTransaction();
    for (int i = 1; i <= 3000; ++i)
        db_.execute(s("INSERT INTO PV_FACTURAS (ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, FECHA_APERTURA) VALUES "
                      "(:est, :caja, :estado, :fecha)"),
                    {{QStringLiteral("est"), 1 + i % 2},
                     {QStringLiteral("caja"), 1 + i % 3},
                     {QStringLiteral("estado"), i % 500 == 0 ? QStringLiteral("0") : i % 300 == 0 ? QStringLiteral("1")
                                                                                                   : QStringLiteral("2")},
                     {QStringLiteral("fecha"), 45000.0 + i / 100.0}});
    db_.commit();
    // Each engine has its own syntax for showing a plan.
    const QString explicar = motor() == plataforma::bd::EngineKind::MariaDB ? QStringLiteral("EXPLAIN ")
                                                                            : QStringLiteral("EXPLAIN QUERY PLAN ");
    const struct {
        const char* sentencia;
        plataforma::bd::Params params;
    } casos[] = {
        {"SELECT COUNT(*) FROM PV_FACTURAS WHERE ESTADO = '0' AND ID_CAJA = :caja", {{QStringLiteral("caja"), 1}}},
        {"UPDATE PV_FACTURAS SET ESTADO = '1' WHERE ESTADO = '0' AND ID_CAJA = :caja", {{QStringLiteral("caja"), 1}}},
        {"SELECT * FROM PV_FACTURAS WHERE ESTADO = '1' ORDER BY FECHA_APERTURA", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sentencia);
        const auto filas = db_.select(explicar + s(c.sentencia), c.params);
        QStringList plan;
        // Every cell of every plan row is joined into one text, because the column that names the
        // index differs between engines.
        for (int r = 0; r < filas->rowCount(); ++r)
            for (int k = 0; k < filas->columnCount(); ++k) plan << filas->value(r, k).toString();
        EXPECT_TRUE(plan.join(QLatin1Char(' ')).contains(QLatin1String("IX_PV_FACTURAS_ESTADO"), Qt::CaseInsensitive))
            << plan.join(QLatin1Char(' ')).toStdString();
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaEsquema);

}  // namespace

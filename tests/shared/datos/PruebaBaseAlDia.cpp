// A database made before what each order awaits was kept gets its table at the
// first opening, filled from the orders and notes it holds, once: the rule written
// apart from the program holds, and a second opening changes nothing.
#include "shared/datos/Mdatos.h"

#include "soporte/Motores.h"
#include "soporte/ReglasCompras.h"

#include "bd/Catalogo.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

using plataforma::bd::Connection;

class BaseAlDia : public soporte::PruebaMotores {};

// The database's own indexes (the keys left out): "table.index(column, ...)", lower
// case, sorted, joined by " | ".
QString indicesDeLaBase(Connection& c) {
    std::map<QString, QStringList> columnas;
    if (c.kind() == plataforma::bd::EngineKind::MariaDB) {
        const auto filas = c.select(QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS "
                                                   "WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME <> 'PRIMARY' ORDER BY "
                                                   "SEQ_IN_INDEX"));
        for (int r = 0; r < filas->rowCount(); ++r)
            columnas[(filas->value(r, 0).toString() + QLatin1Char('.') + filas->value(r, 1).toString()).toLower()]
                << filas->value(r, 2).toString().toLower();
    } else {
        const auto filas =
            c.select(QStringLiteral("SELECT tbl_name, name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        for (int r = 0; r < filas->rowCount(); ++r) {
            const auto cols = c.select(QStringLiteral("PRAGMA index_info(\"%1\")").arg(filas->value(r, 1).toString()));
            QStringList& l =
                columnas[(filas->value(r, 0).toString() + QLatin1Char('.') + filas->value(r, 1).toString()).toLower()];
            for (int k = 0; k < cols->rowCount(); ++k) l << cols->value(k, 2).toString().toLower();  // by seqno
        }
    }
    QStringList l;
    for (const auto& [indice, cols] : columnas) l << indice + QLatin1Char('(') + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
    return l.join(QStringLiteral(" | "));
}

TEST_P(BaseAlDia, LoQueEsperanLosPedidosSeGuardaAlAbrirUnaBaseAnterior) {
    if (IsSkipped()) return;
    Connection c;
    c.open(soporte::baseNueva(motor()));
    bd::crearEsquema(c);
    c.execute(QStringLiteral("DROP TABLE PV_PEDIDOS_ESPERA"));
    for (const char* s : {
             "INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ', 'Caja', 12), ('UD', 'Unidad', 1)",
             "INSERT INTO PV_PEDIDOS (IdPedido, IdProveedor, IdAlmacen, Estado) VALUES (1, 1, 1, '2'), (2, 1, 2, '0')",
             // Order 1: 2 boxes and 5 units of article 7, a box of 8; order 2: a line in a unit nobody knows.
             "INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, Unidades) VALUES "
             "(1, 1, 7, 2, 'CAJ'), (1, 2, 7, 5, 'UD'), (1, 3, 8, 1, 'CAJ'), (2, 1, 7, 3, 'XX')",
             // A transferred note brought 3 boxes of 7 for order 1 and a note in process one of 8.
             "INSERT INTO PV_ALBARANES (IdAlbaran, IdProveedor, IdAlmacen, Estado) VALUES (1, 1, 1, '1'), (2, 1, 1, '0')",
             "INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdPedido, IdArticulo, Unidades, CantidadServida) "
             "VALUES (1, 1, 1, 7, 'CAJ', 3), (2, 1, 1, 8, 'CAJ', 1)",
         })
        c.execute(QString::fromUtf8(s));

    PonerBaseAlDia(c);
    EXPECT_EQ(soporte::filasComoTexto(c, QStringLiteral("SELECT IdPedido, IdArticulo, Espera FROM PV_PEDIDOS_ESPERA "
                                                        "ORDER BY IdPedido, IdArticulo")),
              QStringLiteral("1:7:-7 | 1:8:12 | 2:7:0"));
    EXPECT_EQ(soporte::esperasQueNoCuadran(c), QStringList());
    c.execute(QStringLiteral("UPDATE PV_PEDIDOS_ESPERA SET Espera = 99 WHERE IdPedido = 2"));
    PonerBaseAlDia(c);  // made already: left as it is
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Espera FROM PV_PEDIDOS_ESPERA WHERE IdPedido = 2")).toInt(), 99);
}

// A filling that fails half-way (the program killed, a statement refused) leaves no
// table behind, half-filled or empty: the next opening makes it whole, and the
// index that was missing beside it.
TEST_P(BaseAlDia, UnLlenadoQueFallaNoDejaLaTablaAMedias) {
    if (IsSkipped()) return;
    Connection c;
    c.open(soporte::baseNueva(motor()));
    bd::crearEsquema(c);
    const QString completos = indicesDeLaBase(c);
    c.execute(QStringLiteral("DROP TABLE PV_PEDIDOS_ESPERA"));
    c.execute(QStringLiteral("DROP INDEX IX_PV_STOCK_ARTICULO") +
              (motor() == plataforma::bd::EngineKind::MariaDB ? QStringLiteral(" ON PV_STOCK") : QString()));
    c.execute(QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, IdProveedor, IdAlmacen, Estado) VALUES (1, 1, 1, '0')"));
    c.execute(QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, Unidades) "
                             "VALUES (1, 1, 7, 2, 'UD')"));
    EXPECT_THROW(bd::completarEsquema(c,
                                      [](Connection& k, const QString&, const QString& destino) {
                                          k.execute(QStringLiteral("INSERT INTO ") + destino +
                                                    QStringLiteral(" (IdPedido, IdArticulo, Espera) VALUES (1, 7, 2)"));
                                          throw std::runtime_error("fallo a medias");
                                      }),
                 std::runtime_error);
    EXPECT_FALSE(c.inTransaction());
    PonerBaseAlDia(c);
    EXPECT_EQ(soporte::filasComoTexto(c, QStringLiteral("SELECT IdPedido, IdArticulo, Espera FROM PV_PEDIDOS_ESPERA")),
              QStringLiteral("1:7:0"));
    EXPECT_EQ(indicesDeLaBase(c), completos);
}

// A database made before some of the catalogue's indexes existed gets every one of
// them at the first opening, on its tables as they are, beside a table it lacks
// (which comes with its own); the next opening finds nothing to make.
TEST_P(BaseAlDia, LosIndicesQueFaltanSeHacenAlAbrir) {
    if (IsSkipped()) return;
    Connection c;
    c.open(soporte::baseNueva(motor()));
    bd::crearEsquema(c);
    const QString completos = indicesDeLaBase(c);
    ASSERT_TRUE(completos.contains(QStringLiteral("pv_albaranes_lineas.ix_pv_albaranes_lineas_pedido(idpedido, lineapedido)")))
        << completos.toStdString();
    c.execute(QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdPedido, LineaPedido, IdArticulo) "
                             "VALUES (1, 1, 1, 1, 7)"));
    c.execute(QStringLiteral("DROP TABLE PV_PEDIDOS_ESPERA"));
    for (const bd::Indice& i : bd::indices())
        if (qstricmp(i.tabla, "PV_PEDIDOS_ESPERA") != 0)
            c.execute(QStringLiteral("DROP INDEX ") + QLatin1String(i.nombre) +
                      (motor() == plataforma::bd::EngineKind::MariaDB ? QStringLiteral(" ON ") + QLatin1String(i.tabla)
                                                                      : QString()));
    ASSERT_EQ(indicesDeLaBase(c), QString());

    PonerBaseAlDia(c);
    EXPECT_EQ(indicesDeLaBase(c), completos);
    EXPECT_EQ(soporte::filasComoTexto(c, QStringLiteral("SELECT IdPedido, IdArticulo FROM PV_ALBARANES_LINEAS")),
              QStringLiteral("1:7"));
    EXPECT_EQ(bd::completarEsquema(c, {}), QStringList());
}

// A database that lacks nothing opens while another program writes to it for longer
// than a statement waits: the start looks for what is missing with reads only, and
// takes nothing for writing (the desktop file; the server's lock of the schema).
TEST_P(BaseAlDia, UnaBaseALaQueNoLeFaltaNadaSeAbreMientrasOtroEscribe) {
    if (IsSkipped()) return;
    plataforma::bd::ConnectionParams p = soporte::baseNueva(motor());
    Connection otro;
    otro.open(p);
    bd::crearEsquema(otro);
    if (motor() == plataforma::bd::EngineKind::MariaDB) {
        ASSERT_EQ(otro.scalar(QStringLiteral("SELECT GET_LOCK(CONCAT('mvlt_esquema_', DATABASE()), 0)")).toInt(), 1);
    }
    otro.beginTransaction();
    otro.execute(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (1, 'Central')"));

    p.busyTimeoutMs = 200;
    Connection c;
    c.open(p);
    EXPECT_NO_THROW(PonerBaseAlDia(c));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ALMACEN")).toInt(), 0);
    otro.rollback();
}

MVLT_EN_AMBOS_MOTORES(BaseAlDia);

}  // namespace

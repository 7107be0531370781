// A database made before what each order awaits was kept gets its table at the
// first opening, filled from the orders and notes it holds, once: the rule written
// apart from the program holds, and a second opening changes nothing.
#include "shared/datos/Mdatos.h"

#include "soporte/Motores.h"
#include "soporte/ReglasCompras.h"

#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using plataforma::bd::Connection;

class BaseAlDia : public soporte::PruebaMotores {};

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
// table behind, half-filled or empty: the next opening makes it whole.
TEST_P(BaseAlDia, UnLlenadoQueFallaNoDejaLaTablaAMedias) {
    if (IsSkipped()) return;
    Connection c;
    c.open(soporte::baseNueva(motor()));
    bd::crearEsquema(c);
    c.execute(QStringLiteral("DROP TABLE PV_PEDIDOS_ESPERA"));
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
}

MVLT_EN_AMBOS_MOTORES(BaseAlDia);

}  // namespace

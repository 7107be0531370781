// What is pending to receive follows the stored orders and the transferred
// delivery notes that name them, whatever the path: each sequence below, written
// through the back office's own writes, ends with PENDIENTE_RECIBIR equal to what
// the orders still stored, in any state, await (figures worked by hand in each
// case: an order awaits what its lines book less what the transferred notes that
// name it received of the article, never below 0).
#include "BaseStocks.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/stocks/Albaranes.h"
#include "admin/stocks/Almacenes.h"
#include "soporte/ReglasCompras.h"
#include "plataforma/bd/Error.h"
#include "plataforma/ui/DBControles.h"

#include <QAction>
#include <chrono>
#include <functional>
#include <latch>
#include <thread>

namespace {

using plataforma::bd::DatasetState;
using plataforma::bd::Table;

class PruebaPendiente : public admin_prueba::BaseStocks {
protected:
    // Water as the articles window accepts it (family, tax, terminal name, code), and
    // the window open to the test's user.
    void SetUp() override {
        BaseStocks::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QVariant si = conexion().trueValue();
        sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, NOMBRE, PORCENTAJE, ACTIVO) VALUES (1, 'IVA 10', 10, :si)"),
            {{QStringLiteral("si"), si}});
        sql(QStringLiteral("INSERT INTO PV_FAMILIAS (ID_FAMILIA, CODIGO, NOMBRE, ID_GRUPO, ACTIVO) VALUES (1, 'AG', "
                           "'Aguas', 1, :si)"),
            {{QStringLiteral("si"), si}});
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET ID_FAMILIA = 1, ID_IMPUESTO = 1, NOMBRE_KVO = 'Agua', CODIGO = 'AG1', "
                           "ACTIVO = :si WHERE ID_ARTICULO = 1"),
            {{QStringLiteral("si"), si}});
        insertarAcceso(QStringLiteral("Compras"), QStringLiteral("frmArticulos"), 3);
        mdi.entrar(QStringLiteral("compras"));
    }
    void TearDown() override {
        delete frmArticulos;
        BaseStocks::TearDown();
    }

    // A table of the program's, on the row of `clave` (none: a new row follows).
    std::unique_ptr<Table> tabla(const char* nombre, const QString& campos = QString(), const QVariantList& clave = {}) {
        auto t = std::make_unique<Table>(&conexion());
        t->setTableName(QLatin1String(nombre));
        t->open();
        if (!clave.isEmpty()) {
            EXPECT_TRUE(t->locate(campos, clave)) << nombre;
        }
        return t;
    }

    // An order line written on the connection as the order window writes it.
    static void escribirLinea(plataforma::bd::Connection& c, int pedido, int linea, int articulo, int cantidad,
                              const char* unidad) {
        Table t(&c);
        t.setTableName(QStringLiteral("PV_PEDIDOS_LINEAS"));
        t.open();
        t.append();
        for (const auto& [campo, v] : {std::pair{"IdPedido", pedido}, {"Linea", linea}, {"IdArticulo", articulo},
                                       {"CantidadPedida", cantidad}})
            t.fieldByName(QLatin1String(campo))->setAsInteger(v);
        t.fieldByName(QStringLiteral("Unidades"))->setAsString(QLatin1String(unidad));
        GuardarLinea(c, t);
    }
    void lineaPedido(int pedido, int linea, int articulo, int cantidad, const char* unidad) {
        escribirLinea(conexion(), pedido, linea, articulo, cantidad, unidad);
    }
    void borrarLineaPedido(int pedido, int linea) {
        auto t = tabla("PV_PEDIDOS_LINEAS", QStringLiteral("IdPedido;Linea"), {pedido, linea});
        BorrarLinea(conexion(), *t);
    }
    void borrarPedido(int pedido) {
        auto t = tabla("PV_PEDIDOS", QStringLiteral("IdPedido"), {pedido});
        BorrarPedido(conexion(), *t);
    }
    void moverPedido(int pedido, int almacen) {
        auto t = tabla("PV_PEDIDOS", QStringLiteral("IdPedido"), {pedido});
        t->edit();
        t->fieldByName(QStringLiteral("IdAlmacen"))->setAsInteger(almacen);
        GuardarPedido(conexion(), *t);
    }
    // A note line picked from an order line, `cantidad` order units received, written as the note window writes it.
    void lineaElegida(int albaran, int linea, int pedido, int lineaPedido, int articulo, double cantidad,
                      const char* unidad) {
        auto t = tabla("PV_ALBARANES_LINEAS");
        t->append();
        for (const auto& [campo, v] : {std::pair{"IdAlbaran", albaran}, {"Linea", linea}, {"IdPedido", pedido},
                                       {"LineaPedido", lineaPedido}, {"IdArticulo", articulo}, {"IdAlmacen", 1}})
            t->fieldByName(QLatin1String(campo))->setAsInteger(v);
        t->fieldByName(QStringLiteral("Unidades"))->setAsString(QLatin1String(unidad));
        t->fieldByName(QStringLiteral("CantidadServida"))->setAsFloat(cantidad);
        t->fieldByName(QStringLiteral("PrecioArticulo"))->setAsFloat(1);
        GuardarLineaAlbaran(conexion(), *t);
    }
    void cantidadNota(int albaran, int linea, double cantidad) {
        auto t = tabla("PV_ALBARANES_LINEAS", QStringLiteral("IdAlbaran;Linea"), {albaran, linea});
        t->edit();
        t->fieldByName(QStringLiteral("CantidadServida"))->setAsFloat(cantidad);
        GuardarLineaAlbaran(conexion(), *t);
    }
    void traspasar(int albaran) { TraspasarAlbaran(conexion(), albaran, QDateTime(QDate(2026, 3, 9), QTime(12, 0))); }

    // PENDIENTE_RECIBIR of the warehouse and article, 0 without a stock row.
    double pendienteDe(int almacen, int articulo) { return std::max(0.0, pendiente(almacen, articulo)); }
};

TEST_P(PruebaPendiente, SieteCaminosQueAntesSeDesviaban) {
    const struct Caso {
        const char* nombre;
        std::function<void()> pasos;
        double almacen1, almacen2;  // what article 1 has pending in each warehouse at the end
    } casos[] = {
        // Orders 1 and 2 await a box of 24 each; the note copied from 1 names it,
        // and 1 is gone when the note is transferred: order 2's 24 remain.
        {"pedido copiado, borrado y el albarán traspasado",
         [this] {
             lineaPedido(1, 1, 1, 1, "CAJ24");
             lineaPedido(2, 1, 1, 1, "CAJ24");
             CopiarPedidoEnAlbaran(conexion(), 1, 1, true);
             borrarPedido(1);
             traspasar(1);
         },
         24, 0},
        // Order 1 awaits 2 boxes of 24, order 2 one; a copy of order 1 receives one
        // box of it; then order 1's line goes: 1 awaits nothing (it booked nothing,
        // received 24), 2 still 24.
        {"línea de un pedido en proceso borrada tras recibir parte",
         [this] {
             lineaPedido(1, 1, 1, 2, "CAJ24");
             lineaPedido(2, 1, 1, 1, "CAJ24");
             CopiarPedidoEnAlbaran(conexion(), 1, 1, true);
             cantidadNota(1, 1, 1);
             traspasar(1);
             EXPECT_DOUBLE_EQ(pendienteDe(1, 1), 48);  // 48 - 24 of order 1, 24 of order 2
             borrarLineaPedido(1, 1);
         },
         24, 0},
        // Order 1 (3 boxes of 12) received whole through a copy, then moved to
        // warehouse 2: it awaits nothing there; order 2's 24 stay in warehouse 1.
        {"pedido recibido y llevado a otro almacén",
         [this] {
             lineaPedido(1, 1, 1, 3, "CAJ12");
             lineaPedido(2, 1, 1, 1, "CAJ24");
             CopiarPedidoEnAlbaran(conexion(), 1, 1, true);
             traspasar(1);
             moverPedido(1, 2);
         },
         24, 0},
        // Order 1 (a box of 24) received twice over (2 boxes through its copy), then
        // deleted: order 2's 24 are still to come.
        {"pedido recibido de más y borrado",
         [this] {
             lineaPedido(1, 1, 1, 1, "CAJ24");
             lineaPedido(2, 1, 1, 1, "CAJ24");
             CopiarPedidoEnAlbaran(conexion(), 1, 1, true);
             cantidadNota(1, 1, 2);
             traspasar(1);
             borrarPedido(1);
         },
         24, 0},
        // 3 boxes of 12 booked, then the box is made of 10 and the line deleted:
        // nothing left.
        {"unidad que cambia de tamaño con un pedido abierto",
         [this] {
             lineaPedido(1, 1, 1, 3, "CAJ12");
             lineaPedido(2, 1, 2, 1, "CAJ12");
             sql(QStringLiteral("UPDATE Unidades SET Num_Unidades = 10 WHERE Unidad = 'CAJ12'"));
             borrarLineaPedido(1, 1);
         },
         0, 0},
        // 3 boxes of 12 of water booked; the articles window stops keeping its stock:
        // nothing is pending at once, nor when the order is deleted.
        {"artículo que deja de guardar stock",
         [this] {
             lineaPedido(1, 1, 1, 3, "CAJ12");
             EXPECT_DOUBLE_EQ(pendienteDe(1, 1), 36);
             TfrmArticulos& v = *AbrirEnMDI(frmArticulos, mdi.area);
             ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {1}));
             v.Editar->trigger();
             ASSERT_TRUE(v.chkTieneStock->isChecked());
             v.chkTieneStock->click();
             v.Aceptar->trigger();
             EXPECT_EQ(textos(), QStringList());
             EXPECT_DOUBLE_EQ(pendienteDe(1, 1), 0);
             borrarPedido(1);
         },
         0, 0},
        // 3 boxes of 12 ordered; a note picked 2 of them and was transferred; a
        // second note picks the last box, then it is made half a box and transferred:
        // 2 whole boxes served ("Semi - servido") and 6 articles still to come.
        {"línea elegida cambiada a media caja tras una recepción parcial",
         [this] {
             lineaPedido(1, 1, 1, 3, "CAJ12");
             lineaElegida(1, 1, 1, 1, 1, 2, "CAJ12");
             traspasar(1);
             albaran(2, 1, 1);
             lineaElegida(2, 1, 1, 1, 1, 1, "CAJ12");
             EXPECT_EQ(servido(1, 1), 3);
             EXPECT_EQ(estadoPedido(1), QStringLiteral("3"));
             cantidadNota(2, 1, 0.5);
             traspasar(2);
             EXPECT_EQ(servido(1, 1), 2);
             EXPECT_EQ(estadoPedido(1), QStringLiteral("2"));
         },
         6, 0},
        // Orders 1 and 2 await a box of 24 each; a note window that still shows
        // order 2's line picks it after order 2 was deleted: refused, and the note's
        // transfer takes nothing off order 1's 24.
        {"ventana de albarán atrasada con la línea de un pedido borrado",
         [this] {
             lineaPedido(1, 1, 1, 1, "CAJ24");
             lineaPedido(2, 1, 1, 1, "CAJ24");
             borrarPedido(2);
             try {
                 lineaElegida(1, 1, 2, 1, 1, 1, "CAJ24");
                 ADD_FAILURE() << "una línea de pedido borrada se eligió";
             } catch (const plataforma::bd::DatabaseError& e) {
                 EXPECT_EQ(e.kind(), plataforma::bd::ErrorKind::Changed);
                 EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("El registro ha sido modificado o borrado por "
                                                                       "otro usuario."));
             }
             EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS")).toInt(), 0);
             traspasar(1);
         },
         24, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cerrar();
        for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_ALBARANES_LINEAS", "PV_ALBARANES", "PV_STOCK"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        sql(QStringLiteral("UPDATE Unidades SET Num_Unidades = 12 WHERE Unidad = 'CAJ12'"));
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si WHERE ID_ARTICULO IN (1, 2, 5)"),
            {{QStringLiteral("si"), conexion().trueValue()}});
        pedido(1, 1, 1);
        pedido(2, 1, 1);
        albaran(1, 1, 1);
        c.pasos();
        EXPECT_DOUBLE_EQ(pendienteDe(1, 1), c.almacen1);
        EXPECT_DOUBLE_EQ(pendienteDe(2, 1), c.almacen2);
    }
}

// A unit made of 10 instead of 12 while another back office writes a line of 3 boxes
// of it: either the change comes first and the line books 30, or the line does and
// the unit keeps its 12 (refused, in use) and the line books 36; never a unit of 10
// under a figure of 36. Held both ways, then released at once.
TEST_P(PruebaPendiente, UnaUnidadQueCambiaMientrasSeEscribeUnaLinea) {
    const Escritura cambiarUnidad = [](plataforma::bd::Connection& c) {
        Table t(&c);
        t.setTableName(QStringLiteral("Unidades"));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("Unidad"), {QStringLiteral("CAJ12")}));
        t.edit();
        t.fieldByName(QStringLiteral("Num_Unidades"))->setAsFloat(10);
        GuardarUnidad(c, t);
    };
    const Escritura anotar = [](plataforma::bd::Connection& c) { escribirLinea(c, 1, 1, 1, 3, "CAJ12"); };
    const struct {
        std::string nombre;
        std::function<std::vector<std::string>()> correr;
        int unidad = 0;  // the size the unit ends with; 0: either
    } maneras[] = {
        {"la unidad primero", [&] { return unoTrasOtro(cambiarUnidad, anotar); }, 10},
        {"la línea primero", [&] { return unoTrasOtro(anotar, cambiarUnidad); }, 12},
    };
    const auto ronda = [&](const std::string& nombre, const std::function<std::vector<std::string>()>& correr, int unidad) {
        SCOPED_TRACE(nombre);
        for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_STOCK"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        sql(QStringLiteral("UPDATE Unidades SET Num_Unidades = 12 WHERE Unidad = 'CAJ12'"));
        pedido(1, 1, 1);
        std::vector<std::string> errores = correr();
        const bool primeroLaUnidad = nombre.starts_with("la unidad");
        std::string& deLaUnidad = errores[primeroLaUnidad ? 0 : 1];
        const int queda = valor(QStringLiteral("SELECT Num_Unidades FROM Unidades WHERE Unidad = 'CAJ12'")).toInt();
        if (queda == 12) {  // refused: the line was there first
            EXPECT_EQ(deLaUnidad.substr(0, 39), "No se puede cambiar la unidad «CAJ12»");
            deLaUnidad.clear();
        }
        if (unidad) { EXPECT_EQ(queda, unidad); }
        EXPECT_EQ(errores, (std::vector<std::string>{"", ""}));
        EXPECT_DOUBLE_EQ(pendienteDe(1, 1), 3 * queda);
        EXPECT_EQ(soporte::pendienteQueNoCuadra(conexion()) + soporte::esperasQueNoCuadran(conexion()), QStringList());
    };
    for (const auto& m : maneras) ronda(m.nombre, m.correr, m.unidad);
    for (int vez = 0; vez < rondasALaVez(30) && !HasFailure(); ++vez)
        ronda("la unidad a la vez, ronda " + std::to_string(vez), [&] { return aLaVez(cambiarUnidad, anotar); }, 0);
}

// Water stops keeping its stock in the articles window while another back office
// writes a line of it in order 2 of warehouse 2, where water has no stock row: the
// row the line makes is taken by the article's write too, and nothing stays pending
// of an article whose stock is not kept (or, the line after, 0 from the start). The
// line held first while the window writes; then both released at once.
TEST_P(PruebaPendiente, UnArticuloQueDejaDeGuardarStockMientrasSeEscribeUnaLinea) {
    TfrmArticulos& v = *AbrirEnMDI(frmArticulos, mdi.area);
    const auto dejarDeGuardar = [&] {
        v.Refrescar->trigger();
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {1}));
        v.Editar->trigger();
        ASSERT_TRUE(v.chkTieneStock->isChecked());
        v.chkTieneStock->click();
        v.Aceptar->trigger();
    };
    const Escritura anotar = [](plataforma::bd::Connection& c) { escribirLinea(c, 2, 1, 1, 3, "CAJ12"); };
    const auto preparar = [&] {
        for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_STOCK"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si WHERE ID_ARTICULO = 1"),
            {{QStringLiteral("si"), conexion().trueValue()}});
        stock(1, 1, 10, 0, 0);
        pedido(2, 1, 2);
    };
    const auto comprobar = [&] {
        EXPECT_EQ(textos(), QStringList());
        EXPECT_EQ(valor(QStringLiteral("SELECT TIENE_STOCK FROM PV_ARTICULOS WHERE ID_ARTICULO = 1")).toInt(), 0);
        EXPECT_EQ(lineas(2), QStringList{QStringLiteral("1:1:3:CAJ12")});
        EXPECT_DOUBLE_EQ(pendienteDe(2, 1), 0);
        EXPECT_EQ(soporte::pendienteQueNoCuadra(conexion()) + soporte::esperasQueNoCuadran(conexion()), QStringList());
    };

    {
        SCOPED_TRACE("la línea primero, sin confirmar mientras el artículo se escribe");
        preparar();
        const auto otra = otraConexion();
        otra->beginTransaction();
        anotar(*otra);
        // The window's write waits for the line; the line is committed once it does.
        const QString id = motor() == plataforma::bd::EngineKind::MariaDB
                               ? valor(QStringLiteral("SELECT CONNECTION_ID()")).toString()
                               : QString();
        std::thread confirmar([&] {
            if (motor() == plataforma::bd::EngineKind::MariaDB) {
                const auto mira = otraConexion();
                for (int i = 0; i < 150; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    if (mira->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE "
                                                     "trx_state = 'LOCK WAIT' AND trx_mysql_thread_id = ") +
                                     id)
                            .toInt() == 1)
                        break;
                }
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            otra->commit();
        });
        dejarDeGuardar();
        confirmar.join();
        comprobar();
    }
    for (int vez = 0; vez < rondasALaVez(30) && !HasFailure(); ++vez) {
        SCOPED_TRACE("a la vez, ronda " + std::to_string(vez));
        preparar();
        const auto otra = otraConexion();
        std::latch salida(2);
        std::string error;
        std::thread linea([&] {
            salida.arrive_and_wait();
            try {
                anotar(*otra);
            } catch (const std::exception& e) {
                error = e.what();
            }
        });
        salida.arrive_and_wait();
        dejarDeGuardar();
        linea.join();
        EXPECT_EQ(error, "");
        comprobar();
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaPendiente);

}  // namespace

// The transfer of delivery notes and the writes of orders beside other writers of
// the same stock, each on a connection of its own as two back offices and a cash
// desk are: two transfers of one article add up their purchases in its average
// price, a transfer and a closing that consume the same articles never wait for
// each other crosswise, and neither does an order's write with a transfer or a
// closing of its article, whose pending quantities end as the orders await.
//
// A writer's transaction is held open half-way (a closing's stock taken for one
// ticket, not yet for the next; a transfer or an order's write done, not yet
// committed) while the others start, so that they run into it; on the server it
// goes on once every other waits for a row it holds. The desktop file takes one
// writer at a time: there they queue behind it. Writers released at the same
// instant, round after round, must all end well too.
#include "BaseStocks.h"

#include "admin/stocks/Albaranes.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "shared/datos/Czulsql.h"
#include "venta/caja/Consumostock.h"

#include <QDateTime>
#include <QThread>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;

class PruebaTraspasoALaVez : public admin_prueba::BaseStocks {
protected:
    void SetUp() override {
        BaseStocks::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ventasDelLote();
    }

    // The closing's stock taken for ticket `ticket`, inside the transaction open on `c`.
    static void consumir(Connection& c, int ticket) {
        caja::LoteStock lote;
        lote.idEstablecimiento = 1;
        lote.idCaja = 1;
        lote.idLote = 1;
        lote.idAlmacen = 1;
        lote.facturas = {ticket};
        caja::DescontarStock(c, *BD, lote);
    }

    // Transfers each note on a connection and thread of its own while `cierre`
    // holds its transaction open after taking ticket 1's stock; once every transfer
    // waits (on the server; a moment on the desktop file) the closing takes
    // `despues` (ticket 2's stock, when given) and commits. What each side met, ""
    // when nothing went wrong: the closing first, then each transfer.
    std::vector<std::string> traspasosJuntoAUnCierre(const std::vector<int>& albaranes, bool despues) {
        std::vector<std::string> errores(albaranes.size() + 1);
        const auto cierre = otraConexion();
        std::vector<std::unique_ptr<Connection>> conexiones;
        QStringList ids;
        for (size_t i = 0; i < albaranes.size(); ++i) {
            conexiones.push_back(otraConexion());
            if (motor() == EngineKind::MariaDB) ids << conexiones.back()->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        }
        cierre->beginTransaction();
        consumir(*cierre, 1);
        std::vector<std::thread> hilos;
        for (size_t i = 0; i < albaranes.size(); ++i)
            hilos.emplace_back([&, i] {
                try {
                    TraspasarAlbaran(*conexiones[i], albaranes[i], QDateTime::currentDateTime());
                } catch (const std::exception& e) {
                    errores[i + 1] = e.what();
                }
            });
        if (motor() == EngineKind::MariaDB)
            EXPECT_TRUE(esperanTodas(ids)) << "los traspasos no llegaron a esperar al cierre";
        else
            QThread::msleep(200);
        try {
            if (despues) consumir(*cierre, 2);
            cierre->commit();
        } catch (const std::exception& e) {
            errores[0] = e.what();
            if (cierre->inTransaction()) cierre->rollback();
        }
        for (std::thread& h : hilos) h.join();
        return errores;
    }

    // The order's header on the connection, moved to the warehouse and saved as the order window saves it.
    static void moverPedido(Connection& c, int pedido, int almacen) {
        plataforma::bd::Table t(&c);
        t.setTableName(QStringLiteral("PV_PEDIDOS"));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("IdPedido"), {pedido}));
        t.edit();
        t.fieldByName(QStringLiteral("IdAlmacen"))->setAsInteger(almacen);
        GuardarPedido(c, t);
    }
    // A new line of the order on the connection, written as the order window writes it.
    static void nuevaLinea(Connection& c, int pedido, int articulo, int cantidad, const QString& unidad) {
        plataforma::bd::Table t(&c);
        t.setTableName(QStringLiteral("PV_PEDIDOS_LINEAS"));
        t.open();
        t.append();
        for (const auto& [campo, v] : {std::pair{"IdPedido", pedido}, {"Linea", SiguienteLinea(c, pedido)},
                                       {"IdArticulo", articulo}, {"CantidadPedida", cantidad}})
            t.fieldByName(QLatin1String(campo))->setAsInteger(v);
        t.fieldByName(QStringLiteral("Unidades"))->setAsString(unidad);
        GuardarLinea(c, t);
    }

    double medio(int articulo) {
        return valor(QStringLiteral("SELECT PRECIO_MEDIO FROM PV_ARTICULOS WHERE ID_ARTICULO = :a"),
                     {{QStringLiteral("a"), articulo}})
            .toDouble();
    }
    double columna(const char* columna, int articulo) {
        return valor(QStringLiteral("SELECT %1 FROM PV_ARTICULOS WHERE ID_ARTICULO = :a").arg(QLatin1String(columna)),
                     {{QStringLiteral("a"), articulo}})
            .toDouble();
    }
};

// Two back offices transfer a note of water each at the same moment, a closing
// being under way: whichever goes first, the average is what both notes bought,
// weighted with the stock the closing left.
TEST_P(PruebaTraspasoALaVez, DosAlbaranesDeUnArticulo) {
    stock(1, 1, 10, 0, 0);
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET PRECIO_MEDIO = 2, ACUM_COMPRAS = 0 WHERE ID_ARTICULO = 1"));
    albaran(1, 1, 1);
    lineaNota(1, 1, {1, 5, QStringLiteral("CAJ12"), 1.5});  // 60 at 1,5
    albaran(2, 1, 1);
    lineaNota(2, 1, {1, 2, QStringLiteral("CAJ12"), 3});  // 24 at 3

    const std::vector<std::string> errores = traspasosJuntoAUnCierre({1, 2}, false);
    EXPECT_EQ(errores, (std::vector<std::string>{"", "", ""}));
    // 10 - 3 sold = 7 at 2, then 60 at 1,5 and 24 at 3, in either order.
    EXPECT_NEAR(medio(1), (7 * 2 + 60 * 1.5 + 24 * 3) / 91.0, 1e-12);
    EXPECT_DOUBLE_EQ(columna("ACUM_COMPRAS", 1), 84);
    EXPECT_DOUBLE_EQ(columna("ACUM_VENTAS", 1), 3);
    EXPECT_DOUBLE_EQ(existencias(1, 1), 91);
}

// A note of three articles, in descending order of their ids, transferred while a
// closing consumes two of them: neither is stopped, and each figure is that of the
// closing first and the transfer after it.
TEST_P(PruebaTraspasoALaVez, UnAlbaranJuntoAUnCierre) {
    stock(1, 1, 10, 0, 0);
    stock(1, 2, 20, 0, 0);
    stock(1, 5, 8, 0, 0);
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET PRECIO_MEDIO = 2, ACUM_COMPRAS = 0, ACUM_VENTAS = 0 WHERE ID_ARTICULO "
                       "IN (1, 2, 5)"));
    albaran(1, 1, 1);
    lineaNota(1, 1, {5, 1, QStringLiteral("CAJ12"), 1});
    lineaNota(1, 2, {2, 1, QStringLiteral("CAJ12"), 1});
    lineaNota(1, 3, {1, 1, QStringLiteral("CAJ12"), 1});

    const std::vector<std::string> errores = traspasosJuntoAUnCierre({1}, true);
    EXPECT_EQ(errores, (std::vector<std::string>{"", ""}));
    const struct {
        int articulo;
        double vendido, stock;
    } casos[] = {{1, 3, 10}, {2, 4, 20}, {5, 0, 8}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.articulo);
        const double queda = c.stock - c.vendido;
        EXPECT_DOUBLE_EQ(existencias(1, c.articulo), queda + 12);
        EXPECT_NEAR(medio(c.articulo), (queda * 2 + 12 * 1) / (queda + 12), 1e-12);
        EXPECT_DOUBLE_EQ(columna("ACUM_VENTAS", c.articulo), c.vendido);
        EXPECT_DOUBLE_EQ(columna("ACUM_COMPRAS", c.articulo), 12);
    }
}

// The first note of an article that the desk sold before any stock row of it
// existed: the transfer makes the warehouse's row while the closing, which read
// none, goes to make it too. The closing waits for the transfer and then takes
// its sales from the row the note made.
TEST_P(PruebaTraspasoALaVez, LaFilaDeStockLaHaceElTraspasoMientrasCierra) {
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET ACUM_VENTAS = 0 WHERE ID_ARTICULO = 1"));
    albaran(1, 1, 1);
    lineaNota(1, 1, {1, 5, QStringLiteral("CAJ12"), 1.5});  // 60 into warehouse 1

    const auto traspaso = otraConexion();
    const auto cierre = otraConexion();
    const QString id = motor() == EngineKind::MariaDB
                           ? cierre->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString()
                           : QString();
    traspaso->beginTransaction();
    TraspasarAlbaran(*traspaso, 1, QDateTime::currentDateTime());  // the row made, not yet committed
    std::string error;
    std::thread hilo([&] {
        try {
            cierre->beginTransaction();
            consumir(*cierre, 1);
            cierre->commit();
        } catch (const std::exception& e) {
            error = e.what();
            if (cierre->inTransaction()) cierre->rollback();
        }
    });
    if (motor() == EngineKind::MariaDB)
        EXPECT_TRUE(esperanTodas({id})) << "el cierre no llegó a esperar al traspaso";
    else
        QThread::msleep(200);
    traspaso->commit();
    hilo.join();

    EXPECT_EQ(error, "");
    EXPECT_DOUBLE_EQ(existencias(1, 1), 57);
    EXPECT_DOUBLE_EQ(columna("ACUM_VENTAS", 1), 3);
}

// Order 1 (warehouse 1) awaits 2 boxes of 12 of water that note 1, picked from it,
// brings; order 2 awaits a box of 24 in warehouse 2 and is moved to warehouse 1
// while the note is transferred: warehouse 1 ends awaiting order 2's 24, warehouse
// 2 nothing, whichever goes first.
TEST_P(PruebaTraspasoALaVez, UnPedidoGuardadoMientrasSeTraspasaOtro) {
    const Escritura traspasar = [](Connection& c) { TraspasarAlbaran(c, 1, QDateTime::currentDateTime()); };
    const Escritura mover = [](Connection& c) { moverPedido(c, 2, 1); };
    const struct {
        const char* nombre;
        std::function<std::vector<std::string>()> correr;
    } maneras[] = {
        {"el traspaso primero", [&] { return unoTrasOtro(traspasar, mover); }},
        {"el pedido primero", [&] { return unoTrasOtro(mover, traspasar); }},
        {"a la vez", [&] { return aLaVez(traspasar, mover); }},
    };
    for (const auto& m : maneras)
        for (int ronda = 0; ronda < (m.nombre[0] == 'a' ? 10 : 1); ++ronda) {
            SCOPED_TRACE(std::string(m.nombre) + ", ronda " + std::to_string(ronda));
            for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_ALBARANES_LINEAS", "PV_ALBARANES", "PV_STOCK"})
                sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
            stock(1, 1, 10, 0, 24);
            stock(2, 1, 0, 0, 24);
            pedido(1, 1, 1, QStringLiteral("1"));
            linea(1, 1, 1, 2, QStringLiteral("CAJ12"));
            pedido(2, 1, 2);
            linea(2, 1, 1, 1, QStringLiteral("CAJ24"));
            albaran(1, 1, 1);
            lineaNota(1, 1, {1, 2, QStringLiteral("CAJ12"), 1.0, 1, 1, 1});
            EXPECT_EQ(m.correr(), (std::vector<std::string>{"", ""}));
            EXPECT_DOUBLE_EQ(pendiente(1, 1), 24);
            EXPECT_DOUBLE_EQ(pendiente(2, 1), 0);
            EXPECT_DOUBLE_EQ(existencias(1, 1), 34);
            EXPECT_EQ(valor(QStringLiteral("SELECT IdAlmacen FROM PV_PEDIDOS WHERE IdPedido = 2")).toInt(), 1);
        }
}

// A line of order 1 (warehouse 1, a box of 12 of water) written while desk 1's
// closing takes the water and the cola it sold out of warehouse 1: the stock is
// what the closing left, what is pending what the order awaits, whichever goes first.
TEST_P(PruebaTraspasoALaVez, UnaLineaDePedidoJuntoAUnCierre) {
    const Escritura cerrar = [](Connection& c) {
        plataforma::bd::Transaction t(c);
        consumir(c, 1);
        consumir(c, 2);
        t.commit();
    };
    const Escritura anotar = [](Connection& c) { nuevaLinea(c, 1, 1, 1, QStringLiteral("CAJ12")); };
    const struct {
        const char* nombre;
        std::function<std::vector<std::string>()> correr;
    } maneras[] = {
        {"la línea primero", [&] { return unoTrasOtro(anotar, cerrar); }},
        {"a la vez", [&] { return aLaVez(cerrar, anotar); }},
    };
    for (const auto& m : maneras)
        for (int ronda = 0; ronda < (m.nombre[0] == 'a' ? 10 : 1); ++ronda) {
            SCOPED_TRACE(std::string(m.nombre) + ", ronda " + std::to_string(ronda));
            for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_STOCK"})
                sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
            sql(QStringLiteral("UPDATE PV_ARTICULOS SET ACUM_VENTAS = 0"));
            stock(1, 1, 10, 0, 0);
            stock(1, 2, 20, 0, 0);
            pedido(1, 1, 1);
            EXPECT_EQ(m.correr(), (std::vector<std::string>{"", ""}));
            EXPECT_DOUBLE_EQ(existencias(1, 1), 7);
            EXPECT_DOUBLE_EQ(existencias(1, 2), 16);
            EXPECT_DOUBLE_EQ(pendiente(1, 1), 12);
            EXPECT_DOUBLE_EQ(columna("ACUM_VENTAS", 1), 3);
        }
    // The closing held half-way, its water taken: the line waits for it.
    for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_STOCK"}) sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    stock(1, 1, 10, 0, 0);
    stock(1, 2, 20, 0, 0);
    pedido(1, 1, 1);
    const auto cierre = otraConexion();
    const auto otra = otraConexion();
    const QString id = motor() == EngineKind::MariaDB ? otra->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString()
                                                      : QString();
    cierre->beginTransaction();
    consumir(*cierre, 1);
    std::string error;
    std::thread hilo([&] {
        try {
            anotar(*otra);
        } catch (const std::exception& e) {
            error = e.what();
        }
    });
    if (motor() == EngineKind::MariaDB)
        EXPECT_TRUE(esperanTodas({id})) << "la línea no llegó a esperar al cierre";
    else
        QThread::msleep(200);
    consumir(*cierre, 2);
    cierre->commit();
    hilo.join();
    EXPECT_EQ(error, "");
    EXPECT_DOUBLE_EQ(existencias(1, 1), 7);
    EXPECT_DOUBLE_EQ(pendiente(1, 1), 12);
}

MVLT_EN_AMBOS_MOTORES(PruebaTraspasoALaVez);

}  // namespace

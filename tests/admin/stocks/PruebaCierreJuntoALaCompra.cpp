// A desk's closing beside the back office's writes that set what is pending to
// receive of two articles, each on a connection of its own: the closing is never
// the one a deadlock undoes. Desk 1 (warehouse 1) sold article 1, which has no stock
// row in warehouse 1 yet (the closing makes it), and article 2, which has one; the
// orders are in warehouse 2, so that the writes hold both articles' rows in every
// warehouse while the closing makes one (the stock window's moves of a row too). On the server the test has a server of its
// own, whose count of deadlocks (retried ones too) must not move; on the desktop
// file the writers take turns. Every figure ends as the stored rows define it.
#include "BaseStocks.h"

#include "soporte/ReglasCompras.h"
#include "soporte/ServidorPropio.h"

#include "admin/stocks/Albaranes.h"
#include "admin/stocks/Existencias.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "shared/datos/Czulsql.h"
#include "venta/caja/Calculocierre.h"
#include "venta/caja/Consumostock.h"

#include <QDateTime>
#include <QThread>
#include <latch>
#include <memory>
#include <thread>
#include <utility>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;
using plataforma::bd::Table;

class PruebaCierreJuntoALaCompra : public admin_prueba::BaseStocks {
protected:
    void SetUp() override {
        if (GetParam() == EngineKind::MariaDB && !soporte::servidorMariaDB().isEmpty())
            servidor_ = std::make_unique<soporte::ServidorPropio>();
        BaseStocks::SetUp();
    }
    void TearDown() override {
        BaseStocks::TearDown();
        servidor_.reset();
    }

    // Deadlocks the server has met since it started (none on the desktop file).
    long long interbloqueos() {
        if (motor() != EngineKind::MariaDB) return 0;
        return conexion().select(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Innodb_deadlocks'"))->value(0, 1).toLongLong();
    }

    // Batch 1 of desk 1 open, with ticket 1 (3 of article 1) and ticket 2 (4 of article 2) paid in it; article 2
    // has 20 in warehouse 1, article 1 only a row in warehouse 2; then `compras` and the figures they define.
    void preparar(const std::function<void()>& compras) {
        for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_ALBARANES_LINEAS", "PV_ALBARANES",
                              "PV_STOCK", "PV_FACTURAS_LINEAS", "PV_FACTURAS", "PV_LOTE", "PV_ARQUEO"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET ACUM_VENTAS = 0"));
        sql(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, 1, :si)"),
            {{QStringLiteral("si"), conexion().trueValue()}});
        sql(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado) VALUES (1, 1, 1, 0)"));
        ventasDelLote();
        stock(1, 2, 20, 0, 0);
        stock(2, 1, 5, 0, 0);
        compras();
        pendiente::Cambios todos;
        for (int articulo : {1, 2})
            for (int almacen : {1, 2})
                if (almacen == 2 || articulo == 2) todos.pares.insert({articulo, almacen});  // no row of 1 in 1
        pendiente::Recalcular(conexion(), todos);
        ASSERT_EQ(pendiente(1, 1), -1) << "el artículo 1 no debe tener fila en el almacén del cierre";
    }

    // The closing of batch 1 as the closing screen writes it: `mitad` runs inside its transaction once ticket 1's
    // stock is taken, before ticket 2's.
    static void cerrar(Connection& c, const std::function<void()>& mitad = {}) {
        caja::RegistrarCierre(c, *BD, caja::IdsCierre{1, 1, 1, 1}, 1, QDateTime::currentDateTime(), caja::CifrasCierre{},
                              caja::Arqueo{}, [&](Connection& k, const CZULSQL& d, const caja::LoteStock& lote) {
                                  if (!mitad) return caja::DescontarStock(k, d, lote);
                                  for (int ticket : lote.facturas) {
                                      caja::LoteStock uno = lote;
                                      uno.facturas = {ticket};
                                      caja::DescontarStock(k, d, uno);
                                      if (ticket == 1) mitad();
                                  }
                              });
    }

    // What the closing left and the rules of the figures; one text for each that is wrong.
    std::vector<std::string> resultado() {
        std::vector<std::string> mal;
        if (existencias(1, 1) != -3) mal.push_back("stock del artículo 1: " + std::to_string(existencias(1, 1)));
        if (existencias(1, 2) != 16) mal.push_back("stock del artículo 2: " + std::to_string(existencias(1, 2)));
        if (valor(QStringLiteral("SELECT SUM(ACUM_VENTAS) FROM PV_ARTICULOS")).toDouble() != 7)
            mal.push_back("ACUM_VENTAS no suma lo vendido");
        for (const QString& r : soporte::pendienteQueNoCuadra(conexion()) + soporte::esperasQueNoCuadran(conexion()))
            mal.push_back(r.toStdString());
        return mal;
    }

    // The order's header on the connection, as the order window holds it.
    static std::unique_ptr<Table> pedidoEn(Connection& c, int numero) {
        auto t = std::make_unique<Table>(&c);
        t->setTableName(QStringLiteral("PV_PEDIDOS"));
        t->open();
        EXPECT_TRUE(t->locate(QStringLiteral("IdPedido"), {numero}));
        return t;
    }

    // Warehouse 2's row of article `de` made the row of article `a`, as the stock window writes it.
    static void moverFila(Connection& c, int de, int a) {
        Table t(&c);
        t.setTableName(QStringLiteral("PV_STOCK"));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {2, de}));
        t.edit();
        t.fieldByName(QStringLiteral("ID_ARTICULO"))->setAsInteger(a);
        GuardarFilaStock(c, t);
    }

    std::unique_ptr<soporte::ServidorPropio> servidor_;
};

struct Compra {
    const char* nombre;
    std::function<void()> filas;  // the rows before
    std::function<void(Connection&)> escribir;
};

TEST_P(PruebaCierreJuntoALaCompra, NingunaEscrituraDeDosArticulosDeshaceElCierre) {
    if (motor() == EngineKind::MariaDB) ASSERT_TRUE(servidor_ && servidor_->enMarcha());
    const Compra compras[] = {
        {"pedido de los dos artículos borrado",
         [this] {
             pedido(1, 1, 2);
             linea(1, 1, 1, 2, QStringLiteral("CAJ12"));
             linea(1, 2, 2, 1, QStringLiteral("CAJ24"));
         },
         [](Connection& c) { BorrarPedido(c, *PruebaCierreJuntoALaCompra::pedidoEn(c, 1)); }},
        {"línea que cambia de artículo",
         [this] {
             pedido(1, 1, 2);
             linea(1, 1, 1, 2, QStringLiteral("CAJ12"));
         },
         [](Connection& c) {
             Table l(&c);
             l.setTableName(QStringLiteral("PV_PEDIDOS_LINEAS"));
             l.open();
             ASSERT_TRUE(l.locate(QStringLiteral("IdPedido;Linea"), {1, 1}));
             l.edit();
             l.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(2);
             GuardarLinea(c, l);
         }},
        {"líneas automáticas de los dos artículos", [this] { pedido(1, 1, 2); },
         [](Connection& c) {
             auto t = PruebaCierreJuntoALaCompra::pedidoEn(c, 1);
             t->edit();
             OpcionesPedido o;
             o.lineas = {{1, QStringLiteral("BN-AG"), 0.2, 2, QStringLiteral("CAJ12")},
                         {2, QStringLiteral("BN-CO"), 0.4, 1, QStringLiteral("CAJ24")}};
             GuardarPedido(c, *t, o);
         }},
        {"pedido de los dos artículos llevado al almacén del cierre",
         [this] {
             pedido(1, 1, 2);
             linea(1, 1, 1, 2, QStringLiteral("CAJ12"));
             linea(1, 2, 2, 1, QStringLiteral("CAJ24"));
         },
         [](Connection& c) {
             auto t = PruebaCierreJuntoALaCompra::pedidoEn(c, 1);
             t->edit();
             t->fieldByName(QStringLiteral("IdAlmacen"))->setAsInteger(1);
             GuardarPedido(c, *t);
         }},
        {"albarán traspasado de los dos artículos borrado",
         [this] {
             pedido(1, 1, 2);
             linea(1, 1, 1, 2, QStringLiteral("CAJ12"));
             linea(1, 2, 2, 2, QStringLiteral("CAJ12"));
             albaran(1, 1, 2, QStringLiteral("1"));
             lineaNota(1, 1, {1, 1, QStringLiteral("CAJ12"), 1.0, 2, 1, 1});
             lineaNota(1, 2, {2, 1, QStringLiteral("CAJ12"), 1.0, 2, 1, 2});
         },
         [](Connection& c) {
             Table t(&c);
             t.setTableName(QStringLiteral("PV_ALBARANES"));
             t.open();
             ASSERT_TRUE(t.locate(QStringLiteral("IdAlbaran"), {1}));
             BorrarAlbaran(c, t);
         }},
        // The stock window moves a row of warehouse 2 to the other article.
        {"fila de existencias del artículo 1 llevada al 2",
         [this] {
             pedido(1, 1, 2);
             linea(1, 1, 1, 2, QStringLiteral("CAJ12"));
         },
         [](Connection& c) { moverFila(c, 1, 2); }},
        {"fila de existencias del artículo 2 llevada al 1",
         [this] {
             sql(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ALMACEN = 2"));
             stock(2, 2, 5, 0, 0);
             pedido(1, 1, 2);
             linea(1, 1, 2, 1, QStringLiteral("CAJ12"));
         },
         [](Connection& c) { moverFila(c, 2, 1); }},
    };
    const Escritura cerrarCaja = [](Connection& c) { cerrar(c); };
    const long long antes = interbloqueos();
    for (const Compra& e : compras) {
        SCOPED_TRACE(e.nombre);
        const auto ronda = [&](const std::string& como, const std::function<std::vector<std::string>()>& correr) {
            SCOPED_TRACE(como);
            preparar(e.filas);
            if (HasFatalFailure()) return;
            EXPECT_EQ(correr(), (std::vector<std::string>{"", ""}));
            EXPECT_EQ(resultado(), std::vector<std::string>{});
        };
        // The write done and held while the closing waits for it, then the closing held
        // half-way (article 1 taken, its row made) while the write waits for it.
        ronda("la compra primero", [&] { return unoTrasOtro(e.escribir, cerrarCaja); });
        ronda("el cierre a medias primero", [&] {
            std::vector<std::string> errores(2);
            const auto caja = otraConexion(), compra = otraConexion();
            const QString id = motor() == EngineKind::MariaDB
                                   ? compra->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString()
                                   : QString();
            std::latch mitad(1), seguir(1);
            std::thread cierre([&] {
                try {
                    bool parado = false;  // once, should the closing be written again
                    cerrar(*caja, [&] {
                        if (std::exchange(parado, true)) return;
                        mitad.count_down();
                        seguir.wait();
                    });
                } catch (const std::exception& x) {
                    errores[0] = x.what();
                }
            });
            mitad.wait();
            std::thread escritura([&] {
                try {
                    e.escribir(*compra);
                } catch (const std::exception& x) {
                    errores[1] = x.what();
                }
            });
            if (motor() == EngineKind::MariaDB)
                EXPECT_TRUE(esperanTodas({id})) << "la compra no llegó a esperar al cierre";
            else
                QThread::msleep(200);
            seguir.count_down();
            cierre.join();
            escritura.join();
            return errores;
        });
        for (int vez = 0; vez < rondasALaVez(60) && !HasFailure(); ++vez)
            ronda("a la vez, ronda " + std::to_string(vez), [&] { return aLaVez(cerrarCaja, e.escribir); });
    }
    EXPECT_EQ(interbloqueos() - antes, 0) << "interbloqueos en el servidor";
}

MVLT_EN_AMBOS_MOTORES(PruebaCierreJuntoALaCompra);

}  // namespace

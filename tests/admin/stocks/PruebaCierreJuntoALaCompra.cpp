// A desk's closing beside the back office's writes that set what is pending to
// receive of two articles, each on a connection of its own: the closing is never
// the one a deadlock undoes. Desk 1 (warehouse 1) sold article 1, which has no stock
// row in warehouse 1 yet (the closing makes it), and article 2, which has one; the
// orders are in warehouse 2, so that the writes hold both articles' rows in every
// warehouse while the closing makes one (the stock window's moves of a row too). On the server the test has a server of its
// own, whose count of deadlocks (retried ones too) must not move; on the desktop
// file the writers take turns. Every figure ends as the stored rows define it. The
// stock window's moves and deletions of an article's rows beside the closing's takes,
// ticket management's returns and a transfer's receipts, and the articles window
// beside a closing that makes a row of its article, the same way.
#include "BaseStocks.h"

#include "soporte/ReglasCompras.h"
#include "soporte/ServidorPropio.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/stocks/Albaranes.h"
#include "admin/stocks/Existencias.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "shared/datos/Czulsql.h"
#include "venta/caja/Calculocierre.h"
#include "venta/caja/Consumostock.h"
#include "venta/cobros/Gestiontickets.h"

#include <QDateTime>
#include <QThread>
#include <atomic>
#include <cstdio>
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
    static void moverFila(Connection& c, int de, int a) { moverFilaA(c, 2, de, 2, a); }

    // The row (almacen, articulo) made (aAlmacen, aArticulo), as the stock window writes it.
    static void moverFilaA(Connection& c, int almacen, int articulo, int aAlmacen, int aArticulo) {
        const auto t = filaEn(c, almacen, articulo);
        t->edit();
        t->fieldByName(QStringLiteral("ID_ALMACEN"))->setAsInteger(aAlmacen);
        t->fieldByName(QStringLiteral("ID_ARTICULO"))->setAsInteger(aArticulo);
        GuardarFilaStock(c, *t);
    }

    // The stock row on the connection, as the stock window holds it.
    static std::unique_ptr<Table> filaEn(Connection& c, int almacen, int articulo) {
        auto t = std::make_unique<Table>(&c);
        t->setTableName(QStringLiteral("PV_STOCK"));
        t->open();
        EXPECT_TRUE(t->locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {almacen, articulo}));
        return t;
    }

    // The stock window's deletion of the row (warehouse, article), in a transaction that first reads what the row
    // holds into `quitado`, as the deletion removes it.
    static void borrarFila(Connection& c, int almacen, int articulo, std::atomic<double>& quitado) {
        const auto t = filaEn(c, almacen, articulo);
        plataforma::bd::Transaction tr(c);
        // Through the index of articles, as the deletion then holds the article's rows.
        const auto filas = c.select(QStringLiteral("SELECT ID_ALMACEN, STOCK FROM PV_STOCK WHERE ID_ARTICULO = :r") +
                                        c.rowLock(),
                                    {{QStringLiteral("r"), articulo}});
        double stock = 0;
        for (int r = 0; r < filas->rowCount(); ++r)
            if (filas->value(r, 0).toInt() == almacen) stock = filas->value(r, 1).toDouble();
        BorrarFilaStock(c, *t);
        tr.commit();
        quitado = stock;
    }

    // The stock of articles 1, 2 and 5, every warehouse taken together.
    double stockTotal() {
        return valor(QStringLiteral("SELECT SUM(STOCK) FROM PV_STOCK WHERE ID_ARTICULO IN (1, 2, 5)")).toDouble();
    }

    std::unique_ptr<soporte::ServidorPropio> servidor_;
};

struct Compra {
    const char* nombre;
    std::function<void()> filas;  // the rows before
    std::function<void(Connection&)> escribir;
};

TEST_P(PruebaCierreJuntoALaCompra, NingunaEscrituraDeDosArticulosDeshaceElCierre) {
    if (motor() == EngineKind::MariaDB) { ASSERT_TRUE(servidor_ && servidor_->enMarcha()); }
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

// The stock window moves or deletes a row of an article the closing sells (3 of article 1, which has no row in
// the desk's warehouse, and 4 of article 2, whose row there holds 20), of an article an accounted ticket gives back
// when ticket management cancels it (2 of article 1 and 4 of article 2 back into rows of -3 and 16), or of an
// article a delivery note brings into the desk's warehouse (a box of 12 of each): whoever writes first, neither
// take, return nor receipt is lost. First with article 2 stocked only in the desk's warehouse, then also in
// warehouse 2 (5), so that the window holds the article's rows of both warehouses while the other writer takes
// the desk's. The articles' stock, every warehouse taken together, moves by what was sold, given back or received
// and what a deletion removed; no deadlock on the server.
TEST_P(PruebaCierreJuntoALaCompra, NingunaTomaDeStockSePierdeAlMoverOBorrarLaFila) {
    if (motor() == EngineKind::MariaDB) { ASSERT_TRUE(servidor_ && servidor_->enMarcha()); }
    std::atomic<double> quitado = 0;
    const struct {
        const char* nombre;
        bool dosAlmacenes;  // article 2 stocked in warehouse 2 too
        bool quitaLaFila;   // the desk's row of article 2 moved away or deleted
        Escritura escribir;
    } ventanas[] = {
        {"fila llevada al otro almacén", false, true, [](Connection& c) { moverFilaA(c, 1, 2, 2, 2); }},
        {"fila llevada a un artículo mayor", false, true, [](Connection& c) { moverFilaA(c, 1, 2, 1, 5); }},
        {"fila llevada a un artículo menor de otro almacén", false, true, [](Connection& c) { moverFilaA(c, 1, 2, 2, 1); }},
        {"fila borrada", false, true, [&quitado](Connection& c) { borrarFila(c, 1, 2, quitado); }},
        {"en dos almacenes, la fila del otro llevada a un tercero", true, false,
         [](Connection& c) { moverFilaA(c, 2, 2, 3, 2); }},
        {"en dos almacenes, la fila de la caja llevada a un tercero", true, true,
         [](Connection& c) { moverFilaA(c, 1, 2, 3, 2); }},
        {"en dos almacenes, la fila del otro llevada a un artículo menor", true, false,
         [](Connection& c) { moverFilaA(c, 2, 2, 3, 1); }},
        {"en dos almacenes, la fila de la caja llevada a un artículo menor", true, true,
         [](Connection& c) { moverFilaA(c, 1, 2, 3, 1); }},
    };
    enum class Toma { Cierre, Anulacion, Traspaso };
    const struct {
        const char* nombre;
        Toma toma;
        double cambio;    // of the articles' stock; sold: negative
        double enLaFila;  // of the desk's row of article 2
        Escritura escribir;
    } tomas[] = {
        {"cierre", Toma::Cierre, -7, -4, [](Connection& c) { cerrar(c); }},
        {"anulación de un ticket contabilizado", Toma::Anulacion, 6, 4,
         [](Connection& c) {
             ASSERT_EQ(cobros::AnularTicket(c, *BD, 2, QStringLiteral("2")), cobros::Anulacion::Anulado);
         }},
        {"traspaso de un albarán", Toma::Traspaso, 24, 12,
         [](Connection& c) { TraspasarAlbaran(c, 1, QDateTime::currentDateTime()); }},
    };
    const long long antes = interbloqueos();
    std::vector<std::string> perdidas;
    for (const auto& toma : tomas) {
        for (const auto& ventana : ventanas) {
            SCOPED_TRACE(std::string(toma.nombre) + ", " + ventana.nombre);
            const auto preparar = [&] {
                this->preparar([this, &ventana] {
                    sql(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ALMACEN = 2"));
                    if (!ventana.dosAlmacenes) return;
                    stock(2, 2, 5, 0, 0);
                    if (valor(QStringLiteral("SELECT COUNT(*) FROM PV_ALMACEN WHERE ID_ALMACEN = 3")).toInt() == 0)
                        sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (3, 'Bodega')"));
                });
                if (HasFatalFailure()) return;
                if (toma.toma == Toma::Anulacion) {
                    // The batch closed: both tickets accounted, their stock taken; ticket 2 sold 2 of article 1 too.
                    sql(QStringLiteral("UPDATE PV_FACTURAS SET CONTABILIZA = :si"), {{QStringLiteral("si"), conexion().trueValue()}});
                    sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, "
                                       "ID_ARTICULO) VALUES (2, 2, 2, '0', 1)"));
                    sql(QStringLiteral("UPDATE PV_STOCK SET STOCK = 16 WHERE ID_ALMACEN = 1 AND ID_ARTICULO = 2"));
                    stock(1, 1, -3, 0, 0);
                    sql(QStringLiteral("UPDATE PV_ARTICULOS SET ACUM_VENTAS = 9 WHERE ID_ARTICULO IN (1, 2)"));
                } else if (toma.toma == Toma::Traspaso) {
                    // A note in process of supplier 1 into the desk's warehouse: a box of 12 of articles 1 and 2.
                    albaran(1, 1, 1);
                    lineaNota(1, 1, {1, 1, QStringLiteral("CAJ12"), 1.0, 1});
                    lineaNota(1, 2, {2, 1, QStringLiteral("CAJ12"), 1.0, 1});
                }
                quitado = 0;
            };
            int rondas = 0, malas = 0;
            const long long antesDelCaso = interbloqueos();
            const auto ronda = [&](const std::string& como, const std::function<std::vector<std::string>()>& correr,
                                   bool sostenida) {
                SCOPED_TRACE(como);
                preparar();
                if (HasFatalFailure()) return;
                const double inicial = stockTotal(), enLaFila = existencias(1, 2);
                EXPECT_EQ(correr(), (std::vector<std::string>{"", ""}));
                ++rondas;
                const double esperado = inicial + toma.cambio - quitado;
                if (stockTotal() != esperado) {
                    ++malas;
                    ADD_FAILURE() << "stock de los artículos: " << stockTotal() << " en vez de " << esperado;
                }
                if (sostenida) {
                    EXPECT_EQ(existencias(1, 2), (ventana.quitaLaFila ? 0 : enLaFila) + toma.enLaFila)
                        << "la fila del almacén de la caja";
                }
            };
            // The window's write done and held while the other writer waits for it.
            ronda("la ventana primero", [&] { return unoTrasOtro(ventana.escribir, toma.escribir); }, true);
            for (int vez = 0; vez < rondasALaVez(60) && !HasFatalFailure(); ++vez)
                ronda("a la vez, ronda " + std::to_string(vez), [&] { return aLaVez(toma.escribir, ventana.escribir); },
                      false);
            perdidas.push_back(std::string(toma.nombre) + ", " + ventana.nombre + ": " + std::to_string(malas) + " de " +
                               std::to_string(rondas) + " con stock perdido, interbloqueos " +
                               std::to_string(interbloqueos() - antesDelCaso));
        }
    }
    const long long interbloqueosHabidos = interbloqueos() - antes;
    std::string resumen;
    for (const std::string& p : perdidas) resumen += "\n  " + p;
    std::printf("rondas:%s\n", resumen.c_str());
    EXPECT_EQ(interbloqueosHabidos, 0) << "interbloqueos en el servidor; rondas:" << resumen;
    if (HasFailure()) ADD_FAILURE() << "rondas:" << resumen;
}

// The articles window's article that stops keeping stock, written and held before it takes the rows another
// writer made meanwhile, while a closing makes the article's missing row in the desk's warehouse and waits for the
// article's row: the save stops at once (it does not wait for the closing's row) and is written again, and the
// closing goes through untouched.
class ArticulosEnPausa : public TfrmArticulos {
public:
    std::function<void()> pausa;  // once, before the rows made meanwhile are taken

    void EscribirTrasElRegistro(Connection& c) override {
        if (pausa) std::exchange(pausa, {})();
        TfrmArticulos::EscribirTrasElRegistro(c);
    }
};

TEST_P(PruebaCierreJuntoALaCompra, ElArticuloNoEsperaALaFilaQueHaceElCierre) {
    if (motor() == EngineKind::MariaDB) { ASSERT_TRUE(servidor_ && servidor_->enMarcha()); }
    // Article 1 without a stock row in any warehouse: the window holds none of its rows.
    preparar([this] { sql(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ALMACEN = 2")); });
    ASSERT_FALSE(HasFatalFailure());
    // Article 1 as the articles window accepts it.
    const QVariant si = conexion().trueValue();
    sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, NOMBRE, PORCENTAJE, ACTIVO) VALUES (1, 'IVA 10', 10, :si)"),
        {{QStringLiteral("si"), si}});
    sql(QStringLiteral("INSERT INTO PV_GRUPOS (CODIGO, NOMBRE, ACTIVO) VALUES ('BEB', 'Bebidas', :si)"),
        {{QStringLiteral("si"), si}});
    sql(QStringLiteral("INSERT INTO PV_FAMILIAS (CODIGO, NOMBRE, ID_GRUPO, ACTIVO) VALUES ('AG', 'Aguas', 1, :si)"),
        {{QStringLiteral("si"), si}});
    const QVariant familia = valor(QStringLiteral("SELECT MIN(ID_FAMILIA) FROM PV_FAMILIAS"));
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET CODIGO = 'A1', NOMBRE_KVO = NOMBRE, ID_FAMILIA = :f, ID_IMPUESTO = 1 "
                       "WHERE ID_ARTICULO = 1"),
        {{QStringLiteral("f"), familia}});
    const long long antes = interbloqueos();

    ArticulosEnPausa v;
    v.Abrir();
    v.SetNivelAcceso(3);
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {1}));
    ASSERT_TRUE(v.EditarExecute(nullptr));
    v.tblPrincipal.fieldByName(QStringLiteral("TIENE_STOCK"))->setAsBoolean(false);

    const auto caja = otraConexion();
    const QString id =
        motor() == EngineKind::MariaDB ? caja->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString() : QString();
    std::string error;
    std::thread cierre;
    v.pausa = [&] {
        cierre = std::thread([&] {
            try {
                cerrar(*caja);
            } catch (const std::exception& x) {
                error = x.what();
            }
        });
        if (motor() == EngineKind::MariaDB)
            EXPECT_TRUE(esperanTodas({id})) << "el cierre no llegó a esperar al artículo";
        else
            QThread::msleep(200);
    };
    const unsigned long long deshechas = conexion().rollbacks();
    const bool guardado = v.AceptarExecute(nullptr);
    if (cierre.joinable()) cierre.join();
    EXPECT_TRUE(guardado) << mensajes().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(error, "");
    EXPECT_EQ(caja->rollbacks(), 0u) << "el cierre se deshizo";
    if (motor() == EngineKind::MariaDB) {
        EXPECT_GT(conexion().rollbacks(), deshechas) << "el artículo no se escribió de nuevo";
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT TIENE_STOCK FROM PV_ARTICULOS WHERE ID_ARTICULO = 1")).toInt(), 0);
    if (motor() == EngineKind::MariaDB) {
        EXPECT_EQ(resultado(), std::vector<std::string>{});
    } else {
        // The file held whole, the closing comes after the save: article 1 no longer keeps stock.
        EXPECT_EQ(existencias(1, 1), -1);
        EXPECT_EQ(existencias(1, 2), 16);
    }
    EXPECT_EQ(interbloqueos() - antes, 0) << "interbloqueos en el servidor";
}

MVLT_EN_AMBOS_MOTORES(PruebaCierreJuntoALaCompra);

}  // namespace

#include "venta/caja/Consumostock.h"
#include "venta/caja/Calculocierre.h"

#include "soporte/Fallos.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using plataforma::bd::Connection;

struct LineaPrueba {
    const char* tipo;
    int articulo;  // the modifier's id on a modifier line
    double cantidad;
};

struct TicketPrueba {
    const char* estado;
    std::vector<LineaPrueba> lineas;
    int lote = 4, caja = 1, establecimiento = 1;
};

struct CasoConsumo {
    const char* nombre;
    std::vector<TicketPrueba> tickets;
    std::map<int, const char*> cambios;  // article: "stock/dosis/ACUM_VENTAS" ("-" for no stock row) that changes
    int almacen = 1;                     // of the desk
};

// The catalogue of a bar, warehouse 1 of desk 1 (warehouse 2 is another's):
//   1 Cerveza 50 | 2 Hielo 100 | 3 Gin tonic: 2 doses of 4 and a whole 5 | 4 Ginebra, bottles of 20 doses,
//   10 and 3 doses left | 5 Tónica 24 | 6 Jamón, weighed, 8 | 7 Limón, no stock row | 8 Agua, stock not kept, 30 |
//   9 Vermut copa: one dose of 10 | 10 Vermut, doses per unit 0, no stock row.
// Modifiers: 31 "Con hielo" 0,5 of 2; 32 "Sin azúcar", no article; 33 "Con limón" 1 of 7; 34 "Doble hielo"
// 0,5 of 2.
class ConsumoStock : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const int si = c().trueValue();
        const auto articulo = [&](int id, const char* nombre, bool stock, bool compuesto, bool pesaje, int dosis) {
            sql("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK, COMPUESTO, PESAJE, DOSIS) "
                "VALUES (:id, :n, :s, :c, :p, :d)",
                {{"id", id},
                 {"n", QString::fromUtf8(nombre)},
                 {"s", stock ? si : 0},
                 {"c", compuesto ? si : 0},
                 {"p", pesaje ? si : 0},
                 {"d", dosis}});
        };
        articulo(1, "Cerveza", true, false, false, 0);
        articulo(2, "Hielo", true, false, false, 0);
        articulo(3, "Gin tonic", true, true, false, 0);
        articulo(4, "Ginebra", true, false, false, 20);
        articulo(5, "Tónica", true, false, false, 0);
        articulo(6, "Jamón", true, false, true, 0);
        articulo(7, "Limón", true, false, false, 0);
        articulo(8, "Agua", false, false, false, 0);
        articulo(9, "Vermut copa", true, true, false, 0);
        articulo(10, "Vermut", true, false, false, 0);
        sql("INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES (3, 1, 4, 2)");
        sql("INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES (3, 2, 5, 0)");
        sql("INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES (9, 1, 10, 1)");
        sql("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, IDARTICULO, CANTIDAD) VALUES (31, 'Con hielo', 2, "
            "0.5)");
        sql("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, CANTIDAD) VALUES (32, 'Sin azúcar', 1)");
        sql("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, IDARTICULO, CANTIDAD) VALUES (33, 'Con limón', 7, "
            "1)");
        sql("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, IDARTICULO, CANTIDAD) VALUES (34, 'Doble hielo', "
            "2, 0.5)");
    }

    // Stock rows and sales counters as at the start of each case.
    void reponer() {
        for (const char* t : {"PV_FACTURAS", "PV_FACTURAS_LINEAS", "PV_STOCK"})
            sql((QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)).toUtf8().constData());
        sql("UPDATE PV_ARTICULOS SET ACUM_VENTAS = 0");
        for (const auto& [articulo, stock, dosis] : std::initializer_list<std::tuple<int, double, int>>{
                 {1, 50, 0}, {2, 100, 0}, {4, 10, 3}, {5, 24, 0}, {6, 8, 0}, {8, 30, 0}})
            sql("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, DOSIS, STOCK_MIN) VALUES (1, :a, :s, :d, 5)",
                {{"a", articulo}, {"s", stock}, {"d", dosis}});
        sql("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, DOSIS) VALUES (2, 1, 70, 0)");
        siguienteFactura = 1;
    }

    // Inserts the ticket with its lines, numbered backwards so that they are stored out of order.
    void ticket(const TicketPrueba& t) {
        const int id = siguienteFactura++;
        sql("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, IDLOTE) "
            "VALUES (:id, :e, :c, :estado, :l)",
            {{"id", id},
             {"e", t.establecimiento},
             {"c", t.caja},
             {"estado", QString::fromLatin1(t.estado)},
             {"l", t.lote}});
        for (int n = static_cast<int>(t.lineas.size()); n >= 1; --n) {
            const LineaPrueba& l = t.lineas[static_cast<size_t>(n - 1)];
            sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, ID_ARTICULO) "
                "VALUES (:f, :n, :c, :t, :a)",
                {{"f", id}, {"n", n}, {"c", l.cantidad}, {"t", QString::fromLatin1(l.tipo)}, {"a", l.articulo}});
        }
    }

    // Every article as "stock/dosis/ACUM_VENTAS" of warehouse 1, and warehouse 2's row of article 1.
    std::map<int, QString> estado() {
        std::map<int, QString> e;
        const auto f = c().select(QStringLiteral(
            "SELECT PV_ARTICULOS.ID_ARTICULO, PV_STOCK.STOCK, PV_STOCK.DOSIS, PV_ARTICULOS.ACUM_VENTAS FROM "
            "PV_ARTICULOS LEFT JOIN PV_STOCK ON PV_STOCK.ID_ARTICULO = PV_ARTICULOS.ID_ARTICULO AND "
            "PV_STOCK.ID_ALMACEN = 1"));
        for (int r = 0; r < f->rowCount(); ++r)
            e[f->value(r, 0).toInt()] =
                (f->value(r, 1).isNull() ? QStringLiteral("-")
                                         : QString::number(f->value(r, 1).toDouble()) + QLatin1Char('/') +
                                               QString::number(f->value(r, 2).toInt())) +
                QLatin1Char('/') + QString::number(f->value(r, 3).toInt());
        e[0] = c().scalar(QStringLiteral("SELECT STOCK FROM PV_STOCK WHERE ID_ALMACEN = 2")).toString();
        e[-1] = c().scalar(QStringLiteral("SELECT COUNT(*) FROM PV_STOCK WHERE ID_ALMACEN NOT IN (1, 2)")).toString();
        return e;
    }

    // The closing of batch 4 of desk 1 accounting every ticket inserted.
    void descontar(int almacen = 1) {
        caja::LoteStock lote{1, 1, 4, almacen, {}};
        for (int id = 1; id < siguienteFactura; ++id) lote.facturas.push_back(id);
        caja::DescontarStock(c(), *BD, lote);
    }

    void sql(const char* s, std::initializer_list<std::pair<const char*, QVariant>> valores = {}) {
        plataforma::bd::Params p;
        for (const auto& [nombre, valor] : valores) p.push_back({QString::fromLatin1(nombre), valor});
        c().execute(QString::fromUtf8(s), p);
    }
    Connection& c() { return modulo->ADOConexion; }

    int siguienteFactura = 1;
};

// What the closing of batch 4 of desk 1 takes of the tickets it accounts, case by case.
const std::vector<CasoConsumo>& casosConsumo() {
    static const std::vector<CasoConsumo> casos = {
        // A ticket of an earlier batch settled in this one is taken now.
        {"artículo de un ticket de otro lote", {{"2", {{"0", 1, 3}}, 3}}, {{1, "47/0/3"}}},
        // 3 x 0,5 = 1,5: one ice.
        {"artículo con modificador", {{"2", {{"0", 1, 3}, {"1", 31, 1}}}}, {{1, "47/0/3"}, {2, "99/0/1"}}},
        // Four beers with ice and double ice: each modifier counts from the four beers, 2 and 2.
        {"dos modificadores seguidos",
         {{"2", {{"0", 1, 4}, {"1", 31, 1}, {"1", 34, 1}}}},
         {{1, "46/0/4"}, {2, "96/0/4"}}},
        {"modificador sin artículo", {{"2", {{"0", 1, 2}, {"1", 32, 1}}}}, {{1, "48/0/2"}}},
        // A ticket that starts with a modifier does not take the previous ticket's quantity.
        {"modificador al empezar un ticket", {{"2", {{"0", 1, 4}}}, {"2", {{"1", 31, 1}}}}, {{1, "46/0/4"}}},
        // 5 drinks of 2 doses from a bottle with 3 left: one bottle opened, 13 doses left; 5 whole tonics.
        {"compuesto que abre una botella", {{"2", {{"0", 3, 5}}}}, {{4, "9/13/1"}, {5, "19/0/5"}}},
        {"compuesto con dosis suficientes", {{"2", {{"0", 3, 1}}}}, {{4, "10/1/0"}, {5, "23/0/1"}}},
        // Two lines draw one after the other: 3 - 2 = 1, then 1 - 4 opens one, 17.
        {"compuesto en dos líneas", {{"2", {{"0", 3, 1}}}, {"2", {{"0", 3, 2}}}}, {{4, "9/17/1"}, {5, "21/0/3"}}},
        // Weighed: exact kilos out of the stock; 2,5 counts 3 for the counter and for the lemon after it.
        {"artículo pesado", {{"2", {{"0", 6, 0.35}, {"0", 6, 2.5}, {"1", 33, 1}}}}, {{6, "5.15/0/3"}, {7, "-3/0/3"}}},
        {"sin fila de stock", {{"2", {{"0", 7, 2}}}}, {{7, "-2/0/2"}}},
        // Doses per unit 0 count as 1: three glasses open three units.
        {"dosis 0 por unidad", {{"2", {{"0", 9, 3}}}}, {{10, "-3/0/3"}}},
        {"artículo sin stock", {{"2", {{"0", 8, 2}}}}, {}},
        {"tickets anulados y divididos", {{"10", {{"0", 1, 2}}}, {"8", {{"0", 1, 3}}}}, {}},
        {"ticket unido a una factura de créditos", {{"9", {{"0", 1, 2}}}}, {{1, "48/0/2"}}},
        // The merged invoice belongs to no batch: its originals were taken.
        {"factura unida", {{"2", {{"0", 1, 5}}, 0}}, {}},
        {"devolución", {{"2", {{"2", 1, -2}}}}, {{1, "52/0/-2"}}},
        // Sales are counted; no stock is kept anywhere.
        {"caja sin almacén",
         {{"2", {{"0", 1, 3}, {"0", 7, 1}, {"0", 3, 5}}}},
         {{1, "50/0/3"}, {7, "-/1"}, {4, "10/3/1"}, {5, "24/0/5"}},
         0},
    };
    return casos;
}

TEST_P(ConsumoStock, LineasDelLote) {
    const std::vector<CasoConsumo>& casos = casosConsumo();
    for (const CasoConsumo& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        reponer();
        for (const TicketPrueba& t : caso.tickets) ticket(t);
        std::map<int, QString> esperado = estado();
        for (const auto& [articulo, texto] : caso.cambios) esperado[articulo] = QString::fromUtf8(texto);
        descontar(caso.almacen);
        EXPECT_EQ(estado(), esperado);
    }
}

// A closing reads the catalogue and the warehouse once for all its lines: a batch of 400 tickets takes as many
// reads as a batch of one with the same articles, modifiers and compounds.
TEST_P(ConsumoStock, LeeElCatalogoUnaVezParaTodoElLote) {
    const auto lecturas = [&](int tickets) {
        reponer();
        for (int i = 0; i < tickets; ++i)
            ticket({"2", {{"0", 1, 3}, {"1", 31, 1}, {"1", 33, 1}, {"0", 3, 2}, {"0", 9, 1}, {"0", 8, 1}}});
        const unsigned long long antes = c().reads();
        descontar();
        return c().reads() - antes;
    };
    const unsigned long long uno = lecturas(1);
    EXPECT_EQ(lecturas(400), uno);
}

// The consumption is part of the caller's transaction: undone with it, and a failure
// half way leaves the transaction to the caller.
TEST_P(ConsumoStock, DentroDeLaTransaccionDelLlamador) {
    reponer();
    ticket({"2", {{"0", 1, 3}, {"1", 31, 1}, {"0", 3, 5}, {"0", 7, 1}}});
    const std::map<int, QString> antes = estado();

    c().beginTransaction();
    descontar();
    EXPECT_TRUE(c().inTransaction());
    EXPECT_NE(estado(), antes);
    c().rollback();
    EXPECT_EQ(estado(), antes);

    for (const char* evento : {"UPDATE", "INSERT"}) {
        SCOPED_TRACE(evento);
        soporte::inyectarFallo(c(), QStringLiteral("PV_STOCK"), QString::fromLatin1(evento));
        c().beginTransaction();
        EXPECT_THROW(descontar(), plataforma::bd::DatabaseError);
        EXPECT_TRUE(c().inTransaction());
        c().rollback();
        soporte::quitarFallo(c());
        EXPECT_EQ(estado(), antes);
    }
}

// Cancelling a ticket after a closing accounted it puts back, line by line, what the closing took for it: every
// consumption case comes back to where it started (a stock row the closing made stays, at 0).
TEST_P(ConsumoStock, DevolverLoQueSeConsumio) {
    for (const CasoConsumo& caso : casosConsumo()) {
        SCOPED_TRACE(caso.nombre);
        reponer();
        sql("DELETE FROM PV_CAJAS");
        sql("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, ID_ALMACEN) VALUES (1, 'Barra', :a)", {{"a", caso.almacen}});
        for (const TicketPrueba& t : caso.tickets) ticket(t);
        const std::map<int, QString> antes = estado();
        descontar(caso.almacen);
        sql("UPDATE PV_FACTURAS SET CONTABILIZA = :si", {{"si", c().trueValue()}});
        std::map<int, QString> esperado = antes;
        for (auto& [articulo, texto] : esperado)
            if (articulo > 0 && texto.startsWith(QLatin1String("-/")) && !estado()[articulo].startsWith(QLatin1String("-/")))
                texto = QStringLiteral("0/0") + texto.mid(1);
        for (int id = 1; id < siguienteFactura; ++id) {
            const TicketPrueba& t = caso.tickets[static_cast<size_t>(id - 1)];
            const bool consumido = t.lote != 0 && QByteArray(t.estado) != "8" && QByteArray(t.estado) != "10";
            if (consumido) {
                EXPECT_TRUE(caja::DevolverStock(c(), *BD, id));
            }
        }
        EXPECT_EQ(estado(), esperado);
    }
}

// Only an accounted ticket of a batch gives stock back, into the warehouse of its own desk: not one still open
// or pending, even when its batch is closed, nor a merged invoice.
TEST_P(ConsumoStock, DevolverSoloLoConsumido) {
    reponer();
    const QVariant si = c().trueValue();
    sql("DELETE FROM PV_CAJAS");
    sql("DELETE FROM PV_ARQUEO");
    sql("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, ID_ALMACEN) VALUES (1, 'Barra', 1), (2, 'Terraza', 2)");
    sql("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado) VALUES (1, 1, 3, :si), "
        "(1, 1, 4, 0), (1, 2, 3, :si)",
        {{"si", si}});
    ticket({"2", {{"0", 1, 3}}});        // 1: paid in batch 4, still open
    ticket({"2", {{"0", 1, 3}}, 3, 2});  // 2: paid in batch 3 of desk 2, accounted by its closing
    ticket({"2", {{"0", 1, 3}}, 0});     // 3: a merged invoice, no batch
    ticket({"1", {{"0", 1, 3}}, 3});     // 4: left pending across the closing of batch 3
    sql("UPDATE PV_FACTURAS SET CONTABILIZA = :si WHERE ID_FACTURA IN (2, 3)", {{"si", si}});
    const std::map<int, QString> antes = estado();
    for (int id : {1, 3, 4}) {
        EXPECT_FALSE(caja::StockConsumido(c(), *BD, id)) << id;
        EXPECT_FALSE(caja::DevolverStock(c(), *BD, id)) << id;
    }
    EXPECT_EQ(estado(), antes);
    int almacen = 0;
    EXPECT_TRUE(caja::StockConsumido(c(), *BD, 2, &almacen));
    EXPECT_EQ(almacen, 2);
    EXPECT_TRUE(caja::DevolverStock(c(), *BD, 2));
    std::map<int, QString> esperado = antes;
    esperado[0] = QStringLiteral("73");
    esperado[1] = QStringLiteral("50/0/-3");
    EXPECT_EQ(estado(), esperado);
}

// Stock follows the accounting: a closing takes the tickets it accounts, of whatever batch, and not those it
// leaves open or pending, nor another desk's. A ticket left pending across a closing is taken whole, with the
// lines added after it, by the closing that accounts it; cancelled then, it gives all of it back.
TEST_P(ConsumoStock, ElCierreTomaLoQueContabiliza) {
    reponer();
    const QVariant si = c().trueValue();
    sql("DELETE FROM PV_CAJAS");
    sql("DELETE FROM PV_ARQUEO");
    sql("DELETE FROM PV_LOTE");
    sql("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, ID_ALMACEN) VALUES (1, 'Barra', 1), (2, 'Terraza', 2)");
    const auto abrir = [&](int lote) {
        sql("DELETE FROM PV_LOTE");
        sql("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, :l, :si)",
            {{"l", lote}, {"si", si}});
        sql("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado) VALUES (1, 1, :l, 0)",
            {{"l", lote}});
    };
    const auto cerrar = [&](int lote) {
        caja::RegistrarCierre(c(), *BD, caja::IdsCierre{1, 1, lote, 1}, 3, QDateTime::currentDateTime(),
                              caja::CifrasCierre{}, caja::Arqueo{}, caja::DescontarStock);
    };
    // Batch 4: two beers with ice left pending, a beer paid, five cancelled; another desk's seven.
    abrir(4);
    ticket({"1", {{"0", 1, 2}, {"1", 31, 1}}});
    ticket({"2", {{"0", 1, 1}}});
    ticket({"10", {{"0", 1, 5}}});
    ticket({"2", {{"0", 1, 7}}, 9, 2});
    std::map<int, QString> esperado = estado();
    cerrar(4);
    esperado[1] = QStringLiteral("49/0/1");
    EXPECT_EQ(estado(), esperado);

    // Batch 5: a beer more on the pending ticket, which is paid, and a new beer paid.
    abrir(5);
    sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, ID_ARTICULO) VALUES (1, 3, 1, '0', "
        "1)");
    sql("UPDATE PV_FACTURAS SET ESTADO = '2' WHERE ID_FACTURA = 1");
    ticket({"2", {{"0", 1, 1}}, 5});
    cerrar(5);
    esperado[1] = QStringLiteral("45/0/5");
    esperado[2] = QStringLiteral("99/0/1");
    EXPECT_EQ(estado(), esperado);
    // A third closing finds nothing more to take.
    abrir(6);
    cerrar(6);
    EXPECT_EQ(estado(), esperado);

    int almacen = 0;
    EXPECT_TRUE(caja::StockConsumido(c(), *BD, 1, &almacen));
    EXPECT_EQ(almacen, 1);
    EXPECT_TRUE(caja::DevolverStock(c(), *BD, 1));
    esperado[1] = QStringLiteral("48/0/2");
    esperado[2] = QStringLiteral("100/0/0");
    EXPECT_EQ(estado(), esperado);
}

TEST_P(ConsumoStock, ArticulosBajoMinimo) {
    reponer();
    EXPECT_TRUE(caja::ArticulosBajoMinimo(c()).empty());
    // Minimum 5 in warehouse 1; warehouse 2 holds article 1 too.
    sql("UPDATE PV_STOCK SET STOCK = 4.5 WHERE ID_ARTICULO IN (2, 8)");
    sql("UPDATE PV_STOCK SET STOCK_MIN = 80 WHERE ID_ALMACEN = 2");
    sql("UPDATE PV_STOCK SET STOCK = 5 WHERE ID_ALMACEN = 1 AND ID_ARTICULO = 1");
    EXPECT_EQ(caja::ArticulosBajoMinimo(c()), (std::vector<int>{2, 8, 1}));
}

MVLT_EN_AMBOS_MOTORES(ConsumoStock);

}  // namespace

// Two back offices writing supplier orders and moving stock rows at once, killed
// with SIGKILL at random moments: whatever the moment, no line is left without its
// order and what is pending to receive in every warehouse is what the stored orders
// await (invariantesPendiente).

#include "Fiabilidad.h"

#include <chrono>
#include <random>
#include <thread>

namespace fiabilidad {
namespace {

// The rules of the orders' data; one text for each that is broken.
QStringList invariantesPedidos(Connection& c) {
    QStringList rotas;
    const int huerfanas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS_LINEAS L LEFT JOIN PV_PEDIDOS P ON "
                                                  "L.IdPedido = P.IdPedido WHERE P.IdPedido IS NULL"))
                              .toInt();
    if (huerfanas) rotas << QStringLiteral("%1 líneas sin su pedido").arg(huerfanas);
    return rotas + invariantesPendiente(c);
}

class MuertesPedidos : public BaseFiabilidad {
protected:
    void SetUp() override {
        BaseFiabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Articles 1 to 4 keep stock; a box of 12, a unit, and "XX" that no order unit is.
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si WHERE ID_ARTICULO <= 4"),
            {{QStringLiteral("si"), verdad()}});
        sql(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ', 'Caja', 12), "
                           "('UD', 'Unidad', 1)"));
        sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (1, 'Central'), (2, 'Terraza')"));
        for (int a = 1; a <= 6; ++a) {
            sql(QStringLiteral("INSERT INTO PV_ARTICULOS_PROVEEDOR (id_articulo, id_proveedor, ref_proveedor, precio) "
                               "VALUES (:a, 1, 'R', 1)"),
                {{QStringLiteral("a"), a}});
            // Articles 3 and 4 only in warehouse 1: room for a stock row moved from there.
            for (int almacen = 1; almacen <= (a == 3 || a == 4 ? 1 : 2); ++almacen)
                sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MIN, PENDIENTE_RECIBIR, "
                                   "CANTIDAD_A_PEDIR, UNIDADES_A_PEDIR) VALUES (:al, :a, 0, 500, 0, 1, 'CAJ')"),
                    {{QStringLiteral("al"), almacen}, {QStringLiteral("a"), a}});
        }
    }

    std::unique_ptr<Conductor> pedidos(std::uint64_t s, int pasos = 0) {
        QStringList args{QStringLiteral("--tarea"), QStringLiteral("pedidos"), QStringLiteral("--semilla"),
                         QString::number(s)};
        if (pasos) args << QStringLiteral("--pasos") << QString::number(pasos);
        return conductor(1, args);
    }
    std::string rotas() { return invariantesPedidos(conexion()).join(QLatin1Char('\n')).toStdString(); }
};

// Each round two drivers write orders; one is killed after a random number of its
// writes plus a random fraction of a millisecond, the other must go on past that
// (the dead one holds no lock), then it is killed too. After every round the rules
// hold; at the end a driver works to its end on what the rounds left.
TEST_P(MuertesPedidos, EnMomentosAlAzar) {
    const std::uint64_t s = semilla();
    SCOPED_TRACE("semilla " + std::to_string(s) + " (MVLT_SEMILLA=" + std::to_string(s) + " repite la prueba)");
    std::mt19937_64 azar(s);
    rondasDeDos(azar, rondasAlAzar(8), [this](std::uint64_t x) { return pedidos(x); }, [this] { return rotas(); });
    if (HasFatalFailure()) return;
    ASSERT_GT(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS_LINEAS")).toInt(), 0);

    const auto fin = pedidos(s, 60);
    ASSERT_TRUE(fin->terminar()) << fin->salida();
    EXPECT_TRUE(fin->terminoBien()) << fin->salida();
    EXPECT_TRUE(fin->lineas(QStringLiteral("error")).isEmpty()) << fin->salida();
    const std::string r = rotas();
    EXPECT_TRUE(r.empty()) << r;
}

MVLT_EN_AMBOS_MOTORES(MuertesPedidos);

}  // namespace
}  // namespace fiabilidad

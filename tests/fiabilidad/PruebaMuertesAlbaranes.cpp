// Two back offices writing and deleting delivery notes at once, killed with SIGKILL
// at random moments: whatever the moment, no line is left without its note, no order line
// is served below 0 or above what was ordered, every note is transferred whole
// or not at all and only once: each article's purchases and its stock in every
// warehouse are exactly what the lines of the transferred notes brought.

#include "Fiabilidad.h"

#include <chrono>
#include <map>
#include <random>
#include <thread>

namespace fiabilidad {
namespace {

// The rules of the notes' data; one text for each that is broken.
QStringList invariantesAlbaranes(Connection& c) {
    QStringList rotas;
    const int huerfanas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS L LEFT JOIN PV_ALBARANES A ON "
                                                  "L.IdAlbaran = A.IdAlbaran WHERE A.IdAlbaran IS NULL"))
                              .toInt();
    if (huerfanas) rotas << QStringLiteral("%1 líneas sin su albarán").arg(huerfanas);
    const int fueraDeTope = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS_LINEAS WHERE COALESCE(CantidadServida, "
                                                    "0) < 0 OR COALESCE(CantidadServida, 0) > CantidadPedida"))
                                .toInt();
    if (fueraDeTope) rotas << QStringLiteral("%1 líneas de pedido servidas fuera de lo pedido").arg(fueraDeTope);
    const int sinFecha = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES WHERE (Estado = '1') <> "
                                                 "(Fecha_Traspaso_Stock IS NOT NULL)"))
                             .toInt();
    if (sinFecha) rotas << QStringLiteral("%1 albaranes con el estado y la fecha de traspaso en desacuerdo").arg(sinFecha);

    // What the transferred notes brought, by article.
    std::map<int, double> traido;
    const auto lineas = c.select(QStringLiteral(
        "SELECT L.IdArticulo, L.CantidadServida * U.Num_Unidades FROM ((PV_ALBARANES_LINEAS L INNER JOIN PV_ALBARANES A "
        "ON L.IdAlbaran = A.IdAlbaran) INNER JOIN PV_UNIDADES U ON L.Unidades = U.Unidad) INNER JOIN PV_ARTICULOS P ON "
        "L.IdArticulo = P.ID_ARTICULO WHERE A.Estado = '1' AND P.TIENE_STOCK <> 0"));
    for (int r = 0; r < lineas->rowCount(); ++r) traido[lineas->value(r, 0).toInt()] += lineas->value(r, 1).toDouble();
    const auto articulos = c.select(QStringLiteral("SELECT ID_ARTICULO, ACUM_COMPRAS, (SELECT SUM(STOCK) FROM PV_STOCK S "
                                                   "WHERE S.ID_ARTICULO = P.ID_ARTICULO) FROM PV_ARTICULOS P"));
    for (int r = 0; r < articulos->rowCount(); ++r) {
        const int a = articulos->value(r, 0).toInt();
        const double compras = articulos->value(r, 1).toDouble(), stock = articulos->value(r, 2).toDouble();
        if (compras != traido[a] || stock != traido[a])
            rotas << QStringLiteral("artículo %1: compras %2, stock %3, sus albaranes traspasados traen %4")
                         .arg(a)
                         .arg(compras)
                         .arg(stock)
                         .arg(traido[a]);
    }
    return rotas;
}

class MuertesAlbaranes : public BaseFiabilidad {
protected:
    void SetUp() override {
        BaseFiabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Articles 1 to 4 keep stock, none of it yet; a box of 12, a unit, and "XX"
        // that no order unit is; orders 1 and 2 of supplier 1, three lines of 5 each.
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = 0, ACUM_COMPRAS = 0, PRECIO_MEDIO = 0"));
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si WHERE ID_ARTICULO <= 4"),
            {{QStringLiteral("si"), verdad()}});
        sql(QStringLiteral("DELETE FROM PV_STOCK"));
        sql(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ', 'Caja', 12), "
                           "('UD', 'Unidad', 1)"));
        sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (1, 'Central'), (2, 'Terraza')"));
        sql(QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado) VALUES (1, 46000, 1, "
                           "1, '1'), (2, 46001, 1, 2, '1')"));
        for (int p = 1; p <= 2; ++p)
            for (int l = 1; l <= 3; ++l)
                sql(QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, "
                                   "CantidadServida, Unidades, PrecioArticulo) VALUES (:p, :l, :a, 5, 0, :u, 1.5)"),
                    {{QStringLiteral("p"), p},
                     {QStringLiteral("l"), l},
                     {QStringLiteral("a"), l + p},
                     {QStringLiteral("u"), l == 3 ? QStringLiteral("UD") : QStringLiteral("CAJ")}});
    }

    std::unique_ptr<Conductor> albaranes(std::uint64_t s, int pasos = 0) {
        QStringList args{QStringLiteral("--tarea"), QStringLiteral("albaranes"), QStringLiteral("--semilla"),
                         QString::number(s)};
        if (pasos) args << QStringLiteral("--pasos") << QString::number(pasos);
        return conductor(1, args);
    }
    std::string rotas() { return invariantesAlbaranes(conexion()).join(QLatin1Char('\n')).toStdString(); }
};

// Each round two drivers write notes; one is killed after a random number of its
// writes plus a random fraction of a millisecond, the other must go on past that,
// then it is killed too. After every round the rules hold; at the end a driver
// works to its end on what the rounds left.
TEST_P(MuertesAlbaranes, EnMomentosAlAzar) {
    const std::uint64_t s = semilla();
    SCOPED_TRACE("semilla " + std::to_string(s) + " (MVLT_SEMILLA=" + std::to_string(s) + " repite la prueba)");
    std::mt19937_64 azar(s);
    rondasDeDos(azar, rondasAlAzar(8), [this](std::uint64_t x) { return albaranes(x); }, [this] { return rotas(); });
    if (HasFatalFailure()) return;
    ASSERT_GT(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS")).toInt(), 0);

    const auto fin = albaranes(s, 60);
    ASSERT_TRUE(fin->terminar()) << fin->salida();
    EXPECT_TRUE(fin->terminoBien()) << fin->salida();
    EXPECT_TRUE(fin->lineas(QStringLiteral("error")).isEmpty()) << fin->salida();
    EXPECT_GT(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES WHERE Estado = '1'")).toInt(), 0);
    const std::string r = rotas();
    EXPECT_TRUE(r.empty()) << r;
}

MVLT_EN_AMBOS_MOTORES(MuertesAlbaranes);

}  // namespace
}  // namespace fiabilidad

// Two back offices writing and deleting delivery notes at once, killed with SIGKILL
// at random moments: whatever the moment, no line is left without its note, every
// order line is served what the note lines of its article picked from it bring
// (never below 0 or above what was ordered), every note is transferred whole
// or not at all and only once: each article's purchases are exactly what the lines of
// the transferred notes brought, and its stock in every warehouse that less what the
// desks' closings took out of it, and what it has pending to receive what the orders
// still await (invariantesStock), also while two desks close their batches and a
// third back office deletes the desks' series with their tickets.

#include "Fiabilidad.h"

#include "admin/maestros/ReglasSeries.h"
#include "shared/datos/Pendiente.h"
#include "soporte/ReglasCompras.h"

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
    const auto articulos = c.select(QStringLiteral("SELECT ID_ARTICULO, ACUM_COMPRAS FROM PV_ARTICULOS"));
    for (int r = 0; r < articulos->rowCount(); ++r) {
        const int a = articulos->value(r, 0).toInt();
        const double compras = articulos->value(r, 1).toDouble();
        if (compras != traido[a])
            rotas << QStringLiteral("artículo %1: compras %2, sus albaranes traspasados traen %3")
                         .arg(a)
                         .arg(compras)
                         .arg(traido[a]);
    }
    return rotas + soporte::servidoQueNoCuadra(c) + invariantesStock(c);
}

class MuertesAlbaranes : public BaseFiabilidad {
protected:
    void SetUp() override {
        BaseFiabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The bar's warehouses and stock (articles 1 to 4); a box of 12, a unit, and "XX"
        // that no order unit is; orders 1 and 2 of supplier 1, three lines of 5 each,
        // awaited (reservarPedidos).
        prepararAlmacenes();
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET ACUM_COMPRAS = 0, PRECIO_MEDIO = 0"));
        sql(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ', 'Caja', 12), "
                           "('UD', 'Unidad', 1)"));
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
        reservarPedidos();
    }

    // What the orders await before any note: order 1 in warehouse 1 5 boxes of 12 of
    // articles 2 and 3 and 5 units of 4; order 2 in warehouse 2 5 boxes of 3 and of 4
    // (article 5 keeps no stock). Rows that are missing are made with it; what each
// order awaits of each article is kept as the back office keeps it.
    void reservarPedidos() {
        for (const auto& [almacen, articulo, unidades] :
             {std::tuple{1, 2, 60}, std::tuple{1, 3, 60}, std::tuple{1, 4, 5}, std::tuple{2, 3, 60}, std::tuple{2, 4, 60}}) {
            const plataforma::bd::Params p{{QStringLiteral("al"), almacen},
                                           {QStringLiteral("ar"), articulo},
                                           {QStringLiteral("u"), unidades}};
            if (escalar(QStringLiteral("SELECT COUNT(*) FROM PV_STOCK WHERE ID_ALMACEN = :al AND ID_ARTICULO = :ar"), p)
                    .toInt() == 0)
                sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK) VALUES (:al, :ar, 0)"), p);
            sql(QStringLiteral("UPDATE PV_STOCK SET PENDIENTE_RECIBIR = :u WHERE ID_ALMACEN = :al AND ID_ARTICULO = :ar"), p);
        }
        sql(QStringLiteral("DELETE FROM PV_PEDIDOS_ESPERA"));
        pendiente::LlenarEsperas(conexion());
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
    sql(QStringLiteral("DELETE FROM PV_STOCK"));  // the transfers make the rows but those of what the orders await
    reservarPedidos();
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

// Each round desks 1 and 2 (both on warehouse 1) sell batches on series of their own
// and close them, two back offices write and transfer notes into both warehouses, and
// a third deletes the desks' series with their tickets beside the closings; one of the
// five is killed at a random moment, the others go on past that and are killed too.
// After every round the rules hold, the stock rule among them: what a closing took
// for a ticket stays when the ticket's series is deleted afterwards, and a ticket
// deleted before any closing accounted it takes nothing.
TEST_P(MuertesAlbaranes, ConCierresYSeriesBorradas) {
    const std::uint64_t s = semilla();
    SCOPED_TRACE("semilla " + std::to_string(s) + " (MVLT_SEMILLA=" + std::to_string(s) + " repite la prueba)");
    std::mt19937_64 azar(s);
    const auto lanzar = [this](int cual, std::uint64_t x) {
        const QStringList semilla{QStringLiteral("--semilla"), QString::number(x)};
        if (cual < 2) return conductor(cual + 1, QStringList{QStringLiteral("--tarea"), QStringLiteral("cierres")} + semilla);
        if (cual < 4) return albaranes(x);
        return conductor(1, QStringList{QStringLiteral("--tarea"), QStringLiteral("borrarseries")} + semilla);
    };
    const auto reglas = [this] {
        return (invariantes(conexion(), motor(), false) + invariantesAlbaranes(conexion()))
            .join(QLatin1Char('\n'))
            .toStdString();
    };
    rondasDeVarios(azar, rondasAlAzar(6), 5, lanzar, reglas);
    if (HasFatalFailure()) return;

    // How much the killed rounds did depends on the machine's pace. So that the rule
    // is always seen on a series deleted after its closing, desk 1 then works alone
    // through a few closings and the series its closings accounted are deleted with
    // their tickets, until a closing has taken stock and such a series is gone.
    const auto hecho = [this] {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM MVLT_TICKETS_BORRADOS WHERE CONTABILIZA <> 0")).toInt() > 0 &&
               escalar(QStringLiteral("SELECT SUM(ACUM_VENTAS) FROM PV_ARTICULOS")).toDouble() > 0;
    };
    for (int vez = 0; vez < 10 && !hecho(); ++vez) {
        const auto caja = conductor(1, {QStringLiteral("--tarea"), QStringLiteral("cierres"), QStringLiteral("--semilla"),
                                        QString::number(azar()), QStringLiteral("--pasos"), QStringLiteral("8")});
        ASSERT_TRUE(caja->terminar()) << caja->salida();
        ASSERT_TRUE(caja->terminoBien()) << caja->salida();
        ASSERT_TRUE(caja->lineas(QStringLiteral("error")).isEmpty()) << caja->salida();
        const auto series = conexion().select(QStringLiteral("SELECT DISTINCT SERIE FROM PV_FACTURAS WHERE CONTABILIZA "
                                                             "<> 0 AND SERIE LIKE 'S%' ORDER BY SERIE"));
        for (int r = 0; r < series->rowCount(); ++r) {
            try {
                BorrarSerieConDocumentos(conexion(), 1, series->value(r, 0).toString());
            } catch (const SerieConTicketsAbiertos&) {
                // a ticket a killed desk left open keeps its series
            }
        }
    }
    const std::string r = reglas();
    EXPECT_TRUE(r.empty()) << r;
    EXPECT_GT(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARQUEO WHERE Contabilizado <> 0")).toInt(), 0);
    EXPECT_TRUE(hecho()) << "ningún cierre ha tomado existencias o ninguna serie se ha borrado con tickets contabilizados";
}

MVLT_EN_AMBOS_MOTORES(MuertesAlbaranes);

}  // namespace
}  // namespace fiabilidad

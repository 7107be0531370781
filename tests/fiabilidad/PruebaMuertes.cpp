// Desks killed with SIGKILL in the middle of their work: whatever the moment,
// the database keeps its rules and the desk starts and sells again with nobody
// touching the database.

#include "Fiabilidad.h"

#include <chrono>
#include <random>
#include <thread>

namespace fiabilidad {
namespace {

class Muertes : public BaseFiabilidad {
protected:
    void SetUp() override {
        BaseFiabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prepararAlmacenes();  // the desks' closings take stock
    }

    std::string rotas(bool recuperado) {
        return (invariantes(conexion(), motor(), recuperado) + invariantesStock(conexion()))
            .join(QLatin1Char('\n'))
            .toStdString();
    }

    // The desk sells a while and ends well.
    void vendeDeNuevo(std::uint64_t s) {
        const auto d = conductor(1, {QStringLiteral("--tarea"), QStringLiteral("vender"), QStringLiteral("--pasos"),
                                     QStringLiteral("40"), QStringLiteral("--semilla"), QString::number(s)});
        ASSERT_TRUE(d->terminar()) << d->salida();
        EXPECT_TRUE(d->terminoBien()) << d->salida();
        EXPECT_TRUE(d->lineas(QStringLiteral("error")).isEmpty()) << d->salida();
        EXPECT_FALSE(d->lineas(QStringLiteral("toque")).isEmpty()) << d->salida();
    }
};

// Each round desk 1 sells, or closes and opens batches, while desk 2 sells; desk
// 1 is killed after a random number of its steps plus a random fraction of a
// millisecond (one round in four at a random moment of its start, which opens a
// batch when the last round left none open); desk 2 must go on past that (the
// dead desk holds no lock), then it is killed too. After every round the rules
// hold and both desks start again.
TEST_P(Muertes, EnMomentosAlAzar) {
    const std::uint64_t s = semilla();
    SCOPED_TRACE("semilla " + std::to_string(s) + " (MVLT_SEMILLA=" + std::to_string(s) + " repite la prueba)");
    std::mt19937_64 azar(s);
    auto entre = [&azar](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    auto esperarAlAzar = [&entre](int hastaMicros) {
        std::this_thread::sleep_for(std::chrono::microseconds(entre(0, hastaMicros)));
    };

    const int rondas = rondasAlAzar(20);
    for (int ronda = 0; ronda < rondas; ++ronda) {
        const QString tarea = ronda % 2 == 1 ? QStringLiteral("lotes") : QStringLiteral("vender");
        const bool alArrancar = ronda % 4 == 2;
        SCOPED_TRACE("ronda " + std::to_string(ronda) + ", caja 1 en " + tarea.toStdString() +
                     (alArrancar ? " muerta al arrancar" : ""));
        const auto uno =
            conductor(1, {QStringLiteral("--tarea"), tarea, QStringLiteral("--semilla"), QString::number(azar())});
        const auto dos = conductor(2, {QStringLiteral("--tarea"), QStringLiteral("vender"), QStringLiteral("--semilla"),
                                       QString::number(azar())});
        ASSERT_TRUE(dos->esperar(QStringLiteral("inicio"))) << "la caja 2 no arranca:\n" << dos->salida();
        if (alArrancar) {
            esperarAlAzar(300000);
        } else {
            ASSERT_TRUE(uno->esperar(QStringLiteral("inicio"))) << "la caja 1 no arranca:\n" << uno->salida();
            ASSERT_TRUE(uno->esperarLineas(static_cast<int>(uno->leidas.size()) + entre(1, 25))) << uno->salida();
            esperarAlAzar(1500);
        }
        uno->matar();
        EXPECT_TRUE(dos->esperarLineas(static_cast<int>(dos->leidas.size()) + 5))
            << "la caja 2 se para cuando muere la 1:\n"
            << dos->salida();
        esperarAlAzar(1500);
        dos->matar();
        EXPECT_TRUE(uno->lineas(QStringLiteral("error")).isEmpty()) << uno->salida();
        EXPECT_TRUE(dos->lineas(QStringLiteral("error")).isEmpty()) << dos->salida();

        const std::string r = rotas(false);
        EXPECT_TRUE(r.empty()) << r << "\ncaja 1:\n" << uno->salida();
        if (!r.empty()) break;
    }

    vendeDeNuevo(s);
    const std::string r = rotas(true);
    EXPECT_TRUE(r.empty()) << r;
}

// Each round desk 1 sells and charges tickets on series of its own, which the
// back office deletes with their documents every three tickets, while desk 2 sells
// on series "A"; desk 1 is killed at a random moment, desk 2 after it. The rules
// hold after every round: no line or payment outlives its ticket, no series
// counter its tickets, nor any ticket its counter.
TEST_P(Muertes, BorrandoSeries) {
    const std::uint64_t s = semilla();
    SCOPED_TRACE("semilla " + std::to_string(s) + " (MVLT_SEMILLA=" + std::to_string(s) + " repite la prueba)");
    std::mt19937_64 azar(s);
    auto entre = [&azar](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };

    int borradas = 0;
    const int rondas = rondasAlAzar(10);
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        const auto uno = conductor(1, {QStringLiteral("--tarea"), QStringLiteral("series"), QStringLiteral("--semilla"),
                                       QString::number(azar())});
        const auto dos = conductor(2, {QStringLiteral("--tarea"), QStringLiteral("vender"), QStringLiteral("--semilla"),
                                       QString::number(azar())});
        ASSERT_TRUE(uno->esperar(QStringLiteral("inicio"))) << "la caja 1 no arranca:\n" << uno->salida();
        ASSERT_TRUE(dos->esperar(QStringLiteral("inicio"))) << "la caja 2 no arranca:\n" << dos->salida();
        ASSERT_TRUE(uno->esperarLineas(static_cast<int>(uno->leidas.size()) + entre(5, 40))) << uno->salida();
        std::this_thread::sleep_for(std::chrono::microseconds(entre(0, 3000)));
        uno->matar();
        EXPECT_TRUE(dos->esperarLineas(static_cast<int>(dos->leidas.size()) + 5))
            << "la caja 2 se para cuando muere la 1:\n"
            << dos->salida();
        dos->matar();
        EXPECT_TRUE(uno->lineas(QStringLiteral("error")).isEmpty()) << uno->salida();
        EXPECT_TRUE(dos->lineas(QStringLiteral("error")).isEmpty()) << dos->salida();
        borradas += static_cast<int>(uno->lineas(QStringLiteral("serie-borrada")).size());

        const std::string r = rotas(false);
        EXPECT_TRUE(r.empty()) << r << "\ncaja 1:\n" << uno->salida();
        if (!r.empty()) break;
    }
    EXPECT_GT(borradas, 0) << "ninguna serie llegó a borrarse";
    const std::string r = rotas(true);
    EXPECT_TRUE(r.empty()) << r;
}

// The back office's articles window killed at random moments while it accepts an
// article with one more supplier line and remote printer: each acceptance is there
// whole or not at all, and the window goes on working on the same database.
TEST_P(Muertes, ArticulosEnMomentosAlAzar) {
    const std::uint64_t s = semilla();
    SCOPED_TRACE("semilla " + std::to_string(s) + " (MVLT_SEMILLA=" + std::to_string(s) + " repite la prueba)");
    std::mt19937_64 azar(s);
    auto entre = [&azar](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    // Articles the window accepts: a code, a family and a tax in use.
    sql(QStringLiteral("UPDATE PV_IMPUESTOS SET ACTIVO = :si"), {{QStringLiteral("si"), verdad()}});
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET CODIGO = 'A', ID_FAMILIA = 1"));
    const auto reglas = [this] {
        return (invariantes(conexion(), motor(), false) + invariantesCatalogo(conexion())).join(QLatin1Char('\n')).toStdString();
    };

    const int rondas = rondasAlAzar(10);
    int hechos = 0;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        const auto d = conductor(1, {QStringLiteral("--tarea"), QStringLiteral("catalogo"), QStringLiteral("--semilla"),
                                     QString::number(azar())});
        ASSERT_TRUE(d->esperar(QStringLiteral("inicio"))) << d->salida();
        ASSERT_TRUE(d->esperarLineas(static_cast<int>(d->leidas.size()) + entre(1, 12))) << d->salida();
        std::this_thread::sleep_for(std::chrono::microseconds(entre(0, 1500)));
        d->matar();
        EXPECT_TRUE(d->lineas(QStringLiteral("error")).isEmpty()) << d->salida();
        hechos += static_cast<int>(d->lineas(QStringLiteral("articulo")).size());
        const std::string r = reglas();
        EXPECT_TRUE(r.empty()) << r << "\n" << d->salida();
        if (!r.empty()) break;
    }
    EXPECT_GT(hechos, 0);

    const auto d = conductor(1, {QStringLiteral("--tarea"), QStringLiteral("catalogo"), QStringLiteral("--pasos"),
                                 QStringLiteral("10"), QStringLiteral("--semilla"), QString::number(s)});
    ASSERT_TRUE(d->terminar()) << d->salida();
    EXPECT_TRUE(d->terminoBien()) << d->salida();
    EXPECT_EQ(d->lineas(QStringLiteral("articulo")).size(), 10) << d->salida();
    const std::string r = reglas();
    EXPECT_TRUE(r.empty()) << r;
}

// Killed once the opening screen has written the batch's opening and before the
// main screen marks the batch open: the opening is whole (its float with its
// line, the open tickets parked), and the desk starts again on that batch.
TEST_P(Muertes, TrasEscribirLaApertura) {
    sql(
        QStringLiteral("INSERT INTO PV_FACTURAS (NUMERO, SERIE, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, IDLOTE) "
                       "VALUES ('1', 'A', 1, 1, '0', 0)"));
    sql(QStringLiteral("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, NUM) VALUES (1, 'A', 1)"));
    const auto d = conductor(1, {QStringLiteral("--tarea"), QStringLiteral("lotes"), QStringLiteral("--parar-en"),
                                 QStringLiteral("apertura-escrita")});
    ASSERT_TRUE(d->esperar(QStringLiteral("parada apertura-escrita"))) << d->salida();
    d->matar();
    const std::string antes = rotas(false);
    EXPECT_TRUE(antes.empty()) << antes;
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARQUEO")).toInt(), 1);

    std::string salida;
    ASSERT_TRUE(arrancarPuesto(1, &salida)) << "la caja no arranca tras morir en la apertura:\n" << salida;
    const std::string despues = rotas(true);
    EXPECT_TRUE(despues.empty()) << despues;
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARQUEO")).toInt(), 1) << "otra apertura del mismo lote";
    vendeDeNuevo(7);
}

// Killed once the closing screen has written the closing and before the main
// screen forgets the batch: the closing is whole (the batch accounted, the desk's
// row on the next batch, not active, the stock of a ticket paid in the batch taken
// out of the desk's warehouse), and the desk starts again by opening that one.
TEST_P(Muertes, TrasEscribirElCierre) {
    sql(QStringLiteral("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, NUM) VALUES (1, 'A', 1)"));
    ASSERT_TRUE(arrancarPuesto(1));  // opens batch 1
    sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, SERIE, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, "
                       "IDLOTE, CONTABILIZA) VALUES (100, '1', 'A', 1, 1, '2', 1, 0)"));
    sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, ID_ARTICULO) "
                       "VALUES (100, 1, 3, '0', 2)"));
    const auto d = conductor(1, {QStringLiteral("--tarea"), QStringLiteral("lotes"), QStringLiteral("--parar-en"),
                                 QStringLiteral("cierre-escrito")});
    ASSERT_TRUE(d->esperar(QStringLiteral("parada cierre-escrito"))) << d->salida();
    d->matar();
    const std::string antes = rotas(false);
    EXPECT_TRUE(antes.empty()) << antes;
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARQUEO WHERE Contabilizado <> 0")).toInt(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT Id_Lote FROM PV_LOTE WHERE Id_Caja = 1")).toInt(), 2);
    EXPECT_LE(escalar(QStringLiteral("SELECT STOCK FROM PV_STOCK WHERE ID_ALMACEN = 1 AND ID_ARTICULO = 2")).toDouble(),
              -3)
        << "el cierre no toma el stock del almacén de la caja";

    std::string salida;
    ASSERT_TRUE(arrancarPuesto(1, &salida)) << "la caja no arranca tras morir en el cierre:\n" << salida;
    const std::string despues = rotas(true);
    EXPECT_TRUE(despues.empty()) << despues;
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARQUEO WHERE Contabilizado <> 0")).toInt(), 1)
        << "el lote se ha cerrado dos veces";
    vendeDeNuevo(7);
}

// A hotel's reception gives rooms to new guests in the back office, each room taken
// from the guest in it, and is killed at random moments: whatever the moment,
// every room keeps exactly one guest (never none, never two), and the reception
// starts again.
TEST_P(Muertes, HuespedesEnSusHabitaciones) {
    for (int h = 1; h <= 6; ++h)
        sql(QStringLiteral("INSERT INTO Clientes (RazonSocial, Habitacion) VALUES (:r, :h)"),
            {{QStringLiteral("r"), QStringLiteral("Huésped %1").arg(h)}, {QStringLiteral("h"), h}});
    const auto ocupacion = [&] {
        return soporte::filasComoTexto(conexion(), QStringLiteral("SELECT Habitacion, COUNT(*) FROM Clientes WHERE "
                                                                  "Habitacion > 0 GROUP BY Habitacion ORDER BY Habitacion"));
    };
    const QString llenas = ocupacion();
    ASSERT_EQ(llenas, QStringLiteral("1:1 | 2:1 | 3:1 | 4:1 | 5:1 | 6:1"));
    const std::uint64_t s = semilla();
    SCOPED_TRACE("semilla " + std::to_string(s) + " (MVLT_SEMILLA=" + std::to_string(s) + " repite la prueba)");
    std::mt19937_64 azar(s);
    auto entre = [&azar](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const int rondas = rondasAlAzar(8);
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        const auto r = conductor(1, {QStringLiteral("--tarea"), QStringLiteral("clientes"), QStringLiteral("--semilla"),
                                     QString::number(azar())});
        ASSERT_TRUE(r->esperar(QStringLiteral("inicio"))) << r->salida();
        ASSERT_TRUE(r->esperarLineas(static_cast<int>(r->leidas.size()) + entre(1, 15))) << r->salida();
        std::this_thread::sleep_for(std::chrono::microseconds(entre(0, 1500)));
        r->matar();
        EXPECT_TRUE(r->lineas(QStringLiteral("error")).isEmpty()) << r->salida();
        EXPECT_EQ(ocupacion().toStdString(), llenas.toStdString()) << r->salida();
    }
    const auto r = conductor(1, {QStringLiteral("--tarea"), QStringLiteral("clientes"), QStringLiteral("--pasos"),
                                 QStringLiteral("5")});
    ASSERT_TRUE(r->terminar()) << r->salida();
    EXPECT_TRUE(r->terminoBien()) << r->salida();
    EXPECT_EQ(r->lineas(QStringLiteral("cliente")).size(), 5) << r->salida();
    EXPECT_EQ(ocupacion().toStdString(), llenas.toStdString());
}

MVLT_EN_AMBOS_MOTORES(Muertes);

}  // namespace
}  // namespace fiabilidad

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/EsperaSqlite.h"
#include "soporte/Motores.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace plataforma::bd;
using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

// The pauses of a connection that waits for the file: short at first, shorter
// the longer it has waited (so that the oldest waiter comes in first), never past
// the time left, and none once the time is up.
TEST(PruebaEsperaSqlite, LasPausasSonCortasYAcabanConElPlazo) {
    const milliseconds plazo(10000);
    struct Caso {
        microseconds esperado;
        double azar;
        microseconds minimo, maximo;
    };
    const Caso casos[] = {
        {microseconds(0), 0.0, microseconds(100), microseconds(1000)},
        {microseconds(0), 0.999, microseconds(100), microseconds(1000)},
        {milliseconds(9999), 0.0, microseconds(1), microseconds(100)},
        {milliseconds(9999), 0.999, microseconds(1), microseconds(100)},
        {milliseconds(10000) - microseconds(30), 0.999, microseconds(1), microseconds(30)},
        {milliseconds(10000), 0.5, microseconds(0), microseconds(0)},
        {milliseconds(60000), 0.5, microseconds(0), microseconds(0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.esperado.count()) + " us, azar " + std::to_string(c.azar));
        const microseconds pausa = busyPause(c.esperado, plazo, c.azar);
        EXPECT_GE(pausa, c.minimo);
        EXPECT_LE(pausa, c.maximo);
    }
    // the longer the wait so far, the shorter the pause, for the same draw
    for (const double azar : {0.0, 0.5, 0.999})
        EXPECT_LT(busyPause(milliseconds(50), plazo, azar), busyPause(microseconds(0), plazo, azar));
    // the draw spreads the pauses of waiters that started together
    EXPECT_LT(busyPause(microseconds(0), plazo, 0.0), busyPause(microseconds(0), plazo, 0.999));
    EXPECT_EQ(busyPause(microseconds(0), milliseconds(0), 0.5), microseconds(0));
}

// Desks writing at once to one database, each through its own connection: every
// transaction waits its turn and none fails with "database is locked".
class PruebaEscriturasALaVez : public soporte::PruebaMotores {};

TEST_P(PruebaEscriturasALaVez, TodasLasTransaccionesTerminan) {
    const ConnectionParams p = soporte::baseNueva(motor());
    {
        auto db = openEngine(p);
        db->execute(QStringLiteral("CREATE TABLE CONTADOR (ID INTEGER PRIMARY KEY, N INTEGER)"));
        db->execute(QStringLiteral("CREATE TABLE APUNTES (CONEXION INTEGER, N INTEGER, PRIMARY KEY (CONEXION, N))"));
        db->execute(QStringLiteral("INSERT INTO CONTADOR (ID, N) VALUES (1, 0)"));
    }
    constexpr int kConexiones = 4;
    constexpr int kTransacciones = 75;
    const QString bloqueo = motor() == EngineKind::MariaDB ? QStringLiteral(" FOR UPDATE") : QString();
    std::vector<std::string> errores(kConexiones);
    auto escribir = [&](int conexion) {
        try {
            Connection c;
            c.open(p);
            for (int i = 0; i < kTransacciones; ++i) {
                Transaction t(c);
                const int n = c.scalar(QStringLiteral("SELECT N FROM CONTADOR WHERE ID = 1") + bloqueo).toInt();
                c.execute(QStringLiteral("UPDATE CONTADOR SET N = :n WHERE ID = 1"), {{QStringLiteral("n"), n + 1}});
                c.execute(QStringLiteral("INSERT INTO APUNTES (CONEXION, N) VALUES (:c, :n)"),
                          {{QStringLiteral("c"), conexion}, {QStringLiteral("n"), n + 1}});
                t.commit();
            }
        } catch (const std::exception& e) {
            errores[static_cast<size_t>(conexion)] = e.what();
        }
    };
    std::vector<std::thread> hilos;
    for (int n = 0; n < kConexiones; ++n) hilos.emplace_back(escribir, n);
    for (std::thread& h : hilos) h.join();
    for (const std::string& e : errores) EXPECT_EQ(e, "");

    auto db = openEngine(p);
    constexpr int kTotal = kConexiones * kTransacciones;
    EXPECT_EQ(db->query(QStringLiteral("SELECT N FROM CONTADOR"))->value(0, 0).toInt(), kTotal);
    const auto apuntes = db->query(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT N), MIN(N), MAX(N) FROM APUNTES"));
    EXPECT_EQ(apuntes->value(0, 0).toInt(), kTotal);
    EXPECT_EQ(apuntes->value(0, 1).toInt(), kTotal);
    EXPECT_EQ(apuntes->value(0, 2).toInt(), 1);
    EXPECT_EQ(apuntes->value(0, 3).toInt(), kTotal);
}

MVLT_EN_AMBOS_MOTORES(PruebaEscriturasALaVez);

// A connection gives up once its time is over, saying that another desk holds
// the file, and goes on working once the file is free.
TEST(PruebaEsperaSqlite, QuienEsperaMasQueSuPlazoSeRinde) {
    const ConnectionParams p = soporte::baseNueva(EngineKind::SQLCipher);
    auto primera = openEngine(p);
    primera->execute(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    for (const int plazo : {0, 20}) {
        SCOPED_TRACE(plazo);
        ConnectionParams corta = p;
        corta.busyTimeoutMs = plazo;
        auto segunda = openEngine(corta);
        primera->begin();
        primera->execute(QStringLiteral("INSERT INTO T VALUES (1)"));
        try {
            segunda->begin();
            ADD_FAILURE() << "la segunda conexión no esperó al fichero";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), plataforma::bd::ErrorKind::Busy) << e.what();
            EXPECT_TRUE(e.details().contains(QStringLiteral("database is locked"))) << e.details().toStdString();
        }
        primera->commit();
        segunda->begin();
        segunda->execute(QStringLiteral("INSERT INTO T VALUES (2)"));
        segunda->commit();
    }
    EXPECT_EQ(primera->query(QStringLiteral("SELECT COUNT(*) FROM T"))->value(0, 0).toInt(), 4);
}

}  // namespace

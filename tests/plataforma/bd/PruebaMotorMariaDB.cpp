#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "soporte/Motores.h"

using namespace plataforma::bd;

namespace {

std::string mensaje(const QString& host) {
    ConnectionParams p;
    p.kind = EngineKind::MariaDB;
    p.host = host;
    p.user = QStringLiteral("root");
    try {
        openEngine(p);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return "se conectó";
}

TEST(PruebaMotorMariaDB, SinServidorLoDiceConElNombreDelServidor) {
    for (const char* host : {"/tmp/mvlt-no-existe/mysqld.sock", "127.0.0.1:1"}) {
        SCOPED_TRACE(host);
        const std::string prefijo = std::string("No se puede conectar con el servidor MariaDB ") + host + ": ";
        const std::string m = mensaje(QString::fromUtf8(host));
        EXPECT_EQ(m.rfind(prefijo, 0), 0u) << m;
        EXPECT_GT(m.size(), prefijo.size());
    }
}

TEST(PruebaMotorMariaDB, LaSesionAdmiteEspaciosTrasLasFuncionesYUtf8mb4) {
    if (soporte::servidorMariaDB().isEmpty()) GTEST_SKIP() << "sin servidor MariaDB (MVLT_TEST_MARIADB)";
    auto db = openEngine(soporte::baseNueva(EngineKind::MariaDB));
    auto rs = db->query(QStringLiteral("SELECT @@SESSION.sql_mode, @@character_set_client, CONCAT ('a', 'b'), :emoji"),
                        {{QStringLiteral("emoji"), QStringLiteral("🍺 caña")}});
    const QStringList modos = rs->value(0, 0).toString().split(QLatin1Char(','));
    EXPECT_TRUE(modos.contains(QStringLiteral("IGNORE_SPACE")));
    EXPECT_FALSE(modos.contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    EXPECT_EQ(rs->value(0, 1).toString(), QStringLiteral("utf8mb4"));
    EXPECT_EQ(rs->value(0, 2).toString(), QStringLiteral("ab"));
    EXPECT_EQ(rs->value(0, 3).toString(), QStringLiteral("🍺 caña"));
}

}  // namespace

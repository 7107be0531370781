#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "soporte/Motores.h"

#include <QCoreApplication>

using namespace plataforma::bd;

namespace {

ConnectionParams servidor(const QString& host) {
    ConnectionParams p;
    p.kind = EngineKind::MariaDB;
    p.host = host;
    p.user = QStringLiteral("root");
    return p;
}

// The error of a connection that is refused.
DatabaseError rechazo(const ConnectionParams& p) {
    try {
        openEngine(p);
    } catch (const DatabaseError& e) {
        return e;
    }
    return DatabaseError(QStringLiteral("se conectó"));
}

TEST(PruebaMotorMariaDB, SinServidorLoDiceConElNombreDelServidor) {
    for (const char* host : {"/tmp/mvlt-no-existe/mysqld.sock", "127.0.0.1:1"}) {
        SCOPED_TRACE(host);
        const DatabaseError e = rechazo(servidor(QString::fromUtf8(host)));
        EXPECT_EQ(e.kind(), ErrorKind::Unreachable) << e.what();
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("No se puede conectar con el servidor de base de datos ") +
                                           QString::fromUtf8(host) + QStringLiteral(": no responde.")))
            << e.what();
        EXPECT_TRUE(e.details().contains(QStringLiteral("Can't connect"))) << e.details().toStdString();
    }
}

// What the server refuses names the server, the user or the database, and says what to correct.
TEST(PruebaMotorMariaDB, UnServidorQueRechazaLaConexionLoDiceClaro) {
    if (soporte::servidorMariaDB().isEmpty()) GTEST_SKIP() << "sin servidor MariaDB (MVLT_TEST_MARIADB)";
    const ConnectionParams nueva = soporte::baseNueva(EngineKind::MariaDB);

    ConnectionParams usuario = servidor(nueva.host);
    usuario.user = QStringLiteral("nadie_mvlt");
    usuario.password = QStringLiteral("secreto-que-no-se-muestra");
    DatabaseError e = rechazo(usuario);
    EXPECT_EQ(e.kind(), ErrorKind::LoginRefused) << e.what();
    EXPECT_TRUE(e.message().contains(QStringLiteral("no acepta el usuario \"nadie_mvlt\""))) << e.what();
    EXPECT_FALSE(e.message().contains(usuario.password));
    EXPECT_FALSE(e.details().contains(usuario.password));

    ConnectionParams base = servidor(nueva.host);
    base.database = QStringLiteral("mvlt_no_existe");
    e = rechazo(base);
    EXPECT_EQ(e.kind(), ErrorKind::NotFound) << e.what();
    EXPECT_TRUE(e.message().contains(QStringLiteral("no tiene la base de datos mvlt_no_existe"))) << e.what();

    ConnectionParams tabla = nueva;
    tabla.requiredTable = QStringLiteral("PV_LOTE");
    e = rechazo(tabla);
    EXPECT_EQ(e.kind(), ErrorKind::Foreign) << e.what();
    EXPECT_TRUE(e.message().contains(QStringLiteral("no tiene la tabla PV_LOTE"))) << e.what();
    openEngine(nueva)->execute(QStringLiteral("CREATE TABLE PV_LOTE (ID INTEGER)"));
    EXPECT_NO_THROW(openEngine(tabla));
}

// A user whose password is right but who has no rights on the database is told so,
// and that the rights must be granted; once granted, the same user connects.
TEST(PruebaMotorMariaDB, UnUsuarioSinPermisosSobreLaBaseLoDice) {
    if (soporte::servidorMariaDB().isEmpty()) GTEST_SKIP() << "sin servidor MariaDB (MVLT_TEST_MARIADB)";
    const ConnectionParams nueva = soporte::baseNueva(EngineKind::MariaDB);
    const QString cuenta = QStringLiteral("'sinpermisos_%1'@'localhost'").arg(QCoreApplication::applicationPid());
    auto root = openEngine(servidor(nueva.host));
    root->execute(QStringLiteral("DROP USER IF EXISTS ") + cuenta);
    root->execute(QStringLiteral("CREATE USER ") + cuenta + QStringLiteral(" IDENTIFIED BY 'Clave-2024'"));
    struct Borrar {
        std::unique_ptr<Engine>& root;
        QString cuenta;
        ~Borrar() { root->execute(QStringLiteral("DROP USER IF EXISTS ") + cuenta); }
    } borrar{root, cuenta};

    ConnectionParams usuario = nueva;
    usuario.user = QStringLiteral("sinpermisos_%1").arg(QCoreApplication::applicationPid());
    usuario.password = QStringLiteral("Clave-2024");
    const DatabaseError e = rechazo(usuario);
    EXPECT_EQ(e.kind(), ErrorKind::LoginRefused) << e.what();
    EXPECT_EQ(e.message(), QStringLiteral("El usuario \"%1\" no tiene permisos sobre la base de datos %2 del servidor "
                                          "%3. Un administrador del servidor debe concedérselos con GRANT ALL "
                                          "PRIVILEGES ON %2.*, como indica la instalación.")
                               .arg(usuario.user, nueva.database, nueva.host));
    EXPECT_TRUE(e.details().contains(QStringLiteral("(1044)"))) << e.details().toStdString();
    EXPECT_FALSE(e.details().contains(usuario.password));

    root->execute(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO ").arg(nueva.database) + cuenta);
    EXPECT_NO_THROW(openEngine(usuario));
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

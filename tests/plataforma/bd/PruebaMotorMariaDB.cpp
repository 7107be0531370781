/*
 * Checks what a user is told when a MariaDB connection or statement is refused: an unreachable
 * server, an unknown user, a missing database or required table, and a user without privileges.
 * Each case is expected as a DatabaseError with a given ErrorKind, a message in Spanish that names
 * the server, user or database, and the server's own text only in details(). rechazo turns the
 * exception from openEngine into a value that the checks can read. The first test needs no server,
 * while the others skip when soporte::servidorMariaDB() is empty and otherwise build their cases
 * on a new database from soporte::baseNueva.
 */
#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "soporte/Motores.h"

#include <QCoreApplication>

#include <functional>

using namespace plataforma::bd;

namespace {

// Sets only the kind, the host and the user root; every other field keeps its default, so a
// database is chosen only when a caller sets one.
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
    // When the connection succeeds, a made-up error is returned instead, whose message lacks every
    // expected phrase, so the caller's checks fail and print it.
    return DatabaseError(QStringLiteral("se conectó"));
}

TEST(PruebaMotorMariaDB, SinServidorLoDiceConElNombreDelServidor) {
    // A socket path in a folder that does not exist, and TCP port 1, where nothing listens; the
    // host text has to appear verbatim in the message in either form.
    for (const char* host : {"/tmp/mvlt-no-existe/mysqld.sock", "127.0.0.1:1"}) {
        SCOPED_TRACE(host);
        const DatabaseError e = rechazo(servidor(QString::fromUtf8(host)));
        EXPECT_EQ(e.kind(), ErrorKind::Unreachable) << e.what();
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("No se puede conectar con el servidor de base de datos ") +
                                           QString::fromUtf8(host) + QStringLiteral(": no responde.")))
            << e.what();
        // The client's own English text (Can't connect) is kept in details(), apart from the
        // message.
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
    // The password must appear in neither the message nor the details.
    EXPECT_FALSE(e.message().contains(usuario.password));
    EXPECT_FALSE(e.details().contains(usuario.password));

    ConnectionParams base = servidor(nueva.host);
    base.database = QStringLiteral("mvlt_no_existe");
    e = rechazo(base);
    EXPECT_EQ(e.kind(), ErrorKind::NotFound) << e.what();
    EXPECT_TRUE(e.message().contains(QStringLiteral("no tiene la base de datos mvlt_no_existe"))) << e.what();

    ConnectionParams tabla = nueva;
    tabla.requiredTable = QStringLiteral("PV_LOTE");
    // The server accepts this connection; the refusal comes from requiredTable, which is classed
    // Foreign. The same parameters open once the table exists.
    e = rechazo(tabla);
    EXPECT_EQ(e.kind(), ErrorKind::Foreign) << e.what();
    EXPECT_TRUE(e.message().contains(QStringLiteral("no tiene la tabla PV_LOTE"))) << e.what();
    openEngine(nueva)->execute(QStringLiteral("CREATE TABLE PV_LOTE (ID INTEGER)"));
    EXPECT_NO_THROW(openEngine(tabla));
}

// A user whose password is right but who has no rights is told so, and what an
// administrator must grant, whichever statement meets the refusal: the connection
// to the database, the creation of a database (1044) or a write on a table it may
// only read (1142). Once granted, the same user connects and writes.
TEST(PruebaMotorMariaDB, UnUsuarioSinPermisosSobreLaBaseLoDice) {
    if (soporte::servidorMariaDB().isEmpty()) GTEST_SKIP() << "sin servidor MariaDB (MVLT_TEST_MARIADB)";
    const ConnectionParams nueva = soporte::baseNueva(EngineKind::MariaDB);
    // The process id in the name keeps runs that share one server from colliding on the same
    // account.
    const QString nombre = QStringLiteral("sinpermisos_%1").arg(QCoreApplication::applicationPid());
    const QString cuenta = QStringLiteral("'%1'@'localhost'").arg(nombre);
    auto root = openEngine(servidor(nueva.host));
    // The account is dropped first so that one left by a run that stopped halfway does not make
    // CREATE USER fail.
    root->execute(QStringLiteral("DROP USER IF EXISTS ") + cuenta);
    root->execute(QStringLiteral("CREATE USER ") + cuenta + QStringLiteral(" IDENTIFIED BY 'Clave-2024'"));
    // Declared after root, so it is destroyed before root and can still use it; the account is
    // dropped however the test ends, a failed ASSERT included.
    struct Borrar {
        std::unique_ptr<Engine>& root;
        QString cuenta;
        ~Borrar() { root->execute(QStringLiteral("DROP USER IF EXISTS ") + cuenta); }
    } borrar{root, cuenta};
    openEngine(nueva)->execute(QStringLiteral("CREATE TABLE PV_LOTE (ID INTEGER)"));

    ConnectionParams usuario = nueva;
    usuario.user = nombre;
    usuario.password = QStringLiteral("Clave-2024");
    // Without a database the connection succeeds, so the refusal (1044) comes only at CREATE
    // DATABASE.
    ConnectionParams sinBase = usuario;
    sinBase.database.clear();
    const QString otra = nueva.database + QStringLiteral("_otra");
    const struct {
        const char* nombre;
        std::function<void()> hacer;
        QString base, codigo;
    } casos[] = {
        {"al conectar", [&] { openEngine(usuario); }, nueva.database, QStringLiteral("(1044)")},
        {"al crear la base", [&] { openEngine(sinBase)->execute(QStringLiteral("CREATE DATABASE ") + otra); }, otra,
         QStringLiteral("(1044)")},
        {"al escribir en una tabla que solo puede leer",
         [&] {
             // SELECT alone lets the connection through, so the refusal (1142) comes at the
             // INSERT.
             root->execute(QStringLiteral("GRANT SELECT ON %1.PV_LOTE TO ").arg(nueva.database) + cuenta);
             openEngine(usuario)->execute(QStringLiteral("INSERT INTO PV_LOTE (ID) VALUES (1)"));
         },
         nueva.database, QStringLiteral("(1142)")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The placeholder stays only when nothing throws, and then the kind and message checks
        // fail.
        DatabaseError e(QStringLiteral("no hubo error"));
        try {
            caso.hacer();
        } catch (const DatabaseError& error) {
            e = error;
        }
        EXPECT_EQ(e.kind(), ErrorKind::LoginRefused) << e.what();
        // The message names the user, the database concerned, the server and the account, and
        // gives the GRANT statement to run.
        EXPECT_EQ(e.message(), QStringLiteral("El usuario \"%1\" no tiene permisos sobre la base de datos %2 del servidor "
                                              "%3. Un administrador del servidor debe concedérselos, como indica la "
                                              "instalación: GRANT ALL PRIVILEGES ON %2.* TO %4;")
                                   .arg(nombre, caso.base, nueva.host, cuenta));
        EXPECT_TRUE(e.details().contains(caso.codigo)) << e.details().toStdString();
        EXPECT_FALSE(e.details().contains(usuario.password));
    }

    root->execute(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO ").arg(nueva.database) + cuenta);
    EXPECT_NO_THROW(openEngine(usuario)->execute(QStringLiteral("INSERT INTO PV_LOTE (ID) VALUES (1)")));
}

TEST(PruebaMotorMariaDB, LaSesionAdmiteEspaciosTrasLasFuncionesYUtf8mb4) {
    if (soporte::servidorMariaDB().isEmpty()) GTEST_SKIP() << "sin servidor MariaDB (MVLT_TEST_MARIADB)";
    auto db = openEngine(soporte::baseNueva(EngineKind::MariaDB));
    // CONCAT followed by a space parses only with IGNORE_SPACE, and the parameter holds a
    // character outside the basic plane, which needs utf8mb4.
    auto rs = db->query(QStringLiteral("SELECT @@SESSION.sql_mode, @@character_set_client, CONCAT ('a', 'b'), :emoji"),
                        {{QStringLiteral("emoji"), QStringLiteral("🍺 caña")}});
    const QStringList modos = rs->value(0, 0).toString().split(QLatin1Char(','));
    EXPECT_TRUE(modos.contains(QStringLiteral("IGNORE_SPACE")));
    // Backslash escapes must stay on, since the quoting checked in PruebaMotor writes a backslash
    // as an escape.
    EXPECT_FALSE(modos.contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    EXPECT_EQ(rs->value(0, 1).toString(), QStringLiteral("utf8mb4"));
    EXPECT_EQ(rs->value(0, 2).toString(), QStringLiteral("ab"));
    EXPECT_EQ(rs->value(0, 3).toString(), QStringLiteral("🍺 caña"));
}

}  // namespace

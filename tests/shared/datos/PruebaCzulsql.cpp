/*
 * Checks what CZULSQL builds from a file and password, or from a server type, database, host, user
 * and password: the dialect each constructor picks, the connection string it composes, the SQL
 * literals it writes for dates, booleans and numbers, and the engine parameters it gives. Each
 * test builds objects and compares fields or results with fixed expected values. Type 1 gives a
 * different provider in the administration program than in the terminal, and type 0 gives the
 * Access dialect with an empty connection string.
 */
#include "shared/datos/Czulsql.h"

#include "plataforma/bd/Error.h"

#include <gtest/gtest.h>

namespace {

// The 18:30 never shows in the expected date literals, so every dialect drops the time of day.
const QDateTime kCatorceSeptiembre(QDate(2006, 9, 14), QTime(18, 30));

TEST(CZULSQL, CadenasDeConexion) {
    // nombre only labels the case in SCOPED_TRACE output; tipo and cadena are what the object must
    // hold and return.
    struct Caso {
        const char* nombre;
        CZULSQL bd;
        TDialectoSQL tipo;
        QString cadena;
    };
    // Paths stay in the connection string exactly as given, backslashes included; types 1 and 3
    // both give the SQL Server dialect but differ in provider when run in the terminal.
    const Caso casos[] = {
        {"fichero sin contraseña", CZULSQL(QStringLiteral("./Datos/MVLT.mdb"), QString()), dlAccess,
         QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=./Datos/MVLT.mdb;")},
        {"fichero con contraseña", CZULSQL(QStringLiteral(".\\Datos\\MVLT.mdb"), QStringLiteral("clave")), dlAccess,
         QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=.\\Datos\\MVLT.mdb;Jet OLEDB:Database password "
                        "=clave;Mode=ReadWrite|Share Deny None;Persist Security Info=False")},
        {"mysql", CZULSQL(2, QStringLiteral("miranvelta"), QStringLiteral("servidor"), QStringLiteral("pepe"),
                          QStringLiteral("secreto")),
         dlMySQL,
         QStringLiteral("Provider=MSDASQL.1;Password=secreto;User ID=pepe;Extended Properties='DATABASE=miranvelta;"
                        "DRIVER={MySQL ODBC 3.51 Driver};PWD=secreto;SERVER=servidor;UID=pepe';")},
        {"sql server en el terminal", CZULSQL(1, QStringLiteral("MiranVelta"), QStringLiteral("LocalHost"),
                                              QStringLiteral("root"), QString()),
         dlSQLServer,
         QStringLiteral("Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=root;Initial "
                        "Catalog=MiranVelta;Data Source=LocalHost")},
        {"sql server en la administración",
         CZULSQL(1, QStringLiteral("MiranVelta"), QStringLiteral("LocalHost"), QStringLiteral("root"), QString(),
                 CZULSQL::Programa::Admin),
         dlSQLServer,
         QStringLiteral("Provider=SQLNCLI.1;Password=;Persist Security Info=True;User ID=root;Initial "
                        "Catalog=MiranVelta;Data Source=LocalHost")},
        {"tipo 3 en el terminal", CZULSQL(3, QStringLiteral("B"), QStringLiteral("H"), QStringLiteral("U"),
                                          QStringLiteral("P")),
         dlSQLServer,
         QStringLiteral("Provider=SQLNCLI.1;Password=P;Persist Security Info=True;User ID=U;Initial Catalog=B;Data "
                        "Source=H")},
        {"tipo 0 en forma de servidor", CZULSQL(0, QStringLiteral("B"), QStringLiteral("H"), QStringLiteral("U"),
                                                QStringLiteral("P")),
         dlAccess, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.bd.Tipo, c.tipo);
        EXPECT_EQ(c.bd.CadenaConexion(), c.cadena);
    }
}

// The MySQL string carries user and password twice, once as provider fields and once inside the
// quoted Extended Properties, which the trailing "';" closes.
TEST(CZULSQL, LaCadenaMySQLRepiteUsuarioYContrasena) {
    const CZULSQL bd(2, QStringLiteral("miranvelta"), QStringLiteral("h"), QStringLiteral("usuarioX"),
                     QStringLiteral("claveY"));
    EXPECT_EQ(bd.Conexion.count(QStringLiteral("usuarioX")), 2);
    EXPECT_EQ(bd.Conexion.count(QStringLiteral("claveY")), 2);
    EXPECT_TRUE(bd.Conexion.endsWith(QStringLiteral("';")));
    EXPECT_EQ(bd.Usuario, QStringLiteral("usuarioX"));
    EXPECT_EQ(bd.BaseDatos, QStringLiteral("miranvelta"));
    EXPECT_EQ(bd.Servidor, QStringLiteral("h"));
}

TEST(CZULSQL, Literales) {
    const CZULSQL access(QStringLiteral("f.mdb"), QStringLiteral("p"));
    const CZULSQL sqlServer(1, QStringLiteral("B"), QStringLiteral("H"), QStringLiteral("U"), QString());
    const CZULSQL mysql(2, QStringLiteral("B"), QStringLiteral("H"), QStringLiteral("U"), QString());
    struct Caso {
        QString obtenido, esperado;
    };
    // The MySQL date is a count of whole days from 1899-12-30: that day at 23:59 gives 0, and
    // 2006-09-14 is 38974 days later.
    const Caso casos[] = {
        {access.FechaSQL(kCatorceSeptiembre), QStringLiteral("#2006/09/14#")},
        {sqlServer.FechaSQL(kCatorceSeptiembre), QStringLiteral(" Convert(datetime,'2006/09/14',102) ")},
        {mysql.FechaSQL(kCatorceSeptiembre), QStringLiteral(" 38974 ")},
        {access.FechaSQL(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), QStringLiteral("#1899/12/30#")},
        {mysql.FechaSQL(QDateTime(QDate(1899, 12, 30), QTime(23, 59))), QStringLiteral(" 0 ")},
        {access.BooleanoSQL(true), QStringLiteral(" -1 ")},
        {access.BooleanoSQL(false), QStringLiteral(" 0 ")},
        {sqlServer.BooleanoSQL(true), QStringLiteral(" 1 ")},
        {mysql.BooleanoSQL(true), QStringLiteral(" 1 ")},
        {mysql.BooleanoSQL(false), QStringLiteral(" 0 ")},
        {access.FloatSQL(2.5), QStringLiteral("2.5")},
        {access.FloatSQL(1000000), QStringLiteral("1000000")},
        {access.FloatSQL(-0.125), QStringLiteral("-0.125")},
        {access.FloatSQL(0.1 + 0.2), QStringLiteral("0.3")},
        {access.FloatSQL(1e20), QStringLiteral("100000000000000000000")},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtenido, c.esperado);
}

// An Access file maps to SQLCipher, with its backslashes turned into slashes and its password used
// as the key.
TEST(CZULSQL, ParametrosDelMotor) {
    const CZULSQL access(QStringLiteral(".\\Datos\\MVLT.mdb"), QStringLiteral("puntoventa"));
    const auto p = access.ParametrosMotor();
    EXPECT_EQ(p.kind, plataforma::bd::EngineKind::SQLCipher);
    EXPECT_EQ(p.file, QStringLiteral("./Datos/MVLT.mdb"));
    EXPECT_EQ(p.key, QStringLiteral("puntoventa"));

    // For MariaDB the server field becomes the host as it stands, here a socket path.
    const CZULSQL mysql(2, QStringLiteral("miranvelta"), QStringLiteral("/run/mysqld.sock"), QStringLiteral("u"),
                        QStringLiteral("c"));
    const auto m = mysql.ParametrosMotor();
    EXPECT_EQ(m.kind, plataforma::bd::EngineKind::MariaDB);
    EXPECT_EQ(m.host, QStringLiteral("/run/mysqld.sock"));
    EXPECT_EQ(m.database, QStringLiteral("miranvelta"));

    const CZULSQL sqlServer(1, QStringLiteral("B"), QStringLiteral("H"), QStringLiteral("U"), QString());
    // SQL Server has no engine to map to, so asking for its parameters throws DatabaseError.
    EXPECT_THROW(sqlServer.ParametrosMotor(), plataforma::bd::DatabaseError);
}

}  // namespace

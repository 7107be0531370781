#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/MotorSqlite.h"
#include "soporte/Motores.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace plataforma::bd;

namespace {

std::string mensaje(const ConnectionParams& p) {
    try {
        openEngine(p);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return "se abrió";
}

TEST(PruebaMotorSqlite, SinSuClaveElFicheroNoSeLeeNiMuestraSusDatos) {
    const ConnectionParams p = soporte::baseNueva(EngineKind::SQLCipher);
    {
        auto db = openEngine(p);
        db->execute(QStringLiteral("CREATE TABLE Clientes (NOMBRE TEXT)"));
        db->execute(QStringLiteral("INSERT INTO Clientes (NOMBRE) VALUES ('Cliente Secretisimo')"));
    }
    QFile f(p.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_GT(bytes.size(), 0);
    EXPECT_FALSE(bytes.contains("Cliente Secretisimo"));
    EXPECT_FALSE(bytes.contains("Clientes"));

    const std::string esperado = "No se puede abrir la base de datos " + p.file.toStdString() +
                                 ": la contraseña no es correcta o el fichero no es una base de datos.";
    ConnectionParams sinClave = p;
    sinClave.key.clear();
    EXPECT_EQ(mensaje(sinClave), esperado);
    ConnectionParams otraClave = p;
    otraClave.key = QStringLiteral("PUNTOVENTA");
    EXPECT_EQ(mensaje(otraClave), esperado);

    auto db = openEngine(p);
    EXPECT_EQ(db->query(QStringLiteral("SELECT NOMBRE FROM Clientes"))->value(0, 0).toString(), QStringLiteral("Cliente Secretisimo"));
}

TEST(PruebaMotorSqlite, UnFicheroQueNoEsUnaBaseDeDatosSeRechaza) {
    QTemporaryDir dir;
    ConnectionParams p;
    p.file = dir.filePath(QStringLiteral("texto.mdb"));
    QFile f(p.file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(mensaje(p), "No se puede abrir la base de datos " + p.file.toStdString() +
                              ": la contraseña no es correcta o el fichero no es una base de datos.");
    p.file = dir.filePath(QStringLiteral("no/existe/base.mdb"));
    EXPECT_EQ(mensaje(p).rfind("No se puede abrir la base de datos " + p.file.toStdString() + ": ", 0), 0u);
}

TEST(PruebaMotorSqlite, ElFicheroVaEnWalConEscrituraSegura) {
    auto db = openEngine(soporte::baseNueva(EngineKind::SQLCipher));
    EXPECT_EQ(db->query(QStringLiteral("PRAGMA journal_mode"))->value(0, 0).toString(), QStringLiteral("wal"));
    EXPECT_EQ(db->query(QStringLiteral("PRAGMA synchronous"))->value(0, 0).toInt(), 2);  // FULL
    EXPECT_EQ(db->query(QStringLiteral("PRAGMA foreign_keys"))->value(0, 0).toInt(), 0);
}

TEST(PruebaMotorSqlite, LikeSinMayusculasNiAcentosConClases) {
    struct Caso {
        const char* patron;
        const char* texto;
        bool coincide;
    };
    const Caso casos[] = {
        {"pe", "Pérez", false},
        {"%pe%", "Pérez", true},
        {"%P[eé]rez%", "Pérez", true},
        {"%P[eé]rez%", "PEREZ", true},
        {"%P[eé]rez%", "Paréz", false},
        {"p_rez", "PÉREZ", true},
        {"%", "", true},
        {"_", "", false},
        {"_", "ñ", true},
        {"ÑANDÚ", "nandu", true},
        {"%ez", "Pérez López", true},
        {"%a%b%c", "xaxxbxxc", true},
        {"%a%b%c", "xaxxbxxcx", false},
        {"[a-c]%", "Bar", true},
        {"[a-c]%", "Dar", false},
        {"[!a-c]%", "Dar", true},
        {"[^a-c]%", "Bar", false},
        {"100[%]", "100%", true},
        {"100[%]", "1000", false},
        {"[[]x]", "[x]", true},
        {"[abc", "[abc", true},
        {"caf[eé]", "CAFÉ", true},
        {"€%", "€ 12", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.patron) + " / " + c.texto);
        EXPECT_EQ(likeMatch(c.patron, c.texto), c.coincide);
    }
    EXPECT_TRUE(likeMatch("100!%", "100%", U'!'));
    EXPECT_FALSE(likeMatch("100!%", "1000", U'!'));

    auto db = openEngine(soporte::baseNueva(EngineKind::SQLCipher));
    auto rs = db->query(QStringLiteral("SELECT 'a%b' LIKE 'A!%B' ESCAPE '!', 'axb' LIKE 'a!%b' ESCAPE '!', NULL LIKE 'a'"));
    EXPECT_EQ(rs->value(0, 0).toInt(), 1);
    EXPECT_EQ(rs->value(0, 1).toInt(), 0);
    EXPECT_TRUE(rs->isNull(0, 2));
}

TEST(PruebaMotorSqlite, LaIntercalacionOrdenaSinMayusculasNiAcentos) {
    struct Caso {
        const char* a;
        const char* b;
        int signo;
    };
    const Caso casos[] = {
        {"abc", "ABC", 0},   {"Pérez", "PEREZ", 0}, {"Pérez", "Perez", 0}, {"abc", "abd", -1},
        {"ab", "abc", -1},   {"Ábaco", "abad", -1}, {"zeta", "Ábaco", 1},  {"e\xcc\x81", "E", 0},
        {"Muñoz", "munoz", 0}, {"", "a", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(compareNoCase(c.a, c.b), c.signo);
        EXPECT_EQ(compareNoCase(c.b, c.a), -c.signo);
    }

    auto db = openEngine(soporte::baseNueva(EngineKind::SQLCipher));
    db->execute(QStringLiteral("CREATE TABLE Familias (NOMBRE TEXT COLLATE %1 PRIMARY KEY)").arg(QLatin1String(kSqliteTextCollation)));
    for (const char* n : {"zumos", "Ácidos", "bebidas", "Cafés"})
        db->execute(QStringLiteral("INSERT INTO Familias VALUES (:n)"), {{QStringLiteral("n"), QString::fromUtf8(n)}});
    auto rs = db->query(QStringLiteral("SELECT NOMBRE FROM Familias ORDER BY NOMBRE"));
    QStringList orden;
    for (int r = 0; r < rs->rowCount(); ++r) orden << rs->value(r, 0).toString();
    EXPECT_EQ(orden.join(QLatin1Char(',')).toStdString(), "Ácidos,bebidas,Cafés,zumos");
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO Familias VALUES ('CAFES')")), DatabaseError);
}

}  // namespace

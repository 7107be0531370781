/*
 * Checks how the encrypted SQLite engine treats the database file. Files that are missing, empty,
 * cut short, foreign, under another key or beside a stray journal are refused with a fitting
 * ErrorKind and a message naming the file, and the folder afterwards matches its listing from
 * before. Files the user cannot write are refused before anything is made beside them. A file is
 * created only on request and for its owner alone, and a pending log is replayed. Other tests
 * check the encryption, the WAL and sync settings, LIKE and the collation. baseEn and
 * conRegistroPendiente build the starting files, carpeta lists a folder, and ComoUsuarioCorriente
 * makes root run as an ordinary user.
 */
#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/MotorSqlite.h"
#include "soporte/Ficheros.h"
#include "soporte/Motores.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include <unistd.h>

using namespace plataforma::bd;

namespace {

// A database file made by this system: encrypted, in WAL mode, with these tables.
ConnectionParams baseEn(const QString& carpeta, const QString& clave, const QStringList& tablas) {
    // Creates MVLT.mdb with each table holding one row (ID 1). The connection closes on return and
    // create goes back to false, so callers reopen an existing file.
    ConnectionParams p;
    p.file = carpeta + QStringLiteral("/MVLT.mdb");
    p.key = clave;
    p.create = true;
    auto db = openEngine(p);
    for (const QString& t : tablas) {
        db->execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, NOMBRE TEXT)").arg(t));
        db->execute(QStringLiteral("INSERT INTO %1 (ID, NOMBRE) VALUES (1, 'Terraza')").arg(t));
    }
    p.create = false;
    return p;
}

// The same file as a desk left it when the machine stopped: a write-ahead log
// with rows not yet copied into the file (and no -shm).
void conRegistroPendiente(const QString& carpeta, const QString& tabla) {
    // Builds in a second temporary folder. The main file and the log are copied while db is still
    // open, before its close could copy the log into the file, so the copy has row 2 only in the
    // -wal.
    QTemporaryDir otra;
    const ConnectionParams p = baseEn(otra.path(), QStringLiteral("puntoventa"), {tabla});
    auto db = openEngine(p);
    db->execute(QStringLiteral("INSERT INTO %1 (ID, NOMBRE) VALUES (2, 'Barra')").arg(tabla));
    for (const char* f : {"MVLT.mdb", "MVLT.mdb-wal"})
        ASSERT_TRUE(QFile::copy(otra.filePath(QLatin1String(f)), carpeta + QLatin1Char('/') + QLatin1String(f)));
}

struct CasoFichero {
    const char* nombre;
    std::function<void(const QString& carpeta)> preparar;
    QString clave;
    ErrorKind tipo;
    const char* dice;  // a piece of the message
    // The index another desk shares: readers move their marks in it, as any reader does.
    bool indiceEnUso = false;
};

// The folder as compared: the shared index by its name only when it is in use.
std::string carpeta(const QString& dir, bool indiceEnUso) {
    QStringList lineas = QString::fromStdString(soporte::contenidoCarpeta(dir)).split(QLatin1Char('\n'));
    if (indiceEnUso)
        for (QString& l : lineas)
            if (l.startsWith(QStringLiteral("MVLT.mdb-shm "))) l = QStringLiteral("MVLT.mdb-shm");
    return lineas.join(QLatin1Char('\n')).toStdString();
}

TEST(PruebaMotorSqlite, UnFicheroQueNoEsDeEsteSistemaSeRechazaSinTocarlo) {
    const QString nuestra = QStringLiteral("puntoventa");
    // Declared outside the loop so that a session opened by a case's preparar stays open while the
    // file is tried; it is reset at the end of each case.
    std::unique_ptr<Engine> abierta;  // another desk's session on the file
    // Gives a preparar function that builds the file with the given tables and key, by default the
    // same key the cases open with.
    const auto crear = [](const QStringList& tablas, const QString& clave = QStringLiteral("puntoventa")) {
        return [=](const QString& carpeta) { baseEn(carpeta, clave, tablas); };
    };
    const CasoFichero casos[] = {
        {"no existe", [](const QString&) {}, nuestra, ErrorKind::NotFound, "No existe el fichero"},
        {"una carpeta", [](const QString& c) { QDir(c).mkdir(QStringLiteral("MVLT.mdb")); }, nuestra,
         ErrorKind::NotFound, "carpeta"},
        {"vacío", [](const QString& c) { soporte::escribirFichero(c + QStringLiteral("/MVLT.mdb"), {}); }, nuestra,
         ErrorKind::Damaged, "está vacío"},
        {"cortado",
         [&](const QString& c) {
             crear({QStringLiteral("Mesas")})(c);
             // Truncating a valid file to 6000 bytes must be reported as cut short (Damaged), not
             // as a wrong key.
             QFile(c + QStringLiteral("/MVLT.mdb")).resize(6000);
         },
         nuestra, ErrorKind::Damaged, "cortado"},
        {"bytes al azar",
         [](const QString& c) {
             // 8192 bytes from a fixed formula with no SQLite header; since an encrypted file also
             // looks like noise, the engine can only answer that the password is wrong.
             QByteArray b(8192, '\0');
             for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 7919 + 13) % 251);
             soporte::escribirFichero(c + QStringLiteral("/MVLT.mdb"), b);
         },
         nuestra, ErrorKind::WrongKey, "contraseña"},
        {"otra clave", crear({QStringLiteral("Mesas")}, QStringLiteral("PUNTOVENTA")), nuestra, ErrorKind::WrongKey,
         "dañado"},
        {"sin clave", crear({QStringLiteral("Mesas")}), QString(), ErrorKind::Damaged, "no es una base de datos"},
        {"SQLite sin cifrar", crear({QStringLiteral("Mesas")}, QString()), nuestra, ErrorKind::Foreign, "sin cifrar"},
        {"cifrado sin la tabla", crear({QStringLiteral("Otra")}), nuestra, ErrorKind::Foreign, "no tiene la tabla Mesas"},
        {"cifrado sin la tabla, con su registro -wal",
         [](const QString& c) { conRegistroPendiente(c, QStringLiteral("Otra")); }, nuestra, ErrorKind::Foreign,
         "no tiene la tabla Mesas"},
        {"otra clave, con su registro -wal", [](const QString& c) { conRegistroPendiente(c, QStringLiteral("Mesas")); },
         QStringLiteral("otra"), ErrorKind::WrongKey, "contraseña"},
        {"cifrado sin la tabla, con el índice -shm que dejó otro",
         [&](const QString& c) {
             crear({QStringLiteral("Otra")})(c);
             // A zeroed index left by another desk must be read around and left as it is.
             soporte::escribirFichero(c + QStringLiteral("/MVLT.mdb-shm"), QByteArray(32768, '\0'));
         },
         nuestra, ErrorKind::Foreign, "no tiene la tabla Mesas"},
        {"cifrado sin la tabla, abierto por otro",
         [&](const QString& c) {
             crear({QStringLiteral("Otra")})(c);
             ConnectionParams p;
             p.file = c + QStringLiteral("/MVLT.mdb");
             p.key = nuestra;
             abierta = openEngine(p);
             abierta->execute(QStringLiteral("INSERT INTO Otra (ID, NOMBRE) VALUES (2, 'Barra')"));
         },
         nuestra, ErrorKind::Foreign, "no tiene la tabla Mesas", true},
        {"un diario -journal al lado",
         [&](const QString& c) {
             crear({QStringLiteral("Mesas")})(c);
             // A rollback journal beside the file is taken as a sign of a file not made by this
             // system.
             soporte::escribirFichero(c + QStringLiteral("/MVLT.mdb-journal"), QByteArray(512, '\x01'));
         },
         nuestra, ErrorKind::Foreign, "diario"},
    };
    for (const CasoFichero& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        c.preparar(dir.path());
        // The listing is taken after preparar, so only what the open attempt changes shows at 654.
        const std::string antes = carpeta(dir.path(), c.indiceEnUso);
        ConnectionParams p;
        p.file = dir.filePath(QStringLiteral("MVLT.mdb"));
        p.key = c.clave;
        p.requiredTable = QStringLiteral("Mesas");
        try {
            openEngine(p);
            ADD_FAILURE() << "se abrió";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), c.tipo) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.dice))) << e.what();
            EXPECT_TRUE(e.message().contains(p.file)) << e.what();
            // The English word from SQLite must not reach the message; the raw text goes to
            // details() only.
            EXPECT_FALSE(e.message().contains(QStringLiteral("database"))) << e.what();
            EXPECT_TRUE(e.details().contains(p.file)) << e.details().toStdString();
        }
        EXPECT_EQ(carpeta(dir.path(), c.indiceEnUso), antes);
        abierta.reset();
    }
}

// Run by root, who may write anything, a test takes an ordinary user's identity
// (nobody's, which then owns the folder and its files) while the programs'
// code tries the file, so that the permissions count; run by any other user it
// is that user already.
class ComoUsuarioCorriente {
public:
    static constexpr uid_t kNadie = 65534;

    // Gives the folder and what it holds to the ordinary user (nothing when not root).
    static void darCarpeta(const QString& carpeta) {
        // Only root may change owners; any other user already owns what it made.
        if (::geteuid() != 0) return;
        QStringList rutas{carpeta};
        // Only the folder and its direct entries are handed over, which is enough because the
        // files sit directly in the folder.
        for (const QFileInfo& e : QDir(carpeta).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            rutas << e.filePath();
        for (const QString& r : rutas)
            ASSERT_EQ(::chown(QFile::encodeName(r).constData(), kNadie, kNadie), 0) << r.toStdString();
    }

    ComoUsuarioCorriente() : raiz_(::geteuid() == 0) {
        // The group is set before the user: once the effective user is no longer root, the process
        // could not change its group any more.
        if (raiz_ && (::setegid(kNadie) != 0 || ::seteuid(kNadie) != 0))
            throw std::runtime_error("no se puede tomar la identidad de un usuario corriente");
    }
    ~ComoUsuarioCorriente() {
        // The user is restored first because only root may set the group back. A destructor cannot
        // throw, and later tests would run under the wrong identity, so it aborts.
        if (raiz_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
    }
    // A copy would restore the identity twice.
    ComoUsuarioCorriente(const ComoUsuarioCorriente&) = delete;
    ComoUsuarioCorriente& operator=(const ComoUsuarioCorriente&) = delete;

private:
    bool raiz_;
};

// A file its user may not write, or in a folder where he may not make files, is
// refused with the permissions message, naming the file or the folder, before
// SQLite touches it: nothing is made beside it, and a log left there with
// committed rows stays as it was. Once the permissions are mended it opens whole.
TEST(PruebaMotorSqlite, SinPermisoDeEscrituraSeRechazaSinDejarNadaAlLado) {
    const QFileDevice::Permissions lecturaYEscritura = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // A folder needs execute to be entered and write to have files made in it.
    const QFileDevice::Permissions carpetaEntera =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const struct {
        const char* nombre;
        bool conRegistro;  // a -wal with a row not yet in the file, left by a desk that stopped
        bool soloLecturaLaCarpeta;
        int filas;
    } casos[] = {
        {"el fichero de solo lectura", false, false, 1},
        {"el fichero de solo lectura, con su registro pendiente", true, false, 2},
        {"la carpeta de solo lectura", false, true, 1},
        {"la carpeta de solo lectura, con el registro pendiente", true, true, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        ConnectionParams p;
        if (c.conRegistro) {
            // This case starts from a file and its pending log; the key is set by hand because
            // conRegistroPendiente returns no parameters.
            conRegistroPendiente(dir.path(), QStringLiteral("Mesas"));
            p.file = dir.filePath(QStringLiteral("MVLT.mdb"));
            p.key = QStringLiteral("puntoventa");
        } else {
            p = baseEn(dir.path(), QStringLiteral("puntoventa"), {QStringLiteral("Mesas")});
        }
        p.requiredTable = QStringLiteral("Mesas");
        // What gets locked: the folder, so no -wal or -shm can be created, or else the file
        // itself.
        const QString cerrado = c.soloLecturaLaCarpeta ? dir.path() : p.file;
        // The file gets a known mode before the owner changes, so that the locking step below
        // starts from a known state.
        ASSERT_TRUE(QFile::setPermissions(p.file, lecturaYEscritura));
        ComoUsuarioCorriente::darCarpeta(dir.path());
        // The folder keeps read and execute, so the file can still be reached and read but nothing
        // new can be made there.
        ASSERT_TRUE(QFile::setPermissions(cerrado, c.soloLecturaLaCarpeta
                                                       ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                       : QFileDevice::Permissions(QFileDevice::ReadOwner)));
        const std::string antes = soporte::contenidoCarpeta(dir.path());

        for (int intento = 0; intento < 2; ++intento) {  // the second start finds what the first left
            // A new identity per attempt, since root would otherwise pass every permission check;
            // it is given back at the end of each pass.
            ComoUsuarioCorriente usuario;
            try {
                openEngine(p);
                ADD_FAILURE() << "se abrió";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::NoPermission) << e.what();
                EXPECT_TRUE(e.message().contains(QStringLiteral("no puede"))) << e.what();
                // When the folder is read-only, the message names the folder with the word carpeta
                // before it, otherwise the file.
                EXPECT_TRUE(e.message().contains(c.soloLecturaLaCarpeta ? QStringLiteral("carpeta ") + dir.path()
                                                                        : p.file))
                    << e.what();
                EXPECT_FALSE(e.message().contains(QStringLiteral("database"))) << e.what();
                EXPECT_TRUE(e.details().contains(cerrado)) << e.details().toStdString();
            }
        }
        // Neither attempt created anything beside the file or replayed the log into it.
        EXPECT_EQ(soporte::contenidoCarpeta(dir.path()), antes);

        ASSERT_TRUE(QFile::setPermissions(cerrado, c.soloLecturaLaCarpeta ? carpetaEntera : lecturaYEscritura));
        ComoUsuarioCorriente usuario;
        auto db = openEngine(p);
        // filas is 2 where a pending log existed, which shows that the row in the log was kept and
        // applied once writing became possible.
        EXPECT_EQ(db->query(QStringLiteral("SELECT COUNT(*) FROM Mesas"))->value(0, 0).toInt(), c.filas);
        db->execute(QStringLiteral("INSERT INTO Mesas (ID, NOMBRE) VALUES (9, 'Salón')"));
    }
}

TEST(PruebaMotorSqlite, SoloCreaElFicheroQuienLoPideYSoloParaSuUsuario) {
    QTemporaryDir dir;
    ConnectionParams p;
    p.file = dir.filePath(QStringLiteral("MVLT.mdb"));
    p.key = QStringLiteral("puntoventa");
    // Without create, a missing file is an error and nothing is made in the folder.
    EXPECT_THROW(openEngine(p), DatabaseError);
    EXPECT_EQ(soporte::contenidoCarpeta(dir.path()), "");

    p.create = true;
    auto db = openEngine(p);
    db->execute(QStringLiteral("CREATE TABLE Mesas (ID INTEGER)"));
    for (const char* f : {"MVLT.mdb", "MVLT.mdb-wal", "MVLT.mdb-shm"}) {
        SCOPED_TRACE(f);
        // Qt's User flags describe the current user, who owns these files, so only read and write
        // for the owner are set and no group or other bits.
        EXPECT_EQ(QFile::permissions(dir.filePath(QLatin1String(f))), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                        QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
    // With create, an existing file is opened as it is.
    db.reset();
    p.requiredTable = QStringLiteral("Mesas");
    // Reopening with create set keeps the existing table, and requiredTable finds it.
    EXPECT_EQ(openEngine(p)->tableNames(), QStringList{QStringLiteral("Mesas")});
}

TEST(PruebaMotorSqlite, NuestraBaseConSuRegistroPendienteSeAbreEntera) {
    QTemporaryDir dir;
    conRegistroPendiente(dir.path(), QStringLiteral("Mesas"));
    ConnectionParams p;
    p.file = dir.filePath(QStringLiteral("MVLT.mdb"));
    p.key = QStringLiteral("puntoventa");
    // The required name is in another case than the table (Mesas), so the check ignores case.
    p.requiredTable = QStringLiteral("MESAS");
    auto db = openEngine(p);
    // Row 2 exists only in the log, so a count of 2 shows the log was applied on opening.
    EXPECT_EQ(db->query(QStringLiteral("SELECT COUNT(*) FROM Mesas"))->value(0, 0).toInt(), 2);
    db->execute(QStringLiteral("INSERT INTO Mesas (ID, NOMBRE) VALUES (3, 'Salón')"));
    db.reset();
    EXPECT_EQ(openEngine(p)->query(QStringLiteral("SELECT COUNT(*) FROM Mesas"))->value(0, 0).toInt(), 3);
}

TEST(PruebaMotorSqlite, SinSuClaveElFicheroNoSeLeeNiMuestraSusDatos) {
    QTemporaryDir dir;
    const ConnectionParams p = baseEn(dir.path(), QStringLiteral("puntoventa"), {QStringLiteral("Clientes")});
    {
        auto db = openEngine(p);
        db->execute(QStringLiteral("INSERT INTO Clientes (NOMBRE) VALUES ('Cliente Secretisimo')"));
    }
    const QByteArray bytes = soporte::leerFichero(p.file);
    EXPECT_GT(bytes.size(), 0);
    // Neither a row value nor a table name may appear in the bytes of the file, so the schema is
    // encrypted too.
    EXPECT_FALSE(bytes.contains("Cliente Secretisimo"));
    EXPECT_FALSE(bytes.contains("Clientes"));

    ConnectionParams otraClave = p;
    otraClave.key = QStringLiteral("PUNTOVENTA");
    EXPECT_THROW(openEngine(otraClave), DatabaseError);
    auto db = openEngine(p);
    // baseEn's row has ID 1, so ID > 1 picks the row added here, which took the next rowid.
    EXPECT_EQ(db->query(QStringLiteral("SELECT NOMBRE FROM Clientes WHERE ID > 1"))->value(0, 0).toString(),
              QStringLiteral("Cliente Secretisimo"));
}

TEST(PruebaMotorSqlite, ElFicheroVaEnWalConEscrituraSegura) {
    auto db = openEngine(soporte::baseNueva(EngineKind::SQLCipher));
    EXPECT_EQ(db->query(QStringLiteral("PRAGMA journal_mode"))->value(0, 0).toString(), QStringLiteral("wal"));
    EXPECT_EQ(db->query(QStringLiteral("PRAGMA synchronous"))->value(0, 0).toInt(), 2);  // FULL
    // Foreign key enforcement is left off.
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
        // Per the cases: a pattern without % must match the whole text; _ takes exactly one
        // character, even a multi-byte ñ; [!...] and [^...] both negate a class; [%] and [[] are
        // literals; an unclosed [ is taken as plain text.
        EXPECT_EQ(likeMatch(c.patron, c.texto), c.coincide);
    }
    // The third argument names the escape character, so !% is a literal percent sign.
    EXPECT_TRUE(likeMatch("100!%", "100%", U'!'));
    EXPECT_FALSE(likeMatch("100!%", "1000", U'!'));

    auto db = openEngine(soporte::baseNueva(EngineKind::SQLCipher));
    // In SQL, ESCAPE reaches the same matching with case ignored, so A!%B matches a%b; a NULL
    // operand gives NULL rather than false.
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
        // The exact values -1, 0 and 1 are expected, and swapping the arguments must flip the
        // sign, which keeps the order used for sorting consistent.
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
    // Accents and case are ignored in the order, so Ácidos sorts first and Cafés falls between
    // bebidas and zumos.
    EXPECT_EQ(orden.join(QLatin1Char(',')).toStdString(), "Ácidos,bebidas,Cafés,zumos");
    // CAFES equals Cafés under the collation, so the primary key refuses it as a duplicate.
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO Familias VALUES ('CAFES')")), DatabaseError);
}

}  // namespace
